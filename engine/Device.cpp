/*
 * Passes vibration and web addresses on to the engine's backend, checking an address first and
 * coping with there being no backend.
 */
#include "engine/Device.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine::device {

void vibrate(int milliseconds) {
    if (Backend* backend = Engine::instance().backend())
        backend->vibrate(milliseconds);
    else
        LOG_DEBUG("device", "vibrate %d ms", milliseconds);
}

bool openURL(const std::string& url) {
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    // The length keeps the leading NUL in the set; read as a C string, the literal would be empty.
    bool printable = url.find_first_of(std::string("\0 \t\r\n\"'`<>", 11)) == std::string::npos;
    if (!web || !printable) {
        LOG_WARN("device", "refusing to open \"%s\": not a plain web address", url.c_str());
        return false;
    }
    Backend* backend = Engine::instance().backend();
    return backend && backend->openURL(url);
}

}  // namespace engine::device
