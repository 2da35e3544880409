/*
 * Parses small JSON texts and looks one member up in each, comparing the integer found with the
 * expected one. The table varies the number of members, because the look-up works differently by
 * object size and each way must give the same answers. Repeated names, null values and names that
 * differ by one letter are tried at more than one place in that range.
 */
#include "physics/SceneJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `{"m0": 0, "m1": 1, ...}` with `count` members, then the `extra` ones.
std::string membersThen(int count, const std::string& extra) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "\"m" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    }
    // Each generated member ends in a comma, so one more has to follow to keep the JSON valid.
    // With extra empty that is "last", and membersThen(40, "") makes 41 members.
    return "{" + text + (extra.empty() ? "\"last\": 0" : extra) + "}";
}

struct LookUpCase {
    const char* what;
    std::string object;
    JsonKey key;
    // Since -1 stands for a miss, the values looked for must not be negative.
    int expected;  // the value found, or -1 when nothing is
};

class MembersFind : public testing::TestWithParam<LookUpCase> {};

// Small objects are scanned, middling ones indexed, huge ones scanned again: every way finds
// what FindMember would, except that a null value counts as absent.
TEST_P(MembersFind, FindsTheFirstMemberOfThatName) {
    SCOPED_TRACE(GetParam().what);
    rapidjson::Document document;
    ASSERT_EQ(parseSceneJson(GetParam().object, document), "");
    // The JsonMembers object is gone after this statement, while found is still used below. It
    // points at a value owned by document, which therefore has to outlive it.
    const rapidjson::Value* found = JsonMembers(document).find(GetParam().key);
    if (GetParam().expected < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetInt(), GetParam().expected);
    }
}

// A repeated name must give the first value: m3 is 3 although a later m3 says 30. The
// near-identical names put the wrong one first, so a comparison that skipped the differing letter
// would return 1 instead of 2.
const LookUpCase kLookUps[] = {
    {"empty object", "{}", "a", -1},
    {"small object", R"({"a": 1, "b": 2})", "b", 2},
    {"small object without it", R"({"a": 1, "b": 2})", "c", -1},
    {"small object, repeated name", R"({"a": 1, "a": 2})", "a", 1},
    {"small object, null value", R"({"a": null, "b": 2})", "a", -1},
    {"a longer name is not a prefix match", R"({"ab": 1})", "a", -1},
    {"a NUL within a name", R"({"a\u0000": 1})", "a", -1},
    {"indexed object", membersThen(10, R"("name": 7)"), "name", 7},
    {"indexed object without it", membersThen(10, R"("name": 7)"), "type", -1},
    {"indexed object, repeated name", membersThen(10, R"("m3": 30)"), "m3", 3},
    {"indexed object, null value", membersThen(10, R"("name": null)"), "name", -1},
    {"indexed object, names of one length and ends",
     membersThen(8, R"("axxb": 1, "ayyb": 2, "azzb": 3)"), "azzb", 3},
    {"indexed object, long names", membersThen(8, R"("filter-categoryBits": 4)"),
     "filter-categoryBits", 4},
    {"one letter apart, five letters", membersThen(8, R"("anvle": 1, "angle": 2)"), "angle", 2},
    {"one letter apart, nine letters", membersThen(8, R"("abcdXfghi": 1, "abcdefghi": 2)"),
     "abcdefghi", 2},
    {"one letter apart past the first word",
     membersThen(8, R"("glTexCoordPoinXer": 1, "glTexCoordPointer": 2)"), "glTexCoordPointer", 2},
    {"object past the index", membersThen(40, R"("name": 7)"), "name", 7},
    {"object past the index, repeated name", membersThen(40, R"("m39": 1)"), "m39", 39},
    {"object past the index without it", membersThen(40, ""), "name", -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, MembersFind, testing::ValuesIn(kLookUps),
                         [](const testing::TestParamInfo<LookUpCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

}  // namespace
