// The lamps that put out their neighbours (83) on the harness: a click lights the lamp and puts out
// those it names, itself too; the flag follows every click; nothing answers in the first 300 ms;
// the state text keeps positions and angles, not the lights; the lit look is drawn. Also the loader
// of positions and angles the disc games share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/PushNeighbor.h"
#include "minigames/shared/TemplateSavers.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/PushNeighborFixture.h"

namespace {

using LampLayout = push_neighbor_fixture::Layout;
constexpr int kLampType = 83;

// Each test builds its game afresh through Make, acts on it with ClickLamp and reads the result as
// a row of lights from Looks. SetUp registers the game types first, as the harness is asked for a
// game by its type number.
class PushNeighborTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Gives null when the harness makes no game or the game is of another class, so callers wrap
    // it in ASSERT_TRUE. At 1/60 s a frame the default 30 frames are 500 ms, past the gate of 300
    // ms; a test of the gate itself passes 0.
    CPushNeighbor* Make(const LampLayout& layout = {}, int frames = 30) {
        // Cleared before the harness goes, so a failed make leaves null here and not a pointer
        // into the old harness.
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kLampType, push_neighbor_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CPushNeighbor*>(harness->game());
        // Parks the pointer away from the lamps, so that no hover look mixes into the first
        // reading.
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    // Lamp i (from 0), behind the back sprite.
    TSpriteStates& Lamp(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i) + 1); }
    void ClickLamp(int i) {
        const engVector at = push_neighbor_fixture::LampOnScreen(i);
        harness->click(at.x, at.y);
        // The pointer leaves the lamp again, so the image read afterwards is the lit or the out
        // one and not the hover one.
        harness->move(100, 700);
    }
    // Per lamp 1 when it shows the lit image, else 0.
    std::vector<int> Looks() {
        std::vector<int> looks;
        // The back sprite has mutex 0 and is left out, so entry i belongs to lamp i with or
        // without a back. A lamp showing the hover image counts as 0.
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.mutex != 0) looks.push_back(sprite.m_nImage == CPushNeighbor::kImageLit ? 1 : 0);
        return looks;
    }
    // A quad of the picture's texture and its own texture corner with its top-left at (left, top).
    bool LitQuadAt(Sprite* picture, float left, float top) {
        for (const RecordedDraw& draw : harness->lastFrameDraws()) {
            if (draw.call.handle != picture->GetTexture()) continue;
            // Four vertices make a quad; a remainder of fewer than four is passed over.
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                // Start values beyond any screen or texture coordinate, so the minimum is the
                // quad's top-left whatever the order of its vertices.
                float x0 = 1e9f, y0 = 1e9f, u0 = 1e9f;
                for (size_t i = q; i < q + 4; ++i) {
                    x0 = std::min(x0, draw.vertices[i].x), y0 = std::min(y0, draw.vertices[i].y);
                    u0 = std::min(u0, draw.vertices[i].tx);
                }
                // Pictures can share one texture, so the handle alone does not name the picture:
                // the quad's left texture edge must also be the picture's, texX as a fraction of
                // texWidth. Places may differ by half a pixel.
                if (std::fabs(u0 - picture->texX / picture->texWidth) < 1e-4f && std::fabs(x0 - left) < 0.51f &&
                    std::fabs(y0 - top) < 0.51f)
                    return true;
            }
        }
        return false;
    }
    // A finished game may already have been replaced in the harness. The pointers are compared
    // first, so the flag is read only while the harness still holds this game.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    // Borrowed from the harness: valid only while the harness holds that game, and fetched again
    // after a restore.
    CPushNeighbor* game = nullptr;
};

// Values of the entries of Looks, not image numbers of a sprite.
constexpr int kOut = 0, kLit = 1;

TEST_F(PushNeighborTest, AClickLightsTheLampAndPutsOutEveryLampItNames) {
    // A names B, B names A and C, C names nothing.
    LampLayout layout;
    // The lists number lamps from 1, while ClickLamp counts from 0: ClickLamp(2) presses the third
    // lamp, C.
    layout.neighbours = {"2", "1|3", ""};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Looks(), (std::vector<int>{kOut, kOut, kOut}));
    ClickLamp(2);
    EXPECT_EQ(Looks(), (std::vector<int>{kOut, kOut, kLit})) << "a lamp naming none only lights itself";
    EXPECT_EQ(CountSound(*harness, "lamp_click"), 1);
    ClickLamp(0);
    EXPECT_EQ(Looks(), (std::vector<int>{kLit, kOut, kLit}));
    // From lit, out, lit: B lights itself and puts out 1 and 3, which leaves out, lit, out.
    ClickLamp(1);
    EXPECT_EQ(Looks(), (std::vector<int>{kOut, kLit, kOut}));
    EXPECT_FALSE(Completed());

    // Empty pieces of the list are passed over; a lamp naming itself puts itself out.
    layout.neighbours = {"||2|", "2", ""};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Lamp(0).m_vNeighbourIds, (std::vector<int>{2}));
    // Lamp 2 names itself. It ends up out, so the putting out has to come after the lighting; the
    // other way round it would stay lit.
    ClickLamp(1);
    EXPECT_EQ(Looks(), (std::vector<int>{kOut, kOut, kOut}));
}

TEST_F(PushNeighborTest, ANeighbourNumberedZeroNamesTheSpritesOfMutexZero) {
    LampLayout layout;
    layout.neighbours = {"0", "", ""};
    layout.backStates = {"lamp_back", "lamp_back", "lamp_back"};
    ASSERT_TRUE(Make(layout));
    TSpriteStates& back = game->words.Sprites_Desc_States.front();
    ASSERT_EQ(back.mutex, 0);
    // Set by hand to a value other than 1, so that the write by the click shows.
    back.m_nImage = 0;
    // Lamp 2 has an empty list, which must not be read as a list holding 0.
    ClickLamp(1);
    EXPECT_EQ(back.m_nImage, 0) << "a lamp naming none leaves the back alone";
    ClickLamp(0);
    EXPECT_EQ(back.m_nImage, 1) << "every sprite whose mutex is 0 gets image 1";
    // Lamp 1 names only 0, so lamp 2, lit before, stays lit.
    EXPECT_EQ(Looks(), (std::vector<int>{kLit, kLit, kOut}));
}

TEST_F(PushNeighborTest, TheClickLightingTheLastLampSetsTheFlagAndAnotherClearsIt) {
    LampLayout layout;
    // Lamps 1 and 3 both put out lamp 2, so the row can only be filled by pressing lamp 2 last; it
    // names none and leaves the others lit.
    layout.neighbours = {"2", "", "2|1"};
    ASSERT_TRUE(Make(layout));
    ClickLamp(0);
    ClickLamp(2);
    EXPECT_EQ(Looks(), (std::vector<int>{kOut, kOut, kLit}));
    // Lamp 1 puts out only lamp 2, so lamp 3 stays lit and two of three are on: not enough for the
    // flag.
    ClickLamp(0);
    EXPECT_FALSE(game->completeFlag);
    // The last lamp: the flag at once, on the frame of the release.
    const engVector middle = push_neighbor_fixture::LampOnScreen(1);
    harness->click(middle.x, middle.y);
    EXPECT_TRUE(Completed());
}

TEST_F(PushNeighborTest, NothingAnswersInTheFirst300Ms) {
    // No frames are run, so the clock of the gate stands at its start.
    ASSERT_TRUE(Make({}, 0));
    const engVector left = push_neighbor_fixture::LampOnScreen(0);
    harness->move(left.x, left.y);
    harness->click(left.x, left.y);  // frames 2 and 3: about 50 ms
    EXPECT_EQ(Looks(), (std::vector<int>{kOut, kOut, kOut})) << "no hover look, no light";
    while (!game->InputGateOpen(CPushNeighbor::kGateMs)) harness->frame();
    // The pointer has rested on the lamp since before the gate opened; this frame makes sure an
    // update has run with the gate open before the look is read.
    harness->frame();
    EXPECT_EQ(Lamp(0).m_nImage, CPushNeighbor::kImageHover);
    harness->move(100, 700);
    EXPECT_EQ(Lamp(0).m_nImage, CPushNeighbor::kImageOut) << "the hover look goes with the pointer";
    ClickLamp(0);
    EXPECT_EQ(Lamp(0).m_nImage, CPushNeighbor::kImageLit);
}

TEST_F(PushNeighborTest, TheLitLookIsDrawnInItsPlace) {
    ASSERT_TRUE(Make());
    Sprite* lit = Lamp(0).m_vImages[TSpriteStates::kStatesList].at(3);
    ASSERT_TRUE(lit);
    harness->frame();
    // The lit picture must be absent before the click, or finding it afterwards would prove
    // nothing.
    EXPECT_TRUE(SpriteQuadExtents(*harness, lit).empty());
    ClickLamp(0);
    harness->frame();
    EXPECT_FALSE(SpriteQuadExtents(*harness, lit).empty());
    EXPECT_TRUE(LitQuadAt(lit, 300, 200)) << "the left lamp lit in its place";
    EXPECT_FALSE(LitQuadAt(lit, 400, 200)) << "the middle lamp still out";
}

TEST_F(PushNeighborTest, TheStateTextKeepsPositionsAndAnglesNotTheLights) {
    LampLayout layout;
    layout.neighbours = {"", ""};
    // With no back the lamps start at index 0 of the sprite list, so the text holds lamps only.
    // Lamp(i) skips one sprite and does not fit this layout; the test indexes the list itself.
    layout.withBack = false;
    ASSERT_TRUE(Make(layout));
    ClickLamp(0);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Two vectors a sprite, the position and then the angle in x with y 0: two lamps give four.
    // The lit first lamp adds nothing to the text.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"4\">" + PointXml("0", "0") + PointXml("0", "0") +
                                       PointXml("100", "0") + PointXml("0", "0") + "</eng_vec_array></Serialize>");
    // The restore may put another game in the harness, so the pointer is taken anew from its
    // result.
    game = dynamic_cast<CPushNeighbor*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    harness->frames(30);
    EXPECT_EQ(Looks(), (std::vector<int>{kOut, kOut})) << "a restored game shows every lamp out";
    // A lamp takes its place and angle only from a whole pair of vectors.
    EXPECT_TRUE(game->LoadState(("<Serialize><eng_vec_array size=\"3\">" + PointXml("5", "6") + PointXml("0.5", "0") +
                                 PointXml("7", "8") + "</eng_vec_array></Serialize>")
                                    .c_str()));
    const std::vector<TSpriteStates>& lamps = game->words.Sprites_Desc_States;
    // Vectors 1 and 2 form the pair of the first lamp: place (5, 6), angle 0.5. The third, (7, 8),
    // stands alone and is dropped.
    EXPECT_EQ(lamps[0].position, (engVector{5, 6}));
    EXPECT_FLOAT_EQ(lamps[0].m_fAngle, 0.5f);
    EXPECT_EQ(lamps[1].position, (engVector{100, 0})) << "half a pair restores nothing";
}

TEST(SpritePositionsAndAngles, TheTextOfTwoSpritesRestoresBothAndABadTextChangesNothing) {
    std::vector<TSpriteStates> saved(2);
    saved[0].position = {10, 20};
    saved[0].m_fAngle = 1.5f;
    saved[1].position = {-5, 7};
    saved[1].m_fAngle = 0.25f;
    const std::string text = SaveSpritePositionsAndAngles(saved);
    // One sprite more than the text describes: the loader accepts the shorter text and fills from
    // the front.
    std::vector<TSpriteStates> restored(3);
    restored[2].position = {1, 1};
    ASSERT_TRUE(LoadSpritePositionsAndAngles(text.c_str(), restored));
    EXPECT_EQ(restored[0].position, (engVector{10, 20}));
    EXPECT_FLOAT_EQ(restored[0].m_fAngle, 1.5f);
    EXPECT_EQ(restored[1].position, (engVector{-5, 7}));
    EXPECT_FLOAT_EQ(restored[1].m_fAngle, 0.25f);
    EXPECT_EQ(restored[2].position, (engVector{1, 1})) << "a sprite past the text keeps its place";

    // Three vectors: the second sprite takes its position and, with no angle vector, keeps its angle.
    const std::string odd = "<Serialize><eng_vec_array size=\"3\">" + PointXml("1", "2") + PointXml("3", "0") +
                            PointXml("9", "9") + "</eng_vec_array></Serialize>";
    std::vector<TSpriteStates> two(2);
    // Unlike the lamps' own LoadState, which drops half a pair, this loader uses the lone last
    // vector as a position.
    ASSERT_TRUE(LoadSpritePositionsAndAngles(odd.c_str(), two));
    EXPECT_EQ(two[0].position, (engVector{1, 2}));
    EXPECT_FLOAT_EQ(two[0].m_fAngle, 3.0f);
    EXPECT_EQ(two[1].position, (engVector{9, 9}));
    EXPECT_FLOAT_EQ(two[1].m_fAngle, 0.0f);

    // The cast gives every element of the list the type const char*; a bare nullptr would keep the
    // list's type from being deduced.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "<Serialize><eng_vec_array", "not xml"}) {
        std::vector<TSpriteStates> kept(1);
        kept[0].position = {4, 4};
        // A null char pointer must not be streamed, so the message prints a word in its place.
        EXPECT_FALSE(LoadSpritePositionsAndAngles(bad, kept)) << (bad ? bad : "null");
        EXPECT_EQ(kept[0].position, (engVector{4, 4}));
    }
}

}  // namespace
