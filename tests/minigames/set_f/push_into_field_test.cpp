// The push into a field (242) on the harness: the pointer resting on a stone pushes it straight away
// at 2 x "speed" a second; a push ends at "max_height" from its start or before the obstacle and can
// start again; a step whose place enters the field is received even when it was refused; the field
// shows its next image per stone; a stone of a speed below 0 goes toward the pointer; pushes that
// cannot move a stone end at once; the drawing, the saved text and the reset.
#include <cmath>
#include <string>

#include "minigames/set_f/MoveSptToField.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kPushType = 242;
class PushIntoFieldTest : public SetFTest<CMoveSptToField> {
protected:
    // Frames, at most `most`, until the piece is received (hidden) or the window closes; true when
    // it was received with the game still there to be looked at.
    bool UntilReceived(size_t piece, int most) {
        for (int i = 0; i < most; ++i) {
            harness->frame();
            if (Closed()) return false;
            if (!Sprite(piece).visible) return true;
        }
        return false;
    }
};
namespace f = set_f_fixture;

// The pointer at a field point, left there (a frame).
void PushPointerAt(MiniGameHarness& harness, const engVector& field) { harness.move(f::kOriginX + field.x, f::kOriginY + field.y); }

TEST_F(PushIntoFieldTest, TheStoneFleesThePointerAtTwiceItsSpeedIntoTheField) {
    ASSERT_TRUE(Make(kPushType, f::PushIntoFieldDescription()));
    TSpriteStates& stone = Sprite(0);
    TSpriteStates& field = Sprite(1);
    EXPECT_EQ(field.m_nImage, 0);
    PushPointerAt(*harness, {30, 40});  // the stone's left edge: it flees to the right
    EXPECT_EQ(game->m_nPhase, CMoveSptToField::kPhaseMoving);
    EXPECT_EQ(stone.position, (engVector{40, 40})) << "the push starts; the stone moves from the next frame";
    harness->frames(6);
    // "speed" 100: 200 units a second, 20 in a tenth of a second.
    EXPECT_NEAR(stone.position.x, 60.0f, 0.5f);
    EXPECT_FLOAT_EQ(stone.position.y, 40.0f);
    EXPECT_TRUE(stone.visible);
    EXPECT_FALSE(Completed());
    ASSERT_TRUE(UntilReceived(0, 14)) << "its place entered the field";
    EXPECT_EQ(field.m_nImage, 1) << "the field's next image";
    EXPECT_TRUE(Completed()) << "no stone left";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(PushIntoFieldTest, APushEndsAtItsLargestDistanceAndStartsAgainFromThere) {
    TWordsDesc description = f::PushIntoFieldDescription();
    description.Sprites_Desc_States[0].max_height = 31;
    ASSERT_TRUE(Make(kPushType, description));
    TSpriteStates& stone = Sprite(0);
    PushPointerAt(*harness, {30, 40});
    harness->frame();
    PushPointerAt(*harness, {100, 300});
    harness->frames(30);
    EXPECT_EQ(game->m_nPhase, CMoveSptToField::kPhasePlay);
    // Steps of 10 / 3: the ninth (30 away) is taken, the tenth (33.3) is not.
    EXPECT_NEAR(stone.position.x, 70.0f, 0.01f);
    PushPointerAt(*harness, {stone.position.x - 10, 40});
    EXPECT_TRUE(UntilReceived(0, 30)) << "pushed again from where it stopped, it reaches the field";
    EXPECT_TRUE(Completed());
}

TEST_F(PushIntoFieldTest, ARefusedStepThatReachesTheFieldIsStillReceived) {
    TWordsDesc description = f::PushIntoFieldDescription();
    description.Sprites_Desc_States[0].max_height = 58;  // the step to 100 (60 away) is refused
    description.Sprites_Desc_States[1].position = {98, 16};
    ASSERT_TRUE(Make(kPushType, description));
    PushPointerAt(*harness, {30, 40});
    harness->frame();
    PushPointerAt(*harness, {100, 300});
    ASSERT_TRUE(UntilReceived(0, 30));
    EXPECT_LT(Sprite(0).position.x, 98.0f) << "the stone kept its place";
    EXPECT_TRUE(Completed());
}

TEST_F(PushIntoFieldTest, TheObstacleStopsTheStoneAndAnyStoneBeyondTheFieldsImagesStillGoes) {
    TWordsDesc description = f::PushIntoFieldDescription();
    TSpriteStates wall;
    wall.id = 3;
    wall.mutex = 999;
    wall.position = {70, 56};
    wall.States = {"f_wall", "f_wall"};
    TSpriteStates second = description.Sprites_Desc_States[0];
    second.id = 4;
    second.position = {40, 70};
    description.Sprites_Desc_States.push_back(wall);
    description.Sprites_Desc_States.push_back(second);
    description.Sprites_Desc_States[1].States = {f::kField, f::kFieldFull};
    description.Sprites_Desc_States[1].position = {100, 16};
    ASSERT_TRUE(Make(kPushType, description));
    TSpriteStates& lower = Sprite(3);
    // The lower stone runs into the wall from (70, 56): its last place short of it.
    PushPointerAt(*harness, {30, 70});
    harness->frame();
    PushPointerAt(*harness, {100, 300});
    harness->frames(30);
    EXPECT_EQ(game->m_nPhase, CMoveSptToField::kPhasePlay);
    EXPECT_LT(lower.position.x, 70.0f);
    EXPECT_GT(lower.position.x, 66.0f);
    EXPECT_TRUE(lower.visible);
    // The upper stone enters the field: its second image; the field has no third.
    PushPointerAt(*harness, {30, 40});
    harness->frame();
    PushPointerAt(*harness, {100, 300});
    harness->frames(30);
    EXPECT_FALSE(Sprite(0).visible);
    EXPECT_EQ(Sprite(1).m_nImage, 1);
    EXPECT_FALSE(Completed()) << "a stone is left";
    // Put in the upper stone's lane, the lower stone reaches the field too.
    lower.position = {40, 40};
    PushPointerAt(*harness, {30, 40});
    harness->frame();
    PushPointerAt(*harness, {100, 300});
    ASSERT_TRUE(UntilReceived(3, 40));
    EXPECT_EQ(Sprite(1).m_nImage, 1) << "past the field's last image";
    EXPECT_TRUE(Completed());
}

TEST_F(PushIntoFieldTest, PushesThatCannotMoveTheStoneEndAtOnce) {
    struct Case {
        const char* what;
        float speed;
        engVector pointer;
    };
    for (const Case& c : {Case{"the pointer on the stone's very place", 100, {40, 40}},
                          Case{"no speed", 0, {30, 40}}}) {
        TWordsDesc description = f::PushIntoFieldDescription();
        description.Sprites_Desc_States[0].speed = c.speed;
        ASSERT_TRUE(Make(kPushType, description)) << c.what;
        PushPointerAt(*harness, c.pointer);
        harness->frames(3);
        EXPECT_EQ(game->m_nPhase, CMoveSptToField::kPhasePlay) << c.what;
        EXPECT_EQ(Sprite(0).position, (engVector{40, 40})) << c.what;
        // The game still answers: a push with a direction and a speed after it.
        Sprite(0).speed = 100;
        PushPointerAt(*harness, {30, 40});
        harness->frame();
        EXPECT_EQ(game->m_nPhase, CMoveSptToField::kPhaseMoving) << c.what;
    }
}

TEST_F(PushIntoFieldTest, AStoneOfASpeedBelow0GoesTowardThePointerUntilItsLargestDistance) {
    TWordsDesc description = f::PushIntoFieldDescription();
    description.Sprites_Desc_States[0].speed = -100;
    description.Sprites_Desc_States[0].max_height = 31;
    ASSERT_TRUE(Make(kPushType, description));
    TSpriteStates& stone = Sprite(0);
    PushPointerAt(*harness, {30, 40});  // the stone's left edge
    EXPECT_EQ(game->m_nPhase, CMoveSptToField::kPhaseMoving);
    harness->frame();
    PushPointerAt(*harness, {100, 300});
    harness->frames(30);
    EXPECT_EQ(game->m_nPhase, CMoveSptToField::kPhasePlay);
    // Steps of 10 / 3 to the left: the ninth (30 away) is taken, the tenth (33.3) is not.
    EXPECT_NEAR(stone.position.x, 10.0f, 0.01f);
    EXPECT_FLOAT_EQ(stone.position.y, 40.0f);
}

TEST_F(PushIntoFieldTest, OnlyThePiecesCarryAnEffect) {
    TWordsDesc description = f::PushIntoFieldDescription();
    description.Sprites_Desc_States[1].particle_fx = "f_sparkle";
    ASSERT_TRUE(Make(kPushType, description));
    EXPECT_GE(Sprite(0).particleFxEmitter, 0);
    EXPECT_EQ(Sprite(1).particleFxEmitter, -1) << "the field is no piece";
}

TEST_F(PushIntoFieldTest, TheReceivedStoneIsNotDrawnAndTheFieldShowsItsNextImage) {
    ASSERT_TRUE(Make(kPushType, f::PushIntoFieldDescription()));
    harness->frame();
    EXPECT_TRUE(DrawnAt(Sprite(1), 0, {100, 16}, f::kFieldSize));
    EXPECT_TRUE(DrawnAt(Sprite(0), 0, {24, 24})) << "centred on its place";
    // Reset before the game ends: the stone back home, shown.
    Sprite(0).position = {60, 40};
    Sprite(0).visible = false;
    game->Reset();
    EXPECT_EQ(Sprite(0).position, (engVector{40, 40}));
    EXPECT_TRUE(Sprite(0).visible);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    // The field with a second stone, so that the game plays on after the first is received.
    TWordsDesc description = f::PushIntoFieldDescription();
    TSpriteStates second = description.Sprites_Desc_States[0];
    second.id = 4;
    second.position = {-60, 120};
    description.Sprites_Desc_States.push_back(second);
    ASSERT_TRUE(Make(kPushType, description));
    PushPointerAt(*harness, {30, 40});
    harness->frame();
    PushPointerAt(*harness, {100, 300});
    harness->frames(25);
    ASSERT_FALSE(Sprite(0).visible);
    harness->frame();
    EXPECT_TRUE(DrawnAt(Sprite(1), 1, {100, 16}, f::kFieldSize)) << "the field's next image";
    EXPECT_FALSE(DrawnAt(Sprite(0), 0, {Sprite(0).position.x - 16, 24}));
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
}

}  // namespace
