/*
 * Turns the primitives Box2D reports while drawing a world into polygon draws on the engine's
 * renderer. Each callback converts its geometry to scaled points and ends in `shape`, the one
 * place that talks to the renderer. `begin` stores a pointer to the renderer and a copy of the
 * transform, so the renderer must stay alive while drawing goes on; until `begin` has run, `shape`
 * draws nothing.
 */
#include "physics/Box2DDebugDraw.h"

#include <cmath>
#include <vector>

namespace {
engine::Color4 colorOf(const b2Color& c, float alpha) {
    auto byte = [](float f) {
        // Clamped before the cast because a float outside the range of uint8_t has no defined
        // conversion. The cast truncates: 0.5 * 255 = 127.5 becomes 127.
        return static_cast<uint8_t>(std::fmin(std::fmax(f, 0.f), 1.f) * 255);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}
}  // namespace

void Box2DDebugDraw::begin(engine::Renderer& renderer, const engine::Transform& worldToPoints) {
    renderer_ = &renderer;
    transform_ = worldToPoints;
}

void Box2DDebugDraw::shape(const std::vector<engine::Vec2>& points, const b2Color& color,
                           bool filled) {
    if (!renderer_) return;
    // The fill goes first so that the opaque outline is drawn over it.
    if (filled) renderer_->drawPolygon(points, transform_, colorOf(color, 0.5f), true);
    renderer_->drawPolygon(points, transform_, colorOf(color, 1), false);
}

std::vector<engine::Vec2> Box2DDebugDraw::circle(const b2Vec2& center, float radius) const {
    std::vector<engine::Vec2> points;
    for (int i = 0; i < 16; ++i) {
        // The product is already a float, so dividing by 16 keeps the fraction: steps of 22.5
        // degrees, the last point at 337.5. The first point is not repeated.
        float a = 2 * b2_pi * i / 16;
        points.push_back(point(center + radius * b2Vec2(std::cos(a), std::sin(a))));
    }
    return points;
}

void Box2DDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
    std::vector<engine::Vec2> points;
    for (int32 i = 0; i < count; ++i) points.push_back(point(vertices[i]));
    shape(points, color, false);
}

void Box2DDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) {
    std::vector<engine::Vec2> points;
    for (int32 i = 0; i < count; ++i) points.push_back(point(vertices[i]));
    shape(points, color, true);
}

void Box2DDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    shape(circle(center, radius), color, false);
}

void Box2DDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                     const b2Color& color) {
    shape(circle(center, radius), color, true);
    DrawSegment(center, center + radius * axis, color);
}

void Box2DDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    shape({point(p1), point(p2)}, color, false);
}

void Box2DDebugDraw::DrawTransform(const b2Transform& xf) {
    const float length = 0.4f;
    DrawSegment(xf.p, xf.p + length * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(xf.p, xf.p + length * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void Box2DDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    // `size` is in points; the transform's scale turns points back into world units.
    float pointsPerUnit = std::hypot(transform_.a, transform_.b);
    // A transform without scale gives h = 0, a square shrunk to its centre, instead of a division
    // by zero.
    float h = pointsPerUnit > 0 ? 0.5f * size / pointsPerUnit : 0;
    b2Vec2 corners[4] = {p + b2Vec2(-h, -h), p + b2Vec2(h, -h), p + b2Vec2(h, h),
                         p + b2Vec2(-h, h)};
    DrawSolidPolygon(corners, 4, color);
}
