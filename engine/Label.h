#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

enum class TextAlign { Left, Center, Right };

// A text in a TrueType font at a size in points. Lines are split at '\n' and aligned within the
// widest line. Anchor (0.5, 0.5) by default; the content size is the text's measured size.
class Label : public Node {
  public:
    // A missing font falls back to the default font with one log line.
    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile,
                                         float size, TextAlign align = TextAlign::Left);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setAlignment(TextAlign align);
    // Measured width and height in points.
    float width() const { return contentSize().width; }
    float height() const { return contentSize().height; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

    Label(const std::string& fontFile, float size, TextAlign align);
    ~Label() override;

  private:
    void measure();
    void render();

    std::string fontPath_;
    float size_;
    TextAlign align_;
    std::string text_;
    std::unique_ptr<Texture> texture_;
    bool dirty_ = true;
};

// Closes every font labels have opened; call before the font system shuts down.
void closeFonts();

}  // namespace engine
