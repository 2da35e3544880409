#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

// The root of a screen. Its content size is the design area.
class Scene : public Node {
  public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    // A scene holding `layer` as its only child.
    static std::unique_ptr<Scene> holding(std::unique_ptr<Node> layer);
};

// A plain layer: a full-design-area node with its origin at its position.
class Layer : public Node {
  public:
    Layer();
    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
};

// A layer filled with one colour. By default it fills its content rectangle; with
// `setFillsScreen` it fills the whole frame at its place in the draw order, whatever its
// transform (rooms use that for their background).
class ColorLayer : public Layer {
  public:
    explicit ColorLayer(Color4 color = {0, 0, 0, 0});
    static std::unique_ptr<ColorLayer> create(Color4 color) {
        return std::make_unique<ColorLayer>(color);
    }
    void setFillsScreen(bool on) { fillsScreen_ = on; }
    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

  private:
    bool fillsScreen_ = false;
};

}  // namespace engine
