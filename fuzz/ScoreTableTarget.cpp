/*
 * Checks that score rows survive being written and parsed again.
 */
#include <string>

#include "fuzz/FuzzTargets.h"
#include "menus/ScoreTable.h"

namespace fuzz {

bool scoreTable(const uint8_t* data, size_t size) {
    ScoreTable::Parsed first =
        ScoreTable::parse(std::string(reinterpret_cast<const char*>(data), size));
    // The first parse may report a problem; its rows must still round-trip.
    ScoreTable::Parsed again = ScoreTable::parse(ScoreTable::toText(first.rows));
    return again.problem.empty() && again.rows == first.rows;
}

}  // namespace fuzz
