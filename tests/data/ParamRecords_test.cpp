/*
 * Checks how parameter records are looked up, nested, aliased and defaulted. Most tests build a
 * record from inline XML with Read and then inspect its members, while the key:value test works on
 * a plain list of strings. Where the written form matters, the record goes back through Write or
 * NonZeroValues, so element names and order are checked too.
 */
#include "data/ParamRecords.h"

#include <gtest/gtest.h>

#include "data/ParamLookup.h"
#include "tests/data/RecordTestUtil.h"

namespace {

using record_test::Read;

TEST(ParamRecords, GroupsAreFoundByExactNameFirstMatchWins) {
    // Two groups share the name Map and a third differs in case alone, which separates first-match
    // from last-match and exact from case-blind comparison.
    const GameDefBehavior behavior = Read<GameDefBehavior>(
        "<Behavior><params size='3'>"
        "<param><name>Map</name><value>first</value></param>"
        "<param><name>map</name><value>lower</value></param>"
        "<param><name>Map</name><value>second</value></param>"
        "</params></Behavior>");
    TParam out;
    // A marker that must survive the failed look-ups below: a miss returns false and leaves the
    // output as it was.
    out.value = "untouched";
    EXPECT_FALSE(FindParamGroup(behavior.params, "Sounds", out));
    // A prefix and a name with a trailing space both miss, so names are compared whole and
    // untrimmed.
    EXPECT_FALSE(FindParamGroup(behavior.params, "Ma", out));
    EXPECT_FALSE(FindParamGroup(behavior.params, "Map ", out));
    EXPECT_EQ(out.value, "untouched");
    ASSERT_TRUE(FindParamGroup(behavior.params, "Map", out));
    EXPECT_EQ(out.value, "first");
    ASSERT_TRUE(FindParamGroup(behavior.params, "map", out));
    EXPECT_EQ(out.value, "lower");
    // The XML has no params2, so the list is empty and the pointer form reports the miss as null.
    EXPECT_EQ(FindParamGroupPtr(behavior.params2, "Map"), nullptr);
}

TEST(ParamRecords, GroupsNestThreeLevelsDeep) {
    const char* xml =
        "<param><name>a</name><params size='1'><param><name>b</name><params size='1'>"
        "<param><name>c</name><vec_val5 x='1' y='2'/><points2 size='1'><eng_vector><x>3</x></eng_vector>"
        "</points2></param></params></param></params></param>";
    const TParam group = Read<TParam>(xml);
    const TParam& c = group.params.at(0).params.at(0);
    EXPECT_EQ(c.name, "c");
    // This vector gives its coordinates as attributes, while the one in points2 uses a child
    // element. Both forms have to be read.
    EXPECT_EQ(c.vec_val5, (engVector{1, 2}));
    // The point names x alone, so y keeps its 0.
    EXPECT_EQ(c.points2.at(0), (engVector{3, 0}));
    const TParam again = Read<TParam>(record_test::Write(group, "param").c_str());
    EXPECT_EQ(again.params.at(0).params.at(0).vec_val5, (engVector{1, 2}));
}

TEST(ParamRecords, KeyValueParameters) {
    const std::vector<std::string> entries = {
        "Disable_Back_Sound", "speed:12", "speed:99", "a:b:c", "ends:", "::lead:x", "Size:3", "name:",
    };
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"speed", "12"},  // first match wins
        {"a", "b"},       // further pieces are ignored
        {"ends", ""},     // one piece never matches
        {"lead", "x"},    // empty pieces are skipped
        {"size", ""},     // case matters
        {"Disable_Back_Sound", ""},
        {"spee", ""},
        {"", ""},
    };
    // A missing key and a key without a value both give an empty string, so a caller can't tell
    // them apart here.
    for (const Case& c : cases) EXPECT_EQ(GetParam(entries, c.key), c.value) << c.key;
    EXPECT_EQ(GetParam(entries, nullptr), "");
    EXPECT_TRUE(HasParamSwitch(entries, "Disable_Back_Sound"));
    // The list holds "speed:12", yet the switch is not found: a switch has to match the entry as a
    // whole, not its key.
    EXPECT_FALSE(HasParamSwitch(entries, "speed"));
}

TEST(ParamRecords, ConditionAliasesFillOneMember) {
    struct Case {
        const char* xml;
        int min, max;
    } cases[] = {
        {"<condition><min_satate>2</min_satate><max_state>5</max_state></condition>", 2, 5},
        {"<condition><min_state>2</min_state><min_satate>3</min_satate></condition>", 3, 0},
        {"<condition><max_satate>7</max_satate><max_state>4</max_state></condition>", 0, 4},
    };
    // When both spellings appear, the later one in the input wins: 2 then 3 gives a minimum of 3,
    // and 7 then 4 gives a maximum of 4.
    for (const Case& c : cases) {
        const Condition condition = Read<Condition>(c.xml);
        EXPECT_EQ(condition.min_state, c.min) << c.xml;
        EXPECT_EQ(condition.max_state, c.max) << c.xml;
    }
    Condition condition;
    condition.object = "o";
    condition.min_state = 1;
    condition.max_state = 2;
    // Writing emits both spellings with the same value, in byte order of their names, so
    // max_satate comes before max_state.
    EXPECT_EQ(record_test::Write(condition, "condition"),
              "<condition><max_satate>2</max_satate><max_state>2</max_state><min_satate>1</min_satate>"
              "<min_state>1</min_state><object>o</object></condition>");
}

TEST(ParamRecords, TweenDefaultsAndQueues) {
    const GuiObjectTween tween = Read<GuiObjectTween>(
        "<ctrl><name>logo</name><tweens_translate size='2'>"
        "<queue size='1'><transform><type>scale</type><param3>1</param3></transform></queue>"
        "<queue size='0'/></tweens_translate></ctrl>");
    EXPECT_EQ(tween.default_alpha, 255);
    ASSERT_EQ(tween.tweens_translate.size(), 2u);
    ASSERT_EQ(tween.tweens_translate[0].size(), 1u);
    const TweenTransform& step = tween.tweens_translate[0][0];
    EXPECT_EQ(step.type, "scale");
    // The parameters stay text, unlike duration and delay, which are numbers.
    EXPECT_EQ(step.param3, "1");
    EXPECT_EQ(step.duration, 1.0f);
    EXPECT_EQ(step.delay, 0.0f);
    EXPECT_EQ(step.type_int, "ease_outSin");
    // An empty queue still takes its place in the list, so later queues keep their index.
    EXPECT_TRUE(tween.tweens_translate[1].empty());
    // delay is 0 and therefore missing from the map. Comparing the whole map also catches a new
    // non-zero default.
    EXPECT_EQ(record_test::NonZeroValues(Read<TweenTransform>("<transform/>")),
              (record_test::ValueMap{{"duration", "1"}, {"type_int", "ease_outSin"}}));
}

}  // namespace
