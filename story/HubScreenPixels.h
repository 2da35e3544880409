#pragma once

#include <array>
#include <vector>

#include "physics/BasicRUBELayer.h"

// The house's pipes are seven screens, each a full-screen picture of about 6 MB decoded with
// the high picture set. The hub and the ride keep decoded only the screens on show and those one
// view switch away; the others keep their node, place and size (the view formulas measure them)
// and are read again as they come within reach.
namespace hubpixels {

constexpr int kScreens = 7;
// Pictures by their "whichLevel", screens 1 .. 7 (index 0 unused).
using Screens = std::array<std::vector<BasicRUBELayer::RUBEImageInfo*>, kScreens + 1>;
// Screens 1 .. 7 that stay decoded (index 0 unused).
using Reach = std::array<bool, kScreens + 1>;
// The screens a view switch can show while `screen` shows.
using NextScreens = std::vector<int> (*)(int screen);

// The screens of `shown` and those one switch away from them.
Reach reach(const std::vector<int>& shown, NextScreens next);
// The screens with a visible picture.
std::vector<int> shown(const Screens& screens);
// Lets go of a record's picture when it belongs to a screen out of reach.
void releaseOutOfReach(const BasicRUBELayer::RUBEImageInfo& record, const Reach& reach);
// Reads the pictures of the shown screens and their neighbours, lets go of the others.
void keepInReach(const Screens& screens, NextScreens next);

}  // namespace hubpixels
