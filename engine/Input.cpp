#include "engine/Input.h"

#include <cctype>
#include <cstdlib>

namespace engine::keys {

namespace {
struct Named {
    int code;
    const char* name;
};
constexpr Named kNamed[] = {{Left, "left"},   {Right, "right"},        {Up, "up"},
                            {Down, "down"},   {Back, "back"},          {Space, "space"},
                            {Enter, "enter"}, {Backspace, "backspace"}};
}  // namespace

std::string nameOf(int code) {
    for (const Named& n : kNamed)
        if (n.code == code) return n.name;
    if (code > 32 && code < 127 && std::isalnum(code))
        return std::string(1, static_cast<char>(code));
    return "k" + std::to_string(code);
}

int fromName(const std::string& name) {
    for (const Named& n : kNamed)
        if (name == n.name) return n.code;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::tolower(static_cast<unsigned char>(name[0]));
    if (name.size() > 1 && name[0] == 'k') {
        char* end = nullptr;
        long code = std::strtol(name.c_str() + 1, &end, 10);
        if (end && *end == '\0' && code >= 0 && code < 1 << 30) return static_cast<int>(code);
    }
    return -1;
}

}  // namespace engine::keys
