// The record of one hint search: the game numbers already looked at, so a search that follows
// links from game to game visits each game once. One instance, made on first use by the location
// logic and deleted by the stop routine.
#pragma once
#include <cstdint>
#include <set>

class HintDataStorage {
public:
    HintDataStorage() = default;
    virtual ~HintDataStorage() = default;

    // A search begins: no numbers, valid.
    void Clear();
    void Add(int32_t number) { numbers.insert(number); }
    bool Contains(int32_t number) const { return numbers.count(number) != 0; }

    std::set<int32_t> numbers;
    bool valid = false;  // true while a search runs
};

// The instance, made when there is none.
HintDataStorage* GetHintDataStorage();
// The instance (made when needed) after marking the search as ended; the numbers stay.
HintDataStorage* InvalidateHintDataStorage();
// Deletes the instance (stop routine); the next Get makes a new one.
void DeleteHintDataStorage();
