// The achievement popup; see AchievementDialog.h.
#include "meta/achievements/AchievementDialog.h"

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "flow/AchievementList.h"
#include "flow/GuiLookup.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/Text.h"
#include "hud/hints/HintHooks.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/achievements/AchievementText.h"

namespace {
constexpr int kPopupClickNote = 1;
constexpr int kPopupTextType = 5;
constexpr int kPopupRichTextType = 8;
const char* const kPopupAchievementsButton = "ShowAchievementsDialogBtn";
}  // namespace

// The life time is read once, at construction; Clone then overwrites it with the source's value,
// so copies follow the dialog they were made from.
CAchievementDialog::CAchievementDialog() : lifeTime(GameParams().achiev_dlg_life_time) {}

CAchievementDialog::~CAchievementDialog() {
    // The button's listener carries this object's address as its data, so it must go before the
    // memory does, or a later click would call into a destroyed dialog. The popup manager is
    // reached only while it is alive, since at shutdown it may be gone first.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->RemovePopup(this);
}

bool CAchievementDialog::LoadParams() {
    CXDialog::LoadParams();
    dismissed = false;
    return true;
}

void CAchievementDialog::Render() {
    // The flag starts true and Clone copies it, so a copy also stays undrawn and untimed until its
    // owner clears it.
    if (isTemplate) return;
    CXDialog::Render();
}

void CAchievementDialog::Show() {
    // Showing a dialog again gives it its full life time again.
    elapsed = 0;
    if (const std::string sound = GetSoundParam("sound_open"); !sound.empty())
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(sound, false, "achiev_dialog");
    if (CBaseGui* button = GetControl(kPopupAchievementsButton))
        GetEventManager().AddListener(0, kPopupClickNote, reinterpret_cast<EventSender>(button),
                                      reinterpret_cast<uintptr_t>(this), &CAchievementDialog::OnShowAchievementsButton,
                                      true);
    CXDialog::Show();
}

void CAchievementDialog::UpdateTransition(float dt) {
    if (isTemplate) return;
    // Both values are put back to full before the base class runs, so a fade step left by the
    // previous call does not carry over.
    dialogAlpha = 255;
    fadeAlpha = 255;
    // Under a modal dialog the interface updates only the top one; the popup keeps its own life.
    if (GetGuiManager().IsModalDialogOpen() && !IsBlockingDialogShown(false)) CXDialog::Update(dt);
    CXDialog::UpdateTransition(dt);
    if (IsVisible() && !dismissed) StepLife(dt);
}

void CAchievementDialog::StepLife(float dt) {
    IGuiHost& host = GetGuiHost();
    // A press takes precedence over the clock: while it is reported, no time is added, and only a
    // press inside the popup dismisses it. Otherwise time adds up; with a life time of 3 and a dt
    // of 0.5, the sixth call reaches 3.0 and dismisses.
    if (host.LeftButtonPressed()) {
        // The achievements button's own click does the rest.
        CBaseGui* button = GetControl(kPopupAchievementsButton);
        if (button && button->IsHoverLook()) return;
        engVector mouse;
        host.GetMousePos(&mouse.x, &mouse.y);
        if (BaseObject::ContainsPoint(mouse)) Dismiss();
        return;
    }
    elapsed += dt;
    AchievementPopupManager* popups = AchievementPopupManagerIfAlive();
    if (elapsed >= lifeTime || (popups && popups->movieActive)) Dismiss();
}

void CAchievementDialog::Dismiss() {
    // The flag is set first so that UpdateTransition does not run StepLife again for a popup that
    // has already asked to go. No member is touched after DismissPopup, which matters should the
    // manager delete the popup there; keep that call last.
    dismissed = true;
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->DismissPopup(this);
}

// Fields are carried over by hand, running state included, so a field added to this class must be
// added here too.
CBaseGui* CAchievementDialog::Clone() {
    auto* copy = new CAchievementDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    copy->elapsed = elapsed;
    copy->lifeTime = lifeTime;
    copy->isTemplate = isTemplate;
    copy->dismissed = dismissed;
    CopyChildrenTo(copy);
    return copy;
}

void CAchievementDialog::CloneAs(const char* copyName, CBaseGui** copy) {
    // The caller may pass a dialog to fill or an empty pointer; in the second case the new dialog
    // becomes the caller's through `copy`. A null name is stored as empty text.
    if (!copy) return;
    if (!*copy) {
        *copy = Clone();
        (*copy)->name = copyName ? copyName : "";
    }
    CXDialog::CloneWithName(copyName, copy);
}

void CAchievementDialog::SetContent(const AchievementEntry& entry) {
    // Every control is optional: a layout that lacks one just does not show that part.
    if (CBaseGui* title = GetControl("rich_text_name")) title->SetText(entry.desc_name);
    if (CBaseGui* desc = GetControl("rich_text_desc")) {
        desc->SetText(entry.desc);
        if (desc->guiType == kPopupTextType || desc->guiType == kPopupRichTextType)
            if (auto* text = dynamic_cast<CText*>(desc)) text->SetLineSpacing(entry.delta_h);
    }
    // For an achievement that is not repeatable the control keeps whatever text it had.
    if (CBaseGui* extra = GetControl("rich_text_extra"); extra && entry.IsRepeatable())
        extra->SetText(AchievementProgressText(entry));
    if (CBaseGui* icon = GetControl("icon")) {
        Sprite* picture = nullptr;
        CInterface* children = GetChildInterface();
        // A sprite declared in the popup's own layout under the achievement's name wins over the
        // entry's general icon. With neither, the control keeps its present picture.
        if (children && children->resources && children->resources->DeclaresSprite(entry.name))
            picture = children->resources->GetSprite(entry.name);
        if (!picture) picture = entry.sprite_icon;
        if (picture) icon->SetSprite(picture);
    }
}

void CAchievementDialog::OnShowAchievementsButton(uintptr_t, uintptr_t) { OnShowAchievementsDialogClicked(); }
