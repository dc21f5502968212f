// The extras' mosaic: each item of the mosaic group unlocks one piece (a child control named by its
// "enable_ctrl"); a newly unlocked piece plays its "on_enable_particle" once per saved game. Once
// the player owns enough of the resource that "kill_me_start_movie_when_have_resource" names
// ("name:amount"), the control runs its first action (a movie), hides one control, shows another,
// saves the game, and closes its dialog when its movies have ended.
#pragma once
#include "gui/BaseGui.h"

class GuiResources;

class CExtraMosaicCtrl : public CBaseGui {
public:
    CBaseGui* Clone() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void OnDialogShown(CBaseGui* dialog) override { RefreshPieces(); }

    void RefreshPieces();

    GuiResources* resources = nullptr;
    // Set to the control itself once its final action started; never reset.
    CBaseGui* watched = nullptr;

private:
    void StartFinalAction();
};
