// The extras' music page over the program's sound manager with a recording sound device: panels
// copied per track, one track at a time over the paused back music, a track ending by itself (the
// back music stays paused), the back music back when the page closes over a held track, stop, the
// buttons finding their track by its place in the list, and the track's
// ".mp3" twin saved into the player's "Exports/" after the confirmation that shows its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/EventManager.h"
#include "engine/media/SoundManager.h"
#include "engine/sound/SoundDevice.h"
#include "engine/text/Utf8.h"
#include "gui/CheckBox.h"
#include "gui/StatusCheck.h"
#include "meta/extras/ExtraDialog.h"
#include "meta/extras/ExtraMusicCtrl.h"
#include "meta/extras/ExtrasExport.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

// Channels that play until stopped or moved to their end; every sample loads.
class MusicRecordingDevice final : public SoundDevice {
public:
    // The defaults describe a channel that plays from the start of a ten second sound. Nothing
    // advances the position; the tests set it, so position 5 means half played and 10 means at the
    // end.
    struct Channel {
        int volume = 0;
        bool paused = false;
        bool stopped = false;
        float position = 0;
        float length = 10;
    };
    // Every load gives the same handle without looking at the file, so tracks play here even if
    // their sound file is not on disk.
    HEFFECT Effect_LoadMulti(const char*, uint32_t) override { return 1; }
    void Effect_FreeMulti(HEFFECT) override {}
    HCHANNEL Effect_PlayMulti(HEFFECT, bool, int volume, bool) override {
        // Handles count up from 1, so 0 is never given out and no channel reuses the record of
        // another.
        channels[++last].volume = volume;
        return last;
    }
    void Channel_SetVolume(HCHANNEL c, int v) override { channels[c].volume = v; }
    int Channel_GetVolume(HCHANNEL c) override { return channels[c].volume; }
    void Channel_Pause(HCHANNEL c) override { channels[c].paused = true; }
    void Channel_Resume(HCHANNEL c) override { channels[c].paused = false; }
    // A stopped channel keeps its record, so a test can still ask about it after the player has
    // let it go.
    void Channel_Stop(HCHANNEL c) override { channels[c].stopped = true; }
    // The position is not considered: a channel at its end still reports that it plays. The code
    // under test therefore has to notice the end by comparing position with length.
    bool Channel_IsPlaying(HCHANNEL c) override { return !channels[c].stopped && !channels[c].paused; }
    bool Channel_IsPaused(HCHANNEL c) override { return channels[c].paused; }
    float Channel_GetLength(HCHANNEL c) override { return channels[c].length; }
    float Channel_GetPos(HCHANNEL c) override { return channels[c].position; }
    void Channel_SetPos(HCHANNEL c, float s) override { channels[c].position = s; }

    std::map<HCHANNEL, Channel> channels;
    HCHANNEL last = 0;
};

// Names as the items use them, each with its sound file. The names, not the files, are what
// music_name refers to.
const char* const kMusicSounds =
    "<Settings><Item><Name>day_mus</Name><Value>Sounds/day.ogg</Value></Item>"
    "<Item><Name>night_mus</Name><Value>Sounds/night.ogg</Value></Item>"
    "<Item><Name>theme_mus</Name><Value>Sounds/theme.ogg</Value></Item></Settings>";

std::string MusicFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ExtrasMusicTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        SoundManager& sound = GetSoundManager();
        SoundHost soundHost;
        // Answers any path with the same settings text, so "sounds.xml" need not exist.
        soundHost.loadFile = [](const std::string&, std::string& bytes) {
            bytes = kMusicSounds;
            return true;
        };
        sound.SetHost(soundHost);
        // The device has to be in place before the first channel is created, since that channel
        // must get its record here.
        sound.SetDevice(&device);
        ASSERT_TRUE(sound.ReadSettings("sounds.xml"));
        // Plays at 50, while the player's music volume is set to 70 below, so the two volumes
        // cannot be mistaken for each other.
        back = sound.CreateChannel("theme_mus", true, 50, true, "");
        sound.SwitchBackMusic(back);
        ASSERT_EQ(sound.GetBackMusic(), back);

        // The two files of the day track differ in content, so a test can tell which one was
        // copied. The night track has neither file, which makes saving it fail.
        Write("Sounds/day.mp3", "ID3 the day track");
        Write("Sounds/day.ogg", "OggS the day track");
        // The tracks are numbered 0, 1, 2 in list order; the locked track 0 stands first.
        WriteGroups({"<Group type=\"ET_MUSIC\" enabled=\"1\">"
                     "<element id=\"0\" enabled=\"0\" music_name=\"day_mus\" pos_x=\"300\"/>"
                     "<element id=\"1\" enabled=\"1\" music_name=\"day_mus\" title=\"wall2\" pos_x=\"100\" pos_y=\"40\" "
                     "save_filename=\"day.mp3\" anim_name=\"day_anim\" anim_pos_x=\"5\" anim_pos_y=\"6\"/>"
                     "<element id=\"2\" enabled=\"1\" music_name=\"night_mus\" save_filename=\"night.mp3\" "
                     "anim_name=\"night_anim\" anim_pos_x=\"9\"/>"
                     "</Group>"});
        // The control names are fixed: the code looks up the title, the buttons and the progress
        // bar of a panel under exactly these names.
        WriteLayout("panel_kids.xml", Ctrl("Title", "<type>Text</type><id>1</id>") +
                                          Ctrl("ButtonPlay", "<type>Button</type><id>2</id>") +
                                          Ctrl("ButtonStop", "<type>Button</type><id>3</id>") +
                                          Ctrl("ButtonSave", "<type>Button</type><id>4</id>") +
                                          Ctrl("music_progress_status_check", "<type>StatusCheck</type><id>5</id>", "CStatusCheck"));
        // The template is hidden and has a place of its own, (7, 9), which a panel keeps if its
        // track gives no full position.
        WriteLayout("music_kids.xml", Ctrl(CExtraMusicCtrl::kPanelTemplate,
                                           "<type>BackGround</type><id>1</id><pos x=\"7\" y=\"9\"/><visible>0</visible>"
                                           "<ext_path>panel_kids.xml</ext_path>"));
        WriteLayout("page_kids.xml",
                    Ctrl("tracks", "<type>BackGround</type><id>1</id><ext_path>music_kids.xml</ext_path>", "CExtraMusicCtrl"));
        WriteLayout("confirm_kids.xml", Ctrl("save_music_to_path", "<type>Text</type><id>1</id>"));
        // The extras menu with its own copy of the panel template.
        WriteLayout("extra_kids.xml",
                    Ctrl(CExtraMusicCtrl::kPanelTemplate, "<type>BackGround</type><id>1</id><pos x=\"7\" y=\"9\"/><visible>0</visible>"
                                                          "<ext_path>panel_kids.xml</ext_path>") +
                        Ctrl("btn_music", "<type>CheckBox</type><id>2</id>", "CCheckBox") +
                        Ctrl("btn_wallpapers", "<type>CheckBox</type><id>3</id>", "CCheckBox") +
                        Ctrl("title_music", "<type>Text</type><id>4</id><visible>0</visible>") +
                        Ctrl("hidden_text_count", "<type>Text</type><id>5</id>") +
                        Ctrl("minigame_text_count", "<type>Text</type><id>6</id>"));
        StartExtras(Ctrl("extra_dialog", "<type>Dialog</type><visible>0</visible><ext_path>extra_kids.xml</ext_path>",
                         "CExtraDialog") +
                    Ctrl("page", "<type>Dialog</type><visible>0</visible><ext_path>page_kids.xml</ext_path>", "TestDialog") +
                    Ctrl(CExtraMusicCtrl::kConfirmDialog,
                         "<type>Dialog</type><visible>0</visible><ext_path>confirm_kids.xml</ext_path>", "TestDialog"));
        Player(L"Anna")->m_Options.m_nMusicVolume = 70;
        page = dynamic_cast<CXDialog*>(Top(2, "page"));
        ASSERT_NE(page, nullptr);
        GetGuiManager().currentLayer = 2;
        tracks = dynamic_cast<CExtraMusicCtrl*>(page->GetControl("tracks"));
        ASSERT_NE(tracks, nullptr);
        // Called by hand before any test shows the page.
        tracks->LoadParams();
    }
    // The order matters. The controls go first, while the sound manager they may still use is
    // working; then the manager shuts down while it still has its device; only then is the device
    // taken away, because it is a member of this fixture and dies with it.
    void TearDown() override {
        page = nullptr;
        ResetGuiManagerForTest();
        SoundManager& sound = GetSoundManager();
        sound.Shutdown();
        sound.SetDevice(nullptr);
        sound.SetHost(SoundHost{});
        ExtrasFixture::TearDown();
    }
    CBaseGui* Button(int id, const char* name) {
        // A missing panel gives null here, while Progress below uses its panel unchecked and needs
        // the page to be open.
        CBaseGui* panel = tracks->FindPanel(id);
        return panel ? panel->GetControl(name) : nullptr;
    }
    static void Click(CBaseGui* button) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(button)); }
    // Gives the device's record of a channel. It works for stopped channels too, as long as the
    // test keeps its own pointer to the channel. The reference stays valid when more channels are
    // added, since map entries do not move.
    MusicRecordingDevice::Channel& Engine(const SoundChannelPtr& channel) { return device.channels[channel->engineChannel]; }
    bool BackPaused() { return Engine(back).paused; }
    float Progress(int id) {
        return dynamic_cast<CStatusCheck*>(tracks->FindPanel(id)->GetControl("music_progress_status_check"))->GetValue();
    }

    MusicRecordingDevice device;
    SoundChannelPtr back;
    CXDialog* page = nullptr;
    CExtraMusicCtrl* tracks = nullptr;
};

TEST_F(ExtrasMusicTest, APanelPerTrackNamedByIdPlacedByBothCoordinatesAndLockedOnesDisabled) {
    page->Show();
    // The locked track gets a panel as well; only its buttons are disabled.
    ASSERT_EQ(tracks->panels.size(), 3u);
    EXPECT_EQ(tracks->panels[0]->name, "music_element_panel_0");
    EXPECT_EQ(tracks->panels[1]->name, "music_element_panel_1");
    EXPECT_TRUE(tracks->panels[1]->IsVisible());
    EXPECT_EQ(tracks->panels[1]->GetControl("Title")->GetText(), L"A new wallpaper");
    EXPECT_FLOAT_EQ(tracks->panels[1]->position.x, 100);
    EXPECT_FLOAT_EQ(tracks->panels[1]->position.y, 40);
    EXPECT_FLOAT_EQ(tracks->panels[0]->position.x, 7) << "pos_x without pos_y leaves the template's place";
    EXPECT_FLOAT_EQ(tracks->panels[0]->position.y, 9);
    for (const char* name : {"ButtonPlay", "ButtonStop", "ButtonSave"}) {
        EXPECT_FALSE(Button(0, name)->IsEnabled()) << name;
        EXPECT_TRUE(Button(1, name)->IsEnabled()) << name;
        // Each button carries the number of its track, which is how a click finds the track it
        // belongs to.
        EXPECT_EQ(Button(2, name)->GetParamValue("extra_element_id_param"), "2");
    }
    EXPECT_TRUE(Button(1, "ButtonPlay")->IsVisible());
    EXPECT_FALSE(Button(1, "ButtonStop")->IsVisible());
    EXPECT_FALSE(tracks->GetControl(CExtraMusicCtrl::kPanelTemplate)->IsVisible()) << "the template stays as it was";

    page->Close(1);
    EXPECT_TRUE(tracks->panels.empty());
    EXPECT_EQ(tracks->GetChildInterface()->controls.size(), 1u) << "only the template is left";
    // Gives the event manager a turn between closing and opening again, as a running frame would.
    GetEventManager().Update(0);
    page->Show();
    EXPECT_EQ(tracks->panels.size(), 3u) << "made again on every opening";
}

TEST_F(ExtrasMusicTest, ASecondTrackStopsTheFirstAndTheBackMusicStaysPausedUntilStop) {
    page->Show();
    Click(Button(1, "ButtonPlay"));
    ASSERT_NE(tracks->channel, nullptr);
    // The page lets go of the channel when another track starts, so the test keeps its own pointer
    // to look at it later.
    const SoundChannelPtr first = tracks->channel;
    EXPECT_EQ(tracks->playingId, 1);
    EXPECT_EQ(Engine(first).volume, 70) << "the profile's music volume";
    EXPECT_TRUE(BackPaused());
    EXPECT_FALSE(Button(1, "ButtonPlay")->IsVisible());
    EXPECT_TRUE(Button(1, "ButtonStop")->IsVisible());

    // Position 5 of length 10 must show as 50 percent.
    Engine(first).position = 5;
    tracks->Update(0);
    EXPECT_FLOAT_EQ(Progress(1), 50);

    // No stop is sent first: starting a track has to stop the one before and put that panel back
    // to its resting state.
    Click(Button(2, "ButtonPlay"));  // the third item
    EXPECT_TRUE(Engine(first).stopped);
    EXPECT_EQ(tracks->playingId, 2);
    EXPECT_FLOAT_EQ(Progress(1), 0);
    EXPECT_TRUE(Button(1, "ButtonPlay")->IsVisible());
    EXPECT_FALSE(Button(1, "ButtonStop")->IsVisible());
    // The back music must not be resumed between the two tracks, only once no track follows.
    EXPECT_TRUE(BackPaused()) << "paused throughout";

    Click(Button(2, "ButtonStop"));
    EXPECT_EQ(tracks->channel, nullptr);
    EXPECT_EQ(tracks->playingId, -1);
    EXPECT_FALSE(BackPaused());
    EXPECT_TRUE(Button(2, "ButtonPlay")->IsVisible());
    EXPECT_FALSE(Button(2, "ButtonStop")->IsVisible());
}

TEST_F(ExtrasMusicTest, ClosingResumesTheBackMusicOnlyOverAHeldTrack) {
    page->Show();
    Click(Button(1, "ButtonPlay"));
    const SoundChannelPtr playing = tracks->channel;
    page->Close(1);
    EXPECT_TRUE(Engine(playing).stopped);
    EXPECT_FALSE(BackPaused());

    GetEventManager().Update(0);
    page->Show();
    Click(Button(1, "ButtonPlay"));
    const SoundChannelPtr ending = tracks->channel;
    // The position now equals the length, which the next update has to take as the end of the
    // track.
    Engine(ending).position = 10;
    tracks->Update(0);
    EXPECT_EQ(tracks->channel, nullptr) << "the track ended by itself";
    EXPECT_EQ(tracks->playingId, -1);
    EXPECT_TRUE(Button(1, "ButtonPlay")->IsVisible());
    EXPECT_FLOAT_EQ(Progress(1), 0);
    EXPECT_TRUE(BackPaused()) << "an ended track does not resume the back music";
    // The page resumes the back music on closing only if it still holds a channel. The ended track
    // has already been let go, so this close changes nothing.
    page->Close(1);
    EXPECT_TRUE(BackPaused()) << "no track is held when the page closes";
}

// A button's number is the track's place in the group's list, whatever ids the items carry.
TEST_F(ExtrasMusicTest, AButtonFindsTheTrackAtThePlaceItsNumberGivesInTheList) {
    page->Show();
    ExtraGroup* group = GetExtrasManager().GetGroup(ET_MUSIC, false);
    // Turns the ids round: the items at places 0, 1 and 2 get the ids 2, 1 and 0. A search by id
    // for "0" would find the last item, while the place gives the first. The subtraction is
    // unsigned and stays in range because there are only three tracks.
    for (size_t i = 0; i < group->elements.size(); ++i) group->elements[i].id = static_cast<int>(2 - i);
    CBaseGui* button = Button(1, "ButtonPlay");
    const struct {
        const char* number;
        const ExtraElement* track;
    } cases[] = {{"0", &group->elements[0]}, {"2", &group->elements[2]}, {"3", nullptr}, {"-1", nullptr}};
    // The numbers just outside the list, 3 and -1, must give no track instead of reading past the
    // elements.
    for (const auto& c : cases) {
        button->SetParamValue("extra_element_id_param", c.number);
        EXPECT_EQ(FindTrackElement(button), c.track) << c.number;
    }
}

TEST_F(ExtrasMusicTest, SavingShowsTheExportPathAndCopiesTheMp3TwinOnlyAfterConfirmation) {
    page->Show();
    auto* confirm = dynamic_cast<CXDialog*>(Top(2, CExtraMusicCtrl::kConfirmDialog));
    const std::filesystem::path exports = ExtrasExportFolder();
    Click(Button(1, "ButtonSave"));
    EXPECT_TRUE(confirm->IsVisible());
    // The text is the full path of the file to be written, so it is known before the player
    // decides.
    EXPECT_EQ(confirm->GetControl("save_music_to_path")->GetText(), ToWide((exports / "day.mp3").string()));
    EXPECT_FALSE(std::filesystem::exists(exports / "day.mp3"));
    confirm->Close(0);
    EXPECT_FALSE(std::filesystem::exists(exports / "day.mp3")) << "cancelled";
    Click(Button(1, "ButtonSave"));
    // The copy has the content of the ".mp3" file, although the track plays from "day.ogg".
    confirm->Close(1);
    EXPECT_EQ(MusicFileText(exports / "day.mp3"), "ID3 the day track");

    // Called directly, without the dialog, so the failure is that of the copy itself.
    EXPECT_FALSE(tracks->SaveMusic(Button(2, "ButtonSave"))) << "no twin of the night track";
    EXPECT_FALSE(std::filesystem::exists(exports / "night.mp3"));
    EXPECT_EQ(TrackTwinFile("Sounds/day.ogg"), "Sounds/day.mp3");
    // Only a dot after the last slash starts an extension. The dot in the folder name "Sounds.v2"
    // stays, and ".mp3" is added to a file name that has no extension.
    EXPECT_EQ(TrackTwinFile("Sounds.v2/day"), "Sounds.v2/day.mp3");
    EXPECT_EQ(GetSoundManager().GetSoundFileName("night_mus"), "Sounds/night.ogg");
    EXPECT_EQ(GetSoundManager().GetSoundFileName("nothing"), "");
}

// The extras menu's own panels follow its playing track the same way; at the end the idle
// animation of the music data group comes back.
TEST_F(ExtrasMusicTest, TheExtrasMenusTrackEndsWithItsPanelAtRestAndTheIdleAnimation) {
    // Declared before the dialog, so it is destroyed after it and outlives the animation the
    // dialog holds.
    guitest::FakeMovies movies;
    movies.known["idle_anim"] = 1;
    // The idle animation is read from the loaded data group, which is what the argument true
    // selects, not from the player's copy.
    GetExtrasManager().GetGroup(ET_MUSIC, true)->params["anim_name"] = "idle_anim";
    GetExtrasManager().GetGroup(ET_MUSIC, true)->params["anim_pos_x"] = "12";
    GetExtrasManager().GetGroup(ET_MUSIC, true)->params["anim_pos_y"] = "34";
    page->Show();
    CExtraDialog dialog;
    CBaseGui* panel = tracks->panels[1];
    // The dialog borrows a panel that belongs to the page, which saves giving it a layout of its
    // own.
    dialog.musicPanels.push_back(panel);
    // The channel is created directly and no play button is clicked, so the state of a playing
    // track is set by hand: position, channel and the two buttons.
    SoundChannelPtr channel = GetSoundManager().CreateChannel("day_mus", false, 70, true, "");
    dialog.playingChannel = channel;
    dialog.currentPosition = 1;
    Button(1, "ButtonPlay")->SetVisible(false);
    Button(1, "ButtonStop")->SetVisible(true);
    // A position of 2.5 in a length of 10 is 25 percent, and the track is still running, so no
    // idle animation may appear yet.
    Engine(channel).position = 2.5f;
    dialog.UpdateTrack();
    EXPECT_FLOAT_EQ(Progress(1), 25);
    EXPECT_EQ(dialog.animation, nullptr);
    Engine(channel).position = 10;
    dialog.UpdateTrack();
    EXPECT_EQ(dialog.playingChannel, nullptr);
    EXPECT_EQ(dialog.currentPosition, -1);
    EXPECT_TRUE(Button(1, "ButtonPlay")->IsVisible());
    EXPECT_FALSE(Button(1, "ButtonStop")->IsVisible());
    ASSERT_NE(dialog.animation, nullptr);
    EXPECT_FLOAT_EQ(dialog.animationPosition.x, 12);
    EXPECT_FLOAT_EQ(dialog.animationPosition.y, 34);
    dialog.musicPanels.clear();  // the page owns the panel
    // The movie is destroyed while its maker still exists, and the pointer is cleared so that the
    // dialog is not left with a destroyed movie.
    movies.DestroyMovie(dialog.animation);
    dialog.animation = nullptr;
}

// The extras menu's own music view, over the same sounds and panel template.
struct ExtrasDialogMusicTest : ExtrasMusicTest {
    void SetUp() override {
        ExtrasMusicTest::SetUp();
        // Only movies with names listed here can be made, so the idle animation and those of both
        // open tracks are all listed.
        movies.known = {{"idle_anim", 1}, {"day_anim", 1}, {"night_anim", 1}};
        ExtraGroup* data = GetExtrasManager().GetGroup(ET_MUSIC, true);
        data->params["anim_name"] = "idle_anim";
        data->params["anim_pos_x"] = "12";
        data->params["anim_pos_y"] = "34";
        dialog = dynamic_cast<CExtraDialog*>(Top(2, "extra_dialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->LoadParams();
        // The marker chooses the category the dialog opens with, so it has to be set before Show.
        dialog->SetParamValue("marker", "MUSIC");
        dialog->Show();
    }
    void TearDown() override {
        // Closing comes before the base class takes the GUI and the sound down, because it stops a
        // held track and gives up the animation. It also runs after a test that has closed the
        // dialog already.
        if (dialog) dialog->Close(1);
        dialog = nullptr;
        ExtrasMusicTest::TearDown();
    }
    // The panels are kept apart from the dialog's controls, so GetControl on the dialog would not
    // find them.
    CBaseGui* Panel(int id) { return FindTrackPanel(dialog->musicPanels, id); }
    CBaseGui* Key(int id, const char* name) { return Panel(id) ? Panel(id)->GetControl(name) : nullptr; }
    // An empty string stands for no animation, so a comparison with a name fails cleanly instead
    // of using a null pointer.
    std::string Animation() { return dialog->animation ? dialog->animation->GetMovieName() : std::string(); }
    bool Ticked(const char* name) { return dynamic_cast<CCheckBox*>(dialog->GetControl(name))->GetCheck(); }

    guitest::FakeMovies movies;
    CExtraDialog* dialog = nullptr;
};

TEST_F(ExtrasDialogMusicTest, TheViewKeepsItsOwnPanelsWithTheIdleAnimationAndGivesThemUpWhenLeft) {
    ASSERT_EQ(dialog->musicPanels.size(), 3u);
    EXPECT_EQ(dialog->musicPanels[1]->name, "music_element_panel_1");
    EXPECT_FLOAT_EQ(Panel(1)->position.x, 100);
    EXPECT_EQ(Key(1, "Title")->GetText(), L"A new wallpaper");
    EXPECT_FALSE(Key(0, "ButtonPlay")->IsEnabled()) << "a locked track";
    for (CBaseGui* panel : dialog->musicPanels)
        EXPECT_EQ(std::count(dialog->GetChildInterface()->controls.begin(), dialog->GetChildInterface()->controls.end(), panel), 0)
            << "the panels are not among the dialog's controls";
    EXPECT_TRUE(dialog->GetControl("title_music")->IsVisible());
    EXPECT_FALSE(dialog->GetControl("hidden_text_count")->IsVisible());
    EXPECT_FALSE(dialog->GetControl("minigame_text_count")->IsVisible());
    EXPECT_TRUE(Ticked("btn_music"));
    EXPECT_EQ(dialog->currentPosition, -1);
    EXPECT_EQ(Animation(), "idle_anim");
    EXPECT_FLOAT_EQ(dialog->animationPosition.x, 12);
    EXPECT_FLOAT_EQ(dialog->animationPosition.y, 34);
    // The count of living movies shows that each animation is given back before or when the next
    // one is made. A leaked one would make it 2.
    EXPECT_EQ(movies.live, 1);

    dialog->SelectCategory(ET_WALLPAPERS);
    EXPECT_TRUE(dialog->musicPanels.empty());
    EXPECT_EQ(dialog->animation, nullptr);
    EXPECT_EQ(movies.live, 0);
    EXPECT_FALSE(dialog->GetControl("title_music")->IsVisible());
    EXPECT_FALSE(Ticked("btn_music"));

    // Closes only the player's copy of the group. The idle animation comes from the data group and
    // is therefore still shown.
    GetExtrasManager().GetGroup(ET_MUSIC, false)->enabled = false;
    dialog->SelectCategory(ET_MUSIC);
    EXPECT_TRUE(dialog->musicPanels.empty()) << "a closed group shows its closed picture and no panel";
    EXPECT_EQ(Animation(), "idle_anim");
}

TEST_F(ExtrasDialogMusicTest, ASecondTrackStopsTheFirstAndLeavingTheViewGivesTheBackMusicBack) {
    Click(Key(1, "ButtonPlay"));
    ASSERT_NE(dialog->playingChannel, nullptr);
    // Kept by the test, since the dialog's own pointer moves on to the second track.
    const SoundChannelPtr first = dialog->playingChannel;
    EXPECT_EQ(dialog->currentPosition, 1);
    EXPECT_EQ(Engine(first).volume, 70);
    EXPECT_TRUE(BackPaused());
    EXPECT_FALSE(Key(1, "ButtonPlay")->IsVisible());
    EXPECT_TRUE(Key(1, "ButtonStop")->IsVisible());
    EXPECT_EQ(Animation(), "day_anim");
    // The place comes from the track's anim_pos_x and anim_pos_y, not from the idle animation's 12
    // and 34.
    EXPECT_FLOAT_EQ(dialog->animationPosition.x, 5);
    EXPECT_FLOAT_EQ(dialog->animationPosition.y, 6);
    EXPECT_EQ(movies.live, 1) << "the idle animation went first";

    Engine(first).position = 5;
    dialog->Update(0);
    EXPECT_FLOAT_EQ(dynamic_cast<CStatusCheck*>(Key(1, "music_progress_status_check"))->GetValue(), 50) << "updated every frame";

    Click(Key(2, "ButtonPlay"));
    EXPECT_TRUE(Engine(first).stopped);
    EXPECT_EQ(dialog->currentPosition, 2);
    EXPECT_TRUE(Key(1, "ButtonPlay")->IsVisible());
    EXPECT_FALSE(Key(1, "ButtonStop")->IsVisible());
    EXPECT_FLOAT_EQ(dynamic_cast<CStatusCheck*>(Key(1, "music_progress_status_check"))->GetValue(), 0);
    EXPECT_TRUE(BackPaused()) << "paused throughout";
    EXPECT_EQ(Animation(), "night_anim");
    // The night track gives only anim_pos_x, with the value 9. Without the second coordinate that
    // value is not used and 0 applies.
    EXPECT_FLOAT_EQ(dialog->animationPosition.x, 0) << "one coordinate alone places it at the corner";
    EXPECT_EQ(movies.live, 1);

    Click(Key(2, "ButtonStop"));
    EXPECT_EQ(dialog->playingChannel, nullptr);
    EXPECT_EQ(dialog->currentPosition, -1);
    EXPECT_FALSE(BackPaused());
    EXPECT_TRUE(Key(2, "ButtonPlay")->IsVisible());
    EXPECT_FALSE(Key(2, "ButtonStop")->IsVisible());
    EXPECT_EQ(Animation(), "idle_anim");

    // Starts a track again, so that the close below happens over a held track, the case in which
    // the back music has to be resumed.
    Click(Key(1, "ButtonPlay"));
    const SoundChannelPtr playing = dialog->playingChannel;
    ASSERT_NE(playing, nullptr);
    dialog->Close(1);
    EXPECT_TRUE(Engine(playing).stopped) << "leaving the view stops the track";
    EXPECT_FALSE(BackPaused());
    EXPECT_EQ(GetSoundManager().GetBackMusic(), back) << "and the back music is current again";
    EXPECT_TRUE(dialog->musicPanels.empty());
    EXPECT_EQ(movies.live, 0);
}

TEST_F(ExtrasDialogMusicTest, AnEndedTrackShowsItsPlayButtonAndTheIdleAnimationWhileTheBackMusicWaits) {
    Click(Key(1, "ButtonPlay"));
    const SoundChannelPtr ending = dialog->playingChannel;
    // The end of the ten second channel; the next frame has to notice it.
    Engine(ending).position = 10;
    dialog->Update(0);
    EXPECT_EQ(dialog->playingChannel, nullptr);
    EXPECT_EQ(dialog->currentPosition, -1);
    EXPECT_TRUE(Key(1, "ButtonPlay")->IsVisible());
    EXPECT_FALSE(Key(1, "ButtonStop")->IsVisible());
    EXPECT_EQ(Animation(), "idle_anim");
    EXPECT_EQ(movies.live, 1);
    EXPECT_TRUE(BackPaused()) << "an ended track does not resume the back music";
    // Leaving the view follows the same rule as closing the page: the back music is resumed only
    // when a channel is still held, and here it was let go at the end of the track.
    dialog->SelectCategory(ET_WALLPAPERS);
    EXPECT_TRUE(BackPaused()) << "leaving the view without a held track resumes nothing";
}

TEST_F(ExtrasDialogMusicTest, SavingCopiesTheSoundFileItselfOnlyAfterConfirmation) {
    auto* confirm = dynamic_cast<CXDialog*>(Top(2, CExtraMusicCtrl::kConfirmDialog));
    const std::filesystem::path exports = ExtrasExportFolder();
    Click(Key(1, "ButtonSave"));
    EXPECT_TRUE(confirm->IsVisible());
    EXPECT_EQ(confirm->GetControl("save_music_to_path")->GetText(), ToWide((exports / "day.mp3").string()));
    confirm->Close(0);
    EXPECT_FALSE(std::filesystem::exists(exports / "day.mp3")) << "cancelled";
    Click(Key(1, "ButtonSave"));
    confirm->Close(1);
    // Here the menu differs from the music page: it copies the file the sound settings name, even
    // though the target is called "day.mp3".
    EXPECT_EQ(MusicFileText(exports / "day.mp3"), "OggS the day track") << "the played file, not an .mp3 twin";
    // The remembered button must be cleared once the dialog is answered, so that a later
    // confirmation cannot save this track again.
    EXPECT_EQ(dialog->pendingSaveButton, nullptr);

    // The night track can be played here, because the device loads anything, but "night.ogg" was
    // never written to disk, so there is nothing to copy.
    EXPECT_FALSE(dialog->SaveTrack(Key(2, "ButtonSave"))) << "the night track's file is missing";
    EXPECT_FALSE(std::filesystem::exists(exports / "night.mp3"));
    // Leaving the music view gives up the panels, so this pointer may no longer be read through.
    // The dialog has to find out from the panels it still holds that the button is not one of
    // theirs.
    CBaseGui* gone = Key(1, "ButtonSave");
    dialog->SelectCategory(ET_WALLPAPERS);
    EXPECT_FALSE(dialog->SaveTrack(gone)) << "a button whose panel went saves nothing";
}

}  // namespace
