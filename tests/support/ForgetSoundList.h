// Returns the program's sound manager to one that has read no sound list, as before start-up: the
// sound names later tests look up are then not checked against a list an earlier test declared.
#pragma once
#include <string>

#include "engine/media/SoundHost.h"
#include "engine/media/SoundManager.h"

inline void ForgetSoundList() {
    SoundHost none;
    none.loadFile = [](const std::string&, std::string&) { return false; };
    SoundManager& manager = GetSoundManager();
    manager.SetHost(none);
    manager.ReadSettings("no sound list");
    manager.SetHost(SoundHost{});
}
