// The inventory's effects and morph sign: a combination fades both elements and, at its end,
// shows the list the location changed (once) with the result's particle; add effects follow their
// elements in order; hover queues run side by side; the morph sign's loop keeps its queue count;
// the plain sign for a profile that switched it off.
#include <gtest/gtest.h>

#include "core/TutorialEvents.h"
#include "data/InterfaceRecords.h"
#include "hud/inventory/Inventory.h"
#include "hud/inventory/InventoryHooks.h"
#include "player/Profile.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/FakeWorldObject.h"

namespace {

struct InventoryEffectsTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ASSERT_NE(LoadPanel(PanelParams(), true, "CInventory"), nullptr);
        inventory = dynamic_cast<CInventory*>(panel);
        ASSERT_NE(inventory, nullptr);
    }
    int ListUnits(const std::string& name) {
        int units = 0;
        for (const Item& item : Items()) units += item.name == name ? item.count : 0;
        return units;
    }
    CInventory* inventory = nullptr;
};

TEST_F(InventoryEffectsTest, ACombinationFadesBothAndShowsTheLocationsListOnceWithTheResultsParticle) {
    particles.known.insert("combo");
    AddOwned("a");
    AddOwned("b");
    Describe("c").particle_combine_objects = "combo";
    // The location changes the list when the combination is made: b used, a replaced by c.
    RemoveItemUnit(Items(), "b", true);
    ASSERT_TRUE(ReplaceItem(Items(), "a", "c", -1, 0, -1));
    hud::CombineInventoryElements("b", "a", "c");
    EXPECT_EQ(inventory->m_strCombineSource, "a");
    EXPECT_NE(inventory->m_pCombineSprite, nullptr);
    ASSERT_EQ(inventory->m_mapFade.size(), 2u);

    // 255 / 300 of a second: still fading just before, both gone at it.
    for (int frame = 0; frame < 16; ++frame) Frame(false, 0.05f);
    EXPECT_EQ(inventory->m_mapFade.size(), 2u);
    EXPECT_EQ(inventory->GetElementCount(), 2) << "nothing rebuilt while the fades run";
    Frame(false, 0.05f);
    EXPECT_TRUE(inventory->m_mapFade.empty());
    ASSERT_EQ(inventory->GetElementCount(), 1);
    EXPECT_EQ(inventory->GetElementName(0), "c") << "in a's slot";
    EXPECT_NE(inventory->GetElement(0)->m_hCombineFx, -1);
    EXPECT_TRUE(inventory->m_strCombineSource.empty());
    EXPECT_EQ(inventory->m_pCombineSprite, nullptr);
    // The list holds one c, as the location left it: the fades touch it no more.
    EXPECT_EQ(ListUnits("c"), 1);
    EXPECT_EQ(ListUnits("a") + ListUnits("b"), 0);
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(InventoryEffectsTest, AResultWithoutDescriptionLeavesTheSlotAloneAndBadIndicesFadeNothing) {
    AddOwned("a");
    inventory->SetCombineResult("nothing", 0);
    EXPECT_TRUE(inventory->m_strCombineSource.empty());
    EXPECT_FALSE(inventory->StartFadeOut(1));
    EXPECT_FALSE(inventory->StartFadeOut(-1));
    EXPECT_TRUE(inventory->m_mapFade.empty());
}

TEST_F(InventoryEffectsTest, AddEffectsFollowTheirElementsInOrder) {
    particles.known.insert("gui_inv_object");
    AddOwned("a");
    AddOwned("b");
    // Two arrivals of a's object, each sent as game event 4 with the element's key.
    for (int i = 0; i < 2; ++i) {
        GetEventManager().PushMessageParam("a_desc");
        GetEventManager().SendMessage(1, 4, kAnySender);
    }
    GetEventManager().PushMessageParam("unknown_desc");
    GetEventManager().SendMessage(1, 4, kAnySender);
    ASSERT_EQ(inventory->m_vAttachedFx.size(), 2u) << "nothing for a key no element has";
    const int first = inventory->m_vAttachedFx[0].second.emitter;
    const int second = inventory->m_vAttachedFx[1].second.emitter;
    ASSERT_NE(first, -1);
    EXPECT_EQ(inventory->m_vAttachedFx[0].second.emitterName, "gui_inv_object");

    // An effect of an element never drawn holds back every effect after it.
    GetEventManager().PushMessageParam("b_desc");
    GetEventManager().SendMessage(1, 4, kAnySender);
    inventory->m_vAttachedFx.insert(inventory->m_vAttachedFx.begin(), inventory->m_vAttachedFx.back());
    inventory->m_vAttachedFx.pop_back();
    inventory->GetElement(0)->m_vDrawnAt = {100, 600};
    inventory->PlaceAttachedFx();
    EXPECT_FALSE(particles.positions.count(first)) << "b was never drawn";
    inventory->GetElement(1)->m_vDrawnAt = {180, 600};
    inventory->PlaceAttachedFx();
    EXPECT_EQ(particles.positions[first], (engVector{100, 600}));
    EXPECT_EQ(particles.positions[second], (engVector{100, 600}));

    // Ended effects leave the list.
    particles.Finish(first);
    inventory->UpdateAttachedFx(0.1f);
    EXPECT_EQ(inventory->m_vAttachedFx.size(), 2u);
}

TEST_F(InventoryEffectsTest, HoverQueuesRunSideBySideAndARelativeStepMovesByItsTarget) {
    TweensPool pool;
    TweenTransform grow;
    grow.type = "scale";
    grow.param1 = grow.param2 = "2";
    grow.duration = 100;
    TweenTransform shift;
    shift.type = "position";
    shift.param1 = "10";
    shift.param2 = "0";
    shift.param3 = "1";
    shift.duration = 100;
    pool.queue_array = {{grow}, {shift}};
    AddOwned("a");
    TOleContainers& element = *inventory->GetElement(0);
    element.m_pTween = &pool;
    element.m_vPos = {5, 0};
    inventory->PlayOverTween(element);
    EXPECT_TRUE(element.m_bOverTweenOn);
    for (int i = 0; i < 3; ++i) element.UpdateTweens(0.05f);
    EXPECT_EQ(element.m_vScale, (engVector{2, 2}));
    EXPECT_EQ(element.m_vPos, (engVector{15, 0})) << "by 10, from where it was";

    // The hover's end brings scale and rotation back in 400 ms.
    element.m_fRotation = 1;
    inventory->EndOverTween(element);
    EXPECT_FALSE(element.m_bOverTweenOn);
    for (int i = 0; i < 9; ++i) element.UpdateTweens(0.05f);
    EXPECT_EQ(element.m_vScale, (engVector{1, 1}));
    EXPECT_FLOAT_EQ(element.m_fRotation, 0);
}

TEST_F(InventoryEffectsTest, APoppedElementSwellsBackOnlyWithATemplate) {
    TweensPool pool;
    AddOwned("a");
    AddOwned("b");
    inventory->GetElement(0)->m_pTween = &pool;
    inventory->PlayPopTween(0);
    inventory->PlayPopTween(1);
    EXPECT_EQ(inventory->GetElement(0)->m_vScale, (engVector{0, 0}));
    EXPECT_EQ(inventory->GetElement(1)->m_vScale, (engVector{1, 1}));
    for (int i = 0; i < 14; ++i) inventory->GetElement(0)->UpdateTweens(0.05f);
    EXPECT_EQ(inventory->GetElement(0)->m_vScale, (engVector{1, 1}));
}

TEST_F(InventoryEffectsTest, TheCombinationHintPicksAPairThatCombines) {
    particles.known.insert("hint");
    AddOwned("a");
    AddOwned("b");
    AddOwned("c");
    EXPECT_FALSE(hud::StartInventoryCombinationHint(3.0f));
    GetDescriptionByName("c")->inventory_combi = "a";
    ASSERT_TRUE(hud::StartInventoryCombinationHint(3.0f));
    EXPECT_EQ(inventory->m_nHint1, 0);
    EXPECT_EQ(inventory->m_nHint2, 2);
    EXPECT_FLOAT_EQ(inventory->m_fHintTime, 3.0f);
}

// ---- the morph sign ----

TweensPool TwoQueueTemplate() {
    TweensPool pool;
    TweenTransform step;
    step.type = "scale";
    step.param1 = step.param2 = "1.2";
    step.duration = 20;
    TweenTransform longer = step;
    longer.duration = 60;
    pool.queue_array = {{step}, {longer}};
    return pool;
}

int RunningTweens(CMorphObjectIcon& sign) {
    int n = 0;
    for (intrusive_ptr<Tween> t = sign.tweens.head; t; t = t->next) ++n;
    return n;
}

TEST(MorphSign, ATwoQueueTemplateKeepsTwoQueuesPassAfterPassAndEndsOnceInactive) {
    TweensPool pool = TwoQueueTemplate();
    intrusive_ptr<CMorphObjectIcon> sign(new CMorphObjectIcon(nullptr, &pool));
    sign->SetActive(true);
    EXPECT_EQ(RunningTweens(*sign), 2);
    int most = 0;
    for (int frame = 0; frame < 400; ++frame) {
        sign->UpdateTweens(0.02f);
        most = std::max(most, RunningTweens(*sign));
        if (most > 2) break;  // queues that multiply would soon fill the memory
    }
    EXPECT_EQ(most, 2);
    EXPECT_GE(RunningTweens(*sign), 1) << "still looping";
    sign->SetActive(false);
    for (int frame = 0; frame < 10; ++frame) sign->UpdateTweens(0.02f);
    EXPECT_EQ(RunningTweens(*sign), 0) << "the running pass ends and none follows";
    sign->SetActive(true);
    EXPECT_EQ(RunningTweens(*sign), 2);
}

// Profile answers with a real profile, whose options hold the sign's switch.
struct OptionProfiles : ProfileQueries {
    OptionProfiles() { SetProfileQueries(this); }
    ~OptionProfiles() override { SetProfileQueries(nullptr); }
    SaveLocationOwner* CurrentProfile() override { return withProfile ? &profile : nullptr; }
    Profile profile;
    bool withProfile = true;
};

TEST(MorphSign, TheSignShowsReadinessOrThePlainPictureWhenTheProfileSwitchedItOff) {
    Sprite on(nullptr, 0, 0, 1, 1), off(nullptr, 0, 0, 1, 1), plain(nullptr, 0, 0, 1, 1);
    intrusive_ptr<CMorphObjectIcon> sign(new CMorphObjectIcon(nullptr, nullptr));
    sign->m_pSpriteOn = &on;
    sign->m_pSpriteOff = &off;
    OptionProfiles profiles;
    EXPECT_EQ(sign->ShownSprite(), &off);
    sign->SetActive(true);
    EXPECT_EQ(sign->ShownSprite(), &on);
    profiles.profile.m_Options.m_bActiveMorphIndication = false;
    EXPECT_EQ(sign->ShownSprite(), &on) << "no plain picture to show";
    sign->m_pSpritePlain = &plain;
    EXPECT_EQ(sign->ShownSprite(), &plain);
    sign->SetActive(false);
    EXPECT_EQ(sign->ShownSprite(), &plain) << "whatever the readiness";
    profiles.profile.m_Options.m_bActiveMorphIndication = true;
    EXPECT_EQ(sign->ShownSprite(), &off);
    profiles.profile.m_Options.m_bActiveMorphIndication = false;
    profiles.withProfile = false;
    EXPECT_EQ(sign->ShownSprite(), &off) << "without a profile the switch is not read";
}

TEST_F(InventoryEffectsTest, TheCarriedMorphElementIsNeitherTestedNorSigned) {
    THidingObjectDesc& desc = Describe("wand");
    desc.start_game = 7;
    AddOwned("wand");
    AddOwned("a");
    TOleContainers& wand = *inventory->GetElement(0);
    ASSERT_NE(wand.m_pMorphIcon, nullptr);
    MakeCurrentGame(0);
    inventory->SetTakenIndex(0);
    inventory->m_nTakeState = CMultiElement::Taken;
    wand.m_bMorphCheck = true;
    GetGuiManager().Render();
    EXPECT_TRUE(wand.m_bMorphCheck) << "not tested while carried";
    inventory->SetTakenIndex(-1);
    inventory->m_nTakeState = CMultiElement::Idle;
    GetGuiManager().Render();
    EXPECT_FALSE(wand.m_bMorphCheck);
    EXPECT_FALSE(wand.m_bMorphReady) << "the game has no hint and no object of its kind";
    EXPECT_FALSE(hud::HintRunningGameElement(7));
    wand.m_bMorphReady = true;
    EXPECT_TRUE(hud::HintRunningGameElement(7));
    EXPECT_FALSE(hud::HintRunningGameElement(8));
    // The tutorial's question asks for a new test first.
    EXPECT_TRUE(hud::InventoryMorphReady("wand"));
    EXPECT_TRUE(wand.m_bMorphCheck);
}

// Readiness: a visible object of the game of the element's kind, with a state still to go to,
// makes the element ready (when it is a morph element); the test clears its request either way.
TEST_F(InventoryEffectsTest, AMorphElementIsReadyWhileAVisibleObjectOfItsKindHasAStateToGoTo) {
    THidingObjectDesc& desc = Describe("wand");
    desc.start_game = 7;
    AddOwned("wand");
    TOleContainers& wand = *inventory->GetElement(0);
    MakeCurrentGame(0);
    FakeWorldObject stump("stump", "wand_desc", &game);
    stump.AddState();
    stump.AddState();
    stump.EnterState(1);
    world.objects[&game] = {&stump};
    struct Case {
        bool visible, hasMorph;
        int state;
        bool ready;
    };
    const Case cases[] = {{true, true, 1, true}, {false, true, 1, false}, {true, false, 1, false}, {true, true, 2, false}};
    for (const Case& c : cases) {
        stump.SetVisible(c.visible);
        stump.stateIndex = c.state;
        wand.m_bHasMorph = c.hasMorph;
        wand.m_bMorphCheck = true;
        inventory->RefreshMorphReadiness(wand);
        EXPECT_EQ(wand.m_bMorphReady, c.ready) << c.visible << c.hasMorph << c.state;
        EXPECT_EQ(wand.m_pMorphIcon->IsActive(), c.ready);
        EXPECT_FALSE(wand.m_bMorphCheck);
    }
    // Without a game nothing is tested, but the request is cleared.
    world.mainGame = nullptr;
    wand.m_bMorphReady = true;
    wand.m_bMorphCheck = true;
    inventory->RefreshMorphReadiness(wand);
    EXPECT_TRUE(wand.m_bMorphReady);
    EXPECT_FALSE(wand.m_bMorphCheck);
    world.objects.clear();
}

}  // namespace
