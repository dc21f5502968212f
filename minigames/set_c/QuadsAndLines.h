// Quads joined by lines (type 349). A click selects a quad and highlights the quads it may link
// to; a click on one of them draws a line between the two, and each line moves both quads one
// state on. Successive lines between one pair lie side by side. The newest line may decay after a
// set time, and a board with no way left shows the restart dialog (or starts again at once).
// Solved when every quad has exactly its number of lines. No state text: a restored board starts
// from its first layout.
// Data keys of CQuadsAndLines:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Quad":
//     "value": object name (in "puzzle_objects"); required (else the group is skipped): the quad. Its state
//     counts its lines from 1; every quad at its number of lines + 1 wins.
//     "value2": whole number; default 0. The number of lines it needs.
//     "actions": list of quad names; default none. The quads it may be linked to.
//   the behaviour file, "params", group "AddParams":
//     "value": sprite name; required (no line without it, with one log line): the line sprite.
//     "vec_val5": x,y offset from the first quad to a line's start; default 0,0.
//     "points": x,y offsets; default none. For successive lines between one pair of quads, side by side.
//     "value2": number, seconds; default none (lines never decay). The newest line goes after this.
//     "value3": dialog name of the game screen's layout; default none (a stuck board starts again at
//     once). The restart dialog.
//   the behaviour file, "params", group "QuadParam":
//     "value", "value2", "value3": object names (in "puzzle_objects"); default none. The hover, selection
//     and candidate highlights.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A quad selected.
//     "value2": sound name; default none. A link drawn.
//   Worked example: demo/generator/workshop_quads.cpp; tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Sprite;

class CQuadsAndLines : public SetMiniGame {
public:
    static constexpr int kPlaying = 0, kSolved = 7;

    struct QuadEntry {
        CWorldObject* object = nullptr;
        int required = 0;
        std::vector<std::string> links;
        bool selected = false;
        bool candidate = false;
        // Exactly its lines: the state counts them from 1.
        bool Satisfied() const;
        // More lines than required would take: no longer clickable.
        bool Full() const;
    };
    struct LineEntry {
        Sprite* sprite = nullptr;
        float x = 0.0f, y = 0.0f;
        float angle = 0.0f;
        float length = 0.0f;
        std::string first, second;
    };

    ~CQuadsAndLines() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;

    void ClearBoard();
    void ConnectQuads(QuadEntry& first, QuadEntry& second);
    void RemoveLastLine(float dt);
    bool IsStuck() const;
    void FlagCandidates(QuadEntry& quad);
    QuadEntry* QuadNamed(const std::string& name);

    TParam addParams;
    TParam m_SoundParam;
    std::vector<std::unique_ptr<QuadEntry>> quads;
    std::vector<std::unique_ptr<LineEntry>> lines;
    CWorldObject* hoverHighlight = nullptr;
    CWorldObject* selectionHighlight = nullptr;
    CWorldObject* candidateHighlight = nullptr;
    QuadEntry* selectedQuad = nullptr;
    float decayTimer = 0.0f;
    CBaseGui* restartDialog = nullptr;

private:
    void Click(QuadEntry& hovered);
    void Hover(QuadEntry* hovered, CWorldObject* under);
    void PlaySound(const std::string& name, const char* label) const;
    bool missingSpriteLogged = false;
};
