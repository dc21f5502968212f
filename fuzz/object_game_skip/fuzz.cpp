// Plays the object game of three buds with an arbitrary skip file: the file is read and its steps
// built when the game is restored, the skip starts and ten frames run, then a reset builds the steps
// again. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameClassSets.h"
#include "fuzz/FuzzTarget.h"
#include "game/minigames/ObjectGame.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"

CORVANE_FUZZ_TARGET(object_game_skip) {
    static const bool registered = (RegisterGameClassSets(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The steps themselves, read straight from the text.
    (void)CObjectGame::ParseSkipConfig(text, "fuzz skip file");
    KeptHarnessInput kept;
    MiniGameHarness& harness = kept.harness;
    auto* game = dynamic_cast<CObjectGame*>(harness.make(3000, template_fixture::ObjectGame(text.empty() ? " " : text)));
    if (!game) return 0;
    game->BuildSkipSteps();
    game->Skip();
    harness.frames(10);
    if (harness.game() == game) {
        game->Reset();
        harness.frames(2);
    }
    return 0;
}
