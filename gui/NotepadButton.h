// The journal button of the game screen: while an object of the running game waits to be reviewed
// or to fly to this button it plays its indication particle and may switch to its open look; while
// objects fly to it a half-open sprite fades in over it and the button fades out. The start and the
// end of such a flight play sounds.
#pragma once
#include <string>
#include <vector>

#include "gui/Button.h"
#include "gui/GuiHost.h"

class CNotepadButton : public CButton {
public:
    ~CNotepadButton() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;

    // The object's current state asks for this button: its review text is the check name, or it
    // flies to the interface toward this button.
    bool Qualifies(const IGuiHost::ObjectState& state) const;
    void CheckIndication(float dt);
    void OnFlightStarted(const char* objectName);
    void OnFlightEnded(const char* objectName);

    // --- read from the layout ---
    Sprite* semiOpenSprite = nullptr;   // "ext_semi_open_sprite"
    std::string checkName;              // "ext_notepage_indication_check"
    std::string indicationParticle;     // "ext_notepage_indication_particle"
    std::string m_srSoundStartFly;      // "sound_fly_begin"
    std::string m_srSoundEndFly;        // "sound_fly_end"
    bool openLook = false;              // "open_state_spt"
    // --- run-time state ---
    std::vector<std::string> inFlight;  // object names, one entry per flight
    float semiOpenAlpha = 0;
    float checkClock = 0.3f;
    bool indicating = false;

private:
    bool AnyQualifies(const std::vector<IGuiHost::ObjectState>& objects) const;
    bool ParticlePlaying() const;
    void SwapOpenLook();
    bool listening = false;
};
