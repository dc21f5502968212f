// The garden's back music: two short generated loops, one for the garden's own game and one for
// its other game, named in the garden's "MusicArray" and declared in the sound settings.
#include <cmath>
#include <cstdint>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kMusicRate = 22050;
constexpr double kMusicPi = 3.14159265358979323846;

// Eight soft notes of a scale, each half a second with a swell, so the loop starts and ends silent.
std::vector<float> MusicLoop(const int (&notes)[8]) {
    const int noteFrames = kMusicRate / 2;
    std::vector<float> out(static_cast<size_t>(noteFrames) * 8, 0.0f);
    for (int n = 0; n < 8; ++n) {
        const double hz = 440.0 * std::pow(2.0, (notes[n] - 69) / 12.0);
        for (int i = 0; i < noteFrames; ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            const double swell = std::sin(kMusicPi * t / 0.5);
            const double tone = std::sin(2 * kMusicPi * hz * t) + 0.25 * std::sin(4 * kMusicPi * hz * t);
            out[static_cast<size_t>(n * noteFrames + i)] = static_cast<float>(0.2 * swell * tone);
        }
    }
    return out;
}

}  // namespace

DEMO_STEP(location_music) {
    const int day[8] = {60, 64, 67, 72, 67, 64, 62, 60};
    const int dusk[8] = {57, 60, 64, 69, 64, 60, 59, 57};
    const auto dayWav = demo::MonoWav(MusicLoop(day), kMusicRate);
    const auto duskWav = demo::MonoWav(MusicLoop(dusk), kMusicRate);
    return demo::WriteBytes(root / "Data" / "Sounds" / "garden_day.wav", dayWav.data(), dayWav.size()) &&
           demo::WriteBytes(root / "Data" / "Sounds" / "garden_dusk.wav", duskWav.data(), duskWav.size());
}
