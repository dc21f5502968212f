// The pet popup: its table (nameless entries skipped, a later one replacing), a copy filled for the
// found pet, timed by "achiev_dlg_life_time", dismissed by a press on it but not outside it, its
// button hiding every popup and opening the location's pets screen; and the announce walk naming
// a pet before any other popup.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/text/Localization.h"
#include "flow/AchievementList.h"
#include "flow/GuiLookup.h"
#include "meta/MetaClasses.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/pets/PetObtainDialog.h"
#include "meta/pets/PetsDialog.h"
#include "meta/shop/ResourceAnnounce.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/meta/PopupQueueSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// Drives the pet popup through the popup queue: a found pet is posted, the queue shows a copy of
// the template dialog, and the copy stays until its time runs out, it is pressed, or its button
// opens the pets screen. SetUp loads the template, the pets screen and the popup table and then
// starts the queue; TearDown undoes the global state the tests share. Frame moves the shown copy
// first and the queue after it.
struct PetPopupTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        // GameParams is global, so the whole set is copied before it is changed, and TearDown
        // writes it back.
        savedParams = GameParams();
        GameParams().achiev_dlg_life_time = 3;
        GameParams().old_resource_obtain = true;
        GameParams().resource_count = {{"ladybird", 1}};
        profiles.current = &player;
        // The table is static and outlives a test, so it has to start empty; LoadParams on the
        // template fills it further down.
        CPetObtainDialog::PetTable().clear();
        ResetPopupQueue();
        const std::string texts = "<Localization><Element><Token>pet_found</Token><Text>A ladybird!</Text></Element></Localization>";
        GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
        // Rows are keyed by pet_name: the third entry replaces the first, and the nameless one is
        // dropped, which leaves a single ladybird row with pet_found and pic.
        Write(CPetObtainDialog::kDescFile,
              "<Dialog_params><pets><pet><pet_name>ladybird</pet_name><localized_text>old</localized_text></pet>"
              "<pet><pet_name></pet_name><localized_text>x</localized_text></pet>"
              "<pet><pet_name>ladybird</pet_name><localized_text>pet_found</localized_text><spt_image>pic</spt_image></pet>"
              "</pets></Dialog_params>");
        WritePng("pets/pic.png", 8, 8);
        Write("gui.res", "Texture t { filename = \"pets/pic.png\" }\nSprite pic { texture = t rect = 0, 0, 8, 8 }\n");
        Write("Data/pets.xml", "<Objects><Object><name>ladybird</name><States><State/><State/></States></Object></Objects>");
        // The button covers x 150 to 170 and y 0 to 20 of the popup, so a press meant for the
        // popup itself must stay clear of that area.
        WriteLayout("popup.xml", Ctrl("text_desc", "<type>Text</type><id>1</id>") +
                                     Ctrl("icon", "<type>BackGround</type><id>2</id>") +
                                     Ctrl("BtnShowDialogPets", "<type>Button</type><id>3</id><pos x=\"150\" y=\"0\"/>"
                                                               "<size x=\"20\" y=\"20\"/>",
                                          "CButton"));
        WriteLayout("screen.xml",
                    Ctrl("PetObtainDialog", "<type>Dialog</type><visible>0</visible><pos x=\"500\" y=\"10\"/><size x=\"200\" y=\"50\"/>"
                                            "<ext_path>popup.xml</ext_path>",
                         "CPetObtainDialog") +
                        Ctrl("PetsDialog", "<type>Dialog</type><visible>0</visible><data_file>Data/pets.xml</data_file>", "CPetsDialog") +
                        Ctrl("ResourceObtainDialog", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        Top(2, "PetObtainDialog")->LoadParams();
        Top(2, "PetsDialog")->LoadParams();
        // The queue is started last, when the screen is loaded and both data files have been read.
        Queue().Init();
    }
    void TearDown() override {
        // The queue, the events, the lookup cache and the pet table are shared beyond one test, so
        // they are emptied before the base fixture shuts down.
        ResetPopupQueue();
        GetEventManager().Clear();
        ClearGuiObjectCache();
        CPetObtainDialog::PetTable().clear();
        GetLocalization().LoadFromMemory("", 0, "none");
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    static AchievementPopupManager& Queue() { return GetAchievementPopupManager(); }
    // Gives the copy shown last on the achievement stack, or null when that stack is empty or its
    // last popup is of another type.
    CPetObtainDialog* Popup() {
        auto& shown = Queue().stacks[AchievementPopupManager::kAchievementStack].shown;
        return shown.empty() ? nullptr : dynamic_cast<CPetObtainDialog*>(shown.back());
    }
    void Frame(float dt, float x = 0, float y = 0, bool press = false) {
        host.mouseX = x, host.mouseY = y;
        host.pressed = press;
        // The copy is looked up anew in every frame, because the frame before may have taken it
        // away.
        if (CPetObtainDialog* popup = Popup()) popup->UpdateTransition(dt);
        Queue().Update(dt);
        host.pressed = false;
    }

    TGameParams savedParams;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
};

TEST_F(PetPopupTest, TheTableSkipsNamelessEntriesAndKeepsTheLaterOne) {
    ASSERT_EQ(CPetObtainDialog::PetTable().size(), 1u);
    EXPECT_EQ(CPetObtainDialog::PetTable().at("ladybird").description, "pet_found");
    EXPECT_EQ(CPetObtainDialog::PetTable().at("ladybird").image, "pic");
}

TEST_F(PetPopupTest, ACopyShowsThePetAndGoesWhenItsLifeIsOver) {
    Queue().PostPetObtained("ladybird");
    CPetObtainDialog* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name, "PetObtainDialog_0");
    EXPECT_FALSE(popup->isTemplate);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->GetControl("text_desc")->GetText(), L"A ladybird!");
    EXPECT_NE(popup->GetControl("icon")->GetCurrentFrameSprite(), nullptr);
    EXPECT_TRUE(dynamic_cast<CPetObtainDialog*>(Top(2, "PetObtainDialog"))->isTemplate) << "the template stays";
    // 1.5 + 1.4 = 2.9 stays under the life time of 3 set in SetUp, and the 0.1 that follows
    // reaches it.
    Frame(1.5f);
    Frame(1.4f);
    EXPECT_FALSE(popup->finished);
    // Called directly and not through Frame, so the copy leaves the stack without the queue's
    // Update having run.
    popup->UpdateTransition(0.1f);
    EXPECT_TRUE(popup->finished) << "dismissed in the frame its time reaches 3";
    EXPECT_EQ(Popup(), nullptr) << "it has no second position: taken away at once";
}

TEST_F(PetPopupTest, APressOutsideDoesNothingAndAPressOnItDismissesIt) {
    Queue().PostPetObtained("ladybird");
    CPetObtainDialog* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The 2.9 is not added to elapsed, because a frame with a press outside the popup stops its
    // clock.
    Frame(2.9f, 100, 300, true);
    EXPECT_FALSE(popup->finished);
    EXPECT_EQ(popup->elapsed, 0) << "the clock stood still in that frame";
    // 10, 10 from its corner is inside the popup and left of its button. The clock is at 0 and the
    // step is 0.1, so the press, not the time, ends the popup.
    host.mouseX = popup->position.x + 10, host.mouseY = popup->position.y + 10;
    host.pressed = true;
    popup->UpdateTransition(0.1f);
    EXPECT_TRUE(popup->finished);
}

TEST_F(PetPopupTest, ItsButtonHidesEveryPopupAndOpensThePetsScreen) {
    Queue().PostPetObtained("ladybird");
    CPetObtainDialog* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // 155, 5 from the corner falls on the button, so the popup must not take this press as its own
    // dismissal.
    Frame(0.1f, popup->position.x + 155, popup->position.y + 5, true);
    EXPECT_FALSE(popup->finished) << "a press on the button is the button's";
    Queue().PostPetObtained("ladybird");
    ASSERT_EQ(Queue().queue.size(), 1u) << "a second find waits";
    // Both the shown stack and the waiting queue have to be emptied; otherwise the second find
    // would come up over the pets screen.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(popup->GetControl("BtnShowDialogPets")));
    EXPECT_TRUE(Top(2, "PetsDialog")->IsVisible());
    EXPECT_EQ(Popup(), nullptr) << "every popup is taken away";
    EXPECT_TRUE(Queue().queue.empty()) << "and the waiting ones with them";
}

TEST_F(PetPopupTest, APetIsAnnouncedBeforeAnyResourcePopupAndWaitsForAFreeStack) {
    // Data/pets.xml decides what counts as a pet: ladybird is listed there and star is not.
    EXPECT_TRUE(DefaultAnnounceTargets().PetsDialogHasPet("ladybird"));
    EXPECT_FALSE(DefaultAnnounceTargets().PetsDialogHasPet("star"));
    // While this flag is set, a posted pet goes into the queue and stays there.
    Queue().movieActive = true;
    AnnounceObtainedResource("ladybird", 1, DefaultAnnounceTargets());
    EXPECT_EQ(Popup(), nullptr) << "not during a scripted movie";
    ASSERT_EQ(Queue().queue.size(), 1u);
    EXPECT_TRUE(Queue().resourceQueue.empty()) << "a pet is not a resource popup";
    Queue().movieActive = false;
    // No popup is shown yet, so this frame runs just the queue's Update, which brings out the
    // waiting pet.
    Frame(0.1f);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Queue().queue.empty());
    Queue().PostPetObtained("ladybird");
    EXPECT_EQ(Queue().queue.size(), 1u) << "one popup at a time";
}

TEST_F(PetPopupTest, WithoutATableNoPetPopupShows) {
    // Without a row for the pet the copy cannot be filled. It closes at once and the post is used
    // up, so it is not tried again later.
    CPetObtainDialog::PetTable().clear();
    Queue().PostPetObtained("ladybird");
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Queue().queue.empty()) << "the copy closed at once counts as shown";
}

}  // namespace
