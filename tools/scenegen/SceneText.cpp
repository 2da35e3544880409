/*
 * Turns a line-based scene description into a JSON document of bodies with fixtures, joints and
 * images, using Box2D's maths for the geometry. readSceneText splits a line into Words and
 * SceneBuilder::line picks a method by the first word; that method reads its fixed words and
 * mostly leaves the rest to a table of keyword handlers. Order in the text matters: a fixture
 * joins the latest body, joints and images refer to bodies above them, and a property goes to the
 * latest thing added. finish runs once, after the last line, to order the joints and resolve gear
 * references.
 */
#include "tools/scenegen/SceneText.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

using rapidjson::Value;

namespace {

// Carries a message out of nested parsing calls to readSceneText, which catches it and adds the
// line number.
struct TextError {
    std::string message;
};

// Because it cannot return, a function with a result, such as onOff, may end in it without a
// return statement.
[[noreturn]] void fail(const std::string& message) {
    throw TextError{message};
}

// The words of one line and a cursor over them.
class Words {
  public:
    // Splits the whole line up front. A # begins a comment only where a word could start, so
    // door#2 stays one word, and inside quotes it is plain text. The line: body "my crate" static
    // # big, gives the three words body, my crate and static.
    explicit Words(const std::string& line) {
        size_t i = 0;
        while (i < line.size()) {
            char c = line[i];
            if (c == '#') break;
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '"') {
                size_t end = line.find('"', i + 1);
                if (end == std::string::npos) fail("unclosed quote");
                words_.push_back(line.substr(i + 1, end - i - 1));
                i = end + 1;
            } else {
                size_t end = i;
                while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
                    ++end;
                words_.push_back(line.substr(i, end - i));
                i = end;
            }
        }
    }
    bool done() const { return next_ >= words_.size(); }
    // The argument names the expected word for the error message; it does not affect which words
    // are accepted.
    std::string word(const char* what) {
        if (done()) fail(std::string("missing ") + what);
        return words_[next_++];
    }
    void expect(const char* literal) {
        if (word(literal) != literal) fail(std::string("expected \"") + literal + "\"");
    }
    // False at the end of the line, which lets points use it as its whole loop condition.
    bool nextIsNumber() const { return !done() && isNumber(words_[next_]); }
    double number(const char* what) {
        std::string w = word(what);
        if (!isNumber(w)) fail(std::string(what) + " is not a number: " + w);
        return std::strtod(w.c_str(), nullptr);
    }
    // Base 0 also reads a leading zero as octal, so 0xFF is 255 but 010 is 8. The check of the end
    // pointer refuses trailing text such as 12px.
    long integer(const char* what) {
        std::string w = word(what);
        char* end = nullptr;
        long value = std::strtol(w.c_str(), &end, 0);  // 0x... allowed for bit masks
        if (w.empty() || *end != '\0') fail(std::string(what) + " is not a whole number: " + w);
        return value;
    }
    b2Vec2 point(const char* what) {
        // Read in its own statement, so that x is plainly taken from the line before y.
        double x = number(what);
        return {static_cast<float>(x), static_cast<float>(number(what))};
    }
    // Stops at the first word that is not a number: 0 0 2 0 2 1 density 1 gives three points and
    // leaves density for the property table. An odd count of numbers fails inside point, when y is
    // missing or is not a number.
    std::vector<b2Vec2> points(const char* what) {
        std::vector<b2Vec2> list;
        while (nextIsNumber()) list.push_back(point(what));
        return list;
    }

  private:
    // strtod alone would accept the start of 3m and also the words inf and nan. The end check
    // refuses the first and the finite check the other two.
    static bool isNumber(const std::string& w) {
        char* end = nullptr;
        std::strtod(w.c_str(), &end);
        return !w.empty() && *end == '\0' && std::isfinite(std::strtod(w.c_str(), nullptr));
    }
    std::vector<std::string> words_;
    size_t next_ = 0;
};

}  // namespace

// Finds the shortest decimal, from six significant digits up, that reads back as the same float.
// Widening 0.1f directly would print as 0.10000000149; here six digits already match and the
// result is 0.1. One third fails at six and seven digits and becomes 0.33333334 at eight. Nine
// digits are enough for any finite float, so the last attempt needs no check.
double tidy(float f) {
    char text[32];
    for (int digits = 6; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(text, nullptr) == f) return std::strtod(text, nullptr);
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return std::strtod(text, nullptr);
}

namespace {

// Where a named body stands in the scene's body array, and its final transform, which joints need
// to turn world points into body-local ones.
struct BodyPlace {
    int index;
    b2Transform transform;
};

// Fills the caller's document in place through a reference, so the document must outlive the
// builder.
class SceneBuilder {
  public:
    // Replaces whatever the document held. The flags and gravity exist from here on, so a world
    // line merely overwrites them and a scene without one is still complete.
    explicit SceneBuilder(rapidjson::Document& scene) : scene_(scene), a_(scene.GetAllocator()) {
        scene_.SetObject();
        setVector(scene_, "gravity", {0, 0});
        for (const char* flag : {"allowSleep", "subStepping"})
            scene_.AddMember(key(flag), Value(false), a_);
        for (const char* flag : {"autoClearForces", "warmStarting", "continuousPhysics"})
            scene_.AddMember(key(flag), Value(true), a_);
        scene_.AddMember("stepsPerSecond", 60.0, a_);
        scene_.AddMember("velocityIterations", 8, a_);
        scene_.AddMember("positionIterations", 3, a_);
        for (const char* list : {"body", "joint", "image"})
            scene_.AddMember(key(list), Value(rapidjson::kArrayType), a_);
        current_ = &scene_;
    }

    // Needs a line with at least one word; readSceneText skips the others.
    void line(Words& w) {
        std::string kind = w.word("keyword");
        if (kind == "world") return world(w);
        if (kind == "body") return body(w);
        if (kind == "fixture") return fixture(w);
        if (kind == "joint") return joint(w);
        if (kind == "image") return image(w);
        if (kind == "property") return property(w);
        fail("unknown line kind \"" + kind + "\"");
    }

    // Must not run twice: it replaces the joint names in gear joints with numbers, and a second
    // run would try to read them as names.
    void finish() {
        // Gear joints couple joints made before them, so they go last; their joint names
        // become indices once the order is known.
        Value& joints = scene_["joint"];
        Value ordered(rapidjson::kArrayType);
        // The first pass copies the other joints and the second the gears, keeping the order
        // within both groups. Joints G (gear), R, P become R, P, G, so a gear naming R and P ends
        // up with indices 0 and 1.
        for (int pass = 0; pass < 2; ++pass) {
            for (Value& j : joints.GetArray()) {
                bool gear = std::string(j["type"].GetString()) == "gear";
                if (gear == (pass == 1)) ordered.PushBack(Value(j, a_), a_);
            }
        }
        // Names are looked up in the new order, since indices taken from the old list would be
        // wrong after the gears moved. This also lets a gear line name a joint that is defined
        // below it.
        for (Value& j : ordered.GetArray()) {
            for (const char* k : {"joint1", "joint2"}) {
                if (!j.HasMember(k)) continue;
                std::string name = j[k].GetString();
                int index = indexOfJoint(ordered, name);
                if (index < 0) fail("gear joint refers to unknown joint \"" + name + "\"");
                j[k].SetInt(index);
            }
        }
        joints.Swap(ordered);
    }

  private:
    using Handler = std::function<void(Words&)>;

    // Copies the text into the document's allocator. RapidJSON would otherwise keep a bare
    // pointer, and many of the strings passed here are gone when the line has been handled.
    Value key(const std::string& s) {
        return Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), a_);
    }

    // Replaces an existing member because AddMember does not look for duplicates and would write
    // the same key twice. Thanks to this a default can be set first, and a keyword repeated on a
    // line takes its last value. Both branches move the value, leaving the parameter null.
    void setValue(Value& object, const char* name, Value value) {
        if (object.HasMember(name))
            object[name] = value;
        else
            object.AddMember(key(name), value, a_);
    }
    // Narrows to float before tidying, so the number written is one that a float reader gets back
    // exactly.
    void setNumber(Value& object, const char* name, double n) {
        setValue(object, name, Value(tidy(static_cast<float>(n))));
    }
    void setVector(Value& object, const char* name, b2Vec2 v) {
        Value vec(rapidjson::kObjectType);
        vec.AddMember("x", tidy(v.x), a_);
        vec.AddMember("y", tidy(v.y), a_);
        setValue(object, name, std::move(vec));
    }
    // Stores the points as two parallel arrays, not as a list of pairs: (0,0), (2,0), (2,1) become
    // x [0,2,2] and y [0,0,1]. The arrays must stay equal in length and order.
    void setPoints(Value& object, const char* name, const std::vector<b2Vec2>& points) {
        Value xs(rapidjson::kArrayType), ys(rapidjson::kArrayType);
        for (b2Vec2 p : points) {
            xs.PushBack(tidy(p.x), a_);
            ys.PushBack(tidy(p.y), a_);
        }
        Value list(rapidjson::kObjectType);
        list.AddMember("x", xs, a_);
        list.AddMember("y", ys, a_);
        setValue(object, name, std::move(list));
    }

    // Reads "key values..." pairs until the end of the line.
    void properties(Words& w, const std::map<std::string, Handler>& handlers) {
        // Keywords may come in any order, but a handler has to consume exactly its own values,
        // because the next word left on the line is taken as a keyword.
        while (!w.done()) {
            std::string k = w.word("property");
            auto it = handlers.find(k);
            if (it == handlers.end()) fail("unknown property \"" + k + "\"");
            it->second(w);
        }
    }

    // Adding to the array may move its elements, so references to earlier ones end here. The new
    // element becomes the target of the property lines that follow.
    Value& appended(const char* list, Value item) {
        Value& array = scene_[list];
        array.PushBack(item, a_);
        current_ = &array[array.Size() - 1];
        return *current_;
    }

    // A name is a required word, so a dash stands for no name. It comes back as an empty string,
    // for which named writes no key.
    static std::string nameWord(Words& w) {
        std::string name = w.word("name");
        return name == "-" ? "" : name;
    }

    void named(Value& object, const std::string& name) {
        if (!name.empty()) object.AddMember("name", key(name), a_);
    }

    static bool onOff(Words& w) {
        std::string v = w.word("on or off");
        if (v == "on" || v == "true") return true;
        if (v == "off" || v == "false") return false;
        fail("expected on or off, got " + v);
    }

    // Also points current_ back at the scene, so that property lines after a world line belong to
    // the scene even when bodies came before it.
    void world(Words& w) {
        current_ = &scene_;
        std::map<std::string, Handler> handlers{
            {"gravity", [&](Words& x) { setVector(scene_, "gravity", x.point("gravity")); }}};
        for (const char* flag : {"allowSleep", "autoClearForces", "warmStarting",
                                 "continuousPhysics", "subStepping"}) {
            // The flag is captured by value because the loop variable has changed or gone by the
            // time the handler runs.
            handlers[flag] = [this, flag](Words& x) { scene_[flag] = onOff(x); };
        }
        properties(w, handlers);
    }

    // Writes the defaults first and lets the keywords overwrite them. The reference b stays valid
    // throughout, as nothing else is added to the body array while one line is read.
    void body(Words& w) {
        std::string name = nameWord(w);
        // Unnamed bodies may repeat freely, but joints and images cannot refer to them.
        if (!name.empty() && bodies_.count(name)) fail("body \"" + name + "\" is defined twice");
        std::string type = w.word("body type");
        // The codes equal Box2D's b2BodyType values: static 0, kinematic 1, dynamic 2. The -1
        // marks an unknown word.
        int typeCode = type == "static" ? 0 : type == "kinematic" ? 1 : type == "dynamic" ? 2 : -1;
        if (typeCode < 0) fail("body type must be static, kinematic or dynamic");
        Value& b = appended("body", Value(rapidjson::kObjectType));
        named(b, name);
        b.AddMember("type", typeCode, a_);
        setVector(b, "position", {0, 0});
        setNumber(b, "angle", 0);
        setVector(b, "linearVelocity", {0, 0});
        setNumber(b, "angularVelocity", 0);
        b.AddMember("awake", true, a_);
        auto number = [&](const char* k) {
            return [this, &b, k](Words& x) { setNumber(b, k, x.number(k)); };
        };
        // For keywords that take no value. The word in the text and the key written can differ and
        // even be opposites: asleep writes awake as false, and inactive writes active as false.
        auto flag = [&](const char* k, bool value) {
            return [this, &b, k, value](Words&) { setValue(b, k, Value(value)); };
        };
        properties(w,
                   {{"position", [&](Words& x) { setVector(b, "position", x.point("position")); }},
                    {"angle", number("angle")},
                    {"linearVelocity",
                     [&](Words& x) { setVector(b, "linearVelocity", x.point("velocity")); }},
                    {"angularVelocity", number("angularVelocity")},
                    {"linearDamping", number("linearDamping")},
                    {"angularDamping", number("angularDamping")},
                    {"gravityScale", number("gravityScale")},
                    {"bullet", flag("bullet", true)},
                    {"fixedRotation", flag("fixedRotation", true)},
                    {"asleep", flag("awake", false)},
                    {"noSleep", flag("allowSleep", false)},
                    {"inactive", flag("active", false)}});
        // Added for every body, even one without fixtures, so fixture can index the list without
        // checking for it.
        b.AddMember("fixture", Value(rapidjson::kArrayType), a_);
        // Built after the keywords have been read, so it holds the final position and angle. The
        // angle goes to b2Rot unconverted and is therefore in radians.
        b2Transform t(b2Vec2(static_cast<float>(b["position"]["x"].GetDouble()),
                             static_cast<float>(b["position"]["y"].GetDouble())),
                      b2Rot(static_cast<float>(b["angle"].GetDouble())));
        int index = static_cast<int>(scene_["body"].Size()) - 1;
        // The index is stored and not a pointer, because the array may move its elements as more
        // bodies are added.
        if (!name.empty()) bodies_[name] = {index, t};
        lastBody_ = index;
    }

    // Joins the latest body line even when joint or image lines stand between them. The order on
    // the line is fixed: name, shape with its values, then the keywords.
    void fixture(Words& w) {
        if (lastBody_ < 0) fail("a fixture needs a body line above it");
        std::string name = nameWord(w);
        Value f(rapidjson::kObjectType);
        named(f, name);
        shape(w, f);
        for (const char* k : {"density", "friction", "restitution"}) setNumber(f, k, 0);
        auto number = [&](const char* k) {
            return [this, &f, k](Words& x) { setNumber(f, k, x.number(k)); };
        };
        // Makes a handler that checks the range before the cast. The limits are those of the
        // 16-bit fields in Box2D's filter: unsigned for category and mask, signed for the group.
        auto bits = [&](const char* k, long low, long high) {
            return [this, &f, k, low, high](Words& x) {
                long v = x.integer(k);
                if (v < low || v > high) fail(std::string(k) + " is out of range");
                setValue(f, k, Value(static_cast<int>(v)));
            };
        };
        properties(w, {{"density", number("density")},
                       {"friction", number("friction")},
                       {"restitution", number("restitution")},
                       {"sensor", [&](Words&) { setValue(f, "sensor", Value(true)); }},
                       {"category", bits("filter-categoryBits", 0, 0xFFFF)},
                       {"mask", bits("filter-maskBits", 0, 0xFFFF)},
                       {"group", bits("filter-groupIndex", INT16_MIN, INT16_MAX)},
                       {"off", [&](Words&) {
                            // With category 0 no other fixture's mask can match, so Box2D's
                            // default filter rejects the contact unless both fixtures share the
                            // same positive group.
                            setValue(f, "filter-categoryBits", Value(0));
                            setValue(f, "filter-maskBits", Value(0xFFFE));
                        }}});
        // The fixture is built as a local value and moved into the list once complete, so current_
        // must point at the list's element and not at the local.
        Value& list = scene_["body"][lastBody_]["fixture"];
        list.PushBack(f, a_);
        current_ = &list[list.Size() - 1];
    }

    // Reads one shape and adds it under the key circle, polygon, chain or edge. Boxes and rects
    // are written as polygons and loops as chains, so a reader of the document needs no separate
    // case for them.
    void shape(Words& w, Value& f) {
        std::string kind = w.word("shape");
        Value s(rapidjson::kObjectType);
        if (kind == "circle") {
            setNumber(s, "radius", w.number("radius"));
            b2Vec2 center(0, 0);
            peekCenter(w, center);
            setVector(s, "center", center);
            f.AddMember("circle", s, a_);
        } else if (kind == "box" || kind == "rect") {
            b2Vec2 half, center(0, 0);
            float angle = 0;
            if (kind == "box") {
                // The text gives the full width and height, so box 2 1 has the half extents 1 and
                // 0.5. The centre has to come before the angle, as they are tried in that order.
                half = 0.5f * w.point("box size");
                peekCenter(w, center);
                if (peekWord(w, "angle")) angle = static_cast<float>(w.number("angle"));
            } else {
                // The dots and axis letters are words of their own and need spaces around them.
                // For rect x 1 .. 3 y 0 .. 1 the half extents are 1 and 0.5 and the centre is (2,
                // 0.5), giving corners from (1,0) to (3,1).
                w.expect("x");
                float x0 = static_cast<float>(w.number("x"));
                w.expect("..");
                float x1 = static_cast<float>(w.number("x"));
                w.expect("y");
                float y0 = static_cast<float>(w.number("y"));
                w.expect("..");
                float y1 = static_cast<float>(w.number("y"));
                if (x1 <= x0 || y1 <= y0) fail("rect ranges must run from low to high");
                half = {0.5f * (x1 - x0), 0.5f * (y1 - y0)};
                center = {0.5f * (x0 + x1), 0.5f * (y0 + y1)};
            }
            b2Rot r(angle);
            std::vector<b2Vec2> corners;
            // Counter-clockwise from the lower left corner. Each corner is turned about the box's
            // own centre and then shifted, so the angle does not move the centre.
            for (b2Vec2 c : {b2Vec2(-half.x, -half.y), b2Vec2(half.x, -half.y),
                             b2Vec2(half.x, half.y), b2Vec2(-half.x, half.y)})
                corners.push_back(b2Mul(r, c) + center);
            setPoints(s, "vertices", corners);
            f.AddMember("polygon", s, a_);
        } else if (kind == "polygon") {
            std::vector<b2Vec2> points = w.points("polygon vertex");
            // A negative sum means clockwise order; reversing makes polygons counter-clockwise
            // like the boxes above, whichever way they were typed.
            if (polygonArea(points) < 0) std::reverse(points.begin(), points.end());
            setPoints(s, "vertices", points);
            f.AddMember("polygon", s, a_);
        } else if (kind == "chain") {
            setPoints(s, "vertices", w.points("chain vertex"));
            f.AddMember("chain", s, a_);
        } else if (kind == "loop") {
            // Written as exported loops are: first vertex repeated, ghosts on both ends.
            std::vector<b2Vec2> points = w.points("loop vertex");
            // Checked before points[0] and points[n - 1] are used, which an empty list would not
            // have.
            if (points.size() < 3) fail("a loop needs at least 3 points");
            size_t n = points.size();
            points.push_back(points[0]);
            setPoints(s, "vertices", points);
            s.AddMember("hasPrevVertex", true, a_);
            s.AddMember("hasNextVertex", true, a_);
            // n is the count before the first vertex was repeated, so this is the last distinct
            // point. For A, B, C the vertices are A, B, C, A, with C as the previous ghost and B
            // as the next one.
            setVector(s, "prevVertex", points[n - 1]);
            setVector(s, "nextVertex", points[1]);
            f.AddMember("chain", s, a_);
        } else if (kind == "edge") {
            setVector(s, "vertex1", w.point("edge vertex"));
            setVector(s, "vertex2", w.point("edge vertex"));
            f.AddMember("edge", s, a_);
        } else {
            fail("unknown shape \"" + kind + "\"");
        }
    }

    // Gives twice the signed area, which is enough because the caller looks at the sign alone. The
    // corners (0,0), (1,0), (0,1) give 1, the same corners in reverse order give -1, and an empty
    // list gives 0.
    static float polygonArea(const std::vector<b2Vec2>& p) {
        float area = 0;
        for (size_t i = 0; i < p.size(); ++i) area += b2Cross(p[i], p[(i + 1) % p.size()]);
        return area;
    }

    // Optional words inside a shape; they must come straight after the shape's own values.
    static bool peekWord(Words& w, const char* literal) {
        // The test runs on a copy, so when the word is a different one the real cursor has not
        // moved and the property table still sees that word.
        Words copy = w;
        if (copy.done() || copy.word(literal) != literal) return false;
        w.word(literal);
        return true;
    }
    // Leaves the centre as the caller set it when the word is absent.
    static bool peekCenter(Words& w, b2Vec2& center) {
        if (!peekWord(w, "center")) return false;
        center = w.point("center");
        return true;
    }

    // Knows the bodies read so far, which is why a body line must stand above the lines that use
    // it. The reference points into the map, and joint copies what it needs.
    const BodyPlace& bodyNamed(const std::string& name) const {
        auto it = bodies_.find(name);
        if (it == bodies_.end()) fail("no body named \"" + name + "\" above");
        return it->second;
    }

    // Returns the first match when two joints share a name, and -1 when there is none. Unnamed
    // joints are passed over.
    static int indexOfJoint(const Value& joints, const std::string& name) {
        for (rapidjson::SizeType i = 0; i < joints.Size(); ++i) {
            if (joints[i].HasMember("name") && name == joints[i]["name"].GetString())
                return static_cast<int>(i);
        }
        return -1;
    }

    // Collects the keywords into locals first and derives the stored values afterwards, because
    // many defaults depend on the joint type, on both bodies and on which keywords were given.
    void joint(Words& w) {
        std::string name = nameWord(w);
        std::string type = w.word("joint type");
        static const char* kTypes[] = {"revolute", "prismatic", "distance", "rope",
                                       "wheel",    "weld",      "motor",    "friction",
                                       "pulley",   "mouse",     "gear"};
        if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes))
            fail("unknown joint type \"" + type + "\"");
        const BodyPlace a = bodyNamed(w.word("first body"));
        const BodyPlace b = bodyNamed(w.word("second body"));
        Value& j = appended("joint", Value(rapidjson::kObjectType));
        j.AddMember("type", key(type), a_);
        named(j, name);
        j.AddMember("bodyA", a.index, a_);
        j.AddMember("bodyB", b.index, a_);

        // World-space inputs; turned into the format's body-local values below.
        b2Vec2 worldA = a.transform.p, worldB = b.transform.p;
        b2Vec2 localA(0, 0), localB(0, 0);
        bool localGiven = false;
        b2Vec2 axis(1, 0);
        // By default the pose in which the bodies are placed counts as the joint's zero angle.
        // Bodies at 0.5 and 2 radians give 1.5.
        float refAngle = b.transform.q.GetAngle() - a.transform.q.GetAngle();
        // Numbers wait here until the type's needs are known. They are written in order, so a
        // later entry for the same key wins.
        std::vector<std::pair<const char*, double>> numbers;
        bool lengthGiven = false, maxLengthGiven = false, lengthsGiven = false;
        b2Vec2 groundA(0, 0), groundB(0, 0), linearOffset = b2MulT(a.transform, b.transform.p);
        b2Vec2 target(0, 0);
        bool targetGiven = false;
        float lengthA = 0, lengthB = 0;
        std::string joint1, joint2;

        // Makes the handler for limit and for idleLimit, which stores the same range but leaves it
        // disabled. The parameter is captured by value since it is gone when the handler runs; the
        // joint's locals outlive the handlers and are captured by reference.
        auto limit = [&](bool enabled) {
            return [&, enabled](Words& x) {
                double low = x.number("lower limit"), high = x.number("upper limit");
                if (low > high) fail("lower limit above upper limit");
                setValue(j, "enableLimit", Value(enabled));
                setNumber(j, "lowerLimit", low);
                setNumber(j, "upperLimit", high);
            };
        };
        // As with the limits, an idle motor keeps its speed and strength but is switched off. The
        // strength is a force on a prismatic joint, which slides, and a torque on the other types.
        auto motor = [&](bool enabled) {
            return [&, enabled](Words& x) {
                setValue(j, "enableMotor", Value(enabled));
                setNumber(j, "motorSpeed", x.number("motor speed"));
                setNumber(j, type == "prismatic" ? "maxMotorForce" : "maxMotorTorque",
                          x.number("motor strength"));
            };
        };
        auto number = [&](const char* k) {
            return [&, k](Words& x) { numbers.push_back({k, x.number(k)}); };
        };
        properties(
            w,
            {{"anchor", [&](Words& x) { worldA = worldB = x.point("anchor"); }},
             {"anchors",
              [&](Words& x) {
                  worldA = x.point("anchor");
                  worldB = x.point("anchor");
              }},
             {"localAnchors",
              [&](Words& x) {
                  localA = x.point("anchor");
                  localB = x.point("anchor");
                  localGiven = true;
              }},
             {"axis", [&](Words& x) { axis = x.point("axis"); }},
             {"refAngle", [&](Words& x) { refAngle = static_cast<float>(x.number("refAngle")); }},
             {"limit", limit(true)},
             {"idleLimit", limit(false)},
             {"motor", motor(true)},
             {"idleMotor", motor(false)},
             {"spring",
              [&](Words& x) {
                  bool wheel = type == "wheel";
                  numbers.push_back({wheel ? "springFrequency" : "frequency", x.number("Hz")});
                  numbers.push_back(
                      {wheel ? "springDampingRatio" : "dampingRatio", x.number("damping")});
              }},
             {"length",
              [&](Words& x) {
                  numbers.push_back({"length", x.number("length")}), lengthGiven = true;
              }},
             {"maxLength",
              [&](Words& x) {
                  numbers.push_back({"maxLength", x.number("maxLength")}), maxLengthGiven = true;
              }},
             {"maxForce", number("maxForce")},
             {"maxTorque", number("maxTorque")},
             {"correctionFactor", number("correctionFactor")},
             {"ratio", number("ratio")},
             {"linearOffset", [&](Words& x) { linearOffset = x.point("offset"); }},
             {"ground",
              [&](Words& x) {
                  groundA = x.point("ground anchor");
                  groundB = x.point("ground anchor");
              }},
             {"lengths",
              [&](Words& x) {
                  lengthA = static_cast<float>(x.number("length"));
                  lengthB = static_cast<float>(x.number("length"));
                  lengthsGiven = true;
              }},
             {"target", [&](Words& x) { target = x.point("target"), targetGiven = true; }},
             {"joints",
              [&](Words& x) {
                  joint1 = x.word("first joint");
                  joint2 = x.word("second joint");
              }},
             {"collideConnected", [&](Words&) { j.AddMember("collideConnected", true, a_); }}});

        // Brings local and world anchors into agreement whichever was given. With body A at (2,0)
        // and not turned, the anchor 3 1 becomes (1,1) in its frame. The way back is needed for
        // the default lengths below, which are measured in the world. When both forms are on the
        // line, localAnchors wins.
        if (!localGiven) {
            localA = b2MulT(a.transform, worldA);
            localB = b2MulT(b.transform, worldB);
        } else {
            worldA = b2Mul(a.transform, localA);
            worldB = b2Mul(b.transform, localB);
        }
        if (type == "mouse") {
            setVector(j, "anchorB", worldB);  // mouse joints keep the grabbed point in the world
            // Without a target the joint pulls towards the grabbed point itself, so it starts at
            // rest.
            setVector(j, "target", targetGiven ? target : worldB);
        } else if (type != "gear" && type != "motor") {
            setVector(j, "anchorA", localA);
            setVector(j, "anchorB", localB);
        }
        if (type == "prismatic" || type == "wheel") {
            // Normalize returns the length before scaling, which is how a zero axis is noticed.
            if (axis.Normalize() < b2_epsilon) fail("axis has no direction");
            // A direction has no position, so only the rotation is undone. An axis of 0 2 is
            // normalised to (0,1), and with body A turned a quarter turn anticlockwise it becomes
            // (1,0) in that body's frame.
            setVector(j, "localAxisA", b2MulT(a.transform.q, axis));
        }
        if (type == "revolute" || type == "prismatic" || type == "weld" || type == "motor")
            setNumber(j, "refAngle", refAngle);
        if (type == "revolute" || type == "prismatic" || type == "wheel") {
            // Fills in what the limit and motor keywords have not written; the HasMember test
            // keeps their values.
            for (const char* k : {"enableLimit", "enableMotor"})
                if (!j.HasMember(k)) j.AddMember(key(k), Value(false), a_);
            for (const char* k : {"lowerLimit", "upperLimit", "motorSpeed"})
                if (!j.HasMember(k)) setNumber(j, k, 0);
            const char* strength = type == "prismatic" ? "maxMotorForce" : "maxMotorTorque";
            if (!j.HasMember(strength)) setNumber(j, strength, 0);
        }
        float distance = b2Distance(worldA, worldB);
        // The distance between the anchors as placed becomes the default length, so a distance
        // joint starts unstretched and a rope starts just taut. Anchors at (0,0) and (3,4) give 5.
        if (type == "distance" && !lengthGiven) numbers.push_back({"length", distance});
        if (type == "rope" && !maxLengthGiven) numbers.push_back({"maxLength", distance});
        if (type == "motor") {
            setVector(j, "linearOffset", linearOffset);
            setVector(j, "anchorA", linearOffset);
        }
        if (type == "pulley") {
            setVector(j, "groundAnchorA", groundA);
            setVector(j, "groundAnchorB", groundB);
            // The default lengths run from each anchor to its own ground point, so the pulley
            // starts in balance. An anchor at (1,0) below a ground point at (1,5) gives 5.
            if (!lengthsGiven) {
                lengthA = b2Distance(worldA, groundA);
                lengthB = b2Distance(worldB, groundB);
            }
            setNumber(j, "lengthA", lengthA);
            setNumber(j, "lengthB", lengthB);
        }
        // Every key of the type is written, so no reader falls back on its own defaults.
        static const std::map<std::string, std::vector<std::pair<const char*, double>>> kDefaults{
            {"distance", {{"frequency", 0}, {"dampingRatio", 0}}},
            {"wheel", {{"springFrequency", 0}, {"springDampingRatio", 0}}},
            {"weld", {{"frequency", 0}, {"dampingRatio", 0}}},
            {"motor", {{"maxForce", 0}, {"maxTorque", 0}, {"correctionFactor", 0.3}}},
            {"friction", {{"maxForce", 0}, {"maxTorque", 0}}},
            {"pulley", {{"ratio", 1}}},
            {"mouse", {{"maxForce", 0}, {"frequency", 5}, {"dampingRatio", 0.7}}},
            {"gear", {{"ratio", 1}}}};
        // The given numbers go in before the defaults, which are added just for keys still absent.
        for (auto& [k, v] : numbers) setNumber(j, k, v);
        if (auto it = kDefaults.find(type); it != kDefaults.end()) {
            for (auto& [k, v] : it->second)
                if (!j.HasMember(k)) setNumber(j, k, v);
        }
        if (type == "gear") {
            // The line gives both names or neither, so testing the first is enough. They are
            // stored as text here and become indices in finish.
            if (joint1.empty()) fail("a gear joint needs \"joints JOINT1 JOINT2\"");
            j.AddMember("joint1", key(joint1), a_);
            j.AddMember("joint2", key(joint2), a_);
        }
    }

    // Defaults first, then keywords, as for bodies. The index -1 means that no body was named with
    // the on keyword.
    void image(Words& w) {
        std::string name = nameWord(w);
        Value& im = appended("image", Value(rapidjson::kObjectType));
        named(im, name);
        im.AddMember("file", "", a_);
        im.AddMember("body", -1, a_);
        setVector(im, "center", {0, 0});
        setNumber(im, "angle", 0);
        setNumber(im, "scale", 1);
        setNumber(im, "aspectScale", 1);
        im.AddMember("flip", false, a_);
        setNumber(im, "opacity", 1);
        im.AddMember("filter", 1, a_);
        setNumber(im, "renderOrder", 0);
        auto number = [&](const char* k) {
            return [this, &im, k](Words& x) { setNumber(im, k, x.number(k)); };
        };
        properties(
            w,
            {{"file", [&](Words& x) { im["file"].SetString(key(x.word("file")).GetString(), a_); }},
             {"on", [&](Words& x) { im["body"] = bodyNamed(x.word("body")).index; }},
             {"center", [&](Words& x) { setVector(im, "center", x.point("center")); }},
             {"angle", number("angle")},
             {"scale", number("scale")},
             {"aspectScale", number("aspectScale")},
             {"flip", [&](Words&) { im["flip"] = true; }},
             {"opacity", number("opacity")},
             {"renderOrder", number("renderOrder")},
             {"colorTint",
              [&](Words& x) {
                  // Takes exactly four whole numbers. The range is checked while the value is
                  // still a long, before it is narrowed to int.
                  Value tint(rapidjson::kArrayType);
                  for (int i = 0; i < 4; ++i) {
                      long c = x.integer("tint");
                      if (c < 0 || c > 255) fail("tint values run from 0 to 255");
                      tint.PushBack(static_cast<int>(c), a_);
                  }
                  setValue(im, "colorTint", std::move(tint));
              }},
             {"filter", [&](Words& x) {
                  std::string f = x.word("filter");
                  if (f != "nearest" && f != "linear") fail("filter is nearest or linear");
                  im["filter"] = f == "linear" ? 1 : 0;
              }}});
        // The empty default makes a missing file keyword show up here, after the other keywords
        // have been read.
        if (std::string(im["file"].GetString()).empty()) fail("an image needs a file");
    }

    // Attaches a typed value to the world, body, fixture, joint or image added last, and to the
    // scene when nothing came before it. The value is stored under a key named after its type,
    // beside the name: property int lives 3 gives name lives and int 3.
    void property(Words& w) {
        std::string type = w.word("property type");
        std::string name = w.word("property name");
        Value p(rapidjson::kObjectType);
        p.AddMember("name", key(name), a_);
        if (type == "int") {
            p.AddMember("int", static_cast<int>(w.integer("int")), a_);
        } else if (type == "float") {
            p.AddMember("float", w.number("float"), a_);
        } else if (type == "string") {
            p.AddMember("string", key(w.word("string")), a_);
        } else if (type == "bool") {
            p.AddMember("bool", onOff(w), a_);
        } else if (type == "vec2") {
            setVector(p, "vec2", w.point("vec2"));
        } else if (type == "color") {
            Value c(rapidjson::kArrayType);
            for (int i = 0; i < 4; ++i) c.PushBack(static_cast<int>(w.integer("color")), a_);
            p.AddMember("color", c, a_);
        } else {
            fail("property type must be int, float, string, bool, vec2 or color");
        }
        // There is no keyword table here to object to leftover words, so they are refused by hand.
        if (!w.done()) fail("too many values for a property");
        // The list is created at the first property, so objects without properties do not carry an
        // empty one.
        if (!current_->HasMember("customProperties"))
            current_->AddMember("customProperties", Value(rapidjson::kArrayType), a_);
        (*current_)["customProperties"].PushBack(p, a_);
    }

    rapidjson::Document& scene_;
    // Values are moved between objects without copying their memory, so all of them have to come
    // from this one allocator, the document's own.
    rapidjson::Document::AllocatorType& a_;
    // Points into the document, at an array element or the scene itself. It has to be set again
    // whenever an array it may point into grows, as appended and fixture do.
    Value* current_;
    std::map<std::string, BodyPlace> bodies_;
    // Index into the body array; -1 until the first body line, which is how fixture knows there is
    // nothing to attach to.
    int lastBody_ = -1;
};

}  // namespace

// Returns false with a message at the first mistake; the document then keeps what had been built
// up to that line. Lines that are blank or hold just a comment are skipped but still counted, so
// the numbers in messages match the text.
bool readSceneText(const std::string& text, rapidjson::Document& scene, std::string& error) {
    SceneBuilder builder(scene);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(lines, line)) {
            // Counted before the line is split, because the split itself can fail on an unclosed
            // quote and that message needs the right number too.
            ++number;
            Words words(line);
            if (!words.done()) builder.line(words);
        }
        // Errors from finish concern the joints as a whole, and zero keeps the message from
        // blaming the last line read.
        number = 0;
        builder.finish();
    } catch (const TextError& e) {
        error = (number > 0 ? "line " + std::to_string(number) + ": " : "") + e.message;
        return false;
    }
    return true;
}
