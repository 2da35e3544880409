#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Types.h"

namespace engine {

// A decoded picture; the GPU copy is made the first time it is drawn. A picture read from a file
// lets go of its pixels once a renderer holds them (and reads the file again for another
// renderer), so a drawn picture is in memory once, not twice; a made one (text) keeps them.
class Texture {
  public:
    explicit Texture(SDL_Surface* surface, std::string file = "");
    // A picture of a file whose pixels are read later (readPixels, or when it is first drawn).
    Texture(std::string file, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The picture's size in design points (pixels over the content scale factor).
    Size sizeInPoints() const;
    SDL_Texture* forRenderer(SDL_Renderer* renderer);
    // Reads the file's pixels unless they or a drawing copy are in memory; false when they
    // cannot be read.
    bool readPixels();
    bool hasPixels() const { return surface_ || gpu_; }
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
    // While a scene that will replace the running one is built: pictures that are not in memory
    // yet take their sizes from their files and their pixels only at readDeferred(), once the
    // old scene has gone, so the two scenes' pictures are never in memory together.
    void setDeferring(bool on) { deferring_ = on; }
    void readDeferred();

  private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::vector<std::weak_ptr<Texture>> deferred_;
    bool deferring_ = false;
    unsigned searchGeneration_ = 0;
};

}  // namespace engine
