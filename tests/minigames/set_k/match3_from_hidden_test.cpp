// The match-3 board played instead of a search (65) on the harness: the board read from the data,
// a swap that comes back, a swap that clears the mark and solves, bonus pieces made by long runs,
// the saved cells, the mended lamp panel and the ready-made runs that never go, and the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "flow/GameControlCenter.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameScreenLookups.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/ListBox.h"
#include "hud/HudClasses.h"
#include "hud/inventory/MultiElement.h"
#include "minigames/set_k/GameMatch3FromHidden.h"
#include "minigames/set_k/HelperGameLinks.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "tests/minigames/set_k/SetKTestSupport.h"
#include "tests/support/FakeWorldObject.h"
#include "tests/support/PopupDrawProbe.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using set_k_fixture::kMatch3HiddenMoveFrames;
using set_k_fixture::Match3HiddenCell;
constexpr int kMatch3HiddenType = 65;

// The lamps of the light panel: `count` records of mutex 300 in a column, dark image 1, lit image 3.
void AddMatch3HiddenLamps(TWordsDesc& d, int count) {
    for (int i = 0; i < count; ++i) {
        TSpriteStates lamp;
        lamp.mutex = 300;
        lamp.position = {0.0f, 120.0f + 20.0f * static_cast<float>(i)};
        lamp.States = {"lamp0", "lamp_dark", "lamp2", "lamp_lit"};
        d.Sprites_Desc_States.push_back(lamp);
    }
}

// A bonus button of the whole row at (200, 0), its counter "m3_lines".
void AddMatch3HiddenLineButton(TWordsDesc& d) {
    TSpriteStates button;
    button.mutex = 500;
    button.id = 7;
    button.position = {200.0f, 0.0f};
    button.need_states = "m3_lines";
    button.neighbors = "bonus_effect_full_line";
    button.States = {"m3_button0", "m3_button1", "m3_button2", "m3_button3", "m3_button4"};
    d.Sprites_Desc_States.push_back(button);
}

std::string Match3HiddenCells(const std::vector<std::pair<int, int>>& cells) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(cells.size()) + "\">";
    for (const auto& [back, kind] : cells)
        text += "<eng_vector x=\"" + std::to_string(back) + "\" y=\"" + std::to_string(kind) + "\"><x>" +
                std::to_string(back) + "</x><y>" + std::to_string(kind) + "</y></eng_vector>";
    return text + "</eng_vec_array></Serialize>";
}

class Match3FromHiddenTest : public SetKGameTest<CGameMatch3FromHidden> {
protected:
    CGameMatch3FromHidden* MakeBoard(const set_k_fixture::Edit& edit = {}) {
        return Make(kMatch3HiddenType, set_k_fixture::Match3HiddenFixture(edit));
    }
    void Swap(int a, int b) {
        for (int i : {a, b}) {
            Click(Match3HiddenCell(i));
            harness->frames(kMatch3HiddenMoveFrames);
        }
    }
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const auto& cell : game->m_vCells) kinds.push_back(cell->m_Piece.m_nKind);
        return kinds;
    }
};

TEST_F(Match3FromHiddenTest, TheBoardTakesItsClassesMarksAndFixedPiecesFromTheData) {
    ASSERT_TRUE(MakeBoard());
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 0, 0, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(game->m_vCells[0]->m_nBack, 1);
    EXPECT_EQ(game->m_vCells[1]->m_nBack, 0) << "a \"matrix_fill\" shorter than the board leaves the rest unmarked";
    EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kIdle);

    // "words" 2 on three cells: classes 2, then 1 past the text (no kind of class 1: empty).
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.width = 3, d.height = 1;
        d.words = "2";
        d.matrix_fill = "0,1";
    }));
    EXPECT_EQ(Kinds(), (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(game->m_vCells[2]->m_nBack, 0);

    // A fixed piece of "type_name" 2 at column 1, row 2 of a board 4 x 3 lands in cell 9 with its kind.
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.width = 4, d.height = 3;
        d.words = "3,2,3,2,2,3,2,3,3,3,3,2";
        d.matrix_fill = "0";
        d.special_counters_pos = {{"2", 1, 2, false}, {"2", 0, 3, false}, {"9", 0, 0, false}};
    }));
    EXPECT_EQ(game->m_vCells[9]->m_Piece.m_nKind, 1);
    EXPECT_EQ(game->m_vCells[0]->m_Piece.m_nKind, 0) << "a record that does not exist places nothing";
    EXPECT_TRUE(game->m_setMatched.empty());
}

TEST_F(Match3FromHiddenTest, ASwapWithoutARunGoesAndComesBack) {
    ASSERT_TRUE(MakeBoard());
    const std::string before = State();
    Click(Match3HiddenCell(0));
    harness->frame();
    Click(Match3HiddenCell(1));
    harness->frames(3);
    EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kSwapping);
    harness->frames(kMatch3HiddenMoveFrames);
    EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kIdle);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(game->GetIsComplete());
}

TEST_F(Match3FromHiddenTest, ASwapThatClearsTheMarkSolvesAndSavesTheBottomRow) {
    ASSERT_TRUE(MakeBoard());
    Swap(3, 6);
    EXPECT_FALSE(game->GetIsComplete()) << "two rows cleared, the mark on cell 0 stays";
    EXPECT_EQ(game->m_vCells[0]->m_nBack, 1);

    ASSERT_TRUE(MakeBoard());
    Click(Match3HiddenCell(0));
    harness->frames(2);
    Click(Match3HiddenCell(3));
    harness->frames(2);
    const std::string during = game->SaveState().value_or("");
    // The save plays the swap and the clearing to their end first.
    EXPECT_EQ(RawStateText(during),
              Match3HiddenCells({{0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, 1}, {0, 0}, {0, 0}}));
    EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kSolved);
}

TEST_F(Match3FromHiddenTest, RestoredCellsKeepTheirBackgroundAndKindUpToTheText) {
    ASSERT_TRUE(MakeBoard());
    ASSERT_TRUE(game->LoadState(Match3HiddenCells({{2, -1}, {0, 1}}).c_str()));
    EXPECT_EQ(game->m_vCells[0]->m_nBack, 2);
    EXPECT_EQ(game->m_vCells[0]->m_Piece.m_pSprite, nullptr);
    EXPECT_EQ(game->m_vCells[1]->m_Piece.m_nKind, 1);
    EXPECT_EQ(game->m_vCells[2]->m_Piece.m_nKind, 0) << "past the text the dealt piece stays";
    EXPECT_FALSE(game->LoadState("not a state"));
    // No mark left and the specials on the bottom row: solved on the restore.
    ASSERT_TRUE(game->LoadState(Match3HiddenCells({{0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, 1}}).c_str()));
    EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kSolved);
}

TEST_F(Match3FromHiddenTest, LongRunsMakeCrossAndRowBonusesWhenTheLooksExist) {
    struct Case {
        int run;
        int bonus;
    };
    for (const Case& c : {Case{5, CGameMatch3FromHidden::kBonusCross}, Case{4, CGameMatch3FromHidden::kBonusRow},
                          Case{3, CGameMatch3FromHidden::kBonusNone}}) {
        ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
            d.width = 5, d.height = 1;
            d.words = "2,2,2,2,2";
            d.matrix_fill = "0,0,0,0,1";
            d.type_no_demo = true;
            for (int mutex : {2100, 2300}) {
                TSpriteStates look;
                look.mutex = mutex;
                d.Sprites_Desc_States.push_back(look);
            }
        }));
        for (int i = 0; i < c.run; ++i) {
            game->m_vCells[static_cast<size_t>(i)]->m_Piece.m_pSprite = game->m_vPieceKinds[0];
            game->m_vCells[static_cast<size_t>(i)]->m_Piece.m_nKind = 0;
        }
        ASSERT_EQ(game->FindMatches(), c.run >= 3);
        TMatch3Cell* swapped = game->m_vCells[1].get();
        game->MakeBonusFromRuns(swapped, swapped);
        EXPECT_EQ(swapped->m_Piece.m_nBonus, c.bonus) << "a run of " << c.run;
        EXPECT_EQ(swapped->m_bNewBonus, c.bonus != 0);
    }
}

TEST_F(Match3FromHiddenTest, ACornerBombDestroysOnlyTheCellsOfItsBlockOnTheBoard) {
    ASSERT_TRUE(MakeBoard());
    game->m_setMatched.clear();
    TMatch3Cell* corner = game->m_vCells[8].get();
    corner->m_Piece.m_nBonus = CGameMatch3FromHidden::kBonusBomb;
    game->DestroyCell(corner);
    EXPECT_EQ(game->m_setMatched, (std::set<int>{4, 5, 7, 8}));
    EXPECT_EQ(corner->m_Piece.m_nBonus, 0);
}

TEST_F(Match3FromHiddenTest, LampsLightInTurnAndGoDarkHalfASecondAfterTheLast) {
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        AddMatch3HiddenLamps(d, 4);
    }));
    auto shown = [&]() {
        std::vector<int> images;
        for (TSpriteStates* lamp : game->m_LightPanel.m_vLamps) images.push_back(lamp->m_nImage);
        return images;
    };
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, 1, 1}));
    for (int i = 0; i < 4; ++i) game->m_LightPanel.LightNext();
    EXPECT_EQ(shown(), (std::vector<int>{3, 3, 3, 3}));
    game->m_LightPanel.Update(0.49f);
    EXPECT_EQ(shown(), (std::vector<int>{3, 3, 3, 3}));
    game->m_LightPanel.Update(0.02f);
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, 1, 1}));
    // Every lamp lit: the next one starts again at the first.
    for (int i = 0; i < 5; ++i) game->m_LightPanel.LightNext();
    EXPECT_EQ(shown(), (std::vector<int>{3, 1, 1, 1}));

    // The mended panel: lamps that cannot show their dark image light nothing and the call ends.
    for (TSpriteStates* lamp : game->m_LightPanel.m_vLamps) lamp->m_vImages[TSpriteStates::kStatesList].resize(1);
    for (TSpriteStates* lamp : game->m_LightPanel.m_vLamps) lamp->m_nImage = 0;
    game->m_LightPanel.LightNext();
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Match3FromHiddenTest, ReadyMadeRunsOfTheOnlyFreshKindEndAndTheBoardPlays) {
    // One kind of class 1: every new deal makes the run again; the removal stops after its passes.
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.width = 3, d.height = 1;
        d.words = "1,1,1";
        d.matrix_fill = "1";
        d.Sprites_Desc_States[0].mutex = 1;
    }));
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(game->m_setMatched.empty());
}

TEST_F(Match3FromHiddenTest, TheBoardDrawsItsGroundsAndPieces) {
    ASSERT_TRUE(MakeBoard());
    harness->frame();
    const TSpriteStates& back = *game->m_pBackGroundCellSprite;
    EXPECT_FALSE(SpriteQuadExtents(*harness, back.m_vImages[TSpriteStates::kStatesList].at(1)).empty()) << "the mark";
    EXPECT_FALSE(SpriteQuadExtents(*harness, back.m_vImages[TSpriteStates::kStatesList].at(0)).empty()) << "plain ground";
    EXPECT_FALSE(SpriteQuadExtents(*harness, game->m_vPieceKinds[0]->m_vImages[TSpriteStates::kStatesList].at(0)).empty());
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300, 200, 332, 232)) << "cell 0 at the field origin";
}

TEST_F(Match3FromHiddenTest, ADragOfMoreThanTenUnitsSwapsWithTheNeighbourAndOfTenDoesNot) {
    for (float reach : {11.0f, 10.0f}) {
        ASSERT_TRUE(MakeBoard());
        const engVector from = set_k_fixture::OnScreen(Match3HiddenCell(3));
        // The last held point of a drag of four moves lies 4/5 of the way: `reach` from the press.
        harness->drag(from, {from.x + reach * 1.25f, from.y}, 4);
        if (reach > 10.0f) {
            EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kSwapping) << "a drag of " << reach;
            EXPECT_EQ(game->m_pSecondCell, game->m_vCells[4].get());
        } else {
            EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kIdle) << "a drag of " << reach;
            EXPECT_EQ(game->m_pFirstCell, game->m_vCells[3].get()) << "the pressed cell stays selected";
        }
    }
}

TEST_F(Match3FromHiddenTest, AMarkNeedingTwoHitsOrOfTwoLayersOutlivesOneMatch) {
    struct Case {
        const char* fill;
        const char* hits;
        int backAfter;
        int hitsAfter;
    };
    for (const Case& c : {Case{"1", "2", 1, 1}, Case{"2", "0", 1, 0}}) {
        ASSERT_TRUE(MakeBoard([&](TWordsDesc& d) {
            d.matrix_fill = c.fill;
            d.iterations_matrix = c.hits;
            // Two lamps: the first lit stays lit (the panel goes dark only after its last).
            AddMatch3HiddenLamps(d, 2);
        }));
        Swap(0, 3);
        EXPECT_EQ(game->m_vCells[0]->m_nBack, c.backAfter) << c.fill << "/" << c.hits;
        EXPECT_EQ(game->m_vCells[0]->m_nHits, c.hitsAfter);
        EXPECT_FALSE(game->GetIsComplete());
        // A layer off lights a lamp; a hit that takes none lights nothing.
        EXPECT_EQ(game->m_LightPanel.m_vLamps[0]->m_nImage, c.hitsAfter == 0 ? 3 : 1);
    }
}

TEST_F(Match3FromHiddenTest, TheHintPulsesForItsPlaysAndWaitsAgain) {
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.min_time_limit = 0.1f;
        d.max_time_limit = 3.0f;
    }));
    int shown = 0;
    for (int i = 0; i < 30 && shown == 0; ++i) {
        harness->frame();
        if (game->m_bHintShown) shown = 1;
    }
    ASSERT_EQ(shown, 1) << "a move is hinted once 0.1 s passed";
    EXPECT_TRUE(game->m_pHintCell1 && game->m_pHintCell2);
    int updates = 0;
    while (game->m_bHintShown && updates < 10) {
        harness->frame();
        ++updates;
    }
    EXPECT_EQ(updates, 3) << "without a hint animation every update is one play";
    EXPECT_FALSE(game->m_pHintCell1);
}

// "max_count" (marks per find), "min_time_limit" (the idle time before a hint) and
// "max_time_limit" (its plays) are the data's when given, else 4, 5 s and 5. The hint waits for
// more than its delay: at the delay itself none is shown.
TEST_F(Match3FromHiddenTest, MarksPerFindAndTheHintsTimesFallBackOnlyWhenLeftOut) {
    const struct {
        int maxCount;
        float delayGiven, playsGiven;
        int marks;
        float delay;
        int plays;
    } cases[] = {{0, 0.0f, 0.0f, 4, 5.0f, 5}, {1, 0.5f, 2.0f, 1, 0.5f, 2}, {-2, 2.0f, 7.0f, 4, 2.0f, 7}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeBoard([&](TWordsDesc& d) {
            d.max_count = c.maxCount;
            d.min_time_limit = c.delayGiven;
            d.max_time_limit = c.playsGiven;
        }));
        EXPECT_EQ(game->m_nMaxCount, c.marks) << c.maxCount;
        EXPECT_EQ(game->m_nHintMaxPlays, c.plays) << c.playsGiven;
        ASSERT_FLOAT_EQ(game->m_fHintDelay, c.delay) << c.delayGiven;
        game->m_fIdleTime = c.delay;
        game->Update(0.0f);
        EXPECT_FALSE(game->m_bHintShown) << "idle for exactly " << c.delay << " s";
        game->Update(0.001f);
        EXPECT_TRUE(game->m_bHintShown) << "idle for just over " << c.delay << " s";
    }
}

// Without a hint animation the two hinted pieces pulse: drawn again at their homes at a random
// scale of 0.9 to 1.1, in the board's colour.
TEST_F(Match3FromHiddenTest, TheHintedPiecesPulseBetweenNineAndElevenTenths) {
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.min_time_limit = 0.01f;
        d.max_time_limit = 200.0f;
    }));
    for (int i = 0; i < 30 && !game->m_bHintShown; ++i) harness->frame();
    ASSERT_TRUE(game->m_bHintShown);
    float least = 2.0f, most = 0.0f;
    for (int frame = 0; frame < 60 && game->m_bHintShown; ++frame) {
        harness->frame();
        const uint32_t colour = game->DrawColour();
        for (TMatch3Cell* cell : {game->m_pHintCell1, game->m_pHintCell2}) {
            ASSERT_TRUE(cell);
            ::Sprite* image = CGameMatch3FromHidden::GetPieceImage(cell);
            ASSERT_TRUE(image);
            for (const RecordedDraw& draw : harness->lastFrameDraws()) {
                if (draw.call.handle != image->GetTexture()) continue;
                for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                    float x0 = 1e9f, x1 = -1e9f;
                    for (size_t v = q; v < q + 4; ++v)
                        x0 = std::min(x0, draw.vertices[v].x), x1 = std::max(x1, draw.vertices[v].x);
                    const float scale = (x1 - x0) / image->GetWidth();
                    if (std::fabs(scale - 1.0f) < 1e-4f) continue;  // the board's own drawing of it
                    least = std::min(least, scale);
                    most = std::max(most, scale);
                    EXPECT_EQ(draw.vertices[q].col, colour);
                }
            }
        }
    }
    EXPECT_GE(least, 0.9f - 1e-4f);
    EXPECT_LE(most, 1.1f + 1e-4f);
    EXPECT_LT(least, 0.95f) << "the scale spreads over its range";
    EXPECT_GT(most, 1.05f);
}

// A lamp's glow starts when it lights and is stopped, not left running, when the panel goes dark.
TEST_F(Match3FromHiddenTest, ALampsGlowIsStoppedWhenThePanelGoesDark) {
    MiniGameFixture f = set_k_fixture::Match3HiddenFixture([](TWordsDesc& d) {
        AddMatch3HiddenLamps(d, 2);
        for (TSpriteStates& record : d.Sprites_Desc_States)
            if (record.mutex == CGameMatch3FromHidden::kLampMutex) record.particle_fx = "m3_glow";
    });
    f.emitters = {"m3_glow"};
    ASSERT_TRUE(Make(kMatch3HiddenType, f));
    IParticleService& particles = *GetMediaServices().particles;
    CGameMatch3FromHidden::CLightPanel& panel = game->m_LightPanel;
    panel.LightNext();
    panel.LightNext();
    for (TSpriteStates* lamp : panel.m_vLamps) {
        ASSERT_GE(lamp->particleFxEmitter, 0);
        EXPECT_TRUE(particles.IsWorking(lamp->particleFxEmitter));
    }
    panel.Update(0.5f);
    for (TSpriteStates* lamp : panel.m_vLamps) EXPECT_TRUE(particles.IsWorking(lamp->particleFxEmitter)) << "at 0.5 s";
    panel.Update(0.01f);
    for (TSpriteStates* lamp : panel.m_vLamps) {
        EXPECT_EQ(lamp->m_nImage, 1);
        EXPECT_FALSE(particles.IsWorking(lamp->particleFxEmitter));
    }
}

TEST_F(Match3FromHiddenTest, ABonusButtonSpendsItsCounterAndClearsTheWholeRow) {
    ASSERT_TRUE(MakeBoard(AddMatch3HiddenLineButton));
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    ASSERT_TRUE(profile);
    TSaveLocation& save = profile->GetActiveSaveLocation();
    TSpriteStates* button = game->m_vBonusButtons.at(0);
    harness->frame();
    EXPECT_EQ(button->m_nImage, 4) << "no counter: unavailable";
    save.EnsureCounter("m3_lines", 2, false);
    harness->frame();
    EXPECT_TRUE(button->active_factor);
    EXPECT_EQ(button->m_nImage, 4) << "available now, it keeps the look it had until it is pressed";
    Click({200.0f, 0.0f});
    EXPECT_EQ(game->m_pSelectedBonusButton, button);
    EXPECT_EQ(button->m_nImage, 3);
    Click(Match3HiddenCell(4));
    harness->frames(kMatch3HiddenMoveFrames);
    EXPECT_EQ(save.GetCounter("m3_lines", true), 1);
    EXPECT_EQ(game->m_pSelectedBonusButton, nullptr);
    EXPECT_EQ(button->m_nImage, 1);
    // Row 1 is gone; row 0 fell into it and the top row is empty.
    EXPECT_EQ(Kinds(), (std::vector<int>{-1, -1, -1, 1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(game->m_vCells[0]->m_nBack, 1) << "the mark was on row 0";
}

TEST_F(Match3FromHiddenTest, ABoardWorksForTheSearchItIsPlayedOverNamedOrNotAndOneOfFreePlayForNone) {
    // Over the location, whose search has nothing left to find, the re-linking takes the mark off (the
    // specials still stand above the bottom row), whether the location names the board as its helper
    // game or the board was started another way.
    for (const char* named : {"1", ""}) {
        MiniGameFixture linked = set_k_fixture::Match3HiddenLinkedFixture();
        linked.locationHelperGame = named;
        ASSERT_TRUE(Make(kMatch3HiddenType, linked));
        EXPECT_EQ(game->m_pLinkedGame, GetGameWorldQueries().MainGame()) << "named \"" << named << "\"";
        EXPECT_EQ(game->m_vCells[0]->m_nBack, 0) << "named \"" << named << "\"";
    }
    // A board of free play plays alone: the mark stays.
    MiniGameFixture alone = set_k_fixture::Match3HiddenFixture();
    alone.locationHelperGame = "1";
    ASSERT_TRUE(Make(kMatch3HiddenType, alone));
    EXPECT_FALSE(game->m_pLinkedGame);
    EXPECT_EQ(game->m_vCells[0]->m_nBack, 1);
}

TEST_F(Match3FromHiddenTest, WithNoMoveLeftTheBoardIsDealtAnewOnceTheHintDelayPassed) {
    // A C A in one row: no swap makes a run. The only kind of class 1 is A (the first record).
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.width = 3, d.height = 1;
        d.words = "1,3,1";
        d.matrix_fill = "1";
        d.min_time_limit = 0.5f;
        d.Sprites_Desc_States[1].mutex = 3;
        d.Sprites_Desc_States[0].mutex = 1;
    }));
    ASSERT_EQ(Kinds(), (std::vector<int>{0, 1, 0}));
    harness->frames(20);
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 1, 0})) << "the delay has not passed";
    harness->frames(30);
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 0})) << "every cell dealt a class-1 piece";
    EXPECT_FALSE(game->m_bHintShown);
}

}  // namespace

TEST_F(Match3FromHiddenTest, AnInventorySceneWithoutItsPanelFindsNothingAndThePlainSceneStaysUntouched) {
    // The scene finds through its inventory (types 43 and 157): the harness has no inventory panel,
    // so the award chooses no object, leaves the scene's finds as they are and reports nothing found.
    MiniGameFixture named = set_k_fixture::Match3HiddenLinkedFixture();
    named.locationHelperGame = "1";
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kMatch3HiddenType, named));
    game = dynamic_cast<CGameMatch3FromHidden*>(harness->game());
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->m_pLinkedGame);
    TGame* scene = game->m_pLinkedGame->GetDescription();
    ASSERT_TRUE(scene);
    const int before = game->m_pLinkedGame->CountDoneFinds();
    for (int type : {43, 157}) {
        scene->game_type = type;
        EXPECT_EQ(game->ChooseObjectToFind(), nullptr) << type;
        EXPECT_FALSE(game->AwardFoundObject()) << type;
        EXPECT_EQ(game->m_pLinkedGame->CountDoneFinds(), before) << type;
    }
    // Type 2000 (whose inventory mode is 0 while it is the main game itself) and any other type take
    // the plain route: never a find through the inventory.
    for (auto [type, mode] : std::vector<std::pair<int, int>>{{2000, 0}, {0, 0}, {14, 1}, {157, 2}}) {
        scene->game_type = type;
        EXPECT_EQ(game->m_pLinkedGame->GetInventoryMode(), mode) << type;
        if (mode != 2) EXPECT_FALSE(game->AwardFoundObject()) << type;
    }
}

TEST_F(Match3FromHiddenTest, ASolvedLinkedBoardEmptiesTheScenesListBoxWhenItGoes) {
    // A linked board once solved: when it goes, the scene's list box is emptied (the harness's scene
    // is a location, which never answers finished).
    MiniGameFixture named = set_k_fixture::Match3HiddenLinkedFixture();
    named.locationHelperGame = "1";
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kMatch3HiddenType, named));
    auto* board = dynamic_cast<CGameMatch3FromHidden*>(harness->game());
    ASSERT_TRUE(board && board->m_pLinkedGame);
    CFindObject* scene = board->m_pLinkedGame;
    CBaseListBox box;
    box.AddItem(L"shell", nullptr);
    box.AddItem(L"pebble", nullptr);
    scene->findListBox = &box;
    board->m_nState = CGameMatch3FromHidden::kSolved;  // as the board's last run leaves it
    for (int i = 0; i < 300 && !board->GetIsComplete(); ++i) harness->frame();
    ASSERT_TRUE(board->GetIsComplete());
    // The board goes (the same location opens it again).
    harness->reopen(harness->save());
    scene->findListBox = nullptr;
    EXPECT_EQ(box.GetItemCount(), 0);
}

namespace {

// A scene object for the board's inventory finds: states of the given modes, the last a plain one.
FakeWorldObject* Match3HiddenSceneObject(GameEntry& entry, CBaseGame* scene, const std::string& name,
                                         const std::vector<std::string>& modes) {
    auto* object = new FakeWorldObject(name, name, scene);
    for (size_t i = 0; i <= modes.size(); ++i) object->AddState();
    for (size_t i = 0; i < modes.size(); ++i) object->desc.states[i].mode = modes[i];
    object->desc.match3_autofind_delete_object = false;
    object->SetDescription(&object->desc);
    for (size_t i = 0; i < object->desc.states.size(); ++i)
        object->descRuntime->states[i].actionType = CWorldObject::GetActionTypeIndex(object->desc.states[i].mode);
    object->EnterState(0);
    entry.objects.push_back(WorldObjectRef(object));
    return object;
}

// The inventory panel as a dialog of the game screen, and the help dialog with its own picture.
const char* const kMatch3HiddenPanel =
    "<ctrl><class_name>CMultiElement</class_name><name>inventory</name><pos x=\"100\" y=\"600\"/>"
    "<size x=\"320\" y=\"50\"/><width_segment>80</width_segment><height_segment>50</height_segment>"
    "<horizontal>1</horizontal><max_visible>4</max_visible></ctrl>";

// The scene's objects of an inventory find: the key in the inventory links to a lamp that does
// nothing by itself, the lamp's own link is the wick, and the chest takes the key and names the bell
// to iterate.
struct Match3HiddenInventoryScene {
    FakeWorldObject* key = nullptr;
    FakeWorldObject* lamp = nullptr;
    FakeWorldObject* wick = nullptr;
    FakeWorldObject* chest = nullptr;
    FakeWorldObject* bell = nullptr;
};

}  // namespace

class Match3FromHiddenSceneTest : public Match3FromHiddenTest {
protected:
    // A board the location names as its helper game, with lamps, "max_count" and
    // "gun_default_strings" as given and the inventory panel holding the items; the scene finds
    // through its inventory (type 43).
    void MakePanelBoard(int maxCount, int sceneObjects, const std::vector<std::string>& items, bool noLinkedHelper) {
        MiniGameFixture named = set_k_fixture::Match3HiddenLinkedFixture([&](TWordsDesc& d) {
            d.max_count = maxCount;
            d.gun_default_strings = sceneObjects;
            AddMatch3HiddenLamps(d, 2);
        });
        named.locationHelperGame = "1";
        named.screenControls = kMatch3HiddenPanel;
        for (const std::string& item : items)
            named.Object(item, MiniGameFixture::State("m3_plain"), 1100, "<sprite_icon>m3_plain</sprite_icon>");
        RegisterHudClasses();
        ASSERT_TRUE(Make(kMatch3HiddenType, named));
        ASSERT_TRUE(game->m_pLinkedGame);
        CFindObject* scene = game->m_pLinkedGame;
        SetInventoryDialogMode(true);
        panel = dynamic_cast<CMultiElement*>(GetInventoryPanel());
        ASSERT_TRUE(panel);
        // The items are added while the scene is a plain one, whose inventory takes them.
        for (const std::string& item : items) {
            AddItem(SavedItems(), item, -1, 1, 0, -1, 1, item);
            panel->AddInventoryObject(item, 0, -1, 0, false, -1, item);
        }
        ASSERT_EQ(panel->GetElementCount(), static_cast<int>(items.size()));
        scene->GetDescription()->game_type = 43;
        if (noLinkedHelper) scene->parameters.push_back("no_linked_helper_minigame:1");
    }
    // The panel board with one mark per find, two objects in the scene and the key in the
    // inventory, and the scene's objects of the key's find.
    void MakeInventoryBoard(bool noLinkedHelper) {
        ASSERT_NO_FATAL_FAILURE(MakePanelBoard(1, 2, {"key"}, noLinkedHelper));
        CFindObject* scene = game->m_pLinkedGame;
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        GameEntry* entry = registry.GetGameEntry(scene);
        if (!entry) entry = registry.RegisterGame(0, 0, 1024, 768, scene);
        objects.key = Match3HiddenSceneObject(*entry, scene, "key", {""});
        objects.key->desc.match3_autofind_delete_object = true;
        objects.key->desc.states[0].linked_objects = "lamp";
        objects.lamp = Match3HiddenSceneObject(*entry, scene, "lamp", {""});
        objects.lamp->desc.states[0].linked_objects = "wick";
        objects.wick = Match3HiddenSceneObject(*entry, scene, "wick", {""});
        objects.chest = Match3HiddenSceneObject(*entry, scene, "chest", {""});
        objects.chest->desc.states[0].inventory_cast_obj = "key:bell;0";
        objects.bell = Match3HiddenSceneObject(*entry, scene, "bell", {""});
        // The marks as the scene's progress leaves them: on cell 0, which the swap of cells 0 and 3
        // clears, and on cell 8, which keeps the board open.
        ASSERT_TRUE(game->LoadState(Match3HiddenCells({{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {1, 0}}).c_str()));
        ASSERT_EQ(game->m_vCells[0]->m_nBack, 1);
        ASSERT_EQ(game->m_vCells[8]->m_nBack, 1);
    }
    void TearDown() override { SetInventoryDialogMode(false); }
    static ItemList& SavedItems() {
        return GetProfileQueries().CurrentProfile()->GetActiveSaveLocation().GetLocationState(0).items;
    }

    CMultiElement* panel = nullptr;
    Match3HiddenInventoryScene objects;
};

TEST_F(Match3FromHiddenSceneTest, AClearedMarkHandsTheInventorysObjectToTheObjectThatTakesIt) {
    ASSERT_NO_FATAL_FAILURE(MakeInventoryBoard(false));
    ASSERT_EQ(panel->GetElementCount(), 1);
    Swap(0, 3);
    EXPECT_EQ(game->m_vCells[0]->m_nBack, 0);
    EXPECT_EQ(game->m_LightPanel.m_vLamps[0]->m_nImage, 3) << "the cleared mark lit a lamp";
    // The lamp the key links to plays its own link, the wick; in a state that neither waits nor acts
    // by itself the lamp stays (playing it through its links would move it on too).
    EXPECT_EQ(objects.wick->iterations.size(), 1u);
    EXPECT_TRUE(objects.lamp->iterations.empty());
    // The chest's state takes the key: it moves on, and the bell its entry names is iterated.
    EXPECT_EQ(objects.chest->iterations.size(), 1u);
    EXPECT_FALSE(objects.bell->iterations.empty()) << "the bell named by the chest's entry";
    EXPECT_EQ(FindItem(SavedItems(), "key"), nullptr) << "the key left the inventory";
}

TEST_F(Match3FromHiddenSceneTest, AFoundObjectsSetStatesMoveTheNamedObjectsAndNoTakerIsSought) {
    ASSERT_NO_FATAL_FAILURE(MakeInventoryBoard(false));
    CFindObject* scene = game->m_pLinkedGame;
    GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(scene);
    ASSERT_TRUE(entry);
    FakeWorldObject* gate = Match3HiddenSceneObject(*entry, scene, "gate", {"", "", ""});
    // The names stand as written between the separators: " bell" names no object.
    objects.key->desc.states[0].match3_set_state = "gate:2;wick:0; bell:0";
    objects.wick->EnterState(1);
    objects.bell->EnterState(1);
    Swap(0, 3);
    EXPECT_EQ(gate->GetStateIndex(), 2);
    EXPECT_EQ(objects.wick->GetStateIndex(), 0);
    EXPECT_EQ(objects.bell->GetStateIndex(), 1);
    EXPECT_TRUE(objects.chest->iterations.empty()) << "no object is sought to take the key";
    EXPECT_TRUE(objects.wick->iterations.empty()) << "the key's links are not followed";
    EXPECT_EQ(FindItem(SavedItems(), "key"), nullptr) << "the key left the inventory";
}

TEST_F(Match3FromHiddenSceneTest, WithoutACountOfObjectsTheInventorysElementsDecideTheMarksUpToAFullBoard) {
    struct Case {
        int maxCount;
        int markedBefore;
        int markedAfter;
    };
    // One mark for two elements of one mark each: one more is made. Every cell marked and ten
    // wanted: the marking ends with the board full.
    for (const Case& c : {Case{1, 1, 2}, Case{5, 9, 9}}) {
        ASSERT_NO_FATAL_FAILURE(MakePanelBoard(c.maxCount, 0, {"key", "coin"}, false));
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < 9; ++i) cells.push_back({i < c.markedBefore ? 1 : 0, 0});
        ASSERT_TRUE(game->LoadState(Match3HiddenCells(cells).c_str()));
        EXPECT_EQ(game->CountMarkedCells(), c.markedAfter) << "max_count " << c.maxCount;
    }
}

TEST_F(Match3FromHiddenSceneTest, ASceneWithoutALinkedHelperLightsNothingAndFindsNothing) {
    ASSERT_NO_FATAL_FAILURE(MakeInventoryBoard(true));
    Swap(0, 3);
    EXPECT_EQ(game->m_vCells[0]->m_nBack, 0) << "the mark still comes off";
    EXPECT_EQ(game->m_LightPanel.m_vLamps[0]->m_nImage, 1);
    EXPECT_TRUE(objects.chest->iterations.empty());
    EXPECT_TRUE(objects.wick->iterations.empty());
    EXPECT_TRUE(FindItem(SavedItems(), "key"));
}

TEST_F(Match3FromHiddenTest, TheGamesPassDrawsTheHelpButton) {
    MiniGameFixture f = set_k_fixture::Match3HiddenFixture();
    f.Sprite("m3_help_look", 20, 10, 0xFF40C0FFu);
    f.screenControls = "<ctrl><type>BackGround</type><name>ButtonHelperGameHelp</name><pos x=\"900\" y=\"600\"/>"
                       "<size x=\"20\" y=\"10\"/><visible>0</visible></ctrl>";
    ASSERT_TRUE(Make(kMatch3HiddenType, f));
    CBaseGui* button = game->m_pHelpButton;
    ASSERT_TRUE(button);
    ::Sprite* look = game->GetResourceSprite("m3_help_look");
    ASSERT_TRUE(look);
    button->SetSprite(look);
    int drawn = 0;
    for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); })) drawn += draw.call.handle == look->GetTexture();
    EXPECT_GT(drawn, 0);
}

TEST_F(Match3FromHiddenTest, TheHelpButtonShowsTheBoardsPictureCentredOnTheHelpDialog) {
    MiniGameFixture f = set_k_fixture::Match3HiddenFixture();
    const std::string folder = "Data/Gui/Harness/";
    f.PictureFile(folder + "m3_help.png", 40, 20);
    f.File(folder + "m3_help.res", "Texture tex_m3_help { filename = \"" + folder +
                                       "m3_help.png\" }\nSprite spt_match3 { texture = tex_m3_help rect = 0, 0, 40, 20 }\n");
    f.File(folder + "m3_help.xml",
           "<gui name=\"m3_help\"><Resources>" + folder + "m3_help.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>"
           "<ctrl><type>BackGround</type><name>MainBackGround</name><pos x=\"100\" y=\"100\"/><size x=\"200\" y=\"100\"/></ctrl>"
           "<ctrl><type>BackGround</type><name>MainImage</name><pos x=\"0\" y=\"0\"/><size x=\"10\" y=\"10\"/></ctrl>"
           "</ctrls></gui>");
    f.screenControls =
        "<ctrl><type>Button</type><name>ButtonHelperGameHelp</name><pos x=\"900\" y=\"600\"/><size x=\"60\" y=\"30\"/>"
        "<visible>0</visible></ctrl>"
        "<ctrl><type>Dialog</type><name>HelperGame_Help_Dialog</name><pos x=\"0\" y=\"0\"/><size x=\"1024\" y=\"768\"/>"
        "<visible>0</visible><blackout>0</blackout><ext_path>" +
        folder + "m3_help.xml</ext_path></ctrl>";
    ASSERT_TRUE(Make(kMatch3HiddenType, f));
    CBaseGui* button = game->m_pHelpButton;
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsVisible()) << "shown while the board runs";
    EXPECT_FALSE(HelperGameHelpShown());
    // The background shows a smaller picture than the area it was laid out in: the help picture is
    // centred on that area all the same.
    CBaseGui* helpDialog = GetGuiManager().GetDialog(2, "HelperGame_Help_Dialog");
    ASSERT_TRUE(helpDialog);
    CBaseGui* back = helpDialog->FindChild("MainBackGround", true);
    ::Sprite* small = helpDialog->GetChildInterface()->resources->GetSprite("spt_match3");
    ASSERT_TRUE(back && small);
    back->SetSprite(small);
    ASSERT_EQ(back->bounds.right, 40) << "its bounds follow the picture";
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button));
    ASSERT_TRUE(HelperGameHelpShown());
    CBaseGui* dialog = GetGuiManager().GetDialog(2, "HelperGame_Help_Dialog");
    CBaseGui* image = dialog->FindChild("MainImage", true);
    ASSERT_TRUE(image && image->GetHitSprite());
    EXPECT_EQ(image->GetHitSprite()->GetWidth(), 40.0f) << "the dialog's own \"spt_match3\"";
    // Centred on the background of 200 x 100 at (100, 100).
    EXPECT_EQ(image->GetX(), 180.0f);
    EXPECT_EQ(image->GetY(), 140.0f);
}

TEST_F(Match3FromHiddenTest, ABombInARunBlowsUpItsBlockAndTakesALayerOffTheMarkAboveTheRun) {
    // Cells 3 and 6 swapped make runs of rows 1 and 2; the mark of two layers on cell 0 is outside
    // both, so only the bomb on cell 4 (row 1) reaches it (and the board stays open).
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.matrix_fill = "2";
        d.type_no_demo = true;
        TSpriteStates look;
        look.mutex = 2050;
        d.Sprites_Desc_States.push_back(look);
    }));
    ASSERT_TRUE(game->m_vCells[4]->m_Piece.SetBonus(CGameMatch3FromHidden::kBonusBomb, *game));
    Swap(3, 6);
    EXPECT_EQ(game->m_vCells[0]->m_nBack, 1);
    EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kIdle);
}

TEST_F(Match3FromHiddenTest, TheSwitchButtonsCloseTheBoardKeepingItsStateAndOpenItAgain) {
    // The special piece on cell 0 stays above the bottom row: the board never ends here. Cells 7 and
    // 8 swapped make a run of column 2.
    MiniGameFixture named = set_k_fixture::Match3HiddenLinkedFixture([](TWordsDesc& d) { d.words = "2,3,3,3,2,3,2,3,2"; });
    named.locationHelperGame = "1";
    for (const char* name : {"ButtonSwitchToHelperMatch3", "ButtonSwitchToHelperGame", "ButtonSwitchToHiddenGame"})
        named.screenControls += std::string("<ctrl><type>Button</type><name>") + name +
                                "</name><pos x=\"900\" y=\"650\"/><size x=\"60\" y=\"30\"/><visible>0</visible></ctrl>";
    ASSERT_TRUE(Make(kMatch3HiddenType, named));
    auto shown = [](const char* name) {
        CBaseGui* button = GetGuiManager().FindControl(2, name);
        return button && button->IsVisible();
    };
    const std::string dealt = State();
    Swap(7, 8);
    const std::string played = State();
    ASSERT_NE(played, dealt);

    CGameControlCenter* centre = harness->centre();
    ASSERT_TRUE(centre);
    centre->OnSwitchToHiddenGame(nullptr);
    for (int i = 0; i < 120 && harness->game(); ++i) harness->frame();
    ASSERT_FALSE(harness->game()) << "the board closed";
    game = nullptr;
    EXPECT_TRUE(shown("ButtonSwitchToHelperMatch3")) << "put back when the board went";
    EXPECT_FALSE(shown("ButtonSwitchToHiddenGame"));

    centre->OnSwitchHelperGameButton(nullptr);
    game = dynamic_cast<CGameMatch3FromHidden*>(harness->game());
    ASSERT_TRUE(game) << "the board opened again";
    EXPECT_EQ(State(), played) << "with the cells it had";
    EXPECT_FALSE(shown("ButtonSwitchToHelperMatch3"));
    EXPECT_TRUE(shown("ButtonSwitchToHiddenGame"));
}

// Whatever the board worked for, and though no scene names it as its helper game, its end shows the
// switch to the board and hides the switch back to the search.
TEST_F(Match3FromHiddenTest, ABoardThatEndsPutsTheSwitchButtonsBackWhateverItWorkedFor) {
    for (bool freePlay : {true, false}) {
        MiniGameFixture board = freePlay ? set_k_fixture::Match3HiddenFixture() : set_k_fixture::Match3HiddenLinkedFixture();
        for (const char* name : {"ButtonSwitchToHelperMatch3", "ButtonSwitchToHiddenGame"})
            board.screenControls += std::string("<ctrl><type>Button</type><name>") + name +
                                    "</name><pos x=\"900\" y=\"650\"/><size x=\"60\" y=\"30\"/><visible>0</visible></ctrl>";
        ASSERT_TRUE(Make(kMatch3HiddenType, board));
        ASSERT_EQ(game->m_pLinkedGame != nullptr, !freePlay);
        CBaseGui* helper = GetGuiManager().FindControl(2, "ButtonSwitchToHelperMatch3");
        CBaseGui* hidden = GetGuiManager().FindControl(2, "ButtonSwitchToHiddenGame");
        ASSERT_TRUE(helper && hidden);
        hidden->SetVisible(true);  // as a switch to the board leaves them
        Click(Match3HiddenCell(0));
        harness->frames(2);
        Click(Match3HiddenCell(3));
        for (int i = 0; i < 300 && harness->game(); ++i) harness->frame();
        ASSERT_FALSE(harness->game()) << "the solved board closed; free play " << freePlay;
        game = nullptr;
        EXPECT_TRUE(helper->IsVisible()) << "free play " << freePlay;
        EXPECT_FALSE(hidden->IsVisible()) << "free play " << freePlay;
    }
}

TEST_F(Match3FromHiddenTest, APictureUnderThePointerHandsItsPopupToTheController) {
    PopupDrawProbe popups({"m3_tip"});
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        TSpriteStates button;
        button.mutex = 500;
        button.id = 7;
        button.position = {200.0f, 0.0f};
        button.error_dialog = "m3_tip|m3_tip_text";
        button.icon_position = {250.0f, 40.0f};
        button.States = {"m3_button0", "m3_button1", "m3_button2", "m3_button3", "m3_button4"};
        d.Sprites_Desc_States.push_back(button);
        button.id = 8;
        button.position = {300.0f, 0.0f};
        button.error_dialog.clear();
        d.Sprites_Desc_States.push_back(button);
    }));
    ASSERT_TRUE(popups.Controller());
    const engVector over = set_k_fixture::OnScreen({200.0f, 0.0f});
    harness->move(over.x, over.y);
    EXPECT_EQ(popups.Render(), (std::vector<PopupTextShown>{{"m3_tip", {250.0f, 40.0f}, L"m3_tip_text"}}))
        << "at the record's icon place";
    // A record without a popup hands its empty text over too: its request replaces the one before.
    harness->move(over.x, over.y);
    const engVector bare = set_k_fixture::OnScreen({300.0f, 0.0f});
    harness->move(bare.x, bare.y);
    EXPECT_TRUE(popups.Render().empty());
}

// An inventory scene that gives the number of its objects ("gun_default_strings") keeps as many marks
// as its objects not yet found ask for: its objects less its first find counter, the finds it made.
TEST_F(Match3FromHiddenSceneTest, AnInventoryScenesObjectsLessItsFindsMadeDecideTheMarksKept) {
    ASSERT_NO_FATAL_FAILURE(MakeInventoryBoard(false));
    CFindObject* scene = game->m_pLinkedGame;
    // The scene finds the chest for the player: one of its two objects is found.
    ASSERT_TRUE(scene->ProcessFound(objects.chest, true, false));
    std::vector<std::pair<int, int>> cells(9, {0, 0});
    for (int i : {0, 4, 8}) cells[static_cast<size_t>(i)] = {1, 0};
    ASSERT_TRUE(game->LoadState(Match3HiddenCells(cells).c_str()));
    EXPECT_EQ(game->CountMarkedCells(), 1) << "one object left, one mark a find";
}

// A "max_count" as large as the data allows: the lamps the scene's progress lights are lit at once,
// as many as lighting them one at a time would leave.
TEST_F(Match3FromHiddenSceneTest, ALargestMarksPerFindLightsTheLampsOfTheScenesProgressAtOnce) {
    ASSERT_NO_FATAL_FAILURE(MakePanelBoard(2147483647, 1, {"key"}, false));
    std::vector<std::pair<int, int>> cells(9, {0, 0});
    cells[0] = {1, 0};
    // (2147483647 x 1 - 1) mod 2147483647 lamps to light, an even count on a panel of two lamps.
    ASSERT_TRUE(game->LoadState(Match3HiddenCells(cells).c_str()));
    EXPECT_EQ(game->m_LightPanel.m_vLamps[0]->m_nImage, 3);
    EXPECT_EQ(game->m_LightPanel.m_vLamps[1]->m_nImage, 3);
    EXPECT_TRUE(game->m_LightPanel.m_bAllLit);
    EXPECT_EQ(game->CountMarkedCells(), 1);
}

// A bonus button pressed again is deselected, and the row its preview covered shows its own
// backgrounds again: a later match there takes no mark off a cell that had none.
TEST_F(Match3FromHiddenTest, ABonusButtonDeselectedTakesItsPreviewOffTheBoard) {
    ASSERT_TRUE(MakeBoard(AddMatch3HiddenLineButton));
    GetProfileQueries().CurrentProfile()->GetActiveSaveLocation().EnsureCounter("m3_lines", 1, false);
    Click({200.0f, 0.0f});
    ASSERT_TRUE(game->m_pSelectedBonusButton);
    const engVector over = set_k_fixture::OnScreen(Match3HiddenCell(4));
    harness->move(over.x, over.y);
    ASSERT_EQ(game->m_vCells[3]->m_nBack, 3) << "the preview over row 1";
    Click({200.0f, 0.0f});
    EXPECT_FALSE(game->m_pSelectedBonusButton);
    harness->frames(2);
    for (int i : {3, 4, 5}) EXPECT_EQ(game->m_vCells[static_cast<size_t>(i)]->m_nBack, 0) << "cell " << i;
}

// A bonus used on a cell once the hint's delay has passed: the hint looks for a move in that same
// update, while the used cells are cleared.
TEST_F(Match3FromHiddenTest, ABonusUsedAfterTheHintsDelayHintsAMoveInTheSameUpdate) {
    ASSERT_TRUE(MakeBoard(AddMatch3HiddenLineButton));
    GetProfileQueries().CurrentProfile()->GetActiveSaveLocation().EnsureCounter("m3_lines", 1, false);
    Click({200.0f, 0.0f});
    ASSERT_TRUE(game->m_pSelectedBonusButton);
    ASSERT_FALSE(game->m_bHintShown);
    game->m_fIdleTime = game->m_fHintDelay + 1.0f;  // idle past the delay, the hint not yet shown
    const engVector on = set_k_fixture::OnScreen(Match3HiddenCell(4));
    harness->input().MoveTo(on.x, on.y);
    harness->input().Hold(1, true);  // the press alone: its frame is the update of the use
    harness->frame();
    EXPECT_EQ(game->m_nState, CGameMatch3FromHidden::kResolving) << "the bonus was used";
    EXPECT_TRUE(game->m_bHintShown);
}

// The cell last under the pointer goes with its board: on the next board the same cell plays its
// hover sound again.
TEST_F(Match3FromHiddenTest, TheNextBoardPlaysTheHoverSoundOfTheCellTheLastOneEndedOn) {
    auto hoverSound = [](TWordsDesc& d) {
        for (TSpriteStates& record : d.Sprites_Desc_States) record.user_sound_rotate = "m3_hover";
    };
    for (int board = 0; board < 2; ++board) {
        ASSERT_TRUE(MakeBoard(hoverSound));
        const engVector over = set_k_fixture::OnScreen(Match3HiddenCell(4));
        harness->move(over.x, over.y);
        const std::vector<std::string> sounds = harness->sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "m3_hover"), 1) << "board " << board;
    }
}
