// The developer game selector of cheat mode ("show_all_game_dialog"): the quests of the current
// sub-location in the left column and, once one is chosen, its games in the right; a right-column
// click hands a game to the running main game or starts a mini-game in the mini window. It closes
// only after OK or a start.
#pragma once
#include <map>
#include <string>
#include <utility>

#include "core/BlackBlender.h"
#include "gui/XDialog.h"

class Font;
struct TSubLocation;

struct GameListEntry {
    enum Type { None = 0, QuestGame = 1, HiddenGame = 2, MiniGame = 3 };
    int number = 0;
    int type = None;
    std::wstring name;
    std::map<int, GameListEntry> games;  // a quest's games by number, the quest itself among them
};

class CShowAllGameDialog : public CXDialog {
public:
    static constexpr float kRowWidth = 495;

    CShowAllGameDialog();
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Acts only once OK or a start allowed it; then closes with true.
    void Close(int result) override;
    // The base show; the backdrop "BgBackGround" drawn by the selector itself.
    void Show() override;

    // The quests and left lines of the sub-location; a quest's game missing below the game count
    // is reported through the flow's error box.
    void BuildGameList(const TSubLocation* sub);
    void BuildGameList();
    // The (column, row) under the pointer; (-1, -1) off the list.
    std::pair<int, int> HitCell();
    void CloseNow();
    // The list area from the sprite "BgBackGround" shows.
    void ReadListArea();
    // A click in the left column lists that quest's games on the right.
    void ListQuestGames(int row);
    // A click in the right column starts that game.
    void StartListedGame(int row);
    static void OnOkClicked(uintptr_t sender, uintptr_t dialog);

    CBlackBlender blender;  // drawn after the dialog; never started
    Font* font = nullptr;
    bool closeAllowed = false;
    IntRect listArea;  // left, top, width, height of the backdrop's sprite
    float rowHeight = 0;
    float leftMargin = 0, topMargin = 0;
    std::map<int, GameListEntry> quests;
    std::map<int, std::pair<int, std::wstring>> leftLines;   // by row: game number, text
    std::map<int, std::pair<int, std::wstring>> rightLines;  // by row: game number, text

private:
    void RenderLines(const std::map<int, std::pair<int, std::wstring>>& lines, int column, float x,
                     std::pair<int, int> hovered);
};
