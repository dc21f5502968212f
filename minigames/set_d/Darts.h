// Darts with a wobbling sight (type 301): over the board mask ("aim_mask") a sight object follows
// the pointer in a figure of eight ("aim"); a press throws an arrow at the sight, the target under
// it ("params": sprite, points, movies, direction, speed, place, band) adds its points and the arrow
// sticks ("arrows"). After the last arrow and a wait, the exact required score wins, any other loses
// to the lose dialog. With "KillPets" the targets move in their bands and a hit kills them; no
// moving target alive wins. The state text keeps the score, the arrows thrown and the stuck arrows
// (or the targets' alive flags).
// Data keys of CDarts:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", one group per target:
//     "name": picture name of the target, tested pixel by pixel; required (no target without it).
//     "value": whole number, the points a hit adds; default 0.
//     "vec_val1": x,y pair, its top left, where its picture and movies are drawn; default 0,0.
//     "value2": movie name while it lives; default none.
//     "value3": movie name played when it is hit (variant "KillPets"); default none.
//     "value4": text; default empty (it stands still). "left": it moves toward smaller x, any other text
//     toward larger x.
//     "value5": number, units a second of its move; default 50.
//     "points": list of two x,y pairs; default empty. Their x give the band it moves to and fro in.
//   the behaviour file, list "params2", group "aim":
//     "value": object name of the sight, which follows the pointer over the board with a wobble; required (no
//     arrow is thrown without it).
//     "vec_val1": x,y pair; default 0,0. x the wobble's step in radians a frame.
//     "vec_val2", "vec_val3": x,y pairs; default 0,0. The range the wobble's horizontal and vertical sizes
//     are drawn from.
//   the behaviour file, list "params2", group "aim_mask":
//     "value": picture name of the board's mask (never drawn): a press over it throws; required.
//     "vec_val1": x,y pair, the mask's top left; default 0,0.
//     "value2": whole number, the arrows; default 0.
//     "value3": whole number, the score required exactly; default 0. The game is won when the arrows are
//     thrown and the score is it (with "KillPets", once no moving target lives).
//   the behaviour file, list "params2", group "arrows":
//     "value": number, seconds after the last arrow before the verdict; default 0.
//     "actions": list of picture names, the stuck arrow of each throw in turn; default empty.
//     "actions2": list of object names, the arrow counters hidden one per throw; default empty.
//   the behaviour file, list "params2", group "display":
//     "value2": font name of the score; default none (no score shown).
//     "value3": number, the font's scale; default empty (the font's own).
//     "vec_val1", "vec_val2", "vec_val3": x,y pairs; default 0,0. The score's place below 10, below 100 and
//     from 100 on.
//     "value4": number, the font's scale from 100 on; default empty.
//   the behaviour file, list "params2", group "Sounds":
//     "value": sound name of a hit; default none.
//     "value2": sound name of a loss; default none.
//   the behaviour file, list "params2", group "KillPets":
//     "name": "KillPets"; default none. The group's presence alone turns on the moving-target variant: a hit
//     kills a living target.
//   the behaviour file, list "params2", group "LoseDialog":
//     "value": dialog name of the game screen shown at a loss; its close starts the game again; default none.
//   Worked example: demo/generator/library_darts.cpp; tests/minigames/harness/fixtures/DartsFixture.h
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class CMoviePlayer;
class Font;
class Sprite;

class CDarts : public SetMiniGame {
public:
    static constexpr int kAiming = 0, kAllThrown = 3, kLost = 4, kRestarted = 7;
    static constexpr float kDefaultSpeed = 50.0f, kRedrawBelow = 5.0f;
    static constexpr float kOffScreen = 1000.0f;

    struct DartTarget {
        Sprite* sprite = nullptr;
        float x = 0, y = 0;
        int points = 0;
        CMoviePlayer* living = nullptr;
        CMoviePlayer* hit = nullptr;
        bool alive = true;
        float bandLeft = 0, bandRight = 0;
        bool onePointBand = false;
        std::string direction;
        float speed = kDefaultSpeed;
    };
    struct StuckArrow {
        Sprite* sprite = nullptr;
        float x = 0, y = 0;
    };

    ~CDarts() override;
    void InitGame() override;
    // The restored flag cleared, then a fresh InitGame.
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // Whether the pointer is on a set pixel of the board mask.
    bool OverBoard(const engVector& cursor) const;
    // The last defined target whose sprite strictly holds the point on a set pixel (dead ones too).
    DartTarget* TargetAt(const engVector& p);
    // The sight placed at the pointer plus the figure-of-eight offset.
    void Wobble(const engVector& cursor);
    void MoveTargets(float dt);
    bool KillPets() const { return !killPets.name.empty(); }

    bool restored = false;
    std::vector<DartTarget> targets;
    CWorldObject* sight = nullptr;
    engVector lastCursor;
    float wobble = 0;
    TParam aim, aimMask, arrows, display, soundsParam, killPets;
    std::vector<TParam> definitions;
    float amplitudeX = 0, amplitudeY = 0;
    bool sightActive = false;
    int score = 0, thrown = 0;
    DartTarget* lastHit = nullptr;
    std::vector<StuckArrow> stuck;
    float waiting = 0;
    std::vector<int> restoredAlive;
    Font* font = nullptr;
    CBaseGui* loseDialogControl = nullptr;

private:
    void DestroyMovies();
    void DrawAmplitudes();
    void Throw();
    void Verdict(float dt);
    void LoseOrRestart();
    int ArrowCount() const;
};
