// A profile manager over a temporary per-user data folder: game parameters naming
// "Pub/Co/Game", the player host recording its "PROF:n" lines and cheat tests, a game log of its
// own, and helpers that read and damage the files on disk.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"
#include "engine/util/Checksum.h"
#include "player/PlayerHost.h"
#include "player/ProfileManager.h"
#include "tests/support/FileStepKill.h"

namespace fs = std::filesystem;

class ProfileFixture : public ::testing::Test {
public:
    void SetUp() override {
        static int counter = 0;
        home_ = fs::path(::testing::TempDir()) /
                ("profiles_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(home_);
        fs::create_directories(home_);
        const char* old = std::getenv("XDG_DATA_HOME");
        oldXdg_ = old ? old : "";
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
        savedParams_ = GameParams();
        TGameParams& p = GameParams();
        p.publisher = "Pub";
        p.company = "Co";
        p.game_tech_name = "Game";
        p.game_name = "Ignored";
        p.default_player_name = "Player";
        p.advertiser_type = 0;
        p.default_resources.clear();
        p.default_settings = TDefSettings{};
        p.hint_charge_time = 30.0f;
        p.zkp_cheater_enabled = false;
        ResetPlayerHost();
        GetPlayerHost().profileLog = [this](const std::string& line) { log.push_back(line); };
        GetPlayerHost().checkCheatProfileName = [this](const std::string& name) { cheatTests.push_back(name); };
        ResetFileOperations();
        GetFileOperations().fsync = [](int) { return 0; };  // syncing is not what these tests check
        GetGameLog().SetPath((home_ / "LogGame.txt").string());
        GetProfileManager().Reset();
    }
    void TearDown() override {
        GetGameLog().SetPath({});
        ResetFileOperations();
        GetProfileManager().Reset();
        ResetPlayerHost();
        GameParams() = savedParams_;
        setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(home_, ec);
    }

    ProfileManager& M() { return GetProfileManager(); }
    fs::path Base() const { return home_ / "Pub" / "Co" / "Game"; }
    fs::path Profiles() const { return Base() / "Profiles"; }
    fs::path Folder(const std::string& name) const { return Profiles() / name; }
    fs::path Prf(const std::string& name) const { return Folder(name) / (name + ".prf"); }
    fs::path Save(const std::string& name) const { return Folder(name) / (name + ".save"); }

    // Forgets everything in memory (the game log's lines too) and starts from the disk as the
    // program does.
    void Restart() {
        GetProfileManager().Reset();
        log.clear();
        ClearGameLog();
        GetProfileManager().LoadProfiles();
    }
    void ClearGameLog() {
        std::error_code ec;
        fs::remove(home_ / "LogGame.txt", ec);
        GetGameLog().SetPath((home_ / "LogGame.txt").string());
    }
    // The game log's lines without their time stamps, with the base folder written as "{base}".
    std::vector<std::string> GameLogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(Read(home_ / "LogGame.txt"));
        const std::string base = Base().string();
        for (std::string line; std::getline(in, line);) {
            line = line.substr(line.find('\t') + 1);
            for (size_t at; (at = line.find(base)) != std::string::npos;) line.replace(at, base.size(), "{base}");
            lines.push_back(line);
        }
        return lines;
    }
    // Profiles made and saved with their games, then forgotten.
    void MakeOnDisk(std::initializer_list<const wchar_t*> names, bool withGame = true) {
        for (const wchar_t* name : names) {
            Profile* p = M().AddProfile(name, "Recruit");
            ASSERT_NE(p, nullptr);
            p->GetActiveSaveLocation().m_srLevel = "level_of_" + ToNarrowName(name);
            if (withGame) p->SaveGame();
        }
        GetProfileManager().Reset();
    }
    static std::string ToNarrowName(const std::wstring& name) { return std::string(name.begin(), name.end()); }
    static std::wstring ToWideName(const std::string& name) { return std::wstring(name.begin(), name.end()); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static void FixChecksum(std::string& bytes) {
        uint32_t sum = ChecksumOf(bytes.data() + 12, bytes.size() - 12);
        for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>(sum >> (8 * i));
    }
    // Names of the folders in "Damaged".
    std::vector<std::string> DamagedFolders() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Base() / "Damaged", ec)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> log;
    std::vector<std::string> cheatTests;

private:
    fs::path home_;
    std::string oldXdg_;
    TGameParams savedParams_;
};
