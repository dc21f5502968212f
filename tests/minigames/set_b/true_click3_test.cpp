// The hidden trail of symbols (364) on the harness: the board a level is laid on (a grid, its
// defaults, the "points" list), the trail's reach, the click rules, the error display and the hint
// dialog, the levels to the win, the skip and the clicks it cannot make, the level as state text,
// the boards no trail fits on, and the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "tests/support/RecordingEngine.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/XDialog.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/TrueClick3.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/TrueClick3Fixture.h"

namespace {

using TrailLayout = true_click3_fixture::Layout;
using true_click3_fixture::ScreenPoint;
constexpr int kTrailType = 364;
constexpr int kTrailPastGate = 45;

CTrueClick3* Trail(MiniGameHarness& harness) { return dynamic_cast<CTrueClick3*>(harness.game()); }

CTrueClick3* MakeTrail(MiniGameHarness& harness, const TrailLayout& layout = {}) {
    if (!harness.make(kTrailType, true_click3_fixture::Fixture(layout))) return nullptr;
    harness.frames(kTrailPastGate);
    return Trail(harness);
}

void TrailClick(MiniGameHarness& harness, const engVector& place) {
    const engVector at = ScreenPoint(place);
    harness.click(at.x, at.y);
    harness.frame();
}

// Clicks the current level's trail in order.
void TrailClickLevel(MiniGameHarness& harness, CTrueClick3* game) {
    const std::vector<engVector> trail = game->m_vTrail;
    for (const engVector& place : trail) TrailClick(harness, place);
}

std::vector<int> TrailImages(const CTrueClick3& game) {
    std::vector<int> images;
    for (const auto& [point, place] : game.m_mPlaces) images.push_back(place.image);
    return images;
}

int TrailLogged(const MiniGameHarness& harness, const std::string& words) {
    const std::vector<std::string> log = harness.log();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(words) != std::string::npos && line.find("true_click3.xml") != std::string::npos;
    }));
}

class TrueClick3Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetB();
    }
};

TEST_F(TrueClick3Test, BoardsComeFromTheFirstGroupWithTheirDefaults) {
    struct BoardCase {
        const char* name;
        TrailLayout layout;
        size_t places;
        engVector first, last;  // in map order: by x, then y
    };
    TrailLayout noVectors, noGroup, partial, points, huge, none, fractional, manyPoints, wide;
    noVectors.vectors = "";
    noGroup.boardGroup = false;
    // White space anywhere is dropped; a missing count is the default 10 x 10.
    partial.vectors = " 0 x 0 | 5x 7 ";
    points.checkButtonNeed = true;
    // A grid "value" is ignored; a repeated point is one place.
    points.points = {{50, 60}, {10, 90}, {50, 60}, {10, 20}};
    points.levels = {{1, "1"}};
    huge.vectors = "0x0|1x1|100000x100000";
    huge.levels = {{1, "1"}};
    none.vectors = "0x0|1x1|0x3";
    none.pauseTime = 100;
    // A row or column starts at every whole number below the count.
    fractional.vectors = "0x0|10x10|2.5x0.5";
    fractional.levels = {{1, "1"}};
    // One point more than the largest board: the last is left out.
    manyPoints.checkButtonNeed = true;
    for (int x = 0; x <= CTrueClick3::kMostPlaces; ++x) manyPoints.points.push_back({static_cast<float>(x), 0});
    manyPoints.levels = {{1, "1"}};
    // A board of 40 x 30 small places is built whole.
    wide.vectors = "0x0|20x20|40x30";
    wide.levels = {{1, "1"}};
    const std::vector<BoardCase> cases = {
        {"no vectors", noVectors, 100, {100, 100}, {190, 190}},
        {"no parameter group", noGroup, 100, {100, 100}, {190, 190}},
        {"origin and distance", partial, 100, {0, 0}, {45, 63}},
        {"points", points, 3, {10, 20}, {50, 60}},
        {"cut to the largest board", huge, static_cast<size_t>(CTrueClick3::kMostPlaces), {0, 0},
         {static_cast<float>(CTrueClick3::kMostPlaces - 1), 0}},
        {"40 x 30 places", wide, 1200, {0, 0}, {780, 580}},
        {"no places", none, 0, {}, {}},
        {"fractional counts", fractional, 3, {0, 0}, {20, 0}},
        {"points past the largest board", manyPoints, static_cast<size_t>(CTrueClick3::kMostPlaces), {0, 0},
         {static_cast<float>(CTrueClick3::kMostPlaces - 1), 0}},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        CTrueClick3* game = MakeTrail(harness, c.layout);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->m_mPlaces.size(), c.places);
        if (c.places == 0) continue;
        EXPECT_EQ(game->m_mPlaces.begin()->first, c.first);
        EXPECT_EQ(game->m_mPlaces.rbegin()->first, c.last);
        for (const auto& [point, place] : game->m_mPlaces) {
            ASSERT_NE(place.sprite, nullptr);
            EXPECT_EQ(place.sprite->mutex, CTrueClick3::kTileMutex);
        }
    }
}

TEST_F(TrueClick3Test, TheTrailHoldsTheSequenceOnPlacesCloserThanTheStep) {
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        TrailLayout layout;
        layout.levels = {{1, "1|2|3|4|1|2"}};
        MiniGameHarness harness(seed);
        CTrueClick3* game = MakeTrail(harness, layout);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->m_vTrail.size(), 6u);
        const std::vector<int> ids = {1, 2, 3, 4, 1, 2};
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(game->m_mPlaces.at(game->m_vTrail[i]).sprite->id, ids[i]);
            if (i > 0) EXPECT_EQ((game->m_vTrail[i] - game->m_vTrail[i - 1]).Length(), 40.0f);
            EXPECT_EQ(std::count(game->m_vTrail.begin(), game->m_vTrail.end(), game->m_vTrail[i]), 1);
        }
    }
}

TEST_F(TrueClick3Test, TheFirstClickIsFreeAndLaterOnesMustBeNearTheLastRightOne) {
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness);
    ASSERT_NE(game, nullptr);
    const engVector first = game->m_vTrail[0];
    // A place of symbol 2 two places away from the first: the right symbol, out of reach.
    engVector far{};
    for (const auto& [point, place] : game->m_mPlaces)
        if ((point - first).Length() >= 80.0f) far = point;
    game->m_mPlaces.at(far).sprite = game->GetSpriteById(2);
    // The first click of a level may be anywhere.
    TrailClick(harness, first);
    EXPECT_EQ(game->m_nClicked, 1);
    EXPECT_EQ(game->m_vLastRightClick, first);
    EXPECT_EQ(game->m_mPlaces.at(first).image, CTrueClick3::kImageRight);
    EXPECT_EQ(CountSound(harness, "trail_press"), 1);
    TrailClick(harness, far);
    EXPECT_EQ(game->m_nState, CTrueClick3::kErrorShown);
    for (int image : TrailImages(*game)) EXPECT_EQ(image, CTrueClick3::kImageError);
    EXPECT_EQ(CountSound(harness, "trail_press"), 2);
}

TEST_F(TrueClick3Test, TheNextRightSymbolMustLieCloserThanTheStepToTheLastRightClick) {
    struct ReachCase {
        const char* name;
        float step;  // the trail's two places lie 40 apart
        int level;  // after the second click: level 1 is won by it
        int state;
    };
    const std::vector<ReachCase> cases = {
        {"exactly the step away", 40.0f, 1, CTrueClick3::kErrorShown},
        {"just within the step", 40.01f, 2, CTrueClick3::kPlaying},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        CTrueClick3* game = MakeTrail(harness);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->m_vTrail.size(), 2u);
        game->words.step = c.step;
        TrailClick(harness, game->m_vTrail[0]);
        TrailClick(harness, game->m_vTrail[1]);
        EXPECT_EQ(game->m_nLevel, c.level);
        EXPECT_EQ(game->m_nState, c.state);
    }
}

TEST_F(TrueClick3Test, AWrongSymbolShowsTheErrorForThePauseThenStartsAgain) {
    TrailLayout layout;
    layout.pauseTime = 0.5f;
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness, layout);
    ASSERT_NE(game, nullptr);
    // Level 1 done, then a wrong first click of level 2 (a place of symbol 2, never 3).
    TrailClickLevel(harness, game);
    harness.frame();
    ASSERT_EQ(game->m_nLevel, 2);
    engVector wrong = game->m_vTrail[1];
    game->m_mPlaces.at(wrong).sprite = game->GetSpriteById(2);
    TrailClick(harness, wrong);
    ASSERT_EQ(game->m_nState, CTrueClick3::kErrorShown);
    harness.frames(20);
    EXPECT_EQ(game->m_nState, CTrueClick3::kErrorShown) << "the error stays for the pause";
    // Clicks during the error change nothing.
    TrailClick(harness, game->m_vTrail[0]);
    EXPECT_EQ(game->m_nClicked, 0);
    harness.frames(10);
    EXPECT_EQ(game->m_nState, CTrueClick3::kPlaying);
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(game->m_vSequence, (std::vector<int>{1, 2}));
    EXPECT_EQ(game->m_vLastRightClick, engVector{});
    for (int image : TrailImages(*game)) EXPECT_LE(image, CTrueClick3::kImageHover);
    EXPECT_FALSE(game->IsComplete());
}

TEST_F(TrueClick3Test, ClosingTheHintDialogResetsBeforeThePauseEnds) {
    TrailLayout layout;
    layout.hintDialog = "harness_modal";
    layout.pauseTime = 100;
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness, layout);
    ASSERT_NE(game, nullptr);
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pHintDialog);
    ASSERT_NE(dialog, nullptr);
    TrailClick(harness, game->m_vTrail[0]);
    game->m_mPlaces.at(game->m_vTrail[1]).sprite = game->GetSpriteById(3);
    TrailClick(harness, game->m_vTrail[1]);
    ASSERT_EQ(game->m_nState, CTrueClick3::kErrorShown);
    harness.frames(5);
    EXPECT_TRUE(dialog->IsVisible());
    dialog->Close(1);
    harness.frames(20);
    EXPECT_EQ(game->m_nState, CTrueClick3::kPlaying);
    EXPECT_EQ(game->m_nClicked, 0);
    EXPECT_EQ(game->m_vTrail.size(), 2u);
    for (int image : TrailImages(*game)) EXPECT_LE(image, CTrueClick3::kImageHover);
}

TEST_F(TrueClick3Test, HoverLooksAndTheirSound) {
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness);
    ASSERT_NE(game, nullptr);
    const engVector a{40, 40}, b{80, 40};
    harness.move(ScreenPoint(a).x, ScreenPoint(a).y);
    harness.frames(3);
    EXPECT_EQ(game->m_mPlaces.at(a).image, CTrueClick3::kImageHover);
    EXPECT_EQ(CountSound(harness, "trail_hover"), 1) << "once on coming onto the place";
    harness.move(ScreenPoint(b).x, ScreenPoint(b).y);
    harness.frame();
    EXPECT_EQ(game->m_mPlaces.at(a).image, CTrueClick3::kImageNormal);
    EXPECT_EQ(game->m_mPlaces.at(b).image, CTrueClick3::kImageHover);
    EXPECT_EQ(CountSound(harness, "trail_hover"), 2);
    // A place clicked right keeps its look under the pointer and after it.
    const engVector first = game->m_vTrail[0];
    TrailClick(harness, first);
    harness.move(0, 0);
    harness.frame();
    EXPECT_EQ(game->m_mPlaces.at(first).image, CTrueClick3::kImageRight);
}

TEST_F(TrueClick3Test, TheLevelsLeadToTheWinAfterThePause) {
    struct WinCase {
        const char* name;
        std::string word;  // "spec_obj_matrix"
        bool refilled;
    };
    for (const WinCase& c : {WinCase{"plain", "", false}, WinCase{"final refill", "final_refill", true}}) {
        SCOPED_TRACE(c.name);
        TrailLayout layout;
        layout.hintDialog = c.word;
        layout.pauseTime = 0.5f;
        MiniGameHarness harness;
        CTrueClick3* game = MakeTrail(harness, layout);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->m_pBanner->id, true_click3_fixture::kBannerId + 1);
        TrailClickLevel(harness, game);
        harness.frame();
        ASSERT_EQ(game->m_nLevel, 2);
        EXPECT_EQ(game->m_pBanner->id, true_click3_fixture::kBannerId + 2);
        EXPECT_EQ(game->m_vSequence, (std::vector<int>{3, 4, 1}));
        EXPECT_EQ(game->m_vLastRightClick, engVector{}) << "the new level's first click is free";
        TrailClickLevel(harness, game);
        harness.frames(2);
        EXPECT_EQ(game->m_nState, CTrueClick3::kSolved);
        EXPECT_EQ(game->m_nLevel, 3);
        EXPECT_FALSE(game->IsComplete()) << "the pause runs first";
        const std::vector<int> images = TrailImages(*game);
        EXPECT_EQ(std::count(images.begin(), images.end(), CTrueClick3::kImageRight), c.refilled ? 0 : 3);
        harness.frames(20);
        EXPECT_EQ(game->m_nLevel, 3) << "the level stops one past the last";
        EXPECT_FALSE(game->IsComplete());
        EXPECT_EQ(CountSound(harness, "trail_win"), 0);
        // Each time the pause runs out, the game is complete and the win sounds.
        for (int i = 1; i <= 2; ++i) {
            // One call counts the pause down past 0, the next finds it run out and starts it again.
            game->Update(0.6f);
            game->Update(0.6f);
            EXPECT_TRUE(game->IsComplete());
            EXPECT_EQ(CountSound(harness, "trail_win"), i);
        }
        EXPECT_GE(FramesUntilClosed(harness), 0);
        // Each sound goes to the sound log under the label of what it belongs to.
        const std::vector<std::string> sounds = harness.sounds(), labels = harness.soundLabels();
        ASSERT_EQ(labels.size(), sounds.size());
        for (size_t i = 0; i < sounds.size(); ++i) {
            SCOPED_TRACE(sounds[i]);
            if (sounds[i] == "trail_hover") EXPECT_EQ(labels[i], "pSpriteTest->pSpt->m_srUserSound3.c_str()");
            if (sounds[i] == "trail_press") EXPECT_EQ(labels[i], "pSpriteTest->pSpt->m_srPressSound.c_str()");
            if (sounds[i] == "trail_win") EXPECT_EQ(labels[i], "m_Description.m_srSoundWin.c_str()");
        }
        EXPECT_GT(CountSound(harness, "trail_press"), 0);
    }
}

TEST_F(TrueClick3Test, SkipClicksTheTrailToTheEnd) {
    // The skip clicks the place at each trail place moved by "steam_position".
    {
        TrailLayout layout;
        MiniGameHarness harness;
        CTrueClick3* game = MakeTrail(harness, layout);
        ASSERT_NE(game, nullptr);
        // Halfway through level 1: the skip starts the game again and plays it all.
        TrailClick(harness, game->m_vTrail[0]);
        ASSERT_GE(harness.skip(), 0);
        if (harness.game()) EXPECT_GE(FramesUntilClosed(harness), 0);
        EXPECT_EQ(CountSound(harness, "trail_win"), 1);
    }
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->Skip()) << "a second call while skipping";
}

TEST_F(TrueClick3Test, ASkipClickThatFindsNoRightPlaceHoldsTheSkipUntilASecondOne) {
    struct StuckCase {
        const char* name;
        engVector offset;  // "steam_position"
        std::vector<std::pair<int, std::string>> levels;
    };
    const std::vector<StuckCase> cases = {
        // Two places 40 apart: an offset of one place clicks the other symbol (an error, and the
        // game starts again) or beyond the board (no place, nothing clicked).
        {"offset onto the next place", {40, 0}, {{1, "1|2"}}},
        // An offset to a point no place stands on clicks nothing.
        {"offset to no place", {13, 7}, {{1, "1|2"}}},
        // A symbol that names no tile leaves its place empty: a click there is wrong.
        {"symbol without a tile", {}, {{1, "1|99"}}},
    };
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrailLayout layout;
        layout.checkButtonNeed = true;
        layout.points = {{40, 40}, {80, 40}};
        layout.levels = c.levels;
        layout.steamPosition = c.offset;
        layout.pauseTime = 0.2f;
        MiniGameHarness harness;
        CTrueClick3* game = MakeTrail(harness, layout);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->Skip());
        harness.frames(120);
        EXPECT_FALSE(game->IsComplete());
        EXPECT_EQ(game->m_nLevel, 1);
        EXPECT_EQ(CountSound(harness, "trail_win"), 0);
        EXPECT_GE(harness.skip(), 0) << "the second skip ends the game";
    }
}

TEST_F(TrueClick3Test, ALevelNoBoardCanHoldSendsTheGameBackToLevelOne) {
    TrailLayout layout;
    layout.levels = {{1, "1|2"}, {2, "1|2|3|4|1|2|3|4|1|2|3|4|1|2|3|4|1"}};
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness, layout);
    ASSERT_NE(game, nullptr);
    for (int round = 0; round < 2; ++round) {
        TrailClickLevel(harness, game);
        harness.frame();
        EXPECT_EQ(game->m_nLevel, 1);
        EXPECT_EQ(game->m_nClicked, 0);
        EXPECT_EQ(game->m_vTrail.size(), 2u);
    }
    EXPECT_EQ(TrailLogged(harness, "trail of level 2 finds no free place"), 1);
    EXPECT_FALSE(game->IsComplete());
}

TEST_F(TrueClick3Test, BoardsNoTrailFitsOnAreLaidWithoutOneAndReturn) {
    struct LayCase {
        const char* name;
        float step;
        std::vector<std::pair<int, std::string>> levels;
        size_t trail;  // of level 1 after the set-up
        bool logged;
    };
    const std::vector<LayCase> cases = {
        // Neighbours lie exactly a step apart: not closer, so no second symbol has a place.
        {"neighbours at exactly the step", 40.0f, {{1, "1|2"}}, 0, true},
        {"neighbours just within the step", 40.01f, {{1, "1|2"}}, 2, false},
        {"as many symbols as places", 1000.0f, {{1, "1|2|3|4|1|2|3|4|1|2|3|4|1|2|3|4"}}, 16, false},
        {"more symbols than places", 1000.0f, {{1, "1|2|3|4|1|2|3|4|1|2|3|4|1|2|3|4|1"}}, 0, true},
        {"one symbol needs no neighbour", 0.0f, {{1, "2"}}, 1, false},
        {"a level without an entry", 41.0f, {{2, "1"}}, 0, false},
    };
    for (const LayCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrailLayout layout;
        layout.step = c.step;
        layout.levels = c.levels;
        MiniGameHarness harness;
        CTrueClick3* game = MakeTrail(harness, layout);
        ASSERT_NE(game, nullptr);
        harness.frames(2);
        // A level without a trail completes at once; one that cannot be laid is logged once.
        if (c.trail == 0)
            EXPECT_GT(game->m_nLevel, 1);
        else
            EXPECT_EQ(game->m_vTrail.size(), c.trail);
        // Each set-up that cannot lay the level says so once.
        const int logged = TrailLogged(harness, "no trail of level 1");
        if (c.logged)
            EXPECT_GE(logged, 1);
        else
            EXPECT_EQ(logged, 0);
        EXPECT_EQ(TrailLogged(harness, "(100 attempts)"), logged);
    }
}

TEST_F(TrueClick3Test, AGameNoLevelOfWhichCanBeLaidSaysSoOncePerLevelAndEnds) {
    TrailLayout layout;
    layout.step = 40.0f;
    layout.levels = {{1, "1|2"}, {2, "3|4"}};
    MiniGameHarness harness;
    ASSERT_TRUE(harness.make(kTrailType, true_click3_fixture::Fixture(layout)));
    const int firstSetUps = TrailLogged(harness, "no trail of level 1");
    EXPECT_GE(firstSetUps, 1);
    // Level 2 falls back to level 1, which cannot be laid either: level 2 is passed without a
    // trail rather than the game going round level 1 and 2 in every frame.
    EXPECT_GE(FramesUntilClosed(harness), 0);
    EXPECT_EQ(TrailLogged(harness, "no trail of level 1"), firstSetUps);
    EXPECT_EQ(TrailLogged(harness, "no trail of level 2"), 1);
}

TEST_F(TrueClick3Test, TheLevelIsTheStateTextAndARestoreLaysItAgain) {
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness);
    ASSERT_NE(game, nullptr);
    TrailClickLevel(harness, game);
    harness.frame();
    ASSERT_EQ(game->m_nLevel, 2);
    TrailClick(harness, game->m_vTrail[0]);
    const MiniGameTexts saved = harness.save();
    EXPECT_NE(saved.texts[0].find("<param>2</param>"), std::string::npos) << saved.texts[0];
    game = dynamic_cast<CTrueClick3*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(game->m_nClicked, 0) << "the level is played from its start";
    EXPECT_EQ(game->m_vSequence, (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(game->m_vTrail.size(), 3u);
    EXPECT_EQ(harness.save(), saved);
    // Texts the game reads: an empty array is level 1, a level below 1 is 1; what does not parse fails.
    struct LoadCase {
        const char* text;
        bool read;
        int level;
    };
    const std::vector<LoadCase> loads = {
        {"<Serialize><int_array size=\"0\"/></Serialize>", true, 1},
        {"<Serialize><int_array size=\"2\"><param>-4</param><param>9</param></int_array></Serialize>", true, 1},
        {"<Serialize><int_array size=\"1\"><param>2</param></int_array></Serialize>", true, 2},
        {"not a state", false, 2},
    };
    for (const LoadCase& c : loads) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game->LoadState(c.text), c.read);
        EXPECT_EQ(game->m_nLevel, c.level);
    }
}

TEST_F(TrueClick3Test, ResetStartsLevelOneOnANewTrail) {
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness);
    ASSERT_NE(game, nullptr);
    TrailClickLevel(harness, game);
    harness.frame();
    TrailClick(harness, game->m_vTrail[0]);
    ASSERT_EQ(game->m_nLevel, 2);
    game->Reset();
    EXPECT_EQ(game->m_nState, CTrueClick3::kPlaying);
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(game->m_nClicked, 0);
    EXPECT_EQ(game->m_vTrail.size(), 2u);
    for (int image : TrailImages(*game)) EXPECT_EQ(image, CTrueClick3::kImageNormal);
}

TEST_F(TrueClick3Test, DrawsTheBannerThePlacesTheCounterAndTheTrailDots) {
    TrailLayout layout;
    layout.debugInfo = true;
    MiniGameHarness harness;
    CTrueClick3* game = MakeTrail(harness, layout);
    ASSERT_NE(game, nullptr);
    const engVector first = game->m_vTrail[0];
    TrailClick(harness, first);
    harness.move(0, 0);
    harness.frame();
    // A tile hidden from view is not drawn on any of its places.
    int hiddenPlaces = 0;
    TSpriteStates* hidden = game->GetSpriteById(4);
    hidden->visible = false;
    for (const auto& [point, place] : game->m_mPlaces) hiddenPlaces += place.sprite == hidden ? 1 : 0;
    const std::vector<RecordedDraw> draws = harness.drawn([game] { game->Render(); });
    Sprite* normal = game->GetResourceSprite("spt_trail_normal");
    Sprite* right = game->GetResourceSprite("spt_trail_right");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(QuadsDrawnWith(draws, right), 1);
    EXPECT_EQ(QuadsDrawnWith(draws, normal), 15 - hiddenPlaces);
    const engVector at = ScreenPoint(first);
    EXPECT_TRUE(DrawnQuadAt(draws, at.x - 18, at.y - 18, at.x + 18, at.y + 18));
    // The banner of level 1 and the counter at their own places.
    EXPECT_TRUE(DrawnQuadAt(draws, 100 - 30, 50 - 10, 100 + 30, 50 + 10));
    EXPECT_FALSE(DrawnQuadAt(draws, 200 - 30, 50 - 10, 200 + 30, 50 + 10));
    EXPECT_EQ(QuadsDrawnWith(draws, game->GetResourceSprite("spt_trail_count")), 1);
    // The trail's dots: ten triangles each, one dot per place of the trail.
    size_t dotCorners = 0;
    for (const RecordedDraw& draw : draws)
        if (draw.call.texture == 0 && draw.call.prim == PRIM_TRIPLES) dotCorners += draw.vertices.size();
    EXPECT_EQ(dotCorners, 2u * 10u * 3u);
    // The counter shows its image of the level played (1), and nothing once the level is past its images.
    Sprite* error = game->GetResourceSprite("spt_trail_error");
    Sprite* count = game->GetResourceSprite("spt_trail_count");
    ASSERT_NE(error, nullptr);
    std::vector<Sprite*>& counterImages = game->m_pCounter->m_vImages[TSpriteStates::kStatesList];
    counterImages = {error, count, error};
    const std::vector<RecordedDraw> counted = harness.drawn([game] { game->Render(); });
    EXPECT_EQ(QuadsDrawnWith(counted, count), 1);
    EXPECT_EQ(QuadsDrawnWith(counted, error), 0);
    EXPECT_TRUE(DrawnQuadAt(counted, 700 - 10, 50 - 10, 700 + 10, 50 + 10));
    counterImages = {count};
    EXPECT_EQ(QuadsDrawnWith(harness.drawn([game] { game->Render(); }), count), 0);
}

}  // namespace
