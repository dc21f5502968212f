// The developer's test melody: notes ("E2:500" a note and its length in ms, "E2" 200 ms, "#" a
// 200 ms pause, cut at "|") rendered into one tone buffer that the engine's mixer plays as one
// channel.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/PcmData.h"

// The melody as mono 16-bit samples at `rate`; each note a sine at NoteFrequency of its name.
// Lengths are held to at most kLongestNoteMs a note and the whole to kLongestMelodyMs.
PcmData RenderBeepMelody(const std::string& notes, int rate = 44100);
// Plays the rendered melody once through the location's sound hook; its channel, 0 for an
// empty melody or while the engine plays no sound.
uint32_t PlayBeepMelody(const std::string& notes);

constexpr int kBeepPauseMs = 200;
constexpr int kBeepDefaultMs = 200;
constexpr int kLongestNoteMs = 10000;
constexpr int kLongestMelodyMs = 60000;
