#pragma once

#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/Types.h"

namespace engine {

// A decoded picture. Pixels stay in memory; the GPU copy is made the first time it is drawn.
class Texture {
  public:
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int pixelWidth() const { return surface_->w; }
    int pixelHeight() const { return surface_->h; }
    // The picture's size in design points (pixels over the content scale factor).
    Size sizeInPoints() const;
    SDL_Texture* forRenderer(SDL_Renderer* renderer);
    // Drops every GPU copy made for `renderer`; called before the renderer goes away.
    static void releaseAll(SDL_Renderer* renderer);

  private:
    SDL_Surface* surface_;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
};

// Pictures by file name, loaded once through the search paths; missing files are remembered.
class TextureCache {
  public:
    static TextureCache& instance();
    // Null (and one log line the first time) when the file is missing or unreadable.
    std::shared_ptr<Texture> get(const std::string& name);
    void clear();

  private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    unsigned searchGeneration_ = 0;
};

}  // namespace engine
