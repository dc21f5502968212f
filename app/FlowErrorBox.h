// The flow's error boxes in the program: the text is always logged by the flow; a box is shown only
// in a windowed run that --frames does not limit (a headless or limited run never blocks on one).
#pragma once
#include <string>

// Whether a box is shown: a display exists to show it on and the run is not limited by --frames.
bool FlowErrorBoxWanted(bool framesLimited, bool displayAvailable);
// Whether this run is limited by --frames (set once at start-up; unlimited until then).
void SetFlowErrorBoxLimited(bool framesLimited);
// The play host's error box: SDL's simple message box when FlowErrorBoxWanted, else nothing.
void ShowFlowErrorBox(const std::string& caption, const std::string& text);
