// Turns a whole sound file held in memory (WAV, OGG, MP3, tracker modules, anything FFmpeg reads)
// into PCM. Used for samples and streams; tracker music that plays with orders and rows uses
// TrackerModule instead.
#pragma once
#include <cstddef>
#include <string>

#include "engine/sound/PcmData.h"

// Longest sound the decoder will produce, in seconds; longer input is cut there so that a hostile
// or broken file cannot exhaust memory (1 hour of stereo 48 kHz is about 660 MB of 16-bit PCM).
constexpr double kMaxDecodedSeconds = 3600.0;

// Decodes data[0, size) into out. False with a reason in *error (when given) for data no decoder
// accepts or that yields no sound at all.
bool DecodeAudio(const void* data, size_t size, PcmData& out, std::string* error = nullptr);
