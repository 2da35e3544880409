#include "engine/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PictureHeader.h"

namespace engine {

namespace {
// Never destroyed, so textures held by other statics can still leave it at exit.
std::set<Texture*>& liveTextures() {
    static auto* live = new std::set<Texture*>;
    return *live;
}

// Rows converted at a time when the renderer takes another format than the picture's.
constexpr int kBandRows = 32;

// The format SDL_CreateTextureFromSurface picks for a picture without a colour key or palette:
// the picture's own if the renderer takes it, else the first one with alpha as the picture has.
Uint32 drawingFormat(SDL_Renderer* renderer, const SDL_PixelFormat& picture) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
        return SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == picture.format) return picture.format;
    const bool alpha = picture.Amask != 0;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) == alpha)
            return format;
    }
    return info.texture_formats[0];
}

// The drawing copy of a picture, with the pixels SDL_CreateTextureFromSurface gives, but a
// picture in another format than the renderer's is converted a band of rows at a time: only the
// picture and its copy are ever in memory, not a third, converted picture as well.
SDL_Texture* makeDrawingCopy(SDL_Renderer* renderer, SDL_Surface* picture) {
    // A colour key or a palette takes SDL's own conversion to alpha.
    if (SDL_HasColorKey(picture) || picture->format->palette)
        return SDL_CreateTextureFromSurface(renderer, picture);
    const Uint32 format = drawingFormat(renderer, *picture->format);
    if (format == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, picture->w, picture->h);
    if (!copy) return nullptr;
    if (SDL_MUSTLOCK(picture)) SDL_LockSurface(picture);
    bool copied = true;
    if (format == picture->format->format) {
        copied = SDL_UpdateTexture(copy, nullptr, picture->pixels, picture->pitch) == 0;
    } else {
        const int pitch = picture->w * SDL_BYTESPERPIXEL(format);
        std::vector<Uint8> band(static_cast<size_t>(pitch) * kBandRows);
        for (int y = 0; copied && y < picture->h; y += kBandRows) {
            const SDL_Rect rows{0, y, picture->w, std::min(kBandRows, picture->h - y)};
            copied = SDL_ConvertPixels(rows.w, rows.h, picture->format->format,
                                       static_cast<Uint8*>(picture->pixels) + y * picture->pitch,
                                       picture->pitch, format, band.data(), pitch) == 0 &&
                     SDL_UpdateTexture(copy, &rows, band.data(), pitch) == 0;
        }
    }
    if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
    if (!copied) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    Uint8 r, g, b, a;
    SDL_GetSurfaceColorMod(picture, &r, &g, &b);
    SDL_SetTextureColorMod(copy, r, g, b);
    SDL_GetSurfaceAlphaMod(picture, &a);
    SDL_SetTextureAlphaMod(copy, a);
    return copy;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string file)
    : surface_(surface), file_(std::move(file)), width_(surface->w), height_(surface->h) {
    liveTextures().insert(this);
}

Texture::Texture(std::string file, int width, int height)
    : surface_(nullptr), file_(std::move(file)), width_(width), height_(height) {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (gpu_) SDL_DestroyTexture(gpu_);
    SDL_FreeSurface(surface_);
}

void Texture::releaseAll(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) {
        if (texture->owner_ != renderer) continue;
        if (texture->gpu_) SDL_DestroyTexture(texture->gpu_);
        texture->gpu_ = nullptr;
        texture->owner_ = nullptr;
    }
}

Size Texture::sizeInPoints() const {
    float factor = Engine::instance().contentScaleFactor();
    return {width_ / factor, height_ / factor};
}

bool Texture::readPixels() {
    if (surface_ || gpu_) return true;
    surface_ = IMG_Load(file_.c_str());
    if (!surface_) {
        LOG_WARN("picture", "picture \"%s\" cannot be read: %s", printable(file_, 160).c_str(),
                 IMG_GetError());
    }
    return surface_ != nullptr;
}

SDL_Texture* Texture::forRenderer(SDL_Renderer* renderer) {
    if (owner_ != renderer) {
        if (gpu_) SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
        owner_ = renderer;
        if (!readPixels()) return nullptr;
        gpu_ = makeDrawingCopy(renderer, surface_);
        if (gpu_) SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        if (gpu_ && !file_.empty()) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
    }
    return gpu_;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    // Another picture set means other files behind the same names.
    if (searchGeneration_ != Files::instance().generation()) {
        textures_.clear();
        searchGeneration_ = Files::instance().generation();
    }
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second;
    std::shared_ptr<Texture> texture;
    std::string path = Files::instance().fullPathFor(name);
    PictureSize size;
    if (path.empty()) {
        LOG_WARN("picture", "picture \"%s\" not found", printable(name, 160).c_str());
    } else if (deferring_ && readPictureSize(path, size)) {
        texture = std::make_shared<Texture>(path, size.width, size.height);
        deferred_.push_back(texture);
    } else if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        texture = std::make_shared<Texture>(surface, path);
    } else {
        LOG_WARN("picture", "picture \"%s\" cannot be read: %s", printable(path, 160).c_str(),
                 IMG_GetError());
    }
    textures_.emplace(name, texture);
    return texture;
}

void TextureCache::clear() {
    textures_.clear();
    deferred_.clear();
}

void TextureCache::readDeferred() {
    for (const std::weak_ptr<Texture>& waiting : deferred_)
        if (std::shared_ptr<Texture> texture = waiting.lock()) texture->readPixels();
    deferred_.clear();
}

void TextureCache::dropUnused() {
    std::erase_if(textures_,
                  [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

void TextureCache::dropIfUnused(const std::string& name) {
    auto found = textures_.find(name);
    if (found != textures_.end() && found->second && found->second.use_count() == 1)
        textures_.erase(found);
}

}  // namespace engine
