// The current profile as the lower tiers see it: the sound manager's profile settings and the
// counters of the record in use, and the text macros' name and volumes. Filled at start-up.
#pragma once
#include "engine/media/SoundHost.h"

class Profile;

// The current profile's options as sound settings (null while there is no profile).
const TDefSettings* CurrentProfileSoundSettings();
// The counters of the current profile's record in use (null while there is no profile).
SoundSaveCounters* CurrentProfileSaveCounters();

// Sets the host's profileSettings and saveCounters to the two above.
void AddProfileSoundHooks(SoundHost& host);
// Installs the current profile as the source of the text macros.
void InstallProfileTextMacros();
