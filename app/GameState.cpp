/*
 * Gives text access to the global state, setting single members for scripts and writing all listed
 * ones as JSON. Two tables, built from the member lists of StaticInfo and MapHome, pair each name
 * with a pointer to the live variable. set looks a name up through find and converts the text to
 * the member's type, and toJson walks both tables in order. A member added to those lists
 * therefore appears in both without a change here.
 */
#include "app/GameState.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <variant>

#include "app/MapHome.h"
#include "app/StaticInfo.h"

namespace {

struct Member {
    const char* name;
    // The pointer's type decides how a member is parsed and printed. Sound names are pointers to
    // const, so they can be printed but not set.
    std::variant<int*, bool*, const std::string*> value;
};

// Turns a list entry for livesLeft into {"livesLeft", &StaticInfo::livesLeft}, ignoring its type
// and start value.
#define STATE_MEMBER(type, name, start) {#name, &StaticInfo::name},
#define SOUND_MEMBER(name, file) {#name, &StaticInfo::name},
const Member kStaticInfo[] = {STATIC_INFO_MEMBERS(STATE_MEMBER) STATIC_INFO_SOUNDS(SOUND_MEMBER)};
#undef SOUND_MEMBER
#undef STATE_MEMBER

#define MAP_MEMBER(type, name, start) {#name, &MapHome::name},
const Member kMapHome[] = {MAP_HOME_MEMBERS(MAP_MEMBER)};
#undef MAP_MEMBER

// Accepts a bare name or one prefixed with its owner. A bare name is sought in StaticInfo first,
// so the prefix "MapHome." is needed to reach a flag whose name occurs in both. The result points
// into a static table and stays valid.
const Member* find(const std::string& qualified) {
    std::string name = qualified;
    bool mapOnly = false, staticOnly = false;
    if (name.rfind("StaticInfo.", 0) == 0) {
        // 11 is the length of "StaticInfo." with its dot, just as 8 below is that of "MapHome.".
        name = name.substr(11);
        staticOnly = true;
    } else if (name.rfind("MapHome.", 0) == 0) {
        name = name.substr(8);
        mapOnly = true;
    }
    if (!mapOnly)
        for (const Member& m : kStaticInfo)
            if (name == m.name) return &m;
    if (!staticOnly)
        for (const Member& m : kMapHome)
            if (name == m.name) return &m;
    return nullptr;
}

template <class Writer>
void writeMembers(Writer& writer, const Member* begin, const Member* end) {
    for (const Member* m = begin; m != end; ++m) {
        writer.Key(m->name);
        if (auto i = std::get_if<int*>(&m->value))
            writer.Int(**i);
        else if (auto b = std::get_if<bool*>(&m->value))
            writer.Bool(**b);
        else
            writer.String(std::get<const std::string*>(m->value)->c_str());
    }
}

}  // namespace

bool GameState::set(const std::string& name, const std::string& value) {
    const Member* member = find(name);
    if (!member) return false;
    if (auto b = std::get_if<bool*>(&member->value)) {
        // Only these four spellings count, so "True" or "yes" is refused and the member keeps its
        // value.
        if (value != "true" && value != "false" && value != "1" && value != "0") return false;
        **b = value == "true" || value == "1";
        return true;
    }
    if (auto i = std::get_if<int*>(&member->value)) {
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(value.c_str(), &end, 10);
        // Rejects empty text, trailing characters as in "12a", and numbers out of range.
        // 3000000000 fits a 64-bit long and is caught by the INT_MAX test; where long has 32 bits,
        // errno catches it.
        if (value.empty() || *end != '\0' || errno != 0 || n < INT_MIN || n > INT_MAX) return false;
        **i = static_cast<int>(n);
        return true;
    }
    return false;  // the sound names are fixed
}

std::string GameState::toJson(const std::string& runningScene, const std::string& checkpoint) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    if (!checkpoint.empty()) {
        writer.Key("checkpoint");
        writer.String(checkpoint.c_str());
    }
    writer.Key("scene");
    writer.String(runningScene.c_str());
    writer.Key("StaticInfo");
    writer.StartObject();
    writeMembers(writer, std::begin(kStaticInfo), std::end(kStaticInfo));
    writer.EndObject();
    writer.Key("MapHome");
    writer.StartObject();
    writeMembers(writer, std::begin(kMapHome), std::end(kMapHome));
    writer.EndObject();
    writer.EndObject();
    // The text is copied into the returned string before the local buffer goes away.
    return buffer.GetString();
}
