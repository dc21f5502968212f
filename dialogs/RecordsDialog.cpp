// The table of players; see RecordsDialog.h.
#include "dialogs/RecordsDialog.h"

#include <algorithm>
#include <cstdlib>

#include "core/TimeText.h"
#include "dialogs/DialogHelpers.h"
#include "engine/text/Utf8.h"
#include "gui/Interface.h"
#include "gui/Text.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {
enum RecordsTemplate { kRecordsNum = 0, kRecordsName, kRecordsRank, kRecordsScore, kRecordsTime, kRecordsTemplateCount };
constexpr const char* kRecordsTemplateNames[kRecordsTemplateCount] = {"num", "name", "rank", "score", "left_time"};
constexpr wchar_t kRecordsLineBreak = L'\u2665';

// The height of the text a template holds at this moment: its font's line height per line.
float RecordsTextHeight(CBaseGui* control) {
    auto* text = dynamic_cast<CText*>(control);
    if (!text) return 0;
    const std::wstring& shown = text->GetText();
    const auto lines = 1 + std::count(shown.begin(), shown.end(), kRecordsLineBreak);
    return text->GetListFontLineHeight() * static_cast<float>(lines);
}

// Descending by the saved totals alone; equal totals keep the profile manager's order.
void RecordsSortByTotals(std::vector<CRecordsDialog::Row>& rows) {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            if (rows[i].total < rows[i + 1].total) {
                std::swap(rows[i], rows[i + 1]);
                swapped = true;
            }
    }
}
}  // namespace

CBaseGui* CRecordsDialog::Clone() { return CloneDialogAs(this); }

bool CRecordsDialog::LoadParams() {
    CXDialog::LoadParams();
    for (int i = 0; i < kRecordsTemplateCount; ++i) templates[i] = FindChild(kRecordsTemplateNames[i], true);
    return true;
}

bool CRecordsDialog::HasTable() const {
    return std::all_of(std::begin(templates), std::end(templates), [](CBaseGui* t) { return t != nullptr; });
}

bool CRecordsDialog::ShouldRenderChild(CBaseGui* child) {
    return !HasTable() || std::find(std::begin(templates), std::end(templates), child) == std::end(templates);
}

void CRecordsDialog::Show() {
    CXDialog::Show();
    rows.clear();
    ProfileManager& manager = GetProfileManager();
    for (auto& [name, profile] : manager.m_mapProfiles) {
        if (IsExtraProfileName(name)) continue;
        const bool loaded = profile.LoadGame();
        const TSaveLocation& saved = profile.GetActiveSaveLocation();
        Row row;
        row.name = profile.m_wsName;
        row.rank = profile.m_srRank;
        // Loading a profile's game also hands its total to the current profile: each row takes
        // the total of its own saved game.
        row.total = loaded ? saved.m_nGlobalObjectPoints : 0;
        int score = row.total;
        if (const GameStateRecord* first = saved.FindObjectEntry(0)) score += first->m_nScore;
        row.score = FormatThousands(score);
        row.playTime = static_cast<int>(saved.m_fPlayTime);
        rows.push_back(std::move(row));
    }
    // Every profile's total is its own again, the current one's included.
    size_t next = 0;
    for (auto& [name, profile] : manager.m_mapProfiles)
        if (!IsExtraProfileName(name)) profile.m_nGlobalObjectPoints = rows[next++].total;
    RecordsSortByTotals(rows);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].position = FormatTwoDigits(static_cast<int>(i) + 1);
}

void CRecordsDialog::Render() {
    CXDialog::Render();
    if (!HasTable()) return;
    const engVector dialogAt = position;
    engVector templateAt[kRecordsTemplateCount];
    for (int i = 0; i < kRecordsTemplateCount; ++i) templateAt[i] = templates[i]->position;
    // The table shrinks and grows about the dialog's centre with the dialog's effects (which scale
    // the dialog through the scale handed to its children).
    const engVector scales{guiScale.x * scale.x, guiScale.y * scale.y};
    const float width = static_cast<float>(layoutBounds.right - layoutBounds.left);
    const float height = static_cast<float>(layoutBounds.bottom - layoutBounds.top);
    position.x += (1 - scales.x) * width / 2;
    position.y += (1 - scales.y) * height / 2;
    engVector origin = position;
    if (CInterface* children = GetChildInterface()) origin += children->position;
    for (size_t row = 0; row < rows.size(); ++row) {
        RenderRow(row, origin, scales);
        for (int i = 0; i < kRecordsTemplateCount; ++i) templates[i]->position = templateAt[i];
    }
    position = dialogAt;
}

void CRecordsDialog::RenderRow(size_t index, const engVector& origin, const engVector& scales) {
    const Row& row = rows[index];
    const std::wstring texts[kRecordsTemplateCount] = {row.position, row.name, ToWide(row.rank), row.score,
                                               FormatTime(row.playTime)};
    for (int i = 0; i < kRecordsTemplateCount; ++i) {
        CBaseGui* t = templates[i];
        const engVector own = t->position;
        const float step = RecordsTextHeight(t) + static_cast<float>(std::atof(t->GetParamValue("delta_h").c_str()));
        t->position = {own.x * scales.x + origin.x, (step * static_cast<float>(index) + own.y) * scales.y + origin.y};
        t->SetText(texts[i]);
    }
    for (CBaseGui* t : templates) t->Render();
}
