/*
 * Runs the world map dialog: five regions, clouds over those not yet reached, a dotted path
 * through the reached ones and a progress gauge under the pointer. OpenWorldMapGroup stores the
 * wanted region and the animation choice before Show, because Show passes them on to SelectPart,
 * which sets the start and goal of the motion. Update then moves the cloud and the dot counter and
 * recomputes the gauge, and Render draws from that state. Regions count from 0 in the code but
 * from 1 in the point file.
 */
#include "hud/maps/GlobalMapDialog.h"

#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

#include "core/AnimObject.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/TimeText.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Text.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "scenes/WorldLevels.h"
#include "xml/XmlFiles.h"

namespace {
constexpr const char* kProgressMapPoints = "Data/Gui/Dialogs/Global_Map_Dialog/MainMapLevels.xml";
constexpr int kProgressClickNote = 1;
constexpr int kProgressMainMenuScene = 1;
// One anchor per region. Both the region's cloud and its gauge are placed from it.
constexpr float kProgressAnchors[CGlobalMapDialog::kParts][2] = {{230, 418}, {581, 418}, {65, 122}, {390, 122}, {730, 122}};
// The way a region's cloud leaves: 0 moves it to the left limit and 1 to the right limit below.
constexpr int kProgressDirections[CGlobalMapDialog::kParts] = {0, 1, 0, 0, 1};
constexpr float kProgressCloudLeft = -300.0f, kProgressCloudRight = 2000.0f;

// The label of the score line, taken once from the first "scores_text" read.
std::wstring& ProgressScoreLabel() {
    static std::wstring label;
    return label;
}

void ProgressOnHelp(uintptr_t, uintptr_t) {
    if (auto* help = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(0, "help_global"))) help->Show();
}

void ProgressOnMenu(uintptr_t, uintptr_t) { GetGuiHost().RequestScene(kProgressMainMenuScene, true); }

void ProgressSetText(CBaseGui& dialog, const char* controlName, const std::wstring& text) {
    if (CBaseGui* control = dialog.GetControl(controlName)) control->SetText(text);
}

// A sprite that was not found is skipped, so a missing picture leaves out only its own part of the
// map.
void ProgressDraw(Sprite* sprite, float x, float y) {
    if (sprite) RenderSprite(sprite, x, y, 0.0f, 1.0f, 1.0f, nullptr);
}
}  // namespace

// A number outside the table gives the first region, so part 7 is placed at (230, 418) instead of
// reading past the array.
engVector CGlobalMapDialog::PartAnchor(int part) {
    if (part < 0 || part >= kParts) part = 0;
    return {kProgressAnchors[part][0], kProgressAnchors[part][1]};
}

bool CGlobalMapDialog::LoadParams() {
    const bool loaded = CXDialog::LoadParams();
    auto sprite = [](const char* spriteName) { return GetGuiHost().GetResourceSprite(spriteName); };
    cloudSprite = sprite("spt_cloud");
    pointSprite = sprite("spt_circle_point");
    tinyPointSprite = sprite("spt_circle_point_tiny");
    gaugeBack = sprite("spt_completed_back");
    gaugeBlue = sprite("spt_completed_blue");
    gaugeRed = sprite("spt_completed_red");
    for (auto [controlName, callback] : {std::pair{"Help", &ProgressOnHelp}, std::pair{"Menu", &ProgressOnMenu}})
        if (CBaseGui* control = GetControl(controlName))
            GetEventManager().AddListener(0, kProgressClickNote, reinterpret_cast<uintptr_t>(control),
                                          reinterpret_cast<uintptr_t>(this), callback);
    // Show later writes the label and the score together into this same control. Taking the text
    // just once keeps a reload from reading an old score as part of the label.
    if (ProgressScoreLabel().empty())
        if (auto* scores = dynamic_cast<CText*>(GetControl("scores_text"))) {
            const std::string& narrow = scores->GetNarrowText();
            ProgressScoreLabel().assign(narrow.begin(), narrow.end());
        }
    partButtons.clear();
    // A button that does not exist is stored as null, so that the index in the list stays equal to
    // the region number.
    for (const char* button : {"b1", "b2", "b3", "b4", "b5"}) partButtons.push_back(GetControl(button));
    LoadPoints(kProgressMapPoints);
    return loaded;
}

void CGlobalMapDialog::LoadPoints(const std::string& path) {
    if (!AdmitDataPath(path, "level progress map")) return;
    std::string bytes;
    if (!ReadGameFileText(path.c_str(), &bytes)) {
        LogGame("level progress map %s cannot be read", path.c_str());
        return;
    }
    LoadPointsText(bytes, path);
}

// Adds the dots to their part in file order, which is also the order in which they appear on the
// map. Refused text is logged and leaves the points as they were.
void CGlobalMapDialog::LoadPointsText(const std::string& bytes, const std::string& path) {
    pugi::xml_document doc;
    const bool parsed = static_cast<bool>(doc.load_buffer(bytes.data(), bytes.size()));
    const pugi::xml_node root = doc.child("MainMapLevels");
    if (!parsed || !root) {
        LogGame("level progress map %s is not used: %s", path.c_str(),
                parsed ? "its root is not MainMapLevels" : "it is not well-formed XML");
        return;
    }
    for (const pugi::xml_node level : root.children("level")) {
        const pugi::xml_node coords = level.child("coords");
        // Coordinates are read as whole numbers: "12.7" becomes 12 and a missing value becomes 0.
        Point point{static_cast<float>(std::atoi(coords.child_value("x"))), static_cast<float>(std::atoi(coords.child_value("y"))),
                    std::atoi(level.child_value("num"))};
        points[std::atoi(level.child_value("part"))].push_back(point);
    }
}

void CGlobalMapDialog::Show() {
    CXDialog::Show();
    cloudMoving = false;
    // The texts are filled only when the current profile is a Profile; otherwise they keep what
    // they showed, and the region is still selected.
    if (auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile())) {
        ProgressSetText(*this, "name_text", profile->m_wsName);
        ProgressSetText(*this, "rank_text", std::wstring(profile->m_srRank.begin(), profile->m_srRank.end()));
        ProgressSetText(*this, "scores_text", ProgressScoreLabel() + L" " + FormatThousands(profile->m_nGlobalObjectPoints));
    }
    SelectPart(requestedPart);
}

// Sets up the motion that Update carries out. With animation the cloud starts on the region's
// anchor and the dots start from the first; without it the cloud is parked at x -1000 and the path
// is complete at once.
void CGlobalMapDialog::SelectPart(int index) {
    // Only the five regions of the tables exist: anything else is the first.
    currentPart = index < 0 || index >= kParts ? 0 : index;
    const engVector anchor = PartAnchor(currentPart);
    cloudX = animate ? anchor.x : -1000.0f;
    cloudY = animate ? anchor.y : 0.0f;
    cloudDirection = kProgressDirections[currentPart];
    pointsAnimating = true;
    cloudMoving = animate;
    // The current region's dots are those of part number currentPart + 1.
    auto found = points.find(currentPart + 1);
    const int count = found == points.end() ? 0 : static_cast<int>(found->second.size());
    // The goal is an index, not a count: 6 dots give 5, and a region without dots gives -1, for
    // which Render draws none.
    lastPoint = static_cast<float>(count - 1);
    shownPoints = animate ? 0.0f : lastPoint;
}

void CGlobalMapDialog::Update(float dt) {
    CXDialog::Update(dt);
    if (cloudMoving) {
        // A direction other than 0 or 1 would make the cloud's present place its target, so it
        // would stay where it is.
        const float target = cloudDirection == 0 ? kProgressCloudLeft : cloudDirection == 1 ? kProgressCloudRight : cloudX;
        if (!ApproachValue(cloudX, target, kCloudSpeed, &dt)) cloudMoving = false;
    }
    if (pointsAnimating && !ApproachValue(shownPoints, lastPoint, kPointSpeed, &dt)) pointsAnimating = false;
    UpdateGauge();
}

void CGlobalMapDialog::UpdateGauge() {
    gaugeVisible = false;
    engVector pointer;
    GetGuiHost().GetMousePos(&pointer.x, &pointer.y);
    int found = -1;
    // Only the regions up to the current one react to the pointer, and the first button that
    // contains it wins.
    for (int i = 0; i <= currentPart && i < static_cast<int>(partButtons.size()); ++i)
        if (partButtons[i] && partButtons[i]->ContainsPoint(pointer)) {
            found = i;
            break;
        }
    if (found == -1) return;
    hoveredPart = found;
    gaugeVisible = true;
    const WorldLevel* current = WorldChoice().current;
    if (!current) return;
    int counted = 0, index = -1;
    for (const WorldLevel& level : WorldLevels()) {
        // The index counts the levels that are not groups. If the current level is a group itself,
        // it takes the index of the last counted level before it.
        if (&level == current) index = level.group ? counted - 1 : counted;
        if (!level.group) ++counted;
    }
    // Whole division drops the rest: 23 counted levels give 4 per region.
    const int perPart = counted / kParts;
    // Fewer than five counted levels give no region size to divide by: no gauge then.
    if (perPart == 0) {
        gaugeVisible = false;
        return;
    }
    const int part = static_cast<int>(std::floor(static_cast<float>(index) / perPart));
    // A region before that of the current level is finished and shows a full gauge. With 4 levels
    // per region and index 11 the current level is in region 2, so regions 0 and 1 are full.
    if (hoveredPart < index / perPart) {
        gaugePips = kPips;
        return;
    }
    // The position within the region becomes a number of pips, rounded down. Index 11 with 4 per
    // region is 3 levels into region 2: 3 / 4 * 100 * 0.14 is 10.5, so 10 pips.
    gaugePips = static_cast<int>(static_cast<float>(index - perPart * part) / perPart * 100.0f * 0.14f);
    // An unfinished region must keep one place free, because Render draws the red pip only when
    // fewer than kPips are blue.
    if (gaugePips == kPips) gaugePips = kPips - 1;
}

void CGlobalMapDialog::Render() {
    CXDialog::Render();
    if (!cloudSprite) return;
    // The regions after the current one lie under resting clouds; the current region's own cloud
    // is drawn separately at its moving position.
    for (int part = currentPart + 1; part < kParts; ++part) ProgressDraw(cloudSprite, PartAnchor(part).x, PartAnchor(part).y);
    ProgressDraw(cloudSprite, cloudX, cloudY);
    // The keys of points start at 1, so with currentPart 2 this loop covers parts 1 and 2, the
    // regions already passed. The current region is part 3 and follows below with only its shown
    // dots.
    for (int part = 0; part <= currentPart; ++part)
        for (const Point& point : points[part]) ProgressDraw(tinyPointSprite, point.x, point.y);
    const std::vector<Point>& current = points[currentPart + 1];
    const int shown = static_cast<int>(shownPoints);
    for (int i = 0; i <= shown && i < static_cast<int>(current.size()); ++i)
        ProgressDraw(tinyPointSprite, current[i].x, current[i].y);
    // The larger dot goes over the newest small one and so marks the head of the path while it
    // grows.
    if (shown >= 0 && shown < static_cast<int>(current.size())) ProgressDraw(pointSprite, current[shown].x, current[shown].y);
    if (!gaugeVisible || !gaugeBack || !gaugeBlue || !gaugeRed || hoveredPart == -1) return;
    const engVector anchor = PartAnchor(hoveredPart);
    const engVector back{anchor.x - 115.0f, anchor.y + 15.0f};
    ProgressDraw(gaugeBack, back.x, back.y);
    for (int i = 0; i < gaugePips; ++i) ProgressDraw(gaugeBlue, back.x + 33.0f + 28.0f * i, back.y + 50.0f);
    // The red pip takes the next free place after the blue ones, 28 apart: with 10 blue pips it
    // stands 280 to the right of the first.
    if (gaugePips < kPips) ProgressDraw(gaugeRed, back.x + 33.0f + 28.0f * gaugePips, back.y + 50.0f);
}

void OpenWorldMapGroup(int part, bool animate) {
    auto* dialog = dynamic_cast<CGlobalMapDialog*>(GetGuiManager().GetDialog(0, "global_map_dialog"));
    if (!dialog) return;
    // Both values have to be set before Show, which reads them while selecting the region; set
    // afterwards they would take effect only at the next opening.
    dialog->requestedPart = part;
    dialog->animate = animate;
    dialog->Show();
}
