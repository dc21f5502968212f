// The piece-placing puzzle (19) on the harness: right and wrong drops, the put-down rules of the
// control modes, quarter turns, the pick past a piece at home, the saved positions with a carried
// piece, restores that do not fit, the idle hint coming back, the skip's solving animation, the
// reset (the piece under the pointer staying hovered through it), and the drawing of the carried
// piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/bases/MiniGameBases.h"
#include "minigames/bases/StrangePuzzleGame.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/StrangePuzzleFixture.h"
#include "tests/support/FakeMedia.h"

namespace {

using StrangeLayout = strange_puzzle_fixture::Layout;
using strange_puzzle_fixture::OnScreen;
constexpr int kStrangeType = 19;

// Make builds a game from a layout, Press and MoveHeld drive the mouse in field coordinates, and
// Piece and Count read back the result. The game pointer comes from the harness, so after a
// restore or once the flow has ended the game, ask the harness for it again.
class StrangePuzzleTest : public ::testing::Test {
protected:
    // gtest runs this before each test of the fixture, so the four registrations are repeated
    // within one process and have to bear that.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
    }

    // Without a layout, piece 0 starts at (100,40) with its place at (96,40), piece 1 at (40,140)
    // with its place at (200,140), and piece 2 is scenery already home at (200,40). Returns null
    // when the game cannot be made or is of another class, hence the ASSERT_TRUE around each call.
    CStrangePuzzleGame* Make(const StrangeLayout& layout = {}) {
        // Each game in a harness of its own: no button held or sound playing from the one before.
        game = nullptr;
        // The old harness has to be gone before the next is built. Assigning the new one directly
        // would construct it first and destroy the old one afterwards, so the two would overlap.
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kStrangeType, strange_puzzle_fixture::Fixture(layout))) return nullptr;
        harness->frames(2);
        // Taken after the two opening frames, so that whatever sounds during them is left out of
        // Count.
        soundsBefore = harness->sounds().size();
        game = dynamic_cast<CStrangePuzzleGame*>(harness->game());
        return game;
    }
    // at() throws on a bad index, and a negative one turns into a huge size_t and throws too, so a
    // wrong number fails the test instead of reading past the list.
    TSpriteStates& Piece(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // The button goes down (or up) at a field point, for one frame.
    void Press(const engVector& field, bool down) {
        // The input takes screen points while the tests speak in field points, the same units as
        // the pieces' positions.
        const engVector at = OnScreen(field);
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, down);
        // Pointer and button change before the same frame, so the game sees the press or release
        // at the new place and not at the one before.
        harness->frames(1);
    }
    // Leaves the button as the last Press set it. It therefore drags while the button is down, and
    // only hovers, or leads a piece in press mode, while it is up.
    void MoveHeld(const engVector& field) {
        const engVector at = OnScreen(field);
        harness->input().MoveTo(at.x, at.y);
        harness->frames(1);
    }
    // The sound's plays since the last Make.
    int Count(const std::string& sound) {
        const std::vector<std::string> played = harness->sounds();
        // The min keeps the start within the list: with 5 sounds noted and only 3 now present,
        // counting begins at the end and gives 0.
        return static_cast<int>(std::count(played.begin() + static_cast<long>(std::min(soundsBefore, played.size())),
                                           played.end(), sound));
    }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    CStrangePuzzleGame* game = nullptr;
    size_t soundsBefore = 0;
};

// Piece 0 starts four units from its place, so picking it up and letting go without any movement
// is already a right drop. Piece 1 has to be carried the whole way, and only its arrival completes
// the puzzle, since the scenery is at home from the start.
TEST_F(StrangePuzzleTest, ARightDropSnapsHomeAndTheLastOneSolves) {
    ASSERT_TRUE(Make());
    Press({100, 40}, true);
    EXPECT_EQ(game->m_nDragState, CStrangePuzzleGame::kCarrying);
    EXPECT_EQ(game->m_pNeedSpt, &Piece(0));
    EXPECT_EQ(Count("strange_pick"), 1);
    Press({100, 40}, false);
    EXPECT_EQ(Piece(0).position, (engVector{96, 40})) << "the masks overlap over the place: a right drop";
    EXPECT_EQ(Count("strange_right"), 1);
    EXPECT_EQ(game->m_nDragState, CStrangePuzzleGame::kIdle);
    // The drop has set position and state already; the placed look is checked only after another
    // frame.
    harness->frames(1);
    EXPECT_EQ(Piece(0).m_nImage, CStrangePuzzleGame::kImagePlaced);
    EXPECT_FALSE(game->completeFlag) << "piece 1 is still far from its place";

    // Piece 1 carried 160 units right onto its place.
    Press({40, 140}, true);
    // Eight moves of 20 units. The piece was gripped exactly at its own position, so it ends
    // exactly where the pointer does, at x = 200.
    for (int x = 60; x <= 200; x += 20) MoveHeld({static_cast<float>(x), 140});
    EXPECT_EQ(Piece(1).position, (engVector{200, 140}));
    Press({200, 140}, false);
    // The flow may already have closed the solved game during the release frame, so the game is
    // fetched anew instead of through the old pointer. If it is gone, the flag is not looked at
    // and the next line alone proves the ending.
    if (auto* still = dynamic_cast<CStrangePuzzleGame*>(harness->game())) EXPECT_TRUE(still->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(StrangePuzzleTest, AWrongDropGlidesBackOrStaysWithoutASpeed) {
    // Each case drags piece 1 from (40,140) down to (40,240), far from its place at (200,140).
    // Speed 1 sends it back to the pick-up point, while 0 and -3 leave it where it was let go.
    struct Case {
        float coeffSwap;
        engVector after;  // where the piece ends
    };
    // The negative speed stands beside zero because the glide needs a speed above zero: taken as
    // it is, -3 would drive the piece away from its target.
    for (const Case& c : {Case{1.0f, {40, 140}}, Case{0.0f, {40, 240}}, Case{-3.0f, {40, 240}}}) {
        StrangeLayout layout;
        layout.coeffSwap = c.coeffSwap;
        ASSERT_TRUE(Make(layout));
        Press({40, 140}, true);
        for (int y = 160; y <= 240; y += 20) MoveHeld({40, static_cast<float>(y)});
        Press({40, 240}, false);
        EXPECT_EQ(Count("strange_wrong"), 1) << c.coeffSwap;
        EXPECT_EQ(Count("strange_right"), 0) << c.coeffSwap;
        EXPECT_EQ(game->m_nDragState,
                  c.coeffSwap > 0 ? CStrangePuzzleGame::kReturning : CStrangePuzzleGame::kIdle)
            << c.coeffSwap;
        // With a speed the way back takes about 0.3 s, and the wait covers it. Without one, the
        // same wait shows that the piece does not creep away from where it was dropped.
        harness->frames(30);  // 100 units at 333 a second
        EXPECT_EQ(Piece(1).position, c.after) << c.coeffSwap;
        EXPECT_EQ(game->m_nDragState, CStrangePuzzleGame::kIdle) << c.coeffSwap;
        // Once the piece is at rest nothing may stay picked, whichever way the drop ended.
        EXPECT_EQ(game->m_pNeedSpt, nullptr) << c.coeffSwap;
    }
}

// Follows the glide frame by frame, where the test before looks only at its end. Two speeds are
// needed to show that coeffSwap multiplies the pace: 333 units a second at 1, 832.5 at 2.5.
TEST_F(StrangePuzzleTest, AWrongDropGlidesBackAt333UnitsASecondTimesItsSpeed) {
    for (const float coeffSwap : {1.0f, 2.5f}) {
        StrangeLayout layout;
        layout.coeffSwap = coeffSwap;
        ASSERT_TRUE(Make(layout));
        Press({40, 140}, true);
        for (int y = 160; y <= 240; y += 20) MoveHeld({40, static_cast<float>(y)});
        Press({40, 240}, false);
        // The release frame only starts the glide. The piece is still at y = 240 here, which is
        // why the first frame counted below is worth exactly one step.
        ASSERT_EQ(game->m_nDragState, CStrangePuzzleGame::kReturning);
        const float perFrame = 333.0f * coeffSwap * MiniGameHarness::kFrame;
        for (int frames = 1; frames <= 3; ++frames) {
            harness->frame();
            EXPECT_NEAR(Piece(1).position.y, 240.0f - frames * perFrame, 0.05f) << coeffSwap << " after " << frames;
            // Pick-up and drop share x = 40, so the way back is straight up and x may not drift at
            // all.
            EXPECT_EQ(Piece(1).position.x, 40.0f);
        }
    }
}

// Three ways to put a piece down: by default the release drops it, with "words" a second press
// does, and in turn mode the release drops it only if it was moved.
TEST_F(StrangePuzzleTest, PutDownRulesFollowTheControlMode) {
    // "words" set: the release does nothing, the next press puts the piece down.
    StrangeLayout pressMode;
    pressMode.words = "press";
    ASSERT_TRUE(Make(pressMode));
    Press({40, 140}, true);
    MoveHeld({60, 140});
    // In the default mode this release would already be a wrong drop, 140 units from the piece's
    // place.
    Press({60, 140}, false);
    EXPECT_EQ(game->m_nDragState, CStrangePuzzleGame::kCarrying) << "a release keeps the piece";
    MoveHeld({90, 140});
    EXPECT_EQ(Piece(1).position, (engVector{90, 140})) << "the piece follows the pointer without the button";
    // The button went up at (60,140), so this counts as a new press and not as the old one still
    // held. The state after it is left open, since it depends on the layout's speed; what matters
    // is that the carrying ends.
    Press({90, 140}, true);
    EXPECT_NE(game->m_nDragState, CStrangePuzzleGame::kCarrying) << "the next press puts it down";
    EXPECT_EQ(Count("strange_wrong"), 1);

    // Turn mode: the piece follows only while the button is held; a release where it was picked
    // up turns it a quarter instead of dropping it.
    StrangeLayout turnMode;
    turnMode.turnMode = true;
    ASSERT_TRUE(Make(turnMode));
    Press({40, 140}, true);
    Press({40, 140}, false);
    EXPECT_EQ(game->m_nDragState, CStrangePuzzleGame::kIdle);
    // The quarter turn is 1.57 and not pi/2, which is about 0.0008 larger; the tolerance of 1e-6
    // tells the two apart.
    EXPECT_NEAR(Piece(1).m_fAngle, 1.57f, 1e-6);
    EXPECT_EQ(Count("strange_turn"), 1);
    EXPECT_EQ(Count("strange_wrong"), 0);
    // The same piece, now turned, is picked again at the same point. Only the 20 units moved
    // before the release make the difference between turning and dropping.
    Press({40, 140}, true);
    MoveHeld({60, 140});
    Press({60, 140}, false);
    EXPECT_EQ(Count("strange_wrong"), 1) << "moved: a drop, not a turn";
}

TEST_F(StrangePuzzleTest, QuarterTurnsWrapAndANoTurnPieceDropsInstead) {
    // Each turn is one press and release on the spot. start is the angle in the layout, checkAngle
    // the piece's "check_angle", and end the angle after all the turns.
    struct Case {
        float start;
        int turns;
        float checkAngle;
        float end;
    };
    const Case cases[] = {
        {0.0f, 1, 0.0f, 1.57f},
        {0.0f, 4, 0.0f, 0.0f},   // 6.28 wraps to 0
        {1.57f, 3, 0.0f, 0.0f},  // three turns from a quarter
        {0.0f, 2, 1.0f, 0.0f},   // "check_angle" 1 forbids turning
    };
    for (const Case& c : cases) {
        StrangeLayout layout;
        layout.turnMode = true;
        layout.pieces[1].rotate = c.start;
        layout.pieces[1].checkAngle = c.checkAngle;
        // In the no-turn case each click ends as a wrong drop. Without a speed the piece is idle
        // again at once, so the next click can pick it up; a glide could still be running.
        layout.coeffSwap = 0.0f;
        ASSERT_TRUE(Make(layout));
        for (int i = 0; i < c.turns; ++i) {
            Press({40, 140}, true);
            Press({40, 140}, false);
        }
        EXPECT_NEAR(Piece(1).m_fAngle, c.end, 0.011f) << c.start << " x" << c.turns;
        // Four turns add up to 6.28, a little short of a full circle. The wrap has to bring the
        // angle back to about 0, or a piece turned all the way round would no longer count as
        // being in place.
        EXPECT_LT(std::fabs(Piece(1).m_fAngle - c.end), 0.01f) << "within the in-place test's bound";
    }
}

TEST_F(StrangePuzzleTest, APieceAtHomeIsPassedOverAndSceneryIsNeverPicked) {
    // Pieces 1 and 2 share the point (200,140), but only piece 2 has its place there, so one click
    // point can tell whether the pick looks at home or away.
    StrangeLayout layout;
    // Piece 1 away from its place under piece 2 lying exactly home; scenery on its own.
    layout.pieces = {{{100, 40}, {96, 40}}, {{200, 140}, {0, 0}}, {{200, 140}, {200, 140}}, {{40, 240}, {0, 0}, 0, 2, 7}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->PickPieceAt(OnScreen({200, 140})), &Piece(1));
    EXPECT_EQ(game->PickPieceAt(OnScreen({40, 240})), nullptr) << "scenery";
    EXPECT_FALSE(game->IsSolved()) << "scenery away from its place keeps the puzzle open";
    // The position is still exactly home, so the angle alone takes the piece out of its place.
    // Being later in the list than piece 1, it then wins the pick at their shared point.
    Piece(2).m_fAngle = 0.5f;
    EXPECT_EQ(game->PickPieceAt(OnScreen({200, 140})), &Piece(2)) << "turned: it may be picked";
}

// Builds one record of the saved text: the point, written both as attributes and as elements, then
// the sprite's number. The coordinates are passed as text so that a test can write them exactly,
// such as 1e30.
std::string StrangeEntry(int number, const char* x, const char* y) {
    return std::string("<intAndEngVector><coord x=\"") + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y +
           "</y></coord><int>" + std::to_string(number) + "</int></intAndEngVector>";
}

TEST_F(StrangePuzzleTest, SavingWhileCarriedPutsThePieceBackOnItsPickUpPoint) {
    ASSERT_TRUE(Make());
    Press({40, 140}, true);
    MoveHeld({80, 150});
    ASSERT_EQ(Piece(1).position, (engVector{80, 150}));
    // Saving is not read-only: it moves the carried piece from (80,150) back to (40,140), so the
    // text never holds a place the piece was merely passing over.
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // The records follow the list and count from 0, and scenery is saved along with the pieces.
    EXPECT_EQ(RawStateText(*text), "<Serialize size=\"3\">" + StrangeEntry(0, "100", "40") + StrangeEntry(1, "40", "140") +
                                     StrangeEntry(2, "200", "40") + "</Serialize>");
    EXPECT_EQ(Piece(1).position, (engVector{40, 140}));
    EXPECT_EQ(game->m_nDragState, CStrangePuzzleGame::kCarrying) << "the piece stays carried";

    // Restored in a fresh location, the text comes back the same.
    const MiniGameTexts saved = harness->save();
    // The restore yields another game object, so from here on the test reads through the returned
    // pointer and leaves the fixture's own alone.
    auto* restored = dynamic_cast<CStrangePuzzleGame*>(harness->restore(saved));
    ASSERT_TRUE(restored);
    harness->frames(1);
    EXPECT_EQ(restored->words.Sprites_Desc_States.at(1).position, (engVector{40, 140}));
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(StrangePuzzleTest, ARestoreMustNameEverySpriteOnce) {
    ASSERT_TRUE(Make());
    auto text = [](const std::string& entries, int size) {
        return "<Serialize size=\"" + std::to_string(size) + "\">" + entries + "</Serialize>";
    };
    // Both records are valid and differ from where the pieces lie: x = 96 against 100, and 190
    // against 40. A refused text that had been applied in part would show in piece 0's position.
    const std::string twoOfThree = StrangeEntry(0, "96", "40") + StrangeEntry(1, "190", "140");
    const char* const refused[] = {nullptr, "garbage"};
    for (const char* bad : refused) EXPECT_FALSE(game->LoadState(bad));
    EXPECT_FALSE(game->LoadState(text(twoOfThree, 2).c_str())) << "one record fewer than sprites";
    // The count of three is right, but number 5 is past the list and sprite 2 goes unnamed.
    EXPECT_FALSE(game->LoadState(text(twoOfThree + StrangeEntry(5, "1", "1"), 3).c_str())) << "names no sprite";
    EXPECT_FALSE(game->LoadState(text(twoOfThree + StrangeEntry(2, "1e30", "1"), 3).c_str())) << "beyond the numbers of the game";
    EXPECT_EQ(Piece(0).position, (engVector{100, 40})) << "nothing changed";

    // Both pieces are turned beforehand, so that the restore can show its two ways with angles:
    // piece 0 comes exactly to its place, while piece 1 at x = 190 stays ten units short of it.
    Piece(0).m_fAngle = 1.57f;
    Piece(1).m_fAngle = 1.57f;
    ASSERT_TRUE(game->LoadState(text(twoOfThree + StrangeEntry(2, "10", "20"), 3).c_str()));
    EXPECT_EQ(Piece(0).position, (engVector{96, 40}));
    EXPECT_EQ(Piece(0).m_vTargetPosition, (engVector{96, 40}));
    EXPECT_EQ(Piece(0).m_fAngle, 0.0f) << "restored exactly home: unturned";
    EXPECT_EQ(Piece(1).m_fAngle, 1.57f) << "restored away from home: the angle stays";
    EXPECT_EQ(Piece(2).position, (engVector{10, 20}));
}

TEST_F(StrangePuzzleTest, TheIdleHintComesBackOnceItsEffectHasRunOut) {
    StrangeLayout layout;
    layout.blink = true;
    ASSERT_TRUE(Make(layout));
    auto& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    particles.known.insert("fx_strange");
    // Sums the starts over all emitters, so a hint counts whichever emitter played it.
    auto started = [&] {
        int n = 0;
        for (const auto& [emitter, count] : particles.starts) n += count;
        return n;
    };
    // These frames and the two from Make together stay under the three seconds; the 20 that follow
    // cross them.
    harness->frames(170);
    EXPECT_EQ(started(), 0) << "under 3 s idle";
    harness->frames(20);
    EXPECT_EQ(started(), 1);
    // The idle time does not run while the effect plays, or the next hint would be counted from
    // the start of this one and not from its end.
    EXPECT_FALSE(game->m_bIdleTimerOn);
    // Long enough for one more hint and too short for a third, so the count of 2 also rules out a
    // start on every frame.
    harness->frames(400);  // the effect's 0.5 s, then 3 s idle again
    EXPECT_EQ(started(), 2) << "the hint recurs";
}

// Skip returns true when the game may end at once, and false when it first plays the solution,
// which the following updates then carry out. A pause_time of 0 gives no speed: the pieces arrive
// in one step and the log gets a line about it.
TEST_F(StrangePuzzleTest, SkipPlaysTheSolutionOrEndsAtOnce) {
    struct Case {
        bool showSkip;
        float pauseTime;
        bool logged;
    };
    for (const Case& c : {Case{true, 1.0f, false}, Case{true, 0.0f, true}, Case{false, 1.0f, false}}) {
        StrangeLayout layout;
        layout.showSkip = c.showSkip;
        layout.pauseTime = c.pauseTime;
        // Gives the solving animation an angle to undo besides the way to go.
        layout.pieces[1].rotate = 1.0f;
        ASSERT_TRUE(Make(layout));
        EXPECT_EQ(game->Skip(), !c.showSkip);
        if (!c.showSkip) continue;
        EXPECT_EQ(game->m_nDragState, CStrangePuzzleGame::kSolving);
        // Stepped here, so that the flow does not close the solved game under the test.
        int steps = 0;
        // The limit of 120 stops the loop if the game never completes. When the first Update
        // already solves it, steps ends at 1, which is what the comparison with 1 below relies on.
        for (; steps < 120 && !game->completeFlag; ++steps) game->Update(MiniGameHarness::kFrame);
        EXPECT_TRUE(game->completeFlag) << c.pauseTime;
        EXPECT_EQ(steps > 1, c.pauseTime > 0) << "without a speed the pieces arrive in one step";
        EXPECT_EQ(Piece(1).position, Piece(1).need_position);
        EXPECT_EQ(Piece(1).m_fAngle, 0.0f);
        const std::vector<std::string> log = harness->log();
        const bool noted = std::any_of(log.begin(), log.end(),
                                       [](const std::string& line) { return line.find("pause_time") != std::string::npos; });
        EXPECT_EQ(noted, c.logged) << c.pauseTime;
    }
}

// Changes what a reset has to undo: a piece in the hand, its position, and the angle of another
// piece. No frame follows the reset, so the button still held cannot start a new pick before the
// checks.
TEST_F(StrangePuzzleTest, ResetBringsBackTheListAsTheDescriptionMadeIt) {
    ASSERT_TRUE(Make());
    Press({40, 140}, true);
    MoveHeld({80, 140});
    Piece(0).m_fAngle = 2.0f;
    game->Reset();
    EXPECT_EQ(game->m_nDragState, CStrangePuzzleGame::kIdle);
    EXPECT_EQ(game->m_pNeedSpt, nullptr);
    EXPECT_EQ(Piece(1).position, (engVector{40, 140}));
    EXPECT_EQ(Piece(0).m_fAngle, 0.0f);
}

TEST_F(StrangePuzzleTest, ThePieceUnderThePointerStaysHoveredThroughAResetAndLooksNormalOnceLeft) {
    ASSERT_TRUE(Make());
    MoveHeld({40, 140});
    ASSERT_EQ(Piece(1).m_nImage, CStrangePuzzleGame::kImageHover);
    // The address is kept from before the reset, as m_pHoverSpt has to hold the very same one
    // afterwards.
    TSpriteStates* hovered = &Piece(1);
    game->Reset();
    EXPECT_EQ(game->m_pHoverSpt, hovered);
    // Read before the pointer moves, because leaving the piece changes its look.
    const int before = Piece(1).m_nImage;
    MoveHeld({300, 20});  // onto no piece
    EXPECT_NE(before, CStrangePuzzleGame::kImageNormal) << "the reset brought back the look as read";
    EXPECT_EQ(Piece(1).m_nImage, CStrangePuzzleGame::kImageNormal) << "leaving it sets the normal look";
}

TEST_F(StrangePuzzleTest, TheCarriedPieceIsDrawnInItsCarriedLookOnTop) {
    ASSERT_TRUE(Make());
    Sprite* own = game->GetResourceSprite("spt_strange_piece");
    Sprite* hover = game->GetResourceSprite("spt_strange_hover");
    Sprite* carried = game->GetResourceSprite("spt_strange_carried");
    ASSERT_TRUE(own && hover && carried);
    // Turns the recorded draws into a string of letters, so that one comparison checks both number
    // and order. One draw may hold several quads of four vertices each: eight vertices of the
    // piece's own picture give "oo". Other textures, such as the scenery's placed look, add
    // nothing.
    auto textures = [&](const std::vector<RecordedDraw>& draws) {
        std::vector<char> seen;  // 'o' own or hovered look, 'c' carried look, in drawing order
        for (const RecordedDraw& draw : draws) {
            const size_t quads = draw.vertices.size() / 4;
            if (draw.call.handle == own->quad.tex || draw.call.handle == hover->quad.tex) seen.insert(seen.end(), quads, 'o');
            if (draw.call.handle == carried->quad.tex) seen.insert(seen.end(), quads, 'c');
        }
        return std::string(seen.begin(), seen.end());
    };
    EXPECT_EQ(textures(harness->drawn([&] { game->Render(); })), "oo") << "the scenery at home shows its placed look";
    Press({40, 140}, true);
    MoveHeld({60, 150});
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_EQ(textures(draws), "oc") << "the carried piece leaves the list and comes last";
    for (const RecordedDraw& draw : draws)
        if (draw.call.handle == carried->quad.tex) {
            ASSERT_FALSE(draw.vertices.empty());
            float x = 0;
            // Adds a quarter of each of the four corners, which gives the middle of the quad:
            // corners at x = 10, 42, 42 and 10 make 26.
            for (size_t v = 0; v < 4 && v < draw.vertices.size(); ++v) x += draw.vertices[v].x / 4;
            EXPECT_NEAR(x, OnScreen({60, 150}).x, 1.0f) << "at the piece's place";
        }
}

}  // namespace

namespace {

// A game built on the puzzle that runs the template input step, as the derived games do: the step
// asks the in-place test for a click, the render filter leaves the carried piece out, and the
// piece picking and the saved state are the base's.
class StrangeDerivedGame : public CStrangePuzzleGame {
public:
    // The qualified call goes straight to the template's step, past whatever the puzzle does in
    // its own Update.
    void Update(float dt) override { CTemplateMiniGame::Update(dt); }
};

TEST_F(StrangePuzzleTest, ADerivedGameReachesThePickingStateAndHooks) {
    ASSERT_TRUE(Make());
    // This object is not the harness's game. It reads the description itself and no frames run on
    // it, so the test calls the hooks directly and sets the state by hand.
    StrangeDerivedGame derived;
    ASSERT_TRUE(derived.InitFromDescription(strange_puzzle_fixture::kDescriptionPath));
    std::vector<TSpriteStates>& sprites = derived.words.Sprites_Desc_States;
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_FALSE(derived.IsSpriteAccepted(0)) << "four units off with a tolerance of two";
    EXPECT_TRUE(derived.IsSpriteAccepted(2)) << "at home, unturned";
    // 0.02 is just over the 0.01 allowed for the angle, while the position stays exactly home.
    sprites[2].m_fAngle = 0.02f;
    EXPECT_FALSE(derived.IsSpriteAccepted(2)) << "turned past the bound";
    // Only indices 0 to 2 exist; one past the list is answered with false instead of being read.
    EXPECT_FALSE(derived.IsSpriteAccepted(7));
    EXPECT_EQ(derived.PickPieceAt(OnScreen({40, 140})), &sprites[1]);
    // These three members are what a pick leaves behind: the piece, the state and the pick-up
    // point. The point must be taken before the piece is moved, since the save puts the piece back
    // there.
    derived.m_pNeedSpt = &sprites[1];
    derived.m_nDragState = CStrangePuzzleGame::kCarrying;
    derived.m_vPickPos = sprites[1].position;
    sprites[1].position = {70, 150};
    EXPECT_FALSE(derived.IsSpriteDrawn(&sprites[1]));
    EXPECT_TRUE(derived.IsSpriteDrawn(&sprites[0]));
    ASSERT_TRUE(derived.SaveState());
    EXPECT_EQ(sprites[1].position, (engVector{40, 140})) << "the carried piece is saved at its pick-up point";
    derived.Reset();
    EXPECT_EQ(derived.m_pNeedSpt, nullptr);
}

}  // namespace
