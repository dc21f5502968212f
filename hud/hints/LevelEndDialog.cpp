/*
 * Shows the results at the end of a level and draws the extra pictures of two dialogs. The hooks
 * at the end store points, bonus and time in the summary dialog; Show turns them into texts and
 * works out the number of circles, which Render then draws. The results must therefore be set
 * before Show: a later change does not reach the texts until the dialog is shown again.
 */
#include "hud/hints/LevelEndDialog.h"

#include <cmath>

#include "core/DebugDraw.h"
#include "core/TimeText.h"
#include "data/GameParamsGlobal.h"
#include "engine/text/Utf8.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "scenes/WorldLevels.h"

namespace {
constexpr int kLevelEndFifths = 5;
constexpr float kLevelEndCircleShare = 0.14f;
constexpr int kLevelEndLayout = 2;

void LevelEndText(CXDialog& dialog, const char* name, const std::wstring& text) {
    if (CBaseGui* control = dialog.GetControl(name)) control->SetText(text);
}
}  // namespace

// ---- the level end ----

bool CLevelEndDialog::LoadParams() {
    CXDialog::LoadParams();
    circleSprite = GetGuiHost().GetResourceSprite("spt_circle");
    return true;
}

void CLevelEndDialog::Show() {
    CXDialog::Show();
    if (auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile())) {
        // The total is summed for display only and nothing is written to the profile. The level's
        // points and bonus must not be in m_nGlobalObjectPoints yet, or they would show twice.
        LevelEndText(*this, "game_score", FormatThousands(profile->m_nGlobalObjectPoints + levelPoints + bonus));
        LevelEndText(*this, "bonus", FormatThousands(bonus));
        LevelEndText(*this, "scores", FormatThousands(levelPoints));
        LevelEndText(*this, "rank", ToWide(profile->m_srRank));
        LevelEndText(*this, "time_btn_int", FormatMinSec(static_cast<int>(time)));
    }
    ComputeCircles();
}

void CLevelEndDialog::ComputeCircles() {
    const WorldLevel* current = WorldChoice().current;
    if (!current) return;
    int counted = 0, index = -1;
    for (const WorldLevel& level : WorldLevels()) {
        // Group entries are not counted; one takes the index of the last counted level before it.
        // In the order A, B, group, C the group gets 1 and C gets 2. The match is by address, so
        // the current level must be an element of this list.
        if (&level == current) index = level.group ? counted - 1 : counted;
        if (!level.group) ++counted;
    }
    circles = CircleCount(counted, index);
}

// With 23 levels a fifth holds 4. Index 5 lies in part 1 and is its second level, so 50 percent
// gives 7 circles; indices 20 to 22 lie beyond the last full fifth and give 14.
int CLevelEndDialog::CircleCount(int counted, int current) {
    const int perPart = counted / kLevelEndFifths;
    if (perPart <= 0) return 0;
    if (current >= perPart * kLevelEndFifths) return kFullRow;
    const int part = static_cast<int>(std::floor(static_cast<float>(current) / static_cast<float>(perPart)));
    // The 1 added counts the current level itself, so the last level of a fifth reaches 100
    // percent. The final cast drops the fraction: 25 percent is 3.5 and gives 3 circles.
    const float percent = static_cast<float>(current - perPart * part + 1) / static_cast<float>(perPart) * 100.0f;
    return static_cast<int>(percent * kLevelEndCircleShare);
}

void CLevelEndDialog::Update(float dt) {
    CXDialog::Update(dt);
    CBaseGui* ok = GetControl("button_ok");
    if (!ok) return;
    CBaseGui* bonusButton = GetControl("button_bonus");
    // The place is chosen anew on each update, so the button follows when "button_bonus" appears
    // or disappears.
    const engVector& at = bonusButton && bonusButton->IsVisible() ? GameParams().default_continue_pos
                                                                  : GameParams().bonus_continue_pos;
    ok->SetPosition(at.x, at.y);
}

void CLevelEndDialog::Render() {
    CXDialog::Render();
    if (!circleSprite) return;
    for (int i = 0; i < circles; ++i)
        RenderSprite(circleSprite, position.x + kCircleX + kCircleStep * static_cast<float>(i), position.y + kCircleY, 0,
                     1, 1, nullptr);
}

// ---- the found part ----

bool CGlobalObjectFindDialog::LoadParams() {
    CXDialog::LoadParams();
    return true;
}

void CGlobalObjectFindDialog::Render() {
    CXDialog::Render();
    CBaseGui* picture = GetControl("Data_Spt");
    if (!picture) return;
    const engVector at = picture->position;
    // The dialog's position is added for this one draw and taken back afterwards; otherwise the
    // picture would drift further with every frame.
    picture->position = at + position;
    picture->Render();
    picture->position = at;
}

// ---- the play host's hooks ----

void SetExitSplashResults(int timeBonus, int totalScore, int levelTime) {
    CGuiManager* gui = GuiManagerIfAlive();
    auto* splash = gui ? dynamic_cast<CLevelEndDialog*>(gui->GetDialog(kLevelEndLayout, "exit_splash")) : nullptr;
    if (!splash) return;
    splash->bonus = timeBonus;
    splash->levelPoints = totalScore;
    splash->time = static_cast<float>(levelTime);
}

// The caller supplies the dialog here, and the time keeps its earlier value.
void SetExitSplashScores(CBaseGui* dialog, int points, int second) {
    auto* splash = dynamic_cast<CLevelEndDialog*>(dialog);
    if (!splash) return;
    splash->levelPoints = points;
    splash->bonus = second;
}
