// What the saved game state asks of the profile that holds it: the record in use (the replay
// record while replay mode is on, else the main one) and saving it. The profile derives from it,
// and so has the award value store of its record in use.
#pragma once
#include <string>

class TSaveLocation;

class SaveLocationOwner {
public:
    virtual ~SaveLocationOwner() = default;
    virtual TSaveLocation& GetActiveSaveLocation() = 0;
    // Writes the record in use (nothing in replay mode or while saving is off).
    virtual void SaveGame() = 0;
    // Stores the value under the name in the award table of the record in use (the replay record in
    // replay mode), replacing an older one.
    void SetSaveValue(const std::string& name, int value);
};
