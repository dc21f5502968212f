/*
 * Draws one growing line per figure through dots that must be clicked in order.
 * InitFromDescription parses each dot's neighbour list and calls StartOver, which lights the first
 * record and opens the first line. Update turns a click into a call of Click, which asks Continues
 * whether the dot comes next and then extends the line, starts another figure or leaves a stamp.
 * m_nFigureIndex picks the line in m_Figures that grows, so the two must advance together. Line
 * points are kept in screen coordinates with the field origin added, while stamps are kept
 * relative to the field.
 */
#include "minigames/set_k/LinkPointGame.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/set_k/GameEyes.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kLinkPointRoot = "Serialize";
}  // namespace

CLinkPointGame::~CLinkPointGame() { SetHintButtonState(0); }

bool CLinkPointGame::Init() { return TemplateGameInit(*this); }

bool CLinkPointGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CLinkPointGame::StartOver() {
    m_Figures.clear();
    m_Stamps.clear();
    m_nFigureIndex = 0;
    m_nState = kPlaying;
    m_pFigureStart = m_pLastPoint = nullptr;
    // With no records both pointers stay null, and Continues then refuses each dot.
    if (words.Sprites_Desc_States.empty()) return;
    TSpriteStates& first = words.Sprites_Desc_States.front();
    m_pFigureStart = m_pLastPoint = &first;
    SetSpriteImage(&first, kImageLit);
    m_Figures.push_back({first.position + m_vFieldOrigin});
}

bool CLinkPointGame::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverPoint = m_pStampRecord = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_vNeighbourIds = CGameEyes::ReadIndexList(sprite.neighbors);
        if (sprite.mutex == kStampMutex) {
            // If several records have this mutex, the last one supplies the stamp.
            m_pStampRecord = &sprite;
            sprite.visible = false;
        }
    }
    // Comes after the base class has filled the list, since the figure pointers aim at its records
    // and must be set anew after each read.
    StartOver();
    StampGate();
    return read;
}

bool CLinkPointGame::Continues(const TSpriteStates& dot) const {
    if (!m_pFigureStart || !m_pLastPoint || dot.mutex != m_pFigureStart->mutex || dot.m_vNeighbourIds.empty())
        return false;
    // The cast turns a negative entry into a huge index, -1 into 4294967295, so the one range
    // check covers both ends.
    const auto before = static_cast<unsigned>(dot.m_vNeighbourIds[0]);
    return before < words.Sprites_Desc_States.size() && &words.Sprites_Desc_States[before] == m_pLastPoint;
}

void CLinkPointGame::Click(TSpriteStates& dot) {
    if (!Continues(dot)) {
        // Without a stamp record the stamps stay in their list, never drawn nor removed.
        if (dot.m_nImage < kImageLit && m_Stamps.size() < kMostListItems)
            m_Stamps.push_back({dot.position, CoreMilliseconds()});
        return;
    }
    SetSpriteImage(&dot, kImageLit);
    m_pLastPoint = &dot;
    if (m_nFigureIndex >= 0 && static_cast<size_t>(m_nFigureIndex) < m_Figures.size())
        m_Figures[static_cast<size_t>(m_nFigureIndex)].push_back(dot.position + m_vFieldOrigin);
    if (dot.m_vNeighbourIds.size() < 2 || dot.m_vNeighbourIds[1] != -1) return;
    // Figure numbers must follow without a gap: after figure 0, a list holding only figure 2 finds
    // no figure 1 and the game finishes.
    const int next = m_pFigureStart->mutex + 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == next) {
            m_pFigureStart = m_pLastPoint = &sprite;
            ++m_nFigureIndex;
            SetSpriteImage(&sprite, kImageLit);
            m_Figures.push_back({sprite.position + m_vFieldOrigin});
            return;
        }
    m_nState = kFinished;
}

void CLinkPointGame::Update(float dt) {
    (void)dt;
    // Under a dialog and in the first 300 ms nothing steps, the hint button included.
    if (!InputAllowed(kGateMs)) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* p = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(p);
    if (p && p->m_nImage < kImageHover) SetSpriteImage(p, kImageHover);
    // Lit dots have image 3 and keep it when the pointer leaves. The old hover dot must be handled
    // before the pointer is replaced below.
    if (m_pHoverPoint && m_pHoverPoint != p && m_pHoverPoint->m_nImage < kImageLit)
        SetSpriteImage(m_pHoverPoint, kImageNormal);
    m_pHoverPoint = p;
    if (m_nState == kPlaying) {
        if (p && host.KeyWentDown(CFieldMiniGame::kLeftButton)) Click(*p);
    } else if (m_nState == kFinished) {
        // Click sets kFinished inside the playing branch, so the flag is raised on a later update
        // than the last click.
        completeFlag = true;
    }
    StepHintButton();
}

void CLinkPointGame::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = ShownSpriteImage(&sprite);
        if (!sprite.visible || !image) continue;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    // Lines go over the dots and stamps over both. A line with a single point draws nothing, as
    // segments start at index 1.
    for (const std::vector<engVector>& line : m_Figures)
        for (size_t i = 1; i < line.size(); ++i)
            RenderThickLine(line[i - 1].x, line[i - 1].y, line[i].x, line[i].y, colour, 0.0f, 0.0f);
    Sprite* stamp = m_pStampRecord ? ShownSpriteImage(m_pStampRecord) : nullptr;
    if (!stamp) return;
    const uint32_t now = CoreMilliseconds();
    const float seconds = Finite(m_pStampRecord->max_height);
    // The fraction is cut off before scaling: 2.7 gives 2000 ms, and 0.5 gives 0.
    const uint32_t lifetime = seconds > 0.0f ? static_cast<uint32_t>(static_cast<int>(seconds)) * 1000u : 0u;
    for (size_t i = 0; i < m_Stamps.size(); ++i) {
        const engVector at = m_Stamps[i].position + m_vFieldOrigin;
        RenderSprite(stamp, at.x, at.y, m_pStampRecord->m_fAngle, 1.0f, 1.0f, &colour);
        // Unsigned subtraction stays right when the millisecond counter wraps: a stamp from
        // 4294967000 seen at 704 is 1000 ms old.
        if (now - m_Stamps[i].time > lifetime) {
            m_Stamps.erase(m_Stamps.begin() + static_cast<long>(i));
            // Erasing shifts the later stamps down, so the loop ends here and at most one stamp
            // goes per frame.
            break;
        }
    }
}

// The lines, the stamps, the current figure and its last dot stay: the player goes on from where
// the line stands, with every dot back in its normal look.
void CLinkPointGame::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nState = kPlaying;
}

TSpriteStates* CLinkPointGame::FindSpriteAtPosition(const engVector& at) {
    // The comparison is exact, so LoadState finds a dot only if its saved coordinates come back
    // unchanged.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.position.x == at.x && sprite.position.y == at.y) return &sprite;
    return nullptr;
}

std::optional<std::string> CLinkPointGame::SaveState() {
    TSerializeEngVectorArray state;
    // Lines (10,10),(20,10) and (50,50) become (-100,-100),(10,10),(20,10),(-100,-100),(50,50).
    // The origin is taken off so that the text matches the records' own positions.
    for (const std::vector<engVector>& line : m_Figures) {
        state.eng_vec_array.push_back({kSeparator, kSeparator});
        for (const engVector& point : line) state.eng_vec_array.push_back(point - m_vFieldOrigin);
    }
    return SaveObjectToXmlString(state, kLinkPointRoot);
}

bool CLinkPointGame::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    m_Figures.clear();
    // Starts at -1 because the first separator raises it to 0, the index of the first line.
    m_nFigureIndex = -1;
    bool afterSeparator = false;
    for (const engVector& at : state.eng_vec_array) {
        TSpriteStates* r = FindSpriteAtPosition(at);
        // The first known dot after a separator opens a line and the following ones extend it;
        // points that match no dot are skipped. At the end m_pFigureStart and m_pLastPoint belong
        // to the last line read, which is where play goes on.
        if (afterSeparator && r) {
            afterSeparator = false;
            m_pFigureStart = m_pLastPoint = r;
            SetSpriteImage(r, kImageLit);
            if (m_Figures.size() < kMostListItems) m_Figures.push_back({r->position + m_vFieldOrigin});
        } else if (at.x == kSeparator && at.y == kSeparator) {
            afterSeparator = true;
            ++m_nFigureIndex;
        } else if (r && m_nFigureIndex >= 0 && static_cast<size_t>(m_nFigureIndex) < m_Figures.size()) {
            SetSpriteImage(r, kImageLit);
            m_pLastPoint = r;
            if (m_Figures[static_cast<size_t>(m_nFigureIndex)].size() < kMostListItems)
                m_Figures[static_cast<size_t>(m_nFigureIndex)].push_back(at + m_vFieldOrigin);
        }
    }
    return true;
}
