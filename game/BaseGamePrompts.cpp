// What a game leaves in the saved game state for objects of other games (activate, accept,
// iterate), and its prompts and achievement triggers.
#include <cstdlib>

#include "core/CoreLog.h"
#include "data/LocationRecords.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {

// A word's position here is its kind number, and that number is the key of promptTable. The order
// has to agree with kPromptTime, kPromptFind and kPromptCount, which the OnPrompt methods look up.
const char* const kPromptKindNames[] = {"time", "find", "count"};
// Positions are the keys of achievementTable and must agree with the kAchievement constants used
// in CheckAchievements. Each position plus one is also the number handed to AwardAchievement.
const char* const kAchievementKindNames[] = {"end", "find", "attentiveness", "false_clicks", "finds_all", "speed"};

// The array is taken by reference so that N is deduced and one function serves both tables. An
// unknown word gives -1, which both readers take as a reason to skip the item.
template <size_t N>
int PromptKindIndex(const char* const (&names)[N], const std::string& word) {
    for (size_t i = 0; i < N; ++i)
        if (word == names[i]) return static_cast<int>(i);
    return -1;
}

// The active saved state of the current profile; null (with a log line naming the operation)
// without a profile.
TSaveLocation* DeferredActionRecord(const char* operation) {
    // The result points into the profile's own record, so the caller must not delete it.
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) {
        CoreLog("%s: no current profile, nothing recorded", operation);
        return nullptr;
    }
    return &profile->GetActiveSaveLocation();
}

// Resolves -1 to the game now in play: the additional game if there is one, else the main game.
// With neither, -1 itself stays the key the name is filed under.
int DeferredActionGame(int game) {
    if (game != -1) return game;
    GameWorldQueries& world = GetGameWorldQueries();
    if (CBaseGame* additional = world.AdditionalGame()) return additional->GetGameNumber();
    CBaseGame* main = world.MainGame();
    return main ? main->GetGameNumber() : -1;
}

}  // namespace

void CBaseGame::AddToNeedActivate(int game, const std::string& name) {
    if (TSaveLocation* record = DeferredActionRecord("CBaseGame::AddToNeedActivate"))
        record->m_mapNeedActivate[DeferredActionGame(game)].insert(name);
}

void CBaseGame::AddToNeedAccept(int game, const std::string& name) {
    if (TSaveLocation* record = DeferredActionRecord("CBaseGame::AddToNeedAccept"))
        record->m_mapNeedAccept[DeferredActionGame(game)].insert(name);
}

// Merges repeated requests for one object into a single record. Unlike the two methods above, it
// uses nG as it stands, so -1 is not resolved to the current game.
void CBaseGame::AddToNeedIterate(int nG, const std::string& srParam, int nSpec, bool isSkip, bool isProcessIterate) {
    TSaveLocation* record = DeferredActionRecord("CBaseGame::AddToNeedIterate");
    if (!record) return;
    GetProfileQueries().WriteSaveTrace("CBaseGame::AddToNeedIterate nG=" + std::to_string(nG) + ", srParam=" + srParam +
                                       ", nSpec=" + std::to_string(nSpec) + ", isSkip=" + (isSkip ? "1" : "0") +
                                       " isProcessIterate = " + (isProcessIterate ? "1" : "0"));
    std::map<std::string, IterateRequest>& game = record->m_mapNeedIterate[nG];
    auto found = game.find(srParam);
    if (found == game.end()) {
        // A positive nSpec is a target state, anything else is one step. Calls with nSpec 0, 0 and
        // 5 leave nSecond 1, then 2, and finally nSpec 5 with nSecond still 2.
        IterateRequest request;
        request.nSpec = nSpec > 0 ? nSpec : 0;     // target state
        request.nSecond = nSpec > 0 ? 0 : 1;       // further states to go
        request.isSkip = isSkip;
        request.isProcessIterate = isProcessIterate;
        game.emplace(srParam, request);
        return;
    }
    IterateRequest& request = found->second;
    if (nSpec > 0)
        request.nSpec = nSpec;
    else
        ++request.nSecond;
    // A skip, once asked for, survives later requests without it, while isProcessIterate takes the
    // value of the latest request.
    if (isSkip) request.isSkip = true;
    request.isProcessIterate = isProcessIterate;
}

// Looks for an existing entry first, because indexing m_mapGames adds an empty one. Callers that
// only read pass create as false and must expect null, as they must without a profile or
// description.
GameStateRecord* CBaseGame::GetLocationGameRecord(bool create) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile || !description) return nullptr;
    TSaveLocation& record = profile->GetActiveSaveLocation();
    if (GameStateRecord* entry = record.FindObjectEntry(description->n)) return entry;
    return create ? &record.m_mapGames[description->n] : nullptr;
}

void CBaseGame::ReadPromptTable(const std::string& text) {
    promptTable.clear();
    for (const std::string& item : SplitText(text, "|")) {
        const std::vector<std::string> pieces = SplitText(item, "%#");
        // An item needs a kind word, a text and a key. The pieces "time", "hint" and "30" become
        // promptTable[0]["30"] = "hint#30"; a later item of the same kind and key replaces it.
        if (pieces.size() < 3) continue;
        const int kind = PromptKindIndex(kPromptKindNames, pieces[0]);
        if (kind < 0) continue;
        promptTable[kind][pieces[2]] = pieces[1] + "#" + pieces[2];
    }
}

void CBaseGame::ReadAchievementTable(const std::string& text) {
    achievementTable.clear();
    const std::vector<std::string> pieces = SplitText(text, "|");
    // The set drops repeated items and sorts the rest, so when two items share kind and key, the
    // one later in sort order wins, not the one later in the text.
    const std::set<std::string> items(pieces.begin(), pieces.end());
    for (std::string item : items) {
        std::string value, key, name;
        // The item is cut from its right end, each step leaving a shorter head. "speed$Fast#60%80"
        // gives value "80", then key "60", then name "Fast", and leaves "speed" as the kind word.
        if (size_t at = item.find('%'); at != std::string::npos) value = item.substr(at + 1), item.resize(at);
        if (size_t at = item.find('#'); at != std::string::npos) key = item.substr(at + 1), item.resize(at);
        if (size_t at = item.find('$'); at != std::string::npos) name = item.substr(at + 1), item.resize(at);
        const int kind = PromptKindIndex(kAchievementKindNames, item);
        if (kind < 0) continue;
        achievementTable[kind][key] = {value, name};
    }
}

// Moves at most one matching prompt to pendingPrompts. Erasing it keeps the entry from being
// queued again, and the immediate return matters because the erased iterator can't be advanced.
void CBaseGame::TakePrompt(int kind, const std::function<bool(const std::string& key)>& matches) {
    auto table = promptTable.find(kind);
    if (table == promptTable.end()) return;
    for (auto it = table->second.begin(); it != table->second.end(); ++it) {
        if (!matches(it->first)) continue;
        pendingPrompts.push_back(it->second);
        table->second.erase(it);
        return;
    }
}

void CBaseGame::OnPromptTime(float seconds) {
    // Every threshold already passed matches, but one call takes one. At 30 seconds, entries "10"
    // and "20" need two calls.
    TakePrompt(kPromptTime, [seconds](const std::string& key) { return std::atof(key.c_str()) <= seconds; });
}

void CBaseGame::OnPromptFind(const std::string& type) {
    TakePrompt(kPromptFind, [&type](const std::string& key) { return key == type; });
}

void CBaseGame::OnPromptCount(int count) {
    // The comparison is between texts, so the key must be written as to_string writes it: count 5
    // matches "5" but not "05".
    const std::string text = std::to_string(count);
    TakePrompt(kPromptCount, [&text](const std::string& key) { return key == text; });
}

void CBaseGame::ShowPrompt(const std::string& name) {
    const std::string key = promptKeyPrefix + "_" + std::to_string(promptKeyA) + "_" + std::to_string(promptKeyB) + "_" + name;
    // With a profile, the key is recorded and saved so that the prompt appears once per saved
    // state. Without one there is nothing to check and the prompt may appear each time.
    if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile()) {
        TSaveLocation& record = profile->GetActiveSaveLocation();
        if (record.HasShownPrompt(key)) return;
        record.AddShownPrompt(key);
        profile->SaveGame();
    }
    const TPromt* prompt = nullptr;
    for (const TPromt& candidate : promptDialogs) {
        if (candidate.token == name) {
            prompt = &candidate;
            break;
        }
    }
    CBaseGui* dialog = GetGuiHost().FindGuiObject("promt_dialog");
    if (!prompt || !dialog) return;
    if (!GetPlayHost().GivePromptRecord(dialog, *prompt)) return;
    if (auto* shown = dynamic_cast<CXDialog*>(dialog))
        shown->Show();
    else
        dialog->SetVisible(true);
}

// Most kinds pick one name in the switch and award it at the end; the finds-all kind awards inside
// its loop and returns.
void CBaseGame::CheckAchievements(int kind) {
    auto table = achievementTable.find(kind);
    if (table == achievementTable.end() || table->second.empty()) return;
    const auto& entries = table->second;  // key -> (value, achievement)
    PlayHost& play = GetPlayHost();
    std::string chosen;
    switch (kind) {
    case kAchievementEnd:
        // The early return above guarantees at least one entry here.
        if (falseClickCount < 1) chosen = entries.begin()->second.second;
        break;
    case kAchievementAttentiveness: {
        int best = 0;
        bool any = false;
        for (const auto& [key, entry] : entries) {
            const int limit = ParamNumber(key);
            // Picks the highest limit reached: with limits 5, 10 and 20 and a count of 12, it is
            // 10. The any flag lets a limit of 0 be taken as the first choice.
            if (limit <= attentivenessCount && (!any || limit > best)) best = limit, chosen = entry.second, any = true;
        }
        break;
    }
    case kAchievementFindsAll: {
        SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
        for (const auto& [key, entry] : entries) {
            const std::string& type = entry.first;
            auto own = foundCounts.find(type);
            long long found = own == foundCounts.end() ? 0 : own->second;
            // The saved counter is added to this game's own finds, and the sum must equal the key
            // exactly: 7 saved and 3 found here meet "10", but not "9".
            if (profile) found += profile->GetActiveSaveLocation().GetCounter(type, false);
            if (ParamNumber(key) == found) play.AwardAchievement(entry.second, kind + 1);
        }
        return;
    }
    case kAchievementSpeed: {
        if (falseClickCount >= 1) break;
        float best = 10000.0f;
        for (const auto& [key, entry] : entries) {
            const float limit = static_cast<float>(std::atof(key.c_str()));
            const float v = static_cast<float>(std::atof(entry.first.c_str()));
            if (v <= 0.0f) continue;  // a rate read as 0 or less would divide by zero
            // The tightest limit still met wins, and limits of 10000 or more are never chosen.
            // With limit 60, value 80 and 50 elapsed, 50 / 80 * 100 = 62.5 is within 80, so the
            // entry qualifies.
            if (totalElapsed <= limit && limit < best && totalElapsed / v * 100.0f <= v) {
                chosen = entry.second;
                best = limit;
            }
        }
        break;
    }
    default:
        break;
    }
    play.AwardAchievement(chosen, kind + 1);
}
