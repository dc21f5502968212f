// The helpers only set K's games call: the savers of state indexes, first states and one 0 a
// sprite, the integer loader, the pointer look set with a fresh cross-fade, and the exchange of two
// sprite records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateSavers.h"
#include "tests/minigames/bases/BaseStateTexts.h"

namespace {

// Checks the helpers on plain sprite records, with no game object behind them. This function hands
// out two records by value, so a test can change its own list without touching another's. The
// savers are compared as whole texts, and the loader is then fed one saver's output to show that
// the two agree on the format. The look and exchange tests start each case from a new record or a
// restored snapshot, so the order of their cases does not matter.
std::vector<TSpriteStates> SpriteRecordOpsTwo() {
    std::vector<TSpriteStates> sprites(2);
    // Index and first state differ in both records, so a saver reading the wrong field is caught;
    // the -1 shows that the sign survives.
    sprites[0].m_nStateIndex = 2;
    sprites[0].first_state = 3;
    sprites[1].m_nStateIndex = -1;
    sprites[1].first_state = 0;
    return sprites;
}

TEST(SetKSavers, StateIndexesFirstStatesAndZerosOfTwoRecords) {
    const std::vector<TSpriteStates> sprites = SpriteRecordOpsTwo();
    EXPECT_EQ(RawStateText(SaveSpriteStateIndexes(sprites)),
              "<Serialize><int_array size=\"2\"><param>2</param><param>-1</param></int_array></Serialize>");
    EXPECT_EQ(RawStateText(SaveSpriteFirstStates(sprites)),
              "<Serialize><int_array size=\"2\"><param>3</param><param>0</param></int_array></Serialize>");
    EXPECT_EQ(RawStateText(SaveZeroPerSprite(sprites)),
              "<Serialize><int_array size=\"2\"><param>0</param><param>0</param></int_array></Serialize>");
    // An empty list still gives the int_array element, closed in itself with size 0.
    EXPECT_EQ(RawStateText(SaveZeroPerSprite({})), "<Serialize><int_array size=\"0\"/></Serialize>");
}

TEST(SetKSavers, TheIntegerLoaderFillsWhileBothListsLastAndRefusesWhatDoesNotParse) {
    std::vector<TSpriteStates> sprites = SpriteRecordOpsTwo();
    // The list is captured by reference, so each load works on what the load before it left.
    auto load = [&](const char* text) {
        return LoadSpriteInts(text, sprites, [](TSpriteStates& s, int v) { s.m_nStateIndex = v; });
    };
    // The saved first states 3 and 0 go into the state indexes, which held 2 and -1.
    EXPECT_TRUE(load(SaveSpriteFirstStates(sprites).c_str()));
    EXPECT_EQ(sprites[0].m_nStateIndex, 3);
    EXPECT_EQ(sprites[1].m_nStateIndex, 0);
    EXPECT_TRUE(load("<Serialize><int_array size=\"1\"><param>7</param></int_array></Serialize>"));
    EXPECT_EQ(sprites[0].m_nStateIndex, 7);
    EXPECT_EQ(sprites[1].m_nStateIndex, 0) << "a short text sets the first sprites only";
    // The cast gives the list one element type, as nullptr and the literals would not agree on
    // one. After each refusal the 7 of the last good load must still stand.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "<Serialize><int_array"}) {
        EXPECT_FALSE(load(bad));
        EXPECT_EQ(sprites[0].m_nStateIndex, 7);
    }
}

TEST(SetPointerState, TheFinishedLookIsRefusedAndARunningFadeTakesOnlyThePressedLook) {
    struct Case {
        float blend;
        int look;
        bool set;
    };
    const Case cases[] = {
        {255.0f, CTemplateMiniGame::kLookOver, true},      {255.0f, CTemplateMiniGame::kLookPressed, true},
        {255.0f, CTemplateMiniGame::kLookFinished, false}, {254.0f, CTemplateMiniGame::kLookOver, false},
        {0.0f, CTemplateMiniGame::kLookPressed, true},     {0.0f, CTemplateMiniGame::kLookFinished, false},
        {0.0f, CTemplateMiniGame::kLookNormal, false},
    };
    for (const Case& c : cases) {
        TSpriteStates sprite;
        // Waiting and normal differ, so it shows when the current look moves into the from look.
        sprite.m_nLook = CTemplateMiniGame::kLookWaiting;
        sprite.m_nFromLook = CTemplateMiniGame::kLookNormal;
        sprite.m_fBlend = c.blend;
        EXPECT_EQ(SetPointerState(sprite, c.look), c.set) << c.blend << " to " << c.look;
        EXPECT_EQ(sprite.m_nLook, c.set ? c.look : CTemplateMiniGame::kLookWaiting);
        EXPECT_EQ(sprite.m_nFromLook, c.set ? CTemplateMiniGame::kLookWaiting : CTemplateMiniGame::kLookNormal);
        EXPECT_EQ(sprite.m_fBlend, c.set ? 0.0f : c.blend) << "a fresh fade";
    }
}

TEST(SwapSpriteRecords, TwoRecordsExchangeEverythingAndARecordWithItselfStays) {
    std::vector<TSpriteStates> sprites = SpriteRecordOpsTwo();
    sprites[0].States = {"a", "b"};
    sprites[1].position = {4, 5};
    sprites[1].m_vInts = {9};
    const std::vector<TSpriteStates> before = sprites;
    struct Case {
        int a, b;
        int firstFrom;  // the record sprite 0 then holds
    };
    for (const Case& c : {Case{0, 1, 1}, Case{1, 0, 1}, Case{0, 0, 0}}) {
        // Each case starts from the snapshot, else the second exchange would undo the first.
        sprites = before;
        SwapSpriteRecords(sprites[static_cast<size_t>(c.a)], sprites[static_cast<size_t>(c.b)]);
        EXPECT_EQ(sprites[0], before[static_cast<size_t>(c.firstFrom)]) << c.a << ", " << c.b;
        // With two records, 1 - firstFrom is the other one: for 1, sprite 1 must hold old record
        // 0.
        EXPECT_EQ(sprites[1], before[static_cast<size_t>(1 - c.firstFrom)]) << c.a << ", " << c.b;
    }
}

}  // namespace
