// The game parameter texts a running game reads from data: its "key:value" entries, the find
// list text, the prompt and achievement tables and their triggers. Each line of the input is one
// parameter entry. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/BaseGame.h"

namespace {

struct FuzzGame : CBaseGame {
    bool IsComplete() override { return false; }
    bool IsFinished() override { return false; }
    bool GetBoardFlag() override { return false; }
    bool LoadSceneFile(TGame*) override { return false; }
    bool SetDescriptionFields(GameStateRecord&) override { return false; }
    bool ApplyDescriptionFields(GameStateRecord&, bool) override { return false; }
};

}  // namespace

CORVANE_FUZZ_TARGET(game_params) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        entries.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    FuzzGame game;
    game.SetParams(entries);
    game.Init();
    game.SetFindList(game.GetParam("finds"));
    game.SetFindList(text);
    game.ReadPromptTable(text);
    game.ReadAchievementTable(text);
    game.OnPromptTime(1e9f);
    game.OnPromptFind(game.GetParam("find"));
    game.OnPromptCount(3);
    game.totalElapsed = 12.5f;
    for (int kind = 0; kind < 7; ++kind) game.CheckAchievements(kind);
    game.GetRemainingTime();
    game.CountDoneFinds();
    game.IsNameDone(text);
    return 0;
}
