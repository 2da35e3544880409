/*
 * Checks how text from outside is made fit for one log line: control characters and broken UTF-8
 * are replaced, and long text is cut and marked with dots. The limit counts characters and not
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

TEST(Printable, OutsideTextBecomesOneShortReadableLine) {
    const struct {
        std::string text;
        size_t max;
        std::string shown;
    } cases[] = {
        {"BathR1 seed 5", 80, "BathR1 seed 5"},
        {"Grüße, 鼠", 80, "Grüße, 鼠"},
        {"two\nlines\tand\r", 80, "two\\nlines\\tand\\r"},
        {std::string("nul\0bell\a esc\x1b[2J del\x7f", 22), 80,
         "nul\\x00bell\\x07 esc\\x1b[2J del\\x7f"},
        {"c1 \xc2\x85 next line", 80, "c1 \\x85 next line"},
        {"broken \xff\xc3 and \xe2\x82", 80,
         "broken \xEF\xBF\xBD\xEF\xBF\xBD and \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"abcdefghij", 4, "abcd..."},
        {"ééééé", 3, "ééé..."},
        {"abcd", 4, "abcd"},
        {"", 80, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::printable(c.text, c.max), c.shown) << c.shown;
    // A whole line of garbage stays within the length, whatever it holds.
    std::string garbage;
    // 37 is odd, so each run of 256 steps yields every byte value once.
    for (int i = 0; i < 200000; ++i) garbage += static_cast<char>(i * 37 % 256);
    std::string shown = engine::printable(garbage);
    // Each of the 80 characters takes at most four bytes, as in \x00, and the dots add three: 323.
    EXPECT_LE(shown.size(), 80u * 4 + 3);
    for (char c : shown) EXPECT_FALSE(c >= 0 && c < 0x20) << "no control character is left";
}

}  // namespace
