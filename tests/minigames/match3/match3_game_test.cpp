// The match-3 game (14) on the harness: the game types with their buttons and the remembered type,
// the score parameters, the move counter and the out-of-moves flag, the Ctrl fade, the saved state
// with its mended matrices, the population of gun, wall and restored boards, and a game played by
// its own hints to its goal; the object tutorial on the book's page of the selected item.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "flow/SceneScroll.h"
#include "game/FindObject.h"
#include "game/SceneScroller.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/CheckBox.h"
#include "hud/HudClasses.h"
#include "hud/hints/TutorialDialog.h"
#include "hud/inventory/MultiElement.h"
#include "hud/inventory/OleContainers.h"
#include "minigames/match3/Match3Game.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/WindowStepCheck.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"

namespace {

constexpr int kMatch3Type = 14;
constexpr int kMatch3CtrlKey = 17;
constexpr int kMatch3SettleFrames = 150;  // the intro's zoom and flight are over well within

std::string Match3Button(const std::string& name, int x) {
    return "<ctrl><type>CheckBox</type><name>" + name + "</name><pos x=\"" + std::to_string(x) +
           "\" y=\"20\"/><size x=\"40\" y=\"40\"/></ctrl>";
}
std::string Match3Text(const std::string& name) {
    return "<ctrl><type>Text</type><name>" + name + "</name><pos x=\"20\" y=\"700\"/><size x=\"60\" y=\"24\"/></ctrl>";
}
const std::string kMatch3TypeControls = Match3Button("classic_btn", 20) + Match3Button("group_btn", 70) +
                                        Match3Button("spend_btn", 120) + Match3Button("stretch_btn", 170) +
                                        Match3Button("gun_btn", 220) + Match3Button("left_rotate_btn", 300) +
                                        Match3Button("right_rotate_btn", 350) + Match3Text("clicks_text") +
                                        Match3Text("clicks_text2");

MiniGameFixture Match3With(std::vector<std::string> params, bool withControls = true) {
    MiniGameFixture f = *FindContractFixture(kMatch3Type);
    for (std::string& param : params) f.game.game_params.push_back(param);
    if (withControls) f.screenControls = kMatch3TypeControls;
    return f;
}

LocationState* Match3PlayerState() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer) : nullptr;
}

// The game made from the fixture, with the type the player's location entry remembers (-1 none:
// the harness's player may carry the entry over from an earlier test).
CMatch3* Match3Make(MiniGameHarness& harness, const MiniGameFixture& fixture, int remembered = -1,
                    int type = kMatch3Type) {
    if (LocationState* state = Match3PlayerState()) state->nMatch3GameType = remembered;
    return dynamic_cast<CMatch3*>(harness.make(type, fixture));
}

// A piece's colour per cell, -1 for none.
std::vector<int> Match3Colours(const CMatch3& game) {
    std::vector<int> colours;
    game.board->WriteColourMatrix(colours);
    return colours;
}

// The saved text that holds the game's own state.
std::string& Match3StateText(MiniGameTexts& saved) {
    for (std::string& text : saved.texts)
        if (text.find("<objects_matrix") != std::string::npos) return text;
    return saved.texts[2];
}

// How many log lines from the `from`-th on hold the words.
int Match3Logged(const MiniGameHarness& harness, size_t from, const std::string& words) {
    const std::vector<std::string> log = harness.log();
    int count = 0;
    for (size_t k = from; k < log.size(); ++k) count += log[k].find(words) != std::string::npos;
    return count;
}

bool Match3Checked(const char* name) {
    auto* box = dynamic_cast<CCheckBox*>(FindGuiObject(name));
    return box && box->checkedFlag;
}

}  // namespace

// Every test makes the game through the factory, as the flow does.
struct Match3GameTest : ::testing::Test {
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterFieldMiniGames();
        RegisterMatch3Games();
    }
};
using Match3GameTypes = Match3GameTest;
using Match3GameFrame = Match3GameTest;
using Match3GameState = Match3GameTest;
using Match3GamePopulation = Match3GameTest;
using Match3GamePlay = Match3GameTest;

// ---------------------------------------------------------------- types and parameters

TEST_F(Match3GameTypes, RememberedTypeAndSkipTypes) {
    struct Case {
        const char* skip;
        int remembered;
        int paramType;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {"classic,spend", 0, 0, {1, 3}},  // a skipped remembered type gives way to an offered one
        {"", 4, 0, {4}},                   // the gun is never offered, yet stays
        {"", -1, 2, {2}},                  // nothing remembered: the parameter's type is stored
        {"", 3, 0, {3}},                   // the remembered type wins over the parameter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("skip \"") + c.skip + "\", remembered " + std::to_string(c.remembered));
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            MiniGameHarness harness(seed);
            ASSERT_NE(Match3PlayerState(), nullptr);
            auto* game = Match3Make(harness, Match3With({std::string("skip_types:") + c.skip,
                                                          "game_type:" + std::to_string(c.paramType)}),
                                    c.remembered);
            ASSERT_NE(game, nullptr);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), game->gameType), c.allowed.end()) << game->gameType;
            EXPECT_EQ(Match3PlayerState()->nMatch3GameType, game->gameType);
            EXPECT_EQ(game->board->mode, game->gameType);
            const char* names[] = {"classic_btn", "group_btn", "spend_btn", "stretch_btn"};
            for (int type = 0; type < 4; ++type) EXPECT_EQ(Match3Checked(names[type]), type == game->gameType) << type;
            harness.frames(2);
            EXPECT_EQ(FindGuiObject("left_rotate_btn")->IsVisible(), game->gameType != kModeGun);
            EXPECT_EQ(FindGuiObject("right_rotate_btn")->IsVisible(), game->gameType != kModeGun);
        }
    }
}

TEST_F(Match3GameTypes, ScoreParameters) {
    struct Case {
        std::vector<std::string> params;
        int bonus, one, retry;
    };
    const Case cases[] = {
        {{}, 5, 50, 15},
        {{"bonus_score_coeff:0", "one_counter_score:0", "retry_score_coeff:0"}, 5, 50, 15},
        {{"bonus_score_coeff:8", "one_counter_score:20", "retry_score_coeff:1"}, 8, 20, 1},
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        auto* game = Match3Make(harness, Match3With(c.params));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->board->bonusScoreCoeff, c.bonus);
        EXPECT_EQ(game->board->onePieceScore, c.one);
        EXPECT_EQ(game->retryScoreCoeff, c.retry);
    }
}

TEST_F(Match3GameTypes, ClickOnATypeButtonChangesTheBoardOnlyForAnotherType) {
    MiniGameHarness harness;
    CMatch3* game = Match3Make(harness, Match3With({}), 0);
    ASSERT_NE(game, nullptr);
    harness.frames(kMatch3SettleFrames);
    ASSERT_EQ(game->shellStage, kShellPlay);
    const auto changes = [&] {
        const std::vector<std::string> sounds = harness.sounds();
        return std::count(sounds.begin(), sounds.end(), "change_game_type");
    };
    const std::vector<int> before = Match3Colours(*game);

    // A click of a type button is its message of code 1 (a click beside the window would close it).
    const auto press = [](const char* name) {
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(FindGuiObject(name)));
    };
    press("classic_btn");  // the current type
    harness.frames(2);
    EXPECT_EQ(game->gameType, 0);
    EXPECT_EQ(changes(), 0);
    EXPECT_EQ(game->shellStage, kShellPlay);
    EXPECT_EQ(Match3Colours(*game), before);

    press("group_btn");
    harness.frames(2);
    EXPECT_EQ(game->gameType, 1);
    EXPECT_EQ(game->board->mode, 1);
    EXPECT_EQ(Match3PlayerState()->nMatch3GameType, 1);
    EXPECT_EQ(changes(), 1);
    EXPECT_NE(game->shellStage, kShellPlay);  // the old board flies off, the new one comes in
    harness.frames(kMatch3SettleFrames);
    EXPECT_EQ(game->shellStage, kShellPlay);
    EXPECT_TRUE(game->board->oldBoard.empty());
    EXPECT_EQ(game->board->moves, 0);
}

// ---------------------------------------------------------------- the frame

TEST_F(Match3GameFrame, MoveCounterAndOutOfMoves) {
    struct Case {
        const char* limit;  // empty: no "click_limit"
        int moves;
        const wchar_t* shown;
        bool visible, outOfMoves;
    };
    const Case cases[] = {
        {"", 4, L"", false, false},
        {"click_limit:0", 4, L"", false, false},
        {"click_limit:10", 4, L"6", true, false},
        {"click_limit:10", 9, L"1", true, false},
        {"click_limit:10", 10, L"0", true, true},
        {"click_limit:10", 12, L"0", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + " after " + std::to_string(c.moves));
        MiniGameHarness harness;
        std::vector<std::string> params;
        if (*c.limit) params.push_back(c.limit);
        MiniGameFixture f = Match3With(params);
        f.game.game_params.erase(std::remove(f.game.game_params.begin(), f.game.game_params.end(), "click_limit:30"),
                                 f.game.game_params.end());
        auto* game = Match3Make(harness, f);
        ASSERT_NE(game, nullptr);
        harness.frames(kMatch3SettleFrames);
        game->board->moves = c.moves;
        harness.frames(1);
        CBaseGui* text = FindGuiObject("clicks_text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->IsVisible(), c.visible);
        EXPECT_EQ(FindGuiObject("clicks_text2")->IsVisible(), c.visible);
        if (c.visible) EXPECT_EQ(text->GetText(), c.shown);
        EXPECT_EQ(game->IsOutOfMoves(), c.outOfMoves);
    }
}

TEST_F(Match3GameFrame, HoldingCtrlFadesThePiecesUnlessTheGameSaysNo) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip_ctrl_match3" : "plain");
        MiniGameHarness harness;
        CMatch3* game = Match3Make(harness, Match3With({}));
        ASSERT_NE(game, nullptr);
        GameParams().skip_ctrl_match3 = skip;
        harness.frames(kMatch3SettleFrames);
        Match3PieceRef piece;
        for (const Match3PieceRef& on : game->board->cells)
            if (on && !piece) piece = on;
        ASSERT_NE(piece, nullptr);
        harness.input().Hold(kMatch3CtrlKey, true);
        harness.frames(60);  // one second: 200 a second leaves about 55
        if (skip) {
            EXPECT_EQ(piece->GetAlpha(), 255);
        } else {
            EXPECT_GT(piece->GetAlpha(), 20);
            EXPECT_LT(piece->GetAlpha(), 90);
            harness.frames(20);  // about 1.3 seconds in all
            EXPECT_EQ(piece->GetAlpha(), 0);
        }
        harness.input().Hold(kMatch3CtrlKey, false);
        harness.frames(200);
        EXPECT_EQ(piece->GetAlpha(), 255);
        GameParams().skip_ctrl_match3 = false;
    }
}

TEST_F(Match3GameFrame, IntroZoomsInThenPlays) {
    MiniGameHarness harness;
    CMatch3* game = Match3Make(harness, Match3With({}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->shellStage, kShellIntro);
    // The pieces start on the circle of radius 512 about the screen's centre.
    for (const Match3PieceRef& piece : game->board->cells)
        if (piece) EXPECT_NEAR((engVector{piece->GetX(), piece->GetY()} - engVector{512, 384}).Length(), 512, 1);
    // The field shrinks first (from its natural size, never from nothing), then bounces.
    harness.frames(5);
    EXPECT_TRUE(game->m_bFieldIntro);
    EXPECT_GT(game->board->boardScale, 0.8f);
    EXPECT_LT(game->board->boardScale, 0.95f);
    harness.frames(kMatch3SettleFrames);
    EXPECT_FALSE(game->m_bFieldIntro);
    EXPECT_FLOAT_EQ(game->board->boardScale, 1.0f);
    EXPECT_NEAR(game->m_fFieldAlpha, 240.0f, 0.5f);  // where the appearing animation left it
    EXPECT_FLOAT_EQ(game->board->pieceAlpha, 255.0f);  // which the drawing no longer uses
    EXPECT_EQ(game->shellStage, kShellPlay);
    for (int i = 0; i < game->board->CellCount(); ++i)
        if (CMatch3WorldObject* piece = game->board->GetPieceAt(i))
            EXPECT_LT((engVector{piece->GetX(), piece->GetY()} - game->board->CellCentre(i)).Length(), 1.0f);
}

// The frame begins with the game's base update (the play time counts on) and leaves the field's
// mini-window step out: the control centre's skip button, hidden during play, stays hidden.
TEST_F(Match3GameFrame, TheFrameCountsPlayTimeAndLeavesTheSkipButtonAlone) {
    for (const int type : {kMatch3Type, 51}) {
        SCOPED_TRACE(type);
        MiniGameHarness harness;
        ASSERT_NE(Match3Make(harness, Match3With({}), -1, type), nullptr);
        harness.frames(kMatch3SettleFrames);
        Profile* profile = GetProfileManager().GetCurrentProfile();
        ASSERT_NE(profile, nullptr);
        const float before = profile->GetActiveSaveLocation().m_fPlayTime;
        harness.frames(60);
        EXPECT_NEAR(profile->GetActiveSaveLocation().m_fPlayTime - before, 1.0f, 0.05f);
        ExpectASkipButtonHiddenToStayHidden(harness, type);
    }
}

// ---------------------------------------------------------------- the saved state

TEST_F(Match3GameState, EightByEightBoardWritesSixtyFourEntriesAndComesBack) {
    MiniGameHarness harness;
    MiniGameFixture f = Match3With({});
    f.files["data/Maps/harness/Subs/match3.xml"] = match3_fixture::Match3Description(8);
    CMatch3* game = Match3Make(harness, f);
    ASSERT_NE(game, nullptr);
    harness.frames(kMatch3SettleFrames);
    game->board->moves = 7;
    game->board->ClearCell(5);  // an empty cell is kept empty
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(game->saved.iteration_matrix.size(), 64u);
    EXPECT_EQ(game->saved.bonus_iteration_matrix.size(), 64u);
    EXPECT_EQ(game->saved.objects_matrix.size(), 64u);
    EXPECT_EQ(game->saved.objects_matrix[5], -1);
    EXPECT_NE(text->find("<open_hints"), std::string::npos);
    const std::vector<int> colours = Match3Colours(*game);

    const MiniGameTexts saved = harness.save();
    CMatch3* restored = dynamic_cast<CMatch3*>(harness.restore(saved));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Match3Colours(*restored), colours);
    EXPECT_EQ(restored->board->moves, 7);
    harness.frames(kMatch3SettleFrames);
    EXPECT_EQ(FindGuiObject("clicks_text")->GetText(), L"23");  // "click_limit" 30 of the fixture
}

TEST_F(Match3GameState, FindCountersTakeTheSavedCountsByName) {
    MiniGameHarness harness;
    CMatch3* game = Match3Make(harness, Match3With({}));
    ASSERT_NE(game, nullptr);
    game->SetFindList("lamp#3|coin#1");
    ASSERT_TRUE(game->LoadState(
        "<Serialize><counters_finding size=\"2\"><action>coin</action><action>Lamp</action></counters_finding>"
        "<counters_finding_int size=\"2\"><param>2</param><param>5</param></counters_finding_int>"
        "<current_clicks>7</current_clicks><accepted_counters>3</accepted_counters></Serialize>"));
    game->RefreshFindList();
    const auto& counters = game->board->findCounters;
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters.at("lamp").found, 0);  // "Lamp" is another name
    EXPECT_EQ(counters.at("lamp").needed, 3);
    EXPECT_EQ(counters.at("coin").found, 2);
    EXPECT_EQ(counters.at("coin").needed, 1);
    EXPECT_EQ(game->board->moves, 7);
    EXPECT_EQ(game->board->removedPieces, 3);
    EXPECT_FALSE(game->LoadState(""));
    EXPECT_FALSE(game->LoadState(nullptr));
}

// Saved texts whose colour matrix names a colour past "random_objects", or whose matrices do not
// hold one entry per cell.
TEST_F(Match3GameState, MendedMatricesRestoreNoWrongPiece) {
    MiniGameHarness harness;
    CMatch3* game = Match3Make(harness, Match3With({}));
    ASSERT_NE(game, nullptr);
    harness.frames(kMatch3SettleFrames);
    MiniGameTexts saved = harness.save();
    ASSERT_NE(Match3StateText(saved).find("<objects_matrix"), std::string::npos);

    struct Case {
        const char* what;
        std::vector<int> colours;  // 16 cells: the board keeps them; else a fresh board
        int hits;                  // entries of "iteration_matrix"
        bool kept;
    };
    // A chequer of two colours (no run), with one colour past the four types and one below -1.
    std::vector<int> wild;
    for (int i = 0; i < 16; ++i) wild.push_back((i % 4 + i / 4) % 2);
    wild[3] = 9;
    wild[4] = -5;
    const Case cases[] = {
        {"a colour past the list", wild, 16, true},
        {"a short colour matrix", std::vector<int>(15, 2), 16, false},
        {"a long hits matrix", std::vector<int>(16, 2), 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "<Serialize><iteration_matrix size=\"" + std::to_string(c.hits) + "\">";
        for (int k = 0; k < c.hits; ++k) text += "<param>0</param>";
        text += "</iteration_matrix><bonus_iteration_matrix size=\"16\">";
        for (int k = 0; k < 16; ++k) text += "<param>0</param>";
        text += "</bonus_iteration_matrix><objects_matrix size=\"" + std::to_string(c.colours.size()) + "\">";
        for (int colour : c.colours) text += "<param>" + std::to_string(colour) + "</param>";
        text += "</objects_matrix><current_clicks>4</current_clicks></Serialize>";
        MiniGameTexts changed = saved;
        Match3StateText(changed) = text;
        const size_t logged = harness.log().size();
        CMatch3* restored = dynamic_cast<CMatch3*>(harness.restoreRaw(changed));
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->board->moves, 4);  // the counters load in every case
        const std::vector<int> colours = Match3Colours(*restored);
        if (c.kept) {
            EXPECT_EQ(colours[3], -1);
            EXPECT_EQ(colours[4], -1);
            std::vector<int> expected = wild;
            expected[3] = expected[4] = -1;
            EXPECT_EQ(colours, expected);
            EXPECT_EQ(Match3Logged(harness, logged, "one entry per cell"), 0);
        } else {
            EXPECT_EQ(std::count(colours.begin(), colours.end(), -1), 0);  // a fresh, full board
            EXPECT_GE(Match3Logged(harness, logged, "one entry per cell"), 1);
        }
    }
}

// ---------------------------------------------------------------- population

TEST_F(Match3GamePopulation, GunBoardStartsEmptyButComesBackRestored) {
    MiniGameHarness harness;
    CMatch3* game = Match3Make(harness, Match3With({"no_spawn:1"}), kModeGun);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->gameType, kModeGun);
    std::vector<int> colours = Match3Colours(*game);
    EXPECT_EQ(std::count(colours.begin(), colours.end(), -1), 16);

    MiniGameTexts saved = harness.save();
    std::string text = "<Serialize><iteration_matrix size=\"16\">";
    for (int k = 0; k < 16; ++k) text += "<param>0</param>";
    text += "</iteration_matrix><bonus_iteration_matrix size=\"16\">";
    for (int k = 0; k < 16; ++k) text += "<param>0</param>";
    text += "</bonus_iteration_matrix><objects_matrix size=\"16\">";
    for (int k = 0; k < 16; ++k) text += k < 4 ? "<param>" + std::to_string(k) + "</param>" : "<param>-1</param>";
    Match3StateText(saved) = text + "</objects_matrix></Serialize>";
    CMatch3* restored = dynamic_cast<CMatch3*>(harness.restoreRaw(saved));
    ASSERT_NE(restored, nullptr);
    colours = Match3Colours(*restored);
    EXPECT_EQ((std::vector<int>(colours.begin(), colours.begin() + 5)), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(std::count(colours.begin(), colours.end(), -1), 12);
}

TEST_F(Match3GamePopulation, WallCellsWithoutAWallTypeStayEmpty) {
    MiniGameHarness harness;
    MiniGameFixture f = Match3With({});
    // Row 0: two wall cells with a layer of one hit; the rest plain.
    std::string description = match3_fixture::Match3Description(4);
    const std::string kinds = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";
    description.replace(description.find(kinds), kinds.size(), "5 5 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    description.replace(description.find("</words>"), 8,
                        "</words><iterations_matrix>1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0</iterations_matrix>");
    f.files["data/Maps/harness/Subs/match3.xml"] = description;
    CMatch3* game = Match3Make(harness, f);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->board->StoredKind(0), kCellStone);
    ASSERT_EQ(game->board->GetRemainingHits(0), 1);
    std::vector<std::string> names;
    EXPECT_FALSE(game->CollectKindCandidates(names, kCellStone));
    const std::vector<int> colours = Match3Colours(*game);
    EXPECT_EQ(colours[0], -1);
    EXPECT_EQ(colours[1], -1);
    for (int i = 2; i < 16; ++i) EXPECT_NE(colours[static_cast<size_t>(i)], -1) << i;
}

// "matrix_fill": on a fresh board a cell whose start fill is 0 gets no piece (both game types); a
// start fill shorter than "words" is no start fill; play then fills the empty cells; a restored
// board takes its saved colours, not the start fill.
TEST_F(Match3GamePopulation, TheStartFillsZeroCellsStartEmptyAndFillInPlay) {
    const std::string zeros = "0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1";
    struct Case {
        int type;
        std::string fill;
        int empty;
    };
    const Case cases[] = {{14, zeros, 8}, {51, zeros, 8}, {14, zeros.substr(0, zeros.size() - 1), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", fill \"" + c.fill + "\"");
        MiniGameHarness harness;
        MiniGameFixture f = Match3With({});
        std::string description = match3_fixture::Match3Description(4);
        description.replace(description.find("</words>"), 8, "</words><matrix_fill>" + c.fill + "</matrix_fill>");
        f.files["data/Maps/harness/Subs/match3.xml"] = description;
        CMatch3* game = Match3Make(harness, f, -1, c.type);
        ASSERT_NE(game, nullptr);
        std::vector<int> colours = Match3Colours(*game);
        EXPECT_EQ(std::count(colours.begin(), colours.end(), -1), c.empty);
        if (c.empty) {
            for (int i = 0; i < 8; ++i) EXPECT_EQ(colours[static_cast<size_t>(i)], -1) << i;
            for (int i = 8; i < 16; ++i) EXPECT_NE(colours[static_cast<size_t>(i)], -1) << i;
        }
        harness.frames(kMatch3SettleFrames * 2);
        colours = Match3Colours(*game);
        EXPECT_EQ(std::count(colours.begin(), colours.end(), -1), 0) << "the empty cells are filled in play";
        if (c.type != 14 || !c.empty) continue;
        // The board as it stands is saved; restored, it comes back as saved, every cell filled.
        const std::vector<int> before = Match3Colours(*game);
        CMatch3* restored = dynamic_cast<CMatch3*>(harness.restoreRaw(harness.save()));
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(Match3Colours(*restored), before);
    }
}

// The scene scroll's snap: the offset moved to the column and row lines of the board's cells, the
// far line while the scroll moves that way; the right button held holds the board.
TEST_F(Match3GameFrame, TheSceneScrollSnapsToTheBoardsCellsAndTheRightButtonHoldsTheBoard) {
    MiniGameHarness harness;
    CMatch3* game = Match3Make(harness, Match3With({}));
    ASSERT_NE(game, nullptr);
    const float cw = static_cast<float>(game->board->cellWidth), ch = static_cast<float>(game->board->cellHeight);
    ASSERT_GT(cw, 10.0f);
    ASSERT_GT(ch, 10.0f);
    SceneScrollState& scroll = GetSceneScroll();
    SceneScroller& scroller = GetSceneScroller();
    const engVector savedOffset = scroll.offset, savedDirection = scroller.direction;
    struct Case {
        engVector offset, direction, out;
        bool snapped;
    } cases[] = {
        {{2 * cw + 10, 0}, {0, 0}, {-10, 0}, true},
        {{2 * cw + 10, 0}, {1, 0}, {cw - 10, 0}, true},
        {{0, -(ch + 5)}, {0, -1}, {0, 5 - ch}, true},
        {{cw, 0}, {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        scroll.offset = c.offset;
        scroller.direction = c.direction;
        engVector out{99, 99};
        EXPECT_EQ(game->GetScrollSnap(out), c.snapped) << c.offset.x << "," << c.offset.y;
        EXPECT_FLOAT_EQ(out.x, c.out.x) << c.offset.x << "," << c.offset.y;
        EXPECT_FLOAT_EQ(out.y, c.out.y) << c.offset.x << "," << c.offset.y;
    }
    scroll.offset = savedOffset;
    scroller.direction = savedDirection;

    EXPECT_FALSE(game->TakesInventoryInput());
    game->board->rightDown = true;
    EXPECT_TRUE(game->TakesInventoryInput()) << "the right button held";
    game->board->rightDown = false;
}

// ---------------------------------------------------------------- a whole game

// The board's own hint move, played until the goal is met: the game completes and its window
// closes, and the same seed plays the same moves; the leaner game (51) plays the same description.
std::vector<std::pair<int, int>> Match3PlayByHints(uint32_t seed, bool& closed, int type) {
    std::vector<std::pair<int, int>> moves;
    MiniGameHarness harness(seed);
    MiniGameFixture f = Match3With({"game_accept:accepted_cells_cnt", "game_accept_param:12"}, false);
    f.files["data/Maps/harness/Subs/match3.xml"] = match3_fixture::Match3Description(6);
    CMatch3* game = Match3Make(harness, f, -1, type);
    EXPECT_NE(game, nullptr);
    if (!game) return moves;
    harness.frames(kMatch3SettleFrames);
    for (int turn = 0; turn < 40 && harness.game() && !game->IsComplete(); ++turn) {
        game->board->FindHint();
        const int a = game->board->hintPair[0], b = game->board->hintPair[1];
        if (a < 0 || b < 0) break;
        moves.emplace_back(a, b);
        const engVector pa = game->board->CellCentre(a), pb = game->board->CellCentre(b);
        harness.click(pa.x, pa.y);
        harness.click(pb.x, pb.y);
        harness.frames(120);
    }
    for (int k = 0; k < 600 && harness.game(); ++k) harness.frame();
    closed = harness.game() == nullptr;
    return moves;
}

TEST_F(Match3GamePlay, HintMovesReachTheGoalAndCloseTheWindow) {
    for (int type : {kMatch3Type, 51}) {
        SCOPED_TRACE(type);
        bool closedA = false, closedB = false;
        const auto first = Match3PlayByHints(5, closedA, type);
        const auto second = Match3PlayByHints(5, closedB, type);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(closedA);
        EXPECT_EQ(first, second);
    }
}


// The goals "pair_cells" and "fallen_cells" raise their tutorial once per saved game.
TEST_F(Match3GameTypes, GoalTutorialsRaiseOncePerSavedGame) {
    struct Case {
        const char* goal;
        bool pair, fallen;
    };
    const Case cases[] = {{"pair_cells", true, false}, {"fallen_cells", false, true}, {"scores", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        MiniGameHarness harness;
        const auto save = [] { return &GetProfileManager().GetCurrentProfile()->GetActiveSaveLocation(); };
        save()->m_bMatch3Event6Seen = save()->m_bMatch3Event5Seen = false;
        for (int visit = 0; visit < 2; ++visit) {
            TutorialEvents& events = GetTutorialEvents();
            events.firstPairGame = events.firstFallenGame = false;
            events.acceptLevel = true;
            MiniGameFixture f = Match3With({});
            f.game.game_params = {std::string("game_accept:") + c.goal};
            ASSERT_NE(Match3Make(harness, f), nullptr);
            EXPECT_FALSE(events.acceptLevel);
            EXPECT_EQ(events.firstPairGame, c.pair && visit == 0) << "visit " << visit;
            EXPECT_EQ(events.firstFallenGame, c.fallen && visit == 0) << "visit " << visit;
            EXPECT_EQ(save()->m_bMatch3Event6Seen, c.pair);
            EXPECT_EQ(save()->m_bMatch3Event5Seen, c.fallen);
        }
    }
}

// While "hint_splash" shows, the pieces only settle: a click picks nothing.
TEST_F(Match3GameFrame, AShownHintSplashLeavesOnlyTheSettling) {
    for (bool splash : {false, true}) {
        SCOPED_TRACE(splash ? "splash shown" : "no splash");
        MiniGameHarness harness;
        MiniGameFixture f = Match3With({});
        f.screenControls += "<ctrl><type>Button</type><name>hint_splash</name><pos x=\"20\" y=\"600\"/>"
                      "<size x=\"40\" y=\"40\"/></ctrl>";
        CMatch3* game = Match3Make(harness, f);
        ASSERT_NE(game, nullptr);
        harness.frames(kMatch3SettleFrames);
        CBaseGui* shown = FindGuiObject("hint_splash");
        ASSERT_NE(shown, nullptr);
        shown->SetVisible(splash);
        const engVector at = match3_fixture::Match3CellCentre(1, 1);
        harness.click(at.x, at.y);
        harness.frames(2);
        EXPECT_EQ(game->board->selected != nullptr, !splash);
    }
}

// The item selected in the inventory opens "tutorial_hint_splash" on the book's page of that item,
// once a saved game; an item the book has no page for shows nothing and is not tried again.
TEST_F(Match3GameFrame, TheObjectTutorialShowsTheBooksPageOfTheSelectedItem) {
    RegisterHudClasses();  // the program's in-game interface classes
    struct Case {
        const char* item;
        bool shown;
    };
    for (const Case& c : {Case{"keyring", false}, Case{"key", true}}) {
        SCOPED_TRACE(c.item);
        MiniGameHarness harness;
        MiniGameFixture f = Match3With({});
        f.files["data/scripts/Game/tutorial.xml"] =
            "<Tutorial_Desc><Array size=\"1\"><tutorial><inventory_obj>key</inventory_obj>"
            "<text_caption>A key opens</text_caption></tutorial></Array></Tutorial_Desc>";
        f.files["Data/Gui/Harness/tutorial_kids.xml"] =
            "<gui name=\"kids\"><Resources>Data/Gui/Harness/screen.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>"
            "<ctrl><type>Text</type><id>1</id><name>text_caption</name><pos x=\"0\" y=\"0\"/><size x=\"200\" y=\"24\"/></ctrl>"
            "</ctrls></gui>";
        f.screenControls +=
            "<ctrl><class_name>CMultiElement</class_name><name>inventory</name><pos x=\"0\" y=\"600\"/>"
            "<size x=\"400\" y=\"60\"/></ctrl>"
            "<ctrl><class_name>CTutorialDialog</class_name><type>Dialog</type><name>tutorial_hint_splash</name>"
            "<pos x=\"100\" y=\"100\"/><size x=\"300\" y=\"200\"/><visible>0</visible>"
            "<ext_path>Data/Gui/Harness/tutorial_kids.xml</ext_path></ctrl>";
        const auto save = [] { return &GetProfileManager().GetCurrentProfile()->GetActiveSaveLocation(); };
        save()->m_vecTutorialHints.clear();
        ASSERT_NE(Match3Make(harness, f), nullptr);
        auto* panel = dynamic_cast<CMultiElement*>(FindGuiObject("inventory"));
        auto* pages = dynamic_cast<CTutorialDialog*>(FindGuiObject("tutorial_hint_splash"));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->m_vPages.size(), 1u);
        // The player selected the item in the inventory.
        intrusive_ptr<TOleContainers> element(new TOleContainers());
        element->m_strName = c.item;
        panel->m_vElements.push_back(element);
        panel->m_nSelected = 0;
        harness.frames(kMatch3SettleFrames + 120);  // past the game's start delay of 1.8 seconds
        EXPECT_EQ(pages->IsVisible(), c.shown);
        if (c.shown) EXPECT_EQ(pages->GetControl("text_caption")->GetText(), L"A key opens");
        EXPECT_EQ(save()->m_vecTutorialHints, (std::vector<std::string>{c.item}));
    }
}
