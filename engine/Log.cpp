/*
 * Formats diagnostic lines and makes outside text fit to print in them. Each line goes to stderr
 * if its level reaches the threshold, and to the sink if one is set. Threshold and sink are
 * process-wide state held in function-local statics, so they exist from the first call, even one
 * made during static initialisation.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/Utf8.h"

namespace engine {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

LogLevel& threshold() {
    static LogLevel t = LogLevel::Debug;
    return t;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warn:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void log(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It consumes its argument list, hence the copy; a formatting
    // error gives a negative count and the line stays empty.
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        line.resize(static_cast<size_t>(needed));
        // Writes the terminating nul into the string's own spare byte.
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    if (level >= threshold())
        std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag, line.c_str());
    // The threshold does not apply here: the sink receives lines of every level.
    if (sink()) sink()(level, tag, line);
}

std::string printable(std::string_view text, size_t maxCharacters) {
    std::string out;
    size_t shown = 0;
    for (size_t at = 0; at < text.size(); ++shown) {
        // Tested before the next character is taken, so text of exactly `maxCharacters` gets no
        // dots: with a limit of 3, "abc" stays whole and "abcd" becomes "abc...". An escape counts
        // as one character.
        if (shown == maxCharacters) {
            out += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        const size_t length = utf8::characterLength(text, at);
        // C1 controls are two-byte characters; terminals act on them like the C0 ones.
        const bool c1 =
            length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        // Skips one byte, so decoding can resume at the next; the loop still counts it as shown.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        if (byte >= 0x20 && byte != 0x7F && !c1) {
            out.append(text.substr(at, length));
        } else if (byte == '\n' || byte == '\t' || byte == '\r') {
            out += byte == '\n' ? "\\n" : byte == '\t' ? "\\t" : "\\r";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x",
                          c1 ? static_cast<unsigned char>(text[at + 1]) : byte);
            out += escaped;
        }
        at += length;
    }
    return out;
}

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void setLogThreshold(LogLevel lowestShown) {
    threshold() = lowestShown;
}

}  // namespace engine
