/*
 * Shows a book of tutorial pages with pictures, texts and animations, and a final dialog that
 * closes itself. LoadPages builds the pages; the searches by game type or inventory object go
 * through ShowIndex, which sets the index that Update and Render work with. The pages hold
 * animation instances that must go back to the manager, so the list is emptied through
 * ReleasePages. The final dialog counts the time from Show and closes after a set time or on a
 * key.
 */
#include "hud/hints/TutorialDialog.h"

#include <algorithm>
#include <cstdint>

#include "engine/text/Utf8.h"
#include "flow/SceneManager.h"
#include "game/LocationHost.h"
#include "gui/GuiHost.h"
#include "gui/IterateGuiObjectContainer.h"
#include "world/AnimationManager.h"

namespace {
constexpr int kTutorialMainMenuScene = 1;
}  // namespace

// ---- the tutorial pages ----

CTutorialDialog::~CTutorialDialog() { ReleasePages(); }

void CTutorialDialog::Release() {
    ReleasePages();
    CXDialog::Release();
}

void CTutorialDialog::ReleasePages() {
    // The manager is asked for only when there are pages, so the destructor's call after Release
    // does not touch it.
    if (!m_vPages.empty()) {
        CAnimationManager& manager = GetAnimationManager();
        for (Page& page : m_vPages) manager.ReleaseAnimation(page.animation, true);
    }
    m_vPages.clear();
    // An index of -1 means no page; Update and Render then leave the animations alone.
    m_nCurrentPage = -1;
}

bool CTutorialDialog::LoadParams() {
    CXDialog::LoadParams();
    LoadPages(kBookPath);
    return true;
}

bool CTutorialDialog::LoadPages(const char* file) {
    // The instances of an earlier book go with its pages.
    ReleasePages();
    if (!file) return false;
    TTutorialDesc book;
    if (!LoadXmlRecordFile(book, file, "Tutorial_Desc")) return false;
    CAnimationManager& manager = GetAnimationManager();
    for (TTutorial& record : book.Array) {
        Page page;
        page.record = std::move(record);
        page.sprite = GetGuiHost().GetResourceSprite(page.record.sprite_back);
        page.animation = manager.CreateAnimation(page.record.anim_name.c_str());
        // Every page's animation is started here, but Update advances only the current one, so the
        // others stand still until their page is shown.
        manager.PlayAnimation(page.animation, true, false, true);
        m_vPages.push_back(std::move(page));
    }
    return true;
}

bool CTutorialDialog::ShowIndex(int index) {
    // A bad index leaves the current page as it is.
    if (index < 0 || index >= static_cast<int>(m_vPages.size())) return false;
    m_nCurrentPage = index;
    return ShowPage(m_vPages[static_cast<size_t>(index)]);
}

bool CTutorialDialog::ShowByGameType(int gameType) {
    // The first page that matches wins; without a match the answer is false and the current page
    // stays.
    auto it = std::find_if(m_vPages.begin(), m_vPages.end(),
                           [gameType](const Page& page) { return page.record.game_type == gameType; });
    return it != m_vPages.end() && ShowIndex(static_cast<int>(it - m_vPages.begin()));
}

bool CTutorialDialog::ShowByInventoryObject(const std::string& name) {
    auto it = std::find_if(m_vPages.begin(), m_vPages.end(),
                           [&name](const Page& page) { return page.record.inventory_obj == name; });
    return it != m_vPages.end() && ShowIndex(static_cast<int>(it - m_vPages.begin()));
}

bool CTutorialDialog::ShowPage(const Page& page) {
    // A page without a sprite keeps the picture of the page shown before.
    if (CBaseGui* picture = GetControl("MainBackGround"); picture && page.sprite) picture->SetSprite(page.sprite);
    if (CBaseGui* caption = GetControl("text_caption")) caption->SetText(ToWide(page.record.text_caption));
    if (CBaseGui* description = GetControl("text_desc")) description->SetText(ToWide(page.record.text_description));
    return true;
}

void CTutorialDialog::Update(float dt) {
    CXDialog::Update(dt);
    if (m_nCurrentPage >= 0 && m_nCurrentPage < static_cast<int>(m_vPages.size()))
        GetAnimationManager().UpdateAnimation(m_vPages[static_cast<size_t>(m_nCurrentPage)].animation, dt);
}

void CTutorialDialog::Render() {
    CXDialog::Render();
    if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_vPages.size())) return;
    const float sx = guiScale.x * scale.x, sy = guiScale.y * scale.y;
    const float w = static_cast<float>(bounds.right), h = static_cast<float>(bounds.bottom);
    // Clamped before the cast to a byte: an alpha of 300 becomes 255, where the bare cast would
    // wrap to 44.
    const auto alpha = static_cast<unsigned char>(std::clamp(static_cast<int>(dialogAlpha), 0, 255));
    // The offset keeps the scaled animation centred: a width of 800 at scale 0.5 moves it 200 to
    // the right.
    GetAnimationManager().RenderAnimation(m_vPages[static_cast<size_t>(m_nCurrentPage)].animation,
                                          position.x + w / 2 * (1 - sx), position.y + h / 2 * (1 - sy), 0, &sx, &alpha);
}

// ---- the final dialog ----

void CFinalDialog::Show() {
    // A repeated call while the dialog is up must not start the time again.
    if (m_bShown) return;
    CXDialog::Show();
    m_fElapsed = 0;
    m_bShown = true;
}

void CFinalDialog::Update(float dt) {
    CXDialog::Update(dt);
    m_fElapsed += dt;
    if (!m_bShown) return;
    LocationHost& keys = GetLocationHost();
    const bool pressed = keys.KeyWentDown(kLeftButton) || keys.KeyWentDown(kEnterKey);
    // m_fMinTime is the time after which the dialog closes by itself; a left click or Enter closes
    // it earlier.
    if (m_fElapsed >= m_fMinTime || pressed) Close(1);
}

void CFinalDialog::Close(int closeResult) {
    CXDialog::Close(closeResult);
    // Without this reset the next Show would return at once.
    m_bShown = false;
}

CBaseScene* RequestMainMenuScene() { return GetSceneManager().RequestScene(kTutorialMainMenuScene, false); }
