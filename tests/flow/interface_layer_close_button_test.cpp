// The location interface layer hangs the mini window's close button under the additional game's
// stage, on the layer its sub-game item gives; the item is found by the sub-location's place in
// the location, and the partner's item stands in when the game has none of its own.
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "tests/flow/MiniWindowFixture.h"

namespace {

struct CloseLayerTest : miniwindow::Fixture {
    void SetUp() override {
        miniwindow::Fixture::SetUp();
        // A sub-location whose number is not its place in the location's list.
        location.Location[0].n = 7;
        m_nCurrentSubLocation = 7;
        owner.mainRecord.m_mapGames[7] = GameStateRecord();
        EntryOf(1)->sub_game_block.back_spt = "marker";
    }
    // Starts game 1, shows its close button and draws the front layer once.
    miniwindow::MarkerGame* StartAndDraw(const std::function<void(CBaseGame*)>& prepare = {}) {
        miniwindow::MarkerGame* game = Start(1);
        if (!game) return nullptr;
        if (prepare) prepare(game);
        Control("CloseMiniWindowBtn")->SetVisible(true);
        centre.RenderInterfaceLayer();
        return game;
    }
};

TEST_F(CloseLayerTest, TheItemOfASubLocationNumberedApartFromItsPlaceGivesTheLayer) {
    EntryOf(1)->sub_game_block.button_close_layer = 42;
    miniwindow::MarkerGame* game = StartAndDraw();
    ASSERT_NE(game, nullptr);
    CBaseGui* close = Control("CloseMiniWindowBtn");
    EXPECT_EQ(close->GetZOrder(), 42) << "\"button_close_layer\" of the game's own item";
    intrusive_ptr<GameStage> stage = centre.GetGameStage(game);
    ASSERT_TRUE(stage);
    EXPECT_EQ(close->GetParent(), stage.get());
    EXPECT_EQ(close->name, "close_btn");
}

TEST_F(CloseLayerTest, AGameWithoutAnItemTakesItsPartnersLayer) {
    // The window runs game 1, whose partner variant is game 2; only game 2 has an item.
    EntryOf(2)->sub_game_block.button_close_layer = 55;
    miniwindow::MarkerGame* game = StartAndDraw([this](CBaseGame* started) {
        auto* partner = new miniwindow::MarkerGame;
        partner->description = &Game(2);
        started->linkedGame = partner;
        partner->linkedGame = started;
        EntryOf(1)->game = 99;  // game 1's own item is gone
        centre.m_nMiniOpenEffect = 0;  // the window stands open
    });
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Control("CloseMiniWindowBtn")->GetZOrder(), 55);
    EntryOf(99)->game = 1;
}

}  // namespace
