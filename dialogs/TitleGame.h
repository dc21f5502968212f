// The title card of a game: its title and description, shown when the game starts and closed by
// "button_close". It is drawn only while at most one modal dialog is open, so a dialog opened over
// it hides it until that one closes.
#pragma once
#include <string>

#include "core/BlackBlender.h"
#include "gui/XDialog.h"

class CTitleGame : public CXDialog {
public:
    CTitleGame();
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Whatever result is asked, the title closes with true.
    void Close(int result) override;
    void Show() override;

    void SetTitle(const std::wstring& text);
    // The dialog's text is its child's: "text" takes it.
    void SetText(const std::wstring& text) override;

    CBlackBlender blender;  // drawn, never started
    CBaseGui* title = nullptr;  // the child "title"
    CBaseGui* text = nullptr;   // the child "text"
};

// "title_game_dialog" takes the localized title and description tokens of a starting game and is
// shown; false when the layout has no such dialog.
bool ShowTitleGameDialog(const std::string& titleToken, const std::string& textToken);
