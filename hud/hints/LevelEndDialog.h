// The end-of-level summary "exit_splash" (points, bonus, running total, rank title, time and a row
// of circles for the progress within the current fifth of the level sequence) and the dialog of a
// found global-object part, which draws its picture once more over itself.
#pragma once
#include "gui/XDialog.h"

class Sprite;

class CLevelEndDialog : public CXDialog {
public:
    static constexpr float kCircleX = 148, kCircleStep = 30, kCircleY = 125;
    static constexpr int kFullRow = 14;

    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Show() override;

    // The circles for the level at index `current` among `counted` levels: none with fewer than
    // five levels, a full row for a level beyond the last full fifth.
    static int CircleCount(int counted, int current);

    int bonus = 0;
    int levelPoints = 0;
    Sprite* circleSprite = nullptr;  // "spt_circle" of the main resources
    int circles = 0;
    float time = 0.0f;  // seconds

private:
    void ComputeCircles();
};

class CGlobalObjectFindDialog : public CXDialog {
public:
    void Render() override;
    bool LoadParams() override;
};

// The play host's hooks of "exit_splash": the control centre's three results (time bonus, total
// score as the level's points, level time) and the level map's points with its second value.
void SetExitSplashResults(int timeBonus, int totalScore, int levelTime);
void SetExitSplashScores(CBaseGui* dialog, int points, int second);
