// Reads an arbitrary template description into a small game on the template base (inside the
// harness's location, whose squares its sprites may name), runs its input step and draws it once
// on the recording device; then the same description into each game of the sets' template types
// listed below, a frame of each and a draw. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameClassSets.h"
#include "flow/GameFactory.h"
#include "fuzz/FuzzTarget.h"
#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/template/TemplateTesting.h"

namespace {

// Template games of the sets that read the description alone (set I: 147, 143, 117, 125).
constexpr int kDescribedSetTypes[] = {147, 143, 117, 125};

}  // namespace

CORVANE_FUZZ_TARGET(template_description) {
    static const bool registered = (RegisterGameClassSets(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    KeptHarnessInput kept;
    MiniGameHarness& harness = kept.harness;
    if (!harness.make(3000, template_testing::WithDescription(text))) return 0;
    auto game = std::make_unique<template_testing::TestTemplateGame>();
    game->InitFromDescription(template_testing::kDescriptionPath);
    game->HandleInput(MiniGameHarness::kFrame);
    harness.drawn([&game] { game->Render(); });
    (void)game->HitTestSprite({120, 70}, nullptr, nullptr);
    for (int type : kDescribedSetTypes) {
        std::unique_ptr<CBaseGame> made(CreateGameByType(type));
        auto* described = dynamic_cast<CTemplateMiniGame*>(made.get());
        if (!described) continue;
        described->InitFromDescription(template_testing::kDescriptionPath);
        described->Update(MiniGameHarness::kFrame);
        harness.drawn([described] { described->Render(); });
    }
    return 0;
}
