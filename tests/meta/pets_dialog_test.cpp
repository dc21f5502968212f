// The pets screen: progress read on show and written on close with the game saved, the strip's
// arrows, random sounds among resting pets, buying with the partner's resources, the no-money and
// no-active-pet dialogs, the confirmation dialog's price and black layer, and hovering.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "flow/GuiLookup.h"
#include "meta/MetaClasses.h"
#include "meta/pets/BuyPetsDialog.h"
#include "meta/pets/PetsDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/PopupDrawProbe.h"

namespace {

// The extra and states texts are pasted in as raw XML, so a caller can add a price or a tooltip
// kind between the name and the state list. The position of a State element in the list is its
// index.
std::string PetsDialogPet(const std::string& name, const std::string& extra, const std::string& states) {
    return "<Object><name>" + name + "</name>" + extra + "<States>" + states + "</States></Object>";
}

// Index 0 hidden, 1 a strip icon, 2 the revival, 3 at rest at (300, 200) with a click sound.
std::string PetsDialogStates(const std::string& restExtra = "") {
    // restExtra lands in the fourth state alone, which ties a random sound to a pet at rest. The
    // exact word INVENTORY is what makes the second state a strip icon.
    return "<State/><State><type>INVENTORY</type><sprite>pic</sprite><sound_over>over</sound_over></State>"
           "<State><sprite>pic</sprite><position x=\"300\" y=\"200\"/><buy_particle x=\"2\" y=\"3\" type=\"1\">burst</buy_particle></State>"
           "<State><sprite>pic</sprite><position x=\"300\" y=\"200\"/>" + restExtra + "</State>";
}

// Sets up two paired profiles and a screen with the pets dialog and the three dialogs it opens.
// The pets file differs per test, so a test calls LoadPets first, then fills the counters, then
// calls Show, because Show is what reads them.
struct PetsDialogTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        profiles.current = &player;
        profiles.Pair(player, partner);
        // Must match the buy_particle text in PetsDialogStates(), or a purchase would have no
        // emitter to start.
        particles.known = {"burst"};
        // The 8 x 8 size matters to the tests: half of it shifts the buy particle by 4, and it is
        // the area in which the pointer hits a strip icon.
        WritePng("pets/pic.png", 8, 8);
        Write("pets.res", "Texture t { filename = \"pets/pic.png\" }\nSprite pic { texture = t rect = 0, 0, 8, 8 }\n");
        // The code and the tests find these children by name. Inventory at (20, 400) is the base
        // point of the strip, to which the file's inventory_rect is added.
        WriteLayout("pets_kids.xml",
                    Ctrl("Inventory", "<type>BackGround</type><id>1</id><pos x=\"20\" y=\"400\"/>") +
                        Ctrl("Arrow_Left", "<type>Button</type><id>2</id>", "CButton") +
                        Ctrl("Arrow_Right", "<type>Button</type><id>3</id>", "CButton") +
                        Ctrl("BtnShowAnimation", "<type>BackGround</type><id>4</id><pos x=\"600\" y=\"20\"/><size x=\"50\" y=\"20\"/>") +
                        Ctrl("TextResource", "<type>Text</type><id>5</id><type_resource>star</type_resource>") +
                        Ctrl("Button_Close", "<type>Button</type><id>6</id>"));
        WriteLayout("buy_kids.xml", Ctrl("buy_cost", "<type>Text</type><id>1</id>") + Ctrl("Button_Buy", "<type>Button</type><id>2</id>") +
                                        Ctrl("InfoImage", "<type>BackGround</type><id>3</id>") +
                                        Ctrl("MainBackGround", "<type>BackGround</type><id>4</id>"));
        // The three dlg_ texts have to equal the names of the sibling dialogs below. All four
        // dialogs start invisible, so an IsVisible() check proves that something opened them.
        WriteLayout("screen.xml",
                    Ctrl("PetsDialog", "<type>Dialog</type><visible>0</visible><data_file>Data/pets.xml</data_file>"
                                       "<dlg_buy_pet>BuyPet</dlg_buy_pet><dlg_no_resource>NoMoney</dlg_no_resource>"
                                       "<dlg_no_active_pet>NoPet</dlg_no_active_pet><ext_path>pets_kids.xml</ext_path>",
                         "CPetsDialog") +
                        Ctrl("BuyPet", "<type>Dialog</type><visible>0</visible><ext_path>buy_kids.xml</ext_path>", "CBuyPetsDialog") +
                        Ctrl("NoMoney", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                        Ctrl("NoPet", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
    }
    void TearDown() override {
        // Events and cached objects are dropped before the base fixture takes the screen down, so
        // nothing from this screen is left for the next test.
        GetEventManager().Clear();
        ClearGuiObjectCache();
        GuiFixture::TearDown();
    }
    // Loads the screen with a pets file of these settings and objects.
    void LoadPets(const std::string& settings, const std::string& objects) {
        // Written before the layout is loaded, because the dialog's data_file names this path. The
        // settings stand beside the Object elements, directly under Objects.
        Write("Data/pets.xml", "<Objects><resources>pets.res</resources>" + settings + objects + "</Objects>");
        // ASSERT_ macros need a function returning void, so this helper reports its result through
        // the pets member instead of a return value.
        ASSERT_TRUE(Load(2, "screen.xml"));
        pets = dynamic_cast<CPetsDialog*>(Top(2, "PetsDialog"));
        ASSERT_NE(pets, nullptr);
        pets->LoadParams();
        Top(2, "BuyPet")->LoadParams();
    }
    // The press is taken back after the update, so a click lasts exactly one frame and cannot
    // trigger a second reaction in the next one.
    void Frame(float dt = 0.016f) {
        pets->Update(dt);
        host.pressed = false;
    }
    // The sounds played, leaving out the dialogs' own opening sound.
    std::vector<std::string> PetSounds() {
        // The order of starting is kept, so back() is the latest pet sound.
        std::vector<std::string> played;
        for (const std::string& sound : sounds.started)
            if (sound != "splash_apear") played.push_back(sound);
        return played;
    }
    bool Enabled(const char* child) { return pets->GetControl(child)->IsEnabled(); }
    // Pointer and press arrive in the same frame. An icon must already be laid out at that point,
    // so strip clicks need an earlier Frame().
    void ClickAt(float x, float y) {
        host.mouseX = x, host.mouseY = y;
        host.pressed = true;
        Frame();
    }

    FakeParticles particles;
    guitest::FakeSounds sounds;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player, partner;
    // Not owned: it points into the loaded screen and is null until LoadPets has run.
    CPetsDialog* pets = nullptr;
};

TEST_F(PetsDialogTest, ShowReadsProgressAndCloseWritesItAndSaves) {
    LoadPets("", PetsDialogPet("a", "", PetsDialogStates()) + PetsDialogPet("b", "", PetsDialogStates()));
    // The text is name:count pairs split by bars. Pet a has 2 here and 1 with the partner, pet b
    // has 1 and nothing there.
    player.mainRecord.AddCounters("a:2|b:1", false);
    partner.mainRecord.AddCounters("a:1", false);
    pets->Show();
    EXPECT_EQ(pets->pets[0]->index, 3u) << "2 own and 1 paired";
    EXPECT_EQ(pets->pets[1]->index, 1u);
    EXPECT_TRUE(pets->GetControl("BtnShowAnimation")->IsEnabled()) << "a pet is past index 1";
    EXPECT_NE(pets->pets[0]->GetCurrentState()->spritePicture, nullptr) << "media are made on show";
    // Changed after Show, so the 0 found in the record later can come only from the write on
    // close, not from the counter set above.
    pets->pets[1]->SetState(0);
    pets->Close(0);
    EXPECT_TRUE(pets->result) << "the pets screen always closes with 1";
    // The partner's share is taken off again on writing: index 3 less the paired 1 gives 2.
    // Writing the plain index would raise the sum on every visit.
    EXPECT_EQ(player.mainRecord.GetCounter("a", false), 2);
    EXPECT_EQ(player.mainRecord.GetCounter("b", false), 0);
    // One save covers the whole close, although two pets were written.
    EXPECT_EQ(player.saves, 1);
    EXPECT_EQ(pets->pets[0]->GetCurrentState()->spritePicture, nullptr) << "media are given back";
}

TEST_F(PetsDialogTest, TheStripArrowsFollowTheScrollTarget) {
    std::string three;
    for (const char* name : {"a", "b", "c"}) three += PetsDialogPet(name, "", PetsDialogStates());
    // Three icons 100 apart put the last one at 200, while the window is 150 wide. That leaves
    // room for exactly one step to the right.
    LoadPets("<inventory_rect x=\"10\" y=\"5\" w=\"150\" h=\"40\"/><offset_pictures>100</offset_pictures>", three);
    player.mainRecord.AddCounters("a:1|b:1|c:1", false);
    pets->Show();
    // 20 + 10 and 400 + 5.
    EXPECT_EQ(pets->stripOrigin, (engVector{30, 405})) << "the Inventory child plus the rectangle";
    EXPECT_TRUE(Enabled("Arrow_Right")) << "150 <= 0 + 200";
    EXPECT_FALSE(Enabled("Arrow_Left"));
    // An arrow moves the target at once and the buttons follow the target. The visible position
    // catches up later, in Update.
    pets->OnArrowRight();
    EXPECT_EQ(pets->scrollTarget, -100);
    EXPECT_FALSE(Enabled("Arrow_Right")) << "150 > 100";
    EXPECT_TRUE(Enabled("Arrow_Left"));
    pets->OnArrowRight();
    EXPECT_EQ(pets->scrollTarget, -100) << "a disabled step does nothing";
    // 0.1 s at 500 a second covers 50 of the 100 units, so the strip is caught halfway.
    Frame(0.1f);
    EXPECT_EQ(pets->scrollPosition, -50) << "500 a second";
    // Origin 30, scroll -50 and one offset of 100 put the icon at x = 80.
    EXPECT_EQ(pets->pets[1]->GetCurrentState()->x, 30 - 50 + 100) << "the second strip pet, one offset along";
    // Pressed while the strip is still at -50: the step is counted from the target -100, so it
    // ends at 0 and not at 50.
    pets->OnArrowLeft();
    EXPECT_EQ(pets->scrollTarget, 0);
    EXPECT_FALSE(Enabled("Arrow_Left"));
}

TEST_F(PetsDialogTest, RandomSoundsComeOnlyFromRestingPetsWithASound) {
    // Equal bounds make the random wait exactly 1, so the test can compare it.
    LoadPets("<random_object_active_state_sound_wait_min_limit>1</random_object_active_state_sound_wait_min_limit>"
             "<random_object_active_state_sound_wait_max_limit>1</random_object_active_state_sound_wait_max_limit>",
             PetsDialogPet("quiet", "", PetsDialogStates()) +
                 PetsDialogPet("singer", "", PetsDialogStates("<random_sound>chirp</random_sound>")));
    pets->Show();
    // Neither pet qualifies: quiet rests but has no sound, singer has a sound but stands in its
    // strip state.
    pets->pets[0]->SetState(3);
    pets->pets[1]->SetState(1);
    // Shorter than the next frame, so the wait runs out within it: 0.01 - 0.02 is below zero.
    pets->soundWait = 0.01f;
    Frame(0.02f);
    EXPECT_TRUE(PetSounds().empty()) << "no candidate: the singer is not at rest";
    // The wait stays used up for the rest of this frame; the new draw belongs to the following
    // one.
    EXPECT_LE(pets->soundWait, 0);
    Frame(0.02f);
    EXPECT_FLOAT_EQ(pets->soundWait, 1) << "drawn again in the next frame";
    pets->pets[1]->SetState(3);
    pets->soundWait = 0.01f;
    Frame(0.02f);
    EXPECT_EQ(PetSounds(), std::vector<std::string>{"chirp"});
    Frame(0.02f);
    EXPECT_TRUE(pets->randomChannel) << "held while it plays";
    // Ends the playback in the fake. The next frame lets go of the channel and draws a full wait
    // of 1, with nothing of that frame's 0.02 taken off.
    sounds.FinishAll();
    Frame(0.02f);
    EXPECT_FALSE(pets->randomChannel);
    EXPECT_FLOAT_EQ(pets->soundWait, 1);
}

TEST_F(PetsDialogTest, APurchaseSpendsThePartnersShareOrOpensTheNoMoneyDialog) {
    LoadPets("<sound_buy_pet>paid</sound_buy_pet><sound_no_money>poor</sound_no_money>",
             PetsDialogPet("a", "<buy_resource count=\"50\">star</buy_resource>", PetsDialogStates()));
    // 30 own stars and 19 of the partner make 49, one short of the price of 50.
    player.mainRecord.AddCounters("a:1|star:30", false);
    partner.mainRecord.AddCounters("star:19", false);
    pets->Show();
    CPet& pet = *pets->pets[0];
    // A refused purchase takes nothing from the record, plays sound_no_money and opens the dialog
    // named by dlg_no_resource.
    EXPECT_FALSE(pets->BuyPet(&pet));
    EXPECT_EQ(player.mainRecord.GetCounter("star", false), 30) << "49 do not pay 50";
    EXPECT_TRUE(Top(2, "NoMoney")->IsVisible());
    EXPECT_EQ(Top(2, "NoMoney")->GetRenderPriority(), pets->GetRenderPriority());
    EXPECT_EQ(PetSounds(), std::vector<std::string>{"poor"});
    // The sum is now exactly 50, which is enough. Both records must then end at 0, since the price
    // uses up the two shares completely.
    partner.mainRecord.AddCounters("star:1", false);
    EXPECT_TRUE(pets->BuyPet(&pet));
    EXPECT_EQ(player.mainRecord.GetCounter("star", false), 0);
    EXPECT_EQ(partner.mainRecord.GetCounter("star", false), 0);
    // Buying moves the pet from its strip icon at 1 to the revival at 2.
    EXPECT_EQ(pet.index, 2u);
    const int burst = pet.GetCurrentState()->buyEmitter;
    ASSERT_NE(burst, -1) << "the revival's buy particle";
    EXPECT_TRUE(particles.IsWorking(burst));
    // The file's offset (2, 3) plus half the sprite, (4, 4), gives (6, 7).
    EXPECT_EQ(particles.positions[burst], (engVector{6, 7})) << "type 1: moved by half the 8 x 8 sprite";
    EXPECT_NE(particles.imageOf[burst], nullptr);
    EXPECT_EQ(PetSounds().back(), "paid");
    // The resource text is refreshed by Update and not by the purchase itself, so a frame must
    // pass before it is read.
    Frame();
    EXPECT_EQ(pets->GetControl("TextResource")->GetText(), L"0") << "the resource display";
}

TEST_F(PetsDialogTest, ClickingAFoundPetOpensTheConfirmationWithThePriceAndItsBuyButtonBuys) {
    // With a rectangle at (0, 0) the strip starts at the Inventory child, so the 8 x 8 icon covers
    // 20 to 28 across and 400 to 408 down. The click at (22, 402) falls inside it.
    LoadPets("<inventory_rect x=\"0\" y=\"0\" w=\"300\" h=\"40\"/>",
             PetsDialogPet("a", "<buy_resource count=\"2\">star</buy_resource>", PetsDialogStates()));
    // The 2 stars equal the price, so the confirmed purchase goes through.
    player.mainRecord.AddCounters("a:1|star:2", false);
    pets->Show();
    // Lays out the strip first; the click needs the icon in place.
    Frame();
    ClickAt(22, 402);
    auto* buy = dynamic_cast<CBuyPetsDialog*>(Top(2, "BuyPet"));
    ASSERT_TRUE(buy->IsVisible());
    EXPECT_EQ(buy->GetControl("buy_cost")->GetText(), L"2");
    EXPECT_EQ(buy->CBlackBlender::alpha, 125) << "no blackout given";
    // The dialog remembers which pet the question is about, and the Buy button acts on that pet.
    EXPECT_EQ(pets->pendingPet, pets->pets[0].get());
    // The sender is the address of the button control itself, which is how the receiver tells the
    // Buy button from others.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(buy->GetControl("Button_Buy")));
    EXPECT_EQ(pets->pets[0]->index, 2u);
    EXPECT_FALSE(buy->IsVisible());
    EXPECT_EQ(buy->CBlackBlender::alpha, 0) << "closed by the pets screen's code, the layer is cleared";
    EXPECT_TRUE(pets->GetControl("BtnShowAnimation")->IsEnabled());
}

TEST_F(PetsDialogTest, TheDeveloperKeyGivesEveryPetOnce) {
    // The pets file is loaded but the screen is not shown: the gift goes straight into the current
    // profile's counters.
    LoadPets("", PetsDialogPet("a", "", PetsDialogStates()) + PetsDialogPet("b", "", PetsDialogStates()));
    player.mainRecord.AddCounters("b:3", false);
    EXPECT_TRUE(GiveDeveloperPets()) << "the bonus chapter's record is refreshed after a gift";
    EXPECT_EQ(player.mainRecord.GetCounter("a", false), 1) << "a missing pet is found";
    EXPECT_EQ(player.mainRecord.GetCounter("b", false), 3) << "a pet held keeps its count";
    EXPECT_TRUE(player.mainRecord.m_mapCounters["b"].flag) << "and is marked owned";
    // Checked after a successful gift, so an unchanged count of 1 shows that the second call did
    // not touch the record.
    profiles.current = nullptr;
    EXPECT_FALSE(GiveDeveloperPets()) << "no gift, no refresh";
    EXPECT_EQ(player.mainRecord.GetCounter("a", false), 1) << "without a profile nothing is given";
}

TEST_F(PetsDialogTest, TheBlackLayerLevelComesFromBlackout) {
    // An empty text and 0 both mean the default of 125, and other numbers are clamped to 0..255. A
    // fully clear layer therefore comes from a negative number such as -5, not from 0.
    const std::pair<const char*, float> cases[] = {{"", 125}, {"0", 125}, {"300", 255}, {"-5", 0}, {"80", 80}};
    for (const auto& [text, level] : cases) EXPECT_EQ(PetBlackoutLevel(text), level) << '"' << text << '"';
}

TEST_F(PetsDialogTest, ShowAnimationWithoutAnActivePetOpensItsDialog) {
    LoadPets("", PetsDialogPet("a", "", PetsDialogStates()));
    // Index 1 is the strip icon and does not count as active; the animation button needs a pet
    // beyond it.
    player.mainRecord.AddCounters("a:1", false);
    pets->Show();
    EXPECT_FALSE(pets->GetControl("BtnShowAnimation")->IsEnabled());
    // Inside the button's area, x 600 to 650 and y 20 to 40. The click is handled although the
    // button is disabled, since that is what opens the explanation.
    ClickAt(610, 25);
    EXPECT_TRUE(Top(2, "NoPet")->IsVisible());
    // Placed 10 above the pets screen, unlike the no-money dialog, which takes the same priority.
    EXPECT_EQ(Top(2, "NoPet")->GetRenderPriority(), pets->GetRenderPriority() + 10);
    EXPECT_EQ(pets->pets[0]->index, 1u) << "no reaction";
}

TEST_F(PetsDialogTest, AHoveredPetSoundsOnceButItsTooltipIsAskedEveryFrame) {
    PopupDrawProbe tooltips({"pet_tip"});
    ASSERT_NE(tooltips.Controller(), nullptr);
    // PetsDialogStates() with the tooltip's text on the strip icon's state.
    const std::string states =
        "<State/><State><type>INVENTORY</type><sprite>pic</sprite><sound_over>over</sound_over>"
        "<text_popup_dialog>pet_a_tip</text_popup_dialog></State>"
        "<State><sprite>pic</sprite><position x=\"300\" y=\"200\"/><buy_particle x=\"2\" y=\"3\" type=\"1\">burst</buy_particle></State>"
        "<State><sprite>pic</sprite><position x=\"300\" y=\"200\"/></State>";
    // The pet's popup_dialog names the kind of tooltip and the state's text_popup_dialog gives its
    // text. The probe returns the two as a pair.
    LoadPets("<inventory_rect x=\"0\" y=\"0\" w=\"300\" h=\"40\"/>",
             PetsDialogPet("a", "<popup_dialog>pet_tip</popup_dialog>", states));
    player.mainRecord.AddCounters("a:1", false);
    pets->Show();
    // Level with the strip but far to the right of it, so the first frame lays out the icons with
    // nothing hovered.
    host.mouseX = 900, host.mouseY = 402;
    Frame();  // the strip is laid out
    EXPECT_TRUE(tooltips.Render().empty());
    host.mouseX = 22;
    using Shown = std::vector<std::pair<std::string, std::wstring>>;
    // The tooltip has to be requested again in every frame, while the sound belongs to the moment
    // the hovered pet changes. After three frames there are three tooltips and one sound.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(PopupKindsAndTexts(tooltips.Render()), (Shown{{"pet_tip", L"pet_a_tip"}})) << "frame " << frame;
    }
    EXPECT_EQ(PetSounds(), std::vector<std::string>{"over"});
    // Leaving the icon clears the remembered pet, which is why coming back counts as a new hover.
    host.mouseX = 900;
    Frame();
    EXPECT_TRUE(tooltips.Render().empty()) << "nobody asks for the tooltip";
    host.mouseX = 22;
    Frame();
    EXPECT_EQ(PetSounds(), (std::vector<std::string>{"over", "over"})) << "coming back sounds again";
    // Closed and shown again with the pointer still on it: the dialog still knows it as the last
    // hovered pet (a close keeps it; the release forgets it), so it does not sound again.
    pets->Close(1);
    pets->Show();
    Frame();
    Frame();
    const std::vector<std::string> played = PetSounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "over"), 2) << "the same pet after a close";
}

}  // namespace
