// A picture of the game screen standing for one kind of collected resource: an enabled or a
// disabled picture (with a particle while enabled) by whether the running game holds an object
// asking for the resource, dependent controls shown or hidden with it, a counter text and a tooltip
// with the player's count, and sounds when the count grows and when the control closes.
#pragma once
#include <map>
#include <string>

#include "gui/BackGround.h"

class CUsefullCtrl : public CBackGround {
public:
    void Update(float dt) override;
    bool LoadParams() override;

    // Whether the game (additional or main) holds an object whose state asks for the resource.
    bool GameHoldsResource(bool additionalGame) const;
    void ApplyOpen(bool nowOpen);
    void UpdateDependents(bool nowOpen);

    // --- read from the layout ---
    std::string resourceName;            // "check_resource"
    bool checkOnlyOpen = false;          // "check_only_open"
    Sprite* disabledPicture = nullptr;   // "disabled_spt"
    Sprite* enabledPicture = nullptr;    // "enabled_spt"
    std::string enabledParticle;         // "enabled_particle"
    std::string m_srSoundFound;          // "sound_found"
    std::string m_srSoundClosed;         // "sound_closed"
    std::string counterName;             // "text_count_str", first piece
    std::wstring counterText;            // its second piece, localised
    std::string tooltipName;             // "tooltip_str", first piece
    std::wstring tooltipText;            // its second piece, localised
    std::map<std::string, std::string> dependents;  // "depend_gui": control name -> resource name
    // --- run-time state ---
    float checkClock = 0.3f;
    int lastCount = 0;
    bool open = false;
    std::wstring tooltipShown;           // the tooltip with the count filled in
    CBaseGui* counterControl = nullptr;  // found on first use, not owned

private:
    void RestartPicture(Sprite* picture);
};
