/*
 * Builds a fresh record from the description, the running game and whatever record the
 * sub-location already has, then puts it in place of that one. Accumulated maps are carried over
 * from the old record, while the texts are settled late, with copies taken before and after the
 * running game's own save. The record is keyed by the sub-location's number, so a game inside a
 * location and the location's own game share one slot: the second store continues from what the
 * first has just written. The level names follow, and the profile is saved last.
 */
#include "player/StoreGameRecord.h"

#include <optional>
#include <string>
#include <tuple>

#include "data/LocationRecords.h"
#include "player/PlayerHost.h"
#include "player/RunningGame.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {
constexpr int kNoPartGame = 999;

// Falls through to c even when that is empty too. The result refers to one of the arguments, so it
// must be copied before they go away.
const std::string& FirstNonEmptyText(const std::string& a, const std::string& b, const std::string& c) {
    if (!a.empty()) return a;
    if (!b.empty()) return b;
    return c;
}

// The character's time left comes from the location's player description of that number.
void StoreCharacterSeconds(TSaveLocation& target, const TLocation* location, int player) {
    // The first block with the player's number wins; with no location or no such block the stored
    // seconds stay as they were.
    if (!location) return;
    for (const TPlayerBlockDesc& block : location->Players_Desc_Blocks)
        if (block.player_index == player) {
            target.GetLocationState(player).nSeconds = block.game_time;
            return;
        }
}

// The new record from the description, the running game and the previous record.
GameStateRecord BuildGameRecord(const TSubLocation& subLocation, const TGame& game, IRunningGame& running,
                                const GameStateRecord* previous, int player) {
    PlayerHost& host = GetPlayerHost();
    GameStateRecord r;
    if (game.n != kNoPartGame) r.m_mapPartGame[player] = game.n;
    r.m_nGame = subLocation.n;
    r.m_nGameTime = game.game_time;
    std::tie(r.m_bFlagA, r.m_bFlagB) = host.subLocationFlags(subLocation);
    r.m_nScore = host.scoreCounter();
    r.m_srCaption = game.game_capiton;
    r.m_srNameDescGlobal = game.game_name_desc_global;
    r.m_fValue = host.gameFloatValue(game);
    r.m_bSubGame = game.sub_game;
    r.m_nValueB = running.RecordValueB();
    r.m_nValueC = running.RecordValueC();
    r.m_setDescriptionNumbers = host.gameNumberSet(game);
    r.m_srText8 = running.GetProgressText();
    r.m_bFlagE = running.RecordFlag();
    if (previous) {
        // Entries gathered by earlier stores, which may belong to other games of this
        // sub-location. The new record replaces the old one whole, so what is not copied here is
        // lost.
        r.m_mapTexts1 = previous->m_mapTexts1;
        r.m_mapTexts2 = previous->m_mapTexts2;
        r.m_mapTexts3 = previous->m_mapTexts3;
        r.m_mapTexts4 = previous->m_mapTexts4;
        r.m_mapTexts5 = previous->m_mapTexts5;
        r.m_mapTimes = previous->m_mapTimes;
        r.m_mapExtraInts = previous->m_mapExtraInts;
        r.m_mapPartValue = previous->m_mapPartValue;
        r.m_mapNamedInts = previous->m_mapNamedInts;
        r.m_mapGameInts = previous->m_mapGameInts;
        r.m_mapGameIdLists = previous->m_mapGameIdLists;
        r.m_mapRunningValuesA = previous->m_mapRunningValuesA;
        r.m_mapRunningValuesB = previous->m_mapRunningValuesB;
        r.m_setGameInts = previous->m_setGameInts;
        r.m_mapVariantChoice = previous->m_mapVariantChoice;
        r.m_mapPartGame = previous->m_mapPartGame;
    }
    // Only numbers equal to this game's are taken: for game 7 a name with 7 is stored under (name,
    // 7), and a name with 8 is passed over.
    for (const auto& [name, number] : running.NamedNumbers())
        if (number == game.n) r.m_mapNamedInts[{name, game.n}] = number;
    // Runs after the copying above, so fields the running game sets here are not overwritten by
    // old ones.
    running.SetDescriptionFields(r);
    return r;
}

// Which texts come from the previous record and which are copied within the record.
void SettleRecordTexts(GameStateRecord& r, const TGame& game, IRunningGame& running,
                       const GameStateRecord* previous, bool flag) {
    bool locationGame = running.IsLocationGame();
    bool alone = game.alone_game;
    bool sub = game.sub_game;
    if ((!locationGame || alone) && !sub && !r.m_srText3.empty() && previous) r.m_srText1 = previous->m_srText1;
    // StoreSceneObjects gets r itself and is called only when flag is set.
    bool storedObjects = flag && running.StoreSceneObjects(r);
    bool ownText2 = (flag && storedObjects && locationGame && !alone) || (locationGame && !alone && flag && !sub);
    if (previous && !ownText2) r.m_srText2 = previous->m_srText2;
    if (locationGame && !alone) r.m_srText2 = r.m_srText1;
    // A completed sub-game takes its ninth text; otherwise an old non-empty seventh text is kept,
    // and an empty one leaves r as it is.
    if (sub && GetPlayerHost().gameCompleted())
        r.m_srText7 = r.m_srText9;
    else if (previous && !previous->m_srText7.empty())
        r.m_srText7 = previous->m_srText7;
}

// One text per map under the game's number, from the copies taken before and after the
// game's own save.
void FillRecordTextMaps(GameStateRecord& r, int n, const GameStateRecord& a, const GameStateRecord& c) {
    r.m_mapTexts1[n] = FirstNonEmptyText(a.m_srText7, a.m_srText1, a.m_srText3);
    // The copy before the save decides whether there is a text, the copy after it supplies it: "x"
    // before and "y" after stores "y", while empty before stores empty whatever came after.
    r.m_mapTexts3[n] = a.m_srText4.empty() ? std::string() : c.m_srText4;
    r.m_mapTexts4[n] = a.m_srText5.empty() ? std::string() : c.m_srText5;
    r.m_mapTexts5[n] = a.m_srText6.empty() ? std::string() : c.m_srText6;
    r.m_mapTexts2[n] = FirstNonEmptyText(c.m_srText7, c.m_srText1, c.m_srText3);
}
}  // namespace

void StoreGameRecord(SaveLocationOwner* profile, TLocation* location, TSubLocation* subLocation, TGame* game,
                     bool flag) {
    PlayerHost& host = GetPlayerHost();
    if (!profile || !subLocation || !game) return;
    IRunningGame* running = host.runningGame(*game);
    // Comes before the nested call below, so without a running game the location's own record is
    // not stored either.
    if (!running) return;
    // The location's own record goes first when a game runs inside the location.
    TGame* locationGame = host.locationGame();
    // In the nested call the game is the location's own, so the recursion stops after one level.
    // The record it stores is the one found below as the previous record.
    if (locationGame && locationGame != game) StoreGameRecord(profile, location, subLocation, locationGame, flag);

    TSaveLocation& target = profile->GetActiveSaveLocation();
    int player = host.currentPlayerNumber();
    StoreCharacterSeconds(target, location, player);

    // A copy, since the running game's own operations below may change the records.
    std::optional<GameStateRecord> previousCopy;
    if (const GameStateRecord* stored = target.FindObjectEntry(subLocation->n)) previousCopy = *stored;
    const GameStateRecord* previous = previousCopy ? &*previousCopy : nullptr;
    GameStateRecord r = BuildGameRecord(*subLocation, *game, *running, previous, player);
    GameStateRecord copyA = r;
    GameStateRecord copyB = r;
    // Only copyB is handed over; r and copyA keep the values from before the save.
    running->SaveIfAllowed(copyB);
    const GameStateRecord& copyC = copyB;
    SettleRecordTexts(r, *game, *running, previous, flag);
    FillRecordTextMaps(r, game->n, copyA, copyC);

    // Merged over the values carried from the old record: a key reported again is replaced, other
    // old keys stay.
    for (const auto& [key, value] : running->RunningValuesA()) r.m_mapRunningValuesA[key] = value;
    for (const auto& [key, value] : running->RunningValuesB()) r.m_mapRunningValuesB[key] = value;
    r.m_mapTimes[game->n] = {host.elapsedTime(), host.hintTimer()};
    // r is moved from here and must not be read below.
    target.m_mapGames[subLocation->n] = std::move(r);

    const std::string level = location ? location->TechName : std::string();
    target.m_srLastLevel = target.m_bGameFinished ? level : host.previousLevelName(level);
    target.m_srLevel = level;
    profile->SaveGame();
}
