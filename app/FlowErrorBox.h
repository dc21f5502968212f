// The flow's error boxes in the program: the text is always logged by the flow; a box is shown only
// in a windowed run that --frames does not limit (a headless or limited run never blocks on one).
#pragma once
#include <string>

// Whether a box is shown: a display exists to show it on and the run is not limited by --frames.
bool FlowErrorBoxWanted(bool framesLimited, bool displayAvailable);
// Installs the flow's box shower: SDL's simple message box when FlowErrorBoxWanted.
void InstallFlowErrorBox(bool framesLimited);
