/*
 * Pins the name tables, in which a name's number is simply its position, and the lookups that turn
 * a name back into that number. Positions, lengths and uniqueness are checked on the tables
 * themselves; the remaining tests feed the lookups wrong case, stray spaces, partial names and
 * empty text, for which they return -1. Inserting or reordering entries shifts the numbers of
 * those that follow, which is what the position and length checks are there to catch.
 */
#include "data/Vocabulary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One expected entry, used in both directions: the table at index must give name, and looking up
// name must give index.
struct Position {
  NameTable table;
  int index;
  const char* name;
};

// Landmark positions of every table: first, last and the entries whose numbers others rely on.
TEST(Vocabulary, TablesHoldTheirNamesAtTheirNumbers) {
  const Position cases[] = {
      {GuiTypeNames, 0, "BackGround"},
      {GuiTypeNames, 1, "Button"},
      {GuiTypeNames, 12, "IterateGuiObjectContainer"},
      {GuiTypeNames, 18, "ParticleControllerStatusCheck"},
      {GuiTypeNames, 20, "ClickerBackObject"},
      {InterfaceFiles, 0, "Data/Gui/Base/MainIntarface.xml"},
      {InterfaceFiles, 2, "Data/Gui/Hiding/main.xml"},
      {InterfaceFiles, 5, ""},
      {ScenePhaseNames, 0, "dialog_before"},
      {ScenePhaseNames, 4, "game"},
      {ScenePhaseNames, 6, "dialog_after_global"},
      {CursorSpriteNames, 0, "spt_cursor_default"},
      {CursorSpriteNames, 8, "spt_cursor_hand-finger"},
      {CursorSpriteNames, 13, "spt_cursor_03"},
      {CursorSpriteNames, 14, "spt_cursor_arrow_question"},
      {CursorSpriteNames, 15, "spt_cursor_05"},
      {CursorSpriteNames, 20, "spt_cursor_10"},
      {StatKeys3, 2, "count"},
      {StatKeys6, 3, "false_clicks"},
      {StatKeys6, 5, "speed"},
      {EventTypeNames, 0, "ET_ACTIVE_DLG"},
      {EventTypeNames, 10, "ET_TIME_MOD"},
      {EventTypeNames, 11, "DRAG_COMBI_OBJ"},
      {EventTypeNames, 12, "FIND_OBJ"},
      {EventTypeNames, 13, "ET_FIRST_PLAY_PAIR_GAME"},
      {EventTypeNames, 28, "ET_TEST_INVENTORY_OBJECT_ICON"},
      {EventTypeNames, 44, "ET_END_MOVIE"},
      {ActionTypeNames, 0, "ToInventory"},
      {ActionTypeNames, 32, "ExtraContentOpenCutscene"},
      {ActionTypeNames, 34, "ActionGUI"},
      {ActionTypeNames, 37, "SetMainAlpha"},
      {ActionTypeNames, 39, "RateGame"},
      {ActionTypeNames, 47, "Scaling"},
      {ScoreKeysMatch3, 0, "scores"},
      {ScoreKeysMatch3, 8, "solve_all_problems"},
      {ScoreKeysMatch3Mini, 4, "accepted_cells_cnt"},
      {GameEventNames, 0, "BEGIN_MOVIE"},
      {GameEventNames, 11, "START_LEAVE_CURRENT_SCENE"},
      {GameEventNames, 15, "CLICK_BUTTON"},
      {GameEventNames, 19, "RESOURCE_CHECK"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.table[c.index], nullptr) << c.name;
    EXPECT_STREQ(c.table[c.index], c.name) << "index " << c.index;
    // InterfaceFiles[5] is an empty string, so only its position is checked; looking it up by name
    // is left out.
    if (*c.name != '\0') {
      EXPECT_EQ(FindNameIndex(c.table, c.name), c.index) << c.name;
    }
  }
}

TEST(Vocabulary, TableLengths) {
  // Lengths catch an entry added after the last checked position, which would leave all the
  // positions above intact. For example, the last event type is number 44, so the table must hold
  // 45.
  EXPECT_EQ(GuiTypeNames.size(), 21u);
  EXPECT_EQ(InterfaceFiles.size(), 6u);
  EXPECT_EQ(ScenePhaseNames.size(), 7u);
  EXPECT_EQ(CursorSpriteNames.size(), 21u);
  EXPECT_EQ(StatKeys3.size(), 3u);
  EXPECT_EQ(StatKeys6.size(), 6u);
  EXPECT_EQ(EventTypeNames.size(), 45u);
  EXPECT_EQ(ActionTypeNames.size(), 48u);
  EXPECT_EQ(ScoreKeysMatch3.size(), 9u);
  EXPECT_EQ(ScoreKeysMatch3Mini.size(), 9u);
  EXPECT_EQ(GameEventNames.size(), 20u);
}

TEST(Vocabulary, EventTypesStartWithPrefixExceptTwo) {
  for (size_t i = 0; i < EventTypeNames.size(); ++i) {
    // With a start position of 0, rfind can match only at the very beginning, so this is a
    // starts-with test.
    const bool prefixed = std::string(EventTypeNames[i]).rfind("ET_", 0) == 0;
    EXPECT_EQ(prefixed, i != 11 && i != 12) << EventTypeNames[i];
  }
  // The two names without the prefix, DRAG_COMBI_OBJ at 11 and FIND_OBJ at 12, are found only as
  // they stand; adding ET_ gives no match.
  EXPECT_EQ(GetEventTypeIndex("FIND_OBJ"), 12);
  EXPECT_EQ(GetEventTypeIndex("ET_FIND_OBJ"), -1);
  EXPECT_EQ(GetEventTypeIndex("ET_DRAG_COMBI_OBJ"), -1);
}

TEST(Vocabulary, EveryNameIsUniqueWithinItsTable) {
  const NameTable tables[] = {GuiTypeNames,   ScenePhaseNames, CursorSpriteNames,
                              StatKeys3,      StatKeys6,       EventTypeNames,
                              ActionTypeNames, ScoreKeysMatch3, GameEventNames};
  for (NameTable table : tables) {
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i] == nullptr) continue;
      // A duplicated name would fail at one of its two positions, whichever of them the lookup
      // returns.
      EXPECT_EQ(FindNameIndex(table, table[i]), static_cast<int>(i)) << table[i];
    }
  }
}

TEST(Vocabulary, ReservedActionTypesMatchNothing) {
  // The null entries keep their numbers occupied, so ActionGUI stays at 34 and RateGame at 39.
  // Empty text must not match them.
  EXPECT_EQ(ActionTypeNames[33], nullptr);
  EXPECT_EQ(ActionTypeNames[38], nullptr);
  EXPECT_EQ(GetActionTypeIndex(""), -1);
  EXPECT_EQ(GetActionTypeIndex("Click"), 1);
  EXPECT_EQ(GetActionTypeIndex("FlyToInventory"), 45);
  EXPECT_EQ(GetActionTypeIndex("click"), -1);
}

TEST(Vocabulary, OnlyGuiTypesIgnoreCase) {
  EXPECT_EQ(GetGuiTypeIndex("Button"), 1);
  EXPECT_EQ(GetGuiTypeIndex("button"), 1);
  EXPECT_EQ(GetGuiTypeIndex("BUTTON"), 1);
  EXPECT_EQ(GetGuiTypeIndex("textbox"), 15);
  EXPECT_EQ(GetGuiTypeIndex(nullptr), -1);
  EXPECT_EQ(GetGuiTypeIndex(""), -1);
  // The whole name has to match even when case is ignored, so one extra letter is enough to miss.
  EXPECT_EQ(GetGuiTypeIndex("Buttonx"), -1);

  // These three names exist in their tables in the other case, so a match here would mean that the
  // lookup had started to ignore case.
  EXPECT_EQ(GetScenePhaseIndex("GAME"), -1);
  EXPECT_EQ(GetGameEventIndex("click_button"), -1);
  EXPECT_EQ(FindGameCursorIndex("SPT_CURSOR_DEFAULT"), -1);
}

TEST(Vocabulary, NoTrimmingAndNoPrefixMatch) {
  const char* near_misses[] = {" game", "game ", "gam", "games", "dialog_after_", "\tgame"};
  for (const char* name : near_misses) EXPECT_EQ(GetScenePhaseIndex(name), -1) << name;
  EXPECT_EQ(GetGuiTypeIndex(" Button"), -1);
  EXPECT_EQ(GetGuiTypeIndex("Butto"), -1);
  EXPECT_EQ(GetActionTypeIndex("Click "), -1);
  EXPECT_EQ(GetGameEventIndex("END_MOVIE\n"), -1);
  // The explicit length of 6 keeps the embedded null and the x after it. A comparison that stopped
  // at the null would see "game" and return 4.
  EXPECT_EQ(GetScenePhaseIndex(std::string_view("game\0x", 6)), -1);
}

TEST(Vocabulary, CursorLookup) {
  EXPECT_EQ(FindGameCursorIndex(""), -1);
  // The numbered cursor names have a gap: 03 is at 13, spt_cursor_arrow_question takes 14, and 05
  // follows at 15. The digits in a name are therefore not its index.
  EXPECT_EQ(FindGameCursorIndex("spt_cursor_04"), -1);
  EXPECT_EQ(FindGameCursorIndex("spt_cursor_05"), 15);
  EXPECT_EQ(FindGameCursorIndex("spt_cursor_hand-finger"), 8);
}

}  // namespace
