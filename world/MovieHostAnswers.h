// The engine's own answers to the movie host's questions about the control centre, the interface,
// the profile, the tutorial and the left button. The program's host and the tests' do-nothing
// host both answer through these.
#pragma once
#include <string>

bool MovieControlCentreExists();
void MovieShowMiniWindowInterface(bool on);
// The control centre's messages 75 (back alpha) and 74 (frame "alpha"), each with the float -1.
void MovieRestoreLocationFrame();
void MovieOpenHintDialog(const std::string& name);
void MovieFireTrigger(int kind, const std::string& name, const std::string& text);
void MovieRecordStopped(const std::string& name);
void MovieStartProfileSound(const std::string& entry);
void MovieStopProfileSound(const std::string& entry);
// The current profile's music and sound volumes; false without a profile or an out value.
bool MovieProfileMusicVolume(int* volume);
bool MovieProfileSoundVolume(int* volume);
void MovieSetGameCursor(int index);
