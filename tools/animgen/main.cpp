// animgen: turns an animation description into the game's animation file.
//
//   animgen DESCRIPTION.json RIGS_DIR PICTURES_DIR OUTPUT.ExportJson
//
// A description is an animation file in which an armature may name a shared rig
// ("rig": "rat"); the bones come from RIGS_DIR/rat.json. Such an armature may also add bones of
// its own ("bones": a cheese in the rat's hand, or a holder the whole rig hangs from, named by
// "rigParent"), wear one of the rig's outfits ("outfit": "blue", the rig's picture swaps of that
// name) and take movements from the rig by name ("movements": ["idle"]), so one rig serves
// several characters. The result is checked as the game will read it, and every display picture
// must have its source PICTURES_DIR/<picture>.svg, so a broken animation fails the build instead
// of the game.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/ArmatureData.h"
#include "engine/Files.h"

namespace {

bool fail(const std::string& message) {
    std::fprintf(stderr, "animgen: %s\n", message.c_str());
    return false;
}

bool readJson(const std::string& path, rapidjson::Document& doc) {
    std::string text;
    if (!engine::Files::readWholeFile(path, text)) return fail("cannot read " + path);
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError())
        return fail(path + ": not valid JSON at byte " + std::to_string(doc.GetErrorOffset()) +
                    ": " + rapidjson::GetParseError_En(doc.GetParseError()));
    if (!doc.IsObject()) return fail(path + ": must hold one object");
    return true;
}

std::string parentOf(const rapidjson::Value& bone) {
    auto parent = bone.FindMember("parent");
    return parent != bone.MemberEnd() && parent->value.IsString() ? parent->value.GetString() : "";
}

// Renames the rig's pictures as the outfit says; every swapped picture must be one the rig shows.
bool wearOutfit(rapidjson::Value& bones, const rapidjson::Value& outfit,
                rapidjson::Document::AllocatorType& allocator) {
    for (const auto& swap : outfit.GetObject()) {
        if (!swap.value.IsString()) return fail("an outfit must map rig pictures to pictures");
        bool found = false;
        for (auto& bone : bones.GetArray()) {
            auto displays = bone.FindMember("displays");
            if (displays == bone.MemberEnd() || !displays->value.IsArray()) continue;
            for (auto& display : displays->value.GetArray())
                if (display.IsString() && display == swap.name) {
                    display.SetString(swap.value.GetString(), allocator);
                    found = true;
                }
        }
        if (!found)
            return fail(std::string("an outfit swaps '") + swap.name.GetString() +
                        "', which the rig does not show");
    }
    return true;
}

const rapidjson::Value* rigMovement(const rapidjson::Document& rig, const std::string& name) {
    auto movements = rig.FindMember("movements");
    if (movements == rig.MemberEnd() || !movements->value.IsArray()) return nullptr;
    for (const auto& movement : movements->value.GetArray()) {
        auto movementName =
            movement.IsObject() ? movement.FindMember("name") : movement.MemberEnd();
        if (movement.IsObject() && movementName != movement.MemberEnd() &&
            movementName->value.IsString() && name == movementName->value.GetString())
            return &movement;
    }
    return nullptr;
}

// Movements listed by name are the rig's movements of that name.
bool takeRigMovements(rapidjson::Value& armature, const rapidjson::Document& rig,
                      rapidjson::Document::AllocatorType& allocator) {
    auto movements = armature.FindMember("movements");
    if (movements == armature.MemberEnd() || !movements->value.IsArray()) return true;
    for (auto& movement : movements->value.GetArray()) {
        if (!movement.IsString()) continue;
        const rapidjson::Value* shared = rigMovement(rig, movement.GetString());
        if (!shared)
            return fail(std::string("the rig has no movement '") + movement.GetString() + "'");
        movement.CopyFrom(*shared, allocator);
    }
    return true;
}

// The armature's own bones and the rig's in one list, each parent before its children (bones
// whose parent is nowhere stay at the end, for the reader to report).
rapidjson::Value mergeBones(rapidjson::Value& own, rapidjson::Value& rig,
                            rapidjson::Document::AllocatorType& allocator) {
    std::vector<rapidjson::Value*> pending;
    for (auto& bone : own.GetArray()) pending.push_back(&bone);
    for (auto& bone : rig.GetArray()) pending.push_back(&bone);
    std::vector<std::string> placed;
    rapidjson::Value merged(rapidjson::kArrayType);
    for (bool progress = true; progress;) {
        progress = false;
        for (auto*& bone : pending) {
            if (!bone) continue;
            std::string parent = parentOf(*bone);
            if (!parent.empty() && std::find(placed.begin(), placed.end(), parent) == placed.end())
                continue;
            auto name = bone->FindMember("name");
            if (name != bone->MemberEnd() && name->value.IsString())
                placed.emplace_back(name->value.GetString());
            merged.PushBack(*bone, allocator);  // moves the bone
            bone = nullptr;
            progress = true;
        }
    }
    for (auto* bone : pending)
        if (bone) merged.PushBack(*bone, allocator);
    return merged;
}

bool expandRig(rapidjson::Value& armature, const std::string& rigsDir,
               rapidjson::Document::AllocatorType& allocator) {
    auto rig = armature.FindMember("rig");
    if (!rig->value.IsString()) return fail("'rig' must name a rig");
    std::string path = rigsDir + "/" + rig->value.GetString() + ".json";
    rapidjson::Document rigDoc;
    if (!readJson(path, rigDoc)) return false;
    auto rigBones = rigDoc.FindMember("bones");
    if (rigBones == rigDoc.MemberEnd() || !rigBones->value.IsArray())
        return fail(path + ": 'bones' must be a list");
    rapidjson::Value bones(rigBones->value, allocator);
    armature.RemoveMember("rig");

    auto outfit = armature.FindMember("outfit");
    if (outfit != armature.MemberEnd()) {
        auto outfits = rigDoc.FindMember("outfits");
        const rapidjson::Value* swaps = nullptr;
        if (outfit->value.IsString() && outfits != rigDoc.MemberEnd() &&
            outfits->value.IsObject()) {
            auto found = outfits->value.FindMember(outfit->value.GetString());
            if (found != outfits->value.MemberEnd() && found->value.IsObject())
                swaps = &found->value;
        }
        if (!swaps) return fail(path + ": no outfit named by 'outfit'");
        if (!wearOutfit(bones, *swaps, allocator)) return false;
        armature.RemoveMember("outfit");
    }
    if (!takeRigMovements(armature, rigDoc, allocator)) return false;
    auto holder = armature.FindMember("rigParent");
    if (holder != armature.MemberEnd()) {
        if (!holder->value.IsString()) return fail("'rigParent' must name a bone");
        for (auto& bone : bones.GetArray())
            if (bone.IsObject() && parentOf(bone).empty()) {
                bone.RemoveMember("parent");
                bone.AddMember("parent", rapidjson::Value(holder->value, allocator), allocator);
            }
        armature.RemoveMember("rigParent");
    }
    auto own = armature.FindMember("bones");
    if (own != armature.MemberEnd()) {
        if (!own->value.IsArray()) return fail("'bones' must be a list");
        own->value = mergeBones(own->value, bones, allocator);
    } else {
        armature.AddMember("bones", bones, allocator);
    }
    return true;
}

bool expandRigs(rapidjson::Document& doc, const std::string& rigsDir) {
    auto armatures = doc.FindMember("armatures");
    if (armatures == doc.MemberEnd() || !armatures->value.IsArray()) return true;
    for (auto& armature : armatures->value.GetArray())
        if (armature.IsObject() && armature.HasMember("rig") &&
            !expandRig(armature, rigsDir, doc.GetAllocator()))
            return false;
    return true;
}

bool picturesExist(const std::vector<std::shared_ptr<const engine::ArmatureData>>& armatures,
                   const std::string& picturesDir) {
    bool ok = true;
    for (const auto& armature : armatures)
        for (const engine::BoneData& bone : armature->bones)
            for (const std::string& picture : bone.displays) {
                struct stat info {};
                std::string source = picturesDir + "/" + picture + ".svg";
                if (stat(source.c_str(), &info) != 0)
                    ok = fail(armature->name + ": bone '" + bone.name + "' shows '" + picture +
                              "', but " + source + " does not exist");
            }
    return ok;
}

bool generate(const std::string& description, const std::string& rigsDir,
              const std::string& picturesDir, const std::string& output) {
    rapidjson::Document doc;
    if (!readJson(description, doc) || !expandRigs(doc, rigsDir)) return false;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 1);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    doc.Accept(writer);
    std::string text(buffer.GetString(), buffer.GetSize());

    std::vector<std::shared_ptr<const engine::ArmatureData>> armatures;
    std::string error;
    if (!engine::parseArmatureFile(text, armatures, error)) return fail(description + ": " + error);
    if (!picturesExist(armatures, picturesDir)) return false;

    std::string temporary = output + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return fail("cannot write " + temporary);
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), output.c_str()) != 0)
        return fail("cannot write " + output);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: animgen DESCRIPTION.json RIGS_DIR PICTURES_DIR OUTPUT\n");
        return 2;
    }
    return generate(argv[1], argv[2], argv[3], argv[4]) ? 0 : 1;
}
