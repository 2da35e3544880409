#pragma once

#include <string>

// The one table nibblewick-bench prints: every measurement adds its rows, in the order they are
// measured, and a row with an aim says whether its figure meets it. Adding a row is one call.
namespace figures {

// The group of the rooms' own frame rows (a walk each room family's bench steers).
inline constexpr const char* kRoomFrames = "room frame, not drawn (logic, physics, animation)";

enum class Verdict { None, Met, Missed };

void add(const std::string& group, const std::string& subject, const std::string& figure,
         const std::string& aim = "", Verdict verdict = Verdict::None);
// A room's frame in milliseconds, against the aim every room has.
void roomFrame(const std::string& group, const std::string& subject, double milliseconds);
// Met when `met`, else missed.
inline Verdict verdict(bool met) {
    return met ? Verdict::Met : Verdict::Missed;
}
// printf into a string.
std::string text(const char* format, ...) __attribute__((format(printf, 1, 2)));

void print();

}  // namespace figures
