/*
 * Deals a board of random cells and lets the player flood it until it is one kind. BuildBoard lays
 * out cells and move tokens; Update finds the cell under the pointer, gives its group the hovered
 * look and passes a press to ClickCell, which selects, deselects or floods. Groups are not stored:
 * CollectGroup walks them from the cells' present kinds and images, so the order of image changes
 * matters. The selection and the hovered cell are indices into the cell list and mean nothing once
 * a new board is dealt, so Reset drops both.
 */
#include "minigames/set_g/StateRelation3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/resources/BitmapFont.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BitmapFontText.h"
#include "gui/XDialog.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {
constexpr int kStateRelation3HintOff = 0;
constexpr int kStateRelation3LeftButton = 1;
constexpr float kStateRelation3NeighbourSlack = 5.0f;
constexpr float kStateRelation3Away = 99999.0f, kStateRelation3AwayY = 9999.0f;
}  // namespace

CStateRelation_3::CStateRelation_3() = default;

// The game may be left while the intro still runs, so the movie is released here as well as at its
// end in Update.
CStateRelation_3::~CStateRelation_3() {
    SetHintButtonState(kStateRelation3HintOff);
    DestroyGameMovie(m_pIntro);
}

bool CStateRelation_3::Init() {
    TemplateGameInit(*this);
    FindDialogOnce(m_pResultDialog, words.words, &CStateRelation_3::OnResultDialogClosed);
    return true;
}

bool CStateRelation_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The second argument is the game's address as an integer; the cast back holds only if it was a
// CStateRelation_3 pointer.
void CStateRelation_3::OnResultDialogClosed(uintptr_t, uintptr_t game) { reinterpret_cast<CStateRelation_3*>(game)->Reset(); }

bool CStateRelation_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_sSelection.clear();
    // The board is built after the read, because its size, pitch and cell kinds come from the
    // description.
    BuildBoard();
    StampGate();
    m_pCounterFont = words.steam_def_anim.empty() ? nullptr : ::GetFont(words.steam_def_anim.c_str());
    if (!m_pCounterText) m_pCounterText = std::make_unique<CBitmapFontText>(m_pCounterFont, std::wstring());
    if (!m_pIntro) m_pIntro = MakeGameMovie(words.back_translate_1);
    // The intro plays if there is a movie, the pending flag is not yet 0 and the profile's counter
    // is not above 0. In the other cases the game goes straight to kPlaying and a movie already
    // made is released.
    if (m_pIntro) m_nState = kIntro;
    else m_nIntroPending = 0;
    if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile())
        if (profile->GetActiveSaveLocation().GetCounter(kIntroCounter, true) > 0) m_nIntroPending = 0;
    if (m_nIntroPending == 0) {
        m_nState = kPlaying;
        DestroyGameMovie(m_pIntro);
    }
    return read;
}

// The targets are left alone, so those already hidden stay hidden and progress carries over from
// one board to the next.
void CStateRelation_3::Reset() {
    BuildBoard();
    m_nState = kPlaying;
    m_sSelection.clear();
    m_nHovered = -1;
}

// The cells, the tokens and the hidden targets are not part of the saved text.
std::optional<std::string> CStateRelation_3::SaveState() { return SaveSingleIntState(m_nIntroPending); }

bool CStateRelation_3::LoadState(const char* text) {
    std::vector<int> numbers;
    if (!text || !SetMiniGame::LoadNumbers(text, numbers)) return false;
    // A text that reads well but holds no number leaves the flag as it was and still counts as
    // loaded.
    if (!numbers.empty()) m_nIntroPending = numbers.front();
    return true;
}

// ---- the board ----

void CStateRelation_3::BuildBoard() {
    m_vKinds = CollectSpritesByMutex(kKindMutex);
    m_vCells.clear();
    m_vTokens.clear();
    m_nHovered = -1;
    if (m_vKinds.empty()) NoteBadData("no cell kinds (\"mutex\" 100): no board is dealt");
    const int kinds = static_cast<int>(m_vKinds.size());
    int id = 0;
    auto add = [&](float x, float y) {
        // Without kinds no cell is added; the clamp below would otherwise get an upper bound of
        // -1, under its lower bound of 0.
        if (kinds == 0) return;
        Cell cell;
        cell.id = ++id;
        cell.kind = m_vKinds[static_cast<size_t>(std::clamp(RandomIntRange(0, kinds - 1), 0, kinds - 1))];
        cell.x = x, cell.y = y;
        m_vCells.push_back(cell);
    };
    const engVector origin = words.arroy_pos;
    const float pitchX = static_cast<float>(words.width_segment), pitchY = static_cast<float>(words.height_segment);
    const int width = CountOf(words.width, kMostGridSide), height = CountOf(words.height, kMostGridSide);
    if (!words.type_no_demo) {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) add(static_cast<float>(c) * pitchX + origin.x, static_cast<float>(r) * pitchY + origin.y);
    } else if (height > 0) {
        const float step = Finite(words.step);
        int n = height;
        float top = origin.y;
        bool growing = true;
        // The column length n climbs from the height to the width and falls back, and the loop
        // ends once n is below the height. With height 3 and width 5 the columns hold 3, 4, 5, 4
        // and 3 cells. The top moves up by one step as the columns grow and down again as they
        // shrink. The bound on j stops absurd sizes.
        for (int j = 0; j < 2 * kMostGridSide && n >= height; ++j) {
            for (int k = 0; k < n; ++k) add(static_cast<float>(j + 1) * pitchX + origin.x, static_cast<float>(k) * pitchY + top);
            if (growing) {
                ++n, top -= step;
                if (n >= width) growing = false;
            } else {
                --n, top += step;
            }
        }
    }
    if (TSpriteStates* token = GetSpriteById(kTokenId)) {
        // The sprite is parked off the screen at the end of this block, so a second deal must
        // start from its start position again, or the new tokens would be laid out around the
        // parking place.
        token->position = token->m_vStartPosition;
        const int count = CountOf(token->paint, static_cast<long>(kMostTokens));
        // Counting starts at 1, so the first token stands one spacing below the sprite's place:
        // with y 100, spacing 20 and 3 moves the tokens are at 120, 140 and 160.
        for (int i = 1; i <= count; ++i)
            m_vTokens.push_back({token, token->position.x, token->position.y + static_cast<float>(i) * Finite(token->max_height), i, 1});
        token->position = {kStateRelation3Away, kStateRelation3AwayY};
    }
}

int CStateRelation_3::FindCellAt(float x, float y) const {
    const float w = static_cast<float>(words.width_segment), h = static_cast<float>(words.height_segment);
    for (size_t i = 0; i < m_vCells.size(); ++i) {
        const Cell& cell = m_vCells[i];
        // Points on an edge hit nothing: with x 100 and a pitch of 50, 101 to 149 is inside, while
        // 100 and 150 are not.
        if (cell.x < x && x < cell.x + w && cell.y < y && y < cell.y + h) return static_cast<int>(i);
    }
    return -1;
}

const std::string& CStateRelation_3::ImageName(const Cell& cell) const {
    static const std::vector<std::string> none;
    return TextAt(cell.kind ? cell.kind->States : none, cell.image);
}

bool CStateRelation_3::Neighbours(const Cell& a, const Cell& b) const {
    if (words.type_no_demo) {
        // Distance is tested on both axes separately: with a reach of 60, a cell 50 across and 25
        // down is near, one 50 across and 75 down is not.
        const float reach = Finite(words.max_time_limit);
        return std::fabs(a.x - b.x) < reach && std::fabs(a.y - b.y) < reach && a.kind && b.kind && a.kind->id == b.kind->id;
    }
    // With a pitch of 50 the limit is 55, so the next cell at 50 counts and the one after it at
    // 100 does not. Exact equality works on the other axis because cells of a row or column get
    // that coordinate from the same calculation.
    const bool row = a.y == b.y && std::fabs(a.x - b.x) < static_cast<float>(words.width_segment) + kStateRelation3NeighbourSlack;
    const bool column = a.x == b.x && std::fabs(a.y - b.y) < static_cast<float>(words.height_segment) + kStateRelation3NeighbourSlack;
    // In the grid the image names decide, not the kinds: two cells of one kind but with
    // differently named looks, such as hovered and normal, do not join.
    return (row || column) && ImageName(a) == ImageName(b);
}

void CStateRelation_3::CollectGroup(int cell, std::set<int>& into) const {
    if (cell < 0 || static_cast<size_t>(cell) >= m_vCells.size()) return;
    std::vector<int> open = {cell};
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        // The result set also serves as the visited list. A cell can be pushed by several
        // neighbours before its turn comes; the repeats are dropped here.
        if (!into.insert(at).second) continue;
        for (size_t k = 0; k < m_vCells.size(); ++k)
            if (!into.count(static_cast<int>(k)) && Neighbours(m_vCells[static_cast<size_t>(at)], m_vCells[k]))
                open.push_back(static_cast<int>(k));
    }
}

void CStateRelation_3::SetGroupImage(int cell, int image) {
    std::set<int> fill;
    // The whole group is collected before an image changes, since in the grid a change halfway
    // would cut the rest off from the walk.
    CollectGroup(cell, fill);
    for (int k : fill) m_vCells[static_cast<size_t>(k)].image = image;
}

TSpriteStates* CStateRelation_3::FindTargetByPaint(int paint) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTargetMutex && sprite.paint == paint) return &sprite;
    return nullptr;
}

// True also when there are no targets at all; the first united board then ends the game.
bool CStateRelation_3::AreAllTargetsHidden() const {
    return std::none_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                        [](const TSpriteStates& sprite) { return sprite.mutex == kTargetMutex && sprite.visible; });
}

// ---- the frame ----

void CStateRelation_3::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (ModalDialogStops() || !InputGateOpen(kGateMs)) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    const int under = FindCellAt(pointer.at.x, pointer.at.y);
    if (under >= 0) SetCursorFromSprite(m_vCells[static_cast<size_t>(under)].kind);
    // Images above kHovered are skipped, so a selected group keeps its look under the pointer.
    // This runs before the click below, so a group about to be selected shares one image.
    if (under >= 0 && m_vCells[static_cast<size_t>(under)].image <= kHovered) SetGroupImage(under, kHovered);
    if (m_nHovered >= 0 && m_nHovered != under && static_cast<size_t>(m_nHovered) < m_vCells.size() &&
        m_vCells[static_cast<size_t>(m_nHovered)].image < kSelected)
        SetGroupImage(m_nHovered, kNormal);
    m_nHovered = under;
    switch (m_nState) {
        case kIntro:
            SetGameCursor(-1);
            // Cleared on the first intro frame, not at the end, so a state saved halfway through
            // no longer asks for the intro.
            m_nIntroPending = 0;
            if (m_pIntro) m_pIntro->Update(dt);
            if (!m_pIntro || m_pIntro->IsFinished()) {
                DestroyGameMovie(m_pIntro);
                m_nState = kPlaying;
                if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile())
                    profile->GetActiveSaveLocation().AddCounters(kIntroCounter, false);
            }
            break;
        case kSolved: completeFlag = true; break;
        case kPlaying:
            if (pointer.pressed && under >= 0) {
                const bool deselect = m_sSelection.count(under) > 0;
                ClickCell(under);
                // A deselection leaves the hint button as it is this frame.
                if (deselect) return;
            }
            break;
        default: break;
    }
    StepHintButton();
}

void CStateRelation_3::ClickCell(int cell) {
    // This reference points into the cell list, which Reset rebuilds; it must not be read after a
    // Reset further down.
    Cell& clicked = m_vCells[static_cast<size_t>(cell)];
    if (!m_sSelection.empty() && m_sSelection.count(cell)) {
        const std::set<int> selected = m_sSelection;
        for (int k : selected) SetGroupImage(k, kNormal);
        m_sSelection.clear();
        return;
    }
    if (m_sSelection.empty()) {
        // The group is gathered while it still has one common look, then marked selected.
        CollectGroup(cell, m_sSelection);
        for (int k : m_sSelection) m_vCells[static_cast<size_t>(k)].image = kSelected;
        if (clicked.kind) PlayDataSound(clicked.kind->press_sound, "TestVSprite->TSprite->m_srPressSound.c_str()");
        return;
    }
    // A move: the selection takes the clicked cell's kind and joins its group.
    const std::set<int> selected = m_sSelection;
    for (int k : selected) {
        m_vCells[static_cast<size_t>(k)].image = kNormal;
        m_vCells[static_cast<size_t>(k)].kind = clicked.kind;
    }
    // The clicked group back to its normal look, so that the flooded cells join it by their images.
    SetGroupImage(cell, kNormal);
    m_sSelection.clear();
    CollectGroup(cell, m_sSelection);
    PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    // The selection now holds the joined group, so equal sizes mean that no cell lies outside it.
    if (m_sSelection.size() == m_vCells.size()) {
        if (TSpriteStates* target = clicked.kind ? FindTargetByPaint(clicked.kind->paint) : nullptr) target->visible = false;
        if (AreAllTargetsHidden()) m_nState = words.debug_info ? kDebugDone : kSolved;
        else Reset();
    }
    m_sSelection.clear();
    // The check comes before the token is taken: with 3 tokens, three moves use them up, and a
    // fourth that leaves the board divided shows the dialog and deals again.
    if (m_vTokens.empty()) {
        if (auto* dialog = dynamic_cast<CXDialog*>(m_pResultDialog)) dialog->Show();
        Reset();
    } else {
        m_vTokens.pop_back();
    }
}

void CStateRelation_3::Render() {
    const uint32_t colour = DrawColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        if (Sprite* image = ShownSpriteImage(&sprite)) {
            const engVector at = sprite.position + m_vFieldOrigin;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
    }
    // Cells and tokens are drawn without the field origin, matching FindCellAt, which compares
    // their places with the pointer directly.
    for (const Cell& cell : m_vCells)
        if (Sprite* image = SpriteImageAt(cell.kind, cell.image)) RenderSprite(image, cell.x, cell.y, 0.0f, 1.0f, 1.0f, &colour);
    for (const Token& token : m_vTokens)
        if (Sprite* image = SpriteImageAt(token.sprite, 1)) RenderSprite(image, token.x, token.y, 0.0f, 1.0f, 1.0f, &colour);
    if (m_pCounterText) {
        wchar_t text[16];
        std::swprintf(text, sizeof text / sizeof text[0], L"%.2d", static_cast<int>(m_vTokens.size()));
        m_pCounterText->SetText(text);
        m_pCounterText->resetColour = 0xFFFFFFFF;
        if (m_pCounterFont) m_pCounterText->Render(words.steam_position, 0.0f, 1.0f, 1.0f);
    }
    if (m_nState == kIntro && m_pIntro && !m_pIntro->IsFinished()) {
        // Clamped before the narrowing cast, as 256 would otherwise wrap round to 0 and hide the
        // movie.
        m_pIntro->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pIntro->RenderAt({}, nullptr);
    }
}
