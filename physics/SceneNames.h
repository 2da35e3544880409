#pragma once

#include <box2d/box2d.h>

#include <optional>
#include <string>
#include <vector>

class b2dJson;

// One thing a room looks up in its scene file.
struct RequiredName {
    enum class Kind { Body, Fixture, Joint, Image, ImageFile };
    Kind kind;
    std::string name;                      // the picture file for ImageFile
    std::optional<b2BodyType> bodyType;    // Body: the type it must have
    std::string onBody;                    // Fixture: the body that must carry it ("" = any)
    bool several = false;                  // Fixture: looked up as a group of that name
    std::optional<b2JointType> jointType;  // Joint: the kind it must be
    std::string intProperty;               // Image: an integer custom property it must carry
};

RequiredName requireBody(const std::string& name);
RequiredName requireBody(const std::string& name, b2BodyType type);
RequiredName requireFixture(const std::string& name, const std::string& onBody = "");
RequiredName requireFixtures(const std::string& name, const std::string& onBody = "");
RequiredName requireJoint(const std::string& name, b2JointType type);
RequiredName requireImage(const std::string& name, const std::string& intProperty = "");
RequiredName requireImageFile(const std::string& file);

// The names each scene file must hold, by file name as rooms load it ("Level1/bathroom.json").
// Rooms register their list next to their code; the room base checks it at load time and the
// lint test checks every generated file against it.
class SceneNames {
  public:
    // Adds to the file's list (rooms sharing a file each add what they look up).
    static void add(const std::string& file, const std::vector<RequiredName>& names);
    // Empty when no room registered the file.
    static const std::vector<RequiredName>& of(const std::string& file);
    static std::vector<std::string> files();
};

// Registers at start-up: `static SceneNamesRegistration names("Level1/bathroom.json", {...});`
struct SceneNamesRegistration {
    SceneNamesRegistration(const std::string& file, const std::vector<RequiredName>& names) {
        SceneNames::add(file, names);
    }
};

// One line per required name that what `json` read does not satisfy, e.g. `body "rat"` or
// `fixture "fixturePot" on body "toilet"`. With `exactlyOnce`, names that occur more than once
// in their kind are reported too (a single lookup would pick one at random for the designer).
std::vector<std::string> sceneNameProblems(const b2dJson& json,
                                           const std::vector<RequiredName>& names,
                                           bool exactlyOnce = false);
