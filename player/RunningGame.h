// The running game as the progress writer (StoreGameRecord) sees it: it writes its own state into
// a sub-location's record and offers the few values the record copies. The game base implements it.
#pragma once
#include <map>
#include <string>

struct GameStateRecord;

class IRunningGame {
public:
    virtual ~IRunningGame() = default;

    // Writes the game's own state into the record (the answer is the game's own; unused here).
    virtual bool SetDescriptionFields(GameStateRecord& record) = 0;
    // Writes what the game allows to be saved into the record.
    virtual bool SaveIfAllowed(GameStateRecord& record) = 0;
    // Stores the game's scene objects into the record; true when it stored any.
    virtual bool StoreSceneObjects(GameStateRecord& record) = 0;
    virtual std::string GetProgressText() = 0;
    // True for the location's own game, false for the mini-games.
    virtual bool IsLocationGame() const = 0;

    // The two values and the flag copied into m_nValueB, m_nValueC and m_bFlagE.
    virtual int RecordValueB() const = 0;
    virtual int RecordValueC() const = 0;
    virtual bool RecordFlag() const = 0;
    // Name to game number; the entries of the game's own number go into m_mapNamedInts.
    virtual const std::map<std::string, int>& NamedNumbers() const = 0;
    // The two number maps copied into m_mapRunningValuesA and m_mapRunningValuesB.
    virtual const std::map<int, int>& RunningValuesA() const = 0;
    virtual const std::map<int, int>& RunningValuesB() const = 0;
};
