/*
 * Keeps the program's one score, refuses unforced points outside a timed main game, and lends the
 * score to the player code through a hook.
 */
#include "flow/ScoreCounter.h"

#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "player/PlayerHost.h"

ScoreCounter& GetScoreCounter() {
    static ScoreCounter counter;
    return counter;
}

void ScoreCounter::Reset() {
    score = 0;
    second = 0;
}

void ScoreCounter::Add(int points, bool force) {
    if (!force && (!g_pMainGame || g_pMainGame->GetRemainingTime() <= 0)) return;
    score += points;
}

void InstallScoreCounterPlayerHook() {
    GetPlayerHost().scoreCounter = [] { return GetScoreCounter().score; };
}
