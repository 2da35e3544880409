/*
 * Shows part of a cached texture, or a plain colour when it has no file. The texture can be
 * dropped while file_, textureRect_ and the content size stay, and that is enough for draw to
 * fetch it again on demand.
 */
#include "engine/Picture.h"

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

Picture::Picture() {
    setAnchor({0.5f, 0.5f});
}

Picture::~Picture() = default;

std::unique_ptr<Picture> Picture::create(const std::string& file) {
    auto picture = std::make_unique<Picture>();
    if (!picture->setTexture(file)) return nullptr;
    return picture;
}

std::unique_ptr<Picture> Picture::createEmpty() {
    return std::make_unique<Picture>();
}

bool Picture::setTexture(const std::string& file) {
    std::shared_ptr<Texture> texture = TextureCache::instance().get(file);
    // Checked before any member changes, so a failed load leaves the old texture, file and size in
    // place.
    if (!texture) return false;
    texture_ = std::move(texture);
    file_ = file;
    Size size = texture_->sizeInPoints();
    setTextureRect({0, 0, size.width, size.height});
    return true;
}

void Picture::releaseTexture() {
    if (!texture_) return;
    // This picture's own reference must go first, or the cache would still find the texture in
    // use.
    texture_.reset();
    TextureCache::instance().dropIfUnused(file_);
}

bool Picture::restoreTexture() {
    // A picture without a file is not counted as released, so it passes here and is drawn as a
    // plain colour.
    if (!isReleased()) return true;
    texture_ = TextureCache::instance().get(file_);
    return texture_ != nullptr;
}

void Picture::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Picture::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    // Without its texture a released picture would draw as a plain rectangle.
    if (!restoreTexture()) return;
    Color4 tint{color().r, color().g, color().b, opacity};
    float factor = Engine::instance().contentScaleFactor();
    // The rectangle is kept in points but the renderer wants texture pixels: at factor 2, (10, 20,
    // 30, 40) becomes (20, 40, 60, 80).
    Rect source{textureRect_.origin.x * factor, textureRect_.origin.y * factor,
                textureRect_.size.width * factor, textureRect_.size.height * factor};
    renderer.drawQuad(texture_.get(), source, contentSize(), world, tint, flipX_);
}

}  // namespace engine
