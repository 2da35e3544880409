#pragma once

#include "engine/Types.h"

namespace engine {

class Renderer;
class Texture;

// Draws `texture` over a box of `box` points cut three by three: the corners keep their size
// (shrinking only when the box is smaller than two of them), the edges stretch along and the
// middle both ways. The box's lower-left corner is the origin of `world`.
void drawNineSlice(Renderer& renderer, Texture& texture, Size box, const Transform& world,
                   Color4 tint);

}  // namespace engine
