/*
 * Three variants of the object search, each overriding steps of CFindObject and running the base
 * step first in Init and Update. The difference search relies on the registry entry of its own
 * game: a point of its picture, taken relative to that entry's origin and added to another entry's
 * origin, gives the same point of the other picture. Clicks and the mirrored cursor both use this
 * shift, while finds leave signs that Update fades in and RenderAfterGui draws. The riddle scene
 * just fills a text control. The silhouette search takes over the line step of the find list box
 * and gives it back when destroyed.
 */
#include "game/hidden/DistinctionSearches.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "player/SaveRecords.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "flow/GameCursor.h"
#include "flow/GameScreenLookups.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/hidden/LensSearches.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "gui/Text.h"
#include "world/ObjectLoading.h"
#include "player/SceneSnapshots.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kDistinctionOpaque = 255.0f;
constexpr int kDistinctionCursorKind = 4;

uint32_t DistinctionWhite(float alpha) {
    const auto a = static_cast<uint32_t>(std::clamp(static_cast<int>(alpha), 0, 255));
    // The cast drops the fraction and the clamp keeps alpha in one byte, so 127.9 becomes 127 and
    // the colour 0x7FFFFFFF. Without the clamp a value above 255 would lose its upper bits in the
    // shift.
    return (a << 24) | 0x00FFFFFFu;
}

bool DistinctionControlHolds(CBaseGui* control, float x, float y) {
    return control && control->ContainsPoint(engVector{x, y});
}

}  // namespace

// ---- the difference search ----

bool CFindDistinction::Init() {
    CFindObject::Init();
    if (!m_pSignSprite) m_pSignSprite = hidden::LensSprite("spt_sign_found");
    return true;
}

// The base step runs even under a modal dialog; the pointer handling and the fading of signs wait
// until the dialog is closed and the game has a registry entry.
void CFindDistinction::Update(float dt) {
    CFindObject::Update(dt);
    GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(this);
    if (GetGameWorldQueries().ModalDialogOpen() || !entry) return;
    LocationHost& host = GetLocationHost();
    float mx = 0, my = 0;
    host.PointerPosition(&mx, &my);
    Sprite* cursorSprite = g_GameCursor.CurrentSprite();
    const float half = cursorSprite ? cursorSprite->GetWidth() / 2 : 0.0f;
    const float ox = static_cast<float>(entry->x), oy = static_cast<float>(entry->y);
    // The pointer relative to this game's picture: with the picture at x 512, a pointer at 600
    // gives rx 88.
    const float rx = mx - ox, ry = my - oy;
    CBaseGui* menuButton = sideMenu ? sideMenu->FindChild("ButtonMenu", true) : nullptr;
    if (m_nCursorSide == 0) {
        // Holds the pointer off the picture's left edge by half a cursor. With ox 512, half 16 and
        // a scale of 1, a pointer at 520 is put at 529.
        if (mx < ox + half) {
            float sx = 1, sy = 1;
            host.PointerScale(&sx, &sy);
            host.MovePointer(ox + half + sx, my + sy, false);
        }
        // The button is tested at the relative point, not at the pointer itself. On a hit the
        // pointer jumps to that relative point, which lies on the button, and side 1 begins.
        if (DistinctionControlHolds(menuButton, rx, ry)) {
            m_nCursorSide = 1;
            host.MovePointer(rx, ry, false);
        }
    } else {
        if (DistinctionControlHolds(menuButton, mx, my)) return;
        m_nCursorSide = 0;
        // Undoes the jump made on entering side 1 by adding the picture's origin again: 40 on the
        // button's side becomes 552 for a picture at 512.
        host.MovePointer(mx + ox, my + oy, true);
        return;
    }
    // Signs start at alpha 0 and stop at exactly 255; at the default speed of 100 that takes time
    // steps adding up to 2.55. Steps that begin on side 1 return before this loop, so the fade
    // pauses there.
    for (Sign& sign : m_vSigns)
        if (sign.alpha < kDistinctionOpaque) sign.alpha = std::min(kDistinctionOpaque, sign.alpha + m_fSignFadeSpeed * dt);
}

void CFindDistinction::RenderAfterGui(int unused) {
    GameWorldQueries& world = GetGameWorldQueries();
    if (world.ModalDialogOpen()) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    GameEntry* own = registry.GetGameEntry(this);
    // A non-zero cursor implies that own is not null, which the mirrored drawing below depends on.
    cursor = own && !IsCursorOverInterface(false) ? kDistinctionCursorKind : 0;
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);
    if (cursor != 0) {
        Sprite* cursorSprite = g_GameCursor.CurrentSprite();
        GameEntry* other = nullptr;
        for (const auto& [number, entry] : registry.Entries())
            if (entry && !entry->removed && entry->game) {
                other = entry.get();
                break;
            }
        if (cursorSprite && other) {
            float mx = 0, my = 0;
            GetLocationHost().PointerPosition(&mx, &my);
            // Draws the cursor a second time at the matching point of the other picture: own at
            // 512, other at 0 and the pointer at 600 put it at 88.
            cursorSprite->Render(mx - own->x + other->x, my - own->y + other->y);
        }
    }
    if (!m_pSignSprite) return;
    for (const Sign& sign : m_vSigns) {
        m_pSignSprite->SetColor(DistinctionWhite(sign.alpha));
        m_pSignSprite->Render(sign.x, sign.y);
    }
}

// The sign copies its place, so it stays where the find was made whatever happens to the object
// later. The object's position counts as the sprite's upper left corner: 100, 200 with a 40 by 60
// sprite gives a sign at 120, 230. Without a sprite the position itself is used.
void CFindDistinction::RefreshToolbar(CWorldObject* object) {
    if (!object) return;
    Sign sign{object->GetPosition()->x, object->GetPosition()->y, 0.0f};
    if (Sprite* sprite = object->GetCurrentSprite(nullptr)) {
        sign.x += sprite->GetWidth() / 2;
        sign.y += sprite->GetHeight() / 2;
    }
    m_vSigns.push_back(sign);
}

CWorldObject* CFindDistinction::GetObjectAtPoint(float px, float py, CBaseGame* game, int flag) {
    if (CWorldObject* object = CFindObject::GetObjectAtPoint(px, py, game, flag)) return object;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    GameEntry* own = registry.GetGameEntry(this);
    if (!own) return nullptr;
    for (const auto& [number, entry] : registry.Entries()) {
        // The own entry is skipped because its shift is zero and would test the same point again.
        if (!entry || entry.get() == own || entry->removed) continue;
        const float ex = px - own->x + entry->x, ey = py - own->y + entry->y;
        if (CWorldObject* object = GetGameWorldQueries().ObjectAtPoint(ex, ey, entry->game, flag)) return object;
    }
    return nullptr;
}

// The scene's snapshot goes into the third text only; the answer is always false.
bool CFindDistinction::SetDescriptionFields(GameStateRecord& record) {
    std::string text;
    // When no snapshot could be made, the record keeps the third text it had.
    if (SaveSceneObjects(this, text)) record.m_srText3 = std::move(text);
    return false;
}

// Reads back the text that SetDescriptionFields stored and passes on the restore's result; the
// flag plays no part.
bool CFindDistinction::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return RestoreSceneFromText(record.m_srText3);
}

// ---- the riddle scene ----

bool CCoincidenceObjects::Init() {
    CFindObject::Init();
    m_pPlaceDesc = GetPlaceDescControl();
    // Set once here; with no description the control keeps the text it had.
    if (m_pPlaceDesc && description)
        m_pPlaceDesc->SetText(GetLocalization().GetText(description->game_desc_local.c_str()));
    return true;
}

// ---- the silhouette search ----

CFindSilhouette::~CFindSilhouette() {
    // Without the saved flag a search that was never set up would write 0 into the box's step. The
    // box must still exist when the search is destroyed.
    if (findListBox && m_bLineStepSaved) findListBox->heightStep = m_fSavedLineStep;
}

bool CFindSilhouette::Init() {
    // Set before the base Init, so that call already sees the limit of four rows.
    listRows = kFindListLimit;
    CFindObject::Init();
    if (findListBox) {
        // The step must be read before it is overwritten below, as the destructor writes this
        // value back.
        m_fSavedLineStep = findListBox->heightStep;
        m_bLineStepSaved = true;
        findListBox->heightStep = kLineStep;
        ReportShortFindListBox(*findListBox);
    }
    return true;
}

void CFindSilhouette::ReportShortFindListBox(CBaseListBox& box) {
    // The lines of a column stand 75 apart whatever the layout's step; in a box lower than they
    // reach, the lower lines stand outside it (below the screen, in a panel at its foot).
    const int lines = std::min(kFindListLimit, std::max(1, box.maxInColumn));
    const CText* line = box.GetTemplateText();
    const float lineBottom = line ? line->position.y + static_cast<float>(line->layoutBounds.bottom) : 0.0f;
    // Four lines have three gaps: with a text bottom of 60 they need 3 x 75 + 60 = 285 pixels, so
    // a box of 300 passes and one of 250 is reported.
    const int needed = static_cast<int>(std::ceil(kLineStep * static_cast<float>(lines - 1) + lineBottom));
    const int height = box.layoutBounds.bottom;
    if (needed <= height) return;
    ReportUnresolvedName("Find list box", box.name,
                         "is " + std::to_string(height) + " pixels high, but the silhouette search (type 2) stands " +
                             std::to_string(lines) + " lines " + std::to_string(kLineStep) +
                             " pixels apart, which need " + std::to_string(needed) +
                             ": the lines below the box's height stand outside it",
                         box.layoutFile);
}

void CFindSilhouette::Update(float dt) {
    CFindObject::Update(dt);
    // Written again after the base step, so a different step set elsewhere lasts no longer than
    // until the next update.
    if (findListBox) findListBox->heightStep = kLineStep;
}

bool CFindSilhouette::HasObjectsNamed(const std::string& name) {
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(name, objects, nullptr);
    return !objects.empty();
}

bool CFindSilhouette::AddFindListItem(const THidingObjectDesc* desc, CBaseListBox* box, int count) {
    const TDescLoadedParts* parts = GetDescriptionLoadedParts(desc);
    if (!desc || !box || !parts || !parts->silhouette) return false;
    int found = 0;
    CountObjectsOfDescription(desc, found);
    // The objects still to be found, capped by those present: 3 present, 5 wanted and 4 found
    // leave 1. Nothing left means no line.
    const int lines = std::min(found, count - GetFoundCount(desc));
    if (lines <= 0) return false;
    // "name_desc" is a localisation token, as on every other find list: the line shows its text,
    // not the token.
    std::wstring name;
    {
        // The inner block ends namedIn straight after the lookup, so the description's file
        // applies to this one text.
        const NamingFile namedIn(GetWorldObjectRegistry().DescriptionFile(desc));
        name = GetLocalization().GetText(desc->name_desc.c_str());
    }
    CListBoxBaseElement* element = box->AddItem(name, const_cast<THidingObjectDesc*>(desc));
    if (!element) return false;
    element->icon = parts->silhouette;
    // The picture is 70 units wide; its text stands 10 below the line's top.
    element->textOffset = engVector{70.0f, 10.0f};
    // Counts objects, not lines: one line that stands for three remaining objects adds 3.
    itemsShown += lines;
    return true;
}

int CFindSilhouette::GetFoundCount(const THidingObjectDesc* desc) { return CFindObject::GetFoundCount(desc); }

// Counts are kept by type, so descriptions that share a type share one count. The base version is
// not called.
void CFindSilhouette::RecordFoundObject(CWorldObject* object) {
    if (object && object->GetDescription()) ++foundCounts[object->GetDescription()->type];
}

bool CFindSilhouette::CountObjectsOfDescription(const THidingObjectDesc* desc, int& count) {
    // Cleared before the first exit, because AddFindListItem ignores the result and reads the
    // count; 0 makes it add no line.
    count = 0;
    std::vector<CWorldObject*> objects;
    if (!desc || !GetWorldObjectRegistry().CollectObjectsByDescriptionName(desc->type, objects, nullptr)) return false;
    count = static_cast<int>(objects.size());
    return true;
}
