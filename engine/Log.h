#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

// Diagnostic lines for the developer; the player never sees them.
void log(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Tests capture lines here; the sink also receives them when it is set.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& line)>;
void setLogSink(LogSink sink);
// Quiet runs (benchmarks, tests) keep only warnings and errors on stderr.
void setLogThreshold(LogLevel lowestShown);

// Outside text (a file's bytes, an argument) made fit for a log line: control characters
// escaped ("\n", "\x1b"), broken UTF-8 shown as U+FFFD, and cut after `maxCharacters`
// characters with "..." after it.
std::string printable(std::string_view text, size_t maxCharacters = 80);

}  // namespace engine

#define LOG_DEBUG(tag, ...) ::engine::log(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define LOG_INFO(tag, ...) ::engine::log(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define LOG_WARN(tag, ...) ::engine::log(::engine::LogLevel::Warn, tag, __VA_ARGS__)
#define LOG_ERROR(tag, ...) ::engine::log(::engine::LogLevel::Error, tag, __VA_ARGS__)
