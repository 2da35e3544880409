/*
 * Turns design-space shapes into SDL calls. Points pass through the node's world transform and
 * then through the viewport, which scales them and flips y, so beginFrame has to store the
 * viewport before anything is drawn. Quads that stay rectangular use SDL's rotated copy; sheared
 * or untextured ones are built from triangles. Blend and colour settings persist in SDL, so the
 * drawing methods set the ones they depend on.
 */
#include "engine/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Texture.h"

namespace engine {

Viewport Viewport::coverAndCrop(Size frame, Size design) {
    Viewport v;
    v.frame = frame;
    v.design = design;
    // Without a usable size the scale stays 1, which keeps the divisions here and in toPoints away
    // from zero.
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
        v.visibleSize = design;
        return v;
    }
    // The larger ratio covers the frame. A 1000x500 frame with a 400x300 design has ratios 2.5 and
    // 1.67, so the scale is 2.5, 400x200 points are visible and the visible origin is (0, 50).
    v.scale = std::max(frame.width / design.width, frame.height / design.height);
    v.visibleSize = {frame.width / v.scale, frame.height / v.scale};
    v.visibleOrigin = {(design.width - v.visibleSize.width) * 0.5f,
                       (design.height - v.visibleSize.height) * 0.5f};
    return v;
}

Vec2 Viewport::toPixels(Vec2 point) const {
    // Rows count from the top, so the height is subtracted from the frame's: in a 1000x500 frame
    // with visible origin (0, 50), that point becomes pixel (0, 500), the bottom left.
    return {(point.x - visibleOrigin.x) * scale,
            frame.height - (point.y - visibleOrigin.y) * scale};
}

Vec2 Viewport::toPoints(Vec2 pixel) const {
    return {pixel.x / scale + visibleOrigin.x, (frame.height - pixel.y) / scale + visibleOrigin.y};
}

void Renderer::beginFrame(const Viewport& viewport, Color3 clear) {
    viewport_ = viewport;
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(sdl_);
}

namespace {

// Some renderers cut a copy's rectangle down to whole pixels; a value a rounding error short of a
// whole pixel (99.99998) would lose that pixel and leave a seam between pictures laid edge to edge.
float wholeIfNear(float value) {
    // Snaps only within a thousandth of a pixel, so 99.9998 becomes 100 while 99.5 keeps its
    // fraction and movement stays smooth.
    const float whole = std::round(value);
    return std::fabs(value - whole) < 1e-3f ? whole : value;
}

}  // namespace

SDL_Vertex Renderer::vertex(Vec2 point, Color4 tint, float u, float v) const {
    Vec2 pixel = viewport_.toPixels(point);
    return SDL_Vertex{{pixel.x, pixel.y}, {tint.r, tint.g, tint.b, tint.a}, {u, v}};
}

void Renderer::drawQuad(Texture* texture, const Rect& source, Size size, const Transform& world,
                        Color4 tint, bool flipX) {
    if (tint.a == 0 || size.width <= 0 || size.height <= 0) return;
    SDL_Texture* sdlTexture = texture ? texture->forRenderer(sdl_) : nullptr;
    if (texture && !sdlTexture) return;  // pixels that cannot be read draw nothing, not the tint
    // Corners in frame pixels; local y runs up, pixel rows run down.
    Vec2 p0 = viewport_.toPixels(world.apply({0, 0}));
    Vec2 p1 = viewport_.toPixels(world.apply({size.width, 0}));
    Vec2 p3 = viewport_.toPixels(world.apply({0, size.height}));
    Vec2 across = p1 - p0, up = p3 - p0;
    float width = across.length(), height = up.length();
    // Edges squashed to almost nothing have no dependable direction for the angle and shear tests
    // below.
    if (width < 1e-4f || height < 1e-4f) return;
    // The dot product is compared with the product of the lengths, so the limit is a cosine of
    // 0.001 whatever the quad's size.
    bool rectangular = std::fabs(across.x * up.x + across.y * up.y) <= 1e-3f * width * height;

    if (sdlTexture && rectangular) {
        // A rotated, scaled, mirrored rectangle: SDL copies it exactly in every renderer.
        bool mirroredVertically = across.x * -up.y - across.y * -up.x < 0;
        // With a null pivot SDL turns the target about its centre, so the unrotated rectangle is
        // laid around the quad's own centre.
        Vec2 centre = p0 + (across + up) * 0.5f;
        SDL_FRect target{wholeIfNear(centre.x - width * 0.5f),
                         wholeIfNear(centre.y - height * 0.5f), wholeIfNear(width),
                         wholeIfNear(height)};
        // Rounded rather than cut, so a source edge of 63.9999 still means 64.
        SDL_Rect from{static_cast<int>(std::lround(source.minX())),
                      static_cast<int>(std::lround(source.minY())),
                      static_cast<int>(std::lround(source.size.width)),
                      static_cast<int>(std::lround(source.size.height))};
        // A mirrored quad is expressed as a vertical flip plus the angle. With a negative x scale,
        // across is (-w, 0) and up is (0, -h): the cross product is negative and the angle 180
        // degrees, and together they make a left-right mirror.
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (mirroredVertically ? SDL_FLIP_VERTICAL : 0);
        double angle = std::atan2(across.y, across.x) * 180.0 / kPi;
        // These settings stay on the texture, which other pictures may share, so they are set
        // before every copy.
        SDL_SetTextureColorMod(sdlTexture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(sdlTexture, tint.a);
        SDL_RenderCopyExF(sdl_, sdlTexture, &from, &target, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // Sheared pictures and plain colour quads go through triangles.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // SDL wants texture coordinates as fractions here: pixels 64 to 128 of a 256 pixel wide
    // texture become 0.25 to 0.5.
    if (texture) {
        u0 = source.minX() / texture->pixelWidth();
        u1 = source.maxX() / texture->pixelWidth();
        v0 = source.minY() / texture->pixelHeight();
        v1 = source.maxY() / texture->pixelHeight();
        if (flipX) std::swap(u0, u1);
    }
    // An affine transform keeps opposite sides parallel, so the fourth corner follows from the
    // other three.
    Vec2 p2 = p1 + up;
    SDL_Color colour{tint.r, tint.g, tint.b, tint.a};
    // p0 and p1 are the bottom corners in local space and take v1, because texture rows count from
    // the top.
    SDL_Vertex corners[] = {{{p0.x, p0.y}, colour, {u0, v1}},
                            {{p1.x, p1.y}, colour, {u1, v1}},
                            {{p2.x, p2.y}, colour, {u1, v0}},
                            {{p3.x, p3.y}, colour, {u0, v0}}};
    static const int order[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, sdlTexture, corners, 4, order, 6);
}

void Renderer::drawPolygon(const std::vector<Vec2>& points, const Transform& world, Color4 color,
                           bool filled) {
    if (points.size() < 2) return;
    if (filled && points.size() >= 3) {
        std::vector<SDL_Vertex> fan;
        for (const Vec2& p : points) fan.push_back(vertex(world.apply(p), color, 0, 0));
        std::vector<int> order;
        // Triangles fan out from point 0: four points give (0, 1, 2) and (0, 2, 3). This fills the
        // right area only for convex outlines.
        for (size_t i = 1; i + 1 < points.size(); ++i)
            order.insert(order.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        SDL_RenderGeometry(sdl_, nullptr, fan.data(), static_cast<int>(fan.size()), order.data(),
                           static_cast<int>(order.size()));
        return;
    }
    std::vector<SDL_FPoint> line;
    for (const Vec2& p : points) {
        Vec2 pixel = viewport_.toPixels(world.apply(p));
        line.push_back({pixel.x, pixel.y});
    }
    // Repeats the first point to close the outline. Two points asked to be filled also end up here
    // and are drawn as a line.
    line.push_back(line.front());
    // Needed for color.a to count; SDL's default draw mode overwrites without blending.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(sdl_, line.data(), static_cast<int>(line.size()));
}

void Renderer::fillFrame(Color4 color) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(sdl_, nullptr);
}

void Renderer::endFrame() {}

bool Renderer::savePNG(const std::string& path) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(sdl_, &width, &height) != 0) return false;
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // The file is written only if the pixels could be read, and the surface is freed on either
    // outcome.
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
