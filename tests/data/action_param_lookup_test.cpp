/*
 * Runs one table of names through three lookups on an action's parameters, checking that they
 * agree on presence, text and number.
 */
#include <gtest/gtest.h>

#include "data/ParamLookup.h"

namespace {

TEST(ActionParamLookupTest, NamedParametersAsTextAndNumber) {
    TAction action;
    // Numbers are read from the front: " -4" gives -4, "12abc" gives 12, and "abc" gives 0.
    action.params = {{"twelve", "12"}, {"mixed", "12abc"}, {"word", "abc"}, {"neg", " -4"}, {"empty", ""}};
    action.attributes = {{"attr", "5"}};
    struct Case {
        const char* name;
        const char* text;  // null: absent
        int number;
    };
    const Case cases[] = {
        {"absent", nullptr, 0}, {"twelve", "12", 12}, {"mixed", "12abc", 12}, {"word", "abc", 0},
        {"neg", " -4", -4},     {"empty", "", 0},     {"Twelve", nullptr, 0}, {"attr", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string* text = GetParamText(action, c.name);
        if (c.text) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(*text, c.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        // Absent and empty both give "" here; only GetParamText tells them apart.
        EXPECT_EQ(GetActionParamString(action, c.name), c.text ? c.text : "");
        EXPECT_EQ(GetActionParamInt(action, c.name), c.number);
        EXPECT_EQ(GetParamInt(action.params, c.name), c.number);
    }
}

}  // namespace
