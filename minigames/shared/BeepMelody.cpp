/*
 * Turns a note text into a sine wave buffer: RenderBeepMelody cuts the text, has BeepToken read
 * each token and appends the samples, and PlayBeepMelody hands a non-empty result to the host.
 */
#include "minigames/shared/BeepMelody.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameLists.h"

namespace {
constexpr double kBeepAmplitude = 8000.0;
constexpr double kBeepTwoPi = 6.283185307179586;

// The frequency and length of one token; a length of -1 for a token that plays nothing.
void BeepToken(const std::string& token, int& frequency, int& ms) {
    frequency = 0;
    // Stays -1 for a token with more than two parts, such as "E2:500:1", which the renderer then
    // skips.
    ms = -1;
    if (token == "#") {
        ms = kBeepPauseMs;
        return;
    }
    std::vector<std::string> parts;
    SplitString(parts, token, ":");
    if (parts.size() == 2) {
        frequency = NoteFrequency(parts[0]);
        const double length = std::atof(parts[1].c_str());
        // The length is capped before the cast, so a huge number cannot overflow the int; "E2:abc"
        // reads as 0 and is skipped.
        ms = std::isfinite(length) && length > 0.0 ? static_cast<int>(std::fmin(length, kLongestNoteMs)) : 0;
    } else if (parts.size() == 1) {
        frequency = NoteFrequency(token);
        ms = kBeepDefaultMs;
    }
}
}  // namespace

PcmData RenderBeepMelody(const std::string& notes, int rate) {
    PcmData pcm;
    pcm.rate = rate > 0 ? rate : 44100;
    pcm.channels = 1;
    std::vector<std::string> tokens;
    SplitString(tokens, notes, "|");
    // Computed in size_t because 44100 * 60000 exceeds a 32-bit int; the result is 2646000
    // samples.
    const size_t limit = static_cast<size_t>(pcm.rate) * kLongestMelodyMs / 1000;
    for (const std::string& token : tokens) {
        int frequency = 0, ms = 0;
        BeepToken(token, frequency, ms);
        if (ms <= 0) continue;
        const size_t frames = static_cast<size_t>(pcm.rate) * static_cast<size_t>(ms) / 1000;
        for (size_t i = 0; i < frames && pcm.samples.size() < limit; ++i) {
            // Time restarts with each note, so every sine begins at zero.
            const double t = static_cast<double>(i) / pcm.rate;
            const double v = frequency > 0 ? kBeepAmplitude * std::sin(kBeepTwoPi * frequency * t) : 0.0;
            pcm.samples.push_back(static_cast<int16_t>(v));
        }
    }
    return pcm;
}

uint32_t PlayBeepMelody(const std::string& notes) {
    auto pcm = std::make_shared<PcmData>(RenderBeepMelody(notes));
    if (pcm->samples.empty()) return 0;
    return GetLocationHost().PlayRenderedSound(std::move(pcm));
}
