// The real program on a copy of the demo game, heard: the garden's two tunes both belong to the
// garden's game; the one chosen first plays once (it starts while the garden loads, silent until
// its fade-in runs) and, when it has ended, the sound manager takes the next back music from the
// garden's music list, the other tune, and so on. So both tunes are heard, in the first run and
// again when the program is started anew on the same player data; without the music list as the
// playlist the garden stays silent once its first tune has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

constexpr double kMusicMixRate = 44100;
constexpr double kMusicMixPi = 3.14159265358979323846;

// The strength of one frequency over frames [begin, end) of the mix (both channels together), by
// the Goertzel filter, per sample.
double ToneStrength(const std::vector<int16_t>& mix, double hz, size_t begin, size_t end) {
    const double k = 2 * std::cos(2 * kMusicMixPi * hz / kMusicMixRate);
    double s1 = 0, s2 = 0;
    for (size_t i = begin; i < end; ++i) {
        const double x = (mix[2 * i] + mix[2 * i + 1]) * 0.5;
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return end > begin ? std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(end - begin) : 0.0;
}

// The day tune plays G4 (392 Hz) and never A3; the dusk tune opens and ends on A3 (220 Hz) and
// never plays G4, nor does either have a partial there. 350 Hz is neither tune's.
constexpr double kDayHz = 392.0, kDuskHz = 220.0, kNeitherHz = 350.0;

// Whether the tone stands out in some half second of the mix: there it is more than 20 times as
// strong as the frequency neither tune has. Each half second is judged on its own, so the clicks
// of a mix that fell behind on a busy machine, which spread over every frequency, spoil only the
// half seconds they fall in.
bool ToneHeard(const std::vector<int16_t>& mix, double hz) {
    const size_t frames = mix.size() / 2;
    const size_t window = static_cast<size_t>(kMusicMixRate / 2);
    for (size_t begin = 0; begin + window <= frames; begin += window) {
        const double tone = ToneStrength(mix, hz, begin, begin + window);
        if (tone > 20 * ToneStrength(mix, kNeitherHz, begin, begin + window)) return true;
    }
    return false;
}

// The copy: both tunes of the garden's "MusicArray" are the garden game's (0); a first entry for
// a game the garden does not have names an undeclared track, so that the location's own channel at
// its set-up plays nothing; the pause between tracks is half a second; the menu's music is a
// missing file, so that the mix holds the garden's music alone.
void MusicCopy(const DemoGameCopy& game) {
    game.Replace("data/Maps/garden/main.xml",
                 "<MusicArray size=\"2\"><action>garden_day_mus|0</action><action>garden_dusk_mus|1</action></MusicArray>",
                 "<MusicArray size=\"3\"><action>quiet_mus|9</action><action>garden_day_mus|0</action>"
                 "<action>garden_dusk_mus|0</action></MusicArray>");
    game.Replace("Data/Game_Param.xml", "</Game_Params>", "<pause_between_sound>0.5</pause_between_sound></Game_Params>");
    game.Replace("Data/Scripts/Sounds/SettingsSounds.xml",
                 "<Name>DefaultBackMusic</Name>\n    <Value>Data/Sounds/theme.wav</Value>",
                 "<Name>DefaultBackMusic</Name>\n    <Value>Data/Sounds/none.wav</Value>");
}

void ExpectBothTunes(const std::vector<int16_t>& mix, const char* when) {
    ASSERT_GT(mix.size(), 2 * 44100u) << when;
    EXPECT_TRUE(ToneHeard(mix, kDayHz)) << when << ": the day tune";
    EXPECT_TRUE(ToneHeard(mix, kDuskHz)) << when << ": the dusk tune";
}

// Seconds of the mix after the first half second in which a tune stands out; 0 when none does.
double SecondsAfterTheFirstTune(const std::vector<int16_t>& mix) {
    const size_t frames = mix.size() / 2;
    const size_t window = static_cast<size_t>(kMusicMixRate / 2);
    for (size_t begin = 0; begin + window <= frames; begin += window) {
        const double neither = 20 * ToneStrength(mix, kNeitherHz, begin, begin + window);
        if (ToneStrength(mix, kDayHz, begin, begin + window) > neither ||
            ToneStrength(mix, kDuskHz, begin, begin + window) > neither)
            return double(frames - begin) / kMusicMixRate;
    }
    return 0;
}

// The mixer plays at the pace of the sound device (the disk driver writes about four times real
// time, less on a busy machine), the game at the pace of its frames: in a fast build or on a busy
// machine the frames run far ahead of the mix, and a run of 3600 frames may end before the mix
// has reached the second tune. A mix that ends less than kTunesSeconds after the first tune (two
// tunes of four seconds, the pause between them and their fades) cannot tell whether the second
// follows; the run is made again with more frames, each attempt on fresh player data from
// `player`. The mix of the first run long enough, else of the last.
constexpr double kTunesSeconds = 12.0;
constexpr int kTunesFirstFrames = 3600, kTunesMostFrames = 60000, kTunesAttempts = 4;

std::vector<int16_t> HeardLongEnough(const std::function<DemoPlayerData&(int attempt)>& player,
                                     const std::vector<std::string>& args, const std::string& tag) {
    std::vector<int16_t> mix;
    int frames = kTunesFirstFrames;
    for (int attempt = 0; attempt < kTunesAttempts; ++attempt) {
        mix.clear();
        player(attempt).RunHearing(tag + std::to_string(attempt), {frames}, args, &mix);
        const double after = SecondsAfterTheFirstTune(mix);
        if (after >= kTunesSeconds) break;
        // The mix ran at about `seconds / frames` a frame: the frames for the seconds still
        // missing, half as many again, on top.
        const double seconds = std::max(1.0, double(mix.size() / 2) / kMusicMixRate);
        const double more = std::clamp(1 + 1.5 * (kTunesSeconds - after) / seconds, 1.5, 8.0);
        frames = std::min(kTunesMostFrames, static_cast<int>(frames * more));
    }
    return mix;
}

// "Play" (70) and the tutorial's "Skip" (190); the garden's music starts as the garden shows and
// the run goes on long enough for both tunes (four seconds each) to play. Started again, "Play"
// goes straight back to the garden.
TEST(DemoBackMusic, ABackMusicThatPlaysOnceIsFollowedByTheNext) {
    DemoPlayerData setup("back_music_setup");
    const DemoGameCopy game(std::filesystem::path(setup.ProfileFolder()).parent_path().parent_path() / "game");
    MusicCopy(game);
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:802,510"})) args.push_back(event);
    // A new player for each attempt of the first run; the last one's saved game for the second.
    std::unique_ptr<DemoPlayerData> player;
    const std::vector<int16_t> mix = HeardLongEnough(
        [&player](int attempt) -> DemoPlayerData& {
            player = std::make_unique<DemoPlayerData>("back_music_" + std::to_string(attempt));
            return *player;
        },
        args, "first");
    ExpectBothTunes(mix, "the first run");

    std::vector<std::string> again = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322"})) again.push_back(event);
    const std::vector<int16_t> secondMix =
        HeardLongEnough([&player](int) -> DemoPlayerData& { return *player; }, again, "again");
    ExpectBothTunes(secondMix, "after a new start");
}

// A misspelt track in the garden's music list is named once in the game log with the location's
// file (the sound list does not hold it), where the data author mends it.
TEST(DemoBackMusic, AMisspeltTrackOfTheMusicListIsNamedWithItsFile) {
    DemoPlayerData player("back_music_misspelt");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/garden/main.xml", "<action>garden_day_mus|0</action>", "<action>garden_dya_mus|0</action>");
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:802,510"})) args.push_back(event);
    std::vector<int16_t> mix;
    player.RunHearing("misspelt", {900}, args, &mix);
    const std::string log = player.GameLog();
    size_t lines = 0;
    for (size_t at = log.find("\"garden_dya_mus\""); at != std::string::npos; at = log.find("\"garden_dya_mus\"", at + 1)) {
        const size_t begin = log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
        const std::string line = log.substr(begin, log.find('\n', at) - begin);
        EXPECT_NE(line.find("data/Maps/garden/main.xml"), std::string::npos) << line;
        EXPECT_NE(line.find("unknown"), std::string::npos) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << log;
}

}  // namespace
