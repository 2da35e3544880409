// scenegen: turns a room description into the scene file the game loads.
//
//   scenegen DESCRIPTION.scene PICTURES_DIR OUTPUT.json
//
// The description format is explained in SceneText.h. The result is read back with the game's
// own loader before it is written, so a file the game would refuse fails the build instead;
// every image must have its picture source PICTURES_DIR/<file>.svg.
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "physics/b2dJson.h"
#include "tools/scenegen/SceneText.h"

using rapidjson::Value;

namespace {

// Gives back false whatever the message, so a bool step can report and stop in one `return
// fail(...)`. main, which needs an exit status, discards that false with a comma and returns 1.
bool fail(const std::string& where, const std::string& message) {
    std::fprintf(stderr, "scenegen: %s: %s\n", where.c_str(), message.c_str());
    return false;
}

// Binary mode keeps the bytes as they are on disk. An empty file counts as read and gives an empty
// text; only a file that cannot be opened returns false.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Used both for the text handed to the loader and for the text written out, so the two share one
// formatting. Arrays stay on one line, which keeps coordinate lists short.
std::string serialise(const rapidjson::Document& scene) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    scene.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Width over height of an SVG picture, from its root element's size.
bool pictureAspect(const std::string& svgPath, double& aspect) {
    std::string text;
    if (!readFile(svgPath, text)) return false;
    std::smatch tag, width, height;
    if (!std::regex_search(text, tag, std::regex("<svg[^>]*>"))) return false;
    std::string root = tag.str();
    // The leading whitespace keeps `stroke-width="3"` from matching as the width. Only the digits
    // are captured, so `width="120px"` reads as 120.
    static const std::regex kWidth("\\swidth=\"([0-9.]+)");
    static const std::regex kHeight("\\sheight=\"([0-9.]+)");
    // The matches point into `root`, so it has to be a named string that lives until the numbers
    // are converted below.
    if (!std::regex_search(root, width, kWidth) || !std::regex_search(root, height, kHeight))
        return false;
    aspect = std::stod(width[1]) / std::stod(height[1]);
    // A width of 200 and a height of 100 give 2. A zero width gives 0 and is refused, as it would
    // flatten the quad to a line.
    return aspect > 0;
}

Value numbers(std::initializer_list<double> values, rapidjson::Document::AllocatorType& a) {
    Value list(rapidjson::kArrayType);
    for (double v : values) list.PushBack(v, a);
    return list;
}

// The precomputed quad the format carries for renderers that draw images directly.
void addImageGeometry(Value& image, double pictureAspect, rapidjson::Document::AllocatorType& a) {
    // `scale` is the full height, so these are half extents: scale 2, picture aspect 2 and
    // aspectScale 1 give h = 1 and w = 2, a quad 4 wide and 2 high.
    double h = image["scale"].GetDouble() / 2;
    double w = h * pictureAspect * image["aspectScale"].GetDouble();
    b2Rot r(static_cast<float>(image["angle"].GetDouble()));
    b2Vec2 c(static_cast<float>(image["center"]["x"].GetDouble()),
             static_cast<float>(image["center"]["y"].GetDouble()));
    std::vector<b2Vec2> corners;
    // Counter-clockwise from the lower left, before rotation. The texture coordinates and the
    // triangle indices below rely on this order. Each corner is turned about the image's own
    // middle first and then moved to the center; the other way round would swing the image about
    // the origin.
    for (b2Vec2 p : {b2Vec2(-w, -h), b2Vec2(w, -h), b2Vec2(w, h), b2Vec2(-w, h)})
        corners.push_back(b2Mul(r, p) + c);
    Value xs(rapidjson::kArrayType), ys(rapidjson::kArrayType), vertices(rapidjson::kArrayType);
    for (b2Vec2 p : corners) {
        xs.PushBack(tidy(p.x), a);
        ys.PushBack(tidy(p.y), a);
        vertices.PushBack(tidy(p.x), a).PushBack(tidy(p.y), a);
    }
    Value cornerList(rapidjson::kObjectType);
    // AddMember moves its value and leaves the source null, so `xs` and `ys` cannot be used after
    // this.
    cornerList.AddMember("x", xs, a);
    cornerList.AddMember("y", ys, a);
    image.AddMember("corners", cornerList, a);
    image.AddMember("glVertexPointer", vertices, a);
    bool flip = image["flip"].GetBool();
    // One u, v pair per corner, in corner order. Flipping swaps u between 0 and 1 and leaves v
    // alone, so the picture is mirrored left to right.
    image.AddMember(
        "glTexCoordPointer",
        flip ? numbers({1, 0, 0, 0, 0, 1, 1, 1}, a) : numbers({0, 0, 1, 0, 1, 1, 0, 1}, a), a);
    Value elements(rapidjson::kArrayType);
    // Two triangles, 0-1-2 and 2-3-0, sharing the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 2, 3, 0}) elements.PushBack(i, a);
    image.AddMember("glDrawElements", elements, a);
}

// Stops at the first image without a usable picture; images before it have already been extended,
// so the scene is not fit for use after a false.
bool addPictures(rapidjson::Document& scene, const std::string& picturesDir,
                 const std::string& where) {
    for (Value& image : scene["image"].GetArray()) {
        std::string file = image["file"].GetString();
        double aspect = 1;
        if (!pictureAspect(picturesDir + "/" + file + ".svg", aspect))
            return fail(where, "no picture source " + file + ".svg (or it has no width/height)");
        addImageGeometry(image, aspect, scene.GetAllocator());
    }
    return true;
}

// Reads the scene back as the game will, checks nothing was dropped, and writes the mass
// data Box2D computes into every dynamic body (readers that always apply mass data need it).
bool verifyAndAddMass(rapidjson::Document& scene, const std::string& where) {
    b2dJson loader;
    std::string error;
    std::unique_ptr<b2World> world(loader.readFromString(serialise(scene), error));
    if (!world) return fail(where, "the game would refuse this scene: " + error);

    std::vector<b2Body*> bodies;  // in file order; Box2D lists newest first
    // Inserting at the front undoes the reversal: a list of C, B, A becomes A, B, C, so bodies[i]
    // matches entry i of the JSON body array.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) bodies.insert(bodies.begin(), b);
    Value& bodyList = scene["body"];
    // Must come before the loop below, which indexes `bodies` by position in the JSON array.
    if (bodies.size() != bodyList.Size()) return fail(where, "bodies were lost on reading");
    if (world->GetJointCount() != static_cast<int>(scene["joint"].Size()))
        return fail(where, "joints were lost on reading");
    std::vector<b2dJsonImage*> images;
    if (loader.getAllImages(images) != static_cast<int>(scene["image"].Size()))
        return fail(where, "images were lost on reading");

    auto& a = scene.GetAllocator();
    for (rapidjson::SizeType i = 0; i < bodyList.Size(); ++i) {
        int fixtures = 0;
        for (b2Fixture* f = bodies[i]->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
        if (fixtures != static_cast<int>(bodyList[i]["fixture"].Size()))
            return fail(where, "fixtures of body " + std::to_string(i) + " were lost on reading");
        // Box2D gives static and kinematic bodies no mass, so they get no mass members.
        if (bodies[i]->GetType() != b2_dynamicBody) continue;
        b2MassData mass;
        bodies[i]->GetMassData(&mass);
        // AddMember appends without looking for an existing name, so running this twice on one
        // scene would duplicate the mass members.
        bodyList[i].AddMember("massData-mass", tidy(mass.mass), a);
        Value center(rapidjson::kObjectType);
        center.AddMember("x", tidy(mass.center.x), a);
        center.AddMember("y", tidy(mass.center.y), a);
        bodyList[i].AddMember("massData-center", center, a);
        // Box2D reports this inertia about the body's origin, not about the center of mass.
        bodyList[i].AddMember("massData-I", tidy(mass.I), a);
    }
    return true;
}

// Writes beside the target and then renames, so a failed open or write returns before the existing
// output is touched.
bool writeFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream, flushing what it still buffers, before the rename.
        std::ofstream out(temporary, std::ios::binary);
        if (!(out << text)) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, any later failure with 1.
    if (argc != 4) {
        std::fprintf(stderr, "usage: scenegen DESCRIPTION.scene PICTURES_DIR OUTPUT.json\n");
        return 2;
    }
    std::string source = argv[1], picturesDir = argv[2], output = argv[3];
    std::string text, error;
    if (!readFile(source, text)) return fail(source, "cannot read"), 1;
    rapidjson::Document scene;
    if (!readSceneText(text, scene, error)) return fail(source, error), 1;
    // Pictures come before verification so that the loader also reads the added image geometry.
    // The scene is serialised again for writing because verification adds the mass data.
    if (!addPictures(scene, picturesDir, source)) return 1;
    if (!verifyAndAddMass(scene, source)) return 1;
    if (!writeFile(output, serialise(scene))) return fail(output, "cannot write"), 1;
    return 0;
}
