// animgen: turns an animation description into the game's animation file.
//
//   animgen DESCRIPTION.json RIGS_DIR PICTURES_DIR OUTPUT.ExportJson
//
// A description is an animation file in which an armature may name a shared rig
// ("rig": "rat") instead of listing its bones; the bones come from RIGS_DIR/rat.json. The result
// is checked as the game will read it, and every display picture must have its source
// PICTURES_DIR/<picture>.svg, so a broken animation fails the build instead of the game.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <sys/stat.h>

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

bool expandRigs(rapidjson::Document& doc, const std::string& rigsDir) {
    auto armatures = doc.FindMember("armatures");
    if (armatures == doc.MemberEnd() || !armatures->value.IsArray()) return true;
    for (auto& armature : armatures->value.GetArray()) {
        if (!armature.IsObject()) continue;
        auto rig = armature.FindMember("rig");
        if (rig == armature.MemberEnd()) continue;
        if (!rig->value.IsString()) return fail("'rig' must name a rig");
        if (armature.HasMember("bones")) return fail("an armature has both 'rig' and 'bones'");
        std::string path = rigsDir + "/" + rig->value.GetString() + ".json";
        rapidjson::Document rigDoc;
        if (!readJson(path, rigDoc)) return false;
        auto bones = rigDoc.FindMember("bones");
        if (bones == rigDoc.MemberEnd()) return fail(path + ": 'bones' is missing");
        rapidjson::Value copy(bones->value, doc.GetAllocator());
        armature.RemoveMember("rig");
        armature.AddMember("bones", copy, doc.GetAllocator());
    }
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
