// The other-games dialogs; see MoreGamesDialog.h.
#include "meta/extras/MoreGamesDialog.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "data/PointRecords.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/util/StringSplit.h"
#include "game/LinkedObjects.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"
#include "gui/TextBox.h"
#include "xml/XmlFiles.h"

void pugi::XmlRecord<TMoreGamesBtnImage>::Declare(pugi::MemberPuXmlBinding<TMoreGamesBtnImage>& b) {
    b.AddElementMember("ctrl_name", &TMoreGamesBtnImage::ctrl_name);
    b.AddElementMember("url", &TMoreGamesBtnImage::url);
    b.AddNamelessListMember("images", &TMoreGamesBtnImage::images);
    b.AddElementMember("over_btn_sprite", &TMoreGamesBtnImage::over_btn_sprite);
    b.AddElementMember("over_btn_sprite_pos", &TMoreGamesBtnImage::over_btn_sprite_pos);
}
CORVANE_XML_RECORD_BINDING(TMoreGamesBtnImage);

// The record's name is bound as an attribute, everything else as child elements.
void pugi::XmlRecord<TMoreGamesDetailInfo>::Declare(pugi::MemberPuXmlBinding<TMoreGamesDetailInfo>& b) {
    b.AddAttributeMember("name", &TMoreGamesDetailInfo::name);
    b.AddElementMember("text_box_params", &TMoreGamesDetailInfo::text_box_params);
    b.AddElementMember("button_params", &TMoreGamesDetailInfo::button_params);
    b.AddElementMember("background_params", &TMoreGamesDetailInfo::background_params);
}
CORVANE_XML_RECORD_BINDING(TMoreGamesDetailInfo);

namespace {
constexpr int kMoreGamesClickNote = 1;
// These type numbers are compared with a control's guiType before it is cast, so a layout name
// that leads to another kind of control is skipped.
constexpr int kMoreGamesPlainType = 0;
constexpr int kMoreGamesButtonType = 1;
constexpr int kMoreGamesCheckBoxType = 3;
constexpr int kMoreGamesTextBoxType = 15;
constexpr float kMoreGamesSliderReach = 20;  // a page box is "at" the target closer than this
constexpr const char* kMoreGamesWhat = "Other-games detail file";

CMoreGamesDialog* MoreGamesOf(uintptr_t data) { return ListenerOf<CMoreGamesDialog>(data); }
void MoreGamesUpClicked(EventSender, uintptr_t data) { MoreGamesOf(data)->ScrollUp(); }
void MoreGamesDownClicked(EventSender, uintptr_t data) { MoreGamesOf(data)->ScrollDown(); }
// The sender is the clicked control itself, which lets one handler serve all page boxes.
void MoreGamesSliderClicked(EventSender sender, uintptr_t data) {
    MoreGamesOf(data)->ScrollToSlider(reinterpret_cast<CBaseGui*>(sender));
}

// Text that does not start with a number reads as 0.
float MoreGamesFloat(const CBaseGui& owner, const char* key) {
    return std::strtof(owner.GetParamValue(key).c_str(), nullptr);
}

// The text as one log line: control characters shown as '?'.
std::string MoreGamesLoggable(std::string text) {
    // The unsigned cast keeps bytes from 0x80 up, such as those of UTF-8 letters, from comparing
    // as negative and being replaced where char is signed.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

void MoreGamesSetEnable(CBaseGui* control, bool enable) {
    if (control) control->SetEnable(enable);
}
}  // namespace

// ---- the scrolling list ----

CMoreGamesDialog::~CMoreGamesDialog() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

CBaseGui* CMoreGamesDialog::Clone() {
    auto* copy = static_cast<CMoreGamesDialog*>(CloneDialogAs(this));
    // Only the names are copied here; LoadParams turns them into the copy's own controls.
    copy->sliderNames = sliderNames;
    return copy;
}

// The tags inside "slider_buttons" may have any name, as only their text is used. A second such
// element replaces the first one's list.
void CMoreGamesDialog::LoadChildElement(const pugi::xml_node& element) {
    if (std::string(element.name()) != "slider_buttons") return;
    sliderNames.clear();
    for (pugi::xml_node item : element.children())
        if (item.type() == pugi::node_element) sliderNames.emplace_back(item.text().get());
}

// Looks up the controls, reads the scrolling numbers and then places the tiles. The numbers must
// be read before RefreshScrollButtons, which compares the target with the limits and the step.
bool CMoreGamesDialog::LoadParams() {
    CXDialog::LoadParams();
    upButton = GetControl("button_up");
    downButton = GetControl("button_down");
    ListenToControl(upButton, kMoreGamesClickNote, this, &MoreGamesUpClicked);
    ListenToControl(downButton, kMoreGamesClickNote, this, &MoreGamesDownClicked);
    sliders.clear();
    for (const std::string& sliderName : sliderNames) {
        CBaseGui* found = GetControl(sliderName.c_str());
        // Names that lead to no control or to something other than a check box are left out, so
        // the sliders list holds no null.
        auto* box = found && found->guiType == kMoreGamesCheckBoxType ? dynamic_cast<CCheckBox*>(found) : nullptr;
        if (!box) continue;
        sliders.push_back(box);
        ListenToControl(box, kMoreGamesClickNote, this, &MoreGamesSliderClicked);
    }
    ParseVector2(clipPosition, GetParamValue("btn_render_clip_pos"), " x ");
    ParseVector2(clipSize, GetParamValue("btn_render_clip_size"), " x ");
    scroll_speed_max = MoreGamesFloat(*this, "scroll_speed_max");
    scroll_speed_min = MoreGamesFloat(*this, "scroll_speed_min");
    scroll_speed_slowdown = MoreGamesFloat(*this, "scroll_speed_slowdown");
    scroll_step = MoreGamesFloat(*this, "scroll_step");
    max_scroll = MoreGamesFloat(*this, "max_scroll");
    min_scroll = MoreGamesFloat(*this, "min_scroll");

    const std::string matrix = GetParamValue("matrix_mech");
    std::vector<int> first, size;
    SplitToInts(first, GetParamValue("first_pos"), "|");
    SplitToInts(size, GetParamValue("size_ctrl"), "|");
    const int columns = std::atoi(GetParamValue("column").c_str());
    // The two lists are joined into origin x, origin y, step x, step y: "10|20" with "200|150"
    // gives origin (10, 20) and step (200, 150).
    const bool gridGiven = !first.empty() && !size.empty() && first.size() + size.size() == 4;
    std::vector<int> grid = first;
    grid.insert(grid.end(), size.begin(), size.end());

    // Done before the early returns below, so the tiles can scroll from their layout places when
    // no grid is used.
    RecordBasePositions();
    RefreshScrollButtons();
    if (matrix.empty()) return true;
    if (!gridGiven) {
        // Without an origin and a step the tiles keep the places the layout gave them.
        LogGame("Other-games dialog %s: \"first_pos\" and \"size_ctrl\" do not give four numbers; the tiles stay in place",
                name.c_str());
        return true;
    }
    ArrangeGrid({static_cast<float>(grid[0]), static_cast<float>(grid[1])},
                {static_cast<float>(grid[2]), static_cast<float>(grid[3])}, columns);
    return true;
}

// Any non-empty "scrollable" value counts, even "0". Tiles come in the order of the child list,
// which is also the order in which ArrangeGrid fills the cells.
std::vector<CBaseGui*> CMoreGamesDialog::Scrollables() {
    std::vector<CBaseGui*> found;
    if (CInterface* children = GetChildInterface())
        for (CBaseGui* child : children->controls)
            if (!child->GetParamValue("scrollable").empty()) found.push_back(child);
    return found;
}

void CMoreGamesDialog::RecordBasePositions() {
    // A second call must not record again: by then the controls may stand at scrolled positions,
    // and the offset would be counted twice.
    if (!basePositions.empty()) return;
    for (CBaseGui* child : Scrollables()) basePositions[child] = child->position;
}

// Fills rows from left to right. With origin (10, 20), step (200, 150) and 3 columns, the fourth
// tile starts row 1 at (10, 170). The unscrolled place goes into basePositions, replacing the one
// from the layout, and the current offset is added only to the control's position.
void CMoreGamesDialog::ArrangeGrid(const engVector& origin, const engVector& step, int columns) {
    int column = 0, row = 0;
    for (CBaseGui* child : Scrollables()) {
        if (column >= columns) {
            ++row;
            column = 0;
        }
        const engVector base{origin.x + column * step.x, origin.y + row * step.y};
        basePositions[child] = base;
        child->SetPosition(base.x, base.y + offset);
        ++column;
    }
}

float CMoreGamesDialog::SliderPage(CBaseGui* box) { return MoreGamesFloat(*box, "slider_offset"); }

// Moves only the target; UpdateScrollSpeed brings the tiles there over the next frames. The limit
// is tested before the step is added, so the target lands exactly on max_scroll only when it
// starts a whole number of steps away.
void CMoreGamesDialog::ScrollUp() {
    if (targetOffset < max_scroll) {
        speed = scroll_speed_max;
        targetOffset += scroll_step;
    }
    RefreshScrollButtons();
}

// With a step of 300 and min_scroll at -600, two calls take the target from 0 to -600; a third
// changes nothing, and the down button is already disabled.
void CMoreGamesDialog::ScrollDown() {
    if (targetOffset > min_scroll) {
        speed = scroll_speed_max;
        targetOffset -= scroll_step;
    }
    RefreshScrollButtons();
}

void CMoreGamesDialog::ScrollToSlider(CBaseGui* box) {
    if (!box) return;
    speed = scroll_speed_max;
    // Pages lie at negative offsets because later content is reached by moving the tiles up: page
    // 2 with a step of 300 gives -600.
    targetOffset = -(scroll_step * SliderPage(box));
    RefreshScrollButtons();
}

// Must follow each change of targetOffset. It works from the target and not from the moving
// offset, so buttons and page boxes answer at once while the tiles are still on their way.
void CMoreGamesDialog::RefreshScrollButtons() {
    MoreGamesSetEnable(upButton, targetOffset < max_scroll);
    MoreGamesSetEnable(downButton, targetOffset > min_scroll);
    // The page's offset is the negative of step times page, so the sum is near 0 at that page:
    // step 300, page 2 and target -600 give 0, while page 1 gives -300 and does not match.
    auto atTarget = [this](CCheckBox* box) { return std::fabs(scroll_step * SliderPage(box) + targetOffset) < kMoreGamesSliderReach; };
    bool any = false;
    for (CCheckBox* box : sliders) any = any || atTarget(box);
    // When the target lies between pages, the boxes keep their marks, so the last matching page
    // stays shown.
    if (!any) return;
    for (CCheckBox* box : sliders) box->SetCheck(atTarget(box));
}

void CMoreGamesDialog::UpdateScrollSpeed() {
    // Slows down over the last third of a step: with a step of 300, the speed starts to fall
    // towards scroll_speed_min once the tiles are less than 100 units from the target.
    if (std::fabs(offset - targetOffset) < scroll_step / 3) ApproachValueFrame(speed, scroll_speed_min, scroll_speed_slowdown);
    ApproachValueFrame(offset, targetOffset, speed);
}

// Positions are always rebuilt from the unscrolled base, so rounding errors do not add up from
// frame to frame.
void CMoreGamesDialog::PlaceScrollables() {
    for (auto& [control, base] : basePositions) {
        control->SetPosition(base.x, base.y + offset);
        const engVector centre = control->GetCenter();
        // A tile is enabled by its centre, edges included: with a clip from y 100 and a height of
        // 400, a centre at 500 is enabled and one at 501 is not. A tile cut by the edge can thus
        // be drawn in part yet be disabled.
        const bool inside = centre.x >= clipPosition.x && centre.x <= clipPosition.x + clipSize.x &&
                            centre.y >= clipPosition.y && centre.y <= clipPosition.y + clipSize.y;
        control->SetEnable(inside);
    }
}

void CMoreGamesDialog::Update(float dt) {
    UpdateScrollSpeed();
    PlaceScrollables();
    // Only the sign of the wheel matters, so a frame scrolls by one step at most. The new target
    // takes effect in the next frame, as the tiles have already been placed.
    if (const int wheel = GetGuiHost().MouseWheel(); wheel > 0) ScrollUp();
    else if (wheel < 0) ScrollDown();
    CXDialog::Update(dt);
}

// Two marker children switch the clipping on and off, so the tiles have to stand between them in
// drawing order. The clip rectangle is kept relative to the dialog's children and needs their
// origin added here, whereas PlaceScrollables compares it with the tiles' own coordinates
// directly.
bool CMoreGamesDialog::ShouldRenderChild(CBaseGui* child) {
    if (child && child->name == "begin_render_clip") {
        const engVector origin = GetChildInterface() ? GetChildInterface()->position : position;
        SetClipRect(origin + clipPosition, clipSize);
    } else if (child && child->name == "end_render_clip") {
        ResetClipping();
    }
    return CXDialog::ShouldRenderChild(child);
}

// ---- the detail page ----

bool ParseMoreGamesDetails(std::string_view text, std::vector<TMoreGamesDetailInfo>& details, std::string* reason) {
    details.clear();
    pugi::xml_document doc;
    const pugi::xml_node root = ParseFirstXmlElement(doc, text, reason);
    if (!root) return false;
    for (pugi::xml_node item : root.children()) {
        if (item.type() != pugi::node_element) continue;
        details.emplace_back();
        // The record that failed stays in the list as its last entry with whatever was read, and
        // the result is still true, so the records before it remain usable.
        if (!ReadXmlValue(item, details.back())) break;
    }
    return true;
}

CBaseGui* MoreGamesDetailInfoDialog::Clone() {
    auto* copy = static_cast<MoreGamesDetailInfoDialog*>(CloneDialogAs(this));
    copy->details = details;
    return copy;
}

bool MoreGamesDetailInfoDialog::LoadParams() {
    CXDialog::LoadParams();
    LoadDetails(GetParamValue("data_file"));
    return true;
}

void MoreGamesDetailInfoDialog::LoadDetails(const std::string& path) {
    // Cleared first, so every early return leaves an empty list and not the records of an earlier
    // file.
    details.clear();
    if (path.empty() || !AdmitDataPath(path, kMoreGamesWhat)) return;
    std::string bytes;
    if (!ReadGameFileText(path.c_str(), &bytes)) {
        LogGame("%s %s is missing", kMoreGamesWhat, path.c_str());
        return;
    }
    std::string reason;
    if (!ParseMoreGamesDetails(bytes, details, &reason))
        LogGame("%s %s is not used: %s", kMoreGamesWhat, path.c_str(), reason.c_str());
}

// The first of several records with the same name wins. The pointer leads into details and is
// stale after the next LoadDetails.
const TMoreGamesDetailInfo* MoreGamesDetailInfoDialog::FindDetail(const std::string& detailName) const {
    for (const TMoreGamesDetailInfo& detail : details)
        if (detail.name == detailName) return &detail;
    return nullptr;
}

bool MoreGamesDetailInfoDialog::ShowByCommand(const std::string& command) {
    // Dressing comes before Show, so the page appears already filled in. With an unknown name
    // ApplyDetail changes nothing, and the page opens with the look it had.
    ApplyDetail(FindDetail(command));
    Show();
    return true;
}

// Each part finds its control by name and checks its type; a missing text box or background is
// skipped without stopping the rest. The button comes last, since its absence ends the method.
void MoreGamesDetailInfoDialog::ApplyDetail(const TMoreGamesDetailInfo* detail) {
    CInterface* children = GetChildInterface();
    if (!detail || !children) return;
    for (const TTextBoxParams& params : detail->text_box_params) {
        CBaseGui* found = GetControl(params.ctrl_name.c_str());
        if (auto* box = found && found->guiType == kMoreGamesTextBoxType ? dynamic_cast<CTextBox*>(found) : nullptr)
            box->ApplyTextBoxParams(params);
    }
    for (const TBackgroundCtrlParams& params : detail->background_params) {
        CBaseGui* found = GetControl(params.ctrl_name.c_str());
        if (found && found->guiType == kMoreGamesPlainType) found->SetSpriteByName(params.image_spt, false);
    }
    const TMoreGamesBtnImage& look = detail->button_params;
    CBaseGui* found = GetControl(look.ctrl_name.c_str());
    auto* button = found && found->guiType == kMoreGamesButtonType ? dynamic_cast<CButton*>(found) : nullptr;
    if (!button) return;
    // The same button is dressed again for each record, and states are added one by one, so the
    // old ones must go first.
    button->ClearStates();
    if (!look.over_btn_sprite.empty() && children->resources) {
        button->overSprite = children->resources->GetSprite(look.over_btn_sprite);
        button->overSpriteOffset = look.over_btn_sprite_pos;
    }
    for (const std::string& image : look.images) {
        button->AddStateFromSprites({image}, 1, 0.5f);
        // Stands inside the loop so that a state is selected only when the record has at least one
        // image.
        button->SetState(0);
    }
    button->frameIndex = 0;
    // Only a web address reaches the button: anything else would be handed to the desktop.
    std::string address = look.url;
    if (!address.empty() && !platform::IsWebAddress(address)) {
        // The name and address come straight from the data file, so both pass through
        // MoreGamesLoggable to keep a line break in them from splitting the log entry.
        LogGame("%s of %s: record %s: \"%s\" is not an http(s) address; the button opens nothing", kMoreGamesWhat,
                name.c_str(), MoreGamesLoggable(detail->name).c_str(), MoreGamesLoggable(address).c_str());
        address.clear();
    }
    // Set even when the address is empty, so that the button does not keep the link of the record
    // shown before.
    button->SetParamValue("open_url_link_by_click", address.c_str());
}
