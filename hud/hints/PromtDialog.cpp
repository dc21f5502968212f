/*
 * Fills the prompt dialog from a record and draws the gathered parts over the global-object
 * dialog. The latter reads its picture list when loaded; each Show picks from the active save the
 * indices of the gathered parts, and Render draws just those. The indices refer to the list, so
 * whatever refills it must clear them too.
 */
#include "hud/hints/PromtDialog.h"

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "engine/text/Utf8.h"
#include "gui/GuiHost.h"
#include "gui/IterateGuiObjectContainer.h"
#include "hud/hints/TutorialDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveLocation.h"

namespace {
constexpr int kPromtClickChannel = 0;
constexpr int kPromtClickCode = 1;
}  // namespace

// ---- the prompt ----

bool CPromtDialog::LoadParams() {
    CXDialog::LoadParams();
    return true;
}

void CPromtDialog::SetPromt(const TPromt& prompt) {
    if (CBaseGui* text = GetControl("desc_text")) text->SetText(ToWide(prompt.text));
    if (CBaseGui* caption = GetControl("caption_text")) caption->SetText(ToWide(prompt.caption));
    SetPosition(prompt.position.x, prompt.position.y);
}

bool GivePromptRecord(CBaseGui* dialog, const TPromt& prompt) {
    auto* promt = dynamic_cast<CPromtDialog*>(dialog);
    // A control of another type is left untouched and still answers true; only a null pointer
    // gives false.
    if (!promt) return dialog != nullptr;
    promt->SetPromt(prompt);
    return true;
}

// ---- the gathered parts ----

CGlobalObjectDialog::~CGlobalObjectDialog() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

bool CGlobalObjectDialog::LoadParams() {
    CXDialog::LoadParams();
    // The subscription is filed under this dialog's address, by which the destructor removes it;
    // otherwise it would outlive the dialog.
    if (CBaseGui* menu = GetControl("button_Menu"))
        GetEventManager().AddListener(kPromtClickChannel, kPromtClickCode, reinterpret_cast<EventSender>(menu),
                                      reinterpret_cast<uintptr_t>(this), &CGlobalObjectDialog::OnMenuClicked, true);
    ReadPictures(kListPath);
    return true;
}

void CGlobalObjectDialog::OnMenuClicked(uintptr_t, uintptr_t) { RequestMainMenuScene(); }

void CGlobalObjectDialog::ReadPictures(const char* file) {
    // Both are cleared before reading, so a failed read leaves an empty dialog and no index into
    // the old list.
    m_setShown.clear();
    m_vImages.clear();
    TGlobalObjectStr list;
    if (!file || !LoadXmlRecordFile(list, file, "Global_Object")) return;
    for (TImage& image : list.Images) m_vImages.push_back(Picture{std::move(image), nullptr});
}

void CGlobalObjectDialog::Show() {
    CXDialog::Show();
    // The set is built anew because the save may have changed since the last time; without a
    // profile it stays empty.
    m_setShown.clear();
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    const auto& gathered = profile->GetActiveSaveLocation().m_mapGlobalObjectsFound;
    for (size_t i = 0; i < m_vImages.size(); ++i) {
        Picture& picture = m_vImages[i];
        if (!gathered.contains(picture.image.part_name)) continue;
        picture.sprite = GetGuiHost().GetResourceSprite(picture.image.sprite);
        m_setShown.insert(i);
    }
}

void CGlobalObjectDialog::Render() {
    CXDialog::Render();
    const float sx = guiScale.x * scale.x, sy = guiScale.y * scale.y;
    const float w = static_cast<float>(bounds.right), h = static_cast<float>(bounds.bottom);
    for (size_t index : m_setShown) {
        const Picture& picture = m_vImages[index];
        if (!picture.sprite) continue;
        // Scales about the dialog's centre: with a width of 800 and a scale of 0.5, x 100 becomes
        // 50 + 200 = 250, while the centre 400 stays at 400. At scale 1 the middle term is 0.
        const float x = picture.image.pos.x * sx + w / 2 * (1 - sx) + position.x;
        const float y = picture.image.pos.y * sy + h / 2 * (1 - sy) + position.y;
        RenderSprite(picture.sprite, x, y, 0, sx, sy, nullptr);
    }
}
