// The match-3 games' inventory bonuses on the harness: what a carried bomb, rocket, "tri",
// destroyer or shuffle lights up and takes when dropped, the looks restored when it leaves the
// board, the drop beside the board, the unit taken from the item list (one per use, a reserved one
// first), the artefact test of the bomb's cells, and the field's appearing animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "flow/FlowGlobals.h"
#include "flow/GameScreenLookups.h"
#include "game/FindObject.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/GuiFactory.h"
#include "gui/GuiManager.h"
#include "hud/HudClasses.h"
#include "hud/inventory/MultiElement.h"
#include "minigames/match3/Match3Game.h"
#include "player/ItemList.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/support/FakeMedia.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"

namespace {

// An element panel that counts its rebuilds.
struct BonusTestPanel : CMultiElement {
    void RefreshState(const std::string*) override { ++refreshes; }
    int refreshes = 0;
};
CBaseGui* MakeBonusTestPanel() { return new BonusTestPanel(); }

const char* const kBonusPanelControl =
    "<ctrl><class_name>BonusTestPanel</class_name><name>inventory</name><pos x=\"300\" y=\"700\"/>"
    "<size x=\"200\" y=\"60\"/></ctrl>";

// The match-3 board of the harness with the bonus objects declared and, unless left out, the panel
// "inventory" on the game screen.
MiniGameFixture BonusFixture(int type, bool withPanel = true) {
    MiniGameFixture f = *FindContractFixture(type);
    f.game.game_params = {"game_accept:accepted_cells_cnt", "game_accept_param:400"};
    f.Sprite("spt_bonus", 32, 32, 0xFFFFFFFF);
    const std::pair<const char*, const char*> bonuses[] = {
        {"bomb", "<radius_effect>1</radius_effect>"}, {"bomb0", "<radius_effect>0</radius_effect>"},
        {"rocket", ""}, {"tri", ""}, {"destroyer", "<radius_effect>2</radius_effect>"}, {"color_destroy", ""},
        {"pebble", ""}};
    for (const auto& [name, extra] : bonuses) f.Object(name, MiniGameFixture::State("spt_bonus"), 1100, extra);
    // "bomb0" is a bomb of radius 0; "spark_bomb" a bomb whose use starts its particle.
    f.objects["bomb0"].replace(f.objects["bomb0"].find("<type>bomb0</type>"), 18, "<type>bomb</type>");
    f.Object("spark_bomb",
             MiniGameFixture::State("spt_bonus", "",
                                    "<particles_array size=\"1\"><particle><particle>bomb_spark</particle></particle>"
                                    "</particles_array>"),
             1100, "<radius_effect>1</radius_effect>");
    f.objects["spark_bomb"].replace(f.objects["spark_bomb"].find("<type>spark_bomb</type>"), 23, "<type>bomb</type>");
    f.emitters.insert("bomb_spark");
    if (withPanel) f.screenControls = kBonusPanelControl;
    return f;
}

LocationState& BonusPlayerState() {
    return GetProfileManager().GetCurrentProfile()->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer);
}

struct BonusTest : ::testing::Test {
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterFieldMiniGames();
        RegisterMatch3Games();
        RegisterHudClasses();
        RegisterGuiClass("BonusTestPanel", &MakeBonusTestPanel);
    }

    // A fresh harness playing the game of that type, settled.
    CMatch3* Start(int type, bool withPanel = true) {
        SetInventoryDialogMode(false);
        owned.reset();
        owned = std::make_unique<MiniGameHarness>();
        game = dynamic_cast<CMatch3*>(harness().make(type, BonusFixture(type, withPanel)));
        if (!game) return nullptr;
        SetInventoryDialogMode(true);  // the game screen's panel is the dialog "inventory"
        harness().frames(150);
        panel = dynamic_cast<BonusTestPanel*>(GetGuiManager().GetDialog(2, "inventory"));
        return game;
    }
    void TearDown() override {
        SetInventoryDialogMode(false);
        owned.reset();
    }
    MiniGameHarness& harness() { return *owned; }

    // The player carries the object (the panel's element of that item name) to the point.
    void Carry(const std::string& item, const engVector& at) {
        ASSERT_NE(panel, nullptr);
        if (panel->m_vElements.empty()) {
            auto* element = new TOleContainers();
            element->m_strName = item;
            panel->m_vElements.push_back(element);
        }
        panel->m_vElements[0]->m_strName = item;
        panel->m_nTaken = 0;
        panel->m_nTakeState = CMultiElement::Taken;
        harness().move(at.x, at.y);
    }
    // The object is let go over the point: the panel puts it back and the button is up.
    void Drop(const engVector& at) {
        panel->m_nTakeState = CMultiElement::PutBack;
        harness().move(at.x, at.y);
        panel->m_nTakeState = CMultiElement::Idle;
    }
    int Highlighted() const {
        const std::vector<int> looks = Looks();
        return static_cast<int>(std::count(looks.begin(), looks.end(), 4));
    }
    std::vector<int> Looks() const {
        std::vector<int> looks;
        for (int i = 0; i < game->board->CellCount(); ++i) {
            CMatch3WorldObject* piece = game->board->GetPieceAt(i);
            looks.push_back(piece ? piece->CurrentMode() : -1);
        }
        return looks;
    }
    int Sounds(const std::string& name) const {
        const std::vector<std::string> sounds = owned->sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    static int Cell(int c, int r) { return r * 4 + c; }

    std::unique_ptr<MiniGameHarness> owned;
    CMatch3* game = nullptr;
    BonusTestPanel* panel = nullptr;
};

std::vector<int> BonusCells(const std::vector<std::pair<int, std::string>>& queue) {
    std::vector<int> cells;
    for (const auto& [cell, name] : queue) cells.push_back(cell);
    std::sort(cells.begin(), cells.end());
    return cells;
}

}  // namespace

// ---------------------------------------------------------------- the preview and the drop

TEST_F(BonusTest, EachBonusLightsUpAndQueuesItsCells) {
    struct Case {
        const char* item;
        int orientation;
        int c, r;
        std::vector<int> cells;  // by index on the 4 x 4 board
        const char* sound;
    };
    const Case cases[] = {
        {"bomb0", 0, 1, 1, {Cell(1, 1)}, "bomb_explode"},  // radius 0: only the point
        {"bomb", 0, 0, 0, {Cell(0, 0), Cell(1, 0), Cell(0, 1), Cell(1, 1)}, "bomb_explode"},
        {"rocket", 0, 2, 1, {Cell(0, 1), Cell(1, 1), Cell(2, 1), Cell(3, 1)}, "rocket_explode"},
        {"rocket", 1, 2, 1, {Cell(2, 0), Cell(2, 1), Cell(2, 2), Cell(2, 3)}, "rocket_explode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " orientation " + std::to_string(c.orientation));
        ASSERT_NE(Start(14), nullptr);
        game->board->orientation = c.orientation;
        const engVector at = match3_fixture::Match3CellCentre(c.c, c.r);
        Carry(c.item, at);
        EXPECT_TRUE(game->ApplyInventoryBonus());
        std::vector<int> previewed;
        for (const auto& [cell, piece] : game->bonusPreview) previewed.push_back(cell);
        EXPECT_EQ(previewed, c.cells);
        const std::vector<int> looks = Looks();
        for (int cell : c.cells) EXPECT_EQ(looks[static_cast<size_t>(cell)], 4) << cell;
        std::vector<CMatch3WorldObject*> taken;
        for (int cell : c.cells) taken.push_back(game->board->GetPieceAt(cell));
        Drop(at);
        EXPECT_EQ(BonusCells(game->removalQueue), c.cells);
        EXPECT_EQ(Sounds(c.sound), 1);
        // The queue is worked off in the frame after the drop (new pieces may fall in).
        harness().frame();
        EXPECT_TRUE(game->removalQueue.empty());
        for (CMatch3WorldObject* piece : taken) EXPECT_EQ(game->board->GetCellOfPiece(piece), -1);
        EXPECT_EQ(game->m_pTakenObjectDesc, nullptr);
    }
}

TEST_F(BonusTest, TriTakesEveryPieceOfTheColourUnderThePoint) {
    ASSERT_NE(Start(14), nullptr);
    const engVector at = match3_fixture::Match3CellCentre(2, 2);
    const int colour = game->board->GetPieceAt(Cell(2, 2))->colour;
    std::vector<int> same;
    for (int i = 0; i < 16; ++i)
        if (game->board->GetPieceAt(i)->colour == colour) same.push_back(i);
    Carry("tri", at);
    game->ApplyInventoryBonus();
    std::vector<int> previewed;
    for (const auto& [cell, piece] : game->bonusPreview) previewed.push_back(cell);
    EXPECT_EQ(previewed, same);
    game->board->buttonDown = false;
    panel->m_nTakeState = CMultiElement::Idle;
    EXPECT_FALSE(game->ApplyInventoryBonus());
    EXPECT_EQ(BonusCells(game->removalQueue), same);
    EXPECT_EQ(Sounds("tri_explode"), 1);
}

TEST_F(BonusTest, MovingAwayRestoresEveryLookAndADropBesideTheBoardKeepsTheObject) {
    ASSERT_NE(Start(14), nullptr);
    BonusPlayerState().items.clear();
    AddItem(BonusPlayerState().items, "bomb", -1, 2, 0, 0, 0, "");
    const std::vector<int> before = Looks();
    Carry("bomb", match3_fixture::Match3CellCentre(1, 1));
    EXPECT_EQ(Highlighted(), 9);
    const engVector away{20, 20};
    Carry("bomb", away);
    EXPECT_EQ(Looks(), before);
    EXPECT_TRUE(game->bonusPreview.empty());
    Drop(away);
    EXPECT_EQ(Sounds("give_artefact"), 1);
    EXPECT_EQ(Sounds("bomb_explode"), 0);
    EXPECT_TRUE(game->removalQueue.empty());
    ASSERT_NE(FindItem(BonusPlayerState().items, "bomb"), nullptr);
    EXPECT_EQ(FindItem(BonusPlayerState().items, "bomb")->count, 2);
    EXPECT_EQ(panel->refreshes, 0);
}

TEST_F(BonusTest, DestroyerKeepsThreeTenthsAndTheShuffleSwapsPairs) {
    ASSERT_NE(Start(14), nullptr);
    CMatch3Board& b = *game->board;
    const THidingObjectDesc* destroyer = GetDescriptionByName("destroyer");
    const THidingObjectDesc* shuffle = GetDescriptionByName("color_destroy");
    ASSERT_NE(destroyer, nullptr);
    ASSERT_NE(shuffle, nullptr);
    // The drop over a preview of n pieces.
    const auto dropOver = [&](const THidingObjectDesc* desc, int n) {
        game->removalQueue.clear();
        game->bonusPreview.clear();
        for (int i = 0; i < n; ++i) game->bonusPreview[i] = b.GetPieceAt(i);
        game->m_pTakenObjectDesc = desc;
        b.buttonDown = false;
        panel->m_nTakeState = CMultiElement::Idle;
        game->ApplyInventoryBonus();
    };
    for (const auto& [n, kept] : std::vector<std::pair<int, int>>{{10, 3}, {5, 2}, {1, 1}}) {
        dropOver(destroyer, n);
        EXPECT_EQ(static_cast<int>(game->removalQueue.size()), kept) << n;
    }
    EXPECT_EQ(Sounds("dynamit_explode"), 3);

    std::vector<CMatch3WorldObject*> before;
    for (int i = 0; i < 16; ++i) before.push_back(b.GetPieceAt(i));
    dropOver(shuffle, 7);
    EXPECT_TRUE(game->shuffling);
    EXPECT_TRUE(game->removalQueue.empty());
    int moved = 0;
    for (int i = 0; i < 16; ++i) moved += b.GetPieceAt(i) != before[static_cast<size_t>(i)];
    EXPECT_EQ(moved, 6);  // three pairs; the seventh piece keeps its cell
    EXPECT_EQ(Sounds("color_random"), 1);
    // The pieces glide to their new cells, then play goes on.
    harness().frames(200);
    EXPECT_FALSE(game->shuffling);
    for (int i = 0; i < 16; ++i)
        if (CMatch3WorldObject* piece = b.GetPieceAt(i))
            EXPECT_LT((engVector{piece->GetX(), piece->GetY()} - b.CellCentre(i)).Length(), 1.0f) << i;
}

// In the mini window nothing else answers a press over the board: the press lets the carried
// object go back to the panel, and the release drops the bonus.
TEST_F(BonusTest, APressLetsTheCarriedObjectGoAndItsReleaseDropsTheBonus) {
    for (int type : {14, 51}) {
        SCOPED_TRACE(type);
        ASSERT_NE(Start(type), nullptr);
        const engVector at = match3_fixture::Match3CellCentre(1, 1);
        Carry("bomb", at);
        EXPECT_EQ(game->bonusPreview.size(), 9u);
        harness().click(at.x, at.y);
        EXPECT_NE(panel->GetTakeState(), CMultiElement::Taken);
        EXPECT_EQ(Sounds("bomb_explode"), 1);
        EXPECT_EQ(game->m_pTakenObjectDesc, nullptr);
    }
}

// The leaner game hits the bomb's cells in the frame of the drop, each with its points, and plays
// no use effect.
TEST_F(BonusTest, TheLeanerGameBlastsInTheFrameOfTheDrop) {
    ASSERT_NE(Start(51), nullptr);
    CMatch3Board& b = *game->board;
    b.scoring = true;
    const int score = b.score;
    const engVector at = match3_fixture::Match3CellCentre(1, 1);
    Carry("bomb", at);
    std::vector<CMatch3WorldObject*> taken;
    for (const auto& [cell, piece] : game->bonusPreview) taken.push_back(piece.get());
    ASSERT_EQ(taken.size(), 9u);
    Drop(at);
    EXPECT_TRUE(game->removalQueue.empty());
    for (CMatch3WorldObject* piece : taken) EXPECT_EQ(b.GetCellOfPiece(piece), -1);
    EXPECT_EQ(b.score, score + 9 * b.onePieceScore);
    EXPECT_TRUE(b.pointAnimations.empty());
}

// The drop of a bonus plays its use effects where the pointer let it go: its first particle starts
// there; the leaner game plays none.
TEST_F(BonusTest, ADroppedBonusStartsItsParticleWhereItWasLetGo) {
    for (int type : {14, 51}) {
        SCOPED_TRACE(type);
        ASSERT_NE(Start(type), nullptr);
        const engVector at = match3_fixture::Match3CellCentre(2, 1);
        Carry("spark_bomb", at);
        Drop(at);
        EXPECT_EQ(Sounds("bomb_explode"), 1);
        const std::vector<int>& emitters = game->board->runningEmitters;
        if (type == 51) {
            EXPECT_TRUE(emitters.empty());
            continue;
        }
        ASSERT_EQ(emitters.size(), 1u);
        auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
        ASSERT_NE(particles, nullptr);
        EXPECT_TRUE(particles->IsWorking(emitters[0]));
        EXPECT_EQ(particles->positions[emitters[0]], at);
    }
}

// ---------------------------------------------------------------- the bomb's cells

TEST_F(BonusTest, ArtefactOrFallenDownTest) {
    THidingObjectDesc plain, artefact, fallen, both;
    artefact.artefact = true;
    fallen.fallen_down = true;
    both.artefact = both.fallen_down = true;
    plain.mutex = artefact.mutex = 4;  // "mutex" is not read
    EXPECT_FALSE(CMatch3::IsArtefactOrFallenDown(nullptr));
    EXPECT_FALSE(CMatch3::IsArtefactOrFallenDown(&plain));
    EXPECT_TRUE(CMatch3::IsArtefactOrFallenDown(&artefact));
    EXPECT_TRUE(CMatch3::IsArtefactOrFallenDown(&fallen));
    EXPECT_TRUE(CMatch3::IsArtefactOrFallenDown(&both));
}

TEST_F(BonusTest, ABombOverArtefactsFallenOrMutexPiecesHasNoTarget) {
    for (int flag = 0; flag < 3; ++flag) {
        SCOPED_TRACE(flag);
        ASSERT_NE(Start(14), nullptr);
        std::vector<THidingObjectDesc*> types;
        for (int i = 0; i < 16; ++i) types.push_back(GetDescriptionByName(game->board->GetPieceAt(i)->GetDescription()->name));
        for (THidingObjectDesc* d : types) {
            d->artefact = flag == 0;
            d->fallen_down = flag == 1;
            d->mutex = flag == 2 ? 7 : 0;
        }
        const engVector at = match3_fixture::Match3CellCentre(1, 1);
        Carry("bomb", at);
        EXPECT_TRUE(game->bonusPreview.empty());
        EXPECT_LE(Highlighted(), 1);  // at most the hovered piece, lit as the mouse's own
        Drop(at);
        EXPECT_EQ(Sounds("give_artefact"), 1);
        for (THidingObjectDesc* d : types) {
            d->artefact = d->fallen_down = false;
            d->mutex = 0;
        }
    }
}

// A piece that falls out of the board survives a bomb that takes the pieces around it: the bomb's
// cells are hit without force.
TEST_F(BonusTest, AFallsOutPieceInsideABombsAreaSurvives) {
    for (int type : {14, 51}) {
        SCOPED_TRACE(type);
        ASSERT_NE(Start(type), nullptr);
        CMatch3Board& b = *game->board;
        // The type of the piece in (1, 1) falls out of the board; the bomb there takes its area.
        THidingObjectDesc* fallen = GetDescriptionByName(b.GetPieceAt(Cell(1, 1))->GetDescription()->name);
        ASSERT_NE(fallen, nullptr);
        std::vector<CMatch3WorldObject*> survivors, taken;
        for (int r = 0; r <= 2; ++r)
            for (int c = 0; c <= 2; ++c) {
                CMatch3WorldObject* piece = b.GetPieceAt(Cell(c, r));
                (piece->GetDescription() == fallen ? survivors : taken).push_back(piece);
            }
        ASSERT_FALSE(taken.empty()) << "a plain piece in the area";
        fallen->fallen_down = true;
        const engVector at = match3_fixture::Match3CellCentre(1, 1);
        Carry("bomb", at);
        EXPECT_EQ(game->bonusPreview.size(), 9u) << "the falls-out pieces stay in the set";
        Drop(at);
        harness().frame();
        for (CMatch3WorldObject* piece : survivors) {
            EXPECT_NE(b.GetCellOfPiece(piece), -1);
            EXPECT_NE(piece->CurrentMode(), 12) << "no removal look";
        }
        for (CMatch3WorldObject* piece : taken) EXPECT_EQ(b.GetCellOfPiece(piece), -1);
        fallen->fallen_down = false;
    }
}

// ---------------------------------------------------------------- the unit taken

// The board game's use takes the whole entry unless it holds a reserved unit, which goes alone;
// the leaner game's use takes one unit, a reserved one first.
TEST_F(BonusTest, OneUseTakesTheWholeEntryOrOneReservedUnit) {
    struct Case {
        int type, count, reserved;
        bool stays;
        int countAfter, reservedAfter;
        int removals;  // messages of a removed item
    };
    const Case cases[] = {{14, 3, 0, false, 0, 0, 1}, {14, 3, 1, true, 3, 0, 0}, {14, 1, 0, false, 0, 0, 1},
                          {51, 3, 0, true, 2, 0, 0},  {51, 3, 1, true, 3, 0, 0}, {51, 1, 0, false, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + ": " + std::to_string(c.count) + "/" + std::to_string(c.reserved));
        ASSERT_NE(Start(c.type), nullptr);
        ItemList& items = BonusPlayerState().items;
        items.clear();
        AddItem(items, "bomb", -1, c.count, 0, 0, 0, "");
        FindItem(items, "bomb")->reserved = c.reserved;
        const size_t events = harness().gameEvents().size();
        const engVector at = match3_fixture::Match3CellCentre(1, 1);
        Carry("bomb", at);
        Drop(at);
        const Item* item = FindItem(items, "bomb");
        ASSERT_EQ(item != nullptr, c.stays);
        if (item) {
            EXPECT_EQ(item->count, c.countAfter);
            EXPECT_EQ(item->reserved, c.reservedAfter);
        }
        const std::vector<int> sent = harness().gameEvents();
        EXPECT_EQ(std::count(sent.begin() + static_cast<std::ptrdiff_t>(events), sent.end(), 35), c.removals);
        EXPECT_GE(panel->refreshes, 1);
        EXPECT_EQ(Sounds("bomb_explode"), 1);
    }
}

TEST_F(BonusTest, NothingCarriedOrNoInventoryLeavesTheListAndANameNotListedStillRebuilds) {
    ASSERT_NE(Start(14), nullptr);
    ItemList& items = BonusPlayerState().items;
    items.clear();
    AddItem(items, "bomb", -1, 2, 0, 0, 0, "");
    game->m_pTakenObjectDesc = nullptr;
    game->RemoveTakenObjectFromInventory();
    EXPECT_EQ(FindItem(items, "bomb")->count, 2);
    EXPECT_EQ(panel->refreshes, 0);

    game->m_pTakenObjectDesc = GetDescriptionByName("pebble");  // not in the list
    game->RemoveTakenObjectFromInventory();
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(FindItem(items, "bomb")->count, 2);
    EXPECT_EQ(panel->refreshes, 1);

    ASSERT_NE(Start(14, false), nullptr);
    ItemList& again = BonusPlayerState().items;
    again.clear();
    AddItem(again, "bomb", -1, 2, 0, 0, 0, "");
    game->m_pTakenObjectDesc = GetDescriptionByName("bomb");
    game->RemoveTakenObjectFromInventory();
    EXPECT_EQ(FindItem(again, "bomb")->count, 2);
}

// ---------------------------------------------------------------- the appearing animation

TEST_F(BonusTest, TheFieldAppearsInThirtySixUpdatesAndIsNeverAtScaleZero) {
    ASSERT_NE(Start(14), nullptr);
    game->m_bFieldIntro = true;
    game->m_nFieldIntroPhase = 0;
    game->m_fFieldIntroDelay = 0;
    game->m_fFieldScale = 1.0f;
    game->m_fFieldAlpha = 0;
    std::vector<int> phaseEnds;
    int updates = 0;
    float smallest = 1.0f;
    while (game->UpdateFieldIntro(1.0f / 60.0f) && updates < 100) {
        ++updates;
        smallest = std::min(smallest, game->m_fFieldScale);
        if (phaseEnds.size() < static_cast<size_t>(game->m_nFieldIntroPhase)) phaseEnds.push_back(updates);
    }
    ++updates;
    phaseEnds.push_back(updates);
    EXPECT_EQ(phaseEnds, (std::vector<int>{9, 24, 33, 36}));
    EXPECT_NEAR(game->m_fFieldAlpha, 240.0f, 0.5f);
    EXPECT_GT(smallest, 0.79f);
    EXPECT_FLOAT_EQ(game->m_fFieldScale, 1.0f);
    // Over: nothing moves any more.
    EXPECT_FALSE(game->UpdateFieldIntro(1.0f / 60.0f));
    EXPECT_NEAR(game->m_fFieldAlpha, 240.0f, 0.5f);
}
