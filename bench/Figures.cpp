/*
 * Collects the benchmark rows in memory and prints them as one aligned table at the end. The
 * measurements add ready-made text and a verdict; nothing is printed until then, because the
 * column widths depend on every row. The count of missed aims closes the table.
 */
#include "bench/Figures.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

struct Row {
    std::string group, subject, figure, aim;
    figures::Verdict verdict;
};

// A static inside the function is built on first use, so rows can be added at any point of the
// program's start.
std::vector<Row>& rows() {
    static std::vector<Row> all;
    return all;
}

constexpr double kRoomFrameAimMs = 0.05;

}  // namespace

void figures::add(const std::string& group, const std::string& subject, const std::string& figure,
                  const std::string& aim, Verdict verdict) {
    rows().push_back({group, subject, figure, aim, verdict});
}

// The comparison is strict: 0.0312 ms meets the aim of 0.05, while exactly 0.05 misses it.
void figures::roomFrame(const std::string& group, const std::string& subject, double milliseconds) {
    add(group, subject, text("%.4f ms", milliseconds), text("< %.2f ms", kRoomFrameAimMs),
        verdict(milliseconds < kRoomFrameAimMs));
}

std::string figures::text(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut off, as the buffer also holds the closing null.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void figures::print() {
    // The starting widths are the lengths of the headings "subject", "figure" and "aim", so short
    // rows cannot make a column narrower than its heading.
    size_t subjectWidth = 7, figureWidth = 6, aimWidth = 3;
    for (const Row& row : rows()) {
        subjectWidth = std::max(subjectWidth, row.subject.size());
        figureWidth = std::max(figureWidth, row.figure.size());
        aimWidth = std::max(aimWidth, row.aim.size());
    }
    // The `*` width in printf takes an int, not a size_t.
    const int s = static_cast<int>(subjectWidth), f = static_cast<int>(figureWidth),
              a = static_cast<int>(aimWidth);
    std::printf("\n%-*s  %*s  %-*s  %s\n", s, "subject", f, "figure", a, "aim", "");
    std::string group;
    int missed = 0;
    for (const Row& row : rows()) {
        // A heading is printed when the group changes from the row before, so rows of one group
        // must be added together or the heading appears again.
        if (row.group != group) std::printf("%s\n", (group = row.group).c_str());
        const char* mark = row.verdict == Verdict::Met      ? "met"
                           : row.verdict == Verdict::Missed ? "MISSED"
                                                            : "";
        missed += row.verdict == Verdict::Missed;
        std::printf("  %-*s  %*s  %-*s  %s\n", s - 2, row.subject.c_str(), f, row.figure.c_str(), a,
                    row.aim.c_str(), mark);
    }
    std::printf("\n%d aims missed\n", missed);
}
