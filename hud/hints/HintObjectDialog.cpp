/*
 * Runs a message that slides in, rests for a while and slides out again. LoadFromFile reads the
 * record, picks one of its texts at random and starts the slide; UpdateTransition then moves
 * through SlidingIn, Resting, SlidingOut and Idle, closing the dialog at the end. Both work on
 * m_Desc, whose record holds the two end points, the speed and the resting time.
 */
#include "hud/hints/HintObjectDialog.h"

#include <algorithm>
#include <cstdlib>

#include <pugixml.hpp>

#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "core/CoreEngine.h"
#include "engine/text/Localization.h"
#include "engine/util/StringSplit.h"
#include "flow/PlayHost.h"
#include "gui/GuiHost.h"
#include "gui/IterateGuiObjectContainer.h"
#include "gui/TextBox.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kHintObjectDefaultTimeCoeff = 0.1f;

engVector HintObjectPoint(const pugi::xml_node& node) {
    return {node.attribute("x").as_float(0.0f), node.attribute("y").as_float(0.0f)};
}
}  // namespace

CHintObjectDialog::CHintObjectDialog() { fadeToBlackScreen = false; }

CHintObjectDialog::~CHintObjectDialog() = default;

bool CHintObjectDialog::LoadParams() {
    CXDialog::LoadParams();
    ReadCustomTextPositions(dataFile);
    // Each key is paired with the coordinate it fills. An absent or empty parameter keeps the
    // present value, while text that is not a number gives 0.
    for (auto [key, field] : {std::pair{"position_offset_x", &engVector::x}, std::pair{"position_offset_y", &engVector::y}})
        if (const std::string value = GetParamValue(key); !value.empty())
            m_vPositionOffset.*field = static_cast<float>(std::strtod(value.c_str(), nullptr));
    return true;
}

// The map is cleared first, so a file that cannot be read leaves it empty. An entry without a line
// count is stored under 0, and of two entries with the same count the later one wins.
void CHintObjectDialog::ReadCustomTextPositions(const std::string& file) {
    m_mapCustomTextPositions.clear();
    if (file.empty() || !LoadXmlRecordFileChecked(file)) return;
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, file.c_str())) return;
    for (pugi::xml_node list : doc.child("Params").children("custom_text_positions"))
        for (pugi::xml_node entry : list.children("position"))
            m_mapCustomTextPositions[entry.child("line_count").text().as_int(0)] = HintObjectPoint(entry.child("pos"));
}

// Replaces the resting time from the file with one that grows with the text: 50 characters at a
// coefficient of 0.1 give 5. Empty text keeps the file's time.
void CHintObjectDialog::SetTimeByText(const std::wstring& text) {
    if (text.empty()) return;
    float coeff = GameParams().dialog_timeByText_coeff;
    if (coeff == 0) coeff = kHintObjectDefaultTimeCoeff;
    m_Desc.record.Dialog.time_view = static_cast<float>(text.size()) * coeff;
}

bool CHintObjectDialog::LoadFromFile(const std::string& file) {
    m_Desc.record.Dialog.list_text.clear();
    m_Desc.secondParts.clear();
    TDialogHintObj record;
    // Reading into a local record keeps the old points, speed and picture when the file fails;
    // only the texts are already gone, and the slide state is unchanged.
    if (!LoadXmlRecordFile(record, file, "Desc")) return false;
    m_Desc.record = std::move(record);
    TDialogHintObjDesc& desc = m_Desc.record.Dialog;
    for (std::string& text : desc.list_text) {
        if (text.empty()) {
            // An empty text still adds an entry, so secondParts and list_text keep the same length
            // and share their indexes.
            m_Desc.secondParts.emplace_back();
            continue;
        }
        std::vector<std::string> pieces;
        SplitString(pieces, text, "|");
        // Empty pieces are dropped before counting: "Hello|World" gives the text "Hello" and the
        // second part "World", while "|World" gives just the text "World". Pieces after the second
        // are ignored.
        std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
        m_Desc.secondParts.push_back(pieces.size() > 1 ? pieces[1] : std::string());
        text = pieces.empty() ? std::string() : pieces[0];
    }
    // The picture lets go of the old sprite before the resources that hold it go.
    CBaseGui* back = GetControl("MainBackGround");
    if (back) back->ClearStates();
    m_Desc.backSprite = nullptr;
    m_Desc.resources = std::make_unique<ResourceManager>(m_Desc.record.Resources.c_str());
    m_Desc.backSprite = m_Desc.resources->GetSprite(desc.Sprite_Back.c_str());
    if (back && m_Desc.backSprite) {
        back->SetSprite(m_Desc.backSprite);
        back->SetState(0);
    }
    PlaceText();
    // Both ends move by the same offset, so the length of the slide is unchanged. The record is
    // fresh on every load, so the offset does not add up.
    for (engVector* point : {&desc.view_position, &desc.first_position}) *point += m_vPositionOffset;
    // Only an idle message is put at a starting point; one still moving or resting goes on from
    // where it is toward the new place. If the dialog is already enabled it starts at
    // view_position, so the slide has no distance to cover.
    if (m_nSlideState == Idle) {
        const engVector& start = IsEnabled() ? desc.view_position : desc.first_position;
        SetPosition(start.x, start.y);
    }
    m_nSlideState = SlidingIn;
    return true;
}

void CHintObjectDialog::PlaceText() {
    auto* text = dynamic_cast<CTextBox*>(GetControl("text_desc"));
    if (!text) return;
    const TDialogHintObjDesc& desc = m_Desc.record.Dialog;
    text->SetPosition(desc.text_position.x, desc.text_position.y);
    text->bounds.right = static_cast<int>(desc.width_text);
    text->bounds.bottom = static_cast<int>(desc.height_text);
    text->SetImage("");
    if (desc.list_text.empty()) {
        text->SetText(L"");
        return;
    }
    Engine* engine = GetCoreEngine();
    // The list is not empty here, so last is at least 0. The clamp keeps the index inside the list
    // whatever the generator returns, and without an engine the first text is used.
    const int last = static_cast<int>(desc.list_text.size()) - 1;
    const int index = engine ? std::clamp(engine->Random_Int(0, last), 0, last) : 0;
    const std::wstring shown = GetLocalization().GetText(desc.list_text[static_cast<size_t>(index)].c_str());
    SetTimeByText(shown);
    text->SetText(shown);
}

void CHintObjectDialog::Show() {
    CXDialog::Show();
    // Pretends that the button was down, so the press that opened the message, if still held, does
    // not count as a click that dismisses it.
    m_bMouseWasDown = true;
    if (ISoundService* sound = GetMediaServices().sound) sound->Play("hint_object_dialog", false, "hint_object_dialog");
    GetPlayHost().HideAchievementPopups();
}

// Returns true once the target is reached. The step is worked out on a copy and then applied
// through SetPosition.
bool CHintObjectDialog::SlideTowards(const engVector& target, float dt) {
    const float speed = m_Desc.record.Dialog.interpolate_coeff;
    if (speed <= 0) {
        // A speed that would never arrive places the message at once.
        SetPosition(target.x, target.y);
        return true;
    }
    engVector at = position;
    const bool moving = MoveTowards(at, target, speed, &dt);
    SetPosition(at.x, at.y);
    return !moving;
}

void CHintObjectDialog::UpdateTransition(float dt) {
    const bool down = GetGuiHost().LeftButtonHeld();
    // Only the frame in which the button goes down counts as a click, and only when the game
    // parameters allow dismissing by it.
    const bool click = down && !m_bMouseWasDown && GameParams().allow_hide_object_dialog_by_lbm;
    CXDialog::Update(dt);
    const TDialogHintObjDesc& desc = m_Desc.record.Dialog;
    switch (m_nSlideState) {
    case SlidingIn:
        if (SlideTowards(desc.view_position, dt)) {
            m_nSlideState = Resting;
            // The timer starts on arrival, so the time spent sliding in does not shorten the
            // reading time.
            m_fViewTimer = desc.time_view;
        }
        // Tested after the arrival, so a click in that same frame wins over Resting and sends the
        // message out.
        if (click) m_nSlideState = SlidingOut;
        break;
    case Resting:
        m_fViewTimer -= dt;
        if (m_fViewTimer <= 0 || click) m_nSlideState = SlidingOut;
        break;
    case SlidingOut:
        if (SlideTowards(desc.first_position, dt)) {
            // The dialog closes only once it has slid out; Idle then lets the next load place it
            // at its start again.
            CXDialog::Close(1);
            m_nSlideState = Idle;
        }
        break;
    default: break;
    }
    // Stored last, because the click test above needs the state of the previous frame.
    m_bMouseWasDown = down;
}
