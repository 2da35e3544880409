#include "engine/NineSlice.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// Moves the cells' edges onto whole frame pixels, so neighbouring cells meet without a
// gap or an overlap that would show as a faint line; only for a box drawn upright (scaled and
// moved, not turned).
void snapSeams(const Renderer& renderer, const Transform& world, float (&xs)[4], float (&ys)[4]) {
    if (world.b != 0 || world.c != 0 || world.a == 0 || world.d == 0) return;
    const Viewport& viewport = renderer.viewport();
    for (int i = 0; i < 4; ++i) {
        Vec2 pixel = viewport.toPixels(world.apply({xs[i], ys[i]}));
        Vec2 snapped = viewport.toPoints({std::round(pixel.x), std::round(pixel.y)});
        Vec2 local = world.inverse().apply(snapped);
        xs[i] = local.x;
        ys[i] = local.y;
    }
}

}  // namespace

void drawNineSlice(Renderer& renderer, Texture& texture, Size box, const Transform& world,
                   Color4 tint) {
    Size natural = texture.sizeInPoints();
    float cornerW = natural.width / 3, cornerH = natural.height / 3;
    float shrink = std::min({1.0f, box.width / (2 * cornerW), box.height / (2 * cornerH)});
    float xs[4] = {0, cornerW * shrink, box.width - cornerW * shrink, box.width};
    float ys[4] = {0, cornerH * shrink, box.height - cornerH * shrink, box.height};
    snapSeams(renderer, world, xs, ys);
    // Source columns left to right and rows top to bottom, in whole pixels.
    float pw = static_cast<float>(texture.pixelWidth());
    float ph = static_cast<float>(texture.pixelHeight());
    float us[4] = {0, std::round(pw / 3), pw - std::round(pw / 3), pw};
    float vs[4] = {0, std::round(ph / 3), ph - std::round(ph / 3), ph};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {  // row 0 is the bottom of the box
            Size cell{xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            Rect source{us[column], vs[2 - row], us[column + 1] - us[column],
                        vs[3 - row] - vs[2 - row]};
            Transform offset{1, 0, 0, 1, xs[column], ys[row]};
            renderer.drawQuad(&texture, source, cell, world * offset, tint);
        }
    }
}

}  // namespace engine
