/*
 * Translates between key codes, their readable names and gamepad buttons. nameOf and fromName are
 * a pair over one table: a table name comes first, then a single letter or digit, then "k" with
 * the number. Change both together, or names already written will be read back as other keys.
 * Gamepad buttons become ordinary key events through padEvent and keyFor.
 */
#include "engine/Input.h"

#include "engine/Backend.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace engine::keys {

namespace {
struct Named {
    int code;
    const char* name;
};
constexpr Named kNamed[] = {
    {Left, "left"},        {Right, "right"},         {Up, "up"},
    {Down, "down"},        {Back, "back"},           {Space, "space"},
    {Enter, "enter"},      {Backspace, "backspace"}, {PadSouth, "pad-south"},
    {PadWest, "pad-west"}, {PadNorth, "pad-north"},  {PadOther, "pad-other"}};
}  // namespace

bool isAction(int code) {
    return code == Space || code == Enter || code == PadSouth;
}

bool isArrow(int code) {
    return code == Left || code == Right || code == Up || code == Down;
}

std::string nameOf(int code) {
    for (const Named& n : kNamed)
        if (n.code == code) return n.name;
    // Names are read back in lower case, so an upper-case letter keeps its number.
    if (code > 32 && code < 127 && std::isalnum(code) && !std::isupper(code))
        return std::string(1, static_cast<char>(code));
    // Any non-negative code survives the round trip, such as 65 to "k65" and back; a negative one
    // gives a name that fromName answers with -1.
    return "k" + std::to_string(code);
}

int fromName(const std::string& name) {
    for (const Named& n : kNamed)
        if (name == n.name) return n.code;
    // Either case gives the lower-case code, so "A" and "a" both yield 97. A lone "k" is taken
    // here as the letter, before the numeric form is tried.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::tolower(static_cast<unsigned char>(name[0]));
    if (name.size() > 1 && name[0] == 'k') {
        char* end = nullptr;
        // The number must fill the rest of the name: "k12x" stops at the x and ends as -1. The
        // range test comes before the cast because a long can be wider than an int.
        long code = std::strtol(name.c_str() + 1, &end, 10);
        // Platform key codes use bit 30 for keys without a character (F1, Home).
        if (end && *end == '\0' && code >= 0 && code <= std::numeric_limits<int>::max())
            return static_cast<int>(code);
    }
    return -1;
}

}  // namespace engine::keys

namespace engine::pad {

int keyFor(Button button) {
    switch (button) {
        case Button::South:
            return keys::PadSouth;
        case Button::East:
        case Button::Back:
        case Button::Start:
            return keys::Back;
        case Button::West:
            return keys::PadWest;
        case Button::North:
            return keys::PadNorth;
        case Button::DpadUp:
            return keys::Up;
        case Button::DpadDown:
            return keys::Down;
        case Button::DpadLeft:
            return keys::Left;
        case Button::DpadRight:
            return keys::Right;
        case Button::Other:
            break;
    }
    // Button::Other breaks out to here, so every button yields some key.
    return keys::PadOther;
}

}  // namespace engine::pad

namespace engine {

InputEvent padEvent(pad::Button button, bool pressed) {
    InputEvent event;
    event.kind = pressed ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
    event.key = pad::keyFor(button);
    return event;
}

}  // namespace engine
