// The hint button of the location interface ("ButtonHint" of the game panel): its look, the lock
// a special mode puts on it (the override), its hint-ready particle, and the opening of the hint
// dialogs by name. Program-wide state, kept while a location is played.
#pragma once
#include <string>

class CBaseGui;

// The override kinds: 0 none, 1 locked and visible, 2 locked and hidden (others are only stored).
enum HintButtonOverrideKind { kHintOverrideNone = 0, kHintOverrideLockedShown = 1, kHintOverrideLockedHidden = 2 };

// The button becomes "ButtonHint" of the game panel (the right menu) when the panel exists.
void FindHintButton();
CBaseGui* GetHintButton();
int GetHintButtonOverride();
void SetHintButtonVisible(bool visible);
void SetHintButtonState(int state);
// The button's look (0 normal ... 4 disabled); 4 without a button.
int GetHintButtonState();
bool IsHintButtonVisible();
void SetHintButtonEnabled(bool on);
void SetHintButtonEnabledVisible(bool on, bool visible);
void SetHintButtonOverride(int kind);
// The global hint lock, kept by the location play: no override changes while it is set.
bool& HintButtonLock();
// True while the profile's hint recharge time plus "first_hint_charge_time" exceeds the control
// centre's hint charge timer.
bool IsHintRecharging();

void StartHintReadyEffect();
void UpdateHintReadyEffect(float dt);
void RenderHintReadyEffect();
void DestroyHintReadyEffect();

// Opens "hint_obj_dialog" from a file when the name holds ".xml", else shows the name as the text
// of "BBTDialog"; the dialog opened, or null.
CBaseGui* OpenHintDialogByName(const std::string& name);

// Everything back to the start (no button, no override, no emitter, lock clear).
void ResetHintButton();
