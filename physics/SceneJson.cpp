#include "physics/SceneJson.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <cstdint>

// The parser's code has this file to itself: compiled beside the world builder it was inlined
// less, and parsed the scenes about a tenth slower.

namespace {

// Passes the parser's events on to the document and stops the parse at a nesting no scene has:
// the recursive parser is the fast one, and the bound keeps a hostile file from exhausting the
// stack.
class DepthLimit {
  public:
    static constexpr int kMaxDepth = 256;
    using Document = rapidjson::Document;
    using Size = rapidjson::SizeType;

    explicit DepthLimit(Document& document) : document_(document) {}
    bool tooDeep() const { return depth_ > kMaxDepth; }

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, Size length, bool copy) {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, Size length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, Size length, bool copy) { return document_.Key(text, length, copy); }
    bool StartObject() { return ++depth_ <= kMaxDepth && document_.StartObject(); }
    bool EndObject(Size members) { return --depth_, document_.EndObject(members); }
    bool StartArray() { return ++depth_ <= kMaxDepth && document_.StartArray(); }
    bool EndArray(Size elements) { return --depth_, document_.EndArray(elements); }

  private:
    Document& document_;
    int depth_ = 0;
};

}  // namespace

std::string parseSceneJson(const std::string& text, rapidjson::Document& document) {
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& target) {
        // The text ends in a NUL, so the parser needs no bounds checks; a NUL within it ends the
        // text for either kind of stream.
        rapidjson::StringStream bytes(text.c_str());
        DepthLimit limit(target);
        rapidjson::Reader reader;
        result = reader.Parse(bytes, limit);
        tooDeep = limit.tooDeep();
        return !result.IsError();
    };
    document.Populate(generate);
    if (tooDeep)
        return "not JSON: nested deeper than " + std::to_string(DepthLimit::kMaxDepth) +
               " at offset " + std::to_string(result.Offset());
    if (result.IsError())
        return std::string("not JSON: ") + rapidjson::GetParseError_En(result.Code()) +
               " at offset " + std::to_string(result.Offset());
    return {};
}
