// What the SoundManager needs of higher tiers and of the platform, as narrow replaceable hooks:
// the engine timers, the window focus, the profile's and game parameters' volumes, the playlist
// chooser, the save location's counters and file access. The start-up fills them in; tests
// replace them. Every default works without the higher tiers (no profile, no playlist).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/GameParams.h"

// The counter table of the active save location (only the operations the back music uses).
class SoundSaveCounters {
public:
    virtual ~SoundSaveCounters() = default;
    virtual std::vector<std::string> Keys() const = 0;  // in table order
    virtual void Remove(const std::string& key) = 0;
    virtual void Add(const std::string& key, int value) = 0;
};

// A counter table that keeps nothing, for runs without player data.
class NullSaveCounters final : public SoundSaveCounters {
public:
    std::vector<std::string> Keys() const override { return {}; }
    void Remove(const std::string&) override {}
    void Add(const std::string&, int) override {}
};

struct SoundHost {
    // Seconds since the last frame of engine timer 0 (game time) or 1 (keeps running unfocused).
    std::function<float(int timer)> timerDelta;
    // Whether the program window has the focus.
    std::function<bool()> windowFocused;
    // The current profile's settings; null while no profile is current.
    std::function<const TDefSettings*()> profileSettings;
    // The game parameters' default settings (used while no profile is current).
    std::function<const TDefSettings*()> defaultSettings;
    // The playlist: names the next back-music track and the pause after it; false = none.
    std::function<bool(std::string& name, float& pause)> pickNextBackMusic;
    // The game parameter pause_between_sound, seconds.
    std::function<float()> pauseBetweenSound;
    // The active save location's counters; null without a profile or save location.
    std::function<SoundSaveCounters*()> saveCounters;
    // Reads a whole file through the virtual file system; false when it cannot be read.
    std::function<bool(const std::string& path, std::string& bytes)> loadFile;
    // Whether a file exists on disk (packs are not consulted).
    std::function<bool(const std::string& path)> fileExistsOnDisk;
    // Where problems with the sound list and its files are reported (the engine and game logs).
    std::function<void(const std::string& line)> log;
};

// Hooks over the engine (core's engine pointer), the global game parameters, the case-folding
// file system, no profile, no playlist and no saved game.
SoundHost DefaultSoundHost();
