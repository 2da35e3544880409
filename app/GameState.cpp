#include "app/GameState.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <variant>

#include "app/StaticInfo.h"
#include "story/MapHome.h"

namespace {

struct Member {
    const char* name;
    std::variant<int*, bool*, const std::string*> value;
};

const Member kStaticInfo[] = {
    {"livesLeft", &StaticInfo::livesLeft},
    {"vibrateVal", &StaticInfo::vibrateVal},
    {"vibrateValButton", &StaticInfo::vibrateValButton},
    {"timerSound", &StaticInfo::timerSound},
    {"LevelTimer1", &StaticInfo::LevelTimer1},
    {"LevelTimer2", &StaticInfo::LevelTimer2},
    {"LevelTimer3", &StaticInfo::LevelTimer3},
    {"LevelTimer4", &StaticInfo::LevelTimer4},
    {"LevelTimer5", &StaticInfo::LevelTimer5},
    {"LevelTimer6", &StaticInfo::LevelTimer6},
    {"TotalValuefromLevel", &StaticInfo::TotalValuefromLevel},
    {"TotalValuefromCheese", &StaticInfo::TotalValuefromCheese},
    {"Score", &StaticInfo::Score},
    {"GlobalTimer", &StaticInfo::GlobalTimer},
    {"GlobalTotalTime", &StaticInfo::GlobalTotalTime},
    {"isPause", &StaticInfo::isPause},
    {"fromWhere", &StaticInfo::fromWhere},
    {"whichLevelToLoad", &StaticInfo::whichLevelToLoad},
    {"mapVisible", &StaticInfo::mapVisible},
    {"whichShowing", &StaticInfo::whichShowing},
    {"isVisibleIam", &StaticInfo::isVisibleIam},
    {"isrotated", &StaticInfo::isrotated},
    {"cheeseAten", &StaticInfo::cheeseAten},
    {"HideCheese", &StaticInfo::HideCheese},
    {"whichCheese", &StaticInfo::whichCheese},
    {"whichRose", &StaticInfo::whichRose},
    {"RoseDeRezo", &StaticInfo::RoseDeRezo},
    {"CheeseDeRezo", &StaticInfo::CheeseDeRezo},
    {"cheeseScoreDerezo", &StaticInfo::cheeseScoreDerezo},
    {"roseScoreDerezo", &StaticInfo::roseScoreDerezo},
    {"OnStepRose", &StaticInfo::OnStepRose},
    {"HideSceneLevel7", &StaticInfo::HideSceneLevel7},
    {"showImageButton", &StaticInfo::showImageButton},
    {"dontPlayMusic", &StaticInfo::dontPlayMusic},
    {"cheeseSound", &StaticInfo::cheeseSound},
    {"goesToilet", &StaticInfo::goesToilet},
    {"Jump", &StaticInfo::Jump},
    {"ladyScream", &StaticInfo::ladyScream},
    {"timeStarted", &StaticInfo::timeStarted},
    {"catsleeping", &StaticInfo::catsleeping},
    {"lifelost", &StaticInfo::lifelost},
    {"catMeow", &StaticInfo::catMeow},
};

const Member kMapHome[] = {
    {"Level1Unlocked", &MapHome::Level1Unlocked},
    {"Level2Unlocked", &MapHome::Level2Unlocked},
    {"Level3Unlocked", &MapHome::Level3Unlocked},
    {"Level4Unlocked", &MapHome::Level4Unlocked},
    {"Level5Unlocked", &MapHome::Level5Unlocked},
    {"Level6Unlocked", &MapHome::Level6Unlocked},
    {"Level7Unlocked", &MapHome::Level7Unlocked},
    {"Level8Unlocked", &MapHome::Level8Unlocked},
    {"mapPage", &MapHome::mapPage},
};

const Member* find(const std::string& qualified) {
    std::string name = qualified;
    bool mapOnly = false, staticOnly = false;
    if (name.rfind("StaticInfo.", 0) == 0) {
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
        if (value != "true" && value != "false" && value != "1" && value != "0") return false;
        **b = value == "true" || value == "1";
        return true;
    }
    if (auto i = std::get_if<int*>(&member->value)) {
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno != 0 || n < INT_MIN || n > INT_MAX) return false;
        **i = static_cast<int>(n);
        return true;
    }
    return false;  // the sound names are fixed
}

std::string GameState::toJson(const std::string& runningScene) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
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
    return buffer.GetString();
}
