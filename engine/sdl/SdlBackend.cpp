/*
 * Connects the engine to a real window through SDL. open() starts the subsystems and creates the
 * window and its SDL renderer, which the backend then owns. pollEvents() empties SDL's queue and
 * translates it: the left mouse button acts as a finger, and the left stick as direction buttons.
 * The mouse, background and stick states last from one call to the next, so that presses and
 * releases stay paired. waitForNextFrame() paces the game by now(), which counts seconds since the
 * backend was made.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

namespace {

int keyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return keys::Left;
        case SDLK_RIGHT:
            return keys::Right;
        case SDLK_UP:
            return keys::Up;
        case SDLK_DOWN:
            return keys::Down;
        // Escape on a keyboard and the system's back key on a phone reach the game as the same
        // key.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return keys::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keys::Enter;
        default:
            // Other keys keep their SDL code, which for a printable key is its unshifted
            // character: the A key gives 97, with or without shift.
            return static_cast<int>(key);
    }
}

pad::Button padButton(Uint8 button) {
    switch (button) {
        // Face buttons are passed on by position, taking the layout with A at the bottom, B on the
        // right, X on the left and Y on top.
        case SDL_CONTROLLER_BUTTON_A:
            return pad::Button::South;
        case SDL_CONTROLLER_BUTTON_B:
            return pad::Button::East;
        case SDL_CONTROLLER_BUTTON_X:
            return pad::Button::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return pad::Button::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return pad::Button::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return pad::Button::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return pad::Button::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return pad::Button::DpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return pad::Button::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return pad::Button::DpadDown;
        // Shoulder buttons, stick clicks and the like have no code of their own, but pressing one
        // still reaches the game.
        default:
            return pad::Button::Other;
    }
}

InputEvent keyEvent(bool pressed, int code) {
    InputEvent event;
    event.kind = pressed ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
    event.key = code;
    return event;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const std::string& title, int width, int height,
                                             bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        LOG_ERROR("window", "video cannot start: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before any picture is
    // drawn.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // With high DPI allowed, the drawing area can have more pixels than the window has units;
    // mouseToPoints() makes up for the difference.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        LOG_ERROR("window", "no window: %s", SDL_GetError());
        return nullptr;
    }
    // No vsync is asked for: the pace comes from waitForNextFrame(), not from the display.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        LOG_WARN("window", "no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        LOG_ERROR("window", "no renderer: %s", SDL_GetError());
        // No backend exists yet to own the window, so it has to be destroyed here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) LOG_INFO("window", "drawing with %s", info.name);
    SDL_StopTextInput();  // typed text only while an edit box has the focus
    return std::make_unique<SdlBackend>(window, renderer);
}

// Takes ownership of both pointers; the destructor destroys them. The counter value taken here is
// the zero of now().
SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<Renderer>(renderer)),
      start_(SDL_GetPerformanceCounter()) {}

SdlBackend::~SdlBackend() {
    for (auto& pad : pads_) SDL_GameControllerClose(pad.second);
    // Has to come before the renderer is destroyed: SDL frees a renderer's textures along with it,
    // and the Texture objects would be left with dangling pointers.
    Texture::releaseAll(sdlRenderer_);
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
}

Size SdlBackend::frameSize() const {
    int w = 0, h = 0;
    // Real pixels, not window units: an 800 x 480 window on a display with scale 2 gives 1600 x
    // 960.
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlBackend::mouseToPoints(int x, int y) const {
    // Starting at 1 keeps the divisions below defined if the query writes nothing.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    Size pixels = frameSize();
    // SDL gives the mouse in window units, while the viewport works in pixels. With 1600 pixels
    // across an 800 unit window, x 100 becomes 200.
    Vec2 pixel{x * pixels.width / windowW, y * pixels.height / windowH};
    return Engine::instance().viewport().toPoints(pixel);
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent event;
        switch (e.type) {
            case SDL_QUIT:
                event.kind = InputEvent::Kind::Quit;
                out.push_back(event);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // There is one finger at most: mouseDown_ lets a new touch begin only after the
                // last one has ended.
                if (e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
                mouseDown_ = true;
                event.kind = InputEvent::Kind::TouchBegan;
                event.point = mouseToPoints(e.button.x, e.button.y);
                out.push_back(event);
                break;
            case SDL_MOUSEMOTION:
                // Moving the mouse with no button held has no counterpart on a touch screen.
                if (!mouseDown_) break;
                event.kind = InputEvent::Kind::TouchMoved;
                event.point = mouseToPoints(e.motion.x, e.motion.y);
                out.push_back(event);
                break;
            case SDL_MOUSEBUTTONUP:
                // A release whose press was not reported has no touch to end.
                if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                event.kind = InputEvent::Kind::TouchEnded;
                event.point = mouseToPoints(e.button.x, e.button.y);
                out.push_back(event);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so holding a key gives one press and one release.
                // Repeated characters still come in as text events.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {  // the window's own key, not the game's
                    if (e.type == SDL_KEYDOWN) setFullscreen(!isFullscreen());
                    // The release is swallowed along with the press, so the game does not get half
                    // of a pair.
                    break;
                }
                out.push_back(keyEvent(e.type == SDL_KEYDOWN, keyCodeOf(e.key.keysym.sym)));
                break;
            case SDL_TEXTINPUT:
                // Text comes as UTF-8 with shift, layout and dead keys already applied. The key
                // events of the same stroke are reported as well.
                event.kind = InputEvent::Kind::Text;
                event.text = e.text.text;
                out.push_back(event);
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(e.window, out);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, but in the removal event it is an instance id,
                // so the map is keyed by the instance id. SDL also sends this event for pads
                // plugged in before the start, so no separate scan is needed.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                    LOG_INFO("input", "gamepad connected: %s", SDL_GameControllerName(pad));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                // A pad that could not be opened has no entry, and its removal is ignored.
                auto found = pads_.find(e.cdevice.which);
                if (found != pads_.end()) {
                    SDL_GameControllerClose(found->second);
                    pads_.erase(found);
                    LOG_INFO("input", "gamepad disconnected");
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Which pad it was is not passed on, so several pads act as one.
                out.push_back(
                    padEvent(padButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN));
                break;
            case SDL_CONTROLLERAXISMOTION:
                handleStick(e.caxis.axis, e.caxis.value, out);
                break;
            default:
                break;
        }
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
    // Minimizing a window usually takes its focus too. inBackground_ turns such a pair into a
    // single Background event, and likewise into one Foreground event on return.
    bool leaving =
        event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_FOCUS_LOST;
    bool returning =
        event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (leaving && !inBackground_) {
        inBackground_ = true;
        InputEvent e;
        e.kind = InputEvent::Kind::Background;
        out.push_back(e);
    } else if (returning && inBackground_) {
        inBackground_ = false;
        InputEvent e;
        e.kind = InputEvent::Kind::Foreground;
        out.push_back(e);
    }
}

void SdlBackend::handleStick(int axis, int value, std::vector<InputEvent>& out) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // Hysteresis: press past half way, release back inside a quarter.
    int& state = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    int next = state;
    // Readings run from -32768 to 32767. Between 8000 and 16000 on either side no branch applies
    // and the old state stays: 17000 presses, 12000 keeps holding and 7000 releases, so a
    // trembling stick does not press again and again.
    if (value > 16000)
        next = 1;
    else if (value < -16000)
        next = -1;
    else if (value > -8000 && value < 8000)
        next = 0;
    if (next == state) return;
    bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    auto buttonFor = [horizontal](int direction) {
        // SDL's vertical axis grows downward, so a negative reading means up.
        return horizontal ? (direction < 0 ? pad::Button::DpadLeft : pad::Button::DpadRight)
                          : (direction < 0 ? pad::Button::DpadUp : pad::Button::DpadDown);
    };
    // A quick flick can jump from -1 to 1 with no reading in the middle; the old direction is then
    // released before the new one is pressed.
    if (state != 0) out.push_back(padEvent(buttonFor(state), false));
    if (next != 0) out.push_back(padEvent(buttonFor(next), true));
    state = next;
}

bool SdlBackend::isFullscreen() const {
    // The desktop flag includes the bit of plain fullscreen, so the test holds in either mode.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::setFullscreen(bool on) {
    // Desktop fullscreen covers the screen without changing the display mode. On failure the
    // window stays as it was, and only a warning is logged.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LOG_WARN("window", "cannot switch to %s: %s", on ? "fullscreen" : "a window",
                 SDL_GetError());
}

void SdlBackend::setIcon(const std::string& path) {
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        LOG_WARN("window", "no window icon from \"%s\": %s", path.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
}

void SdlBackend::present() {
    SDL_RenderPresent(sdlRenderer_);
}

double SdlBackend::now() const {
    // Ticks are subtracted as integers before the conversion, so no precision is lost to a large
    // counter value.
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::waitForNextFrame() {
    // Game frames at exactly the frame interval, whatever the display's refresh rate; a long
    // stall (a paused debugger, a dragged window) is dropped instead of caught up.
    const double interval = Engine::instance().frameInterval();
    double current = now();
    // nextFrame_ is 0 until the first call. Up to 0.25 s of delay is caught up by shorter waits:
    // at 1/60 s per frame, 0.1 s behind means about six frames with no wait.
    if (nextFrame_ == 0 || current - nextFrame_ > 0.25) nextFrame_ = current;
    // Counting from the last deadline rather than from the current time keeps small oversleeps
    // from adding up.
    nextFrame_ += interval;
    double wait = nextFrame_ - now();
    // SDL_Delay takes whole milliseconds and can oversleep, so it ends about 1 ms early and the
    // loop below spins through the rest: a wait of 0.0166 s sleeps 15 ms. Waits of 2 ms or less
    // only spin.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
    while (now() < nextFrame_) {
    }
}

void SdlBackend::vibrate(int milliseconds) {
    bool rumbled = false;
    // Every pad is asked, even after one has rumbled; SDL returns 0 for success. With no pad able
    // to rumble, the request is only logged.
    for (auto& pad : pads_)
        rumbled |= SDL_GameControllerRumble(pad.second, 0x6000, 0x6000,
                                            static_cast<Uint32>(milliseconds)) == 0;
    if (!rumbled) LOG_DEBUG("device", "vibrate %d ms", milliseconds);
}

bool SdlBackend::openURL(const std::string& url) {
    // Success means the system accepted the request, not that the page has opened.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    LOG_WARN("device", "cannot open %s: %s", url.c_str(), SDL_GetError());
    return false;
}

void SdlBackend::setTextInputActive(bool active) {
    // SDL sends typed text only between start and stop; on a phone, starting can also bring up the
    // on-screen keyboard.
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine
