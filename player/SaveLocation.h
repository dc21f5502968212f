// TSaveLocation: the whole saved game state of one profile, a plain value record. The level and
// game being played, the saved state of every sub-location, each player character's state and
// inventory, requests one game leaves for another, named counters, money, play time and the small
// flags and lists the game keeps from one run to the next. Copies are deep, except the profile's
// sound handles, which are shared.
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/InterfaceRecords.h"
#include "player/SaveRecords.h"

class TSaveLocation {
public:
    TSaveLocation() = default;
    TSaveLocation(const TSaveLocation&) = default;
    TSaveLocation& operator=(const TSaveLocation&) = default;
    TSaveLocation(TSaveLocation&&) = default;
    TSaveLocation& operator=(TSaveLocation&&) = default;

    // Copies every member of other; assigning a record to itself changes nothing.
    TSaveLocation& Assign(const TSaveLocation& other);
    // On the way into the next location: everything but the achievements, the found global objects
    // and their points, three flags and the id lists returns to its new-record value.
    void ResetForNextLocation();

    // Sub-location records.
    GameStateRecord* FindObjectEntry(int n);
    const GameStateRecord* FindObjectEntry(int n) const;
    // The game the active player character last played in sub-location n; -1 when none.
    int GetObjectState(int n) const;
    int GetObjectSecondState(int n) const;
    // Records the game the active player character plays in sub-location n; false without a
    // record of n, and 999 (the resident game) changes nothing.
    bool SetCurrentGame(int n, int game);
    // False without a record of n; 999 changes nothing.
    bool SetObjectSecondState(int n, int value);
    // The choice stored under id in the current sub-location's record; else 0 on the easy
    // difficulty, 1 otherwise and 1 without a profile.
    int GetGameChoice(int id) const;
    // The text under key of m_mapTexts1 (or m_mapTexts2) of sub-location n; out is emptied first.
    bool GetObjectString(int n, int key, std::string& out) const;
    bool GetObjectString2(int n, int key, std::string& out) const;

    // The state of player character n, made with its new values when missing.
    LocationState& GetLocationState(int n);
    // The values kept for a level and game number; null when absent.
    std::map<std::string, std::string>* FindGameValues(const std::string& level, int game);
    bool HasShownPrompt(const std::string& name) const;
    void AddShownPrompt(const std::string& name);

    // Named counters. withPaired adds the paired profile's record in use.
    int GetCounter(const std::string& name, bool withPaired) const;
    int GetCounterTotal(const std::string& name, bool withPaired) const;
    int GetCounterExtra(const std::string& name) const;
    bool SpendCounter(const std::string& name, int amount, bool withPaired);
    Counter& EnsureCounter(const std::string& name, int count, bool flag);
    // Texts "name" or "name:amount", separated by "|"; blanks anywhere are ignored.
    void AddCounters(const std::string& text, bool flag);

    // The chapter map's scene-change count and the location starts per difficulty (0 easy,
    // 1 normal, 2 hard, 3 custom), which share m_anHintStats; a difficulty outside 0-3 has no
    // count (0, and nothing is added).
    int& MapSceneChanges() { return m_anHintStats[0]; }
    int DifficultyStarts(int difficulty) const;
    void AddDifficultyStart(int difficulty);

    // The notepad id list of the active player character.
    std::vector<int>& GetCurrentIdList();
    void AddCurrentId(int id);

    // The completed set's key of a sub-location of the current level (the level name and the
    // number), and whether it is in the set.
    std::string CompletedSubLocationKey(int subLocation) const { return m_srLevel + std::to_string(subLocation); }
    bool IsSubLocationCompleted(int subLocation) const {
        return m_setCompletedSubLocations.count(CompletedSubLocationKey(subLocation)) != 0;
    }

    // Members, in the order the saved game file refers to them.
    int m_nGame = 0;  // sub-location most recently started
    std::string m_srLevel;
    std::string m_srLastLevel;
    bool m_bGameFinished = false;
    std::set<std::string> m_setCompletedSubLocations;  // level name + sub-location number
    std::set<std::string> m_setSpareNames;
    bool m_bPaletteOn = false;
    bool m_bPaletteFlag2 = false;
    std::vector<int> m_vecPaletteIds;
    std::vector<int> m_vecPaletteIds2;
    bool m_bReserved = false;  // copied and saved unchanged; nothing reads it
    int m_nActivePart = 0;     // the player character being played: 0 or 1
    int m_nSlot0Game = -1;
    int m_nSlot0NextGame = -1;
    int m_nSlot1Game = -1;
    int m_nSlot1NextGame = -1;
    bool m_bGameStarted = false;
    std::map<int, GameStateRecord> m_mapGames;  // by sub-location id
    std::map<int, std::vector<int>> m_mapIdLists{{0, {}}, {1, {}}};  // one per player character
    std::map<int, std::set<std::string>> m_mapNeedActivate;
    std::map<int, std::map<std::string, IterateRequest>> m_mapNeedIterate;
    std::map<int, std::set<std::string>> m_mapNeedAccept;
    std::map<std::string, std::set<std::string>> m_mapGlobalObjectsFound;
    std::map<std::string, int> m_mapAchievements;
    std::set<std::string> m_setShownPrompts;
    std::map<std::string, int> m_mapNamedValues;
    std::set<std::string> m_setStartedGames;
    std::set<std::string> m_setConditionNames;
    bool m_bIdListsFilled = false;
    std::vector<int> m_vecTutorialIds;
    std::vector<std::string> m_vecTutorialHints;
    bool m_bControlCentreFlag = false;
    int m_nLastActivePart = 0;
    int m_nGlobalObjectPoints = 0;
    std::map<int, LocationState> m_mapLocations;  // by player character
    std::set<std::string> m_setFoundFlagged;
    std::map<std::string, bool> m_mapConditionFlags;
    int m_nMoney = 0;
    float m_fPlayTime = 0.0f;  // seconds
    std::map<std::string, int> m_mapShopItems;
    bool m_bNotepadButton = true;
    bool m_bLaboratoryShown = false;
    bool m_bMatch3Event6Seen = false;
    bool m_bMatch3Event5Seen = false;
    int m_nSpareValue = 0;
    bool m_bInventoryFlag = false;
    bool m_bControlCentreOnce = false;
    std::string m_srNotepadObjectFlags;  // "1"/"0" per notepad sub-object, in file order
    std::string m_srSpareText;
    std::string m_srControlCentreNumbers;  // decimal numbers, each followed by "|"
    bool m_bCrucibleActive = false;
    std::map<int, std::set<int>> m_mapMapSigns;
    std::map<std::string, std::set<std::string>> m_mapUsedGlobalObjects;
    std::map<int, int> m_mapSpareInts;
    bool m_bFindListShown = true;
    std::vector<std::string> m_vecExtras;
    std::map<std::string, Counter> m_mapCounters;
    std::set<std::string> m_setFinalStateObjects;
    // The chapter map's scene changes (index 0), then the location starts per difficulty.
    std::array<int, 5> m_anHintStats{};
    std::vector<StatRecordA> m_vecStatRecordsA;
    std::vector<StatRecordB> m_vecStatRecordsB;
    std::map<int, int> m_mapSpareNumbers;
    std::map<int, bool> m_mapMetaGameFlags;
    std::map<std::string, std::map<int, std::set<int>>> m_mapPlayedPhases;  // level -> game -> phases
    std::map<std::string, NamedPoint> m_mapNamedPoints;
    std::map<std::string, std::map<int, std::map<std::string, std::string>>> m_mapGameValues;
    bool m_bNoRateDialog = false;
    int m_nGuidePage = 0;
    std::string m_srTrace;  // not part of the saved game file
    std::map<std::string, SoundChannelHandle> m_mapProfileSounds;  // shared on copy
    std::map<std::string, std::string> m_mapRenamedObjects;  // old name to new name
    std::set<std::string> m_setFlaggedTextKeys;
    // The GUI-state entries of the controls listed in "save_gui_objects", by control name; kept
    // while the program runs (the saved game file has no place for them).
    std::map<std::string, CPropertyGuiControl> m_mapGuiStates;
    // The entry of that control, made (visible, enabled, position unset) when missing.
    CPropertyGuiControl& GuiStateEntry(const std::string& controlName);

    bool operator==(const TSaveLocation&) const = default;

private:
    void SendCounterChanged(const std::string& name, int count) const;
    void SendCounterSpent(const std::string& name) const;
};
