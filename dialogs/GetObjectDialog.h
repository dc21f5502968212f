// The dialog "Get_Object" that presents an object the player has just received: the location game
// fills its picture, background and texts and hands it an emitter drawn over it. Its OK button
// passes the click to the location game, which closes the dialog and goes on with the object.
#pragma once
#include "gui/XDialog.h"

class GetObjectDialog : public CXDialog {
public:
    ~GetObjectDialog() override;
    CBaseGui* Clone() override;
    void Release() override;
    void Render() override;
    bool LoadParams() override;
    void UpdateTransition(float dt) override;
    // False while the extras screen "extra_boudoir" is visible.
    bool AllowsOutsideClickClose() override;

    // The object's emitter (the previous one is given back first) and its extra scale (0: none).
    void SetParticle(int handle, float scale);
    void ReleaseParticle();
    // The OK control's click listener in place of the base one.
    static void OnOkClicked(uintptr_t sender, uintptr_t dialog);

    int emitter = -1;
    float extraScale = 0;
};

// The pickup display's emitter attached to "Get_Object" (nothing for another kind of dialog).
void AttachGetObjectEmitter(CBaseGui* dialog, int emitter, float scale);
