// The small records inside a saved game state: the saved state of one sub-location
// (GameStateRecord), a player character's state and inventory, deferred object requests, named
// counters, named points and statistics records. Plain values with their new-record defaults.
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/engVector.h"

// One entry of an inventory list (ItemList.h has its operations).
struct Item {
    std::string name;
    std::string firstData;              // data text given when the item was first added
    std::vector<std::string> dataList;  // every data text given to AddItem for it, in order
    std::string text;
    int count = 1;        // units held
    int countAddOn = 0;   // units the saved game file adds to count when it writes the item
    int reserved = 0;     // units RemoveItemUnit takes before count
    int stateIndex = 0;   // index of the item's current state among its global object's states
    int originKind = 0;   // 2 from game types 43 or 157, 1 from a match-3 game, else 0
    int useCount = 0;
    float fValueD = 0.0f;
    float fValueE = 0.0f;
    int originGame = -1;  // "n" of the main game of type 43 or 157 that gave it, -1 otherwise
    // The item's use is over: it leaves the list when play next starts a game fresh. Run time only,
    // never written to the saved game file.
    bool finished = false;

    bool operator==(const Item&) const = default;
};

// The state of one player character (the value of TSaveLocation::m_mapLocations).
struct LocationState {
    int number = 0;            // the character's number, equal to its key
    int nResumeGame = -1;      // sub-location id that play resumes at from the global map
    int nSeconds = 0;          // time left to the character, whole seconds
    std::vector<Item> items;   // the character's inventory
    int nPlayReset = 0;
    int nConditionLevel = 70;  // compared by the global map's availability conditions 5 and 6
    int nMatch3GameType = -1;  // game type the match-3 games chose, -1 none yet

    bool operator==(const LocationState&) const = default;
};

// A request to move an object to its next state when a game runs.
struct IterateRequest {
    int nSpec = 0;
    int nSecond = 0;
    bool isSkip = false;
    bool isProcessIterate = false;

    bool operator==(const IterateRequest&) const = default;
};

// A named counter (TSaveLocation::m_mapCounters).
struct Counter {
    int count = 0;   // current amount
    int total = 0;   // everything ever added
    int spare = 0;   // stays 0
    int order = 0;   // 1, 2, ... in the order AddCounters made them; 0 when made by EnsureCounter
    bool flag = false;

    bool operator==(const Counter&) const = default;
};

// A named point kept by the control centre, the main menu and the end of the main game. A new
// one (NamedPointInit) has empty texts and list, both flags true and the unset point.
struct NamedPoint {
    static constexpr float kUnset = 9999.0f;

    std::string name;
    bool flagA = true;
    bool flagB = true;
    engVector point{kUnset, kUnset};
    int value = 0;
    std::vector<std::string> texts;
    std::string secondText;

    bool operator==(const NamedPoint&) const = default;
};

// The achievement tracker's statistics of one hidden-object scene (SceneStats), as saved.
struct StatRecordA {
    int id = -1;
    bool flag = false;
    float value = 0.0f;
    std::array<int, 4> numbers{};

    // The game number, completed flag, seconds played, the sticky hint flag (0 or 1), miss-clicks,
    // objects found by the player and objects found while the helper game ran.
    int& n() { return id; }
    bool& completed() { return flag; }
    float& time() { return value; }
    int& hintUsed() { return numbers[0]; }
    int& missClicks() { return numbers[1]; }
    int& found() { return numbers[2]; }
    int& foundByHelper() { return numbers[3]; }

    bool operator==(const StatRecordA&) const = default;
};
using SceneStats = StatRecordA;

// The achievement tracker's statistics of one mini-game or mini-game group (MiniGameStats).
struct StatRecordB {
    int id = 0;
    bool flagA = false;
    bool flagB = false;
    int valueA = 0;
    int valueB = 0;
    float fValue = 0.0f;
    int valueC = 0;
    std::vector<int> numbers;

    // The game (or group) number, completed flag, whether it counts for a group, the difficulty
    // mode (-1 none, 1 it names an easy twin, 0 a hard one), skips, seconds played, clicks on the
    // game's information button, and the group members played (in the group's record).
    int& n() { return id; }
    bool& completed() { return flagA; }
    bool& inGroup() { return flagB; }
    int& diffMode() { return valueA; }
    int& skips() { return valueB; }
    float& time() { return fValue; }
    int& infoUses() { return valueC; }
    std::vector<int>& groupPlayed() { return numbers; }

    bool operator==(const StatRecordB&) const = default;
};
using MiniGameStats = StatRecordB;

// The saved state of one sub-location, kept per sub-location id in TSaveLocation::m_mapGames.
// m_mapPartGame and m_mapPartValue hold exactly the keys 0 and 1 (one per player character).
struct GameStateRecord {
    GameStateRecord() = default;
    // Member-wise copy; assigning a record to itself changes nothing.
    GameStateRecord& Assign(const GameStateRecord& other);

    std::string m_srCaption;         // the game description's "game_capiton"
    std::string m_srNameDescGlobal;  // its "game_name_desc_global"
    std::string m_srText0;           // not saved
    int m_nGame = 0;                 // id of the sub-location the record belongs to
    std::map<int, int> m_mapPartGame{{0, -1}, {1, -1}};   // game each character last played here
    std::map<int, int> m_mapPartValue{{0, -1}, {1, -1}};  // a second value per character
    std::string m_srText1;
    std::string m_srText2;
    std::string m_srText3;
    std::string m_srText4;  // not saved
    std::string m_srText5;  // not saved
    std::string m_srText6;  // not saved
    std::string m_srText7;
    std::string m_srText8;  // the running game's progress text
    std::map<int, std::string> m_mapTexts1;  // texts by game number, filled by StoreGameRecord
    std::map<int, std::string> m_mapTexts2;
    std::map<int, std::string> m_mapTexts3;
    std::map<int, std::string> m_mapTexts4;
    std::map<int, std::string> m_mapTexts5;
    std::map<int, int> m_mapGameInts;
    std::map<int, std::vector<int>> m_mapGameIdLists;
    std::map<int, int> m_mapRunningValuesA;  // copies of the running game's two number maps
    std::map<int, int> m_mapRunningValuesB;
    std::map<int, std::pair<float, float>> m_mapTimes;  // (elapsed time, hint timer) by game number
    std::set<int> m_setGameInts;
    std::map<int, int> m_mapExtraInts;
    std::string m_srText9;  // not saved
    bool m_bFlagA = false;  // the sub-location's two flags
    bool m_bFlagB = false;
    int m_nGameTime = 0;    // the game description's "game_time"
    int m_nScore = 0;       // the score counter when the record was stored
    std::map<std::pair<std::string, int>, int> m_mapNamedInts;
    float m_fValue = 1000.0f;  // a float value of the game description
    bool m_bSubGame = false;   // the game description's "sub_game"
    std::set<int> m_setDescriptionNumbers;
    int m_nValueB = 0;  // two values of the running game
    int m_nValueC = 0;
    bool m_bFlagD = false;
    bool m_bFlagE = false;
    std::map<int, int> m_mapVariantChoice;  // chosen phase index and other choices by game number
    std::map<int, bool> m_mapGameRunning;   // not saved: a first-family game is stepping, by game number
    std::map<std::string, std::string> m_mapNamedTexts;  // not saved: texts a running game keeps by name

    bool operator==(const GameStateRecord&) const = default;
};
