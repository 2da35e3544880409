#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Types.h"

namespace engine {

class Texture;

// Maps design points to the pixels of the frame: uniform scale so the design area covers the
// whole frame, cropped on one axis.
struct Viewport {
    Size frame;       // pixels
    Size design;      // points
    float scale = 1;  // pixels per point
    Vec2 visibleOrigin;
    Size visibleSize;

    static Viewport coverAndCrop(Size frame, Size design);
    // Design point (y up) to frame pixel (y down), and back.
    Vec2 toPixels(Vec2 point) const;
    Vec2 toPoints(Vec2 pixel) const;
};

// Draws textured, tinted, affine-transformed quads through SDL.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}
    SDL_Renderer* sdl() const { return sdl_; }

    void beginFrame(const Viewport& viewport, Color3 clear);
    // A quad of `size` points in its own space, mapped by `world`; `texture` null draws the tint.
    // `source` is the part of the texture in pixels; `flipX` mirrors the texture horizontally.
    void drawQuad(Texture* texture, const Rect& source, Size size, const Transform& world,
                  Color4 tint, bool flipX = false);
    // Convex polygon or line strip in world points, untextured (developer drawing).
    void drawPolygon(const std::vector<Vec2>& points, const Transform& world, Color4 color,
                     bool filled);
    void fillFrame(Color4 color);
    void endFrame();
    // Writes the current frame to a PNG file.
    bool savePNG(const std::string& path);

    const Viewport& viewport() const { return viewport_; }

  private:
    SDL_Vertex vertex(Vec2 point, Color4 tint, float u, float v) const;

    SDL_Renderer* sdl_;
    Viewport viewport_;
};

}  // namespace engine
