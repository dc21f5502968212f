// Construction values of the bound records: a record read from an element that names none of its
// members keeps them, including the run-time fields that have no XML name, and a copy keeps them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/TweenTransform.h"
#include "data/CommonRecords.h"
#include "data/GlobalMapRecords.h"
#include "data/HintRecords.h"
#include "data/LocationRecords.h"
#include "data/MiniGameRecords.h"
#include "data/ParamRecords.h"
#include "tests/data/RecordTestUtil.h"

namespace {

using record_test::Read;

// One row of the table below. The value is fetched through a function and widened to double, so
// that int, float and bool members can share one table. A double holds each 32-bit integer and
// each float exactly, so values such as 2147483647 and 0xFFFFFFFF lose nothing on the way.
struct NumberCase {
    const char* what;
    std::function<double()> got;
    double expected;
};

// Each record is read from an element without attributes or children, so whatever it holds
// afterwards comes from its construction and was not overwritten by the reader. Records nested in
// others, such as the block inside TSubGameDesc or the transition inside TGlobalMapSub, must keep
// their values in the same way.
TEST(ConstructionValues, NumbersKeptWhenTheElementIsEmpty) {
    const TweenTransform tween = Read<TweenTransform>("<transform/>");
    const TSubGameBlock block = Read<TSubGameBlock>("<block/>");
    const TSubGameDesc sub = Read<TSubGameDesc>("<subgame/>");
    const TConversation line = Read<TConversation>("<Conversation/>");
    const TImage image = Read<TImage>("<image/>");
    const TGlobalMapSub map = Read<TGlobalMapSub>("<sub/>");
    const TSpriteStates sprite = Read<TSpriteStates>("<Sprite/>");
    const TCellCounterGui counter = Read<TCellCounterGui>("<counter/>");
    // Constructed directly, not read, so its rows show the plain construction values.
    const THintDesc hint{};
    // The functions capture the records above by reference and must be called while those are in
    // scope. A row that adds several fields expects 0 in each of them. A float member needs its
    // expected value written as a float: 0.1f widened to double differs from 0.1 by about 1.5e-9,
    // far more than EXPECT_DOUBLE_EQ allows.
    const NumberCase cases[] = {
        {"TweenTransform duration", [&] { return tween.duration; }, 1.0},
        {"TweenTransform delay", [&] { return tween.delay; }, 0},
        {"TSubGameBlock window_pos_before.x", [&] { return block.window_pos_before.x; }, 10000},
        {"TSubGameBlock window_pos_after.y", [&] { return block.window_pos_after.y; }, 10000},
        {"TSubGameBlock button_delta.x", [&] { return block.button_delta.x; }, 9999},
        {"TSubGameBlock button_before_delta.y", [&] { return block.button_before_delta.y; }, 10000},
        {"TSubGameBlock button_after_delta.x", [&] { return block.button_after_delta.x; }, 10000},
        {"TSubGameBlock button_close_layer", [&] { return block.button_close_layer; }, -1},
        {"TSubGameBlock frame_before_width", [&] { return block.frame_before_width; }, 10000},
        {"TSubGameBlock frame_after_height", [&] { return block.frame_after_height; }, 10000},
        {"TSubGameBlock delta_expanding_sprite.y", [&] { return block.delta_expanding_sprite.y; }, 9999},
        {"TSubGameBlock expanding_sprite_layer", [&] { return block.expanding_sprite_layer; }, -1},
        {"TSubGameDesc game", [&] { return sub.game; }, -1},
        {"TSubGameDesc sublocation", [&] { return sub.sublocation; }, -1},
        {"TSubGameDesc subgame_template_number", [&] { return sub.subgame_template_number; }, -1},
        {"TSubGameDesc sub_game_block.window_pos_before.x", [&] { return sub.sub_game_block.window_pos_before.x; }, 10000},
        {"TSubGameDesc run-time flag", [&] { return sub.runtimeFlag; }, 0},
        {"TSubGameDesc run-time values", [&] { return sub.runtimeValue + sub.runtimeValue2; }, 0},
        {"TConversation time", [&] { return line.time; }, 2},
        {"TConversation image handle", [&] { return line.image.handle; }, -1},
        {"TImage handle", [&] { return image.handle; }, -1},
        {"TImage handle2", [&] { return image.handle2; }, -1},
        {"TImage run state", [&] { return image.runState + image.runTime + image.runTime2; }, 0},
        {"TImage sound period flag", [&] { return image.sound.periodArmed; }, 1},
        {"TSoundDesc period flag", [&] { return TSoundDesc{}.periodArmed; }, 1},
        {"TGlobalMapSub n", [&] { return map.n; }, -1},
        {"TGlobalMapSub sub_location", [&] { return map.sub_location; }, -1},
        {"TGlobalMapSub start_game", [&] { return map.start_game; }, -1},
        {"TGlobalMapSub flag 1", [&] { return map.runtimeFlags[0]; }, 0},
        {"TGlobalMapSub flag 2", [&] { return map.runtimeFlags[1]; }, 0},
        {"TGlobalMapSub flag 3", [&] { return map.runtimeFlags[2]; }, 1},
        {"TGlobalMapSub flag 4", [&] { return map.runtimeFlags[3]; }, 0},
        {"TGlobalMapSub transition dst_room", [&] { return map.transition.dst_room; }, -1},
        {"TGlobalMapSub transition flag", [&] { return map.transition.runtimeFlag; }, 1},
        {"TSpriteStates parent", [&] { return sprite.parent; }, 2147483647},
        {"TSpriteStates angles", [&] { return sprite.angles; }, 1},
        {"TSpriteStates visible", [&] { return sprite.visible; }, 1},
        {"TSpriteStates speed", [&] { return sprite.speed; }, 1.0},
        {"TSpriteStates drawing alpha", [&] { return sprite.drawAlpha; }, 255},
        {"TSpriteStates colour", [&] { return sprite.DrawColour(); }, 0xFFFFFFFFu},
        {"TSpriteStates particle_fx emitter", [&] { return sprite.particleFxEmitter; }, -1},
        {"TSpriteStates particle_fx_highlight emitter", [&] { return sprite.particleFxHighlightEmitter; }, -1},
        {"TSpriteStates second alpha", [&] { return sprite.drawAlpha2; }, 255},
        {"TSpriteStates run-time scale", [&] { return sprite.m_fScale; }, 1},
        {"TSpriteStates run-time index", [&] { return sprite.m_nRunningNumber; }, -1},
        {"TSpriteStates parent index", [&] { return sprite.parentIndex; }, -1},
        {"TCellCounterGui run-time value", [&] { return counter.runtimeValue; }, -1},
        {"THintDesc range_arrow_modulations", [&] { return hint.range_arrow_modulations; }, 10},
        {"THintDesc coeff_speed_arrow_modulations", [&] { return hint.coeff_speed_arrow_modulations; }, 0.1f},
    };
    // The functions run only here; the streamed text is what identifies the failing row, since all
    // rows share this line.
    for (const NumberCase& c : cases) EXPECT_DOUBLE_EQ(c.got(), c.expected) << c.what;
}

TEST(ConstructionValues, TextsKeptWhenTheElementIsEmpty) {
    const TUniVec value = Read<TUniVec>("<value/>");
    EXPECT_EQ(value.ctrl_title, "token");
    EXPECT_EQ(value.ctrl_desc, "text");
    // The wide texts start out empty, even though the title and description beside them have
    // default words.
    EXPECT_TRUE(value.wideTitle.empty() && value.wideDesc.empty() && value.wideValue.empty());
    // The default curve has to survive the read as well; a record that lost it would hand an empty
    // name to the easing lookup.
    EXPECT_EQ(Read<TweenTransform>("<transform/>").type_int, "ease_outSin");
}

TEST(ConstructionValues, CopiesKeepTheRunTimeFields) {
    TSpriteStates sprite;
    // A fractional value is chosen on purpose: the colour takes the whole part, 128 = 0x80, as its
    // top byte, where rounding would give 129 = 0x81. The other three bytes stay at 0xFF.
    sprite.drawAlpha = 128.7f;
    sprite.particleFxEmitter = 3;
    // Copied after the changes, so a copy that fell back to construction values would show -1 for
    // the emitter and 0xFFFFFFFF for the colour.
    TSpriteStates copy = sprite;
    EXPECT_EQ(copy.particleFxEmitter, 3);
    EXPECT_EQ(copy.DrawColour(), 0x80FFFFFFu);
    std::vector<TImage> images(2);
    // Only the second element is changed. The copied vector must then show 7 there and the
    // construction value -1 in the first, so both a set field and an untouched one are followed
    // through an element-wise copy.
    images[1].handle2 = 7;
    const std::vector<TImage> copied = images;
    EXPECT_EQ(copied[1].handle2, 7);
    EXPECT_EQ(copied[0].handle2, -1);
}

}  // namespace
