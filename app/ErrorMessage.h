// The program's error message: a message box captioned "Error!" when a display exists to show it
// on, else a line on standard error.
#pragma once
#include <string>

// True when a message box can be shown: a desktop display is named and the video driver is not a
// headless one.
bool ErrorBoxAvailable();
void ShowErrorMessage(const std::string& text);
