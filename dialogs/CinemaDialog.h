// The cut-scene tape dialog: tape buttons that each play a clip of their own, drawn in front of and
// behind three named layers of decoration. A close request stops the busy tapes first and the
// dialog closes once they are idle.
#pragma once
#include <string>
#include <vector>

#include "gui/CinemaButton.h"
#include "gui/XDialog.h"

class CinemaDialog : public CXDialog, public ICinemaTapeSelect {
public:
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void UpdateTransition(float dt) override;
    void Close(int result) override;
    void Show() override;
    void SetSelectedTape(const std::string& tapeName) override { selectedTape = tapeName; }

    std::vector<CBaseGui*> lowControls, middleControls, highControls;
    engVector idleShift;  // the tapes' over-clips
    engVector mainShift;  // the tapes' under-clips
    std::vector<CCinemaButton*> tapes;
    bool closePending = false;
    std::string selectedTape;

private:
    bool AnyTapeBusy() const;
    void StopBusyTapes();
    // The child controls named in the layout key, in order ("|" between names).
    std::vector<CBaseGui*> ControlsNamed(const std::string& key);
};

// The names of a "|" list, each trimmed, empty ones left out.
std::vector<std::string> SplitControlNames(const std::string& text);
