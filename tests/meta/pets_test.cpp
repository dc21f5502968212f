// Pets and their states: the pets file (settings, boolean words, strip placement, a file without
// "Objects" or out of reach), progress read from and written to the saved game with a paired
// profile, and a pet's life: revival, fades, the click gate, iterate targets and the random movie.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine_Impl.h"
#include "meta/MetaClasses.h"
#include "meta/pets/PetsDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"

namespace {

// Holds near misses side by side: INVENTORY against inventory, position (0, 0) against (4, 0), and
// False, an empty text and no as boolean words. Only ladybird has a States element.
const char* const kPetsRecordsFile =
    "<Objects><dialog_info>info</dialog_info><inventory_rect x=\"5\" y=\"6\" w=\"150\" h=\"40\"/>"
    "<offset_pictures>100</offset_pictures><inventory_states_render_top>0</inventory_states_render_top>"
    "<Object><name>ladybird</name><buy_resource count=\"3\">star</buy_resource><render_top_revive>False"
    "</render_top_revive><buy_preview_object>1</buy_preview_object><buy_preview_object_layer>2</buy_preview_object_layer>"
    "<States><State><type>INVENTORY</type><position x=\"0\" y=\"0\"/></State>"
    "<State><type>inventory</type><position x=\"4\" y=\"0\"/><particle x=\"1\" y=\"2\" local_pos=\"1\">p</particle>"
    "<iterate_object name=\"beetle\" state=\"5\"/><block_change_alpha></block_change_alpha></State></States></Object>"
    "<Object><name>beetle</name><render_top_revive></render_top_revive></Object>"
    "<Object><name>moth</name><render_top_revive>no</render_top_revive></Object></Objects>";

// The current profile is player alone. The partner counts for nothing until a test calls Pair.
struct PetsRecordsTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        profiles.current = &player;
    }
    // EXPECT_ is used because ASSERT_ cannot stand in a function returning a value. The document
    // is destroyed on return, so settings and pets must own their texts.
    std::vector<std::unique_ptr<CPet>> Read(const char* text, PetsFileSettings& settings) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(text));
        std::vector<std::unique_ptr<CPet>> pets;
        EXPECT_TRUE(ReadPetsDocument(doc, settings, pets, nullptr));
        return pets;
    }
    // A pet with `count` plain states.
    static std::unique_ptr<CPet> PetWithStates(const char* name, int count) {
        // The states get the pet's raw address. It stays valid when the unique_ptr is moved to the
        // caller, because the pet itself does not move.
        auto pet = std::make_unique<CPet>(nullptr);
        pet->name = name;
        for (int i = 0; i < count; ++i) pet->states.push_back(std::make_unique<CPetState>(pet.get()));
        return pet;
    }
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player, partner;
};

TEST_F(PetsRecordsTest, BooleanWordsAreFalseOnlyForThreeTexts) {
    // The comparison is exact, letter case included: FALSE and no are true, and so is an empty
    // text.
    const std::pair<const char*, bool> cases[] = {{"", true}, {"False", false}, {"false", false}, {"0", false},
                                                  {"no", true}, {"FALSE", true}, {"1", true}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(PetBooleanWord(text), expected) << '"' << text << '"';
}

TEST_F(PetsRecordsTest, TheFileGivesSettingsPetsAndStates) {
    PetsFileSettings settings;
    auto pets = Read(kPetsRecordsFile, settings);
    EXPECT_EQ(settings.dialogInfo, "info");
    EXPECT_EQ(settings.stripW, 150);
    EXPECT_FALSE(settings.statesRenderTop);
    // The file text names neither bound, so 0 and 8 are what a reader of a short file gets.
    EXPECT_EQ(settings.soundWaitMin, 0) << "the random-sound bounds keep their defaults";
    EXPECT_EQ(settings.soundWaitMax, 8);
    ASSERT_EQ(pets.size(), 3u);
    const CPet& ladybird = *pets[0];
    EXPECT_EQ(ladybird.price, 3);
    EXPECT_EQ(ladybird.buyResource, "star");
    EXPECT_FALSE(ladybird.renderTopRevive) << "False";
    EXPECT_TRUE(pets[1]->renderTopRevive) << "an empty text";
    EXPECT_TRUE(pets[2]->renderTopRevive) << "no";
    EXPECT_TRUE(ladybird.buyPreviewObject);
    EXPECT_EQ(ladybird.buyPreviewObjectLayer, 2);
    // The file-wide inventory_states_render_top is handed down to the pet in reversed form: 0
    // there becomes true here.
    EXPECT_TRUE(ladybird.stripStatesInNormalPass) << "the file's strip pass is off";
    ASSERT_EQ(ladybird.states.size(), 2u);
    const CPetState& strip = *ladybird.states[0];
    EXPECT_TRUE(strip.inventory);
    EXPECT_TRUE(strip.stripPlacement) << "(0, 0) keeps the strip placement";
    const CPetState& second = *ladybird.states[1];
    EXPECT_FALSE(second.inventory) << "only the exact word makes a strip state";
    EXPECT_FALSE(second.stripPlacement) << "(4, 0) switches it off";
    EXPECT_TRUE(second.particleLocal);
    EXPECT_EQ(second.iterateName, "beetle");
    EXPECT_EQ(second.iterateState, 5);
    // An empty element counts as set, in line with the empty text in the boolean words test.
    EXPECT_TRUE(second.blockChangeAlpha) << "present and empty";
    EXPECT_EQ(second.randomMovieWaitMax, 8);
    EXPECT_TRUE(pets[1]->states.empty()) << "an Object without States";
}

TEST_F(PetsRecordsTest, ProgressReadsTheSumWithThePartner) {
    profiles.Pair(player, partner);
    struct Case {
        int own, paired, states, before, expected;
    };
    // The own and paired counts are added before the limits apply, so 2 + 2 behaves like 4 and
    // reads as 3. A sum beyond the list is ignored, while a sum of 0 is a real value and resets
    // the index from 1 to 0.
    const Case cases[] = {
        {5, 0, 6, 0, 3},  // 5 reads as 3
        {2, 2, 6, 0, 3},  // 4 (the sum) reads as 3
        {7, 0, 4, 1, 1},  // past the list: the index stays
        {4, 0, 4, 1, 3},  // 4 reads as 3, inside a list of four
        {1, 1, 6, 0, 2},
        {0, 0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        // Both records start empty for each row, so no counter or flag of the row before can leak
        // in.
        player.mainRecord.m_mapCounters.clear();
        partner.mainRecord.m_mapCounters.clear();
        player.mainRecord.EnsureCounter("pet", c.own, false);
        partner.mainRecord.EnsureCounter("pet", c.paired, false);
        auto pet = PetWithStates("pet", c.states);
        // A starting index other than the expected one separates "left alone" from "set": in the
        // last row 1 has to become 0, in the third it has to stay 1.
        pet->index = static_cast<uint32_t>(c.before);
        ReadPetProgress(*pet, player.mainRecord);
        EXPECT_EQ(pet->index, static_cast<uint32_t>(c.expected)) << c.own << "+" << c.paired << " of " << c.states;
    }
}

TEST_F(PetsRecordsTest, ProgressIsWrittenSoThatTheSumIsTheIndex) {
    profiles.Pair(player, partner);
    // The own counter is the index less the partner's count: 3 - 1 = 2, 3 - 4 = -1 and 3 - 0 = 3.
    // A negative count is kept as it is, since clamping it to 0 would make the next read see 4
    // instead of 3.
    for (const auto& [paired, expected] : {std::pair{1, 2}, std::pair{4, -1}, std::pair{0, 3}}) {
        partner.mainRecord.EnsureCounter("pet", paired, false);
        auto pet = PetWithStates("pet", 6);
        pet->index = 3;
        WritePetProgress(*pet, player.mainRecord);
        EXPECT_EQ(player.mainRecord.GetCounter("pet", false), expected) << "paired " << paired;
        EXPECT_TRUE(player.mainRecord.m_mapCounters["pet"].flag);
        // Passing true adds the partner's count, so the sum is the index 3 again in all three
        // rows.
        EXPECT_EQ(player.mainRecord.GetCounter("pet", true), 3);
    }
}

TEST_F(PetsRecordsTest, TheDialogKeepsItsPetsWhenTheFileCannotBeRead) {
    Write("Data/pets.xml", kPetsRecordsFile);
    Write("Data/stray.xml", "<Pets/>");
    // Built directly, without a layout: reading the pets file does not need the screen.
    CPetsDialog dialog;
    EXPECT_TRUE(dialog.LoadPetsFile("Data/pets.xml"));
    EXPECT_TRUE(dialog.HasPet("beetle"));
    EXPECT_EQ(dialog.FindPet("Beetle"), nullptr) << "names are exact";
    // A missing file, an empty name and a path out of the game folder fail before the list is
    // touched, so the three pets read above survive.
    EXPECT_FALSE(dialog.LoadPetsFile("Data/missing.xml"));
    EXPECT_FALSE(dialog.LoadPetsFile(""));
    EXPECT_FALSE(dialog.LoadPetsFile("../outside.xml"));
    EXPECT_EQ(dialog.pets.size(), 3u) << "unread files change nothing";
    // This file does parse, so the old pets are already gone when Objects is not found. False
    // alone therefore does not tell a caller whether the list was kept.
    EXPECT_FALSE(dialog.LoadPetsFile("Data/stray.xml"));
    EXPECT_TRUE(dialog.pets.empty()) << "a file without Objects leaves no pets";
    bool refused = false;
    // The log is searched with |= over all lines, as other messages may stand before or after the
    // refusal.
    for (const std::string& line : TakeGameLog()) refused |= line.find("outside.xml") != std::string::npos;
    EXPECT_TRUE(refused) << "the name leaving the game folder is logged";
}

// ---- behaviour ----

struct PetBehaviourTest : PetsRecordsTest {
    void SetUp() override {
        PetsRecordsTest::SetUp();
        // The gate is one value shared by all pets and it outlives a test. The gate test ends with
        // a reaction running, so the gate is opened anew here.
        PetClickGate() = true;
        WritePng("pets/pic.png", 8, 8);
        Write("pets.res", "Texture t { filename = \"pets/pic.png\" }\nSprite pic { texture = t rect = 0, 0, 8, 8 }\n");
        resources = std::make_unique<ResourceManager>("pets.res");
    }
    void TearDown() override {
        // The pets hold media made from the resource manager, so the dialog goes first, then the
        // manager, then the base fixture.
        dialog.reset();
        resources.reset();
        PetsRecordsTest::TearDown();
    }
    // A dialog holding pets read from a file text; media made for every pet.
    void MakeDialog(const std::string& objects) {
        // Can be called more than once in a test; the new dialog replaces the old one. Show is not
        // used here, so the media are made by hand for the pets.
        Write("Data/pets.xml", "<Objects>" + objects + "</Objects>");
        dialog = std::make_unique<CPetsDialog>();
        ASSERT_TRUE(dialog->LoadPetsFile("Data/pets.xml"));
        for (auto& pet : dialog->pets) pet->LoadResources(resources.get());
    }
    // The place in the list is the state's index, and an empty text gives a state without media.
    static std::string States(const std::vector<std::string>& states) {
        std::string xml = "<States>";
        for (const std::string& state : states) xml += "<State>" + state + "</State>";
        return xml + "</States>";
    }
    CPet& Pet(size_t i) { return *dialog->pets[i]; }
    // Counts the quads of one pet's drawing, at four vertices each. Without a recording device the
    // result is -1, so that a check for 0 quads cannot pass by accident.
    int QuadsDrawn(CPet& pet) {
        auto* device = dynamic_cast<RecordingDevice*>(&static_cast<Engine_Impl*>(engine)->GfxRenderer()->Device());
        if (!device) return -1;
        // Drops what was drawn earlier, so the count covers this scene alone.
        device->draws.clear();
        engine->Gfx_BeginScene();
        pet.Render({0, 0}, std::nullopt);
        engine->Gfx_EndScene();
        int quads = 0;
        for (const RecordedDraw& d : device->draws) quads += static_cast<int>(d.vertices.size() / 4);
        return quads;
    }

    FakeAnimations animations;
    FakeParticles particles;
    FakeMovieService movies;
    guitest::FakeSounds sounds;
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<CPetsDialog> dialog;
};

TEST_F(PetBehaviourTest, AnEmptyRevivalAdvancesNextFrameAndFadesIn) {
    // State 2, the revival, has no animation, sound or emitter to wait for, and state 3 has a
    // picture to fade in.
    MakeDialog("<Object><name>a</name>" + States({"", "", "", "<sprite>pic</sprite>"}) + "</Object>");
    Pet(0).SetState(2);
    // This frame only changes the state. The fade begins with the next update, so the 0.1 s does
    // not show in the alpha.
    Pet(0).Update(0.1f);
    ASSERT_EQ(Pet(0).index, 3u) << "nothing holds the revival";
    EXPECT_EQ(Pet(0).GetCurrentState()->alpha, 0) << "the resting state starts clear";
    // 0.25 s at 400 a second gives 100.
    Pet(0).Update(0.25f);
    EXPECT_FLOAT_EQ(Pet(0).GetCurrentState()->alpha, 100) << "400 a second";
    // Another second would bring the alpha to 500; it stops at 255.
    for (int i = 0; i < 4; ++i) Pet(0).Update(0.25f);
    EXPECT_EQ(Pet(0).GetCurrentState()->alpha, 255);
}

TEST_F(PetBehaviourTest, ABuyEmitterHoldsTheRevivalWhileItWorks) {
    particles.known = {"burst"};
    animations.known = {"spin"};
    MakeDialog("<Object><name>a</name>" +
               States({"", "", "<animation>spin</animation><block_change_alpha>1</block_change_alpha>", "<block_change_alpha/>"}) +
               "</Object>");
    Pet(0).SetState(2);
    CPetState& revival = *Pet(0).GetCurrentState();
    // Does by hand what a purchase does to the revival state: makes the emitter and starts it.
    revival.buyEmitter = particles.CreateEmitter("burst");
    particles.StartEmitter(revival.buyEmitter);
    // With the animation already finished, the emitter is the one thing left that can hold the
    // revival.
    animations.finished.insert(revival.animationId);
    Pet(0).Update(0.5f);
    EXPECT_EQ(Pet(0).index, 2u) << "the emitter still works";
    EXPECT_EQ(revival.alpha, 255) << "block_change_alpha keeps the revival opaque";
    particles.Finish(revival.buyEmitter);
    // Nothing holds the revival now, so the next update moves on to the resting state.
    Pet(0).Update(0.1f);
    ASSERT_EQ(Pet(0).index, 3u);
    EXPECT_EQ(Pet(0).GetCurrentState()->alpha, 255) << "a blocked resting state starts opaque";
}

TEST_F(PetBehaviourTest, TheClickGateLetsOneReactionRunUntilItsInformationDialogShows) {
    animations.known = {"react"};
    WriteLayout("info_kids.xml", Ctrl("info_dialog", "<type>Text</type><id>1</id>") +
                                     Ctrl("info_dialog_desc", "<type>Text</type><id>2</id>") +
                                     Ctrl("InfoImage", "<type>BackGround</type><id>3</id>"));
    WriteLayout("screen.xml", Ctrl("info", "<type>Dialog</type><visible>0</visible><ext_path>info_kids.xml</ext_path>", "TestDialog"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    const std::string resting = "<sound_click>tap</sound_click>";
    const std::string reaction = "<animation>react</animation><text_info_dialog>Title</text_info_dialog>"
                                 "<text_info_dialog_desc>Desc</text_info_dialog_desc><background_dialog>pic</background_dialog>";
    // Index 3 is the resting state with the click sound, index 4 the reaction with the animation
    // and the texts for the information dialog.
    const std::string pet = States({"", "", "", resting, reaction});
    MakeDialog("<Object><name>a</name>" + pet + "</Object><Object><name>b</name>" + pet + "</Object>");
    // Puts both pets at rest directly, without going through a revival, and names the dialog that
    // a finished reaction opens.
    for (size_t i : {0u, 1u}) {
        Pet(i).infoDialogName = "info";
        Pet(i).index = 3;
        Pet(i).LoadResources(resources.get());
    }
    // The first click takes pet 0 from 3 to 4 and closes the gate. The second finds it closed, so
    // pet 1 plays its sound but stays at 3.
    Pet(0).OnClick(dialog.get());
    Pet(1).OnClick(dialog.get());
    EXPECT_EQ(Pet(0).index, 4u);
    EXPECT_EQ(Pet(1).index, 3u) << "the gate closed with the first";
    EXPECT_EQ(sounds.started, (std::vector<std::string>{"tap", "tap"})) << "both play their click sound";
    Pet(0).Update(0.1f);
    EXPECT_FALSE(PetClickGate()) << "closed while a reaction runs";
    CBaseGui* info = Top(2, "info");
    EXPECT_FALSE(info->IsVisible());
    // The end of the animation ends the reaction. The next update returns the pet to 3, fills and
    // shows the information dialog and opens the gate.
    animations.finished.insert(Pet(0).GetCurrentState()->animationId);
    Pet(0).Update(0.1f);
    EXPECT_EQ(Pet(0).index, 3u);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_EQ(info->GetRenderPriority(), 60);
    EXPECT_EQ(info->GetControl("info_dialog")->GetText(), L"Title");
    EXPECT_EQ(info->GetControl("info_dialog_desc")->GetText(), L"Desc");
    EXPECT_NE(info->GetControl("InfoImage")->GetCurrentFrameSprite(), nullptr);
    EXPECT_TRUE(PetClickGate());
    // Repeats the click refused above; the open gate is the difference.
    Pet(1).OnClick(dialog.get());
    EXPECT_EQ(Pet(1).index, 4u) << "the gate is open again";
}

TEST_F(PetBehaviourTest, AnIterateTargetIsSetOnlyWhenItExistsAndHasTheState) {
    // Six states have the indices 0 to 5, so 5 is the last valid target and 6 is one too far.
    const std::string follower = "<Object><name>b</name>" + States({"", "", "", "", "", ""}) + "</Object>";
    for (const auto& [target, state, expected] : {std::tuple{"b", 5, 5u}, std::tuple{"nobody", 5, 0u}, std::tuple{"b", 6, 0u}}) {
        MakeDialog("<Object><name>a</name>" +
                   States({"<iterate_object name=\"" + std::string(target) + "\" state=\"" + std::to_string(state) + "\"/>", ""}) +
                   "</Object>" + follower);
        // The iterate_object stands on state 0, the one being left, so this step moves pet 0 to 1
        // and sets the target in the same call. An unknown name or index leaves the other pet at 0
        // without stopping the step.
        Pet(0).Advance();
        EXPECT_EQ(Pet(0).index, 1u);
        EXPECT_EQ(Pet(1).index, expected) << target << " " << state;
        Pet(0).Advance();
        EXPECT_EQ(Pet(0).index, 1u) << "past the last state the index stays";
    }
}

TEST_F(PetBehaviourTest, TheRandomMovieReplacesThePictureOnceItsWaitIsOver) {
    movies.known = {"blink"};
    animations.known = {"idle"};
    // Equal limits fix the random wait at exactly 1, so updates of 0.5 and 0.6 fall on either side
    // of its end.
    MakeDialog("<Object><name>a</name>" +
               States({"<sprite>pic</sprite><animation>idle</animation><random_movie>blink</random_movie>"
                       "<random_movie_wait_min_limit>1</random_movie_wait_min_limit>"
                       "<random_movie_wait_max_limit>1</random_movie_wait_max_limit>"}) +
               "</Object>");
    CPetState& state = *Pet(0).GetCurrentState();
    // The cast relies on the fixture's fake movie service having made the player.
    auto* blink = static_cast<FakeMoviePlayer*>(state.randomMoviePlayer);
    ASSERT_NE(blink, nullptr);
    Pet(0).Update(0.5f);
    EXPECT_EQ(QuadsDrawn(Pet(0)), 1) << "the picture while the wait runs";
    EXPECT_EQ(blink->rendersAt, 0);
    // Taken before the movie starts, to show that the animation stands still while it is covered.
    const int animationUpdates = animations.Updates(state.animationId);
    // 0.5 + 0.6 passes the wait of 1, so the movie takes over in this update.
    Pet(0).Update(0.6f);
    EXPECT_EQ(animations.Updates(state.animationId), animationUpdates) << "the movie covers the state";
    // Emptied so that a call recorded afterwards could come only from the drawing below.
    animations.calls.clear();
    // The fake player draws no quads of its own, so 0 means that the picture was left out; the
    // render count checked next shows that the movie was drawn.
    EXPECT_EQ(QuadsDrawn(Pet(0)), 0) << "no picture under the movie";
    EXPECT_EQ(blink->rendersAt, 1);
    EXPECT_TRUE(animations.calls.empty()) << "nor the animation";
    // The next update notices the end and sets a fresh wait of 1, without taking its own 0.1 off.
    // The picture then shows again until that wait is over.
    blink->finished = true;
    Pet(0).Update(0.1f);
    EXPECT_FLOAT_EQ(state.randomWait, 1) << "a finished movie is re-armed";
    EXPECT_EQ(QuadsDrawn(Pet(0)), 1);
}

}  // namespace
