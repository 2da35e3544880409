/*
 * Builds a Box2D world from the text of a JSON scene and answers lookups by name, by item and by
 * custom property afterwards. `readFromString` parses the text and runs a `Reader` over it, which
 * makes bodies with their fixtures, then joints, then images, as later parts refer to earlier ones
 * by index. Values are checked before they reach Box2D, whose assertions would end the program; a
 * bad one throws `SceneError`, which becomes the error text. The caller owns the returned world,
 * while this object keeps plain pointers into it, so lookups are good only as long as that world
 * and its items live.
 */
#include "physics/b2dJson.h"

#include "physics/SceneJson.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

using rapidjson::Value;

namespace {

// Thrown inside the reader only; readFromString turns it into the error text.
struct SceneError {
    // The finished text, with the place in the scene already in front.
    std::string message;
};

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The editor's hex form: the 8-digit big-endian bit pattern of a 32-bit float.
bool decodeHexFloat(const char* text, size_t length, float& value) {
    // Exactly eight digits: "3f800000" gives the bits 0x3f800000, which are 1.0f. Shorter forms
    // are refused, not padded.
    if (length != 8) return false;
    uint32_t bits = 0;
    for (size_t i = 0; i < 8; ++i) {
        char c = text[i];
        if (!isHexDigit(c)) return false;
        // The character is known to be a hex digit, so anything above '9' is a letter. Setting bit
        // 0x20 makes it lower case: 'F' becomes 'f', and 'f' - 'a' + 10 = 15.
        int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        bits = (bits << 4) | static_cast<uint32_t>(digit);
    }
    // Copies the bits instead of converting the number. Patterns for infinity and NaN pass here
    // and are refused in `toFloat`.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// The hull Box2D's polygon set-up would build from `points` (same welding and gift wrapping),
// so that a polygon it would abort on is refused beforehand. Returns the hull size.
int polygonHull(const std::vector<b2Vec2>& points, b2Vec2* hullOut) {
    // Squared half of Box2D's slop, compared with squared distances. Points closer than that count
    // as one.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    // Holds b2_maxPolygonVertices points and is filled without a bounds check, so the caller must
    // have limited the size of `points` first.
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    for (const b2Vec2& v : points) {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(v, ps[j]) >= weld;
        if (unique) ps[n++] = v;
    }
    // Too few distinct points for a polygon; `hullOut` is not filled in this case.
    if (n < 3) return n;
    // The wrap starts at the rightmost point, the lowest one among equals, because that point is
    // certain to be a corner of the hull.
    int i0 = 0;
    for (int i = 1; i < n; ++i) {
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    }
    int m = 0;
    int ih = i0;
    for (;;) {
        // The wrap has used up the array without returning to its start, which rounding can cause.
        // The 0 makes the caller refuse the polygon, and the test keeps the next write inside
        // `hullOut`.
        if (m == b2_maxPolygonVertices) return 0;
        hullOut[m] = ps[ih];
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - hullOut[m];
            b2Vec2 v = ps[j] - hullOut[m];
            float c = b2Cross(r, v);
            // A negative cross product means that j lies to the right of the line to the current
            // candidate, so j replaces it; the hull thus runs counterclockwise. Among points on
            // one line the farthest wins, which drops those in between: (0,0), (1,0), (2,0) gives
            // a hull of 2.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    return m;
}

// Sums a fan of triangles from the first vertex; counterclockwise order gives a positive area. The
// unit square from (0,0) splits into two triangles of 0.5 each. Fewer than three vertices give 0.
float polygonArea(const b2Vec2* vs, int count) {
    float area = 0;
    for (int i = 1; i + 1 < count; ++i) area += 0.5f * b2Cross(vs[i] - vs[0], vs[i + 1] - vs[0]);
    return area;
}

// Strictly farther than the slop, as Box2D asserts for neighbouring chain vertices. Squares are
// compared to spare a square root.
bool farEnoughApart(b2Vec2 a, b2Vec2 b) {
    return b2DistanceSquared(a, b) > b2_linearSlop * b2_linearSlop;
}

}  // namespace

// Far beyond any real scene; they only keep a hostile file from asking for endless work.
constexpr int kMaxIterations = 1000;
// The upper end of the allowed range, itself included.
constexpr int kMaxStepsPerSecond = 1000;
// Render orders become node depths (ints).
constexpr float kMaxRenderOrder = 1e6f;

// Walks one parsed document and builds the world. Any error throws SceneError; the caller then
// deletes the world, which takes every body, fixture and joint made so far with it.
class b2dJson::Reader {
  public:
    // `out` must have been emptied by `forget`: body indices in the file are used directly as
    // positions in its list.
    Reader(b2dJson& out) : out_(out) {}

    // Fills an empty world. The order of the sections matters: joints and images name bodies by
    // index, and springs are computed from the bodies' final masses.
    b2World* read(const Value& document, b2World* world) {
        world_ = world;
        if (!document.IsObject()) fail("the scene is not a JSON object");
        const JsonMembers root(document);
        world_->SetGravity(vectorAt(root, "gravity", b2Vec2_zero));
        // This flag and the four below are off when the file leaves them out. Box2D's own defaults
        // have several of them on, so the setters must be called even for absent keys.
        world_->SetAllowSleeping(boolAt(root, "allowSleep", false));
        world_->SetAutoClearForces(boolAt(root, "autoClearForces", false));
        world_->SetWarmStarting(boolAt(root, "warmStarting", false));
        world_->SetContinuousPhysics(boolAt(root, "continuousPhysics", false));
        world_->SetSubStepping(boolAt(root, "subStepping", false));
        out_.velocityIterations_ =
            intInRange(root, "velocityIterations", kDefaultVelocityIterations, 0, kMaxIterations);
        out_.positionIterations_ =
            intInRange(root, "positionIterations", kDefaultPositionIterations, 0, kMaxIterations);
        out_.stepsPerSecond_ = floatAt(root, "stepsPerSecond", kDefaultStepsPerSecond);
        // Zero is refused as well as anything above the limit; an absent key gives the default.
        if (!(out_.stepsPerSecond_ > 0 && out_.stepsPerSecond_ <= kMaxStepsPerSecond)) {
            fail("\"stepsPerSecond\" is outside (0, " + std::to_string(kMaxStepsPerSecond) + "]");
        }
        readProperties(root, world_);

        if (const Value* bodies = arrayAt(root, "body")) out_.bodies_.reserve(bodies->Size());
        forEach(root, "body", [this](const Value& v) { readBody(v); });
        if (const Value* joints = arrayAt(root, "joint")) {
            // One slot per joint in the file, null until that joint is made, so that an index in
            // the file is an index here.
            joints_.assign(joints->Size(), nullptr);
            // Gears are made in the second pass because they need the joints they connect. With a
            // gear at 0 over joints 1 and 2, the first pass makes 1 and 2 and the second makes 0.
            for (int pass = 0; pass < 2; ++pass) {
                for (rapidjson::SizeType i = 0; i < joints->Size(); ++i) {
                    const Value& joint = (*joints)[i];
                    bool gear = joint.IsObject() && stringAt(JsonMembers(joint), "type") == "gear";
                    // An entry that is not an object counts as no gear, so the first pass hands it
                    // to `readJoint`, which reports it with its index.
                    if (gear != (pass == 1)) continue;
                    Scope scope(*this, "joint", static_cast<int>(i));
                    joints_[i] = readJoint(joint);
                }
            }
        }
        forEach(root, "image", [this](const Value& v) { readImage(v); });
        return world_;
    }

  private:
    // Error context: "joint 3" or "body 2 fixture 0".
    struct Scope {
        // Pushes one level of context for as long as the object lives. `kind` is stored as a
        // pointer, so it must outlive the scope; the callers pass string literals.
        Scope(Reader& reader, const char* kind, int index) : reader_(reader) {
            reader_.scopes_.push_back({kind, index});
        }
        // Runs during an exception too, which loses nothing: `fail` has put the levels into the
        // message before it throws.
        ~Scope() { reader_.scopes_.pop_back(); }
        Reader& reader_;
    };

    [[noreturn]] void fail(std::string_view what) const {
        std::string where;
        for (const auto& [kind, index] : scopes_) {
            where += std::string(kind) + " " + std::to_string(index) + " ";
        }
        // The space after the last level turns into a colon: "body 2 fixture 0 " becomes "body 2
        // fixture 0: ", followed by the message. Errors outside any scope get no prefix.
        if (!where.empty()) where.back() = ':', where += ' ';
        throw SceneError{where.append(what)};
    }

    // `"key" what`
    [[noreturn]] void failAt(JsonKey key, std::string_view what) const {
        fail(std::string("\"") + key.name + "\" " + std::string(what));
    }

    // --- values -------------------------------------------------------------------------------
    float toFloat(const Value& v, JsonKey key) const {
        // Takes a JSON number or a string in the hex form; any other type is an error, never a
        // fallback.
        float value = 0;
        if (v.IsNumber()) {
            value = static_cast<float>(v.GetDouble());
        } else if (!v.IsString() || !decodeHexFloat(v.GetString(), v.GetStringLength(), value)) {
            failAt(key, "is not a number");
        }
        // Stops the hex patterns of infinity and NaN, such as "7f800000", and numbers too large
        // for a float, such as 1e300. Later range tests can therefore rely on finite values.
        if (!std::isfinite(value)) failAt(key, "is not a finite number");
        return value;
    }

    // The fallback stands in for an absent key and for a JSON null, which `find` reports alike. A
    // value that is present but of the wrong type fails instead. The other readers with a fallback
    // follow the same rule.
    float floatAt(const JsonMembers& object, JsonKey key, float fallback) const {
        const Value* v = object.find(key);
        return v ? toFloat(*v, key) : fallback;
    }

    // An absent key gives 0, which passes, so callers that need a positive value must test for it
    // themselves.
    float nonNegativeAt(const JsonMembers& object, JsonKey key) const {
        float value = floatAt(object, key, 0);
        if (value < 0) failAt(key, "is negative");
        return value;
    }

    b2Vec2 toVector(const Value& v, JsonKey key) const {
        // A plain 0 may stand for the zero vector; any other bare number is refused. In an object
        // a missing coordinate is 0, so {"x": 3} gives (3, 0).
        if (v.IsNumber() && v.GetDouble() == 0) return b2Vec2_zero;
        if (!v.IsObject()) failAt(key, "is not a vector");
        const JsonMembers xy(v);
        return {floatAt(xy, "x", 0), floatAt(xy, "y", 0)};
    }

    b2Vec2 vectorAt(const JsonMembers& object, JsonKey key, b2Vec2 fallback) const {
        const Value* v = object.find(key);
        return v ? toVector(*v, key) : fallback;
    }

    bool boolAt(const JsonMembers& object, JsonKey key, bool fallback) const {
        const Value* v = object.find(key);
        if (!v) return fallback;
        if (!v->IsBool()) failAt(key, "is not true or false");
        return v->GetBool();
    }

    int intAt(const JsonMembers& object, JsonKey key, int fallback) const {
        const Value* v = object.find(key);
        if (!v) return fallback;
        // Holds just for numbers written as integers that fit 32 bits: 3.0 and 3000000000 are both
        // refused.
        if (!v->IsInt()) failAt(key, "is not a whole number");
        return v->GetInt();
    }

    // The fallback is checked against the range too, so it has to lie within it.
    int intInRange(const JsonMembers& object, JsonKey key, int fallback, int low, int high) const {
        int value = intAt(object, key, fallback);
        if (value < low || value > high) {
            failAt(key, "is out of range (" + std::to_string(value) + ")");
        }
        return value;
    }

    std::string stringAt(const JsonMembers& object, JsonKey key) const {
        const Value* v = object.find(key);
        if (!v) return {};
        if (!v->IsString()) failAt(key, "is not a string");
        // The length is passed along, so a NUL inside the string does not cut it short.
        return {v->GetString(), v->GetStringLength()};
    }

    // The result points into the parsed document instead of copying it, so it must not outlive the
    // document.
    std::optional<JsonMembers> objectAt(const JsonMembers& object, JsonKey key) const {
        const Value* v = object.find(key);
        if (!v) return std::nullopt;
        if (!v->IsObject()) failAt(key, "is not an object");
        return JsonMembers(*v);
    }

    // Null when the key is absent; an empty array is not null.
    const Value* arrayAt(const JsonMembers& object, JsonKey key) const {
        const Value* v = object.find(key);
        if (v && !v->IsArray()) failAt(key, "is not an array");
        return v;
    }

    // Calls `read` for each element in file order, which body indices depend on. The scope opened
    // per element gives errors their index, for instance "fixture 0", and nested calls stack up to
    // "body 2 fixture 0".
    template <class Function>
    void forEach(const JsonMembers& object, JsonKey key, Function&& read) {
        const Value* items = arrayAt(object, key);
        if (!items) return;
        for (rapidjson::SizeType i = 0; i < items->Size(); ++i) {
            Scope scope(*this, key.name, static_cast<int>(i));
            if (!(*items)[i].IsObject()) fail("not an object");
            read((*items)[i]);
        }
    }

    // {"x": [...], "y": [...]} into `points`, which stays empty when the key is absent.
    void pointsAt(const JsonMembers& object, JsonKey key, std::vector<b2Vec2>& points) const {
        // Cleared first because callers pass a buffer that still holds the previous fixture's
        // points.
        points.clear();
        const Value* v = object.find(key);
        if (!v) return;
        const Value* xs = nullptr;
        const Value* ys = nullptr;
        if (v->IsObject()) {
            const JsonMembers xy(*v);
            xs = xy.find("x");
            ys = xy.find("y");
        }
        // A value that is no object leaves both pointers null and fails here too. The lengths must
        // match since the lists are read in step: x [1, 2] with y [3, 4] gives (1, 3) and (2, 4).
        if (!xs || !ys || !xs->IsArray() || !ys->IsArray() || xs->Size() != ys->Size()) {
            failAt(key, "is not a list of points");
        }
        points.resize(xs->Size());
        for (rapidjson::SizeType i = 0; i < xs->Size(); ++i) {
            points[i] = {toFloat((*xs)[i], key), toFloat((*ys)[i], key)};
        }
    }

    std::vector<float> floatsAt(const JsonMembers& object, JsonKey key) const {
        std::vector<float> values;
        if (const Value* items = arrayAt(object, key)) {
            values.reserve(items->Size());
            for (const Value& item : items->GetArray()) values.push_back(toFloat(item, key));
        }
        return values;
    }

    // One element that is not a 32-bit integer refuses the whole list; an absent key gives an
    // empty one.
    std::vector<int> intsAt(const JsonMembers& object, JsonKey key) const {
        std::vector<int> values;
        if (const Value* items = arrayAt(object, key)) {
            values.reserve(items->Size());
            for (const Value& item : items->GetArray()) {
                if (!item.IsInt()) failAt(key, "holds a non-integer");
                values.push_back(item.GetInt());
            }
        }
        return values;
    }

    std::array<int, 4> colorAt(const JsonMembers& object, JsonKey key,
                               std::array<int, 4> fallback) const {
        // Tested first, since `intsAt` gives an empty list for an absent key, which would fail the
        // size check below.
        if (!object.find(key)) return fallback;
        std::vector<int> values = intsAt(object, key);
        bool valid = values.size() == 4;
        for (int c : values) valid = valid && c >= 0 && c <= 255;
        // Guards the indexing that follows: `fail` does not return, so four values are certain by
        // then. [255, 0, 0] without an alpha is refused.
        if (!valid) failAt(key, "is not four values 0..255");
        return {values[0], values[1], values[2], values[3]};
    }

    // Files the properties under the item's address, the key that `propertiesOf` later looks up.
    // The address must therefore be final when this is called.
    void readProperties(const JsonMembers& object, const void* item) {
        const Value* list = arrayAt(object, "customProperties");
        if (!list) return;
        b2dJsonCustomProperties& props = out_.properties_[item];
        for (const Value& value : list->GetArray()) {
            if (!value.IsObject()) fail("a custom property is not an object");
            const JsonMembers p(value);
            std::string name = stringAt(p, "name");
            // The first type key found in this order decides, and further ones are ignored; an
            // entry with none of them is skipped without an error. A repeated name of the same
            // type overwrites the earlier value, while the same name with another type lives in a
            // separate table.
            if (p.find("int")) {
                props.ints[name] = intAt(p, "int", 0);
            } else if (p.find("float")) {
                props.floats[name] = floatAt(p, "float", 0);
            } else if (p.find("string")) {
                props.strings[name] = stringAt(p, "string");
            } else if (p.find("bool")) {
                props.bools[name] = boolAt(p, "bool", false);
            } else if (p.find("vec2")) {
                props.vectors[name] = vectorAt(p, "vec2", b2Vec2_zero);
            } else if (p.find("color")) {
                props.colors[name] = colorAt(p, "color", {});
            }
        }
    }

    // --- bodies and fixtures --------------------------------------------------------------------
    void readBody(const Value& value) {
        const JsonMembers v(value);
        // `checkMassWith` adds up the fixtures of the current body, so the parts of the previous
        // one must go.
        massParts_.clear();
        b2BodyDef def;
        // The numbers are Box2D's own enum values: 0 static, 1 kinematic, 2 dynamic. The range
        // check comes before the cast, so no other value gets into the enum.
        def.type = static_cast<b2BodyType>(intInRange(v, "type", 0, 0, 2));
        def.position = vectorAt(v, "position", b2Vec2_zero);
        def.angle = floatAt(v, "angle", 0);
        b2Vec2 velocity = vectorAt(v, "linearVelocity", b2Vec2_zero);
        def.linearVelocity = velocity;
        def.angularVelocity = floatAt(v, "angularVelocity", 0);
        def.linearDamping = nonNegativeAt(v, "linearDamping");
        def.angularDamping = nonNegativeAt(v, "angularDamping");
        def.gravityScale = floatAt(v, "gravityScale", 1);
        def.awake = boolAt(v, "awake", false);
        def.allowSleep = boolAt(v, "allowSleep", true);
        def.enabled = boolAt(v, "active", true);
        def.bullet = boolAt(v, "bullet", false);
        def.fixedRotation = boolAt(v, "fixedRotation", false);

        b2Body* body = world_->CreateBody(&def);
        // Stored even when the name is empty. Skipping a body here would shift the indices that
        // `bodyAt` resolves for joints and images.
        out_.bodies_.push_back({stringAt(v, "name"), body});
        forEach(v, "fixture", [&](const Value& f) { readFixture(f, body); });
        // Must follow the fixtures: adding one with a density makes Box2D compute the mass afresh
        // and would overwrite these values. Without the key the computed mass stays.
        if (v.find("massData-mass")) applyMassData(v, body);
        // The file gives the centre of mass's velocity; Box2D shifts a spinning body's velocity
        // whenever its fixtures or mass data move that centre.
        if (body->GetLinearVelocity() != velocity) body->SetLinearVelocity(velocity);
        readProperties(v, body);
    }

    void applyMassData(const JsonMembers& v, b2Body* body) {
        b2MassData mass;
        mass.mass = floatAt(v, "massData-mass", 0);
        mass.center = vectorAt(v, "massData-center", b2Vec2_zero);
        mass.I = floatAt(v, "massData-I", 0);
        // Box2D takes the inertia about the origin and asserts that it exceeds the part the
        // centre offset accounts for.
        float effectiveMass = mass.mass > 0 ? mass.mass : 1;
        // With mass 2 and centre (1, 0) the offset accounts for 2 * 1 = 2: an inertia of 1.5 is
        // refused, 2.5 leaves 0.5 about the centre. Bodies that are not dynamic or cannot rotate
        // skip the test, as Box2D does not use the inertia for them.
        if (body->GetType() == b2_dynamicBody && mass.I > 0 && !body->IsFixedRotation() &&
            !(mass.I - effectiveMass * b2Dot(mass.center, mass.center) > 0)) {
            fail("\"massData-I\" is too small for its centre of mass");
        }
        body->SetMassData(&mass);
    }

    // Box2D recomputes a dynamic body's mass with every fixture that has a density and asserts
    // that the rotational inertia about the centre stays positive; a huge density or a shape far
    // from the origin breaks that. Same sums in the same order: the new fixture, then the body's
    // earlier ones from the newest, whose masses are kept rather than computed again.
    void checkMassWith(const b2Body* body, const b2Shape& shape, float density) {
        // Such a fixture adds no mass, so there is nothing to check and nothing to record.
        if (body->GetType() != b2_dynamicBody || density == 0) return;
        float mass = 0;
        float inertia = 0;
        b2Vec2 center = b2Vec2_zero;
        // Centres are weighted by mass and divided by the total further down; inertias are about
        // the body's origin and simply add up.
        auto add = [&](const b2MassData& part) {
            mass += part.mass;
            center += part.mass * part.center;
            inertia += part.I;
        };
        b2MassData part;
        shape.ComputeMass(&part, density);
        add(part);
        // Newest first, because rounding makes a float sum depend on its order and the result has
        // to match Box2D's.
        for (auto earlier = massParts_.rbegin(); earlier != massParts_.rend(); ++earlier) {
            add(*earlier);
        }
        if (mass > 0) {
            center *= 1.0f / mass;
        } else {
            // Shapes such as edges and chains have no mass even with a density. The centre is then
            // still zero.
            mass = 1;
        }
        // Has to come first: an infinite inertia would pass the comparison below.
        if (!(std::isfinite(mass) && std::isfinite(inertia) && center.IsValid())) {
            fail("the body's mass is not finite (density or size too large)");
        }
        // Moves the inertia from the origin to the centre of mass. A circle of mass 1 and radius
        // 0.1 at x = 10000 has 1e8 + 0.005, which a float rounds to 1e8; taking off 1 * 1e8 leaves
        // 0, so the body is refused.
        if (inertia > 0 && !body->IsFixedRotation() &&
            !(inertia - mass * b2Dot(center, center) > 0)) {
            fail("the body's mass has no rotational inertia about its centre");
        }
        // Recorded after the checks have passed, so that the next fixture of this body includes
        // it.
        massParts_.push_back(part);
    }

    // A spring made from a huge frequency or mass would fill the solver with infinities.
    void checkSpring(float stiffness, float damping) const {
        if (!std::isfinite(stiffness) || !std::isfinite(damping)) fail("spring is too stiff");
    }

    void readFixture(const Value& value, b2Body* body) {
        const JsonMembers v(value);
        b2FixtureDef def;
        def.friction = floatAt(v, "friction", 0);
        def.restitution = floatAt(v, "restitution", 0);
        def.density = nonNegativeAt(v, "density");
        def.isSensor = boolAt(v, "sensor", false);
        // Category, mask and group are range checked before they are narrowed to 16 bits, where
        // 65536 would silently turn into 0. The defaults of category 1 and a full mask let the
        // fixture collide with everything that accepts category 1.
        def.filter.categoryBits =
            static_cast<uint16_t>(intInRange(v, "filter-categoryBits", 1, 0, 0xFFFF));
        def.filter.maskBits =
            static_cast<uint16_t>(intInRange(v, "filter-maskBits", 0xFFFF, 0, 0xFFFF));
        def.filter.groupIndex =
            static_cast<int16_t>(intInRange(v, "filter-groupIndex", 0, INT16_MIN, INT16_MAX));

        // `def.shape` is only a pointer, so the shapes are declared out here to live until
        // `CreateFixture`, which makes its own copy.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2ChainShape chain;
        b2EdgeShape edge;
        // The first shape key present wins, in the order circle, polygon, chain, loop, edge; any
        // further one is ignored.
        if (const auto c = objectAt(v, "circle")) {
            circle.m_radius = floatAt(*c, "radius", 0);
            circle.m_p = vectorAt(*c, "center", b2Vec2_zero);
            if (!(circle.m_radius > 0)) fail("circle radius is not positive");
            def.shape = &circle;
        } else if (const auto p = objectAt(v, "polygon")) {
            pointsAt(*p, "vertices", points_);
            if (points_.size() == 2) {  // the editor's way of writing a single edge
                setEdge(edge, points_[0], points_[1]);
                def.shape = &edge;
            } else {
                setPolygon(polygon, points_);
                def.shape = &polygon;
            }
        } else if (const auto ch = objectAt(v, "chain")) {
            setChain(chain, *ch, points_);
            def.shape = &chain;
        } else if (const auto lp = objectAt(v, "loop")) {
            pointsAt(*lp, "vertices", points_);
            setLoop(chain, points_);
            def.shape = &chain;
        } else if (const auto e = objectAt(v, "edge")) {
            setEdge(edge, vectorAt(*e, "vertex1", b2Vec2_zero),
                    vectorAt(*e, "vertex2", b2Vec2_zero));
            def.shape = &edge;
        } else {
            fail("fixture has no shape");
        }
        // Must come before `CreateFixture`, which recomputes the mass at once and would run into
        // the assertion.
        checkMassWith(body, *def.shape, def.density);
        b2Fixture* fixture = body->CreateFixture(&def);
        out_.fixtures_.push_back({stringAt(v, "name"), fixture});
        readProperties(v, fixture);
    }

    void setPolygon(b2PolygonShape& polygon, const std::vector<b2Vec2>& points) const {
        // Comes first because `polygonHull` copies the points into an array of
        // b2_maxPolygonVertices.
        if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
            fail("polygon has " + std::to_string(points.size()) + " vertices (3 to 8 allowed)");
        }
        b2Vec2 hull[b2_maxPolygonVertices];
        int count = polygonHull(points, hull);
        // Both tests are needed: welding or a straight line can leave fewer than 3 corners, and a
        // thin sliver keeps 3 with almost no area. The hull is only a trial; `Set` receives the
        // original points and builds its own.
        if (count < 3 || polygonArea(hull, count) <= 4 * b2_epsilon) fail("polygon is degenerate");
        polygon.Set(points.data(), static_cast<int32>(points.size()));
    }

    void setEdge(b2EdgeShape& edge, b2Vec2 a, b2Vec2 b) const {
        if (!farEnoughApart(a, b)) fail("edge is too short");
        edge.SetTwoSided(a, b);  // edges collide from both sides, as the editor shows them
    }

    // Tests neighbours only, so a line may cross or touch itself elsewhere. `closed` adds the pair
    // formed by the last and the first vertex.
    void checkSpacing(const std::vector<b2Vec2>& points, bool closed) const {
        for (size_t i = 1; i < points.size(); ++i) {
            if (!farEnoughApart(points[i - 1], points[i])) fail("chain has coincident vertices");
        }
        if (closed && !farEnoughApart(points.back(), points.front())) {
            fail("chain has coincident vertices");
        }
    }

    void setLoop(b2ChainShape& chain, const std::vector<b2Vec2>& points) const {
        if (points.size() < 3) fail("loop has fewer than 3 vertices");
        // `CreateLoop` adds the edge from the last vertex to the first itself, so that pair needs
        // a distance too. A loop that lists its first vertex again at the end is refused here;
        // `setChain` removes the repeat before calling.
        checkSpacing(points, true);
        chain.CreateLoop(points.data(), static_cast<int32>(points.size()));
    }

    void setChain(b2ChainShape& chain, const JsonMembers& v, std::vector<b2Vec2>& points) const {
        pointsAt(v, "vertices", points);
        bool hasPrev = boolAt(v, "hasPrevVertex", false);
        bool hasNext = boolAt(v, "hasNextVertex", false);
        // Exported loops repeat the first vertex at the end.
        if (hasPrev && hasNext && points.size() > 3 && points.front() == points.back()) {
            // A, B, C, A becomes the loop A, B, C. The size test above leaves at least 3 vertices,
            // and the comparison is exact, so ends that merely lie close together do not make a
            // loop.
            points.pop_back();
            setLoop(chain, points);
            return;
        }
        if (points.size() < 2) fail("chain has fewer than 2 vertices");
        // Not closed: the two ends of an open chain may meet.
        checkSpacing(points, false);
        size_t n = points.size();
        // An open line has no neighbours; extend its end segments straight on.
        b2Vec2 prev =
            hasPrev ? vectorAt(v, "prevVertex", b2Vec2_zero) : 2.0f * points[0] - points[1];
        // Without neighbours in the file, the points (0, 0) and (1, 0) get prev (-1, 0) and next
        // (2, 0), so the line has no bend at its ends. `points` has at least 2 entries here, which
        // makes n - 2 valid.
        b2Vec2 next =
            hasNext ? vectorAt(v, "nextVertex", b2Vec2_zero) : 2.0f * points[n - 1] - points[n - 2];
        chain.CreateChain(points.data(), static_cast<int32>(n), prev, next);
    }

    // --- joints ---------------------------------------------------------------------------------
    b2Body* bodyAt(const JsonMembers& v, JsonKey key) const {
        // An absent key gives -1 and fails the range test, so the index is required. The list must
        // be complete by now, which `read` ensures by making the bodies first.
        int index = intAt(v, key, -1);
        if (index < 0 || index >= static_cast<int>(out_.bodies_.size())) {
            failAt(key, "is not a body index");
        }
        return out_.bodies_[index].item;  // in file order
    }

    void readLimits(const JsonMembers& v, bool& enable, float& lower, float& upper) const {
        // Writes straight into the joint definition, so absent keys replace its defaults with
        // false and 0. The order of the limits is tested even when they are disabled.
        enable = boolAt(v, "enableLimit", false);
        lower = floatAt(v, "lowerLimit", 0);
        upper = floatAt(v, "upperLimit", 0);
        if (lower > upper) fail("lower limit above upper limit");
    }

    b2Vec2 axisAt(const JsonMembers& v) const {
        // Accepts either key and prefers `localAxisA`. With neither present the axis is zero and
        // refused below. The result keeps its length; callers normalize it.
        JsonKey key = v.find("localAxisA") ? JsonKey("localAxisA") : JsonKey("localAxis1");
        b2Vec2 axis = vectorAt(v, key, b2Vec2_zero);
        if (!(axis.LengthSquared() > b2_epsilon)) fail("joint axis has no direction");
        return axis;
    }

    b2Joint* readJoint(const Value& value) {
        // Joints do not go through `forEach`, so the check it makes for other items is repeated
        // here.
        if (!value.IsObject()) fail("not an object");
        const JsonMembers v(value);
        std::string type = stringAt(v, "type");
        b2Body* a = bodyAt(v, "bodyA");
        b2Body* b = bodyAt(v, "bodyB");
        // Box2D asserts this for every joint. The two body indices are required for each kind,
        // even for a gear or a kind that is skipped at the end.
        if (a == b) fail("joint connects a body to itself");
        bool collide = boolAt(v, "collideConnected", false);
        b2Vec2 anchorA = vectorAt(v, "anchorA", b2Vec2_zero);
        b2Vec2 anchorB = vectorAt(v, "anchorB", b2Vec2_zero);

        b2Joint* joint = nullptr;
        // Fills in what all kinds share and makes the joint, so it comes last in each branch. The
        // definition is taken by reference because Box2D reads the fields of the concrete kind
        // behind it.
        auto create = [&](b2JointDef& def) {
            def.bodyA = a;
            def.bodyB = b;
            def.collideConnected = collide;
            joint = world_->CreateJoint(&def);
        };
        if (type == "revolute") {
            b2RevoluteJointDef def;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            def.referenceAngle = floatAt(v, "refAngle", 0);
            readLimits(v, def.enableLimit, def.lowerAngle, def.upperAngle);
            def.enableMotor = boolAt(v, "enableMotor", false);
            def.motorSpeed = floatAt(v, "motorSpeed", 0);
            def.maxMotorTorque = floatAt(v, "maxMotorTorque", 0);
            create(def);
        } else if (type == "prismatic") {
            b2PrismaticJointDef def;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            def.localAxisA = axisAt(v);
            // `axisAt` has refused an axis close to zero, so there is a direction to keep: (3, 4)
            // becomes (0.6, 0.8).
            def.localAxisA.Normalize();
            def.referenceAngle = floatAt(v, "refAngle", 0);
            readLimits(v, def.enableLimit, def.lowerTranslation, def.upperTranslation);
            def.enableMotor = boolAt(v, "enableMotor", false);
            def.motorSpeed = floatAt(v, "motorSpeed", 0);
            def.maxMotorForce = floatAt(v, "maxMotorForce", 0);
            create(def);
        } else if (type == "distance" || type == "rope") {
            // 2.4 has no rope joint and describes springs by stiffness: a rope is a distance
            // joint with only a maximum; a distance joint of 0 Hz is rigid.
            b2DistanceJointDef def;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            if (type == "rope") {
                // The bodies may be anywhere from 0 to `maxLength` apart. The stiffness stays at
                // its default of 0, so nothing pulls them together within that range.
                def.length = def.maxLength = nonNegativeAt(v, "maxLength");
                def.minLength = 0;
            } else {
                def.length = nonNegativeAt(v, "length");
                float frequency = nonNegativeAt(v, "frequency");
                if (frequency > 0) {
                    // The stiffness depends on the masses of both bodies, which is why these must
                    // be final. Two bodies of mass 1 act as 0.5; at 1 Hz that gives 0.5 * (2 *
                    // pi)^2, about 19.7.
                    b2LinearStiffness(def.stiffness, def.damping, frequency,
                                      nonNegativeAt(v, "dampingRatio"), a, b);
                    checkSpring(def.stiffness, def.damping);
                } else {
                    // Equal minimum and maximum make the joint a rod. In the spring case above
                    // they keep their wide defaults, which leave the spring room to move.
                    def.minLength = def.maxLength = def.length;
                }
            }
            create(def);
        } else if (type == "wheel") {
            b2WheelJointDef def;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            def.localAxisA = axisAt(v);
            def.localAxisA.Normalize();
            def.enableMotor = boolAt(v, "enableMotor", false);
            def.motorSpeed = floatAt(v, "motorSpeed", 0);
            def.maxMotorTorque = floatAt(v, "maxMotorTorque", 0);
            float frequency = nonNegativeAt(v, "springFrequency");
            def.stiffness = def.damping = 0;
            // At 0 Hz there is no spring, and the wheel can slide freely along the axis, since no
            // limits are read for this kind.
            if (frequency > 0) {
                b2LinearStiffness(def.stiffness, def.damping, frequency,
                                  nonNegativeAt(v, "springDampingRatio"), a, b);
                checkSpring(def.stiffness, def.damping);
            }
            create(def);
        } else if (type == "weld") {
            b2WeldJointDef def;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            def.referenceAngle = floatAt(v, "refAngle", 0);
            float frequency = nonNegativeAt(v, "frequency");
            // Left at stiffness 0, the weld holds the angle rigidly; a frequency makes it springy
            // in rotation. The angular form uses the bodies' inertias where the others use masses.
            if (frequency > 0) {
                b2AngularStiffness(def.stiffness, def.damping, frequency,
                                   nonNegativeAt(v, "dampingRatio"), a, b);
                checkSpring(def.stiffness, def.damping);
            }
            create(def);
        } else if (type == "motor") {
            b2MotorJointDef def;
            // Falls back to `anchorA` when the file has no `linearOffset`, and to zero when it has
            // neither.
            def.linearOffset =
                vectorAt(v, v.find("linearOffset") ? JsonKey("linearOffset") : JsonKey("anchorA"),
                         b2Vec2_zero);
            def.angularOffset = floatAt(v, "refAngle", 0);
            def.maxForce = nonNegativeAt(v, "maxForce");
            def.maxTorque = nonNegativeAt(v, "maxTorque");
            // An absent key means 0, not Box2D's default of 0.3; at 0 the joint does not correct
            // position errors.
            def.correctionFactor = floatAt(v, "correctionFactor", 0);
            if (def.correctionFactor < 0 || def.correctionFactor > 1) {
                fail("\"correctionFactor\" is outside 0..1");
            }
            create(def);
        } else if (type == "friction") {
            b2FrictionJointDef def;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            def.maxForce = nonNegativeAt(v, "maxForce");
            def.maxTorque = nonNegativeAt(v, "maxTorque");
            create(def);
        } else if (type == "pulley") {
            b2PulleyJointDef def;
            def.groundAnchorA = vectorAt(v, "groundAnchorA", b2Vec2_zero);
            def.groundAnchorB = vectorAt(v, "groundAnchorB", b2Vec2_zero);
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            def.lengthA = nonNegativeAt(v, "lengthA");
            def.lengthB = nonNegativeAt(v, "lengthB");
            def.ratio = floatAt(v, "ratio", 0);
            // Also makes the key required, as its fallback of 0 fails. Box2D divides by the ratio.
            if (!(def.ratio > b2_epsilon)) fail("pulley ratio is not positive");
            create(def);
        } else if (type == "mouse") {
            b2MouseJointDef def;
            def.target = anchorB;  // the grabbed point, in world coordinates
            def.maxForce = nonNegativeAt(v, "maxForce");
            float frequency = nonNegativeAt(v, "frequency");
            b2LinearStiffness(def.stiffness, def.damping, frequency,
                              nonNegativeAt(v, "dampingRatio"), a, b);
            checkSpring(def.stiffness, def.damping);
            create(def);
            // Has to be a second step: the constructor takes the target in the definition as the
            // place where body B is held. Setting the real target afterwards makes the joint pull
            // that place towards it; if the key is absent, the two coincide.
            static_cast<b2MouseJoint*>(joint)->SetTarget(vectorAt(v, "target", anchorB));
        } else if (type == "gear") {
            b2GearJointDef def;
            // Looks in `joints_`, which the first pass has filled. Gears run in the second pass
            // for this reason.
            def.joint1 = jointAt(v, "joint1");
            def.joint2 = jointAt(v, "joint2");
            // A gear drives the second body of each of its joints.
            if (def.joint1->GetBodyB()->GetType() != b2_dynamicBody ||
                def.joint2->GetBodyB()->GetType() != b2_dynamicBody) {
                fail("gear joint over a joint whose second body is not dynamic");
            }
            def.ratio = floatAt(v, "ratio", 0);
            create(def);
        } else {
            // Its slot in `joints_` stays null, so a gear that names it is refused. It gets no
            // entry in `out_.joints_` either.
            return nullptr;  // a kind this Box2D cannot make: skipped like the editor does
        }
        // Added in order of creation, which puts gears after the rest. Positions in this list can
        // therefore differ from the file's indices.
        out_.joints_.push_back({stringAt(v, "name"), joint});
        readProperties(v, joint);
        return joint;
    }

    b2Joint* jointAt(const JsonMembers& v, JsonKey key) const {
        // Null covers a kind that was skipped and a gear not made yet; the type test refuses a
        // gear over another gear. An absent key gives -1 and fails as well.
        int index = intAt(v, key, -1);
        b2Joint* joint =
            index >= 0 && index < static_cast<int>(joints_.size()) ? joints_[index] : nullptr;
        if (!joint ||
            (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint)) {
            failAt(key, "is not a revolute or prismatic joint");
        }
        return joint;
    }

    // --- images ---------------------------------------------------------------------------------
    void readImage(const Value& value) {
        const JsonMembers v(value);
        auto image = std::make_unique<b2dJsonImage>();
        image->name = stringAt(v, "name");
        image->path = stringAt(v, "path");
        image->file = stringAt(v, "file");
        // Absent or -1 means that the image has no body. Indices from 0 up go through `bodyAt`,
        // which checks the upper end, and anything below -1 is an error.
        int bodyIndex = intAt(v, "body", -1);
        if (bodyIndex >= 0) image->body = bodyAt(v, "body");
        if (bodyIndex < -1) fail("\"body\" is not a body index");
        image->center = vectorAt(v, "center", b2Vec2_zero);
        image->angle = floatAt(v, "angle", 0);
        image->scale = floatAt(v, "scale", 0);
        image->aspectScale = floatAt(v, "aspectScale", 1);
        image->flip = boolAt(v, "flip", false);
        image->opacity = floatAt(v, "opacity", 0);
        image->filter = intAt(v, "filter", 1);
        image->renderOrder = floatAt(v, "renderOrder", 0);
        if (std::fabs(image->renderOrder) > kMaxRenderOrder)
            fail("\"renderOrder\" is out of range");
        // White and opaque when the file gives no tint.
        image->colorTint = colorAt(v, "colorTint", {255, 255, 255, 255});
        pointsAt(v, "corners", image->corners);
        image->glVertexPointer = floatsAt(v, "glVertexPointer");
        image->glTexCoordPointer = floatsAt(v, "glTexCoordPointer");
        image->glDrawElements = intsAt(v, "glDrawElements");
        // The key is the address of the image on the heap. Moving the pointer into the list, or
        // the list growing, does not change it.
        readProperties(v, image.get());
        out_.images_.push_back(std::move(image));
    }

    b2dJson& out_;
    b2World* world_ = nullptr;
    // By position in the file with gaps for joints not made, unlike `out_.joints_`.
    std::vector<b2Joint*> joints_;
    // The outermost level comes first, the order in which `fail` prints them.
    std::vector<std::pair<const char*, int>> scopes_;
    std::vector<b2Vec2> points_;  // a fixture's vertices, kept to spare each fixture an allocation
    std::vector<b2MassData> massParts_;  // the body's fixtures with a density, oldest first
};

b2dJson::b2dJson() = default;
b2dJson::~b2dJson() = default;

// Drops pointers and settings; the items themselves belong to the world, which the caller owns.
// The properties have to go as well: they are keyed by address, and a new world may place an item
// where an old one was.
void b2dJson::forget() {
    velocityIterations_ = kDefaultVelocityIterations;
    positionIterations_ = kDefaultPositionIterations;
    stepsPerSecond_ = kDefaultStepsPerSecond;
    bodies_.clear();
    fixtures_.clear();
    joints_.clear();
    images_.clear();
    properties_.clear();
}

std::unique_ptr<b2World> b2dJson::readFromString(const std::string& text,
                                                 std::string& errorMessage) {
    // Runs before the parse, so earlier results are gone even when the new text turns out to be no
    // JSON.
    forget();
    errorMessage.clear();
    rapidjson::Document document;
    errorMessage = parseSceneJson(text, document);
    if (!errorMessage.empty()) return nullptr;
    // The gravity is a placeholder that `read` sets from the file.
    auto world = std::make_unique<b2World>(b2Vec2_zero);
    try {
        Reader(*this).read(document, world.get());
    } catch (const SceneError& error) {
        // Clears the pointers to a half-built world, which is deleted when `world` goes out of
        // scope on return.
        forget();
        errorMessage = error.message;
        return nullptr;
    }
    return world;
}

namespace {
// The first entry wins among equal names, and an empty name matches the first item without one. T
// has to be spelled out by the caller because it occurs in the return type alone.
template <class T, class List>
T* firstNamed(const List& list, const std::string& name) {
    for (const auto& entry : list) {
        if (entry.name == name) return entry.item;
    }
    return nullptr;
}

// Appends to `out` without clearing it; the count covers just the entries added by this call.
template <class T, class List>
int allNamed(const List& list, const std::string& name, std::vector<T*>& out) {
    int count = 0;
    for (const auto& entry : list) {
        if (entry.name == name) out.push_back(entry.item), ++count;
    }
    return count;
}

// Compares addresses. An unknown item gives "", the same answer as for an item without a name.
template <class T, class List>
std::string nameOf(const List& list, const T* item) {
    for (const auto& entry : list) {
        if (entry.item == item) return entry.name;
    }
    return {};
}
}  // namespace

b2Body* b2dJson::getBodyByName(const std::string& name) const {
    return firstNamed<b2Body>(bodies_, name);
}
b2Fixture* b2dJson::getFixtureByName(const std::string& name) const {
    return firstNamed<b2Fixture>(fixtures_, name);
}
b2Joint* b2dJson::getJointByName(const std::string& name) const {
    return firstNamed<b2Joint>(joints_, name);
}
// Written out because the list holds the images themselves, not pairs of name and item. The first
// in file order wins, whatever its render order.
b2dJsonImage* b2dJson::getImageByName(const std::string& name) const {
    for (const auto& image : images_) {
        if (image->name == name) return image.get();
    }
    return nullptr;
}
int b2dJson::getBodiesByName(const std::string& name, std::vector<b2Body*>& bodies) const {
    return allNamed(bodies_, name, bodies);
}
int b2dJson::getFixturesByName(const std::string& name, std::vector<b2Fixture*>& fixtures) const {
    return allNamed(fixtures_, name, fixtures);
}
int b2dJson::getJointsByName(const std::string& name, std::vector<b2Joint*>& joints) const {
    return allNamed(joints_, name, joints);
}

// Appends, then sorts the new part alone and leaves what the caller had in front untouched. The
// sort is stable, so equal orders keep their file order: a, b, c with orders 2, 1, 1 come out as
// b, c, a.
int b2dJson::getAllImages(std::vector<b2dJsonImage*>& images) const {
    size_t first = images.size();
    for (const auto& image : images_) images.push_back(image.get());
    std::stable_sort(images.begin() + first, images.end(),
                     [](const b2dJsonImage* a, const b2dJsonImage* b) {
                         return a->renderOrder < b->renderOrder;
                     });
    return static_cast<int>(images_.size());
}

std::string b2dJson::getBodyName(const b2Body* body) const {
    return nameOf(bodies_, body);
}
std::string b2dJson::getFixtureName(const b2Fixture* fixture) const {
    return nameOf(fixtures_, fixture);
}
std::string b2dJson::getJointName(const b2Joint* joint) const {
    return nameOf(joints_, joint);
}

// Null for an item that had no property list in the file. The pointer reaches into the stored
// tables, so the next `readFromString` invalidates it.
const b2dJsonCustomProperties* b2dJson::propertiesOf(const void* item) const {
    auto it = properties_.find(item);
    return it == properties_.end() ? nullptr : &it->second;
}

namespace {
// `table` picks the map for one type. A name stored with another type is not found there: a float
// property asked for as an int gives the fallback, without conversion. Looking up adds no entry.
template <class Map, class T>
T lookUp(const b2dJsonCustomProperties* props, Map b2dJsonCustomProperties::*table,
         const std::string& name, T fallback) {
    if (!props) return fallback;
    auto it = (props->*table).find(name);
    return it == (props->*table).end() ? fallback : it->second;
}
}  // namespace

int b2dJson::getCustomInt(const void* item, const std::string& name, int defaultValue) const {
    return lookUp(propertiesOf(item), &b2dJsonCustomProperties::ints, name, defaultValue);
}
float b2dJson::getCustomFloat(const void* item, const std::string& name, float defaultValue) const {
    return lookUp(propertiesOf(item), &b2dJsonCustomProperties::floats, name, defaultValue);
}
std::string b2dJson::getCustomString(const void* item, const std::string& name,
                                     const std::string& defaultValue) const {
    return lookUp(propertiesOf(item), &b2dJsonCustomProperties::strings, name, defaultValue);
}
bool b2dJson::getCustomBool(const void* item, const std::string& name, bool defaultValue) const {
    return lookUp(propertiesOf(item), &b2dJsonCustomProperties::bools, name, defaultValue);
}
b2Vec2 b2dJson::getCustomVector(const void* item, const std::string& name,
                                b2Vec2 defaultValue) const {
    return lookUp(propertiesOf(item), &b2dJsonCustomProperties::vectors, name, defaultValue);
}
std::array<int, 4> b2dJson::getCustomColor(const void* item, const std::string& name,
                                           std::array<int, 4> defaultValue) const {
    return lookUp(propertiesOf(item), &b2dJsonCustomProperties::colors, name, defaultValue);
}
// Tells a missing property from one that equals the default, which `getCustomInt` cannot do.
bool b2dJson::hasCustomInt(const void* item, const std::string& name) const {
    const b2dJsonCustomProperties* props = propertiesOf(item);
    return props && props->ints.count(name) > 0;
}
