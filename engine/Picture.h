#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

// A picture node: a texture (or a plain colour rectangle) with anchor (0.5, 0.5) by default.
class Picture : public Node {
  public:
    // Null (and a log line) when the file cannot be found or read.
    static std::unique_ptr<Picture> create(const std::string& file);
    // A picture with no texture: draws its texture rectangle in its colour.
    static std::unique_ptr<Picture> createEmpty();

    // Swaps the texture; a missing file keeps the current picture and returns false.
    bool setTexture(const std::string& file);
    const std::string& file() const { return file_; }
    // Lets go of the decoded picture while keeping its size and file, so a picture that will not
    // show for a while costs no memory; it is read again by restoreTexture or when drawn.
    void releaseTexture();
    // Reads a released picture again; false when the file cannot be read (it then draws nothing).
    bool restoreTexture();
    bool isReleased() const { return !texture_ && !file_.empty(); }
    // The part of the texture shown, in points; also the content size.
    void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return textureRect_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipX() const { return flipX_; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

    Picture();
    ~Picture() override;

  private:
    std::shared_ptr<Texture> texture_;
    std::string file_;
    Rect textureRect_;
    bool flipX_ = false;
};

}  // namespace engine
