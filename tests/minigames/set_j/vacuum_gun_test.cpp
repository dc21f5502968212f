// The sucking gun (97) on the harness: nothing moves before more than 400 ms; the rings stand along
// their angles; the gun snaps onto a ring within 0.2 radians and a press at 0.25 takes nothing; a
// wanted item flies into the gun, is replaced and counts up to its ring's number, the bar growing
// from the bottom (1/8 after one of 3 and 5); every press rerolls every ring, and so does the timed
// check when no wanted item is left; a wrong item resets the count and shows the failure dialog; a
// single kind, no kind and too many items; a "step" below 0 turns the rings backwards and lands the
// flights; nothing wanted shows the bar full; the success dialog's close solves; the state text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/XDialog.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/VacuumGun.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/VacuumGunFixture.h"

namespace {

using GunLayout = vacuum_gun_fixture::Layout;
constexpr int kGunType = 97;
constexpr float kGunPi = 3.1415927f;

std::string GunDialogControl(const std::string& name) {
    return "<ctrl><type>Dialog</type><name>" + name +
           "</name><pos x=\"0\" y=\"0\"/><size x=\"200\" y=\"100\"/><visible>0</visible><blackout>0</blackout></ctrl>";
}

class VacuumGunTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // A game `frames` frames on (past its input gate), the pointer toward the ring at `towards`
    // degrees.
    CVacuumGun* Make(const GunLayout& layout = {}, int towards = 0, int frames = 30) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        MiniGameFixture fixture = vacuum_gun_fixture::Fixture(layout);
        for (const std::string& name : {layout.success, layout.failure})
            if (!name.empty()) fixture.screenControls += GunDialogControl(name);
        if (!harness->make(kGunType, fixture)) return nullptr;
        game = dynamic_cast<CVacuumGun*>(harness->game());
        Aim(towards);
        harness->frames(frames);
        return game;
    }
    void Aim(int degrees) {
        const engVector at = vacuum_gun_fixture::TowardRing(degrees);
        harness->move(at.x, at.y);
    }
    void Press() {
        PressFrame(*harness, harness->input().X(), harness->input().Y());
        harness->frame();
    }
    TVacuumRing& Ring(int mutex) { return *game->m_mapRings.at(mutex); }
    std::vector<int> Kinds(int mutex) {
        std::vector<int> kinds;
        for (const TVacuumItem& item : Ring(mutex).items) kinds.push_back(item.kind);
        return kinds;
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CVacuumGun* game = nullptr;
};

TEST_F(VacuumGunTest, TheRingsStandAlongTheirAnglesWithTheirItemsSpreadEvenly) {
    GunLayout layout;
    layout.rings = {{100, 0}, {101, 90}, {102, -90}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Ring(100).sprite->position, (engVector{350, 200}));
    EXPECT_NEAR(Ring(101).sprite->position.x, 200.0f, 1e-3f);
    EXPECT_NEAR(Ring(101).sprite->position.y, 350.0f, 1e-3f) << "90 stands below its home";
    EXPECT_NEAR(Ring(102).sprite->m_fAngle, 3 * kGunPi / 2, 1e-5f) << "brought into [0, 2 pi)";
    EXPECT_NEAR(Ring(102).sprite->position.y, 50.0f, 1e-3f);
    // Four items a quarter apart, 30 out (the kind's "min_length").
    ASSERT_EQ(Ring(100).items.size(), 4u);
    const float a0 = Ring(100).items[0].angle;
    for (size_t k = 0; k < 4; ++k) {
        const TVacuumItem& item = Ring(100).items[k];
        float expected = a0 + static_cast<float>(k) * kGunPi / 2;
        if (expected >= 2 * kGunPi) expected -= 2 * kGunPi;
        EXPECT_NEAR(item.angle, expected, 1e-4f) << k;
        EXPECT_NEAR((item.position - engVector{650, 400}).Length(), 30.0f, 1e-3f) << k;
    }
    // They turn at "step" 1: a radian a second.
    harness->frames(6);
    EXPECT_NEAR(Ring(100).items[0].angle - a0, 0.1f, 1e-4f);
}

TEST_F(VacuumGunTest, NothingMovesUntilMoreThan400MillisecondsHavePassed) {
    GunLayout layout;
    layout.rings = {{100, 0}};
    ASSERT_TRUE(Make(layout, 0, 0));
    for (const uint32_t since : {400u, 401u}) {
        game->gateStart = harness->milliseconds() - since;
        const float before = Ring(100).items.at(0).angle;
        game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(Ring(100).items[0].angle != before, since > 400) << since << " ms";
    }
}

TEST_F(VacuumGunTest, TheGunSnapsOntoARingWithin02AndAPressAt025TakesNothing) {
    GunLayout layout;
    layout.kinds = {1, 2};
    ASSERT_TRUE(Make(layout));
    struct Case {
        float off;
        bool snapped;
    };
    // The test takes no wrap-around: 2 pi - 0.19 lies far from a ring at 0.
    for (const Case& c : {Case{0.19f, true}, Case{-0.19f, false}, Case{0.25f, false}, Case{kGunPi / 2 - 0.19f, false}}) {
        const engVector gun = vacuum_gun_fixture::OnScreen({200, 200});
        game->AimGun(gun + engVector{100 * std::cos(c.off), 100 * std::sin(c.off)});
        float expected = c.off;
        if (expected < 0) expected += 2 * kGunPi;
        EXPECT_NEAR(game->m_pGun->m_fAngle, c.snapped ? 0.0f : expected, 1e-5f) << c.off;
    }
    // A press 0.25 off: nothing flies, nothing counts, yet every item changes kind.
    const engVector gun = vacuum_gun_fixture::OnScreen({200, 200});
    harness->move(gun.x + 100 * std::cos(0.25f), gun.y + 100 * std::sin(0.25f));
    harness->frame();
    const std::vector<int> before = Kinds(100);
    Press();
    EXPECT_TRUE(game->m_vFlyingItems.empty());
    EXPECT_EQ(Ring(100).collected, 0);
    EXPECT_EQ(CountSound(*harness, "vac_take") + CountSound(*harness, "vac_wrong"), 0);
    const std::vector<int> after = Kinds(100);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << i;
}

TEST_F(VacuumGunTest, AWantedItemFliesInIsReplacedAndCountsUpToItsRingsNumberTheBarGrowingFromTheBottom) {
    GunLayout layout;
    layout.rings = {{100, 0, 4, 3}, {101, 90, 4, 5}};
    ASSERT_TRUE(Make(layout));
    Press();
    EXPECT_EQ(CountSound(*harness, "vac_take"), 1);
    ASSERT_EQ(game->m_vFlyingItems.size(), 1u);
    const TVacuumItem& flying = game->m_vFlyingItems.front();
    EXPECT_NEAR(flying.target.x, 520.0f, 1e-3f) << "40 in from the aiming point (560, 400)";
    EXPECT_NEAR(flying.target.y, 400.0f, 1e-3f);
    EXPECT_LT(flying.position.x, 560.0f);
    EXPECT_GT(flying.position.x, 520.0f) << "on its way: 333 units a second";
    EXPECT_EQ(Ring(100).items.size(), 4u) << "its place taken by another";
    EXPECT_EQ(Ring(100).collected, 1);
    harness->frames(10);
    EXPECT_TRUE(game->m_vFlyingItems.empty());
    // 1 of 3 + 5: the bar shows an eighth of its 100, at its bottom.
    ::Sprite* bar = game->m_pBar->m_vImages[TSpriteStates::kStatesList].at(0);
    EXPECT_FLOAT_EQ(bar->GetHeight(), 12.5f);
    harness->frame();
    const float left = vacuum_gun_fixture::kOriginX, top = vacuum_gun_fixture::kOriginY;
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), left, top + 87.5f, left + 20, top + 100));
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), left, top, left + 20, top + 100));
    // Three more at ring 100: its count stops at 3.
    for (int shot = 0; shot < 3; ++shot) {
        Press();
        harness->frames(10);
    }
    EXPECT_EQ(Ring(100).collected, 3);
    EXPECT_FLOAT_EQ(bar->GetHeight(), 37.5f);
    EXPECT_FALSE(Completed());
    // Ring 101 five times: all 8, and without a success dialog the flag.
    Aim(90);
    harness->frame();
    for (int shot = 0; shot < 4; ++shot) {
        Press();
        harness->frames(10);
    }
    EXPECT_EQ(Ring(101).collected, 4);
    EXPECT_FLOAT_EQ(bar->GetHeight(), 87.5f);
    EXPECT_FALSE(Completed());
    Press();
    harness->frames(10);
    EXPECT_TRUE(Completed());
}

TEST_F(VacuumGunTest, AWrongItemResetsTheCountAndShowsTheFailureDialog) {
    GunLayout layout;
    layout.kinds = {2};  // the ring wants kind 1: every item is wrong
    layout.rings = {{100, 0, 4, 2}};
    layout.failure = "vac_failed";
    ASSERT_TRUE(Make(layout));
    Ring(100).collected = 1;
    Press();
    EXPECT_EQ(CountSound(*harness, "vac_wrong"), 1);
    EXPECT_EQ(Ring(100).collected, 0);
    EXPECT_TRUE(game->m_vFlyingItems.empty());
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("vac_failed"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_FALSE(Completed());
}

// A press sucks in the item drawn nearest the aiming point: the places the items were drawn at in
// the last frame, not where this frame's turn takes them. Two items half a turn apart turn half a
// turn a frame, so the one the player saw at the aim is the other one after the turn.
TEST_F(VacuumGunTest, APressTakesTheItemDrawnNearestTheAimNotTheOneThisFramesTurnBringsThere) {
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        GunLayout layout;
        layout.kinds = {1, 2};
        layout.rings = {{100, 0, 2, 2}};
        layout.step = 60.0f * kGunPi;  // half a turn in a frame of 1/60 s
        ASSERT_TRUE(Make(layout, 0, 30 + extra));
        const engVector aim = game->AimingPoint();
        const TVacuumItem* drawnNearest = nullptr;
        for (const TVacuumItem& item : Ring(100).items)
            if (!drawnNearest || (item.position - aim).Length() < (drawnNearest->position - aim).Length())
                drawnNearest = &item;
        ASSERT_NE(drawnNearest, nullptr);
        const bool wanted = drawnNearest->kind == 1;
        Press();
        EXPECT_EQ(CountSound(*harness, "vac_take"), wanted ? 1 : 0);
        EXPECT_EQ(CountSound(*harness, "vac_wrong"), wanted ? 0 : 1);
        EXPECT_EQ(Ring(100).collected, wanted ? 1 : 0);
    }
}

TEST_F(VacuumGunTest, WithNoWantedItemLeftTheTimedCheckRerollsEveryRing) {
    GunLayout layout;
    layout.kinds = {2, 3};
    layout.rerollPeriod = 0.5f;
    ASSERT_TRUE(Make(layout, 180));
    game->m_fRerollTimer = 0.5f;
    const std::vector<int> before = Kinds(100);
    harness->frames(29);
    EXPECT_EQ(Kinds(100), before) << "not before half a second";
    harness->frames(2);
    const std::vector<int> after = Kinds(100);
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << i;
    // With a wanted item on the ring the check leaves the kinds alone.
    Ring(100).items[0].kind = 1;
    const std::vector<int> held = Kinds(100);
    game->m_fRerollTimer = 0.0f;
    harness->frames(2);
    EXPECT_EQ(Kinds(100), held);
}

TEST_F(VacuumGunTest, OneKindFillsEveryPlaceNoKindLeavesTheRingEmptyAndARingHoldsAtMost4096) {
    struct Case {
        std::vector<int> kinds;
        int items;
        size_t held;
    };
    for (const Case& c : {Case{{1}, 4, 4}, Case{{}, 4, 0}, Case{{1, 2}, 1000, 1000}, Case{{1, 2}, 5000, 4096}}) {
        GunLayout layout;
        layout.kinds = c.kinds;
        layout.rings = {{100, 0, c.items, 2}};
        ASSERT_TRUE(Make(layout));
        EXPECT_EQ(Ring(100).items.size(), c.held) << c.items;
        Press();  // a shot and its reroll end, whatever the kinds
        harness->frames(10);
        if (c.kinds.size() == 1) {
            EXPECT_EQ(Ring(100).collected, 1);
            for (int kind : Kinds(100)) EXPECT_EQ(kind, 1);
        }
        if (c.kinds.empty()) EXPECT_EQ(Ring(100).collected, 0);
    }
}

TEST_F(VacuumGunTest, AStepBelowZeroTurnsTheRingsBackwardsAndAShotItemLandsAtOnce) {
    GunLayout layout;
    layout.step = -2.0f;
    ASSERT_TRUE(Make(layout));
    const float a0 = Ring(100).items.at(0).angle;
    harness->frames(6);
    float back = a0 - Ring(100).items[0].angle;
    if (back < 0) back += 2 * kGunPi;
    EXPECT_NEAR(back, 0.2f, 1e-4f) << "2 radians a second, backwards, for a tenth of a second";

    Press();  // the shot, then a frame: the flight has landed and the bar counts it
    EXPECT_EQ(Ring(100).collected, 1);
    EXPECT_TRUE(game->m_vFlyingItems.empty());
    EXPECT_FLOAT_EQ(game->m_pBar->m_vImages[TSpriteStates::kStatesList].at(0)->GetHeight(), 50.0f) << "1 of 2";
    int lines = 0;
    for (const std::string& line : harness->log()) lines += line.find("\"step\"") != std::string::npos;
    EXPECT_EQ(lines, 1) << "the landing is named once";
}

TEST_F(VacuumGunTest, NothingWantedShowsTheBarFullAndTheSuccessDialogsCloseSolves) {
    GunLayout layout;
    layout.rings = {{100, 0, 4, 0}};
    ASSERT_TRUE(Make(layout, 0, 0));
    EXPECT_FLOAT_EQ(game->m_pBar->m_vImages[TSpriteStates::kStatesList].at(0)->GetHeight(), 100.0f);
    EXPECT_TRUE(Completed()) << "none wanted, none to collect";

    layout.rings = {{100, 0, 4, 1}};
    layout.success = "vac_done";
    ASSERT_TRUE(Make(layout));
    Press();
    harness->frames(10);
    EXPECT_EQ(game->m_nState, CVacuumGun::kSuccessDialog);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("vac_done"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_FALSE(game->completeFlag);
    dialog->Close(1);
    harness->frames(2);
    EXPECT_TRUE(Completed());
}

TEST_F(VacuumGunTest, TheStateTextIsTheEmptyVectorList) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    EXPECT_TRUE(game->LoadState(text->c_str()));
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array"));
    EXPECT_FALSE(game->LoadState(nullptr));
}

}  // namespace
