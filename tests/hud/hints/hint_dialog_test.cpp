// The tutorial's message dialog: the drawings it skips after Show and under a conversation, the
// pointer's swing, animations pinned to inventory items, the text's layout copy, closing with and
// without the box that switches the tutorial off (and without a profile), the developer's pick on
// the background's pixels, and the animation instances it gives back.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventManager.h"
#include "flow/TutorialPlayHooks.h"
#include "gui/CheckBox.h"
#include "gui/DeveloperControls.h"
#include "tests/hud/hints/HintFixture.h"

namespace {

using HintDialogTest = HintFixture;

// Tells the background from the other quads by its 40 x 20 size, since the animation frame is 16
// wide and the pointer 8. Corners are compared exactly, so callers pass whole-number places.
bool HintDrawnBackAt(const std::vector<HintQuad>& quads, float x, float y) {
    return std::any_of(quads.begin(), quads.end(), [&](const HintQuad& q) {
        return q.x == x && q.y == y && q.w == HintFixture::kBackWidth && q.h == HintFixture::kBackHeight;
    });
}

// Show starts a count of skipped drawings that only unobstructed drawings advance. The test
// therefore counts Draw calls exactly, and one extra Draw anywhere shifts every later expectation.
TEST_F(HintDialogTest, TheFirstTwoDrawingsAfterShowAndAnyUnderAConversationDrawNothing) {
    ShowAt(100, 50);
    EXPECT_TRUE(dialog->IsModeless());
    EXPECT_EQ(GetGuiManager().GetTopmostDialog(), nullptr) << "the game under it keeps running";
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(HintDrawnBackAt(Draw(), 100, 50)) << "the third drawing draws";

    // A second Show starts the count again; a conversation holds it.
    dialog->Show();
    CBaseGui* conversation = Top(2, "dialog_dialogs");
    conversation->SetVisible(true);
    // Three drawings are one more than Show skips, so the last would show the background if
    // drawings under the conversation counted.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(dialog->m_nRenderDelay, 0) << "drawings under a conversation are not counted";
    conversation->SetVisible(false);
    // The full two drawings are still skipped once the conversation is hidden, because none were
    // used up under it.
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(Draw().empty());
    const std::vector<HintQuad> quads = Draw();
    ASSERT_TRUE(HintDrawnBackAt(quads, 100, 50));
    // The background is the first quad sent, below the rest of the dialog. The ASSERT before it
    // also keeps front() from being called on an empty list.
    EXPECT_EQ(quads.front().alpha, 255u);
}

// Drawing itself moves the pointer, with no separate update call. With base x 200 and distance 3
// the ends are 203 and 197, and the frame time is the 1/60 s set in SetUp.
TEST_F(HintDialogTest, ThePointerSwingsBetweenItsEndsAndTurnsExactlyOnArrival) {
    ShowAt(100, 50);
    dialog->m_pPointerSprite = SpriteOf("spt_pointer");
    dialog->m_vPointerBase = dialog->m_vPointerPos = {200, 100};
    dialog->m_fPointerAngle = 0;
    dialog->m_bPointerOutward = true;
    ASSERT_FLOAT_EQ(dialog->m_fPointerDistance, 3.0f);
    ASSERT_FLOAT_EQ(dialog->m_fPointerSpeed, 0.05f);
    // These use up the two drawings skipped after Show, so that every drawing in the loop sends
    // the pointer's quad.
    Draw();
    Draw();
    int turns = 0;
    float lowest = 200, highest = 200;
    for (int frame = 0; frame < 200; ++frame) {
        // Direction and place are read before the drawing because Draw changes both.
        const bool outward = dialog->m_bPointerOutward;
        const float before = dialog->m_vPointerPos.x;
        const std::vector<HintQuad> quads = Draw();
        const float x = dialog->m_vPointerPos.x;
        EXPECT_FLOAT_EQ(dialog->m_vPointerPos.y, 100);
        lowest = std::min(lowest, x), highest = std::max(highest, x);
        if (dialog->m_bPointerOutward != outward) {
            ++turns;
            // The direction before the turn names the end reached: outward gives 203, inward 197.
            // The pointer must stop on the end itself, so a step that would pass it is cut short.
            EXPECT_FLOAT_EQ(x, outward ? 203.0f : 197.0f) << "turns only at an end, frame " << frame;
        } else {
            EXPECT_TRUE(outward ? x > before : x < before) << "moves toward its end, frame " << frame;
        }
        // Only the pointer is 8 wide. Its quad must match the place read after the drawing, so the
        // move comes before the quad is sent.
        EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [&](const HintQuad& q) { return q.x == x && q.w == 8; }))
            << "the pointer is drawn where it stands";
    }
    // Four turns take 3 + 6 + 6 + 6 = 21 units, so this also demands a little over 0.1 unit per
    // drawing on average.
    EXPECT_GE(turns, 4);
    EXPECT_FLOAT_EQ(lowest, 197.0f);
    EXPECT_FLOAT_EQ(highest, 203.0f);

    // Turned a quarter, it swings up and down.
    dialog->m_fPointerAngle = 3.14159265f / 2;
    // Starting again from the base clears the x left by the sideways swing, which the turned swing
    // would otherwise carry along.
    dialog->m_vPointerPos = dialog->m_vPointerBase;
    dialog->m_bPointerOutward = true;
    for (int frame = 0; frame < 30; ++frame) Draw();
    // A tolerance is needed because the cosine of a float quarter turn is not exactly zero, so x
    // drifts by a tiny amount.
    EXPECT_NEAR(dialog->m_vPointerPos.x, 200, 1e-3);
    EXPECT_NE(dialog->m_vPointerPos.y, 100);
}

// SetAnimations works out the places at once: an item's centre is added to the stored position
// before anything is drawn. An animation that names no item keeps its own numbers.
TEST_F(HintDialogTest, AnimationsPinnedToAnItemFollowItAndAMissingItemLandsFarUpAndLeft) {
    AddOwned("key");
    const engVector keyCentre = dynamic_cast<CInventory*>(panel)->GetItemPosition("key", true);
    CAnimation pinned{"glow", 0, {5, 6}, true, "key"};
    CAnimation missing{"glow", 0, {5, 6}, true, "lamp"};
    CAnimation relative{"glow", 0, {7, 8}, false, ""};
    CAnimation undeclared{"nothing", 0, {1, 1}, true, ""};
    dialog->SetAnimations({pinned, missing, relative, undeclared});
    ASSERT_EQ(dialog->m_vAnimations.size(), 4u);
    EXPECT_EQ(dialog->m_vAnimations[0].desc.anim_pos, (engVector{5 + keyCentre.x, 6 + keyCentre.y}));
    // An item missing from the panel counts as standing at (-1000, -1000), so 5 - 1000 = -995 and
    // 6 - 1000 = -994. The animation still gets an entry, just out of sight.
    EXPECT_EQ(dialog->m_vAnimations[1].desc.anim_pos, (engVector{-995, -994}));
    EXPECT_EQ(dialog->m_vAnimations[2].desc.anim_pos, (engVector{7, 8}));
    EXPECT_NE(dialog->m_vAnimations[0].instance, -1);
    // The entry stays in the list with instance -1, so code that walks the list must expect
    // entries without a running instance.
    EXPECT_EQ(dialog->m_vAnimations[3].instance, -1) << "an undeclared name runs nothing";

    // Drawn at their place: a global one as it is, the relative one from the dialog.
    dialog->SetAnimations({pinned, relative});
    ShowAt(100, 50);
    Draw();
    Draw();
    const std::vector<HintQuad> quads = Draw();
    auto drawnAt = [&](float x, float y) {
        // Width 16 picks out the frame of "glow"; the background is 40 wide.
        return std::any_of(quads.begin(), quads.end(), [&](const HintQuad& q) { return q.x == x && q.y == y && q.w == 16; });
    };
    EXPECT_TRUE(drawnAt(5 + keyCentre.x, 6 + keyCentre.y));
    // The relative position (7, 8) is added to the dialog's place only when drawing: 100 + 7 and
    // 50 + 8.
    EXPECT_TRUE(drawnAt(107, 58));

    // A new step's animations replace the old ones, whose instances go.
    const int old = dialog->m_vAnimations[0].instance;
    dialog->SetAnimations({relative});
    // The number was copied beforehand because SetAnimations replaces the list. The manager no
    // longer knowing it shows that the instance was ended and not just forgotten.
    EXPECT_EQ(GetAnimationManager().GetInstanceEntry(old), nullptr);
    dialog->ClearAnimations();
    EXPECT_TRUE(dialog->m_vAnimations.empty());
}

TEST_F(HintDialogTest, TheTextTakesItsSettingsAndGetsTheLayoutsOwnBack) {
    CBaseGui* text = Child("text_desc");
    dialog->SetText(L"Find the coin");
    EXPECT_EQ(text->GetText(), L"Find the coin");
    dialog->PlaceText(40, 41);
    dialog->SetTextWidth(200.9f);
    dialog->SetTextHeight(50.2f);
    dialog->SetTextFont("fnt_b");
    EXPECT_EQ(text->position, (engVector{40, 41}));
    // Sizes are cut to whole numbers, 200.9 to 200 and 50.2 to 50. Both rectangles are set, so a
    // later layout pass has the same size to work from.
    EXPECT_EQ(text->bounds.right, 200);
    EXPECT_EQ(text->layoutBounds.right, 200);
    EXPECT_EQ(text->bounds.bottom, 50);
    EXPECT_EQ(text->layoutBounds.bottom, 50);
    dialog->RestoreTextLayout();
    // The place, size and font all return to what splash.xml gave: (5, 6), 120 x 30 and "fnt_a".
    EXPECT_EQ(text->position, (engVector{5, 6}));
    EXPECT_EQ(text->bounds.right, 120);
    EXPECT_EQ(text->layoutBounds.bottom, 30);
    EXPECT_EQ(text->GetFont(), "fnt_a");

    EXPECT_EQ(dialog->PlaceSkipButton(60, 70), Child("button_skip"));
    EXPECT_EQ(Child("button_skip")->position, (engVector{60, 70}));
    EXPECT_EQ(dialog->PlaceKillTutorialBox({3, 4}), Child("ch_kill_tutorial"));
    dialog->ShowControl("button_ok", false);
    // ShowControl switches visibility and input together, so a hidden button cannot be pressed.
    EXPECT_FALSE(Child("button_ok")->IsVisible());
    EXPECT_FALSE(Child("button_ok")->IsEnabled());
    // A null name and an unknown name must be ignored quietly. There is nothing to compare, so
    // reaching the end of the test is the check.
    dialog->ShowControl(nullptr, true);
    dialog->PlaceControl("no_such_control", 1, 1);
}

// Closing with the box ticked switches the saved tutorial off and tells the toolbar (event 8); without
// a player the message stays open with its animations, and only "text_desc2" goes.
TEST_F(HintDialogTest, ClosingSwitchesTheTutorialOffOnlyWithTheBoxTickedAndOnlyForAPlayer) {
    int offEvents = 0;
    // The lambda captures nothing, so the counter's address travels as the listener's data and is
    // turned back into a pointer inside.
    GetEventManager().AddListener(1, 8, kAnySender, reinterpret_cast<uintptr_t>(&offEvents),
                                  [](EventSender, uintptr_t data) { ++*reinterpret_cast<int*>(data); });
    struct CloseCase {
        bool ticked;
        bool withProfile;
        int events;
        bool answer;
    };
    for (const CloseCase& c : {CloseCase{true, true, 1, false}, CloseCase{false, true, 0, true},
                               CloseCase{true, false, 0, true}}) {
        offEvents = 0;
        // The answer is set while the profile is still current, and read back only after it is
        // current again, so the case without a player does not disturb the check itself.
        SetTutorialSavedAnswer(true);
        profiles.current = c.withProfile ? &profile : nullptr;
        ShowAt(100, 50);
        dialog->SetAnimations({CAnimation{"glow", 0, {}, true, ""}});
        const int instance = dialog->m_vAnimations[0].instance;
        dynamic_cast<CCheckBox*>(Child("ch_kill_tutorial"))->SetCheck(c.ticked);
        // Shown first so that finding it hidden after Close means something, in the refused case
        // too.
        Child("text_desc2")->SetVisible(true);
        dialog->Close(1);
        EXPECT_EQ(dialog->dialogState == CXDialog::Closed, c.withProfile) << c.ticked << c.withProfile;
        EXPECT_EQ(dialog->IsVisible(), !c.withProfile);
        EXPECT_EQ(offEvents, c.events) << c.ticked << c.withProfile;
        EXPECT_EQ(GetAnimationManager().GetInstanceEntry(instance) == nullptr, c.withProfile) << "the animations end";
        profiles.current = &profile;
        // Read before the second Close: in the third case that one runs with the box still ticked
        // and a player present again, so it is no longer the refused closing.
        EXPECT_EQ(TutorialSavedAnswer(), c.answer) << c.ticked << c.withProfile;
        EXPECT_FALSE(Child("text_desc2")->IsVisible());
        // With the profile back, the message left open by the third case closes as well; for the
        // others this is a repeated Close, which must leave them closed.
        dialog->Close(1);
        EXPECT_EQ(dialog->dialogState, CXDialog::Closed);
        dialog->ClearAnimations();
    }
}

TEST_F(HintDialogTest, TheDeveloperPicksTheMessageOnItsOpaquePixelsAndItKeepsTheNewPlace) {
    ShowAt(100, 50);
    // Four values that differ from the answer show that every side is written. The rectangle is
    // the picture's own, starting at 0, and not its place on the screen.
    IntRect frame{1, 2, 3, 4};
    dialog->GetFrameRect(frame);
    EXPECT_TRUE(frame.left == 0 && frame.top == 0 && frame.right == kBackWidth && frame.bottom == kBackHeight);
    GameParams().new_tutorial_settings = true;
    auto rightClickAt = [&](float x, float y) {
        host.mouseX = x, host.mouseY = y;
        // The dialog's update runs after a frame with button 2 held and then let go. The last
        // NextFrame moves past that release, so the next case starts afresh.
        keys.Hold(2, true);
        keys.NextFrame();
        keys.Hold(2, false);
        dialog->UpdateTransition(0);
        keys.NextFrame();
    };
    struct PickCase {
        bool cheat;
        float x;
        bool picked;
    };
    // The background covers x 100 to 139 and is opaque from 100 to 119. So 139 is inside but
    // transparent, 140 and 99 are outside, 105 lacks only the cheat, and 119 is the last opaque
    // column. The picked case must stay last, because the move below acts on it.
    for (const PickCase& c : {PickCase{true, 139, false}, PickCase{true, 140, false}, PickCase{false, 105, false},
                              PickCase{true, 99, false}, PickCase{true, 119, true}}) {
        g_pDebugControl = nullptr;
        host.cheat = c.cheat;
        rightClickAt(c.x, 55);
        EXPECT_EQ(g_pDebugControl == dialog, c.picked) << c.x << " cheat " << c.cheat;
    }
    EXPECT_TRUE(dialog->HitTestPixel(100, 50)) << "the left and top edges are inside";
    // 50 + 20 = 70 is one row past the picture. x 110 lies over the opaque half, so only the
    // height decides here.
    EXPECT_FALSE(dialog->HitTestPixel(110, 70)) << "the bottom edge is outside";

    MoveDebugControl(30, 40);
    Draw();
    Draw();
    // The move is added to the old place: 100 + 30 and 50 + 40. The two drawings before this one
    // are those skipped since Show.
    EXPECT_TRUE(HintDrawnBackAt(Draw(), 130, 90));
    EXPECT_EQ(dialog->m_vPosition, (engVector{130, 90}));
    // The pick is a global pointer, so it is cleared before the fixture takes the dialog away.
    g_pDebugControl = nullptr;

    dialog->m_pBackSprite = nullptr;
    EXPECT_FALSE(dialog->HitTestPixel(105, 55));
    frame = IntRect{1, 2, 3, 4};
    dialog->GetFrameRect(frame);
    EXPECT_TRUE(frame.left == 1 && frame.right == 3) << "without a background the rectangle stays";
}

// Two instances are used to show that all of them are given back, not only the first. Their
// numbers are copied early because the dialog is gone when they are looked up.
TEST_F(HintDialogTest, ADialogThatGoesWhileShownGivesItsAnimationInstancesBack) {
    // This dialog belongs to no loaded layout, so the test ends it itself, with Release before
    // DeleteControl.
    auto* loose = new CHintDialog();
    loose->SetAnimations({CAnimation{"glow", 0, {}, true, ""}, CAnimation{"glow", 0, {}, true, ""}});
    const int first = loose->m_vAnimations[0].instance, second = loose->m_vAnimations[1].instance;
    ASSERT_NE(GetAnimationManager().GetInstanceEntry(first), nullptr);
    loose->Release();
    CBaseGui::DeleteControl(loose);
    EXPECT_EQ(GetAnimationManager().GetInstanceEntry(first), nullptr);
    EXPECT_EQ(GetAnimationManager().GetInstanceEntry(second), nullptr);
}

}  // namespace
