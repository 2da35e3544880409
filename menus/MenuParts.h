#pragma once

#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"

// Pieces the main menu's screens share.
namespace MenuParts {

constexpr const char* kFont = "snap-itc.ttf";

// The visible part of the design area.
engine::Vec2 origin();
engine::Size visible();
// The height `points` below the top edge of the visible part.
float belowTop(float points);

// A text of the menus, black unless told otherwise.
std::unique_ptr<engine::Label> text(const std::string& text, float size,
                                    engine::TextAlign align = engine::TextAlign::Left,
                                    engine::Color3 colour = engine::colors::black);
// A text that calls back when tapped.
std::unique_ptr<engine::MenuItemLabel> textButton(
    const std::string& text, float size, engine::MenuCallback callback,
    engine::TextAlign align = engine::TextAlign::Left);
// A button of two copies of one picture, both centred, the pressed copy grown by `pressedScale`.
std::unique_ptr<engine::MenuItemPicture> pictureButton(const std::string& file, float pressedScale,
                                                       engine::MenuCallback callback);
// A picture shown as a button that does nothing.
std::unique_ptr<engine::MenuItemPicture> pictureOnly(const std::string& file);
// The back button of every sub-screen, in the top right corner; the back keys press it.
std::unique_ptr<engine::MenuItemPicture> backButton(engine::MenuCallback callback);
// A menu with its origin at the layer's, so items are placed in layer coordinates.
std::unique_ptr<engine::Menu> menuAtOrigin();

}  // namespace MenuParts
