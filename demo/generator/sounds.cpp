// The demo's sounds: a calm back-music loop of synthesized chords, a click for buttons, and the
// sound settings file that declares them by name.
#include <cmath>
#include <cstdint>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Four bars (C, A minor, F, G), each chord two seconds of soft sines with a slow swell, and a
// plucked arpeggio on top; the loop ends where it starts (silence at both ends of every chord).
std::vector<float> ChordLoop() {
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const double barSeconds = 2.0;
    const int barFrames = static_cast<int>(barSeconds * kRate);
    std::vector<float> out(static_cast<size_t>(barFrames) * 4, 0.0f);
    for (int bar = 0; bar < 4; ++bar) {
        for (int i = 0; i < barFrames; ++i) {
            double t = static_cast<double>(i) / kRate;
            double swell = std::sin(kPi * t / barSeconds);  // 0 at both ends of the bar
            double pad = 0;
            for (int n : chords[bar]) pad += std::sin(2 * kPi * NoteHz(n) * t) + 0.3 * std::sin(4 * kPi * NoteHz(n) * t);
            // Arpeggio: the chord's notes an octave up, a new note every quarter second.
            int step = static_cast<int>(t / 0.25);
            double since = t - step * 0.25;
            double pluck = std::sin(2 * kPi * NoteHz(chords[bar][step % 3] + 12) * t) * std::exp(-since * 9.0);
            out[static_cast<size_t>(bar * barFrames + i)] = static_cast<float>(0.09 * pad * swell + 0.18 * pluck * swell);
        }
    }
    return out;
}

// A short wooden click: a decaying 1.2 kHz tone with a little noise in its first milliseconds.
std::vector<float> Click() {
    std::vector<float> out(static_cast<size_t>(kRate * 0.06));
    uint32_t seed = 12345;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        double noise = (static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * std::exp(-t * 400.0);
        out[i] = static_cast<float>(0.6 * std::sin(2 * kPi * 1200.0 * t) * std::exp(-t * 70.0) + 0.5 * noise);
    }
    return out;
}

}  // namespace

DEMO_STEP(sounds) {
    auto theme = demo::MonoWav(ChordLoop(), kRate);
    auto click = demo::MonoWav(Click(), kRate);
    return demo::WriteBytes(root / "Data" / "Sounds" / "theme.wav", theme.data(), theme.size()) &&
           demo::WriteBytes(root / "Data" / "Sounds" / "click.wav", click.data(), click.size()) &&
           demo::WriteText(root / "Data" / "Scripts" / "Sounds" / "SettingsSounds.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Settings>
  <Item>
    <Name>DefaultBackMusic</Name>
    <Value>Data/Sounds/theme.wav</Value>
  </Item>
  <Item>
    <Name>theme_mus</Name>
    <Value>Data/Sounds/theme.wav</Value>
  </Item>
  <Item>
    <Name>GameStart</Name>
    <Value>Data/Sounds/click.wav</Value>
  </Item>
  <Item>
    <Name>click</Name>
    <Value>Data/Sounds/click.wav</Value>
  </Item>
  <Item>
    <Name>button_click</Name>
    <Value>Data/Sounds/click.wav</Value>
  </Item>
  <Item>
    <Name>btn_over</Name>
    <Value>Data/Sounds/over.wav</Value>
  </Item>
  <Item>
    <Name>garden_day_mus</Name>
    <Value>Data/Sounds/garden_day.wav</Value>
  </Item>
  <Item>
    <Name>garden_dusk_mus</Name>
    <Value>Data/Sounds/garden_dusk.wav</Value>
  </Item>
  <Item>
    <Name>system_sound_xo_object_found</Name>
    <Value>Data/Sounds/click.wav</Value>
  </Item>
  <Item>
    <Name>system_sound_xo_finished</Name>
    <Value>Data/Sounds/theme.wav</Value>
  </Item>
</Settings>
)");
}
