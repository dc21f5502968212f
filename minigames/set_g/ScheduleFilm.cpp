/*
 * Sorts the sprites into columns when the description is read, then lets button clicks shift one
 * whole column at a time. Each click that moves a column is followed by the solved test, and the
 * solved phase raises the completion flag on the next update that allows input. m_Columns holds
 * pointers into words.Sprites_Desc_States, and a sprite's index in its column is also its identity
 * in the saved state, so the order of the description matters to saves.
 */
#include "minigames/set_g/ScheduleFilm.h"

#include <cstddef>

#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/set_g/CirclesState.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr int kScheduleFilmHintOff = 0;
constexpr int kScheduleFilmLeftButton = 1;
}  // namespace

CScheduleFilm::CScheduleFilm() = default;

CScheduleFilm::~CScheduleFilm() { SetHintButtonState(kScheduleFilmHintOff); }

bool CScheduleFilm::Init() { return TemplateGameInit(*this); }

bool CScheduleFilm::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CScheduleFilm::InitFromDescription(const std::string& fileName) {
    // Cleared before the read, so that no column keeps pointers to sprites the read may replace.
    m_Columns.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_Columns.assign(kColumnCount, {});
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A "mutex" of 103 gives column 3. Sprites outside the range join no column and are
        // neither moved nor saved.
        const int column = sprite.mutex - kFirstColumnMutex;
        if (column >= 0 && column < kColumnCount) m_Columns[static_cast<size_t>(column)].push_back(&sprite);
    }
    m_pHoverSprite = nullptr;
    StampGate();
    return read;
}

void CScheduleFilm::Reset() {
    // Only y is put back, because a button never changes x.
    for (std::vector<TSpriteStates*>& column : m_Columns)
        for (TSpriteStates* sprite : column) sprite->position.y = Finite(sprite->min_length);
    m_iState = kPlaying;
}

void CScheduleFilm::Update(float dt) {
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    const bool click = host.KeyWentDown(kScheduleFilmLeftButton);
    // (N): the pointer as it is.
    TSpriteStates* hovered = FindVisibleSpriteAt(mouse);
    SetCursorFromSprite(hovered);
    // A sprite with "mutex" 0 never gets the hover image, and an image of kImageKept or above is
    // left alone both here and when the pointer leaves.
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageKept)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    // Tested before the click, so completion is reported one update after the winning move and
    // further clicks change nothing.
    if (m_iState == kSolved) {
        completeFlag = true;
    } else if (m_iState == kPlaying && click && hovered && hovered->id >= kFirstButtonId &&
               hovered->id < kFirstButtonId + kColumnCount) {
        AdvanceColumn(*hovered, hovered->id - kFirstButtonId);
        if (FlaggedSpritesInPlace()) m_iState = kSolved;
    }
    StepHintButton();
}

void CScheduleFilm::AdvanceColumn(const TSpriteStates& button, int column) {
    // m_Columns is empty until a description has been read, so its real size is checked here.
    if (column < 0 || column >= static_cast<int>(m_Columns.size())) return;
    const float step = Finite(button.min_height);
    const float bottom = Finite(button.icon_position.y), top = Finite(button.icon_position.x);
    for (TSpriteStates* sprite : m_Columns[static_cast<size_t>(column)]) {
        float y = sprite->position.y + step;
        // The overshoot is not carried over. With a step of 100, bottom 500 and top 0, a y of 450
        // becomes 550 and so 0, while 400 becomes 500 and stays there.
        if (y > bottom) y = top;
        sprite->position.y = y;
    }
}

// The comparison is exact, so the start, step and top values must add up to precisely the wanted
// y. With no flagged sprite the result is true.
bool CScheduleFilm::FlaggedSpritesInPlace() const {
    for (const std::vector<TSpriteStates*>& column : m_Columns)
        for (const TSpriteStates* sprite : column)
            if (sprite->first_state == 1 && sprite->position.y != sprite->max_height) return false;
    return true;
}

void CScheduleFilm::Render() { RenderSpriteImages(*this); }

// The two lists run in parallel: entry d of the first is a position and entry d of the second says
// whose it is. The second sprite of column 3 is written as 3,1.
std::optional<std::string> CScheduleFilm::SaveState() {
    TCirclesDesc state;
    for (size_t column = 0; column < m_Columns.size(); ++column)
        for (size_t place = 0; place < m_Columns[column].size(); ++place) {
            state.Circles1_pos.push_back(m_Columns[column][place]->position);
            state.Circles2_pos.push_back({static_cast<float>(column), static_cast<float>(place)});
        }
    return SaveCirclesState(state);
}

// Unreadable text returns false before any sprite is moved. After that each entry stands alone,
// and one with a bad index or position is skipped without stopping the rest.
bool CScheduleFilm::LoadState(const char* text) {
    TCirclesDesc state;
    if (!LoadCirclesState(text, state)) return false;
    for (size_t d = 0; d < state.Circles1_pos.size() && d < state.Circles2_pos.size(); ++d) {
        int column = 0, place = 0;
        // The indexes were stored as floats, so they must prove to be whole numbers before they
        // can address a column.
        if (!CirclesWholeNumber(state.Circles2_pos[d].x, column) || !CirclesWholeNumber(state.Circles2_pos[d].y, place))
            continue;
        if (column < 0 || column >= static_cast<int>(m_Columns.size())) continue;
        const std::vector<TSpriteStates*>& sprites = m_Columns[static_cast<size_t>(column)];
        if (place < 0 || place >= static_cast<int>(sprites.size())) continue;
        const engVector& at = state.Circles1_pos[d];
        if (!CirclesUsablePoint(at)) continue;
        sprites[static_cast<size_t>(place)]->position = at;
    }
    return true;
}
