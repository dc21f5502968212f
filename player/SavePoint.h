// Save points: prepared saved games shipped under a folder of the game data ("point.save" and its
// "screen" picture). In cheat mode the tester steps through them from the main menu: the current
// profile's saved game is replaced by the point's copy and loaded. The list is read once at
// start-up from "Data/Scripts/Game/SavePoints/save_points.xml".
#pragma once
#include <string>
#include <vector>

class IVfs;
class Profile;

struct SavePoint {
    std::string name;   // also the name of the counter that marks the point as reached
    std::wstring text;  // the localised text of name, shown when the point is applied
    std::string path;   // folder inside the game data, ending with its separator
};

// One program-wide ordered list, in file order; its operations are static.
class SavePointList {
public:
    static constexpr const char* kDefaultFile = "Data/Scripts/Game/SavePoints/save_points.xml";

    // The list and the points' files are read through this virtual file system; null (the default)
    // reads the plain files of the game folder.
    static void SetVfs(IVfs* vfs);

    static bool LoadDefault();
    // Appends the "SavePoint" elements of the file's root "SavePoints"; false for a null name, a
    // file that cannot be read or parsed, or a missing root.
    static bool Load(const char* fileName);
    // The first point whose counter (pairing on) is above 0 in the profile's record in use; -1 when
    // none or for a null profile.
    static int FindActive(Profile* profile);
    // Replaces the current profile's saved game (and picture, when the point has one) by the
    // point's, loads it, raises the point's counter and saves. A point whose saved game cannot be
    // read or fails its version or checksum test changes nothing and is logged with its path.
    static bool Apply(int index);
    // Opens "SavePointChangedDialog" of the main menu with the point's text in its "text_ctrl".
    static void ShowChanged(int index);
    // The point before (wrapping to the last) or after (wrapping to the first) the active one, or
    // the first when none is active; applied, then shown.
    static void ApplyPrevious();
    static void ApplyNext();

    static std::vector<SavePoint>& Points();
    // Empties the list (tests).
    static void Clear();

private:
    static void ApplyAndShow(int index);
};
