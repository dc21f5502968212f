// The achievement resource list's lookups by name. The meta-game layer loads the list at start-up
// and completes its entries; the award, the achievement dialogs and the world objects' state
// changes look entries up here.
#pragma once
#include <set>
#include <string>
#include <vector>

struct AchievementEntry {
    std::string name;
    int id = 0;
};

class AchievementList {
public:
    // The first entry of exactly that name; null when none.
    const AchievementEntry* FindByName(const std::string& name) const;
    std::vector<AchievementEntry>& Entries() { return entries_; }

    // The id of the first entry of that name; 0 when none, the same as an entry whose id is 0.
    // A missing name leaves one log line the first time it is asked for.
    int FindIdByName(const std::string& name);

private:
    std::vector<AchievementEntry> entries_;
    std::set<std::string> missingLogged_;
};

AchievementList& GetAchievementList();
int FindIdByName(const std::string& name);

// What CAchievementManager::DropListeners does when the program stops: every registration the
// tracker made with the message hub goes at once, whatever its type, id and sender; no message
// reaches the tracker afterwards, also within the same frame.
void DropAchievementListeners(const void* tracker);
