// The game cursor's kinds: 0 shows the custom arrow, -1 clears, missing sprites clear, the lock,
// and the default arrow while an inactive conversation dialog is up.
#include <gtest/gtest.h>

#include <map>

#include "data/Vocabulary.h"
#include "flow/GameCursor.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "gui/BaseGui.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Stand-in sprites: distinct addresses the cursor only hands on.
struct CursorSprites {
    // The name's index picks a cell and the cell's address serves as the sprite, so comparing
    // pointers tells which sprite was chosen. Names in the missing set answer null before the
    // index is looked up.
    Sprite* Of(const std::string& name) {
        if (missing.count(name)) return nullptr;
        return reinterpret_cast<Sprite*>(&cells[FindGameCursorIndex(name)]);
    }
    std::set<std::string> missing;
    char cells[GameCursor::kKinds] = {};
};

struct InactiveConversation : NullPlayHost {
    bool ConversationDialogActive() override { return false; }
};

struct GameCursorTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // Filled before Init, so the lookup handed over there already answers null for this name.
        sprites.missing = {"spt_cursor_03"};
        ASSERT_TRUE(cursor.Init([this](const std::string& n) { return sprites.Of(n); }, nullptr, false));
    }
    void TearDown() override {
        // The global host pointer would otherwise still hold the address of a host local to the
        // test body when the next test starts.
        SetPlayHost(nullptr);
        GuiFixture::TearDown();
    }
    Sprite* Expected(const char* name) { return sprites.Of(name); }
    CursorSprites sprites;
    GameCursor cursor;
};

TEST_F(GameCursorTest, KindsChooseTheirSprites) {
    const struct {
        int kind;
        const char* sprite;  // null: no sprite drawn
        // The kind read back afterwards: 0 comes back as 1, while 13 and 21 come back unchanged
        // although they draw nothing.
        int remembered;
    } cases[] = {
        {0, "spt_cursor_custom", 1}, {7, "spt_cursor_lupa", 7}, {20, "spt_cursor_10", 20},
        {-1, nullptr, -1},           {13, nullptr, 13},          {21, nullptr, 21},
    };
    for (const auto& c : cases) {
        cursor.SetGameCursor(c.kind);
        EXPECT_EQ(cursor.CurrentSprite(), c.sprite ? Expected(c.sprite) : nullptr) << c.kind;
        EXPECT_EQ(cursor.CurrentKind(), c.remembered) << c.kind;
    }
    EXPECT_FALSE(GameCursor().Init(nullptr, nullptr, false)) << "no resources";
}

TEST_F(GameCursorTest, InactiveConversationDialogShowsTheDefaultArrow) {
    WriteLayout("l2.xml", Ctrl("dialog_dialogs", "<type>Dialog</type>"));
    ASSERT_TRUE(Load(2, "l2.xml"));
    cursor.SetGameCursor(7);
    EXPECT_EQ(cursor.CurrentSprite(), Expected("spt_cursor_lupa")) << "the dialog is active by default";
    InactiveConversation host;
    SetPlayHost(&host);
    // Kind 7 is set again because the host changed after the last call; each expectation here
    // follows a fresh SetGameCursor.
    cursor.SetGameCursor(7);
    EXPECT_EQ(cursor.CurrentSprite(), Expected("spt_cursor_default"));
    cursor.SetGameCursor(0);
    EXPECT_EQ(cursor.CurrentSprite(), Expected("spt_cursor_default"));
    // The host still answers inactive, so only the dialog's visibility changes the outcome here.
    Top(2, "dialog_dialogs")->SetVisible(false);
    cursor.SetGameCursor(7);
    EXPECT_EQ(cursor.CurrentSprite(), Expected("spt_cursor_lupa")) << "a hidden dialog blocks nothing";
}

}  // namespace
