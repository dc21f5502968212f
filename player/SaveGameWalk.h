// The field order of the saved game file, walked once for writing (SaveWriter) and once for
// reading (SaveReader). Reading fills the record as each section says: some sections replace what
// is there, some keep other keys, some add to sets, achievements only take new keys.
#pragma once
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "player/PlayerHost.h"
#include "player/SaveArchive.h"
#include "player/SaveLocation.h"

namespace save_walk {

// How a map being read meets what the record already holds; writing ignores the rule. With a:1 in
// the record and a:2, b:3 in the file, kEmptyFirst and kKeepOthers both end with a:2, b:3, but
// only kKeepOthers would leave a further key c in place. kAddNew ends with a:1, b:3, since a key
// already present wins over the file.
enum class MapRule { kEmptyFirst, kKeepOthers, kAddNew };

// Smallest entry sizes in bytes, so a count can be checked against the bytes left.
constexpr size_t kIntBytes = 4;
constexpr size_t kStringBytes = 4;
constexpr size_t kPairBytes = 8;
// Thirty four-byte values (numbers, string lengths, counts) and five one-byte flags make 30 * 4 +
// 5 = 125, with each container taken as empty. It is a lower bound: the two per-character maps add
// 8 bytes each in an accepted record. A new field in GameRecord changes this sum, and a figure
// above the true smallest size could get a good file refused.
constexpr size_t kGameRecordBytes = 125;

inline void Int(auto& ar, int& v) { ar.I32(v); }
inline void Str(auto& ar, std::string& v) { ar.String(v); }

// key and value run in both directions and have to use up the same bytes each way, or the fields
// after the map shift. A key that occurs twice in the file ends with its last value, or with its
// first under kAddNew.
template <class Ar, class Map, class KeyFn, class ValueFn>
void WalkMap(Ar& ar, Map& map, MapRule rule, size_t smallestEntry, KeyFn key, ValueFn value) {
    uint32_t n = static_cast<uint32_t>(map.size());
    ar.Count(n, smallestEntry);
    if constexpr (Ar::kReading) {
        // Emptied before the entries are known to be readable, so a failed read leaves the map
        // partly filled; the old values survive only if the caller reads into a separate record.
        if (rule == MapRule::kEmptyFirst) map.clear();
        for (uint32_t i = 0; i < n && ar.Ok(); ++i) {
            typename Map::key_type k{};
            typename Map::mapped_type v{};
            key(ar, k);
            value(ar, v);
            if (!ar.Ok()) return;
            if (rule == MapRule::kAddNew)
                map.emplace(std::move(k), std::move(v));
            else
                map.insert_or_assign(std::move(k), std::move(v));
        }
    } else {
        // The writer only reads what it is handed, so keys go as they are.
        for (auto& [k, v] : map) {
            key(ar, const_cast<typename Map::key_type&>(k));
            value(ar, v);
        }
    }
}

template <class Ar, class T, class ItemFn>
void WalkList(Ar& ar, std::vector<T>& list, size_t smallestEntry, ItemFn item) {
    uint32_t n = static_cast<uint32_t>(list.size());
    ar.Count(n, smallestEntry);
    if constexpr (Ar::kReading) {
        list.clear();
        for (uint32_t i = 0; i < n && ar.Ok(); ++i) {
            T v{};
            item(ar, v);
            if (ar.Ok()) list.push_back(std::move(v));
        }
    } else {
        for (T& v : list) item(ar, v);
    }
}

// With emptyFirst false the file's items join those present, so after a read the set can hold more
// than the file's count. Duplicates merge.
template <class Ar, class T, class ItemFn>
void WalkSet(Ar& ar, std::set<T>& set, bool emptyFirst, size_t smallestEntry, ItemFn item) {
    uint32_t n = static_cast<uint32_t>(set.size());
    ar.Count(n, smallestEntry);
    if constexpr (Ar::kReading) {
        if (emptyFirst) set.clear();
        for (uint32_t i = 0; i < n && ar.Ok(); ++i) {
            T v{};
            item(ar, v);
            if (ar.Ok()) set.insert(std::move(v));
        }
    } else {
        for (const T& v : set) item(ar, const_cast<T&>(v));
    }
}

template <class Ar>
void IntList(Ar& ar, std::vector<int>& list) { WalkList(ar, list, kIntBytes, Int<Ar>); }
template <class Ar>
void StringList(Ar& ar, std::vector<std::string>& list) { WalkList(ar, list, kStringBytes, Str<Ar>); }
template <class Ar>
void IntSet(Ar& ar, std::set<int>& set) { WalkSet(ar, set, true, kIntBytes, Int<Ar>); }
template <class Ar>
void StringSet(Ar& ar, std::set<std::string>& set, bool emptyFirst) {
    WalkSet(ar, set, emptyFirst, kStringBytes, Str<Ar>);
}
template <class Ar>
void StringSetValue(Ar& ar, std::set<std::string>& set) { StringSet(ar, set, true); }
template <class Ar>
void IntIntMap(Ar& ar, std::map<int, int>& map, MapRule rule = MapRule::kEmptyFirst) {
    WalkMap(ar, map, rule, kPairBytes, Int<Ar>, Int<Ar>);
}
template <class Ar>
void StringIntMap(Ar& ar, std::map<std::string, int>& map, MapRule rule) {
    WalkMap(ar, map, rule, kPairBytes, Str<Ar>, Int<Ar>);
}
template <class Ar>
void IntStringMap(Ar& ar, std::map<int, std::string>& map) {
    WalkMap(ar, map, MapRule::kEmptyFirst, kPairBytes, Int<Ar>, Str<Ar>);
}

// A float written as the integer it truncates to; one that fits no int is written as 0.
template <class Ar>
void TruncatedFloat(Ar& ar, float& value) {
    int whole = 0;
    // Casting NaN, infinity or an out-of-range float to int is undefined, hence the test first;
    // the upper bound is 2147483648.0f because a float cannot hold 2147483647. The fraction is
    // lost at the first save: 12.9 goes out as 12 and comes back as 12.0f.
    if constexpr (!Ar::kReading)
        if (std::isfinite(value) && value > -2147483648.0f && value < 2147483648.0f) whole = static_cast<int>(value);
    ar.I32(whole);
    if constexpr (Ar::kReading) value = static_cast<float>(whole);
}

// Only the two player characters exist: a map kept per character holds exactly the keys 0 and 1.
inline bool HasBothCharacters(const auto& map) { return map.size() == 2 && map.count(0) && map.count(1); }

// A per-character map: exactly two values (keys 0 and 1) with no keys in the file; a value of 999
// read leaves the key's value as it is.
template <class Ar>
void PerCharacterMap(Ar& ar, std::map<int, int>& map, const char* what) {
    // After Refuse the writer still goes on, so the bytes keep their full layout. Values go out in
    // key order, which lets the reader give the first to player 0 and the second to player 1.
    uint32_t n = static_cast<uint32_t>(map.size());
    if constexpr (!Ar::kReading)
        if (!HasBothCharacters(map)) ar.Refuse(std::string(what) + " not kept under exactly the players 0 and 1");
    ar.Count(n, kIntBytes);
    if constexpr (Ar::kReading) {
        if (n != 2) return ar.Refuse(std::string(what) + ": " + std::to_string(n) + " values, not one per player");
        for (int key = 0; key < 2 && ar.Ok(); ++key) {
            int value = 0;
            ar.I32(value);
            // Reading 5 and 999 sets map[0] to 5 and leaves map[1] alone, whether it is there or
            // not.
            if (ar.Ok() && value != 999) map[key] = value;
        }
    } else {
        for (auto& [key, value] : map) ar.I32(value);
    }
}

// One call sequence serves both directions, so the order here is the file layout. Moving, adding
// or removing a field makes files already saved under the same kSavedGameVersion fail or be
// misread.
template <class Ar>
void GameRecord(Ar& ar, GameStateRecord& r) {
    ar.String(r.m_srCaption);
    ar.String(r.m_srNameDescGlobal);
    ar.Flag(r.m_bSubGame);
    ar.I32(r.m_nValueB);
    ar.I32(r.m_nValueC);
    ar.I32(r.m_nScore);
    ar.I32(r.m_nGameTime);
    TruncatedFloat(ar, r.m_fValue);
    ar.Flag(r.m_bFlagA);
    ar.Flag(r.m_bFlagB);
    ar.I32(r.m_nGame);
    PerCharacterMap(ar, r.m_mapPartGame, "the game record's games");
    PerCharacterMap(ar, r.m_mapPartValue, "the game record's second values");
    ar.String(r.m_srText1);
    ar.String(r.m_srText2);
    ar.String(r.m_srText3);
    IntStringMap(ar, r.m_mapTexts1);
    IntSet(ar, r.m_setGameInts);
    IntStringMap(ar, r.m_mapTexts2);
    IntStringMap(ar, r.m_mapTexts3);
    IntStringMap(ar, r.m_mapTexts4);
    IntStringMap(ar, r.m_mapTexts5);
    IntIntMap(ar, r.m_mapVariantChoice);
    IntIntMap(ar, r.m_mapGameInts);
    WalkMap(ar, r.m_mapGameIdLists, MapRule::kEmptyFirst, kPairBytes, Int<Ar>, IntList<Ar>);
    IntIntMap(ar, r.m_mapRunningValuesA);
    IntIntMap(ar, r.m_mapRunningValuesB);
    WalkMap(ar, r.m_mapTimes, MapRule::kEmptyFirst, 3 * kIntBytes, Int<Ar>, [](Ar& a, std::pair<float, float>& t) {
        TruncatedFloat(a, t.first);
        TruncatedFloat(a, t.second);
    });
    IntIntMap(ar, r.m_mapExtraInts);
    ar.String(r.m_srText7);
    ar.String(r.m_srText8);
    ar.Flag(r.m_bFlagD);
    ar.Flag(r.m_bFlagE);
    WalkMap(ar, r.m_mapNamedInts, MapRule::kEmptyFirst, 3 * kIntBytes, [](Ar& a, std::pair<std::string, int>& key) {
        a.String(key.first);
        a.I32(key.second);
    }, Int<Ar>);
    IntSet(ar, r.m_setDescriptionNumbers);
}

// Section 42: every record written; read records are placed by their id, dropped when they hold no
// game for the active character, and copied to the id 1000 or 10000 lower on a reload.
template <class Ar>
void GameRecords(Ar& ar, TSaveLocation& s) {
    // Keys are not written; the reader takes the id from m_nGame, so the two must agree for a
    // record to return to its place.
    if constexpr (!Ar::kReading) {
        uint32_t n = static_cast<uint32_t>(s.m_mapGames.size());
        ar.Count(n, kGameRecordBytes);
        for (auto& [id, record] : s.m_mapGames) GameRecord(ar, record);
    } else {
        uint32_t n = 0;
        ar.Count(n, kGameRecordBytes);
        PlayerHost& host = GetPlayerHost();
        for (uint32_t i = 0; i < n && ar.Ok(); ++i) {
            GameStateRecord r;
            GameRecord(ar, r);
            if (!ar.Ok()) return;
            // The tests come after the whole record has been read, so a dropped one still moves
            // the reader on to the next.
            if (r.m_nGame == -1) continue;
            // m_nActivePart already has the file's value here, as FixedBlock runs near the start
            // of the walk.
            auto part = r.m_mapPartGame.find(s.m_nActivePart);
            if (part == r.m_mapPartGame.end() || part->second == -1) continue;
            // The copy to the lower id is placed first, so the record itself can then be moved in.
            int lowered = -1;
            bool copy = false;
            // A record 1005 with m_bSubGame clear is also copied to 5, unless 5 has the flag set
            // and the host is not continuing a game. Records go out in key order, so 5 is normally
            // in place before 1005 comes and is then replaced by the copy.
            if (!r.m_bSubGame && r.m_nGame >= 1000 && r.m_nGame <= 9999) {
                lowered = r.m_nGame - 1000;
                copy = !s.m_mapGames[lowered].m_bSubGame || host.continuingGame();
            } else if (r.m_bSubGame && r.m_nGame >= 10000) {
                // A record 10005 with m_bSubGame set is copied to 5 only while the host is
                // switching games and 5 does not have the flag set.
                lowered = r.m_nGame - 10000;
                copy = !s.m_mapGames[lowered].m_bSubGame && host.switchingGame();
            }
            if (copy) {
                GameStateRecord& target = s.m_mapGames[lowered];
                target = r;
                // The copy still carries the old id. As no key is written, leaving 1005 here would
                // bring this copy back under 1005 at the next load.
                target.m_nGame = lowered;
            }
            int id = r.m_nGame;
            s.m_mapGames[id] = std::move(r);
        }
    }
}

template <class Ar>
void ItemRecord(Ar& ar, Item& item) {
    ar.String(item.name);
    ar.String(item.firstData);
    ar.String(item.text);
    if constexpr (Ar::kReading) {
        // The file holds one number for count and add-on: 3 and 2 go out as 5 and come back as 5
        // and 0. fValueE has no place in the file and starts at 0.
        ar.I32(item.count);
        item.countAddOn = 0;
        item.fValueE = 0.0f;
    } else {
        // Added in 64 bits, since two large ints could overflow: 2147483647 + 1 is written as
        // 2147483647 instead of wrapping to a negative count.
        int64_t sum = int64_t{item.count} + item.countAddOn;
        int written = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
        ar.I32(written);  // the writer's caller zeroes the add-on once the bytes are taken
    }
    ar.F32(item.fValueD);
    ar.I32(item.reserved);
    ar.I32(item.stateIndex);
    ar.I32(item.originKind);
    ar.I32(item.useCount);
    ar.I32(item.originGame);
    StringList(ar, item.dataList);
}

template <class Ar>
void Locations(Ar& ar, std::map<int, LocationState>& locations) {
    // The seven ints are the key, five numbers and the item count. A location in the file replaces
    // the whole state under its key, items included.
    WalkMap(ar, locations, MapRule::kKeepOthers, 7 * kIntBytes, Int<Ar>, [](Ar& a, LocationState& state) {
        // The number stands before the state; the map key carries it.
        a.I32(state.nResumeGame);
        a.I32(state.nSeconds);
        a.I32(state.nPlayReset);
        a.I32(state.nConditionLevel);
        a.I32(state.nMatch3GameType);
        // 44 bytes is an item with empty texts and no data: three string lengths, seven numbers
        // and one list count.
        WalkList(a, state.items, 44, ItemRecord<Ar>);
    });
    // The value function above gets only the state, not its key, so the numbers are filled in once
    // the map is complete.
    if constexpr (Ar::kReading)
        for (auto& [number, state] : locations) state.number = number;
}

// Old name to new name, written with the new name first.
template <class Ar>
void RenamedObjects(Ar& ar, std::map<std::string, std::string>& renamed) {
    // WalkMap would put the key first, so the swapped order needs its own loop: "lamp" renamed to
    // "torch" is stored as "torch", "lamp". Two old names may share a new one, while a repeated
    // old name takes the last.
    uint32_t n = static_cast<uint32_t>(renamed.size());
    ar.Count(n, kPairBytes);
    if constexpr (Ar::kReading) {
        renamed.clear();
        for (uint32_t i = 0; i < n && ar.Ok(); ++i) {
            std::string newName, oldName;
            ar.String(newName);
            ar.String(oldName);
            if (ar.Ok()) renamed.insert_or_assign(std::move(oldName), std::move(newName));
        }
    } else {
        for (auto& [oldName, newName] : renamed) {
            std::string key = oldName;
            ar.String(newName);
            ar.String(key);
        }
    }
}

// Each value is known by its place alone, so two swapped lines of the same type would still read
// without an error, into the wrong members.
template <class Ar>
void FixedBlock(Ar& ar, TSaveLocation& s) {
    ar.I32(s.m_nMoney);
    ar.I32(s.m_nSlot0Game);
    ar.I32(s.m_nSlot0NextGame);
    ar.I32(s.m_nSlot1Game);
    ar.I32(s.m_nSlot1NextGame);
    ar.I32(s.m_nActivePart);
    ar.Flag(s.m_bReserved);
    ar.F32(s.m_fPlayTime);
    ar.I32(s.m_nLastActivePart);
    ar.Flag(s.m_bControlCentreFlag);
    ar.Flag(s.m_bNotepadButton);
    ar.I32(s.m_nGame);
    ar.Flag(s.m_bLaboratoryShown);
    ar.Flag(s.m_bGameFinished);
    ar.Flag(s.m_bGameStarted);
    ar.Flag(s.m_bControlCentreOnce);
    ar.Flag(s.m_bInventoryFlag);
    ar.Flag(s.m_bMatch3Event6Seen);
    ar.Flag(s.m_bMatch3Event5Seen);
    ar.I32(s.m_nSpareValue);
    ar.Flag(s.m_bIdListsFilled);
    ar.Flag(s.m_bPaletteOn);
    ar.Flag(s.m_bPaletteFlag2);
    // Tested in both directions, so a save is refused rather than producing a file that cannot be
    // loaded. GameRecords later looks up entries by this value.
    if (s.m_nActivePart != 0 && s.m_nActivePart != 1)
        ar.Refuse("the active player " + std::to_string(s.m_nActivePart) + " is neither 0 nor 1");
}

// Sections 1 to 42 in file order.
template <class Ar>
void SaveLocationSections(Ar& ar, TSaveLocation& s) {
    // The rule matters when the record being filled is not new: kEmpty sections mirror the file,
    // while kKeep sections and sets walked with false end with the keys of both.
    constexpr MapRule kEmpty = MapRule::kEmptyFirst;
    constexpr MapRule kKeep = MapRule::kKeepOthers;
    ar.String(s.m_srLevel);
    ar.String(s.m_srLastLevel);
    FixedBlock(ar, s);
    ar.String(s.m_srNotepadObjectFlags);
    ar.String(s.m_srSpareText);
    ar.String(s.m_srControlCentreNumbers);
    ar.Flag(s.m_bCrucibleActive);
    ar.Flag(s.m_bFindListShown);
    WalkMap(ar, s.m_mapUsedGlobalObjects, kEmpty, kPairBytes, Str<Ar>, StringSetValue<Ar>);
    WalkMap(ar, s.m_mapMapSigns, kKeep, kPairBytes, Int<Ar>, IntSet<Ar>);
    IntList(ar, s.m_vecPaletteIds);
    IntList(ar, s.m_vecPaletteIds2);
    StringIntMap(ar, s.m_mapNamedValues, kKeep);
    // Profile sounds: the names only; every name comes back with no sound.
    WalkMap(ar, s.m_mapProfileSounds, kEmpty, kStringBytes, Str<Ar>, [](Ar&, SoundChannelHandle&) {});
    RenamedObjects(ar, s.m_mapRenamedObjects);
    // No count and no keys: the lists the record holds, which a new record has for both players.
    if constexpr (!Ar::kReading)
        if (!HasBothCharacters(s.m_mapIdLists))
            ar.Refuse("the id lists are not kept under exactly the players 0 and 1");
    // When reading, the number of lists comes from s and not from the file, so s must already have
    // keys 0 and 1. With one missing, the second list's bytes would be taken for
    // m_mapNeedActivate.
    for (auto& [part, ids] : s.m_mapIdLists) IntList(ar, ids);
    WalkMap(ar, s.m_mapNeedActivate, kEmpty, kPairBytes, Int<Ar>, StringSetValue<Ar>);
    WalkMap(ar, s.m_mapNeedIterate, kEmpty, kPairBytes, Int<Ar>, [](Ar& a, std::map<std::string, IterateRequest>& m) {
        WalkMap(a, m, MapRule::kEmptyFirst, 14, Str<Ar>, [](Ar& b, IterateRequest& request) {
            b.I32(request.nSpec);
            b.I32(request.nSecond);
            b.Flag(request.isSkip);
            b.Flag(request.isProcessIterate);
        });
    });
    WalkMap(ar, s.m_mapNeedAccept, kEmpty, kPairBytes, Int<Ar>, StringSetValue<Ar>);
    IntList(ar, s.m_vecTutorialIds);
    StringList(ar, s.m_vecTutorialHints);
    StringList(ar, s.m_vecExtras);
    StringSet(ar, s.m_setSpareNames, false);
    StringIntMap(ar, s.m_mapShopItems, kKeep);
    StringSet(ar, s.m_setStartedGames, false);
    StringSet(ar, s.m_setCompletedSubLocations, false);
    Locations(ar, s.m_mapLocations);
    StringSet(ar, s.m_setFlaggedTextKeys, false);
    StringSet(ar, s.m_setFoundFlagged, false);
    WalkMap(ar, s.m_mapConditionFlags, kKeep, kStringBytes + 1, Str<Ar>, [](Ar& a, bool& v) { a.Flag(v); });
    ar.I32(s.m_nGlobalObjectPoints);
    // With 3 in the record and 1 in the file under the same name, 3 stays.
    StringIntMap(ar, s.m_mapAchievements, MapRule::kAddNew);
    StringSet(ar, s.m_setShownPrompts, false);
    WalkMap(ar, s.m_mapGlobalObjectsFound, kKeep, kPairBytes, Str<Ar>, StringSetValue<Ar>);
    StringSet(ar, s.m_setConditionNames, false);
    IntIntMap(ar, s.m_mapSpareInts);
    WalkMap(ar, s.m_mapCounters, kEmpty, kStringBytes + 17, Str<Ar>, [](Ar& a, Counter& c) {
        a.I32(c.count);
        a.I32(c.total);
        a.I32(c.spare);
        a.I32(c.order);
        a.Flag(c.flag);
    });
    StringSet(ar, s.m_setFinalStateObjects, true);
    if constexpr (Ar::kReading) s.m_anHintStats = {};
    // No count is stored, so the length of m_anHintStats is part of the file layout; the same goes
    // for r.numbers in the next section.
    for (int& stat : s.m_anHintStats) ar.I32(stat);
    WalkList(ar, s.m_vecStatRecordsA, 25, [](Ar& a, StatRecordA& r) {
        a.I32(r.id);
        a.Flag(r.flag);
        a.F32(r.value);
        for (int& n : r.numbers) a.I32(n);
    });
    // 26 bytes: five numbers, two flags and the count of an empty list.
    WalkList(ar, s.m_vecStatRecordsB, 26, [](Ar& a, StatRecordB& r) {
        a.I32(r.id);
        a.Flag(r.flagA);
        a.Flag(r.flagB);
        a.I32(r.valueA);
        a.I32(r.valueB);
        a.F32(r.fValue);
        a.I32(r.valueC);
        IntList(a, r.numbers);
    });
    IntIntMap(ar, s.m_mapSpareNumbers);
    WalkMap(ar, s.m_mapMetaGameFlags, kEmpty, kIntBytes + 1, Int<Ar>, [](Ar& a, bool& v) { a.Flag(v); });
    WalkMap(ar, s.m_mapPlayedPhases, kEmpty, kPairBytes, Str<Ar>, [](Ar& a, std::map<int, std::set<int>>& m) {
        WalkMap(a, m, MapRule::kEmptyFirst, kPairBytes, Int<Ar>, IntSet<Ar>);
    });
    WalkMap(ar, s.m_mapNamedPoints, kEmpty, kStringBytes + 10, Str<Ar>, [](Ar& a, NamedPoint& point) {
        a.Flag(point.flagA);
        a.Flag(point.flagB);
        a.I32(point.value);
        StringList(a, point.texts);
    });
    // kPairBytes fits all three depths: a key with the count of the map below it, and at the
    // bottom two string lengths.
    WalkMap(ar, s.m_mapGameValues, kEmpty, kPairBytes, Str<Ar>,
            [](Ar& a, std::map<int, std::map<std::string, std::string>>& m) {
                auto texts = [](Ar& b, std::map<std::string, std::string>& v) {
                    WalkMap(b, v, MapRule::kEmptyFirst, kPairBytes, Str<Ar>, Str<Ar>);
                };
                WalkMap(a, m, MapRule::kEmptyFirst, kPairBytes, Int<Ar>, texts);
            });
    ar.Flag(s.m_bNoRateDialog);
    ar.I32(s.m_nGuidePage);
    GameRecords(ar, s);
}

}  // namespace save_walk
