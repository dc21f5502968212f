// Darts with a wobbling sight (type 301): over the board mask ("aim_mask") a sight object follows
// the pointer in a figure of eight ("aim"); a press throws an arrow at the sight, the target under
// it ("params": sprite, points, movies, direction, speed, place, band) adds its points and the arrow
// sticks ("arrows"). After the last arrow and a wait, the exact required score wins, any other loses
// to the lose dialog. With "KillPets" the targets move in their bands and a hit kills them; no
// moving target alive wins. The state text keeps the score, the arrows thrown and the stuck arrows
// (or the targets' alive flags).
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
