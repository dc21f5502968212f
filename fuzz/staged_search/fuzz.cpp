// Arbitrary game parameters of the staged hidden-object search (one "key:value" a line: "finds",
// "finds%d", their "_type" and "_toolbar_panel_layer", "finds_stage_count", ...) on the fixed scene
// of its contract fixture: the search is set up, every stage key the input names is set up again,
// the finds are counted, a few frames run and everything is found. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/hidden/HiddenObject.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"

namespace {

constexpr size_t kMaxParams = 64;

std::vector<std::string> ParamLines(const std::string& input) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at <= input.size() && lines.size() < kMaxParams) {
        const size_t end = input.find('\n', at);
        std::string line = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

}  // namespace

CORVANE_FUZZ_TARGET(staged_search) {
    static const bool registered = (RegisterHiddenObjectGames(), true);
    (void)registered;
    MiniGameFixture fixture = *FindContractFixture(2000);
    fixture.game.game_params = ParamLines(std::string(reinterpret_cast<const char*>(data), size));
    KeptHarnessInput kept;
    MiniGameHarness& harness = kept.harness;
    auto* game = dynamic_cast<CHiddenObject*>(harness.make(2000, fixture));
    if (!game) return 0;
    for (const std::string& line : fixture.game.game_params) {
        const std::string key = line.substr(0, line.find(':'));
        if (key.rfind("finds", 0) == 0 && key.find('_') == std::string::npos) game->SetupStage(key);
    }
    (void)game->GetFindListSize();
    (void)game->CountDoneFinds();
    harness.frames(3);
    if (harness.game() == game) {
        game->FinishAllFinds();
        (void)game->CountDoneFinds();
        harness.frames(2);
    }
    return 0;
}
