#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text handled by whole characters (code points), never by bytes.
namespace utf8 {
// Byte length of the well-formed character starting at `text[at]`, or 0 if none starts there.
size_t characterLength(std::string_view text, size_t at);
// `text` with every byte that does not belong to a well-formed character dropped.
std::string valid(std::string_view text);
// Number of characters of well-formed text.
size_t length(std::string_view text);
// Byte offset where the last character starts (0 for empty text).
size_t lastCharacterStart(std::string_view text);
// The first `characters` characters of well-formed text.
std::string_view prefix(std::string_view text, size_t characters);
}  // namespace utf8

}  // namespace engine
