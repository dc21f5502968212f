// Scene snapshots: the global objects the player put into a game's scene (registered per game
// with the world-object registry, not in the scene files) turned into scene fields, written as a
// "Scene" text for the game's saved state, and placed back as registered objects with all their
// properties when the scene loads again.
#pragma once
#include <string>
#include <vector>

#include "data/LocationRecords.h"

class BaseObject;
class CBaseGame;

// Snapshots nest no deeper than this; deeper lists are refused (the text comes from player files).
constexpr int kMaxSnapshotNesting = 32;

// One field per registry entry of the game (null: the entries of no game), in the registry's
// order, each with one snapshot per object in the entry's order. Objects of kind 4 and objects
// whose attached snapshots hold one of their own name are left out.
void CollectSceneFields(CBaseGame* game, std::vector<TWorldField>& fields);
// A new snapshot of the object; a null object leaves it new. A kind-2 object is told its name.
void CaptureObjectSnapshot(THOObject& snapshot, BaseObject* object);

// Puts the fields back for the game (see the steps in the source). offset may be null.
void RestoreSceneFields(const std::vector<TWorldField>& fields, CBaseGame* game, bool relative,
                        const engVector* offset);
// Makes and places one object per snapshot in order, each followed by its attached snapshots with
// it as their parent. depth is the nesting level of the list (1 for a field's objects); a list
// deeper than kMaxSnapshotNesting is refused with a log line, and so is a snapshot whose object
// (reused by name) is its own parent or one of the parent's ancestors.
void RestoreObjectSnapshots(const std::vector<THOObject>& snapshots, bool relative, const engVector* offset, int entry,
                            BaseObject* parent, int depth = 1);

// The scene as a document with the root element rootName; false and no text for a null or empty
// root name.
bool WriteSceneSnapshot(const THOScene& scene, const char* rootName, std::string& text);
// The snapshot text ("Scene") of the game's fields; false when no text was made.
bool SaveSceneObjects(CBaseGame* game, std::string& text);
// The snapshot of the fields of no game, written to path (a complete copy replaces the old file).
bool SaveSceneObjectsToFile(const std::string& path);
