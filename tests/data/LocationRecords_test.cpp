/*
 * Checks the XML records that describe locations, their games and scenes: what an empty element
 * yields, what a complete fixture file yields, and that objects nest and survive being written and
 * read again. Default tables shared between the tests hold the flattened non-zero values, so an
 * element that sets nothing can be compared as a whole. The values expected from location_main.xml
 * are repeated here as literals, so that fixture and these assertions have to change together.
 */
#include "data/LocationRecords.h"

#include <gtest/gtest.h>

#include "data/ParamLookup.h"
#include "tests/data/RecordTestUtil.h"
#include "xml/XmlFiles.h"

namespace {

using record_test::NonZeroValues;
using record_test::Read;
using record_test::ValueMap;

// Flattened construction values of a game, keyed by member path. A vector gives one row for each
// component, and members that start at zero, false or empty have no row.
const ValueMap kGameDefaults = {
    {"starting_default_game_n", "-1"}, {"return_to_game_n", "-1"},
    {"easy_game", "-1"},               {"hard_game", "-1"},
    {"sub_game_translate", "-1"},      {"back_width", "1280"},
    {"back_height", "800"},            {"exit_to", "-1"},
    {"game_time", "10"},               {"exit_pos_before/x", "10000"},
    {"exit_pos_before/y", "10000"},    {"exit_pos_after/x", "10000"},
    {"exit_pos_after/y", "10000"},     {"activation_scale_pos/x", "-1"},
    {"activation_scale_pos/y", "-1"},  {"swap_player_game", "-1"},
    {"anim_translate_arrow", "translate_arrow"},
    {"blackout", "-1"},                {"show_reset_info", "1"},
    {"special_scale_effect/up_max", "1"},   {"special_scale_effect/down_max", "1"},
    {"special_scale_effect/up_speed", "1"}, {"special_scale_effect/down_speed", "1"},
};

// Used for a block read alone, for the block nested in a sub-game description and for one read
// from the fixture file, so a changed default is edited in one place.
const ValueMap kFrameBlockDefaults = {
    {"window_pos_before/x", "10000"},   {"window_pos_before/y", "10000"},
    {"window_pos_after/x", "10000"},    {"window_pos_after/y", "10000"},
    {"button_delta/x", "9999"},         {"button_delta/y", "9999"},
    {"button_before_delta/x", "10000"}, {"button_before_delta/y", "10000"},
    {"button_after_delta/x", "10000"},  {"button_after_delta/y", "10000"},
    {"button_close_layer", "-1"},       {"expanding_sprite_layer", "-1"},
    {"frame_before_width", "10000"},    {"frame_before_height", "10000"},
    {"frame_after_width", "10000"},     {"frame_after_height", "10000"},
    {"delta_expanding_sprite/x", "9999"}, {"delta_expanding_sprite/y", "9999"},
};

TEST(LocationRecords, EmptyElementsGiveTheConstructionValues) {
    EXPECT_EQ(NonZeroValues(Read<TGame>("<Game/>")), kGameDefaults);
    EXPECT_EQ(NonZeroValues(Read<TSubGameBlock>("<block/>")), kFrameBlockDefaults);
    // A sub-location starts enabled and with n at -1, so leaving out either element differs from
    // writing 0.
    EXPECT_EQ(NonZeroValues(Read<TSubLocation>("<SubLocation/>")),
              (ValueMap{{"n", "-1"}, {"enable_default", "1"}}));

    // The nested block has the same defaults under a longer path: "button_delta/x" becomes
    // "sub_game_block/button_delta/x" with the value 9999. The other three rows belong to the
    // description itself.
    ValueMap sub_game = {{"game", "-1"}, {"sublocation", "-1"}, {"subgame_template_number", "-1"}};
    for (const auto& [path, value] : kFrameBlockDefaults) sub_game["sub_game_block/" + path] = value;
    EXPECT_EQ(NonZeroValues(Read<TSubGameDesc>("<subgame/>")), sub_game);

    EXPECT_EQ(NonZeroValues(Read<TWorldField>("<field/>")), (ValueMap{{"index", "-1"}}));
    EXPECT_EQ(NonZeroValues(Read<THOObject>("<object/>")), (ValueMap{{"visible", "1"}}));
    // An empty map means that these two records start with zero, false or empty members
    // throughout.
    EXPECT_TRUE(NonZeroValues(Read<TPlayerBlockDesc>("<block/>")).empty());
    EXPECT_TRUE(NonZeroValues(Read<TInventoryFinish>("<kill_inventory/>")).empty());
}

TEST(LocationRecords, MainFileReadsWithItsDefaults) {
    TLocation location;
    ASSERT_TRUE(LoadXmlRecord(location, record_test::FixturePath("location_main.xml").c_str()));
    EXPECT_EQ(location.TechName, "Library");
    EXPECT_EQ(location.MusicArray, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(location.PauseMusicArray, (std::vector<float>{2.5f}));
    ASSERT_EQ(location.Players_Desc_Blocks.size(), 1u);
    EXPECT_EQ(location.Players_Desc_Blocks[0].comics, (std::vector<std::string>{"page1", "page2"}));
    EXPECT_EQ(location.Players_Desc_Blocks[0].Default_Game, 3);
    ASSERT_EQ(location.Subgame_Desc_Blocks.size(), 1u);
    // Equality with the whole table shows that this block exists in the list while still holding
    // every default.
    EXPECT_EQ(NonZeroValues(location.Subgame_Desc_Blocks[0]), kFrameBlockDefaults);

    ASSERT_EQ(location.Location.size(), 2u);
    const TSubLocation& first = location.Location[0];
    // The first sub-location shows the construction values, the second one values that differ from
    // them in both members.
    EXPECT_EQ(first.n, -1);
    EXPECT_TRUE(first.enable_default);
    EXPECT_EQ(location.Location[1].n, 4);
    EXPECT_FALSE(location.Location[1].enable_default);

    ASSERT_EQ(first.Games.size(), 2u);
    const TGame& game = first.Games[0];
    EXPECT_EQ(game.n, 3);
    EXPECT_TRUE(game.Location);  // a bool here, a list of sub-locations in the location
    EXPECT_EQ(game.game_type, 0);
    // The game gives its own n, yet game_time and back_width still show the values of
    // kGameDefaults: members are filled one by one and the rest stay as constructed.
    EXPECT_EQ(game.game_time, 10);
    EXPECT_EQ(game.back_width, 1280.0f);
    ASSERT_EQ(game.diffuculty_phases.size(), 2u);  // "difficulty_phases" names no member
    EXPECT_EQ(game.diffuculty_phases[1].path, "hard.xml");
    EXPECT_EQ(game.clip_params.left, 10);
    EXPECT_EQ(game.clip_params.bottom, 200);
    ASSERT_EQ(game.SoundsBack.sounds.size(), 1u);
    EXPECT_TRUE(game.SoundsBack.sounds[0].loop);
    EXPECT_TRUE(game.SoundsBack.play_all);
    ASSERT_EQ(game.iterated_objects.size(), 1u);
    EXPECT_EQ(game.iterated_objects[0].type, "door");
    EXPECT_EQ(game.iterated_objects[0].game_n, -1);
    EXPECT_TRUE(game.iterated_objects[0].process_iterate);
    // The free-form parameters are queried by name through the lookup helpers: one returns the
    // text stored under the name, the other answers whether a switch is on.
    EXPECT_EQ(GetParam(game.game_params, "level_time_text_ctrl"), "timer");
    EXPECT_TRUE(HasParamSwitch(game.game_params, "Disable_Back_Sound"));
    // The second game in the same list matches the default table, so nothing set for the first one
    // carries over to it.
    EXPECT_EQ(NonZeroValues(first.Games[1]), kGameDefaults);
}

// An object holds a list of objects of its own type, so reading and writing have to recurse. The
// sample goes three levels down, from a through b to c.
TEST(LocationRecords, SceneObjectsNestToAnyDepth) {
    const char* xml =
        "<Scene><fields size='1'><field><index>0</index><rect><left>1</left><right>5</right></rect>"
        "<objects size='1'><object><name>a</name><objects size='1'><object><name>b</name>"
        "<objects size='1'><object><name>c</name><visible>0</visible></object></objects>"
        "</object></objects></object></objects></field></fields></Scene>";
    const THOScene scene = Read<THOScene>(xml);
    ASSERT_EQ(scene.fields.size(), 1u);
    EXPECT_EQ(scene.fields[0].index, 0);
    EXPECT_EQ(scene.fields[0].rect.right, 5);
    // at() throws when a level is missing, which gtest reports as a failure of this test instead
    // of an access past the end of a list.
    const THOObject& a = scene.fields[0].objects.at(0);
    const THOObject& c = a.objects.at(0).objects.at(0);
    EXPECT_EQ(c.name, "c");
    // Only c is given a visible of 0; its outermost ancestor a keeps the default, so the flag
    // stays with the object that sets it.
    EXPECT_FALSE(c.visible);
    EXPECT_TRUE(a.visible);

    // Written back and read again, all three levels survive.
    const std::string written = record_test::Write(scene, "Scene");
    EXPECT_EQ(Read<THOScene>(written.c_str()).fields[0].objects[0].objects[0].objects[0].name, "c");
}

TEST(LocationRecords, SceneAnimationList) {
    const TSceneAnimations animations = Read<TSceneAnimations>(
        "<Animations><Objects size='2'><object><name>fire</name><type>1</type></object>"
        "<object><name>rain</name><type>3</type><loop>1</loop><position x='4' y='5'/></object>"
        "</Objects></Animations>");
    ASSERT_EQ(animations.Objects.size(), 2u);
    EXPECT_EQ(animations.Objects[1].type, 3);
    EXPECT_TRUE(animations.Objects[1].loop);
    // A position written as x and y attributes of one element fills both components.
    EXPECT_EQ(animations.Objects[1].position, (engVector{4, 5}));
}

}  // namespace
