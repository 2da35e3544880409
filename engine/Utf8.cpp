/*
 * Finds character borders in UTF-8 text from its byte patterns, without decoding code points.
 * characterLength() checks one character in full, and valid() steps through raw text with it. The
 * remaining functions only tell continuation bytes from others, so their results hold for
 * well-formed text.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {
namespace {

// Continuation bytes look like 10xxxxxx: 0xA9 & 0xC0 is 0x80, while the letter 0x41 gives 0x40.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

size_t characterLength(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms, so leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Must come before the later bytes are read, as a cut-off character would lead past the end.
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!isContinuation(byte(i))) return 0;
    return length;
}

std::string valid(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = characterLength(text, at);
        if (length == 0) {
            // One byte is skipped, not the length the lead promised, so E2 41 still keeps the 41.
            ++at;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

size_t length(std::string_view text) {
    size_t count = 0;
    for (unsigned char byte : text)
        if (!isContinuation(byte)) ++count;
    return count;
}

size_t lastCharacterStart(std::string_view text) {
    size_t at = text.size();
    while (at > 0 && isContinuation(static_cast<unsigned char>(text[at - 1]))) --at;
    // The loop stops just past the lead byte: for 61 C3 A9 it stops at 2, and the last character
    // starts at 1.
    return at > 0 ? at - 1 : 0;
}

std::string_view prefix(std::string_view text, size_t characters) {
    size_t at = 0;
    for (size_t count = 0; count < characters && at < text.size(); ++count) {
        ++at;
        while (at < text.size() && isContinuation(static_cast<unsigned char>(text[at]))) ++at;
    }
    return text.substr(0, at);
}

}  // namespace engine::utf8
