// The engine's own answers to the interface host's questions about the left button, the wheel, the
// clocks, the controls of layer 2 and of the registry, the task panel and web-address files. The
// program's host and the tests' do-nothing host both answer through these.
#pragma once
#include <cstdint>
#include <string>

class CBaseGui;

// The left mouse button went up in this frame, went down in this frame, is held now (key code 1;
// false without an engine).
bool EngineLeftButtonReleased();
bool EngineLeftButtonPressed();
bool EngineLeftButtonHeld();
// The mouse wheel's turn in this frame (0 without an engine).
int EngineMouseWheel();
// The engine's running time and the frame time of timer 0, in seconds; the clock in milliseconds
// (0 without an engine).
float EngineRunningTime();
float EngineFrameDelta();
uint32_t EngineMilliseconds();
// The control of that serial number in the GUI manager's registry; null when none.
CBaseGui* FindRegisteredControl(int serial);
// The task panel given (the "task_dialog" control, null when none) is visible and enabled: it is
// updated (not for a negative dt) and the answer is true; false otherwise.
bool UpdateTaskPanelIfShown(CBaseGui* task, float dt);
// The http(s) address a game file (inside the game folder) holds, trimmed of white space; false,
// with a line in the log, when the file is refused, unreadable, too long or holds no such address.
bool ReadWebAddressFile(const std::string& fileName, std::string* address);
