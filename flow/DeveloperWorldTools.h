// The world-object side of the developer tools (cheat mode): the right mouse button picks the world
// object under the pointer where no control is, the arrow keys move the position the edit kind names
// (R puts the object back where it started), keypad 4 and 6 step through the live movies, and
// "text_debug_gui_int" tells what is selected.
#pragma once
#include <string>

#include "engine/util/engVector.h"

class CBaseGui;
class CMoviePlayer;
class CWorldObject;

struct DeveloperWorldInput {
    float mouseX = 0, mouseY = 0;  // design units
    bool rightButtonHeld = false;
    float dx = 0, dy = 0;          // this frame's arrow-key movement
    bool resetReleased = false;    // R went up
    int movieStep = 0;             // -1 keypad 4, +1 keypad 6
    int editKind = 0;
    bool debugInfo = false;
    bool frameList = false;
};

class DeveloperWorldTools {
public:
    // One frame. `control` is the selected control after the controls' own step; `selected` is the
    // program's selected world object, dropped here when it left the registry.
    void Run(const DeveloperWorldInput& input, CBaseGui*& control, CWorldObject*& selected);

    // The position an edit kind moves on the object (or the selected movie); null when there is none.
    static engVector* EditedPosition(CWorldObject* object, int kind, CMoviePlayer* movie);
    // "Debug World Obj: ..." for the selected object; empty without a current state.
    static std::string SelectionText(CWorldObject* object, int kind, CMoviePlayer* movie, const engVector& origin);

    // The name of an edit kind ("world_object", "hint_delta", ...); empty for any other value.
    static const char* EditKindName(int kind);

private:
    engVector lastStatePosition_{-1444, 111};
};
