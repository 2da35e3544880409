#include "engine/NineSlice.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

void drawNineSlice(Renderer& renderer, Texture& texture, Size box, const Transform& world,
                   Color4 tint) {
    Size natural = texture.sizeInPoints();
    float cornerW = natural.width / 3, cornerH = natural.height / 3;
    float shrink = std::min({1.0f, box.width / (2 * cornerW), box.height / (2 * cornerH)});
    float xs[4] = {0, cornerW * shrink, box.width - cornerW * shrink, box.width};
    float ys[4] = {0, cornerH * shrink, box.height - cornerH * shrink, box.height};
    // Source columns left to right and rows top to bottom, in pixels.
    float pw = static_cast<float>(texture.pixelWidth());
    float ph = static_cast<float>(texture.pixelHeight());
    float us[4] = {0, pw / 3, pw * 2 / 3, pw};
    float vs[4] = {0, ph / 3, ph * 2 / 3, ph};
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
