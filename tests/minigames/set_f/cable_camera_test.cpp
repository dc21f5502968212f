// The camera on a cable steered through walled levels (type 264) and its world objects, and the
// developer's view of the collision pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "minigames/set_f/MoveInPath6.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kCableType = 264;
constexpr float kCablePi = 3.1415927f;

// Sprite positions, such as Camera().position, are relative to the game's origin, while clicks and
// m_vTarget are in screen coordinates. A point passed to the pointer or compared with m_vTarget
// has to go through this shift; one compared with a sprite's position must not.
engVector CableScreen(float x, float y) { return {set_f_fixture::kOriginX + x, set_f_fixture::kOriginY + y}; }

// One look serves all three states, so the object's picture does not tell its state. The "mutex"
// picks its kind in the tests below: 500 a lock, 501 a gate, 250 a door, 251 a button that turns
// the door, 400 a blinker.
TSpriteStates CableObject(int id, int mutex, const engVector& at, const char* look) {
    TSpriteStates sprite;
    sprite.id = id;
    sprite.mutex = mutex;
    sprite.position = at;
    sprite.States = {look, look, look};
    return sprite;
}

class CableCameraTest : public SetFTest<CMoveInPath_6> {
protected:
    // Sprites belong to the game this call makes, so a test that calls it twice has to fetch them
    // again by id and not use references from the first game.
    CMoveInPath_6* MakeCable(const TWordsDesc& description) { return Make(kCableType, description); }
    // Dereferenced unchecked: usable only while the description holds the camera, its first
    // sprite. The test without a camera never calls it.
    TSpriteStates& Camera() { return *game->GetSpriteById(1); }
    // Takes a point in the game's own coordinates. In click mode the release is what sets the
    // target, so the camera goes on by itself in the frames that follow.
    void ReleaseAt(float x, float y) {
        const engVector at = CableScreen(x, y);
        harness->click(at.x, at.y);
    }
};

TEST_F(CableCameraTest, ClickModeSendsTheCameraToTheExitLevelByLevelAndHeldModeStopsAtTheRelease) {
    ASSERT_NE(MakeCable(set_f_fixture::CableCameraDescription()), nullptr);
    ReleaseAt(316, 96);
    EXPECT_TRUE(game->m_bMoving);
    EXPECT_EQ(game->m_vTarget, CableScreen(316, 96));
    harness->frames(3);
    EXPECT_GT(Camera().position.x, 60.0f);
    // The frame limit makes a camera that gets stuck fail the check below; without it the test
    // would hang.
    for (int i = 0; i < 90 && game->m_nLevel == 1; ++i) harness->frame();
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(Camera().position, (engVector{60, 96})) << "on the start of level 2";
    ReleaseAt(316, 96);
    for (int i = 0; i < 120 && !Completed(); ++i) harness->frame();
    EXPECT_TRUE(Completed());
    // Held mode: the camera moves while the button is held and stops at its release.
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    // This switches from click mode to held mode. The pointer is placed first and the button then
    // kept down over several frames, as a click would release it at once.
    d.type_no_demo = true;
    ASSERT_NE(MakeCable(d), nullptr);
    harness->input().MoveTo(CableScreen(316, 96).x, CableScreen(316, 96).y);
    harness->input().Hold(1, true);
    harness->frames(4);
    EXPECT_TRUE(game->m_bMoving);
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_FALSE(game->m_bMoving);
    // Taken after the frame that sees the release; five more frames must not change it, so a
    // camera that drifts on would be caught.
    const engVector stopped = Camera().position;
    harness->frames(5);
    EXPECT_EQ(Camera().position, stopped);
}

TEST_F(CableCameraTest, ACameraOfASpeedBelow0BacksAwayFromItsTarget) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    d.Sprites_Desc_States[0].speed = -300;
    ASSERT_NE(MakeCable(d), nullptr);
    ReleaseAt(316, 96);  // the target to the right of the camera at (60, 96)
    EXPECT_TRUE(game->m_bMoving);
    harness->frames(3);  // with the release's own frame four steps of 4 or 5 whole units, leftwards
    // At 60 frames a second a speed of 300 is 5 units a frame. Four steps from x 60 end between 60
    // - 4 * 5 = 40 and 60 - 4 * 4 = 44.
    EXPECT_LE(Camera().position.x, 44.0f);
    EXPECT_GE(Camera().position.x, 40.0f);
    EXPECT_EQ(Camera().position.y, 96.0f);
    EXPECT_TRUE(game->m_bMoving) << "it never reaches the target";
}

TEST_F(CableCameraTest, TheCameraIsFoundByThePixelsOfItsTurnedPicture) {
    ASSERT_NE(MakeCable(set_f_fixture::CableCameraDescription()), nullptr);
    TSpriteStates& camera = Camera();
    camera.m_fAngle = kCablePi / 4;
    const engVector centre = CableScreen(camera.position.x, camera.position.y);
    // Its 24 x 24 square turned an eighth: a tip reaches 15 from the centre, a corner of the
    // unturned square lies clear.
    EXPECT_EQ(game->FindSpriteUnderPointer(centre), &camera);
    // The unturned square ends 12 from the centre, so this point is hit only if the turn is
    // counted: half the diagonal is 12 * 1.414, about 17.
    EXPECT_EQ(game->FindSpriteUnderPointer(centre + engVector{0, 15}), &camera) << "a tip of the turned square";
    // Along the turned square's own axis this point lies 11 * 1.414, about 15.6, from the centre,
    // beyond its half side of 12. A test against the unturned square would wrongly accept it.
    EXPECT_NE(game->FindSpriteUnderPointer(centre + engVector{11, 11}), &camera) << "a corner the turn left clear";
}

TEST_F(CableCameraTest, AWallAheadIsFollowedTurningClockwiseFirst) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    // One starting point for each of the two levels. At y 32 the camera is right under the top
    // wall: the upward probe from that height below is blocked at its first unit.
    d.Sprites_Desc_States[0].Points = {{60, 32}, {60, 32}};
    ASSERT_NE(MakeCable(d), nullptr);
    // Straight up into the top wall: the first free turn lies on the clockwise side (right).
    ReleaseAt(60, 2);
    harness->frames(3);
    EXPECT_GT(Camera().position.x, 60.0f);
    EXPECT_GE(Camera().position.y, 30.0f);
    // ProbeStep: a free step comes whole, a step whose first unit touches is blocked.
    ::Sprite* image = game->m_pCameraImage;
    ::Sprite* walls = game->m_pLevelMap->m_pMaskSprite;
    EXPECT_EQ(CMoveInPath_6::ProbeStep(image, {200, 100}, {4, 0}, walls, {}, 0.0f), (engVector{4, 0}));
    // A blocked step is told by kBlocked in x, so only x is compared here and in the next check.
    EXPECT_EQ(CMoveInPath_6::ProbeStep(image, {200, 32}, {0, -4}, walls, {}, 0.0f).x, CMoveInPath_6::kBlocked);
    // The place is as open as in the first probe, so it is the step's length alone that blocks it:
    // less than one unit counts as blocked, not as a free step of zero.
    EXPECT_EQ(CMoveInPath_6::ProbeStep(image, {200, 100}, {0.5f, 0}, walls, {}, 0.0f).x, CMoveInPath_6::kBlocked)
        << "a step of no whole unit";
}

TEST_F(CableCameraTest, GatesSetOrAddTheKeyInTheirOrderAndTheExitWithGatesPendingRestartsTheLevel) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    TSpriteStates gate = CableObject(80, 501, {150, 84}, set_f_fixture::kPlain);
    gate.brush = 2;
    d.Sprites_Desc_States.push_back(gate);
    // Gate 81 lies well below the camera's straight way along y 96, so the first run passes gate
    // 80 alone and arrives at the exit with one gate missing.
    gate = CableObject(81, 501, {150, 150}, set_f_fixture::kPlain);
    gate.brush = 3;
    d.Sprites_Desc_States.push_back(gate);
    // The ids in the order the gates must be passed; m_nGateIndex counts how many have been.
    d.ints = {80, 81};
    ASSERT_NE(MakeCable(d), nullptr);
    ReleaseAt(316, 96);
    for (int i = 0; i < 30 && game->m_nGateIndex == 0; ++i) harness->frame();
    EXPECT_EQ(game->m_nGateIndex, 1);
    EXPECT_EQ(Camera().brush, 2) << "set to the gate's";
    EXPECT_FALSE(game->GetSpriteById(80)->visible) << "a passed gate vanishes";
    // The camera is beyond x 100 when it meets the gate at 150, so an x of 100 or less means that
    // it has been put back on the start at 60.
    for (int i = 0; i < 60 && Camera().position.x > 100; ++i) harness->frame();
    harness->frames(2);
    EXPECT_EQ(game->m_nLevel, 1) << "the exit with gate 81 pending";
    EXPECT_EQ(Camera().position, (engVector{60, 96}));
    // Only the count survives this restart: the key is 0 again and gate 80 is back. The list now
    // expects gate 81, which is why meeting gate 80 once more is a failure.
    EXPECT_EQ(game->m_nGateIndex, 1) << "the gate count kept";
    EXPECT_EQ(Camera().brush, 0);
    EXPECT_TRUE(game->GetSpriteById(80)->visible);
    // Passing gate 80 again is out of order now: a failure, a restart from level 1.
    ReleaseAt(316, 96);
    for (int i = 0; i < 30 && game->m_nGateIndex == 1; ++i) harness->frame();
    EXPECT_EQ(game->m_nGateIndex, 0) << "restarted";
    // With "back_counter_check_spt5" the gates add to the key.
    d.back_counter_check_spt5 = "1";
    d.ints.clear();
    // Gate 81 moves onto the camera's way, and with the order list empty both gates can be passed
    // in one run.
    d.Sprites_Desc_States.back().position = {200, 84};
    ASSERT_NE(MakeCable(d), nullptr);
    // The target stops short of the exit at x 300; arriving there would end the level and the key
    // could not be read.
    ReleaseAt(250, 96);
    harness->frames(40);
    // 2 + 3. A key that was still set by each gate would end as 3.
    EXPECT_EQ(Camera().brush, 5);
}

TEST_F(CableCameraTest, LocksOpenWithTheKeyHoldTheCameraBackAndCountTheirGamePlayed) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    TSpriteStates lock = CableObject(90, 500, {150, 84}, set_f_fixture::kPlain);
    lock.brush = 0;
    // The lock's counter starts from "first_state"; above 0 it means a game still to be played.
    lock.first_state = 7;
    d.Sprites_Desc_States.push_back(lock);
    ASSERT_NE(MakeCable(d), nullptr);
    TSpriteStates& placed = *game->GetSpriteById(90);
    EXPECT_EQ(placed.m_nCounter, 7);
    ReleaseAt(316, 96);
    // The loop may end on the change of phase, so the check after it also demands that the lock is
    // already hidden when its opening begins.
    for (int i = 0; i < 30 && game->m_nPhase != CMoveInPath_6::kPhaseLockOpening && placed.visible; ++i) harness->frame();
    EXPECT_FALSE(placed.visible) << "\"brush\" 0 opens with key 0";
    // A closed lock of a higher key puts the camera back where it was before its step.
    d.Sprites_Desc_States.back().brush = 5;
    d.Sprites_Desc_States.back().active_factor = true;
    ASSERT_NE(MakeCable(d), nullptr);
    ReleaseAt(316, 96);
    harness->frames(40);
    EXPECT_LT(Camera().position.x, 150.0f);
    EXPECT_EQ(game->m_nLevel, 1);
    // The lock's game: counted played on its end, asked for again after a reset.
    game->m_pExtraGameLock = game->GetSpriteById(90);
    game->OnExtraGameDone();
    EXPECT_EQ(game->GetSpriteById(90)->m_nCounter, 0);
    EXPECT_EQ(game->m_pExtraGameLock, nullptr);
    // The reset takes the counter from "first_state" again, so a game already played is due once
    // more.
    game->Reset();
    EXPECT_EQ(game->GetSpriteById(90)->m_nCounter, 7);
}

// A lock whose game is still to be played starts that game (scene item 2 of the location) and the
// update goes on: a gate after the lock in the list, under the camera in the same update, is passed
// in that update too.
TEST_F(CableCameraTest, ALocksGameStartsAndTheSameUpdateGoesOnWithTheObjectsAfterTheLock) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    TSpriteStates lock = CableObject(90, 500, {150, 84}, set_f_fixture::kPlain);
    // Key 0 does not open this lock, which leaves its game, scene item 2, as the way on.
    lock.brush = 5;
    lock.first_state = 2;
    d.Sprites_Desc_States.push_back(lock);
    // The gate has to come after the lock in the list and lie on the same spot. Placed before it,
    // the gate would be passed first and prove nothing about the update going on.
    TSpriteStates gate = CableObject(91, 501, {150, 84}, set_f_fixture::kPlain);
    gate.brush = 1;
    gate.user_sound1 = "f_gate";
    d.Sprites_Desc_States.push_back(gate);
    // A whole fixture is built here because the scene's items are not part of the description that
    // MakeCable takes.
    MiniGameFixture fixture = set_f_fixture::Fixture(kCableType, d);
    fixture.sceneItems = {2};
    ASSERT_NE(Make(kCableType, fixture), nullptr);
    ReleaseAt(316, 96);
    // Stops right after the update that started the game. One more frame here could let a later
    // update pass the gate and hide an early return.
    for (int i = 0; i < 40 && !game->m_pExtraGameLock; ++i) harness->frame();
    ASSERT_EQ(game->m_pExtraGameLock, game->GetSpriteById(90));
    ASSERT_NE(g_pMainGameDesc, nullptr);
    const auto& running = g_pMainGameDesc->m_AddlyGames;
    EXPECT_TRUE(std::any_of(running.begin(), running.end(), [](const TGame* entry) {
        return entry && entry->m_pGame && entry->m_pGame->GetGameNumber() == 2;
    })) << "the lock's game runs beside the camera's";
    EXPECT_FALSE(game->GetSpriteById(91)->visible) << "the gate passed in the update that started the game";
    EXPECT_EQ(Camera().brush, 1);
    EXPECT_EQ(CountSound(*harness, "f_gate"), 1);
}

TEST_F(CableCameraTest, TheDoorTurnsByItsAngleAButtonTheOtherWayAndNoSpeedEndsAtOnce) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    TSpriteStates door = CableObject(95, 250, {200, 150}, set_f_fixture::kTurnPlain);
    door.need_angle = 90;
    door.speed = 20;
    d.Sprites_Desc_States.push_back(door);
    TSpriteStates button = CableObject(96, 251, {300, 150}, set_f_fixture::kTurnPlain);
    button.need_angle = -180;
    d.Sprites_Desc_States.push_back(button);
    ASSERT_NE(MakeCable(d), nullptr);
    TSpriteStates& placed = *game->GetSpriteById(95);
    Press({184, 134});
    EXPECT_EQ(game->m_nPhase, CMoveInPath_6::kPhaseDoor);
    for (int i = 0; i < 60 && game->m_nPhase == CMoveInPath_6::kPhaseDoor; ++i) harness->frame();
    EXPECT_NEAR(placed.m_fAngle, kCablePi / 2, 1e-3f);
    Press({284, 134});
    for (int i = 0; i < 60 && game->m_nPhase == CMoveInPath_6::kPhaseDoor; ++i) harness->frame();
    // The door stands at 90 and the button turns it by -180, which gives -90, kept as 270 degrees.
    EXPECT_NEAR(placed.m_fAngle, 3 * kCablePi / 2, 1e-3f) << "-90 degrees, brought into [0, 2 pi)";
    // Index 4 is the door, pushed after the sprites of the shared description. A sprite added
    // there would shift it.
    d.Sprites_Desc_States[4].speed = 0;
    ASSERT_NE(MakeCable(d), nullptr);
    Press({184, 134});
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CMoveInPath_6::kPhasePlay) << "no speed: the turn ends at once";
    EXPECT_NEAR(game->GetSpriteById(95)->m_fAngle, kCablePi / 2, 1e-3f);
}

// Without a camera nothing plays, but the frame still reads the pointer: a door under it lights and
// a press on it turns nothing.
TEST_F(CableCameraTest, WithoutACameraTheGameStaysIdleWhileTheDoorStillLightsUnderThePointer) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    // The camera is the first sprite of the description; its absence is what leaves the game in
    // kPhaseIdle.
    d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin());
    d.Sprites_Desc_States.push_back(CableObject(95, 250, {200, 150}, set_f_fixture::kTurnPlain));
    d.Sprites_Desc_States.back().need_angle = 90;
    ASSERT_NE(MakeCable(d), nullptr);
    ASSERT_EQ(game->m_nPhase, CMoveInPath_6::kPhaseIdle);
    TSpriteStates& door = *game->GetSpriteById(95);
    const engVector over = set_f_fixture::OnScreen({184, 134});
    harness->move(over.x, over.y);
    harness->frame();
    EXPECT_EQ(door.m_nImage, SetFGame::kImageHover);
    Press({184, 134});
    harness->frame();
    // With a camera the same press would start kPhaseDoor.
    EXPECT_EQ(game->m_nPhase, CMoveInPath_6::kPhaseIdle);
    EXPECT_EQ(door.m_fAngle, 0.0f);
}

TEST_F(CableCameraTest, TheSavedLevelAndCountersComeBackWithTheCameraOnTheLevelsStart) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    // Only the camera is kept, so the saved array stays short: the level 2 comes first and the
    // lock's counter 3 last.
    d.Sprites_Desc_States.resize(1);
    d.Sprites_Desc_States.push_back(CableObject(90, 500, {150, 84}, set_f_fixture::kPlain));
    d.Sprites_Desc_States.back().first_state = 3;
    ASSERT_NE(MakeCable(d), nullptr);
    game->m_nLevel = 2;
    const char* golden = "<Serialize><int_array size=\"3\"><param>2</param><param>0</param><param>3</param></int_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    // The position is not in the saved text. Moving the camera away first shows that loading puts
    // it on the level's start.
    Camera().position = {200, 150};
    ASSERT_TRUE(game->LoadState(golden));
    EXPECT_EQ(Camera().position, (engVector{60, 96}));
    EXPECT_EQ(SavedRaw(), golden);
    EXPECT_FALSE(game->LoadState("garbage"));
    game->Reset();
    EXPECT_EQ(game->m_nLevel, 1);
}

TEST_F(CableCameraTest, ABlinkerTogglesItsSpriteAndTheDarknessAndCableAreDrawnAtTheirSizes) {
    TWordsDesc d = set_f_fixture::CableCameraDescription();
    TSpriteStates blinker = CableObject(97, 400, {350, 150}, set_f_fixture::kPlain);
    blinker.States = {set_f_fixture::kPlain, set_f_fixture::kPlain, set_f_fixture::kHome};
    blinker.speed = 0.2f;
    blinker.need_state = 2;
    // The blinker acts on the sprite whose id is its "parent", here 98, and it is that sprite's
    // visibility the loop watches.
    blinker.parent = 98;
    d.Sprites_Desc_States.push_back(blinker);
    d.Sprites_Desc_States.push_back(CableObject(98, 0, {350, 120}, set_f_fixture::kHome));
    TSpriteStates dark;
    dark.id = 999;
    dark.States = {set_f_fixture::kBall};
    // For sprite 999 this field is the darkness's alpha: 200 is the 0xC8 looked for in the draws
    // below.
    dark.need_angle = 200;
    d.Sprites_Desc_States.push_back(dark);
    ASSERT_NE(MakeCable(d), nullptr);
    const bool before = game->GetSpriteById(98)->visible;
    bool toggled = false;
    for (int i = 0; i < 20 && !toggled; ++i) {
        harness->frame();
        toggled = game->GetSpriteById(98)->visible != before;
    }
    EXPECT_TRUE(toggled);
    // The frame's corner is the camera less the picture's hot spot (12, 12); 24 x 24.
    const std::vector<std::vector<float>> rects = game->DarknessRects();
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0], (std::vector<float>{48, 84 - 800, 1600, 800}));
    EXPECT_EQ(rects[1], (std::vector<float>{48, 84 + 24, 1600, 800}));
    EXPECT_EQ(rects[2], (std::vector<float>{48 + 24, 84, 1280, 24}));
    // The rectangles above and below begin at the frame's left edge, x 48, so the left one runs
    // the whole height, from -716 to 1484, to cover the corners they leave.
    EXPECT_EQ(rects[3], (std::vector<float>{48 - 1280, 84 - 800, 1280, 2200}));
    int ribbon = 0;
    const ::Sprite* line = ShownSpriteImage(game->GetSpriteById(70));
    ASSERT_NE(line, nullptr);
    std::vector<RecordedDraw> darkDraws;
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (draw.vertices.empty()) continue;
        if (draw.vertices[0].col == 0xC8000000u) darkDraws.push_back(draw);
        if (draw.call.handle == line->GetTexture()) ribbon += static_cast<int>(draw.vertices.size() / 4);
    }
    for (const std::vector<float>& r : rects)
        EXPECT_TRUE(DrawnQuadAt(darkDraws, r[0], r[1], r[0] + r[2], r[1] + r[3])) << "a dark rectangle at alpha 200 at " << r[0] << ", " << r[1];
    EXPECT_GE(ribbon, 7) << "the ribbon's quads, a column pair each";
    // The cable runs from the camera (its anchor) to its base.
    const std::vector<engVector> points = game->CablePoints();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), CableScreen(60, 96));
    EXPECT_EQ(points.back(), CableScreen(200, -100));
    // Halfway between (60, 96) and (200, -100) lies (130, -2); the sag adds 40 downwards, giving y
    // 38.
    EXPECT_EQ(points[2], CableScreen(130, -2 + 40)) << "the middle sags by 40";
}

TEST_F(CableCameraTest, TheCableMeshHasTheGridTheDataGivesAndAGridUnderTwoByTwoShowsNoCell) {
    // "dynamic_border_local_position" is the mesh's columns and rows as given: a cell lies between two
    // columns and two rows, so 3 x 2 is two quads and a grid of one column, or none, shows nothing.
    struct GridCase {
        engVector grid;
        int quads;
    };
    // A grid has (columns - 1) * (rows - 1) cells: 3 x 2 gives 2 and 4 x 3 gives 6. For 0 x 0 that
    // product would be 1, so the case shows that each side is checked for at least two.
    for (const GridCase& c : {GridCase{{3, 2}, 2}, GridCase{{1, 2}, 0}, GridCase{{0, 0}, 0}, GridCase{{4, 3}, 6}}) {
        SCOPED_TRACE(std::to_string(c.grid.x) + " x " + std::to_string(c.grid.y));
        TWordsDesc d = set_f_fixture::CableCameraDescription();
        d.dynamic_border_local_position = c.grid;
        ASSERT_NE(MakeCable(d), nullptr);
        harness->frame();
        const ::Sprite* line = ShownSpriteImage(game->GetSpriteById(70));
        ASSERT_NE(line, nullptr);
        int ribbon = 0;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (!draw.vertices.empty() && draw.call.handle == line->GetTexture())
                ribbon += static_cast<int>(draw.vertices.size() / 4);
        EXPECT_EQ(ribbon, c.quads + 1) << "the ribbon's cells and the ribbon sprite's own picture";
    }
}

TEST_F(CableCameraTest, InCheatModeWhileTabIsHeldTheSpritesShowTheirCollisionPictures) {
    constexpr int kTab = 0x09;
    struct Case {
        bool cheat, tab;
        bool masks;
    };
    // Each condition is also tried alone, since neither is enough without the other.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "cheat " << c.cheat << ", Tab " << c.tab);
        ASSERT_NE(MakeCable(set_f_fixture::CableCameraDescription()), nullptr);
        // An unchecked cast, valid as long as the harness's own host is the one installed.
        auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
        gui.cheat = c.cheat;
        harness->input().Hold(kTab, c.tab);
        harness->frame();
        const auto DrawnAtExit = [&](const char* picture) {
            // The exit is recognised by a quad corner at (300, 80), so other sprites drawn with
            // the same picture do not count.
            const std::vector<engVector> corners = SpriteQuadCorners(*harness, game->GetResourceSprite(picture));
            return std::find(corners.begin(), corners.end(), CableScreen(300, 80)) != corners.end();
        };
        // The exit's look is "f_home", its collision picture "f_mask".
        EXPECT_EQ(DrawnAtExit(set_f_fixture::kMask), c.masks);
        EXPECT_EQ(DrawnAtExit(set_f_fixture::kHome), !c.masks);
        // Key and cheat mode are put back so that the next case starts from neither.
        harness->input().Hold(kTab, false);
        gui.cheat = false;
    }
}

}  // namespace
