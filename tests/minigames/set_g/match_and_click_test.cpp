// The symbol conveyor (234) on the harness: a target is lit exactly while its symbol's tile centre
// is within "steam_time" of the reading point; "sound_win" once per arriving symbol; a dark click
// plays the error and changes nothing; a lit click completes, a completed target ignores the
// pointer; the completion video's phase with the cover hidden; the belt fill's stops (the far end,
// a symbol of no width, many screens, the tile cap); the belt's run both ways; the golden state
// text, restore and reset; the clipped belt.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/video/AVIObject.h"
#include "minigames/set_g/MatchAndClick.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kMatchAndClickType = 234;

class MatchAndClickTest : public SetGGameTest<CMatchAndClick> {
protected:
    CMatchAndClick* Make(const match_and_click_fixture::Layout& layout = {}) {
        return MakeGame(kMatchAndClickType, match_and_click_fixture::Fixture(layout));
    }
    // One tile of the symbol on a still belt at x (its centre 16 further).
    void OneTileAt(int symbolId, float x) {
        game->m_lstBelt.clear();
        game->m_lstBelt.push_back({game->GetSpriteById(symbolId), x, 0});
    }
    void Click(const engVector& field) {
        const engVector at = set_g_fixture::OnScreen(field);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    static match_and_click_fixture::Layout StillBelt(float steamTime = 4) {
        match_and_click_fixture::Layout layout;
        layout.speed = 0;
        layout.steamTime = steamTime;
        return layout;
    }
};

TEST_F(MatchAndClickTest, ATargetIsLitExactlyWhileItsSymbolIsWithinSteamTime) {
    struct Case {
        const char* what;
        float tileX;  // the tile's centre is 16 further; the reading point is at 116
        bool lit;
    };
    const std::vector<Case> cases = {
        {"on the reading point", 100, true},
        {"exactly steam_time before it", 96, true},
        {"one past steam_time", 95, false},
        {"exactly steam_time beyond it", 104, true},
        {"one past it beyond", 105, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Make(StillBelt()));
        OneTileAt(1, c.tileX);
        harness->frame();
        EXPECT_EQ(Sprite(11).brush, c.lit ? CMatchAndClick::kLit : CMatchAndClick::kUnlit);
        EXPECT_EQ(game->m_pWindowSymbol != nullptr, c.lit);
        EXPECT_EQ(Sprite(12).brush, c.lit ? CMatchAndClick::kLit : CMatchAndClick::kUnlit) << "both want symbol 1";
    }
    // Lit, then dark in the next frame once the tile has moved on.
    ASSERT_TRUE(Make(StillBelt()));
    OneTileAt(1, 96);
    harness->frame();
    ASSERT_EQ(Sprite(11).brush, CMatchAndClick::kLit);
    game->m_lstBelt.front().x = 95;
    harness->frame();
    EXPECT_EQ(Sprite(11).brush, CMatchAndClick::kUnlit);
}

TEST_F(MatchAndClickTest, TheArrivalSoundPlaysOncePerArrivingSymbol) {
    match_and_click_fixture::Layout layout = StillBelt(16);
    layout.secondSymbol = true;
    layout.secondWants = 2;
    ASSERT_TRUE(Make(layout));
    OneTileAt(1, 100);
    harness->frames(10);
    EXPECT_EQ(CountSound(*harness, "mc_arrived"), 1) << "not every frame";
    // The sound has ended (a sound still playing is not started again); the next symbol arrives.
    GetMediaServices().sound->StopName("mc_arrived");
    harness->frames(10);
    EXPECT_EQ(CountSound(*harness, "mc_arrived"), 1) << "not again for the same symbol";
    OneTileAt(2, 100);
    harness->frames(10);
    EXPECT_EQ(CountSound(*harness, "mc_arrived"), 2);
    EXPECT_EQ(Sprite(11).brush, CMatchAndClick::kUnlit);
    EXPECT_EQ(Sprite(12).brush, CMatchAndClick::kLit);
}

TEST_F(MatchAndClickTest, ADarkClickPlaysTheErrorAndALitClickCompletesTheTargetForGood) {
    ASSERT_TRUE(Make(StillBelt()));
    OneTileAt(1, 50);
    harness->frame();
    Click(match_and_click_fixture::kTargetAt[0]);
    EXPECT_EQ(CountSound(*harness, "mc_error"), 1);
    EXPECT_EQ(Sprite(11).paint, 0);
    EXPECT_EQ(CountSound(*harness, "mc_done"), 0);
    EXPECT_FALSE(game->completeFlag);
    OneTileAt(1, 100);
    Click(match_and_click_fixture::kTargetAt[0]);
    EXPECT_EQ(Sprite(11).paint, 1);
    EXPECT_EQ(Sprite(11).m_nImage, CMatchAndClick::kImageDone);
    EXPECT_EQ(CountSound(*harness, "mc_done"), 1);
    EXPECT_EQ(game->m_nPhase, CMatchAndClick::kPlaying) << "one target is left";
    // Completed: never hovered, its clicks do nothing, and it stays completed while lit or dark.
    const engVector at = set_g_fixture::OnScreen(match_and_click_fixture::kTargetAt[0]);
    harness->move(at.x, at.y);
    harness->frame();
    EXPECT_EQ(game->m_pHoverSprite, nullptr);
    EXPECT_EQ(Sprite(11).m_nImage, CMatchAndClick::kImageDone);
    Click(match_and_click_fixture::kTargetAt[0]);
    EXPECT_EQ(CountSound(*harness, "mc_done"), 1);
    EXPECT_EQ(CountSound(*harness, "mc_error"), 1);
    const engVector last = set_g_fixture::OnScreen(match_and_click_fixture::kTargetAt[1]);
    PressFrame(*harness, last.x, last.y);
    EXPECT_EQ(game->m_nPhase, CMatchAndClick::kWon);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(MatchAndClickTest, TheVideoPlaysInPhaseEightWithTheCoverHiddenThenPlayGoesOn) {
    match_and_click_fixture::Layout layout = StillBelt();
    layout.video = "mc_completion_video";
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->m_pVideo);
    OneTileAt(1, 100);
    harness->frame();
    const engVector at = set_g_fixture::OnScreen(match_and_click_fixture::kTargetAt[0]);
    PressFrame(*harness, at.x, at.y);
    EXPECT_EQ(game->m_nPhase, CMatchAndClick::kVideo);
    EXPECT_FALSE(Sprite(60).visible) << "the cover is hidden while the video plays";
    EXPECT_TRUE(game->m_pVideo->IsPlaying());
    // A video that cannot be read ends at once: play goes on with the cover back.
    harness->frames(3);
    EXPECT_EQ(game->m_nPhase, CMatchAndClick::kPlaying);
    EXPECT_TRUE(Sprite(60).visible);
    const engVector last = set_g_fixture::OnScreen(match_and_click_fixture::kTargetAt[1]);
    PressFrame(*harness, last.x, last.y);
    EXPECT_EQ(game->m_nPhase, CMatchAndClick::kVideo);
    EXPECT_FALSE(game->completeFlag);
    // A frame that advances the video to its end, then the frame that sees it ended.
    harness->frames(2);
    EXPECT_EQ(game->m_nPhase, CMatchAndClick::kWon) << "after the last target's video";
    EXPECT_TRUE(game->completeFlag);
}

TEST_F(MatchAndClickTest, TheBeltFillStopsPastTheNearEndAtASymbolOfNoWidthAndAtTheCap) {
    struct Case {
        const char* what;
        float width;
        float nearEnd;
        size_t tiles;
    };
    const std::vector<Case> cases = {
        {"tiles up to one past the near end", 32, 200, 8},
        {"a symbol of no width: one tile", 0, 200, 1},
        {"a belt of many screens: every tile laid", 32, 9600, 302},
        {"a belt beyond the cap", 32, 1.0e6f, CMatchAndClick::kMostTiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        match_and_click_fixture::Layout layout;
        layout.symbolWidth = c.width;
        TWordsDesc description = match_and_click_fixture::Description(layout);
        description.back_fx_pos = {c.nearEnd, 0};
        MiniGameFixture fixture = match_and_click_fixture::Fixture(layout);
        fixture.File(fixture.game.path, SaveObjectToXmlString(description, "TWordsDesc"));
        // The symbol without a picture: no width.
        if (c.width == 0) fixture.sprites.erase("mc_symbol_a");
        ASSERT_TRUE(MakeGame(kMatchAndClickType, fixture));
        harness->reset();
        EXPECT_EQ(game->m_lstBelt.size(), c.tiles);
    }
}

TEST_F(MatchAndClickTest, TheBeltRunsFromTheNearEndTowardTheFarEndAtItsSpeedAndBackwardsBelow0) {
    // The near end (200, 0), the far end (0, 0): the belt runs toward smaller x.
    for (const float speed : {32.0f, -32.0f}) {
        SCOPED_TRACE(speed);
        match_and_click_fixture::Layout layout;
        layout.speed = speed;
        ASSERT_TRUE(Make(layout));
        OneTileAt(1, 100);
        harness->frames(60);
        ASSERT_EQ(game->m_lstBelt.size(), 1u);
        EXPECT_NEAR(game->m_lstBelt.front().x, 100 - speed, 0.5f) << "a second at the belt's speed";
        EXPECT_EQ(game->m_lstBelt.front().y, 0.0f);
    }
}

TEST_F(MatchAndClickTest, TheStateIsEachSpritesPaintAndARestoreShowsTheCompletedTargets) {
    ASSERT_TRUE(Make(StillBelt()));
    OneTileAt(1, 100);
    Click(match_and_click_fixture::kTargetAt[0]);
    ASSERT_EQ(Sprite(11).paint, 1);
    const MiniGameTexts saved = harness->save();
    auto item = [](int paint) {
        return "<intAndEngVector><coord x=\"0\" y=\"0\"><x>0</x><y>0</y></coord><int>" + std::to_string(paint) +
               "</int></intAndEngVector>";
    };
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize size=\"4\">" + item(0) + item(1) + item(0) + item(0) + "</Serialize>");
    game = dynamic_cast<CMatchAndClick*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(Sprite(11).paint, 1);
    EXPECT_EQ(Sprite(11).m_nImage, CMatchAndClick::kImageDone);
    EXPECT_EQ(Sprite(12).paint, 0);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("<Serialize><broken"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_EQ(Sprite(11).paint, 1) << "a text that does not parse changes nothing";
    harness->reset();
    EXPECT_EQ(Sprite(11).paint, 0);
    EXPECT_EQ(Sprite(11).m_nImage, CMatchAndClick::kImageNormal);
    EXPECT_TRUE(Sprite(60).visible);
    EXPECT_EQ(game->m_nPhase, CMatchAndClick::kPlaying);
    EXPECT_FALSE(game->m_lstBelt.empty()) << "the belt laid again";
}

TEST_F(MatchAndClickTest, TheBeltIsDrawnClippedAtTheFirstSymbolsPlaceAndTheTargetsAsTheyShow) {
    ASSERT_TRUE(Make());
    const bool hadProfile = GetClipSettings().hasProfile;
    GetClipSettings().hasProfile = true;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    GetClipSettings().hasProfile = hadProfile;
    ::Sprite* symbol = game->GetResourceSprite("mc_symbol_a");
    ASSERT_TRUE(symbol);
    // On the harness's 800 x 600 surface: the design's clip scaled by 800 / 1024, one pixel lower.
    constexpr float kScale = 800.0f / 1024.0f;
    size_t tiles = 0;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle != symbol->GetTexture()) continue;
        tiles += draw.vertices.size() / 4;
        EXPECT_NEAR(draw.call.clip.x, 300 * kScale, 1);
        EXPECT_NEAR(draw.call.clip.y, 200 * kScale + 1, 1);
        EXPECT_NEAR(draw.call.clip.w, 200 * kScale, 1);
        EXPECT_NEAR(draw.call.clip.h, 32 * kScale, 1);
    }
    EXPECT_EQ(tiles, game->m_lstBelt.size()) << "every tile, and not the first symbol sprite itself";
    const CMatchAndClick::Tile& front = game->m_lstBelt.front();
    EXPECT_TRUE(DrawnQuadAt(draws, front.x + 300, front.y + 200, front.x + 332, front.y + 232));
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 300, 332, 332)) << "target 11";
    EXPECT_TRUE(DrawnQuadAt(draws, 500, 300, 532, 332)) << "the cover";
}

}  // namespace
