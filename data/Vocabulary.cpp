/*
 * Holds the name tables and the searches that turn a word into its position in one of them. The
 * lookups scan a table from the front and return the first match, or -1 when there is none, so
 * callers must test the result before using it as an index. Most go through FindNameIndex, which
 * compares exact bytes and steps over null entries; GUI types have their own loop that ignores
 * ASCII case. Since positions serve as numbers, inserting, removing or reordering entries
 * renumbers everything after them.
 */
#include "data/Vocabulary.h"

// Keep this table free of null entries: GetGuiTypeIndex turns each one into a string_view without
// a null test. The declared size must match the list too, as missing initialisers would become
// null pointers at the end.
const std::array<const char*, 21> GuiTypeNames = {
    "BackGround", "Button", "Dialog", "CheckBox", "StatusCheck", "Text", "ListBox",
    "Edit", "RichText", "MultiElement", "Palette", "IterateGuiObject",
    "IterateGuiObjectContainer", "ClickIterateGuiObject", "Box", "TextBox", "ImageBox",
    "HintBox", "ParticleControllerStatusCheck", "ControlSlideButton", "ClickerBackObject",
};

const std::array<const char*, 6> InterfaceFiles = {
    "Data/Gui/Base/MainIntarface.xml", "Data/Gui/Authorize/AuthorizeInterface.xml",
    "Data/Gui/Hiding/main.xml",        "Data/Gui/Splash/main.xml",
    "Data/Gui/IntroScene/main.xml",    "",
};

const std::array<const char*, 7> ScenePhaseNames = {
    "dialog_before", "comics", "comics_global", "global_map", "game", "dialog_after",
    "dialog_after_global",
};

// The digits in a sprite name are not its index: "spt_cursor_01" is 11 and "spt_cursor_05" is 15,
// with "spt_cursor_arrow_question" at 14 between them.
const std::array<const char*, 21> CursorSpriteNames = {
    "spt_cursor_default", "spt_cursor_custom", "spt_default_line", "spt_cursor_link",
    "spt_cursor_shot", "spt_cursor_transition", "spt_cursor_hand", "spt_cursor_lupa",
    "spt_cursor_hand-finger", "spt_cursor_lupa-shest", "spt_cursor_arrow-shest",
    "spt_cursor_01", "spt_cursor_02", "spt_cursor_03", "spt_cursor_arrow_question",
    "spt_cursor_05", "spt_cursor_06", "spt_cursor_07", "spt_cursor_08", "spt_cursor_09",
    "spt_cursor_10",
};

// "find" is at 1 both here and in StatKeys6, but the other positions differ, so an index is
// meaningful only with its own table.
const std::array<const char*, 3> StatKeys3 = {"time", "find", "count"};

const std::array<const char*, 6> StatKeys6 = {
    "end", "find", "attentiveness", "false_clicks", "finds_all", "speed",
};

// The two names without the prefix, at 11 and 12, are matched as written; adding "ET_" to them in
// the data would give -1.
const std::array<const char*, 45> EventTypeNames = {
    "ET_ACTIVE_DLG", "ET_CLOSE_DIALOG", "ET_TIME", "ET_CHOICE_BTNS", "ET_CREATE_OBJ",
    "ET_OBJ_IN_RADIUS", "ET_BUTTON_CLICK", "ET_ACCEPT_LEVEL", "ET_OBJ_ROTATE", "ET_OK",
    "ET_TIME_MOD", "DRAG_COMBI_OBJ", "FIND_OBJ", "ET_FIRST_PLAY_PAIR_GAME",
    "ET_FIRST_PLAY_FALLEN_GAME", "ET_COMBINE_INVENTORY_OBJ", "ET_TEST_INVENTORY_OBJECT",
    "ET_NOTEBOOK_FIRST_WRITE", "ET_FIRST_HIDDEN_ACCEPT", "ET_GIVE_INVENTORY_OBJECT",
    "ET_ON_SCREEN_CLICK", "ET_INVENTORY_OPEN", "ET_CLICK_ACTIVE_OBJ", "ET_START_GAME",
    "ET_ITERATE_OBJECT", "ET_COMBINE_DRAG_OBJ", "ET_OBJ_STATE_CHANGED", "ET_OBJECT_IN_STATE",
    "ET_TEST_INVENTORY_OBJECT_ICON", "ET_ON_MINIGAME_CLOSED", "ET_ON_NOTEBOOK_CLOSED",
    "ET_ON_CLICK_DRAG_OBJ", "ET_ON_PLAY_GAME", "ET_ON_GAME_IN_STATE", "ET_ZOOM_IN",
    "ET_ZOOM_OUT", "ET_ZOOM_MOVE", "ET_CLICK_OBJECT", "ET_CREATE_TIEGEL", "ET_TIEGEL_DRAG",
    "ET_HACK_01", "ET_MORPHOCAST", "ET_GOTTACATCHTHEMALL", "ET_FLY_END", "ET_END_MOVIE",
};

// The null entries count as positions: "ActionGUI" is 34 and "RateGame" is 39, and dropping the
// first null would shift both down by one.
const std::array<const char*, 48> ActionTypeNames = {
    "ToInventory", "Click", "ActiveAny", "ActiveDrag", "DialogActive", "PersDialog",
    "GroupObj", "AutoPlayGame", "CombineObjOnCreate", "NextLocationStart",
    "SwapSpriteStates", "SwapSpriteStatesAuto", "SetSpriteVisibility", "WaitTime",
    "WaitTimeWithHint", "MoviePlay", "ScrollToBackScreen", "AviPlay", "CreatePalette",
    "ToBrush", "ToPaint", "CreateTiegel", "DestroyTiegel", "Earthquake", "AddToNotepad",
    "ExtraContentOpenWallpaper", "ExtraContentOpenConceptArt", "ExtraContentOpenFreeSearch",
    "ExtraContentOpenPuzzle", "ExtraContentOpenMosaicImageElement",
    "ExtraContentOpenObjectsElement", "ExtraContentOpenGameplay",
    "ExtraContentOpenCutscene",
    nullptr,  // 33: reserved, keeps the later numbers
    "ActionGUI", "AddDossier", "QuicklyCloseFrame", "SetMainAlpha",
    nullptr,  // 38: reserved
    "RateGame", "FlyInventoryObject", "AddMechanism", "FlyToGUI", "StartGame",
    "FlyToObject", "FlyToInventory", "Action", "Scaling",
};

const std::array<const char*, 9> ScoreKeysMatch3 = {
    "scores", "clear_cells", "clear_cells_casual", "find_objects", "accepted_cells_cnt",
    "fallen_cells", "pair_cells", "find_bonus", "solve_all_problems",
};
const std::array<const char*, 9> ScoreKeysMatch3Mini = ScoreKeysMatch3;

// Numbered separately from EventTypeNames: "CLOSE_DIALOG" is 14 here, while "ET_CLOSE_DIALOG" is 1
// there.
const std::array<const char*, 20> GameEventNames = {
    "BEGIN_MOVIE", "END_MOVIE", "ITERATE_OBJECT", "ITERATE_OBJECT_IN_STATES",
    "OBJECT_FLY_END", "OPEN_TUTORIAL_HINT", "CLOSE_TUTORIAL_HINT", "OPEN_FRAME",
    "START_CLOSE_FRAME", "CLOSE_FRAME", "ENTER_CURRENT_SCENE", "START_LEAVE_CURRENT_SCENE",
    "LEAVE_CURRENT_SCENE", "OPEN_DIALOG", "CLOSE_DIALOG", "CLICK_BUTTON", "KILL_OBJECT",
    "DRAG_OBJECT", "ON_HIDDEN_FINISHED", "RESOURCE_CHECK",
};

int FindNameIndex(NameTable table, std::string_view name) {
  for (size_t i = 0; i < table.size(); ++i) {
    // The null test has to come first, because comparing a string_view with a null pointer is
    // undefined behaviour.
    if (table[i] != nullptr && name == table[i]) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Changes only A to Z, whatever the locale; bytes of non-ASCII text pass through and must match
// exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Equal lengths are required before the loop, which uses one index for both views.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

int GetGuiTypeIndex(const char* name) {
  // A string_view must not be built from a null pointer, so this case is answered before the loop.
  // Otherwise "button" and "BUTTON" both give 1.
  if (name == nullptr) return -1;
  for (size_t i = 0; i < GuiTypeNames.size(); ++i) {
    if (EqualsIgnoringAsciiCase(name, GuiTypeNames[i])) return static_cast<int>(i);
  }
  return -1;
}

// Case counts here, unlike for GUI types: "Click" gives 1, "click" gives -1.
int GetActionTypeIndex(std::string_view name) { return FindNameIndex(ActionTypeNames, name); }

// Whole names are compared, so "spt_cursor_hand" gives 6 and is not confused with
// "spt_cursor_hand-finger" at 8.
int FindGameCursorIndex(std::string_view name) {
  if (name.empty()) return -1;
  return FindNameIndex(CursorSpriteNames, name);
}

int GetScenePhaseIndex(std::string_view name) { return FindNameIndex(ScenePhaseNames, name); }
int GetEventTypeIndex(std::string_view name) { return FindNameIndex(EventTypeNames, name); }
int GetGameEventIndex(std::string_view name) { return FindNameIndex(GameEventNames, name); }
