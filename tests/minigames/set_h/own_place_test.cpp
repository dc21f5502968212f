// The games of set H that resolve no "parent" on the harness: a sprite whose "parent" names the
// "id" of another sprite is drawn at its own place and takes the pointer's image there, not where
// that sprite would put it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

constexpr float kOwnPlaceOriginX = 300, kOwnPlaceOriginY = 200, kOwnPlaceSide = 24;
const engVector kOwnPlace{40, 40}, kOtherPlace{200, 100};

struct OwnPlaceCase {
    const char* game;
    int type;
    int mutex;              // the probed sprite's kind in that game
    int layer = 0;          // its "sequence" (a layer or a level)
    bool relativeRule = false;  // "type_no_demo"
    int frames = 50;        // past the game's input gate
    const char* sequence = "";  // the "Memory_Desc" entry of level 1
};

class OwnPlaceTest : public SetHGameTest<CTemplateMiniGame, 0>, public ::testing::WithParamInterface<OwnPlaceCase> {};

MiniGameFixture OwnPlaceFixture(const OwnPlaceCase& c) {
    TWordsDesc description;
    description.Puzzle.field_data.position = {kOwnPlaceOriginX, kOwnPlaceOriginY};
    description.type_no_demo = c.relativeRule;
    if (*c.sequence) description.Memory_Desc.push_back({c.sequence, 1});
    TSpriteStates probed;
    probed.id = 1;
    probed.mutex = c.mutex;
    probed.parent = 9;
    probed.position = kOwnPlace;
    probed.sequence = c.layer;
    probed.brush = 1;
    probed.first_state = 1;
    probed.need_state = 2;  // a linked state sprite not yet right
    probed.max_height = probed.min_height = kOwnPlace.y;  // a drifting object that stays where it is
    probed.States = {"op_piece", "op_piece", "op_piece_hover", "op_piece", "op_piece", "op_piece"};
    TSpriteStates other;
    other.id = 9;
    other.position = kOtherPlace;
    other.States = {"op_other", "op_other"};
    description.Sprites_Desc_States = {other, probed};
    const std::map<std::string, MiniGameFixture::Picture> pictures = {
        {"op_piece", {24, 24, 0xFF40A060}}, {"op_piece_hover", {24, 24, 0xFF60C080}}, {"op_other", {24, 24, 0xFF404040}}};
    return template_fixture::Describe(description, pictures);
}

TEST_P(OwnPlaceTest, ASpriteWithAParentIsDrawnAndHoveredAtItsOwnPlace) {
    const OwnPlaceCase& c = GetParam();
    ASSERT_TRUE(MakeOfType(c.type, OwnPlaceFixture(c), c.frames));
    TSpriteStates& probed = Sprite(1);
    const engVector drawn{kOwnPlaceOriginX + kOwnPlace.x, kOwnPlaceOriginY + kOwnPlace.y};
    harness->move(drawn.x + kOwnPlaceSide / 2, drawn.y + kOwnPlaceSide / 2);
    harness->frames(2);
    EXPECT_EQ(probed.m_nImage, 2) << "the pointer over the place it is drawn at";
    const std::vector<engVector> corners = SpriteQuadCorners(*harness, probed.m_vImages[TSpriteStates::kStatesList][0]);
    EXPECT_EQ(corners, (std::vector<engVector>{drawn})) << "drawn at the field origin plus its own place";
}

INSTANTIATE_TEST_SUITE_P(
    SetH, OwnPlaceTest,
    ::testing::Values(OwnPlaceCase{"Rotor", 177, 50, 0, true}, OwnPlaceCase{"SwitchGrid", 176, 10},
                      OwnPlaceCase{"ProgrammedWalk", 175, 20}, OwnPlaceCase{"DriftingLayers", 170, 200, 1},
                      OwnPlaceCase{"SequenceLevels", 161, 5, 1, false, 70, "5"}, OwnPlaceCase{"SlotsAndBelt", 156, 3},
                      OwnPlaceCase{"PlaceThenSwap", 155, 5, 1}, OwnPlaceCase{"LinkedStates", 154, 5}),
    [](const ::testing::TestParamInfo<OwnPlaceCase>& info) { return std::string(info.param.game); });

}  // namespace
