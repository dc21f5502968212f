// A saved game state with every member away from its new-record value, for the copy and reset
// tests. Keep it whole: a member added to TSaveLocation gets a line here.
#pragma once
#include "player/SaveLocation.h"

namespace save_location_test {

// A sound handle that counts as a shared one (its owner is the test).
struct CountedSound : ref_counter {};

inline GameStateRecord FilledGameRecord(int id) {
    GameStateRecord r;
    r.m_srCaption = "caption";
    r.m_srNameDescGlobal = "global";
    r.m_srText0 = "t0";
    r.m_nGame = id;
    r.m_mapPartGame = {{0, 4}, {1, 6}};
    r.m_mapPartValue = {{0, 2}, {1, 3}};
    r.m_srText1 = "t1";
    r.m_srText2 = "t2";
    r.m_srText3 = "t3";
    r.m_srText4 = "t4";
    r.m_srText5 = "t5";
    r.m_srText6 = "t6";
    r.m_srText7 = "t7";
    r.m_srText8 = "t8";
    r.m_mapTexts1 = {{1, "a"}};
    r.m_mapTexts2 = {{2, "b"}};
    r.m_mapTexts3 = {{3, "c"}};
    r.m_mapTexts4 = {{4, "d"}};
    r.m_mapTexts5 = {{5, "e"}};
    r.m_mapGameInts = {{1, 10}};
    r.m_mapGameIdLists = {{1, {7, 8}}};
    r.m_mapRunningValuesA = {{1, 11}};
    r.m_mapRunningValuesB = {{2, 12}};
    r.m_mapTimes = {{1, {1.5f, 2.5f}}};
    r.m_setGameInts = {9};
    r.m_mapExtraInts = {{3, 13}};
    r.m_srText9 = "t9";
    r.m_bFlagA = true;
    r.m_bFlagB = true;
    r.m_nGameTime = 30;
    r.m_nScore = 400;
    r.m_mapNamedInts = {{{"obj", 4}, 4}};
    r.m_fValue = 12.5f;
    r.m_bSubGame = true;
    r.m_setDescriptionNumbers = {1, 2};
    r.m_nValueB = 5;
    r.m_nValueC = 6;
    r.m_bFlagD = true;
    r.m_bFlagE = true;
    r.m_mapVariantChoice = {{4, 1}};
    return r;
}

inline TSaveLocation FilledSaveLocation(const SoundChannelHandle& sound) {
    TSaveLocation s;
    s.m_nGame = 3;
    s.m_srLevel = "garden";
    s.m_srLastLevel = "meadow";
    s.m_bGameFinished = true;
    s.m_setCompletedSubLocations = {"garden3"};
    s.m_setSpareNames = {"spare"};
    s.m_bPaletteOn = true;
    s.m_bPaletteFlag2 = true;
    s.m_vecPaletteIds = {1, 2};
    s.m_vecPaletteIds2 = {3};
    s.m_bReserved = true;
    s.m_nActivePart = 1;
    s.m_nSlot0Game = 4;
    s.m_nSlot0NextGame = 5;
    s.m_nSlot1Game = 6;
    s.m_nSlot1NextGame = 7;
    s.m_bGameStarted = true;
    s.m_mapGames = {{3, FilledGameRecord(3)}};
    s.m_mapIdLists = {{0, {1, 2}}, {1, {5}}};
    s.m_mapNeedActivate = {{4, {"lamp"}}};
    s.m_mapNeedIterate = {{4, {{"door", IterateRequest{1, 2, true, true}}}}};
    s.m_mapNeedAccept = {{5, {"key"}}};
    s.m_mapGlobalObjectsFound = {{"coins", {"coin1"}}};
    s.m_mapAchievements = {{"first", 1}};
    s.m_setShownPrompts = {"prompt"};
    s.m_mapNamedValues = {{"value", 2}};
    s.m_setStartedGames = {"Anna34"};
    s.m_setConditionNames = {"cond"};
    s.m_bIdListsFilled = true;
    s.m_vecTutorialIds = {8};
    s.m_vecTutorialHints = {"hint"};
    s.m_bControlCentreFlag = true;
    s.m_nLastActivePart = 1;
    s.m_nGlobalObjectPoints = 90;
    Item ring;
    ring.name = "ring";
    ring.dataList = {"found"};
    s.m_mapLocations = {{0, LocationState{0, 3, 60, {ring}, 1, 50, 2}}};
    s.m_setFoundFlagged = {"found"};
    s.m_mapConditionFlags = {{"flag", true}};
    s.m_nMoney = 250;
    s.m_fPlayTime = 61.5f;
    s.m_mapShopItems = {{"potion", 2}};
    s.m_bNotepadButton = false;
    s.m_bLaboratoryShown = true;
    s.m_bMatch3Event6Seen = true;
    s.m_bMatch3Event5Seen = true;
    s.m_nSpareValue = 9;
    s.m_bInventoryFlag = true;
    s.m_bControlCentreOnce = true;
    s.m_srNotepadObjectFlags = "101";
    s.m_srSpareText = "spare";
    s.m_srControlCentreNumbers = "1|2|";
    s.m_bCrucibleActive = true;
    s.m_mapMapSigns = {{1, {2, 3}}};
    s.m_mapUsedGlobalObjects = {{"coins", {"coin2"}}};
    s.m_mapSpareInts = {{1, 1}};
    s.m_bFindListShown = false;
    s.m_vecExtras = {"<extra/>"};
    s.m_mapCounters = {{"gems", Counter{3, 5, 0, 1, true}}};
    s.m_setFinalStateObjects = {"gate"};
    s.m_anHintStats = {1, 2, 3, 4, 5};
    s.m_vecStatRecordsA = {StatRecordA{1, true, 2.0f, {1, 2, 3, 4}}};
    s.m_vecStatRecordsB = {StatRecordB{1, true, true, 2, 3, 4.0f, 5, {6}}};
    s.m_mapSpareNumbers = {{2, 2}};
    s.m_mapMetaGameFlags = {{3, true}};
    s.m_mapPlayedPhases = {{"garden", {{4, {0, 1}}}}};
    NamedPoint point;
    point.name = "exit";
    point.point = {10.0f, 20.0f};
    s.m_mapNamedPoints = {{"exit", point}};
    s.m_mapGameValues = {{"garden", {{4, {{"key", "value"}}}}}};
    s.m_bNoRateDialog = true;
    s.m_nGuidePage = 3;
    s.m_srTrace = "2026-01-01.12:00:00 start#";
    s.m_mapProfileSounds = {{"theme", sound}};
    s.m_mapRenamedObjects = {{"old", "new"}};
    s.m_setFlaggedTextKeys = {"TEXT_KEY"};
    return s;
}

}  // namespace save_location_test
