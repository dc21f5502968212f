/*
 * Checks what the world-object records hold after reading an empty element or the world_object.xml
 * fixture, and what they write back. NonZeroValues turns a record into a map of its non-zero
 * values, so a whole set of defaults is compared at once against the two tables below. The
 * fixture's three states are addressed by position: the first is richly filled, the second stays
 * at its defaults, and the third carries keys that no member claims. Changing their order in the
 * fixture breaks these tests.
 */
#include "data/WorldObjectRecords.h"

#include <gtest/gtest.h>

#include "tests/data/RecordTestUtil.h"
#include "xml/XmlFiles.h"

namespace {

using record_test::NonZeroValues;
using record_test::Read;
using record_test::ValueMap;

// Keys are member paths, with a slash before a nested member. A member missing from this table is
// expected to be zero or empty, so a new non-zero default has to be added here. The table serves
// both the empty element and the fixture's second state.
const ValueMap kStateDefaults = {
    {"distortion_speed/x", "5"},           {"distortion_speed/y", "5"},
    {"discord_template", "-1"},            {"over_sprite_change_speed", "400"},
    {"particle_fast_stop", "1"},           {"jump_to_state", "-1"},
    {"set_enable", "-1"},                  {"hint_check_game", "-1"},
    {"inventory_cast_move_time", "-1"},    {"sound_fx_volume_on_open_frame", "100"},
    {"sound_fx_volume_without_frame", "100"}, {"speed_iterate", "300"},
    {"set_player1_scene", "-1"},           {"set_player2_scene", "-1"},
    {"iterate_gui_item_skin", "-1"},       {"swap_sprite_pos_offset_speed", "300"},
    {"static_text/size/x", "400"},         {"static_text/size/y", "16"},
    {"static_text/scale", "1"},            {"static_text/align", "TS_ALIGNLEFT | TS_ALIGNTOP"},
    {"sprite_inventory_pos/x", "9999"},    {"sprite_inventory_pos/y", "9999"},
    {"position/x", "999999"},              {"position/y", "999999"},
    {"angle", "999999"},                   {"set_game_blackout", "256"},
    {"auto_change_player", "-1"},
};

// The same kind of table for the description around the states. Several flags here start at 1, so
// an absent element means on for them, not off.
const ValueMap kDescriptionDefaults = {
    {"inventory_add_cnt", "1"},     {"layer", "1"},
    {"decor", "1"},                 {"hide_alpha", "255"},
    {"start_fly_pos/x", "9999"},    {"start_fly_pos/y", "9999"},
    {"inventory_use_hide_timer", "-1"}, {"start_game", "-1"},
    {"drag", "1"},                  {"match3_autofind_delete_object", "1"},
    {"kill_sound_state", "-1"},     {"particle_inventory_kill/loop", "1"},
    {"particle_inventory_add/loop", "1"},
};

TEST(WorldObjectRecords, EmptyElementsGiveTheConstructionValues) {
    EXPECT_EQ(NonZeroValues(Read<TStateHidingObjDesc>("<states/>")), kStateDefaults);
    EXPECT_EQ(NonZeroValues(Read<THidingObjectDesc>("<object/>")), kDescriptionDefaults);
    EXPECT_EQ(NonZeroValues(Read<TActivateObj>("<object/>")),
              (ValueMap{{"game_n", "-1"}, {"special_iter", "-1"}, {"process_iterate", "1"}}));
    // An empty map means that SpecificDialog has no non-zero default.
    EXPECT_TRUE(NonZeroValues(Read<SpecificDialog>("<specific_dlg/>")).empty());
}

TEST(WorldObjectRecords, DescriptionFileReadsStatesInOrderAndKeepsExtras) {
    THidingObjectDesc desc;
    ASSERT_TRUE(LoadXmlRecord(desc, record_test::FixturePath("world_object.xml").c_str()));
    EXPECT_EQ(desc.name, "door");
    EXPECT_EQ(desc.layer, 4);
    // decor starts at 1, as does the loop of particle_inventory_add below, so these two checks
    // also hold when the fixture leaves the values out.
    EXPECT_TRUE(desc.decor);
    EXPECT_EQ(desc.particle_inventory_add.name, "sparks");
    EXPECT_TRUE(desc.particle_inventory_add.loop);
    EXPECT_EQ(desc.particle_inventory_add.sound.name, "ding");
    // ASSERT, because the code below indexes up to states[2] and must not run on a shorter list.
    ASSERT_EQ(desc.states.size(), 3u);  // items are read whatever their element names

    const TStateHidingObjDesc& first = desc.states[0];
    EXPECT_EQ(first.mode, "Click");
    EXPECT_EQ(first.position, (engVector{10, 20}));
    // 999999 is the default from kStateDefaults: reading a position of 10, 20 leaves the angle
    // unset.
    EXPECT_EQ(first.angle, 999999.0f);
    EXPECT_EQ(first.cross_anim.type, 2);
    EXPECT_EQ(first.cross_anim.name, "swing");
    // The gui-item casts read their values from attributes only.
    ASSERT_EQ(first.iterate_gui_item_list.size(), 2u);
    EXPECT_EQ(first.iterate_gui_item_list[0].ctrl_cast, "c1");
    EXPECT_EQ(first.iterate_gui_item_list[0].object, "o1");
    EXPECT_EQ(first.iterate_gui_item_list[0].n, 5);
    // The second cast stays at its defaults, an empty ctrl_cast and an n of -1.
    EXPECT_EQ(first.iterate_gui_item_list[1].ctrl_cast, "");
    EXPECT_EQ(first.iterate_gui_item_list[1].n, -1);
    ASSERT_EQ(first.activated_objects.size(), 1u);
    EXPECT_EQ(first.activated_objects[0].game_n, 2);
    // game_n was replaced by 2 while special_iter keeps its -1, so members are defaulted one by
    // one.
    EXPECT_EQ(first.activated_objects[0].special_iter, -1);
    // A message's target comes from the attribute; a child "name" names no member.
    ASSERT_EQ(first.messages.size(), 1u);
    EXPECT_EQ(first.messages[0].name, "ENGINE");
    EXPECT_EQ(first.messages[0].msg, "GM_STARTGAME");
    EXPECT_EQ(first.messages[0].int1, 66);
    // The actions belong to the state's action holder and keep their own extra values.
    ASSERT_EQ(first.actions.size(), 1u);
    EXPECT_EQ(first.actions[0].event, "Click");
    EXPECT_EQ(first.actions[0].type, "PlayMovie");
    // An action keeps its extra values in two separate maps: movie is found in attributes and
    // delay in params.
    EXPECT_EQ(first.actions[0].attributes.at("movie"), "intro");
    EXPECT_EQ(first.actions[0].params.at("delay"), "2");
    ASSERT_EQ(first.tweens_loop.size(), 1u);
    // tweens_loop is a list of lists: one group here, holding two tweens in order.
    ASSERT_EQ(first.tweens_loop[0].size(), 2u);
    EXPECT_EQ(first.tweens_loop[0][0].type, "alpha");
    EXPECT_EQ(first.tweens_loop[0][1].duration, 1.0f);
    EXPECT_EQ(first.tweens_loop[0][1].type_int, "ease_outSin");
    // Whatever a member or the action holder has taken must not also be kept as an extra, or it
    // would be written twice.
    EXPECT_TRUE(first.extra_values.elements.empty());

    EXPECT_EQ(NonZeroValues(desc.states[1]), kStateDefaults);

    const TStateHidingObjDesc& third = desc.states[2];
    // An explicit 0 has to stay distinct from the default of -1.
    EXPECT_EQ(third.jump_to_state, 0);
    // Whole maps are compared, so a known key that leaked into the extras would fail as well.
    // Attributes and child elements are kept apart so that each can be written back in its own
    // form.
    EXPECT_EQ(third.extra_values.attributes,
              (std::map<std::string, std::string>{{"gametype_2010_need_pos", "1"}}));
    EXPECT_EQ(third.extra_values.elements,
              (std::map<std::string, std::string>{{"gametype_2010_moveable", "1"},
                                                  {"gametype_2010_visible_objs", "a|b"}}));
}

TEST(WorldObjectRecords, StatesAreWrittenAsStatesWithTheirExtras) {
    THidingObjectDesc desc;
    ASSERT_TRUE(LoadXmlRecord(desc, record_test::FixturePath("world_object.xml").c_str()));
    const std::string written = record_test::Write(desc, "object");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(written.c_str()));
    pugi::xml_node states = doc.child("object").child("states");
    EXPECT_STREQ(states.attribute("size").value(), "3");
    int count = 0;
    for (pugi::xml_node item : states.children()) {
        // Reading accepts items under other element names, but writing gives every item the name
        // states, the same as the list around them.
        EXPECT_STREQ(item.name(), "states");
        ++count;
    }
    EXPECT_EQ(count, 3);
    pugi::xml_node third = states.last_child();
    // The extras return in the form they were read in: the first as an attribute, the second as a
    // child element.
    EXPECT_STREQ(third.attribute("gametype_2010_need_pos").value(), "1");
    EXPECT_STREQ(third.child("gametype_2010_visible_objs").text().get(), "a|b");

    // Copies carry the action list and the extras along.
    const THidingObjectDesc copy = desc;
    EXPECT_EQ(copy.states[0].actions.size(), 1u);
    EXPECT_EQ(copy.states[2].extra_values, desc.states[2].extra_values);
}

TEST(WorldObjectRecords, StaticTextDefaults) {
    const StaticText text = Read<StaticText>("<static_text><text>hi</text></static_text>");
    // Only the text is given, so the other members keep their defaults. The same values stand
    // under static_text in kStateDefaults; a changed default has to be updated in both places.
    EXPECT_EQ(text.size, (engVector{400, 16}));
    EXPECT_EQ(text.scale, 1.0f);
    EXPECT_EQ(text.align, "TS_ALIGNLEFT | TS_ALIGNTOP");
}

}  // namespace
