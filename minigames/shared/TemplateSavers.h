// The state texts the template games of the sets share: savers that write a value of every sprite in
// list order under "Serialize", and the loaders that give the values back. A loader answers false for
// no text or one that does not parse (nothing changes); otherwise it fills sprite i from entry i
// while both last and answers true. A restored number that is not finite or lies beyond ten million
// is passed over: that sprite keeps its value.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

struct TSpriteFlower;
struct TSpriteStates;

// Every sprite's position ("eng_vec_array").
std::string SaveSpritePositions(const std::vector<TSpriteStates>& sprites);
// The same, with the held sprite first put back on its stored point (its place at the grab).
std::string SaveSpritePositionsKeepingHeld(std::vector<TSpriteStates>& sprites, TSpriteStates* held);
// The same, with the carried sprite written at its start place; nothing is moved.
std::string SaveSpritePositionsCarriedHome(const std::vector<TSpriteStates>& sprites, const TSpriteStates* carried);
// Per sprite its position and then (its angle, 0) ("eng_vec_array", two entries a sprite).
std::string SaveSpritePositionsAndAngles(const std::vector<TSpriteStates>& sprites);
// Per sprite its position, then (angle, "sequence").
std::string SaveSpritePositionsAnglesAndPages(const std::vector<TSpriteStates>& sprites);
// Every sprite's angle ("float_array").
std::string SaveSpriteAngles(const std::vector<TSpriteStates>& sprites);
// Every sprite's "paint" ("int_array").
std::string SaveSpritePaintState(const std::vector<TSpriteStates>& sprites);
// Every sprite's "brush" ("int_array").
std::string SaveSpriteBrushes(const std::vector<TSpriteStates>& sprites);
// Every sprite's image index, the one the image selectors last chose ("int_array").
std::string SaveSpriteImageIndexes(const std::vector<TSpriteStates>& sprites);
// Every sprite's state index, the "States" picture it shows ("int_array").
std::string SaveSpriteStateIndexes(const std::vector<TSpriteStates>& sprites);
// Every sprite's face, its state value (m_nValue) ("int_array").
std::string SaveSpriteFaces(const std::vector<TSpriteStates>& sprites);
// Every sprite's "first_state" ("int_array").
std::string SaveSpriteFirstStates(const std::vector<TSpriteStates>& sprites);
// One 0 per sprite ("int_array"): a game whose progress does not outlive a save.
std::string SaveZeroPerSprite(const std::vector<TSpriteStates>& sprites);
// Per sprite 1 when it is visible, else 0 ("int_array").
std::string SaveSpriteVisibility(const std::vector<TSpriteStates>& sprites);
// Per sprite 1 when its "accept_good_state" flag is set, else 0 ("int_array").
std::string SaveSpriteGoodFlags(const std::vector<TSpriteStates>& sprites);
// One number ("int_array" of one item).
std::string SaveSingleIntState(int value);
// An empty "float_array".
std::string SaveEmptyFloatState();

// A list of "level_sprite" records, one a sprite as the game fills them (the flower games).
std::string SaveSpriteFlowerList(const std::vector<TSpriteFlower>& records);

// Positions only.
bool LoadSpritePositions(const char* text, std::vector<TSpriteStates>& sprites);
// An "eng_vec_array": `apply` hands point i to sprite i while both last (a point not finite within
// the data's bounds is passed over).
bool LoadSpritePoints(const char* text, std::vector<TSpriteStates>& sprites,
                      const std::function<void(TSpriteStates&, const engVector&)>& apply);
// Two entries a sprite, as SaveSpritePositionsAndAngles writes them: sprite i takes entry 2i as its
// position and the x of entry 2i + 1 as its angle, each while the entries last; with `wholePairs` a
// sprite whose pair the text does not hold whole keeps both.
bool LoadSpritePositionsAndAngles(const char* text, std::vector<TSpriteStates>& sprites, bool wholePairs = false);
// Positions, each also the sprite's move target.
bool LoadSpritePositionsAndTargets(const char* text, std::vector<TSpriteStates>& sprites);
// An "int_array": `apply` hands value i to sprite i while both last.
bool LoadSpriteInts(const char* text, std::vector<TSpriteStates>& sprites,
                    const std::function<void(TSpriteStates&, int)>& apply);
// Angles.
bool LoadSpriteAngles(const char* text, std::vector<TSpriteStates>& sprites);
// "paint" values ("int_array").
bool LoadSpritePaints(const char* text, std::vector<TSpriteStates>& sprites);
// "accept_good_state" flags: any number but 0 sets the flag.
bool LoadSpriteGoodFlags(const char* text, std::vector<TSpriteStates>& sprites);
// Visibility: any number but 0 shows the sprite, 0 hides it.
bool LoadSpriteVisibility(const char* text, std::vector<TSpriteStates>& sprites);
// Loaders of games that restart from their reset: the text is read as an "int_array" or an
// "eng_vec_array" and dropped; the answer is always false.
bool DiscardIntState(const char* text);
bool LoadVectorStateIgnored(const char* text);
// The "level_sprite" list SaveSpriteFlowerList writes; false for no text or one that does not
// parse (the list untouched).
bool LoadSpriteFlowerList(const char* text, std::vector<TSpriteFlower>& records);
