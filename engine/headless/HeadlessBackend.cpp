/*
 * Runs the engine without a window: time is a count of frames, device requests go into lists, and
 * drawing is set up on the first call to renderer(). The Renderer, the SDL renderer under it and
 * the surface it draws into are dropped together when the frame size changes or the backend is
 * destroyed.
 */
#include "engine/headless/HeadlessBackend.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Size frame) : frame_(frame) {}

HeadlessBackend::~HeadlessBackend() {
    dropRenderer();
}

void HeadlessBackend::dropRenderer() {
    // Each layer goes before the one it relies on: the wrapper, then the textures, the SDL
    // renderer and last the surface.
    renderer_.reset();
    if (sdlRenderer_) {
        Texture::releaseAll(sdlRenderer_);
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void HeadlessBackend::setFrameSize(Size frame) {
    if (frame == frame_) return;
    frame_ = frame;
    dropRenderer();  // made again at the new size when a picture is asked for
}

Renderer* HeadlessBackend::renderer() {
    if (renderer_) return renderer_.get();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frame_.width),
                                              static_cast<int>(frame_.height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    // Pictures are scaled smoothly, as the window draws them, so a screenshot shows what a
    // player sees.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        LOG_ERROR("headless", "offscreen drawing is unavailable: %s", SDL_GetError());
        return nullptr;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    return renderer_.get();
}

double HeadlessBackend::now() const {
    // At an interval of 1/60, 120 waited frames read as 2 seconds. A changed interval also
    // rescales the time already counted.
    return static_cast<double>(frames_) * Engine::instance().frameInterval();
}

void HeadlessBackend::vibrate(int milliseconds) {
    vibrations_.push_back(milliseconds);
    LOG_DEBUG("device", "vibrate %d ms", milliseconds);
}

bool HeadlessBackend::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    LOG_INFO("device", "open %s", url.c_str());
    return true;
}

}  // namespace engine
