// Player data of a test in a folder of its own: XDG_DATA_HOME points there, the game's publisher
// names are set, and the profile manager and the event hub start empty; Leave puts the
// environment back and empties them again.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "player/ProfileManager.h"

class ScratchPlayerData {
public:
    void Enter(const std::filesystem::path& home) {
        const char* old = std::getenv("XDG_DATA_HOME");
        oldXdg_ = old ? old : "";
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        GameParams().publisher = "Pub";
        GameParams().company = "Co";
        GameParams().game_tech_name = "Game";
        GetProfileManager().Reset();
        GetEventManager().Clear();
    }
    void Leave() {
        GetEventManager().Clear();
        GetProfileManager().Reset();
        setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
    }

private:
    std::string oldXdg_;
};
