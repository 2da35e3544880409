#pragma once

#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/Types.h"

namespace engine {

// A decoded picture; the GPU copy is made the first time it is drawn. A picture read from a file
// lets go of its pixels once a renderer holds them (and reads the file again for another
// renderer), so a drawn picture is in memory once, not twice; a made one (text) keeps them.
class Texture {
  public:
    explicit Texture(SDL_Surface* surface, std::string file = "");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The picture's size in design points (pixels over the content scale factor).
    Size sizeInPoints() const;
    SDL_Texture* forRenderer(SDL_Renderer* renderer);
    // Drops every GPU copy made for `renderer`; called before the renderer goes away.
    static void releaseAll(SDL_Renderer* renderer);

  private:
    SDL_Surface* surface_;
    std::string file_;  // full path, empty for a made picture
    int width_, height_;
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
    // Lets go of the pictures nothing holds any more (missing files stay remembered).
    void dropUnused();
    // Lets go of that one picture when nothing holds it any more.
    void dropIfUnused(const std::string& name);

  private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    unsigned searchGeneration_ = 0;
};

}  // namespace engine
