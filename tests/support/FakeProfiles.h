// Fake profiles for tests of the saved game state: an owner holding a main and a replay record
// that counts its saves, and profile answers installed for the test's lifetime (current profile,
// difficulty, pairs of partners, replay mode, recorded trace lines).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

class FakeSaveLocationOwner : public SaveLocationOwner {
public:
    TSaveLocation& GetActiveSaveLocation() override { return replay ? replayRecord : mainRecord; }
    void SaveGame() override {
        ++saves;
        savedRecords.push_back(GetActiveSaveLocation());
    }

    TSaveLocation mainRecord;
    TSaveLocation replayRecord;
    bool replay = false;
    int difficulty = 0;
    int saves = 0;
    std::vector<TSaveLocation> savedRecords;  // the record in use at each save
};

// Installed while it lives; the do-nothing answers come back when it goes. The profile manager
// installs its own answers when it is first made: made before the fake's are installed, it cannot
// take them over in the middle of a test, whatever the test asks first.
class FakeProfileQueries : public ProfileQueries {
public:
    FakeProfileQueries() {
        GetProfileManager();
        SetProfileQueries(this);
    }
    ~FakeProfileQueries() override { SetProfileQueries(nullptr); }
    FakeProfileQueries(const FakeProfileQueries&) = delete;
    FakeProfileQueries& operator=(const FakeProfileQueries&) = delete;

    // Makes two owners each other's partner.
    void Pair(FakeSaveLocationOwner& a, FakeSaveLocationOwner& b) {
        partners[&a] = &b;
        partners[&b] = &a;
    }
    void AddOwner(FakeSaveLocationOwner& owner) { owners.push_back(&owner); }

    SaveLocationOwner* CurrentProfile() override { return current; }
    int Difficulty(const SaveLocationOwner& profile) override {
        return static_cast<const FakeSaveLocationOwner&>(profile).difficulty;
    }
    TSaveLocation* PairedRecordOf(const TSaveLocation& record) override {
        FakeSaveLocationOwner* owner = nullptr;
        for (FakeSaveLocationOwner* candidate : owners)
            if (!owner && &candidate->GetActiveSaveLocation() == &record) owner = candidate;
        for (auto& entry : partners)
            if (!owner && &entry.first->GetActiveSaveLocation() == &record) owner = entry.first;
        auto it = partners.find(owner);
        return it == partners.end() ? nullptr : &it->second->GetActiveSaveLocation();
    }
    bool ReplayMode() override { return replay; }
    bool CurrentIsBonusChapterTwin() override { return bonusChapterTwin; }
    void WriteSaveTrace(const std::string& text) override { traces.push_back(text); }

    FakeSaveLocationOwner* current = nullptr;
    bool replay = false;
    bool bonusChapterTwin = false;
    std::vector<FakeSaveLocationOwner*> owners;
    std::map<FakeSaveLocationOwner*, FakeSaveLocationOwner*> partners;
    std::vector<std::string> traces;
};
