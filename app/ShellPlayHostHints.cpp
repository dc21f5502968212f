// The play host's hooks of the tutorial's message dialog, the sliding hint message, the prompt and
// the level end (hud/hints/).
#include "app/ShellPlayHost.h"
#include "hud/hints/HintHooks.h"
#include "hud/hints/HintSplash.h"
#include "hud/hints/LevelEndDialog.h"
#include "hud/hints/PromtDialog.h"

ITutorialSplash* ShellPlayHost::TutorialSplash() { return HintTutorialSplash(); }

bool ShellPlayHost::LoadHintObjectDialog(CBaseGui* dialog, const std::string& file) {
    return ::LoadHintObjectDialog(dialog, file);
}

bool ShellPlayHost::GivePromptRecord(CBaseGui* dialog, const TPromt& prompt) { return ::GivePromptRecord(dialog, prompt); }

void ShellPlayHost::SetExitSplashResults(int timeBonus, int totalScore, int levelTime) {
    ::SetExitSplashResults(timeBonus, totalScore, levelTime);
}

void ShellPlayHost::SetExitSplashScores(CBaseGui* dialog, int points, int second) {
    ::SetExitSplashScores(dialog, points, second);
}
