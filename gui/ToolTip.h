// The tooltip: a dialog drawn as a vertical three-part frame ("up", "middle", "down") whose middle
// stretches to the height of its text, kept inside the design area, with a title, a
// description and an extra text; the description or the extra text sets the frame's height.
#pragma once
#include <string>

#include "gui/XDialog.h"

class CToolTip : public CXDialog {
public:
    CToolTip();

    void Render() override;
    bool LoadParams() override;
    void Show() override;
    void Close(int result) override;
    bool IsModeless() override { return true; }
    bool ShouldRenderChild(CBaseGui* child) override;
    // Every placement is kept inside the design area.
    void SetPosition(float x, float y) override { SetPositionClamped(x, y); }
    void SetPositionClamped(float x, float y);

    void SetTitle(const std::wstring& title);
    void SetDescription(const std::wstring& description);
    void SetExtraText(const std::wstring& extra);

    CBaseGui* up = nullptr;
    CBaseGui* middle = nullptr;
    CBaseGui* down = nullptr;
    float contentHeight = 100;
    CBaseGui* descSprite = nullptr;  // "spt_desc"
    CBaseGui* titleText = nullptr;
    CBaseGui* descText = nullptr;
    CBaseGui* extraText = nullptr;

private:
    bool HasFrame() const { return up && middle && down; }
};

// The height of a text control's text: a rich text's laid-out lines, else one line of its font,
// else the control's height.
float GuiTextHeight(CBaseGui* control);
