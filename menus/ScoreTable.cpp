/*
 * Keeps the score table as JSON text in the settings store and brings each finished game's points
 * into it. enterPendingScore appends the waiting score, and loadSortAndCut then orders and
 * shortens the table; both read through readStored and save through write. They must run in that
 * order, because write also zeroes the pending score, so sorting first could lose points not yet
 * entered.
 */
#include "menus/ScoreTable.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace ScoreTable {
namespace {

constexpr const char* kLogTag = "scores";

// The stored table. Text that is not all a table is logged and kept under its own key first,
// because the caller is about to write the table back without it.
std::vector<ScoreRow> readStored(engine::SettingsStore& store) {
    std::string text = store.getString(kTableKey, "");
    Parsed parsed = parse(text);
    if (!parsed.problem.empty()) {
        LOG_WARN(kLogTag, "stored scores are damaged (%s); kept under \"%s\", %zu rows read",
                 parsed.problem.c_str(), kDamagedKey, parsed.rows.size());
        // There is one such slot, so a later damaged text replaces an earlier one. It reaches the
        // disk with the flush in write.
        store.setString(kDamagedKey, text);
    }
    // A member of a local is not moved by a plain return, so the move is spelled out to avoid
    // copying the rows.
    return std::move(parsed.rows);
}

void write(engine::SettingsStore& store, const std::vector<ScoreRow>& rows) {
    store.setString(kTableKey, toText(rows));
    // The table and the zeroed score go out in one flush, so points already entered are not added
    // again at the next start.
    store.setInt(kPendingKey, 0);
    store.flush();
}

}  // namespace

bool isHigher(const ScoreRow& a, const ScoreRow& b) {
    // The comparison has to stay strict: with >= two equal scores would each come before the
    // other, which std::stable_sort does not allow.
    return a.score > b.score;
}

Parsed parse(const std::string& text) {
    Parsed parsed;
    if (text.empty()) return parsed;
    rapidjson::Document document;
    // Iterative parsing: no nesting depth can overflow the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        parsed.problem =
            std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError());
        return parsed;
    }
    if (!document.IsObject()) {
        parsed.problem = "not an object";
        return parsed;
    }
    auto array = document.FindMember("array");
    if (array == document.MemberEnd() || !array->value.IsArray()) {
        parsed.problem = "no \"array\" of rows";
        return parsed;
    }
    size_t skipped = 0;
    for (const rapidjson::Value& row : array->value.GetArray()) {
        if (!row.IsObject()) {
            ++skipped;
            continue;
        }
        auto score = row.FindMember("UserScore");
        auto name = row.FindMember("UserName");
        // The end checks come first, so a missing member is never read. IsInt turns away fractions
        // such as 12.5 and numbers too large for an int; an empty name passes.
        if (score == row.MemberEnd() || !score->value.IsInt() || name == row.MemberEnd() ||
            !name->value.IsString()) {
            ++skipped;
            continue;
        }
        parsed.rows.push_back({std::string(name->value.GetString(), name->value.GetStringLength()),
                               score->value.GetInt()});
    }
    // The good rows are still returned beside the problem: of three rows, one without a name, two
    // are kept and the text reads "1 rows of the wrong shape".
    if (skipped > 0) parsed.problem = std::to_string(skipped) + " rows of the wrong shape";
    return parsed;
}

std::string toText(const std::vector<ScoreRow>& rows) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("array");
    writer.StartArray();
    for (const ScoreRow& row : rows) {
        writer.StartObject();
        writer.Key("UserScore");
        writer.Int(row.score);
        writer.Key("UserName");
        writer.String(row.name.data(), static_cast<rapidjson::SizeType>(row.name.size()));
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void enterPendingScore(engine::SettingsStore& store) {
    int pending = store.getInt(kPendingKey, 0);
    // 0 stands for nothing pending, so a game that ended with no points leaves no row.
    if (pending == 0) return;
    std::vector<ScoreRow> rows = readStored(store);
    rows.push_back({store.getString(kUserKey, kDefaultUser), pending});
    write(store, rows);
}

std::vector<ScoreRow> loadSortAndCut(engine::SettingsStore& store) {
    // With no table stored there is nothing to sort, and returning here leaves the store
    // unwritten.
    if (store.getString(kTableKey, "").empty()) return {};
    std::vector<ScoreRow> rows = readStored(store);
    // Stable, so equal scores keep the order they were stored in.
    std::stable_sort(rows.begin(), rows.end(), &isHigher);
    // Cutting after the sort drops the lowest rows: 250, 100, 300, 50, 20, 80 becomes 300, 250,
    // 100, 80, 50. A newly appended score that only equals the fifth row sorts behind it and is
    // cut.
    if (rows.size() > kKeptRows) rows.resize(kKeptRows);
    write(store, rows);
    return rows;
}

}  // namespace ScoreTable
