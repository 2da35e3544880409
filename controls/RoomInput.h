#pragma once

#include "controls/JoystickCodes.h"

class Joystick;

// What a scene host hands its room every frame: the joystick's codes, and the joystick itself
// for rooms that play its sounds or read its buttons.
struct RoomInput {
    int directionCode = JoyNone;
    int jumpCode = JoyNone;
    Joystick* joystick = nullptr;

  protected:
    ~RoomInput() = default;
};
