#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

// One row of the score table.
struct ScoreRow {
    std::string name;
    int score = 0;
    bool operator==(const ScoreRow& other) const {
        return name == other.name && score == other.score;
    }
};

// The best scores, kept in the settings store as compact JSON text under "allScores":
// {"array":[{"UserScore":250,"UserName":"Daduvo"}]}, best first, at most five rows once the main
// menu has been built. The game's points wait under "CurrentScore" until the next main menu.
namespace ScoreTable {

constexpr size_t kKeptRows = 5;
constexpr const char* kTableKey = "allScores";
// Where text that is not a score table is kept before the table is rewritten.
constexpr const char* kDamagedKey = "allScoresDamaged";
constexpr const char* kPendingKey = "CurrentScore";
constexpr const char* kUserKey = "CurrentUser";
constexpr const char* kDefaultUser = "Daduvo";

// Best first: true when `a` scored more than `b`.
bool isHigher(const ScoreRow& a, const ScoreRow& b);

struct Parsed {
    std::vector<ScoreRow> rows;  // the well-formed rows, in stored order
    std::string problem;         // empty when the whole text was a well-formed table
};
// Empty text is an empty table. Rows of the wrong shape are left out and named in `problem`.
Parsed parse(const std::string& text);
std::string toText(const std::vector<ScoreRow>& rows);

// Appends the pending score (when it is not 0) under the current player's name to the stored
// table and clears it.
void enterPendingScore(engine::SettingsStore& store);
// Sorts the stored table best first, cuts it to five rows, writes it back and returns it.
std::vector<ScoreRow> loadSortAndCut(engine::SettingsStore& store);

}  // namespace ScoreTable
