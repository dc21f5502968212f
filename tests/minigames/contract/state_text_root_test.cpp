// The root element of a mini-game's state text on restore: where a game's rules read the state
// text from the document's first element, a text under any root restores as the "Serialize" one
// the game wrote; where its rules read it from "Serialize", a text under another root restores
// nothing of it.
#include <gtest/gtest.h>

#include <string>

#include "app/GameClassSets.h"
#include "flow/GameFactory.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"

namespace {

int TypeOfClass(const std::string& className) {
    for (const GameTypeRow& row : GameTypeTable())
        if (className == row.className) return row.type;
    return -1;
}

// The saved texts with every element named `from` renamed `to`; false when none was.
bool RenameStateRoot(MiniGameTexts& texts, const std::string& from, const std::string& to) {
    bool renamed = false;
    for (std::string& text : texts.texts)
        for (const auto& [open, close] : {std::pair<std::string, std::string>{"<" + from, "<" + to},
                                          std::pair<std::string, std::string>{"</" + from + ">", "</" + to + ">"}})
            for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + close.size())) {
                text.replace(at, open.size(), close);
                renamed = true;
            }
    return renamed;
}

// Played by the fixture's input, saved, then restored once from the texts as saved and once from
// them under the other root: what each restore saves again.
struct RootPlay {
    MiniGameTexts fromSerialize, fromOtherRoot;
    bool renamed = false;
};

RootPlay PlayAndRestoreUnderBothRoots(int type) {
    RootPlay out;
    const MiniGameFixture* fixture = FindContractFixture(type);
    if (!fixture) return out;
    MiniGameHarness harness;
    if (!harness.make(type, *fixture)) return out;
    harness.frames(45);  // past the first family's input gate
    if (!fixture->change.empty())
        harness.play(fixture->change);
    else
        for (const engVector& at : fixture->clicks) harness.click(at.x, at.y);
    harness.frames(10);
    const MiniGameTexts saved = harness.save();
    MiniGameTexts other = saved;
    out.renamed = RenameStateRoot(other, "Serialize", "Kept");
    harness.restore(saved);
    harness.frames(2);
    out.fromSerialize = harness.save();
    harness.restore(other);
    harness.frames(2);
    out.fromOtherRoot = harness.save();
    // A first-family game keeps the state text it was given as its saved text: its root is put back
    // to compare what the restore made of it.
    RenameStateRoot(out.fromOtherRoot, "Kept", "Serialize");
    return out;
}

struct RootCase {
    const char* className;
    bool anyRoot;  // the game's restore reads the first element, whatever its name
};

TEST(StateTextRoot, EachGameReadsItsStateTextFromTheElementItsRulesName) {
    RegisterGameClassSets();
    const RootCase cases[] = {
        {"CMatch3", true},           {"CEasierWeight", true},       {"PuzzleScales", true},
        {"CCircleSharing", true},    {"CClickAndMove", true},       {"CMoveHexagonSuper", true},
        {"CTransformSprite_2", true}, {"CCollectLayers5", true},   {"CGameCombinationLock_6", true},
        {"CGatherColumn2", true},    {"CTwistRubik", true},         {"CBilliard", true},
        {"CPopBubbles", true},       {"CLinkedObjects", true},      {"CGamePaint", true},
        {"CReadWords", false},       {"CSwapSprites_2", false},     {"CMatchAndClick", false},
        {"CMaze_2", false},          {"CHexagonPuzzle", false},     {"CStrangePuzzleGame", false},
        {"CFlashlight", false},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.className);
        const int type = TypeOfClass(c.className);
        ASSERT_NE(type, -1);
        const RootPlay play = PlayAndRestoreUnderBothRoots(type);
        ASSERT_TRUE(play.renamed) << "no state text under \"Serialize\"";
        if (c.anyRoot)
            EXPECT_EQ(play.fromOtherRoot, play.fromSerialize);
        else
            EXPECT_NE(play.fromOtherRoot, play.fromSerialize);
    }
}

}  // namespace
