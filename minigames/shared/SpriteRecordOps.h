// Small operations on the template games' sprite records: the pointer look set with a fresh
// cross-fade, the exchange of two records' whole contents, and the pictures a record shows.
#pragma once

class Sprite;
struct TSpriteStates;

// Sets the record's look (CTemplateMiniGame's kLook values) with a fresh cross-fade from the look it
// had. Refused for the finished look (3), and while a fade runs unless the new look is the pressed
// one (2). True when the look was set.
bool SetPointerState(TSpriteStates& sprite, int look);
// The two records exchange their whole contents (a record with itself stays as it is).
void SwapSpriteRecords(TSpriteStates& a, TSpriteStates& b);
// The picture the record shows: place 0 of its resolved "States" (null for no record or none).
Sprite* ShownSpriteImage(const TSpriteStates* sprite);
// The picture a record is tested with: its resolved "mask_spt" when it has one, else the one it shows.
Sprite* MaskOrShownSpriteImage(const TSpriteStates* sprite);
// The picture at the index of its resolved "States" (null for no record or an index outside them).
Sprite* SpriteImageAt(const TSpriteStates* sprite, int index);
