// Two small operations on the template games' sprite records: the pointer look set with a fresh
// cross-fade, and the exchange of two records' whole contents.
#pragma once

struct TSpriteStates;

// Sets the record's look (CTemplateMiniGame's kLook values) with a fresh cross-fade from the look it
// had. Refused for the finished look (3), and while a fade runs unless the new look is the pressed
// one (2). True when the look was set.
bool SetPointerState(TSpriteStates& sprite, int look);
// The two records exchange their whole contents (a record with itself stays as it is).
void SwapSpriteRecords(TSpriteStates& a, TSpriteStates& b);
