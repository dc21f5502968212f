// The scene editor played as the main game by the mini-game harness on the contract fixture (a
// crate at (200, 300), 80 x 60, and a barrel at (500, 400), 50 x 70), with the information line
// "game_obj_state" added to the game screen and the fixture's placeholder picture (64 x 48).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameClassSets.h"
#include "engine/text/Utf8.h"
#include "engine/util/engVector.h"
#include "game/editor/Editor.h"
#include "game/editor/EditorPanel.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/Text.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

class EditorFixture : public ::testing::Test {
protected:
    static constexpr engVector kCrateInside{230, 320};
    static constexpr engVector kBarrelInside{520, 430};

    void SetUp() override {
        RegisterGameClassSets();
        const MiniGameFixture* fixture = FindContractFixture(555);
        ASSERT_NE(fixture, nullptr);
        editor = dynamic_cast<CEditor*>(harness.make(555, *fixture));
        ASSERT_NE(editor, nullptr);
        line = new CText();
        line->name = "game_obj_state";
        line->SetVisible(true);
        GetGuiManager().GetLayer(2)->controls.push_back(line);
        harness.frames(2);
    }

    CWorldObject* Object(const std::string& name) {
        return GetWorldObjectRegistry().FindObjectInGame(name, editor);
    }
    static engVector At(CWorldObject* object) { return *object->GetPosition(); }
    HarnessInput& Input() { return harness.input(); }
    // One frame with these keys held (the left button among them when `left`), the pointer at `at`.
    void FrameHolding(std::initializer_list<int> keys, engVector at) {
        Input().MoveTo(at.x, at.y);
        for (int key : keys) Input().Hold(key, true);
        harness.frame();
        for (int key : keys) Input().Hold(key, false);
    }
    std::string Line() const { return ToNarrow(line->CopyText()); }

    MiniGameHarness harness;
    CEditor* editor = nullptr;
    CText* line = nullptr;
};
