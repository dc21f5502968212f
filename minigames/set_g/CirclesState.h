// The circle record's state text (a "Serialize" document holding a TCirclesDesc) the games of set G
// save and read: the casket, the scrolling columns and the accordion.
#pragma once
#include <string>

#include "data/StateRecords.h"
#include "engine/util/engVector.h"

std::string SaveCirclesState(const TCirclesDesc& state);
// False for no text, an empty one or one that does not parse; `state` is then untouched.
bool LoadCirclesState(const char* text, TCirclesDesc& state);
// The coordinate as a whole number when it is finite and within +-1e7 (truncated), else false.
bool CirclesWholeNumber(float value, int& out);
// Both coordinates finite and within +-1e7 (the lockpick's restored points are read so too).
bool CirclesUsablePoint(const engVector& point);
