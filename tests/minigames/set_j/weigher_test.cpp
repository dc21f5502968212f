// The balance with weights (98) on the harness: level pans solve only with the wanted loads; a drop
// over both pans goes on the first, over a full first pan home; "Animations" offsets a weight on its
// pan; a pick-up frees its place at once and the pans glide at the frame-rate speed; the 100 ms gate;
// the state text of places; the drawing of the carried weight, the pans' heights and the rope.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/Weigher.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/WeigherFixture.h"

namespace {

namespace wg = weigher_fixture;
constexpr int kWeigherType = 98;

// The int_array form used for the game's state: each pan gives its number of places, then the id
// in each place, 0 for a free one. {3, 1001, 0, 1003, 2, 0, 0} is a pan of three places with the
// middle one free, then an empty pan of two; the size written is 7, counting the two place counts
// as well.
std::string WeigherText(const std::vector<int>& values) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(values.size()) + "\">";
    for (const int value : values) text += "<param>" + std::to_string(value) + "</param>";
    return text + "</int_array></Serialize>";
}

// A second pan of mass 40, which none of the weights can level.
wg::Layout WeigherHeavySecondPan() {
    // The first pan's 10 stands against 40 here, so the tests can load and unload weights without
    // the game solving under them.
    wg::Layout layout;
    layout.secondPanMass = 40;
    return layout;
}

class WeigherTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    CWeigher* Make(const wg::Layout& layout = {}, int frames = 10) {
        return MakeDescribed(wg::Description(layout), frames);
    }
    // `pointer`: where the pointer stands while the game is set up, its button let go in that frame.
    CWeigher* MakeDescribed(const TWordsDesc& description, int frames = 10, const engVector* pointer = nullptr) {
        game = nullptr;
        // The old harness goes before the new one is built; assigning alone would construct the
        // second while the first was still alive. The pointer into it is cleared first, so a
        // failed make leaves null rather than a stale game.
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (pointer) {
            // This has to come before make(), because the set-up runs a frame of its own.
            // NextFrame between the two holds puts the press in an earlier frame, so the set-up's
            // frame sees the button go up.
            harness->input().MoveTo(pointer->x, pointer->y);
            harness->input().Hold(1, true);
            harness->input().NextFrame();
            harness->input().Hold(1, false);
        }
        if (!harness->make(kWeigherType, wg::FixtureFor(description))) return nullptr;
        game = dynamic_cast<CWeigher*>(harness->game());
        // Parked only after the set-up, whose own frame therefore still sees the pointer where the
        // caller put it.
        harness->move(100, 700);
        harness->frames(frames);
        return game;
    }
    // The index is the sprite's position in the description's list, not its id. The reference
    // belongs to the current game, so fetch it again after a restore or another Make.
    TSpriteStates& At(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // Picks the weight up at its place and lets it go with the pointer at `to` (screen).
    void Carry(int weight, const engVector& to) {
        // Read at the moment of the call, so a weight lying on a pan is found at the height the
        // pan has then. The first click picks up and the second puts down, which needs an idle
        // game past its input gate.
        const engVector from = wg::WeightOnScreen(At(weight).position);
        harness->click(from.x, from.y);
        harness->move(to.x, to.y);
        harness->click(to.x, to.y);
    }
    engVector FirstPan() { return wg::PanOnScreen(At(wg::kFirstPanAt).position); }
    engVector SecondPan() { return wg::PanOnScreen(At(wg::kSecondPanAt).position); }
    // The order matters: once the harness holds another game, the old pointer may no longer be
    // read, and the first test keeps the flag from being touched.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    // Not owned: it points into the harness and has to be renewed whenever the harness makes or
    // restores a game.
    CWeigher* game = nullptr;
};

TEST_F(WeigherTest, LevelPansSolveOnlyWithTheWantedLoads) {
    struct Case {
        float first, second;
        int maxCount;
        bool solved;
    };
    // A max_count of 0 asks for level pans and no particular load. With 10, two pans of 8 are
    // level and still do not solve, while 10 and 10 do.
    for (const Case& c : {Case{10, 10, 0, true}, Case{10, 10, 10, true}, Case{8, 8, 10, false}, Case{10, 15, 0, false}}) {
        wg::Layout layout;
        layout.firstPanMass = c.first;
        layout.secondPanMass = c.second;
        layout.maxCount = c.maxCount;
        ASSERT_TRUE(Make(layout, 1));
        EXPECT_EQ(Completed(), c.solved) << c.first << " and " << c.second << ", max_count " << c.maxCount;
    }
    // 10 and 15: the set-up hangs the first pan 5 higher, the second 5 lower; weight 1001 (5) levels them.
    ASSERT_TRUE(Make());
    EXPECT_EQ(At(wg::kFirstPanAt).position.y, 95.0f);
    EXPECT_EQ(At(wg::kSecondPanAt).position.y, 105.0f);
    Carry(wg::kWeight1001, FirstPan());
    EXPECT_FALSE(Completed()) << "the pans still glide";
    harness->frame();
    EXPECT_NEAR(At(wg::kFirstPanAt).position.y, 95.0f + 2.775f, 0.01f) << "0.5 x 333 / 60 a frame";
    EXPECT_FALSE(Completed());
    // 2.225 units are left and a frame covers 2.775, so the pans stop exactly on 100 instead of
    // overshooting. That is why the heights are compared exactly here and with a tolerance one
    // frame earlier.
    harness->frame();
    EXPECT_EQ(At(wg::kFirstPanAt).position.y, 100.0f);
    EXPECT_EQ(At(wg::kSecondPanAt).position.y, 100.0f);
    EXPECT_TRUE(Completed());
}

TEST_F(WeigherTest, ADropGoesOnTheFirstPanItOverlapsAndOverAFullFirstPanHome) {
    wg::Layout overlapping;
    overlapping.secondPanX = 50;  // the pans share x 50 to 60
    overlapping.secondPanMass = 30;
    ASSERT_TRUE(Make(overlapping));
    const engVector both{wg::kOriginX + 50, wg::kOriginY + 105};
    Carry(wg::kWeight1001, both);
    EXPECT_EQ(At(wg::kFirstPanAt).m_vInts, (std::vector<int>{1001, 0, 0}));
    // A weight's "sequence" holds the id of the pan it lies on, here 100, and 0 when it is on
    // none.
    EXPECT_EQ(At(wg::kWeight1001).sequence, 100);
    EXPECT_EQ(CountSound(*harness, "wg_put"), 1);
    // Twenty frames allow 55.5 units of glide, more than the 5 this weight calls for, so the pan
    // is at rest when the weight's offset is measured.
    harness->frames(20);
    EXPECT_EQ(At(wg::kWeight1001).position, (At(wg::kFirstPanAt).position + engVector{0, -20})) << "on place 1";

    // The first pan full (a place may name no sprite): the weight goes home, the second pan stays empty.
    ASSERT_TRUE(game->LoadState(WeigherText({3, 1001, 1003, 77, 2, 0, 0}).c_str()));
    harness->frame();
    Carry(wg::kWeight1002, both);
    EXPECT_EQ(At(wg::kWeight1002).position, (engVector{100, 300}));
    EXPECT_EQ(At(wg::kSecondPanAt).m_vInts, (std::vector<int>{0, 0}));
    EXPECT_EQ(At(wg::kWeight1002).sequence, 0);
    // Away from both pans: home.
    Carry(wg::kWeight1002, {wg::kOriginX + 400, wg::kOriginY + 20});
    EXPECT_EQ(At(wg::kWeight1002).position, (engVector{100, 300}));
}

TEST_F(WeigherTest, AnimationsOffsetAWeightOnItsPanWhateverItsPlace) {
    ASSERT_TRUE(Make(WeigherHeavySecondPan()));
    Carry(wg::kWeight1001, FirstPan());
    Carry(wg::kWeight1003, FirstPan());
    harness->frames(20);
    EXPECT_EQ(At(wg::kFirstPanAt).m_vInts, (std::vector<int>{1001, 1003, 0}));
    // Place 2 of the first pan, yet the offset is the one from the weight's own entry.
    EXPECT_EQ(At(wg::kWeight1003).position, (At(wg::kFirstPanAt).position + engVector{4, -12}));
    // On the second pan the entry does not count: its place's offset.
    Carry(wg::kWeight1003, SecondPan());
    harness->frames(20);
    EXPECT_EQ(At(wg::kWeight1003).position, (At(wg::kSecondPanAt).position + engVector{0, -20}));
}

TEST_F(WeigherTest, APickUpFreesItsPlaceAtOnceAndThePansGlideAtTheFrameRateSpeed) {
    ASSERT_TRUE(Make(WeigherHeavySecondPan()));
    Carry(wg::kWeight1001, FirstPan());
    // The pan rises from 70 to 75 in two frames, so ten leave it settled for the exact comparison.
    harness->frames(10);
    ASSERT_EQ(At(wg::kFirstPanAt).position.y, 75.0f) << "100 + 15 - 40";
    const engVector on = wg::WeightOnScreen(At(wg::kWeight1001).position);
    harness->click(on.x, on.y);
    // Checked before another frame runs: the click itself empties the place and marks the balance
    // as out of date, and the pans start moving in the frame after it. Waiting for the drop would
    // leave the carried weight still counted on the pan.
    EXPECT_EQ(At(wg::kFirstPanAt).m_vInts, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(At(wg::kWeight1001).sequence, 0);
    EXPECT_TRUE(game->m_bBalanceDirty);
    EXPECT_EQ(game->m_nCursorKind, -1) << "the cursor hides while a weight is carried";
    // "step" 30 at 60 frames a second: 0.5 x 333 / 60 = 2.775 units a frame, toward 70 and 130.
    harness->frame();
    EXPECT_NEAR(At(wg::kFirstPanAt).position.y, 75.0f - 2.775f, 0.01f) << "one frame after the pick-up";
    EXPECT_NEAR(At(wg::kSecondPanAt).position.y, 125.0f + 2.775f, 0.01f);
    EXPECT_GE(CountSound(*harness, "wg_pans"), 1);
}

TEST_F(WeigherTest, AClickFiftyMillisecondsAfterTheSetUpIsIgnored) {
    ASSERT_TRUE(Make({}, 0));
    const engVector on = wg::WeightOnScreen(At(wg::kWeight1001).position);
    harness->move(on.x, on.y);
    harness->click(on.x, on.y);  // frames 2 and 3: 50 ms
    EXPECT_EQ(game->m_nGameState, CWeigher::kIdle);
    // With the three frames before them, these four make 7/60 s, about 117 ms, which is past the
    // 100 ms gate.
    harness->frames(4);
    harness->click(on.x, on.y);
    EXPECT_EQ(game->m_nGameState, CWeigher::kCarrying);
}

TEST_F(WeigherTest, TheSetUpsSilentFrameShowsTheHoverLookAndTakesNoRelease) {
    const engVector on = wg::WeightOnScreen({0, 300});
    // No frame follows the set-up, so what is checked is the work of its silent frame alone, even
    // though Make has moved the pointer away since.
    ASSERT_TRUE(MakeDescribed(wg::Description(), 0, &on));
    EXPECT_EQ(At(wg::kWeight1001).m_nImage, CWeigher::kImageHover) << "the weight under the pointer";
    EXPECT_EQ(game->m_nGameState, CWeigher::kIdle) << "the release that opened the game picks nothing up";
    EXPECT_EQ(game->m_pDragSprite, nullptr);
    EXPECT_EQ(CountSound(*harness, "wg_pick"), 0);
}

TEST_F(WeigherTest, TheRopeIsCutToItsPansHeightAboveOrBelowItsAnchorFromTheFirstBalanceStep) {
    struct Case {
        float anchor;  // the rope's y
        float atSetUp, afterGate;
    };
    // The first pan hangs at 100 while the set-up's silent frame stretches the rope, then at 95.
    for (const Case& c : {Case{0, 100, 95}, Case{150, -50, -55}}) {
        TWordsDesc description = wg::Description();
        description.Sprites_Desc_States[wg::kRopeAt].position.y = c.anchor;
        ASSERT_TRUE(MakeDescribed(description, 0)) << c.anchor;
        Sprite* rope = At(wg::kRopeAt).m_vImages[TSpriteStates::kStatesList].at(0);
        EXPECT_EQ(At(wg::kFirstPanAt).position.y, 95.0f) << c.anchor;
        EXPECT_EQ(rope->height, c.atSetUp) << "the set-up's jump of the pans leaves the rope";
        harness->frames(10);
        // Ten frames outlast the 100 ms gate, after which the height is the pan's y less the
        // anchor's: 95 - 0 = 95, and 95 - 150 = -55. The negative height stands for a rope
        // reaching up to a pan above its anchor.
        EXPECT_EQ(rope->height, c.afterGate) << c.anchor;
    }
}

TEST_F(WeigherTest, APanNamingItselfAsItsRopeIsNamedInTheLogAndStillTakesWeights) {
    TWordsDesc description = wg::Description();
    // The first pan's id is 100 and a pan's "sequence" names its rope, so the pan now points at
    // itself. Stretched as a rope, its own picture would lose its height of 20.
    description.Sprites_Desc_States[wg::kFirstPanAt].sequence = 100;
    ASSERT_TRUE(MakeDescribed(description));
    Sprite* pan = At(wg::kFirstPanAt).m_vImages[TSpriteStates::kStatesList].at(0);
    EXPECT_EQ(pan->height, 20.0f) << "its picture keeps its height";
    Carry(wg::kWeight1001, FirstPan());
    EXPECT_EQ(At(wg::kFirstPanAt).m_vInts, (std::vector<int>{1001, 0, 0}));
    int lines = 0;
    for (const std::string& line : harness->log())
        if (line.find("names the pan itself as its rope") != std::string::npos) {
            ++lines;
            EXPECT_NE(line.find("described.xml"), std::string::npos) << line;
        }
    // Once for the whole run, although many frames have passed by now.
    EXPECT_EQ(lines, 1);
}

TEST_F(WeigherTest, TheStateTextListsEachPansPlacesAndARestoreKeepsThem) {
    ASSERT_TRUE(Make(WeigherHeavySecondPan()));
    Carry(wg::kWeight1001, FirstPan());
    Carry(wg::kWeight1002, FirstPan());
    Carry(wg::kWeight1003, FirstPan());
    // Taking the middle weight away leaves a 0 in its place; 1003 keeps the third place and does
    // not move up.
    Carry(wg::kWeight1002, {wg::kOriginX + 400, wg::kOriginY + 20});
    const std::string wanted = WeigherText({3, 1001, 0, 1003, 2, 0, 0});
    EXPECT_EQ(RawStateText(*game->SaveState()), wanted);
    game = dynamic_cast<CWeigher*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    harness->frames(10);
    EXPECT_EQ(RawStateText(*game->SaveState()), wanted);
    // The text carries no "sequence" and no position; both follow from the places when it is
    // loaded.
    EXPECT_EQ(At(wg::kWeight1003).sequence, 100);
    EXPECT_EQ(At(wg::kWeight1003).position, (At(wg::kFirstPanAt).position + engVector{4, -12}));
    EXPECT_FALSE(game->LoadState("not xml"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_EQ(RawStateText(*game->SaveState()), wanted);

    // This is the harness's own reset, which starts the game over. Written with a dot it would be
    // the unique_ptr's, destroying the harness and leaving `game` dangling.
    harness->reset();
    harness->frames(10);
    EXPECT_EQ(RawStateText(*game->SaveState()), WeigherText({3, 0, 0, 0, 2, 0, 0}));
    EXPECT_EQ(At(wg::kWeight1003).position, (engVector{200, 300}));
    EXPECT_EQ(At(wg::kFirstPanAt).sequence, 0) << "every sprite's \"sequence\" is 0, the pan's rope link too";
}

TEST_F(WeigherTest, TheDrawingShowsTheCarriedWeightOnTopThePansHeightsAndTheRope) {
    ASSERT_TRUE(Make());
    const engVector on = wg::WeightOnScreen(At(wg::kWeight1001).position);
    harness->click(on.x, on.y);
    harness->move(on.x + 50, on.y - 40);
    harness->frame();
    const std::vector<RecordedDraw>& draws = harness->lastFrameDraws();
    // Home is (0, 300) and the pointer went 50 right and 40 up, so the weight keeps its offset
    // from the pointer and its corner stands at (50, 260).
    const float left = wg::kOriginX + 50, top = wg::kOriginY + 260;
    EXPECT_TRUE(DrawnQuadAt(draws, left, top, left + 20, top + 20)) << "the carried weight under the pointer";
    Sprite* carried = At(wg::kWeight1001).m_vImages[TSpriteStates::kStatesList].at(0);
    Sprite* rope = At(wg::kRopeAt).m_vImages[TSpriteStates::kStatesList].at(0);
    // The rope is drawn just in its place in the list, so twice its number of quads means the
    // carried weight was drawn there and once more.
    EXPECT_EQ(SpriteQuadExtents(*harness, carried).size(), 2 * SpriteQuadExtents(*harness, rope).size())
        << "in its place in the list and on top";
    // The weight came from its home and not from a pan, so the loads are still 10 and 15 and the
    // heights those of the set-up.
    EXPECT_TRUE(DrawnQuadAt(draws, wg::kOriginX, wg::kOriginY + 95, wg::kOriginX + 60, wg::kOriginY + 115))
        << "the first pan 5 higher";
    EXPECT_TRUE(DrawnQuadAt(draws, wg::kOriginX + 200, wg::kOriginY + 105, wg::kOriginX + 260, wg::kOriginY + 125))
        << "the second pan 5 lower";
    EXPECT_TRUE(DrawnQuadAt(draws, wg::kOriginX + 28, wg::kOriginY, wg::kOriginX + 32, wg::kOriginY + 95))
        << "the rope down to its pan";
}

}  // namespace
