// The scrolling credits: pairs of localised titles and descriptions from the credits file move up
// through a clipped area on the clock that runs while the game is paused, and the dialog closes
// itself once the last title has passed the top of the area.
#pragma once
#include <map>
#include <string>

#include "data/CommonRecords.h"
#include "gui/XDialog.h"

class CCredits : public CXDialog {
public:
    static constexpr const char* kCreditsFile = "Data/Scripts/system/credits.xml";
    static constexpr int kCreditsClosedEvent = 33;  // game event (channel 1) of a close with true
    static constexpr float kStartBelow = 10;        // the scroll starts this far below the area
    static constexpr float kAfterEnd = 40;          // where the automatic close leaves it

    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void UpdateTransition(float dt) override;
    void Close(int result) override;
    void Show() override;

    TCredits credits;
    std::map<std::string, CBaseGui*> controls;  // by "ctrl_title" and "ctrl_desc" names
    float scroll = 0;
    int speed = 0;        // pixels per second
    float titleGap = 0;
    float entryGap = 0;
    bool finished = false;
    CBaseGui* topMask = nullptr;
    CBaseGui* bottomMask = nullptr;
    CBaseGui* buttonOk = nullptr;

private:
    void LoadCredits();
    void SetChildrenVisible(bool visible);
    CBaseGui* ControlNamed(const std::string& name) const;
    void RenderEntries();
    void RenderMask(CBaseGui* mask);
};

// The lines a text control has laid its text out in, and the height of one.
void TextLineMetrics(CBaseGui* control, int* lines, float* lineHeight);
