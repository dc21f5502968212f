// The container of iterate items: its data file, the states its children take from the saved
// counters, counter and inventory events, the advance of all items together, and the flights of
// its children to waiting world objects.
#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "gui/IterateGuiObjectContainer.h"
#include "tests/gui/GameItemsFixture.h"

namespace {

// Three managed gems and a name without a control. gem_a: 0 hidden, 1 expects the ring and plays
// a movie, 2 and 3 plain; gem_b: 0 disabled with its cursor and texts, 1 two pictures; gem_c:
// four plain states.
constexpr const char* kContainerData = R"(<container>
  <final_switch_state>2</final_switch_state>
  <items size="4">
    <item><name>gem_a</name><states size="4">
      <state><visible>false</visible></state>
      <state><check_inventory_item>ring</check_inventory_item><activate_state_movie>m_glow</activate_state_movie>
             <activate_state_movie_pos_offset x="3" y="4"/></state>
      <state/><state/></states></item>
    <item><name>gem_b</name><states size="2">
      <state><enable>0</enable><disabled_cursor>spt_cursor_no</disabled_cursor><disabled_bbt>TXT_LATER</disabled_bbt>
             <drag_spt>spt_target</drag_spt></state>
      <state><images size="2"><action>spt_w40</action><action>spt_w60</action></images></state></states></item>
    <item><name>gem_c</name><states size="4"><state/><state/><state/><state/></states></item>
    <item><name>ghost</name><states size="1"><state/></states></item>
  </items>
</container>)";

struct ContainerTest : GameItemsFixture {
    IterateGuiObjectContainerCtr* Container(const std::string& data = kContainerData) {
        Write("data/container.xml", data);
        std::string children;
        int id = 1;
        for (const char* gem : {"gem_a", "gem_b", "gem_c"})
            children += TypedCtrl("IterateGuiObject", gem,
                                  "<id>" + std::to_string(id++) + "</id><unique_name>u_" + (gem + 4) +
                                      "</unique_name><pos x=\"10\" y=\"10\"/><sprites><spt>spt_item</spt></sprites>");
        Write("children.xml", "<gui name=\"c\"><Resources>gui.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" + children +
                                  "</ctrls></gui>");
        auto* box = dynamic_cast<IterateGuiObjectContainerCtr*>(LoadControls(RealCtrl(
            "IterateGuiObjectContainerCtr", "gems",
            "<pos x=\"100\" y=\"0\"/><ext_path>children.xml</ext_path><data_file>Data/Container.xml</data_file>")));
        EXPECT_NE(box, nullptr);
        return box;
    }
    CIterateGuiObject* Gem(IterateGuiObjectContainerCtr* box, const char* gem) {
        return dynamic_cast<CIterateGuiObject*>(box->GetControl(gem));
    }
};

TEST_F(ContainerTest, ChildrenTakeTheStatesOfTheirCounters) {
    world.counters = {{"gem_a", 0}, {"gem_b", 0}, {"gem_c", -1}};
    IterateGuiObjectContainerCtr* box = Container();
    ASSERT_EQ(box->params.items.size(), 4u);
    EXPECT_EQ(box->params.final_switch_state, 2);
    EXPECT_EQ(box->params.items[0].states[1].activate_state_movie_pos_offset, (engVector{3, 4}));
    ASSERT_EQ(box->iterateChildren.size(), 3u);
    EXPECT_FALSE(Gem(box, "gem_a")->IsVisible());
    CIterateGuiObject* b = Gem(box, "gem_b");
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_EQ(b->disabledCursor, "spt_cursor_no");
    EXPECT_EQ(b->GetParamValue("disabled_bbt"), "TXT_LATER");
    EXPECT_EQ(b->dragSpt, "spt_target");
    EXPECT_TRUE(Gem(box, "gem_c")->IsVisible());  // a negative counter leaves the child alone

    world.counters["gem_b"] = 1;
    FakeGuiWorldHost::SendCounterEvent("gem_b", 1);
    EXPECT_TRUE(b->IsEnabled());
    EXPECT_EQ(b->spriteNames, (std::vector<std::string>{"spt_w40", "spt_w60"}));
    ASSERT_EQ(b->states.size(), 2u);
    EXPECT_EQ(b->stateIndex, 0);
    ASSERT_FALSE(b->states[1].frames.empty());
    EXPECT_FLOAT_EQ(b->states[1].frames[0]->GetZ(), 0.5f) << "the z of a state made from a sprite";

    // A state number beyond the list leaves the child as it is.
    world.counters["gem_b"] = 5;
    b->SetEnable(false);
    FakeGuiWorldHost::SendCounterEvent("gem_b", 5);
    EXPECT_FALSE(b->IsEnabled());
}

TEST_F(ContainerTest, ACounterNoItemHasChangesNothing) {
    world.counters = {{"gem_a", 0}};
    IterateGuiObjectContainerCtr* box = Container();
    Gem(box, "gem_a")->SetVisible(true);
    FakeGuiWorldHost::SendCounterEvent("gem_z", 1);
    EXPECT_TRUE(Gem(box, "gem_a")->IsVisible());  // not even the looks are applied again
    GetEventManager().PushMessageParam("gem_a");   // a counter event without its value
    GetEventManager().SendMessage(1, 22, 0);
    EXPECT_TRUE(Gem(box, "gem_a")->IsVisible());
}

TEST_F(ContainerTest, TheLastItemReachingTheFinalStateAdvancesAllTogether) {
    world.counters = {{"gem_a", 2}, {"gem_b", 2}, {"gem_c", 1}, {"ghost", 2}};
    Container();
    world.counters["gem_c"] = 2;
    FakeGuiWorldHost::SendCounterEvent("gem_c", 2);
    EXPECT_EQ(world.counterAdds, (std::vector<std::string>{"gem_a", "gem_b", "gem_c", "ghost"}));
    EXPECT_EQ(world.counters, (std::map<std::string, int>{{"gem_a", 3}, {"gem_b", 3}, {"gem_c", 3}, {"ghost", 3}}));
}

TEST_F(ContainerTest, TheExpectedInventoryItemMovesOnlyWhenAlreadyHeld) {
    media.knownMovies = {"m_glow"};
    world.counters = {{"gem_a", 1}};
    IterateGuiObjectContainerCtr* box = Container();
    box->LoadParams();  // a second set-up does not listen twice
    FakeGuiWorldHost::SendCounterEvent("gem_a", 1);
    EXPECT_TRUE(world.centreMessages.empty());
    ASSERT_EQ(box->playedMovies.size(), 1u);  // the state's movie plays on the container
    world.inventory = {"ring"};
    FakeGuiWorldHost::SendCounterEvent("gem_a", 1);
    ASSERT_EQ(world.centreMessages.size(), 1u);
    EXPECT_EQ(world.centreMessages[0].code, 43);
    EXPECT_EQ(world.centreMessages[0].int1, 1);
    EXPECT_EQ(world.centreMessages[0].str1, "ring");
    EXPECT_EQ(world.centreMessages[0].str2, "gem_a");

    // Later, the ring put into the inventory is sent on to the gem, and its arrival advances it.
    world.inventoryFlights["ring"] = {{40, 50}, 9};
    GetEventManager().PushMessageParam("coin");
    GetEventManager().SendMessage(1, 3, 0);
    EXPECT_TRUE(world.finishedFlights.empty());
    GetEventManager().PushMessageParam("ring");
    GetEventManager().SendMessage(1, 3, 0);
    EXPECT_EQ(world.finishedFlights, (std::vector<std::string>{"ring"}));
    EXPECT_EQ(world.centreMessages.size(), 2u);
    ASSERT_EQ(world.restarts.size(), 1u);
    EXPECT_EQ(world.restarts[0].position, (engVector{40, 50}));
    EXPECT_EQ(world.restarts[0].trail, 9);
    EXPECT_FLOAT_EQ(world.restarts[0].speed, 0.3f);
    GetEventManager().PushMessageParam("ring");
    GetEventManager().SendMessage(1, 37, 0);
    EXPECT_EQ(world.counters["gem_a"], 2);
}

TEST_F(ContainerTest, OneChildFliesAtATimeAndIteratesItsWaitingObject) {
    world.counters = {{"gem_a", 3}, {"gem_b", 1}, {"gem_c", 0}};
    IterateGuiObjectContainerCtr* box = Container();
    GuiFakeObject& altar = Target(world.mainGame, "altar", {600, 10});
    altar.desc.states[0].iterate_gui_item_list = {{"u_b", "bell", 2}};
    GuiFakeObject& shrine = Target(world.mainGame, "shrine", {900, 10});
    shrine.desc.states[0].iterate_gui_item = "u_c";
    box->Update(0.4f);
    EXPECT_TRUE(box->flights.empty());
    box->Update(0.1f);
    ASSERT_EQ(box->flights.size(), 1u);  // one child per search
    CIterateGuiObject* b = Gem(box, "gem_b");
    EXPECT_EQ(box->flights[0].child, b);
    EXPECT_FALSE(b->IsVisible());
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_GT(box->flights[0].current.x, 110);  // from the gem's screen place, already on its way
    EXPECT_LT(box->flights[0].current.x, 616);
    EXPECT_EQ(box->flights[0].target, (engVector{616, 26}));
    for (int i = 0; i < 4; ++i) box->Update(0.1f);
    EXPECT_EQ(box->flights.size(), 1u);  // none while one is under way
    for (int i = 0; i < 3 && !box->flights.empty(); ++i) box->Update(0.1f);
    ASSERT_TRUE(box->flights.empty());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(b->IsEnabled());
    EXPECT_EQ(world.iterated, (std::vector<std::string>{"altar"}));
    EXPECT_EQ(world.actions, (std::vector<std::string>{"0:altar"}));
    EXPECT_EQ(world.needIterate, (std::vector<std::tuple<int, int, std::string>>{{0, 2, "bell"}}));

    // The shrine changes its state while gem_c is on its way: the gem only comes back.
    for (int i = 0; i < 6 && box->flights.empty(); ++i) box->Update(0.1f);
    ASSERT_EQ(box->flights.size(), 1u);
    EXPECT_EQ(box->flights[0].child, Gem(box, "gem_c"));
    shrine.state = 1;
    for (int i = 0; i < 20 && !box->flights.empty(); ++i) box->Update(0.1f);
    EXPECT_TRUE(box->flights.empty());
    EXPECT_TRUE(Gem(box, "gem_c")->IsVisible());
    EXPECT_EQ(world.iterated.size(), 1u);
}

// The container has no copy operation of its own: a clone (a layout state's copy) is a plain
// iterate item, which neither listens for counters nor flies children.
TEST_F(ContainerTest, ACloneIsAPlainIterateItem) {
    world.counters = {{"gem_a", 0}, {"gem_b", 0}, {"gem_c", -1}};
    IterateGuiObjectContainerCtr* box = Container();
    CBaseGui* clone = box->Clone();
    ASSERT_NE(dynamic_cast<CIterateGuiObject*>(clone), nullptr);
    EXPECT_EQ(dynamic_cast<IterateGuiObjectContainerCtr*>(clone), nullptr);
    clone->Release();
    CBaseGui::DeleteControl(clone);
}

TEST_F(ContainerTest, AMissingOrForeignDataFileLeavesAPlainIterateButton) {
    for (const char* path : {"missing.xml", "../outside.xml", "/etc/passwd"}) {
        LoadControls(RealCtrl("IterateGuiObjectContainerCtr", "gems", std::string("<data_file>") + path + "</data_file>"));
        auto* box = dynamic_cast<IterateGuiObjectContainerCtr*>(Control("gems"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->params.items.empty()) << path;
        EXPECT_EQ(box->params.final_switch_state, -1);
    }
    const std::vector<std::string> log = TakeGameLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("missing.xml"), std::string::npos);
    EXPECT_NE(log[1].find("../outside.xml"), std::string::npos);
    EXPECT_NE(log[2].find("/etc/passwd"), std::string::npos);
}

}  // namespace
