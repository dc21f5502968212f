// The box and the hint box: opening and closing with and without movies, the objects kept out of
// the interface's passes while closed, the messages, opening by resting the mouse, the hint box
// opening for a waiting world object and closing by itself, and clones.
#include <gtest/gtest.h>

#include "gui/Box.h"
#include "gui/Button.h"
#include "gui/Interface.h"
#include "gui/IterateGuiObject.h"
#include "tests/gui/GameItemsFixture.h"

namespace {

struct BoxTest : GameItemsFixture {
    // A 100 x 50 box at (100, 100) holding the button "item" (at 0, 0) and, when asked, movies.
    template <class T = CBox>
    T* Drawer(const std::string& cls, const std::string& extra = "", const std::string& itemBody = "") {
        LoadControls(RealCtrl(cls, "drawer",
                              "<pos x=\"100\" y=\"100\"/><size x=\"100\" y=\"50\"/>"
                              "<box_objects><object>item</object><object></object><object>missing</object></box_objects>" +
                                  extra) +
                     RealCtrl("CButton", "item", "<unique_name>u_item</unique_name>" + itemBody));
        auto* box = dynamic_cast<T*>(Control("drawer"));
        EXPECT_NE(box, nullptr);
        return box;
    }
    bool ItemPassed() {
        auto* item = dynamic_cast<CButton*>(Control("item"));
        item->updatedThisFrame = false;
        Layer(2)->Update(0.1f);
        return item->updatedThisFrame;
    }
};

TEST_F(BoxTest, ABoxWithoutMoviesOpensInOneStepAndKeepsItsObjectsOutWhileClosed) {
    CBox* box = Drawer("CBox");
    EXPECT_EQ(box->objectNames, (std::vector<std::string>{"item", "missing"}));
    ASSERT_EQ(box->objects.size(), 1u);  // "missing" names no control
    EXPECT_TRUE(Control("item")->hiddenByBox);
    EXPECT_FALSE(ItemPassed());
    EXPECT_TRUE(box->OnMessage(Msg::InitWithCode(57)));  // "BXM_OPEN"
    EXPECT_EQ(box->boxState, CBox::Open);
    EXPECT_FALSE(Control("item")->hiddenByBox);
    EXPECT_TRUE(ItemPassed());
    EXPECT_FALSE(box->OnMessage(Msg::InitWithCode(57)));  // already open
    EXPECT_TRUE(box->OnMessage(Msg::InitWithCode(58)));   // "BXM_CLOSE"
    EXPECT_EQ(box->boxState, CBox::Closed);
    EXPECT_FALSE(ItemPassed());
    EXPECT_FALSE(box->OnMessage(Msg::InitWithCode(58)));
}

TEST_F(BoxTest, MoviesCarryTheBoxThroughOpeningAndClosing) {
    media.knownMovies = {"mov_open", "mov_close"};
    CBox* box = Drawer("CBox", "<box_movies><movie_open under=\"true\">mov_open</movie_open>"
                               "<movie_close>mov_close</movie_close></box_movies>");
    gameitems::Player* opening = media.Last("mov_open");
    gameitems::Player* closing = media.Last("mov_close");
    ASSERT_TRUE(opening && closing);
    EXPECT_TRUE(box->openingMovie.under);
    EXPECT_FALSE(box->closingMovie.under);
    box->OnButtonClick();
    EXPECT_EQ(box->boxState, CBox::Opening);
    EXPECT_EQ(opening->resets, 1);
    EXPECT_FALSE(box->OnMessage(Msg::InitWithCode(58)));  // "BXM_CLOSE" while opening does nothing
    box->OnButtonClick();                                  // nor does the button
    box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Opening);
    EXPECT_TRUE(Control("item")->hiddenByBox);
    opening->finished = true;
    box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Open);
    EXPECT_EQ(box->stateIndex, -1);  // no sprite states to select: the number is ignored
    box->OnButtonClick();
    EXPECT_EQ(box->boxState, CBox::Closing);
    EXPECT_TRUE(Control("item")->hiddenByBox);  // at once, not after the movie
    box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Closing);
    closing->finished = true;
    box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Closed);
    box->Render();
    EXPECT_TRUE(opening->drawnAt.empty());  // movies are drawn only while they run
}

TEST_F(BoxTest, RestingTheMouseOpensAndLeavingClosesUnlessAnItemIsCarried) {
    CBox* box = Drawer("CBox", "<style>BXS_OPENINTERSECTMOUSE</style><pause_action>0.5</pause_action>");
    Mouse(150, 120);
    box->Update(0.3f);
    box->Update(0.2f);
    EXPECT_EQ(box->boxState, CBox::Closed);  // 0.5 s is not more than the pause
    box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Open);
    EXPECT_EQ(box->openMode, CBox::ByHover);
    Mouse(10, 10);
    box->Update(0.3f);
    box->Update(0.3f);
    EXPECT_EQ(box->boxState, CBox::Closed);

    // An iterate item of the box being carried keeps it open.
    CIterateGuiObject carried;
    carried.dragState = CIterateGuiObject::Carried;
    box->objects.push_back(&carried);
    Mouse(150, 120);
    for (int i = 0; i < 7; ++i) box->Update(0.1f);
    ASSERT_EQ(box->boxState, CBox::Open);
    Mouse(10, 10);
    for (int i = 0; i < 10; ++i) box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Open);
    carried.dragState = CIterateGuiObject::Idle;
    box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Closed);
    box->objects.pop_back();

    // Opened by its button, the box ignores the mouse leaving.
    box->OnButtonClick();
    ASSERT_EQ(box->boxState, CBox::Open);
    for (int i = 0; i < 10; ++i) box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Open);
}

TEST_F(BoxTest, ItsButtonIsASiblingThatOpensAndClosesIt) {
    Write("panel.xml", "<gui name=\"p\"><Resources>gui.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" +
                           RealCtrl("CBox", "drawer", "<id>1</id><button>open_btn</button><size x=\"10\" y=\"10\"/>") +
                           RealCtrl("CButton", "open_btn", "<id>2</id>") + RealCtrl("CButton", "lonely", "<id>3</id>") +
                           "</ctrls></gui>");
    CBaseGui* panel = LoadControls(RealCtrl("CBackGround", "panel", "<ext_path>panel.xml</ext_path>"));
    ASSERT_NE(panel, nullptr);
    auto* box = dynamic_cast<CBox*>(panel->GetControl("drawer"));
    CBaseGui* button = panel->GetControl("open_btn");
    ASSERT_TRUE(box && button);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(panel->GetControl("lonely")));
    EXPECT_EQ(box->boxState, CBox::Closed);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button));
    EXPECT_EQ(box->boxState, CBox::Open);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button));
    EXPECT_EQ(box->boxState, CBox::Closed);
}

TEST_F(BoxTest, TheHintBoxOpensForAWaitingObjectAndClosesWhenNoneWaits) {
    media.knownEmitters = {"fx_hint"};
    auto* box = Drawer<CHintBox>("CHintBox", "",
                                 "<hint_particle>fx_hint</hint_particle><hint_particle_offset> 4|6</hint_particle_offset>"
                                 "<pos x=\"20\" y=\"30\"/>");
    GuiFakeObject& lock = world.AddObject(world.mainGame, "lock", 2);
    lock.desc.states[0].iterate_gui_item = "item";
    box->Update(0.4f);
    EXPECT_EQ(box->boxState, CBox::Closed);
    box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Open);  // within 0.5 s
    EXPECT_EQ(box->openMode, CBox::Automatically);
    EXPECT_EQ(box->hintTarget, Control("item"));
    ASSERT_EQ(box->hintParticles.size(), 1u);
    EXPECT_EQ(media.emitters[0].at, (engVector{24, 36}));
    EXPECT_TRUE(media.emitters[0].carried);
    EXPECT_TRUE(media.emitters[0].working);
    lock.state = 1;  // the lock no longer waits for the item
    box->Update(0.5f);
    EXPECT_EQ(box->boxState, CBox::Closed);
    EXPECT_FALSE(media.emitters[0].working);  // stopped, living out
    box->Update(0.1f);
    EXPECT_EQ(media.AliveEmitters(), 0);

    // Opened by a click, the hint box leaves the closing to the player.
    box->OnButtonClick();
    for (int i = 0; i < 10; ++i) box->Update(0.1f);
    EXPECT_EQ(box->boxState, CBox::Open);

    // A hidden or disabled object is no target; neither is one outside the box's list.
    box->CloseBox();
    box->Update(0.1f);
    lock.state = 0;
    Control("item")->SetEnable(false);
    EXPECT_EQ(box->GetHintTarget(), nullptr);
    Control("item")->SetEnable(true);
    lock.desc.states[0].iterate_gui_item = "other";
    EXPECT_EQ(box->GetHintTarget(), nullptr);
    world.controlCentre = false;
    lock.desc.states[0].iterate_gui_item = "item";
    EXPECT_EQ(box->GetHintTarget(), nullptr);
}

TEST_F(BoxTest, AClonePlaysItsOwnMoviesAndNoHintParticles) {
    media.knownMovies = {"mov_open"};
    media.knownEmitters = {"fx_hint"};
    auto* box = Drawer<CHintBox>("CHintBox", "<box_movies><movie_open>mov_open</movie_open></box_movies>",
                                 "<hint_particle>fx_hint</hint_particle>");
    box->OpenBox(CBox::Automatically, Control("item"));
    media.Last("mov_open")->finished = true;
    box->Update(0.1f);
    ASSERT_EQ(box->hintParticles.size(), 1u);
    auto* clone = dynamic_cast<CHintBox*>(box->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->hintParticles.empty());
    EXPECT_NE(clone->openingMovie.player, box->openingMovie.player);
    EXPECT_EQ(clone->openingMovie.name, "mov_open");
    EXPECT_EQ(media.alivePlayers.size(), 2u);
    clone->Release();
    CBaseGui::DeleteControl(clone);
    EXPECT_EQ(media.alivePlayers.size(), 1u);
    EXPECT_EQ(media.AliveEmitters(), 1);
}

}  // namespace
