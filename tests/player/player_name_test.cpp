/*
 * Checks how sound references and text blocks take their content from the current profile's name,
 * and which first values several small records hold. The fixture puts a PauseAwareSound into the
 * media services and feeds the sound manager a made-up settings file, so the tests can read the
 * played clips and the pause counts. Time passes only through the second argument of PlaySoundRef,
 * so each call stands for one frame.
 */
#include "player/PlayerName.h"

#include <gtest/gtest.h>

#include <map>

#include "core/HandleRecords.h"
#include "data/InterfaceRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/media/SoundHost.h"
#include "engine/media/SoundManager.h"
#include "engine/text/Localization.h"
#include "player/SaveRecords.h"
#include "player/SmallRecords.h"
#include "tests/player/ProfileFixture.h"
#include "tests/support/FakePlayerHost.h"
#include "tests/support/ForgetSoundList.h"

namespace {

// Plays by name and keeps each channel's paused state.
struct PauseAwareSound : ISoundService {
    SoundChannelHandle Play(const std::string& name, bool loop, const char*) override {
        played.push_back(name);
        // A new counter for each play gives each channel its own key in the paused map.
        return SoundChannelHandle(new ref_counter);
    }
    void SetChannelVolume(ref_counter*, int) override {}
    void Stop(ref_counter*) override {}
    void FadeOutAndStop(ref_counter*) override {}
    // The map adds an unknown channel as not paused, so a channel counts as playing until Pause is
    // called on it.
    bool IsPlaying(ref_counter* c) override { return !paused[c]; }
    bool IsPaused(ref_counter* c) override { return paused[c]; }
    void Pause(ref_counter* c) override {
        paused[c] = true;
        ++pauses;
    }
    void Resume(ref_counter* c) override {
        paused[c] = false;
        ++resumes;
    }
    std::vector<std::string> played;
    std::map<ref_counter*, bool> paused;
    // These count calls, not paused channels, so pausing an already paused channel again would
    // show.
    int pauses = 0, resumes = 0;
};

class PlayerNameTest : public ProfileFixture {
public:
    void SetUp() override {
        ProfileFixture::SetUp();
        GetMediaServices().sound = &sound;
        DeclareSounds({"voice_sym_z_voc", "voice_sym_n_voc", "voice_sym_é_voc"});
    }
    void TearDown() override {
        // The made-up sounds and host are taken out of the shared sound manager so that later
        // tests don't meet them.
        ForgetSoundList();
        GetSoundManager().SetHost(DefaultSoundHost());
        // The service is a member of this fixture, so the pointer would dangle once the test
        // object is gone.
        GetMediaServices().sound = nullptr;
        ProfileFixture::TearDown();
    }
    // The sound manager's declared sounds are exactly these.
    static void DeclareSounds(std::initializer_list<const char*> names) {
        std::string xml = "<Settings>";
        for (const char* name : names) xml += std::string("<Item><Name>") + name + "</Name><Value>s.wav</Value></Item>";
        xml += "</Settings>";
        SoundHost host = DefaultSoundHost();
        // The lambda keeps its own copy of xml because the host stays in use after this function
        // returns. It gives the same bytes for whatever file name is asked.
        host.loadFile = [xml](const std::string&, std::string& bytes) {
            bytes = xml;
            return true;
        };
        host.log = [](const std::string&) {};
        GetSoundManager().SetHost(host);
        GetSoundManager().ReadSettings("sounds.xml");
    }
    void Current(const wchar_t* name) {
        // A failed ASSERT leaves only this helper: the profile is then not selected, but the
        // calling test runs on.
        ASSERT_NE(M().AddProfile(name, "Recruit"), nullptr);
        M().SelectProfile(name);
    }
    static CSoundRef Ref(const std::string& name, bool repeat) {
        CSoundRef ref;
        ref.soundName = name;
        ref.randomMin = ref.randomMax = 2.0f;  // without an engine the period is its lower bound
        ref.started = true;
        ref.randomValue = 2.0f;  // as CSoundRef::Start leaves it
        ref.flags[kSoundRefRepeatFlag] = repeat;
        return ref;
    }

    PauseAwareSound sound;
    FakePlayerHost host;
};

TEST_F(PlayerNameTest, ThePlayerSymbolIsTheInitialOfTheName) {
    struct Case {
        const wchar_t* profile;  // null: no profile
        const char* clip;
    };
    // Leading digits are skipped and the letter is lowered, so "12Zed" gives z. A name with no
    // letter, or with a letter that has no declared clip, falls back to n.
    const Case cases[] = {
        {L"12Zed", "voice_sym_z_voc"},
        {L"123", "voice_sym_n_voc"},
        {L"Bob", "voice_sym_n_voc"},  // no clip for b
        {L"9éva", "voice_sym_é_voc"},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip ? c.clip : "no profile");
        // The profile of the case before must go, or the case without a profile would still find
        // one.
        M().Reset();
        sound.played.clear();
        if (c.profile) Current(c.profile);
        EXPECT_EQ(PlayerSymbolClip(), c.clip ? c.clip : "");
        CSoundRef ref = Ref(kPlayerSymbolSound, false);
        // The elapsed 2.0 uses up the whole wait set by Ref, so a single call is enough to play.
        // What is played is the clip, not the reference's own sound name.
        PlaySoundRef(ref, 2.0f);
        EXPECT_EQ(sound.played, c.clip ? std::vector<std::string>{c.clip} : std::vector<std::string>{});
    }
}

TEST_F(PlayerNameTest, AReferenceWithoutRepeatPlaysOnce) {
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeat" : "once");
        sound.played.clear();
        CSoundRef ref = Ref("bird", repeat);
        // Of the wait of 2.0, 0.5 is left after this call and nothing plays; the next call brings
        // it to 0, plays the sound and sets the wait back to 2.0.
        PlaySoundRef(ref, 1.5f);
        EXPECT_TRUE(sound.played.empty());
        PlaySoundRef(ref, 0.5f);
        EXPECT_EQ(sound.played.size(), 1u);
        EXPECT_TRUE(ref.secondChannel);
        EXPECT_FLOAT_EQ(ref.randomValue, 2.0f);
        // Four frames of 1.0 run through the wait of 2.0 twice, so a repeating reference plays two
        // more times, 3 in all, and the other stays at 1.
        for (int frame = 0; frame < 4; ++frame) PlaySoundRef(ref, 1.0f);
        EXPECT_EQ(sound.played.size(), repeat ? 3u : 1u);
    }
    CSoundRef looping = Ref("rain", true);
    looping.loop = true;
    // The elapsed 5.0 is well past the wait, so only the loop flag holds the sound back. The three
    // entries counted below are those of the repeat pass above.
    PlaySoundRef(looping, 5.0f);
    EXPECT_EQ(sound.played.size(), 3u) << "a looping reference never plays here";
}

TEST_F(PlayerNameTest, TheMiniWindowPausesAndResumesEachChannelOnce) {
    bool open = false, active = true;
    // Both lambdas read this test's locals by reference, so the flags can change between frames,
    // but the lambdas must not be called after the test ends.
    GetPlayerHost().additionalGameInMiniWindow = [&] { return open; };
    GetPlayerHost().windowActive = [&] { return active; };
    CSoundRef ref = Ref("bird", false);
    // The six calls below add up to 0.6, so a wait of 100 keeps the sound itself from playing and
    // leaves only the pausing to see.
    ref.randomValue = 100.0f;
    ref.flags[kSoundRefMiniGamePauseFlag] = true;
    ref.channel = SoundChannelHandle(new ref_counter);
    ref.secondChannel = SoundChannelHandle(new ref_counter);
    open = true;
    // Each of the two channels is paused in the first frame, and the second frame adds nothing: 2
    // pauses, not 4.
    PlaySoundRef(ref, 0.1f);
    PlaySoundRef(ref, 0.1f);
    EXPECT_EQ(sound.pauses, 2);
    active = false;
    open = false;
    PlaySoundRef(ref, 0.1f);
    EXPECT_EQ(sound.resumes, 0) << "an inactive window changes nothing";
    active = true;
    PlaySoundRef(ref, 0.1f);
    PlaySoundRef(ref, 0.1f);
    EXPECT_EQ(sound.resumes, 2);
    // Without the flag an open mini window no longer pauses the channels, so the count stays at 2.
    ref.flags[kSoundRefMiniGamePauseFlag] = false;
    open = true;
    PlaySoundRef(ref, 0.1f);
    EXPECT_EQ(sound.pauses, 2);
}

// Answers with a null font unless one is set and notes each name asked for, so a test can see that
// a lookup took place.
struct FontSource : ITextFontSource {
    ITextFont* GetTextFont(const std::string& name) override {
        asked.push_back(name);
        return font;
    }
    ITextFont* font = nullptr;
    std::vector<std::string> asked;
};

TEST_F(PlayerNameTest, UserNameTakesTheProfileNameInEveryPlace) {
    CTextBlock block;
    block.key = "Hi USERNAME, USERNAME!";
    block.fontName = "no_such_font";
    // With no profile the token becomes an empty text, and the commas around it stay.
    ReplaceUserName(block, nullptr);
    EXPECT_EQ(block.text, L"Hi , !");
    EXPECT_FALSE(block.control) << "no list font of that name";

    Current(L"Zoë");
    FontSource fonts;
    // The text no longer holds a token after the first call. The second replacement works because
    // it starts from the key, which is left as it was.
    ReplaceUserName(block, &fonts);
    EXPECT_EQ(block.text, L"Hi Zoë, Zoë!");
    EXPECT_EQ(block.key, "Hi USERNAME, USERNAME!");
    EXPECT_EQ(fonts.asked, std::vector<std::string>{"no_such_font"});

    CTextBlock plain;
    plain.text = L"kept";
    ReplaceUserName(plain, nullptr);
    EXPECT_EQ(plain.text, L"kept") << "no token, no lookup";
}

TEST_F(PlayerNameTest, NewRecordsHoldTheirFirstValues) {
    CTextBlock block;
    EXPECT_EQ(block.alignText, "TS_ALIGNLEFT | TS_ALIGNTOP");
    EXPECT_FLOAT_EQ(block.width, 400.0f);
    EXPECT_FLOAT_EQ(block.height, 16.0f);
    EXPECT_FLOAT_EQ(block.scale, 1.0f);
    EXPECT_EQ(block.layoutInt, 0);
    EXPECT_EQ(block.font, nullptr);

    NamedPoint point;
    // The fields are changed first so that NamedPointInit has something to put back; the result
    // must equal a newly made NamedPoint.
    point.name = "x";
    point.flagA = false;
    point.point = {1, 1};
    point.texts = {"t"};
    NamedPointInit(point);
    EXPECT_EQ(point, NamedPoint{});
    EXPECT_TRUE(point.flagA && point.flagB);
    EXPECT_FLOAT_EQ(point.point.x, 9999.0f);

    SpecificDialog dialog;
    dialog.path_dlg = "d";
    dialog.movie_hide_nameObject = true;
    SpecificDialogInit(dialog);
    EXPECT_TRUE(dialog.path_dlg.empty() && dialog.movie.empty() && dialog.movie_hide_this.empty());
    EXPECT_FALSE(dialog.movie_hide_nameObject || dialog.hide_only_sprite);

    CVisibleGameGui gui;
    EXPECT_TRUE(gui.Location.empty());
    EXPECT_FALSE(gui.free_play);
    EXPECT_EQ(gui.n, -1);
    EXPECT_TRUE(gui.ctrls.empty());
}

}  // namespace
