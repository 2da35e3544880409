/*
 * Keeps one table for the whole program, from scene file to the names that must be found in it,
 * and tests such a list against a scene that `b2dJson` has read. The `require...` functions build
 * the entries, `SceneNames::add` collects them per file and `SceneNames::of` hands them back.
 * `sceneNameProblems` then runs `checkOne` on each entry and keeps the non-empty answers. An
 * entry's kind decides which of its optional fields are looked at.
 */
#include "physics/SceneNames.h"

#include <map>

#include "physics/b2dJson.h"

RequiredName requireBody(const std::string& name) {
    return {RequiredName::Kind::Body, name};
}

RequiredName requireBody(const std::string& name, b2BodyType type) {
    RequiredName r{RequiredName::Kind::Body, name};
    r.bodyType = type;
    return r;
}

RequiredName requireFixture(const std::string& name, const std::string& onBody) {
    RequiredName r{RequiredName::Kind::Fixture, name};
    r.onBody = onBody;
    return r;
}

// `several` makes `checkOne` treat one or many fixtures alike, so a group passes even with
// `exactlyOnce`.
RequiredName requireFixtures(const std::string& name, const std::string& onBody) {
    RequiredName r = requireFixture(name, onBody);
    r.several = true;
    return r;
}

// The type is not optional here: `checkOne` dereferences `jointType` for a joint without testing
// it.
RequiredName requireJoint(const std::string& name, b2JointType type) {
    RequiredName r{RequiredName::Kind::Joint, name};
    r.jointType = type;
    return r;
}

RequiredName requireImage(const std::string& name, const std::string& intProperty) {
    RequiredName r{RequiredName::Kind::Image, name};
    r.intProperty = intProperty;
    return r;
}

RequiredName requireImageFile(const std::string& file) {
    return {RequiredName::Kind::ImageFile, file};
}

namespace {

// A static inside a function is built at its first use. Registrations run from static objects in
// other source files, whose start-up order against a global here would be undefined.
std::map<std::string, std::vector<RequiredName>>& registry() {
    static std::map<std::string, std::vector<RequiredName>> tables;
    return tables;
}

const char* bodyTypeName(b2BodyType type) {
    switch (type) {
        case b2_staticBody:
            return "static";
        case b2_kinematicBody:
            return "kinematic";
        case b2_dynamicBody:
            return "dynamic";
    }
    // Reached just for a value outside the enum.
    return "?";
}

const char* jointTypeName(b2JointType type) {
    switch (type) {
        case e_revoluteJoint:
            return "revolute";
        case e_prismaticJoint:
            return "prismatic";
        case e_distanceJoint:
            return "distance";
        case e_pulleyJoint:
            return "pulley";
        case e_mouseJoint:
            return "mouse";
        case e_gearJoint:
            return "gear";
        case e_wheelJoint:
            return "wheel";
        case e_weldJoint:
            return "weld";
        case e_frictionJoint:
            return "friction";
        case e_ropeJoint:
            return "rope";
        case e_motorJoint:
            return "motor";
        case e_unknownJoint:
            break;
    }
    return "unknown";
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Problems with one name, or "" when it is fine.
std::string checkOne(const b2dJson& json, const RequiredName& r, bool exactlyOnce) {
    using Kind = RequiredName::Kind;
    // With n = 0 the bare description is the problem text. With n = 2 and `exactlyOnce` it reads
    // `body "rat" occurs 2 times`; without `exactlyOnce` two are fine.
    auto count = [&](int n, const std::string& what) -> std::string {
        if (n == 0) return what;
        if (exactlyOnce && n > 1) return what + " occurs " + std::to_string(n) + " times";
        return "";
    };
    switch (r.kind) {
        case Kind::Body: {
            std::vector<b2Body*> bodies;
            std::string what = "body " + quoted(r.name);
            if (std::string problem = count(json.getBodiesByName(r.name, bodies), what);
                !problem.empty()) {
                return problem;
            }
            // `count` has already returned for an empty list, so bodies[0] exists. Of several
            // bodies with this name, the first alone has its type compared.
            if (r.bodyType && bodies[0]->GetType() != *r.bodyType) {
                return what + " is " + bodyTypeName(bodies[0]->GetType()) + ", not " +
                       bodyTypeName(*r.bodyType);
            }
            return "";
        }
        case Kind::Fixture: {
            std::vector<b2Fixture*> fixtures;
            std::string what = "fixture " + quoted(r.name);
            if (!r.onBody.empty()) what += " on body " + quoted(r.onBody);
            int n = json.getFixturesByName(r.name, fixtures);
            // For a group n becomes 0 or 1, so absence is still reported but repetition is not.
            if (std::string problem = count(r.several ? (n > 0) : n, what); !problem.empty()) {
                return problem;
            }
            // Every fixture of that name must sit on the wanted body: one on another body is a
            // problem even if a second one is in the right place. A body without a name shows as
            // `""`.
            for (b2Fixture* f : fixtures) {
                if (!r.onBody.empty() && json.getBodyName(f->GetBody()) != r.onBody) {
                    return what + " is on body " + quoted(json.getBodyName(f->GetBody()));
                }
            }
            return "";
        }
        case Kind::Joint: {
            std::vector<b2Joint*> joints;
            // The wanted kind is part of the description, so a missing joint reads like `revolute
            // joint "door"`.
            std::string what =
                std::string(jointTypeName(*r.jointType)) + " joint " + quoted(r.name);
            if (std::string problem = count(json.getJointsByName(r.name, joints), what);
                !problem.empty()) {
                return problem;
            }
            if (joints[0]->GetType() != *r.jointType) {
                return what + " is a " + jointTypeName(joints[0]->GetType()) + " joint";
            }
            return "";
        }
        case Kind::Image:
        case Kind::ImageFile: {
            std::vector<b2dJsonImage*> images;
            json.getAllImages(images);
            int n = 0;
            const b2dJsonImage* found = nullptr;
            for (const b2dJsonImage* image : images) {
                const std::string& key = r.kind == Kind::Image ? image->name : image->file;
                // `found` keeps the first match in render order, while n goes on counting the
                // rest.
                if (key == r.name) found = found ? found : image, ++n;
            }
            std::string what =
                (r.kind == Kind::Image ? "image " : "image of file ") + quoted(r.name);
            if (std::string problem = count(n, what); !problem.empty()) return problem;
            // `found` is not null here, since n = 0 has returned above.
            if (!r.intProperty.empty() && !json.hasCustomInt(found, r.intProperty)) {
                return what + " without int property " + quoted(r.intProperty);
            }
            return "";
        }
    }
    return "";
}

}  // namespace

void SceneNames::add(const std::string& file, const std::vector<RequiredName>& names) {
    // operator[] creates the list on first use; later calls append, and repeated entries are kept.
    auto& table = registry()[file];
    table.insert(table.end(), names.begin(), names.end());
}

const std::vector<RequiredName>& SceneNames::of(const std::string& file) {
    // Static, so the reference returned for an unregistered file stays valid after the call.
    static const std::vector<RequiredName> none;
    auto it = registry().find(file);
    return it == registry().end() ? none : it->second;
}

std::vector<std::string> SceneNames::files() {
    std::vector<std::string> files;
    // The map is ordered, so the files come out sorted by name whatever order they were registered
    // in.
    for (const auto& entry : registry()) files.push_back(entry.first);
    return files;
}

std::vector<std::string> sceneNameProblems(const b2dJson& json,
                                           const std::vector<RequiredName>& names,
                                           bool exactlyOnce) {
    // At most one line per entry, in the order of `names`, because `checkOne` stops at its first
    // problem.
    std::vector<std::string> problems;
    for (const RequiredName& r : names) {
        std::string problem = checkOne(json, r, exactlyOnce);
        if (!problem.empty()) problems.push_back(problem);
    }
    return problems;
}
