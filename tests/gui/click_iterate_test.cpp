// The click-iterate button: its "iterate_objects" pairs, showing itself on its counter, enabling
// itself while a listed object stands in its listed state, and the click that iterates it.
#include <gtest/gtest.h>

#include "gui/ClickIterateGuiObject.h"
#include "tests/gui/GameItemsFixture.h"

namespace {

// An entry needs a comma and a name before it: "lamp" and ",3" are dropped. A state that is
// missing or not a number reads as 0, as in "b," and "lid,x", and a third part is ignored, so
// "a,1,9" gives state 1. Repeated names are kept as separate entries.
TEST(ClickIterateTargets, PairsWithoutACommaPartAreLeftOut) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, int>> expected;
    };
    const Case cases[] = {
        {"door,1 lamp lid,2", {{"door", 1}, {"lid", 2}}},
        {"  door,1   lid,x  ", {{"door", 1}, {"lid", 0}}},
        {"a,1,9 b,", {{"a", 1}, {"b", 0}}},
        {",3 door", {}},
        {"", {}},
        {"door,1 door,2", {{"door", 1}, {"door", 2}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> got;
        for (const ClickIterateTarget& t : ParseClickIterateTargets(c.text)) got.emplace_back(t.objectName, t.stateIndex);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

struct ClickIterateTest : GameItemsFixture {
    // Loads a one-button layout. The unique name matters: it is the key of the counter that makes
    // a hidden button appear.
    CClickIterateGuiObject* Button(const std::string& objects, bool visible = true) {
        auto* button = dynamic_cast<CClickIterateGuiObject*>(LoadControls(TypedCtrl(
            "ClickIterateGuiObject", "turn",
            "<unique_name>turn_counter</unique_name><visible>" + std::string(visible ? "1" : "0") +
                "</visible><iterate_objects>" + objects + "</iterate_objects>")));
        EXPECT_NE(button, nullptr);
        return button;
    }
};

TEST_F(ClickIterateTest, AppearsOnItsCounterOnlyWithAProfile) {
    world.profile = false;
    world.counters["turn_counter"] = 1;
    CClickIterateGuiObject* button = Button("wheel,0", false);
    // Five steps of 0.15 each exceed the 0.1 s check period, so the button stays hidden for want
    // of a profile and not for want of time.
    for (int i = 0; i < 5; ++i) button->UpdateInput(0.15f);
    EXPECT_FALSE(button->IsVisible());
    world.profile = true;
    world.counters["turn_counter"] = 0;
    for (int i = 0; i < 5; ++i) button->UpdateInput(0.15f);
    EXPECT_FALSE(button->IsVisible());
    world.counters["turn_counter"] = 2;
    button->UpdateInput(0.05f);
    EXPECT_FALSE(button->IsVisible());  // the check waits for its 0.1 s
    button->UpdateInput(0.1f);
    EXPECT_TRUE(button->IsVisible());
}

TEST_F(ClickIterateTest, EnabledOnlyWhileAListedObjectStandsInItsState) {
    GuiFakeObject& wheel = world.AddObject(world.mainGame, "wheel", 4);
    // The name is listed twice on purpose, with states 1 and 2, to show which entry decides.
    CClickIterateGuiObject* button = Button("wheel,1 wheel,2");
    button->UpdateInput(0.15f);
    EXPECT_FALSE(button->IsEnabled());
    wheel.state = 2;  // only the first entry of a name is compared
    button->UpdateInput(0.15f);
    EXPECT_FALSE(button->IsEnabled());
    wheel.state = 1;
    // 0.05 is short of the period, so the button keeps its old disabled look although the wheel
    // already matches; the next step brings it to 0.15 and the check runs.
    button->UpdateInput(0.05f);
    EXPECT_FALSE(button->IsEnabled());
    button->UpdateInput(0.1f);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_EQ(button->FindTargetObject(), FakeGuiWorldHost::Handle(&wheel));

    // The click looks the target up again and iterates it from state 1 to 2. That takes it out of
    // the listed state, so the second click finds nothing to do.
    button->OnClick();
    EXPECT_EQ(world.actions, (std::vector<std::string>{"0:wheel"}));
    EXPECT_EQ(world.iterated, (std::vector<std::string>{"wheel"}));
    EXPECT_EQ(wheel.state, 2);
    button->OnClick();  // no listed object in its state now
    EXPECT_EQ(world.iterated.size(), 1u);
    button->UpdateInput(0.15f);
    EXPECT_FALSE(button->IsEnabled());

    world.controlCentre = false;
    // The state matches again, so the null result can come only from the control centre being
    // absent.
    wheel.state = 1;
    EXPECT_EQ(button->FindTargetObject(), nullptr);
}

TEST_F(ClickIterateTest, TheMiniWindowGameIsSearchedWhenOpen) {
    world.AddObject(world.mainGame, "crank", 1);
    // Both games hold a "crank" in the listed state, so only the returned handle tells which one
    // was searched.
    GuiFakeObject& inner = world.AddObject(world.additionalGame, "crank", 1);
    CClickIterateGuiObject* button = Button("crank,0");
    world.additionalOpen = true;
    EXPECT_EQ(button->FindTargetObject(), FakeGuiWorldHost::Handle(&inner));
    auto* clone = dynamic_cast<CClickIterateGuiObject*>(button->Clone());
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->targets.size(), 1u);
    EXPECT_EQ(clone->targets[0].objectName, "crank");
    // The clone belongs to the test, not to a layer, so it is released and deleted here by hand.
    clone->Release();
    CBaseGui::DeleteControl(clone);
}

}  // namespace
