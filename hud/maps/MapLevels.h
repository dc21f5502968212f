// The chapter map ("map_levels_dialog"): the current location's pages of game pictures, arrows
// and frames from its chapter-map file; a reached or story-opened game is played by a click, a
// hovered game shows the task frame with its caption and active tasks, the hint points at a game,
// and two check boxes highlight games with hints or extras. Active tasks live in the saved state.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "gui/XDialog.h"
#include "hud/maps/ChapterMapFile.h"
#include "player/ActiveMapTasks.h"

class ExpandingSprite;
class CCheckBox;

class CMapLevels : public CXDialog, public CBlackBlender {
public:
    static constexpr int kRenderPriority = 50;
    static constexpr float kTaskFrameSpeed = 400.0f;  // percent per second
    static constexpr float kTaskTextGap = 5.0f;

    CMapLevels();
    ~CMapLevels() override;

    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Close(int result) override;
    void Show() override;

    bool LoadMapFile(const std::string& path) { return file.LoadMapFile(path); }
    void RefreshCurrentPage();
    void RefreshControls(std::vector<CControl*> controls);
    void HandleInput(float dt);
    // Closes the topmost open frame; with all, every one and then the dialog.
    void CloseFrames(bool all);
    // The caption of the Game control with that number on any page of the location; false when none.
    bool GetGameCaption(const std::string& location, int game, std::wstring* caption);
    bool IsExtraShown(const std::string& name) const;
    std::string GetTaskToken(int game, int number) const;
    // Sets the focused game (the hint's) before Show.
    void SetFocusGame(int game) { focusGame = game; }

    ChapterMapFile file;
    MapPages* currentPages = nullptr;
    int currentPage = 0;
    CControl* hovered = nullptr;
    CControl* previousHovered = nullptr;
    std::vector<CFrameControl*> openFrames;
    float frameScale = 1.0f;
    int focusGame = -1;
    bool focusFromShow = false;
    int hintEmitter = -1;
    int currentGame = -1;
    CBaseGui* strategyGuideButton = nullptr;
    CBaseGui* locationCaption = nullptr;
    std::unique_ptr<ExpandingSprite> captionBackground;
    bool captionBelowFrame = false;
    bool cheatHint = false;

private:
    MapPage* CurrentPageControls();
    std::vector<CControl*> PageControls(int page);
    void PrepareGameControl(CControl& control, int* state, int* set);
    void PlaceEmitters(CControl& control);
    void ApplyCheckBoxes();
    void OpenFrame(CFrameControl* frame);
    void CloseFrame(CFrameControl* frame);
    void ClickGame(CControl& control, float dt);
    void StopGameHints();
    void DestroyHintEmitter();
    CCheckBox* CheckBox(const char* controlName);
    // The page under the layout controls (upper false) or over them: games, then arrows.
    void RenderPageControls(bool upper, const uint8_t* a);
    void RenderTaskFrame(const uint8_t* a);
    void RenderCaption(const engVector& frameTopLeft);
};

// The chapter map of the current layout layer 2; null when there is none.
CMapLevels* ChapterMap();
// A game the player reached in the current sub-location (or its swapped player's twin), read from
// the current profile's saved state; false without a profile or an entry.
bool IsGameReached(int game);
