#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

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
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    if (level >= threshold())
        std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag, line.c_str());
    if (sink()) sink()(level, tag, line);
}

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void setLogThreshold(LogLevel lowestShown) {
    threshold() = lowestShown;
}

}  // namespace engine
