#pragma once

// What the joystick reports to the rooms. `directionCode` holds one of the direction or press
// codes; `jumpCode` holds JoyJump or JoyNone.
enum JoystickCode : int {
    JoyNone = -1,
    JoyLeft = 0,
    JoyRight = 1,
    JoyUp = 2,
    JoyDown = 3,
    JoyJump = 4,
    JoyAction = 5,
    JoyUpLeft = 11,
    JoyUpRight = 12,
    JoyDownLeft = 13,
    JoyDownRight = 14,
};
