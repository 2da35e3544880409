#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

// Parses `text` into `document`: an empty string, or why the text is not JSON.
std::string parseSceneJson(const std::string& text, rapidjson::Document& document);

// A member name the scene reader asks for, measured when compiled.
struct JsonKey {
    consteval JsonKey(const char* text)
        : name(text),
          length(static_cast<rapidjson::SizeType>(std::char_traits<char>::length(text))),
          hash(hashOf(text, length)) {}

    // Cheap on purpose: the length and the end letters tell the scene format's keys apart well
    // enough, and names that clash only cost another comparison.
    static constexpr unsigned hashOf(const char* text, rapidjson::SizeType length) {
        if (length == 0) return 0;
        return length * 31u + static_cast<unsigned char>(text[0]) * 7u +
               static_cast<unsigned char>(text[length - 1]);
    }

    const char* name;
    rapidjson::SizeType length;
    unsigned hash;
};

// The members of one JSON object, for many lookups by name. The scene reader asks every object
// for each key the format allows, most of them absent, so an object of more than a few members
// is indexed once and a lookup then costs about one comparison, present or not.
class JsonMembers {
  public:
    using Value = rapidjson::Value;

    // `object` must be a JSON object, and outlive this.
    explicit JsonMembers(const Value& object)
        : first_(object.MemberBegin()), count_(object.MemberCount()) {
        if (count_ <= kScannedAtMost || count_ > kIndexedAtMost) return;
        indexed_ = true;
        present_ = 0;
        slots_.fill(0);
        for (rapidjson::SizeType i = 0; i < count_; ++i) {
            const char* name = first_[i].name.GetString();
            const rapidjson::SizeType length = first_[i].name.GetStringLength();
            unsigned slot = JsonKey::hashOf(name, length) % kSlots;
            present_ |= uint64_t{1} << slot;
            // A repeated name keeps its first member, as FindMember does.
            while (slots_[slot] && !spells(first_[slots_[slot] - 1].name, name, length)) {
                slot = (slot + 1) % kSlots;
            }
            if (!slots_[slot]) slots_[slot] = static_cast<uint8_t>(i + 1);
        }
    }

    // The first member of that name; null when there is none or its value is null.
    const Value* find(JsonKey key) const {
        if (!(present_ >> (key.hash % kSlots) & 1)) return nullptr;
        return lookUp(key);
    }

  private:
    const Value* lookUp(JsonKey key) const {
        const Value* found = nullptr;
        if (indexed_) {
            for (unsigned slot = key.hash % kSlots; slots_[slot] && !found;
                 slot = (slot + 1) % kSlots) {
                const auto& member = first_[slots_[slot] - 1];
                if (spells(member.name, key.name, key.length)) found = &member.value;
            }
        } else {
            for (rapidjson::SizeType i = 0; i < count_ && !found; ++i) {
                if (spells(first_[i].name, key.name, key.length)) found = &first_[i].value;
            }
        }
        return found && !found->IsNull() ? found : nullptr;
    }

    // Whether a member's name is exactly `length` characters of `text`: a word at a time, the
    // last word overlapping the one before, never reading past either end.
    static bool spells(const Value& name, const char* text, rapidjson::SizeType length) {
        if (name.GetStringLength() != length) return false;
        const char* letters = name.GetString();
        if (length >= 8) {
            for (rapidjson::SizeType at = 0; at + 8 < length; at += 8) {
                if (!sameWord<uint64_t>(letters + at, text + at)) return false;
            }
            return sameWord<uint64_t>(letters + length - 8, text + length - 8);
        }
        if (length >= 4) {
            return sameWord<uint32_t>(letters, text) &&
                   sameWord<uint32_t>(letters + length - 4, text + length - 4);
        }
        for (rapidjson::SizeType i = 0; i < length; ++i) {
            if (letters[i] != text[i]) return false;
        }
        return true;
    }

    template <class Word>
    static bool sameWord(const char* a, const char* b) {
        Word x, y;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        return x == y;
    }

    // Scanning a few members beats filling an index; past the index's size (no scene has such
    // objects) members are scanned too.
    static constexpr rapidjson::SizeType kScannedAtMost = 4;
    static constexpr rapidjson::SizeType kIndexedAtMost = 32;
    static constexpr unsigned kSlots = 2 * kIndexedAtMost;

    Value::ConstMemberIterator first_;
    rapidjson::SizeType count_;
    bool indexed_ = false;
    uint64_t present_ = ~uint64_t{0};    // the home slots of the members' names
    std::array<uint8_t, kSlots> slots_;  // member position + 1, 0 for an empty slot
};
