/*
 * Runs an abacus puzzle in which a press on a bead slides a run of beads along its rod until they
 * are packed. Set-up keeps the beads' start positions, and Reset restores them and has BuildRods
 * enter the beads in a table of places per rod. From then on m_mapRods decides who lies where:
 * PressBead picks rod and direction, SlideBeads moves beads and table together, IsWon reads the
 * table. Update cycles through idle, sliding and evaluating until solved. The table points into
 * the sprite list, so it must be rebuilt whenever that list is read anew.
 */
#include "minigames/set_i/AbacusRods.h"

#include <algorithm>
#include <cmath>

#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kAbacusHintOff = 0;
constexpr int kAbacusLeftButton = 1;
constexpr float kAbacusStepPerSpeed = 200.0f;
// (D): a rod without a speed would hold its beads' slide, and the game, for good; they arrive at
// once: a step longer than any rod.
constexpr float kAbacusAtOnce = 1.0e7f;

bool AbacusIsRod(const TSpriteStates& sprite) {
    return sprite.mutex >= CAbacus::kFirstRodMutex && sprite.mutex <= CAbacus::kLastRodMutex;
}

float AbacusDistance(const engVector& a, const engVector& b) {
    const engVector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
}  // namespace

// Example: dt 0.05 and speed 1 give a step of 10. A target 4 away is reached and 6 comes back; a
// target 25 away brings the point 10 / 25 = 0.4 of the way and 0 comes back. Landing with nothing
// to spare also answers 0.
float StepTowardSlot(engVector& point, const engVector& target, float dt, float speed) {
    const float step = dt * speed * kAbacusStepPerSpeed;
    const float distance = AbacusDistance(point, target);
    if (distance <= step) {
        point = target;
        return step - distance;
    }
    if (distance > 0.0f) point = point + (target - point) * (step / distance);
    return 0.0f;
}

CAbacus::~CAbacus() {
    SetHintButtonState(kAbacusHintOff);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) GetMovieManager().DestroyMovieByName(sprite.movie);
}

bool CAbacus::Init() { return TemplateGameInit(*this); }

bool CAbacus::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CAbacus::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: what pointed into the old one goes.
    m_pHoverSprite = nullptr;
    m_pActiveRod = nullptr;
    m_mapRods.clear();
    // The start copy has to be taken before Reset, which writes it back over each bead's position.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kBeadMutex) sprite.m_vStartPosition = sprite.position;
    Reset();
    StampGate();
    return read;
}

// Places are filled from the first onward, so 3 beads on 5 points take places 0 to 2 and leave 3
// and 4 free, wherever the beads stand; their positions are not changed here. "points" and "beads"
// end up equally long, which the slide relies on when it uses one index for both.
void CAbacus::BuildRods() {
    m_pActiveRod = nullptr;
    m_mapRods.clear();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites) SetSpriteImage(&sprite, kImageNormal);
    for (TSpriteStates& rodSprite : sprites) {
        if (!AbacusIsRod(rodSprite)) continue;
        std::vector<TSpriteStates*> left;
        for (TSpriteStates& bead : sprites)
            if (bead.mutex == kBeadMutex && bead.sequence == rodSprite.mutex) left.push_back(&bead);
        AbacusRod rod;
        rod.speed = rodSprite.speed;
        const size_t places = std::min(rodSprite.Points.size(), kMostListItems);
        for (size_t i = 0; i < places; ++i) {
            const engVector point = PointAt(rodSprite.Points, static_cast<long>(i));
            rod.points.push_back(point);
            TSpriteStates* nearest = nullptr;
            for (TSpriteStates* bead : left)
                if (!nearest || AbacusDistance(bead->position, point) < AbacusDistance(nearest->position, point))
                    nearest = bead;
            rod.beads.push_back(nearest);
            if (nearest) left.erase(std::find(left.begin(), left.end(), nearest));
        }
        m_mapRods[&rodSprite] = std::move(rod);
    }
}

void CAbacus::Reset() {
    // Positions go back before BuildRods runs, because it hands out places by distance from where
    // the beads stand.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kBeadMutex) sprite.position = sprite.m_vStartPosition;
    BuildRods();
    m_nGameState = kIdle;
    m_pActiveRod = nullptr;
}

// ---- rules ----

AbacusRod* CAbacus::FindRod(TSpriteStates* rod) {
    const auto found = m_mapRods.find(rod);
    return found == m_mapRods.end() ? nullptr : &found->second;
}

float CAbacus::RodSpeed(const AbacusRod& rod) {
    const float speed = SpeedOf(rod.speed);
    if (speed > 0.0f) return speed;
    NoteBadData("a rod without a \"speed\": its beads arrive at once");
    return kAbacusAtOnce;
}

void CAbacus::SlideOne(AbacusRod& rod, size_t place, float dt, bool& moved) {
    TSpriteStates* bead = rod.beads[place];
    const float speed = RodSpeed(rod);
    bool onPoint = bead->position == rod.points[place];
    float left = 0.0f;
    if (!onPoint) {
        moved = true;
        left = StepTowardSlot(bead->position, rod.points[place], dt, speed);
    }
    // Arrived with distance to spare (or standing on its point): on into the next free place.
    while (onPoint || left > 0.0f) {
        onPoint = false;
        const size_t next = rod.towardLast ? place + 1 : place - 1;
        // At place 0 the subtraction above wraps around, so both bounds are tested before
        // beads[next] is read.
        if ((rod.towardLast && next >= rod.beads.size()) || (!rod.towardLast && place == 0) || rod.beads[next]) break;
        // The bead is entered in the next place as it sets out, so a bead between two points
        // already holds the one ahead and no other bead can take it.
        rod.beads[next] = bead;
        rod.beads[place] = nullptr;
        place = next;
        moved = true;
        left = StepTowardSlot(bead->position, rod.points[place], dt, speed);
    }
}

// Beads nearest the goal end go first, so one that moves on frees its place for the bead behind it
// in the same step. With A, B, free, C at rest and A pressed, B enters place 2, then A enters
// place 1. False tells Update that the slide is over.
bool CAbacus::SlideBeads(float dt) {
    if (!m_pActiveRod) return false;
    AbacusRod& rod = *m_pActiveRod;
    bool moved = false;
    const size_t count = rod.beads.size();
    if (count == 0) return false;
    // "clicked" stays at the place pressed and need not follow its bead: the beads move from there
    // toward the goal end, so the range between the two still holds them.
    const size_t clicked = std::min(rod.clicked, count - 1);
    if (rod.towardLast) {
        for (size_t i = count; i-- > clicked;)
            if (rod.beads[i]) SlideOne(rod, i, dt, moved);
    } else {
        for (size_t i = 0; i <= clicked; ++i)
            if (rod.beads[i]) SlideOne(rod, i, dt, moved);
    }
    return moved;
}

// The run must match exactly. With beads at 0, 3 and 4 of 5 places the count from the end is 2, so
// a "need_state" of 2 passes and 3 fails; the bead at 0 has no say.
bool CAbacus::IsWon() const {
    for (const auto& [sprite, rod] : m_mapRods) {
        int packed = 0;
        for (size_t i = rod.beads.size(); i-- > 0 && rod.beads[i];) ++packed;
        if (packed != sprite->need_state) return false;
    }
    return true;
}

// ---- the frame ----

void CAbacus::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pick = FindVisibleSpriteAt(pointer);
        SetCursorFromSprite(pick);
        StepHoverImages(*this, pick, m_pHoverSprite);
        switch (m_nGameState) {
            case kIdle:
                if (pick && host.KeyWentDown(kAbacusLeftButton)) {
                    PlayDataSound(pick->press_sound, "pPick->m_srPressSound.c_str()");
                    SetSpriteImage(pick, kImagePressed);
                    if (pick->mutex == kBeadMutex) PressBead(*pick);
                }
                break;
            case kSliding:
                // The slide ends on the first step that moves nothing, and the win is judged on
                // the step after that.
                if (!SlideBeads(dt)) {
                    m_pActiveRod = nullptr;
                    m_nGameState = kEvaluate;
                }
                break;
            case kEvaluate: m_nGameState = IsWon() ? kSolved : kIdle; break;
            case kSolved: completeFlag = true; break;
            default: break;
        }
    }
    StepHintButton();
}

void CAbacus::PressBead(TSpriteStates& bead) {
    TSpriteStates* rodSprite = FindSpriteByMutex(bead.sequence);
    AbacusRod* rod = rodSprite && AbacusIsRod(*rodSprite) ? FindRod(rodSprite) : nullptr;
    if (!rod) return;
    const auto at = std::find(rod->beads.begin(), rod->beads.end(), &bead);
    // A bead lying in no place (more beads than places) never moves.
    if (at == rod->beads.end()) return;
    rod->clicked = static_cast<size_t>(at - rod->beads.begin());
    // One free place anywhere after the bead is enough, even beyond other beads. With A, free, B
    // on three places, A goes toward the last place, while B, having nothing after it, goes toward
    // the first and stops beside A.
    rod->towardLast = std::find(at + 1, rod->beads.end(), nullptr) != rod->beads.end();
    m_pActiveRod = rod;
    m_nGameState = kSliding;
}

// ---- drawing and state ----

void CAbacus::Render() { RenderSpritesEmittersAndMovies(*this); }

std::optional<std::string> CAbacus::SaveState() {
    if (m_nGameState == kSliding) SettleForSave([this](float) { return SlideBeads(kSaveStep); });
    TSerializeEngVectorArray state;
    const float rods = static_cast<float>(m_mapRods.size());
    for (TSpriteStates& bead : words.Sprites_Desc_States) {
        if (bead.mutex != kBeadMutex) continue;
        // The pair is rod number and place: a bead on the second rod's fourth place is saved as
        // (1, 3). A bead in no place keeps (number of rods, -1), which LoadState passes over.
        engVector item{rods, -1.0f};
        float number = 0.0f;
        for (const auto& [sprite, rod] : m_mapRods) {
            const auto at = std::find(rod.beads.begin(), rod.beads.end(), &bead);
            if (at != rod.beads.end()) item = {number, static_cast<float>(at - rod.beads.begin())};
            number += 1.0f;
        }
        state.eng_vec_array.push_back(item);
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CAbacus::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    // Nothing is changed until the text has been read, so a failed load leaves the rods as they
    // were.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    std::vector<AbacusRod*> rods;
    for (auto& [sprite, rod] : m_mapRods) {
        std::fill(rod.beads.begin(), rod.beads.end(), nullptr);
        rods.push_back(&rod);
    }
    const std::vector<engVector>& items = state.eng_vec_array;
    size_t i = 0;
    for (TSpriteStates& bead : words.Sprites_Desc_States) {
        if (bead.mutex != kBeadMutex) continue;
        if (i >= items.size()) break;
        // Items pair up with beads by list order, so a skipped item still uses up its turn. Its
        // bead keeps its position but lies in no place, and PressBead then ignores it.
        const engVector& item = items[i++];
        if (!std::isfinite(item.x) || !std::isfinite(item.y) || item.x < 0 || item.y < 0 ||
            item.x >= static_cast<float>(rods.size()))
            continue;
        AbacusRod& rod = *rods[static_cast<size_t>(item.x)];
        const size_t place = static_cast<size_t>(item.y);
        // A place given twice takes the later bead; the earlier one then lies in no place.
        if (item.y >= static_cast<float>(rod.beads.size())) continue;
        rod.beads[place] = &bead;
        bead.position = rod.points[place];
    }
    m_pActiveRod = nullptr;
    // Evaluating next lets a restored board that is already won be recognised without another
    // move.
    m_nGameState = kEvaluate;
    return true;
}
