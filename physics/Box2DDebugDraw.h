#pragma once

#include <box2d/box2d.h>

#include "engine/Renderer.h"
#include "engine/Types.h"

// Box2D's debug drawing through the engine's renderer: outlines, shapes filled at half
// opacity, circles of 16 segments, body axes (x red, y green, 0.4 long). World coordinates are
// multiplied by `ratio` and then mapped by the transform given to `begin`.
class Box2DDebugDraw : public b2Draw {
  public:
    explicit Box2DDebugDraw(float ratio) : ratio_(ratio) {}

    // Where the next world->DebugDraw() goes; the transform maps world units to points.
    void begin(engine::Renderer& renderer, const engine::Transform& worldToPoints);

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

  private:
    engine::Vec2 point(b2Vec2 v) const { return {v.x * ratio_, v.y * ratio_}; }
    void shape(const std::vector<engine::Vec2>& points, const b2Color& color, bool filled);
    std::vector<engine::Vec2> circle(const b2Vec2& center, float radius) const;

    float ratio_;
    engine::Renderer* renderer_ = nullptr;
    engine::Transform transform_;
};
