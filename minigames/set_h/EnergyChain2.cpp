/*
 * Plays a board of turning pieces and decides after each turn whether energy gets from the sources
 * to the target. Update hands a press to StartTurn, which sets target angles; StepTurn brings the
 * group there over the following frames, and FinishTurn asks CheckChain for the verdict.
 * CheckChain floods along the neighbour lists, and Connected compares connector directions worked
 * out from the current angles, so ReadNeighbours and the angles must be in place before it runs.
 * Set-up, Reset and LoadState call it too, for the lighting alone.
 */
#include "minigames/set_h/EnergyChain2.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr double kEnergyChain2Pi = 3.1415927f;
// A finished turn is wrapped with this shift, so an angle just below a full turn comes out just
// below 0.
constexpr float kEnergyChain2WrapShift = 0.1f;
// An angle brought into [0, 2 pi) as a turn's end does: 0.1 on, wrapped, 0.1 back (an angle just
// below 2 pi becomes one just below 0).
float EnergyChain2Settled(float angle) {
    // Directions are compared without going round the circle, so 359 and 0 degrees would count as
    // far apart. A piece at 6.266 (359 degrees) becomes 6.366, wraps to 0.083 and ends at -0.017,
    // about -1 degree, which does match 0.
    angle += kEnergyChain2WrapShift;
    WrapAngle(angle);
    return angle - kEnergyChain2WrapShift;
}
constexpr int kEnergyChain2LeftButton = 1;
constexpr int kEnergyChain2Opposite = 180;

float EnergyChain2Radians(float degrees) { return static_cast<float>(degrees * kEnergyChain2Pi / 180.0); }

// One whole number of the data as C reads it: leading blanks skipped, held to the int range.
bool EnergyChain2ReadInt(const char*& at, int& value) {
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(at, &end, 10);
    if (end == at) return false;
    value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    at = end;
    return true;
}

// A neighbour entry "A|B": the direction and the neighbour's id; false when it is not two numbers.
bool EnergyChain2Neighbour(const std::string& entry, int& direction, int& id) {
    const char* at = entry.c_str();
    // "90|12" gives direction 90 and id 12. The bar must follow the first number directly, so "90
    // |12" fails; text after the second number is ignored.
    if (!EnergyChain2ReadInt(at, direction) || *at != '|') return false;
    ++at;
    return EnergyChain2ReadInt(at, id);
}

// The truncated difference of two directions lies within the match.
bool EnergyChain2Near(double a, double b) {
    // A difference of 4.9 matches, 5.0 does not. A NaN or infinite direction fails the comparison
    // too, so GetConnectorValue needs no test of its own for one.
    return std::fabs(std::trunc(a - b)) < EnergyChain2::kMatchDegrees;
}
}  // namespace

EnergyChain2::~EnergyChain2() { SetHintButtonState(0); }

bool EnergyChain2::Init() { return TemplateGameInit(*this); }

bool EnergyChain2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- connectors and the flood ----

float EnergyChain2::ConnectorDirection(const TSpriteStates& piece, float x) {
    const double degrees = static_cast<double>(piece.m_fAngle) * 180.0 / kEnergyChain2Pi;
    // Rounding up can add a degree when float noise leaves 90.00001 instead of 90, giving 91; the
    // 5 degree match absorbs that. Negative results are not lifted by 360: a piece settled just
    // below 0 keeps a direction just below 0.
    float direction = static_cast<float>(std::ceil(degrees + static_cast<double>(x)));
    if (!std::isfinite(direction)) return direction;
    if (direction >= 360.0f) direction = std::fmod(direction, 360.0f);
    return direction;
}

int EnergyChain2::GetConnectorValue(const TSpriteStates* piece, int direction) {
    if (!piece) return 0;
    if (direction >= 360) direction %= 360;
    for (const engVector& connector : piece->Points)
        if (EnergyChain2Near(direction, ConnectorDirection(*piece, connector.x)))
            return static_cast<int>(Finite(connector.y));
    return 0;
}

bool EnergyChain2::Connected(const TSpriteStates& from, int direction, const TSpriteStates& neighbour) {
    // The direction is compared as an unsigned number: a negative one matches nothing.
    if (direction < 0) return false;
    for (const engVector& connector : from.Points) {
        const float d = ConnectorDirection(from, connector.x);
        if (!std::isfinite(d) || !EnergyChain2Near(direction, d)) continue;
        const int v = static_cast<int>(Finite(connector.y));
        // The neighbour is asked for a connector facing back: a connector at 90 needs one near
        // 270. The connector's own direction is used, not that of the link, so a connector at 93
        // looks for 273.
        const int m = GetConnectorValue(&neighbour, static_cast<int>(d) + kEnergyChain2Opposite);
        // The first own connector that matches decides, even if a later one would fit as well.
        // Values 3 and 4 join, 3 and 3 or 3 and 5 do not; 1 and 0 differ by 1 but are refused,
        // since 0 means no connector.
        return m != 0 && v != 0 && std::abs(static_cast<long>(m) - v) == 1;
    }
    return false;
}

bool EnergyChain2::PropagateFromSource(TSpriteStates* source) {
    if (!source) return false;
    // Each source has its own set, so links used by the first flood are open again to the second.
    VisitedLinks visited;
    bool reached = false;
    const size_t links = std::min(source->m_vInts.size(), source->m_vNeighbourIds.size());
    for (size_t k = 0; k < links; ++k) {
        const int id = source->m_vNeighbourIds[k];
        visited.emplace(id, source->id);
        visited.emplace(source->id, id);
        TSpriteStates* neighbour = GetSpriteById(id);
        if (!neighbour || !Connected(*source, source->m_vInts[k], *neighbour)) continue;
        SetSpriteAndOverlayImage(*this, source, kImageLit);
        SetSpriteAndOverlayImage(*this, neighbour, kImageLit);
        if (neighbour->id == kTarget) reached = true;
        PropagateFrom(neighbour, visited, reached);
    }
    return reached;
}

void EnergyChain2::PropagateFrom(TSpriteStates* piece, VisitedLinks& visited, bool& reached) {
    // The depth-first walk keeps its own stack: a long chain of the data cannot exhaust the call stack.
    struct Frame {
        TSpriteStates* piece;
        size_t next;
    };
    std::vector<Frame> stack;
    if (piece) stack.push_back({piece, 0});
    while (!stack.empty()) {
        // This reference points into the vector, and the push_back at the end of the loop may move
        // its storage. The piece is therefore copied out and next advanced before that, and frame
        // is not used afterwards.
        Frame& frame = stack.back();
        TSpriteStates* from = frame.piece;
        const size_t links = std::min(from->m_vInts.size(), from->m_vNeighbourIds.size());
        if (frame.next >= links) {
            stack.pop_back();
            continue;
        }
        const size_t k = frame.next++;
        const int id = from->m_vNeighbourIds[k];
        // Links are marked, not pieces, so a piece in a ring can be entered from several sides.
        // The walk still ends, because each piece pushed uses up a link that was not yet in the
        // set.
        if (visited.count({id, from->id})) continue;
        visited.emplace(id, from->id);
        visited.emplace(from->id, id);
        TSpriteStates* neighbour = GetSpriteById(id);
        if (!neighbour || !Connected(*from, from->m_vInts[k], *neighbour)) continue;
        // Connected has just accepted this link, so the same search finds the same connector and
        // the 0 at its end is not reached. The result serves the log alone.
        const float d = [&] {
            for (const engVector& c : from->Points) {
                const float direction = ConnectorDirection(*from, c.x);
                if (std::isfinite(direction) && EnergyChain2Near(from->m_vInts[k], direction)) return direction;
            }
            return 0.0f;
        }();
        char value[24];
        std::snprintf(value, sizeof value, "%d, ",
                      GetConnectorValue(neighbour, static_cast<int>(d) + kEnergyChain2Opposite));
        m_wsChainLog += value;
        SetSpriteAndOverlayImage(*this, from, kImageLit);
        SetSpriteAndOverlayImage(*this, neighbour, kImageLit);
        // The walk does not stop at the target: the rest of the chain still has to be lit.
        if (neighbour->id == kTarget) reached = true;
        stack.push_back({neighbour, 0});
    }
}

bool EnergyChain2::CheckChain() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceMutex) SetSpriteAndOverlayImage(*this, &sprite, kImageNormal);
    // Both floods run before the results are combined, so the second source lights its pieces even
    // when the first has failed. With no sprite 1001 the first result decides alone.
    const bool first = PropagateFromSource(GetSpriteById(kSource));
    TSpriteStates* second = GetSpriteById(kSecondSource);
    const bool other = PropagateFromSource(second);
    return first && (!second || other);
}

// ---- set-up ----

void EnergyChain2::ReadNeighbours() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_vInts.clear();
        sprite.m_vNeighbourIds.clear();
        for (const std::string& entry : sprite.Animations) {
            if (sprite.m_vInts.size() >= kMostListItems) break;
            int direction = 0, id = 0;
            // A malformed entry is left out of both lists, which keeps direction k and neighbour k
            // together for the flood.
            if (!EnergyChain2Neighbour(entry, direction, id)) continue;
            sprite.m_vInts.push_back(direction);
            sprite.m_vNeighbourIds.push_back(id);
        }
    }
}

void EnergyChain2::PlaceAtFirstAngles() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        sprite.m_fAngle = sprite.m_fTargetAngle = EnergyChain2Radians(static_cast<float>(sprite.first_angle));
}

bool EnergyChain2::InitFromDescription(const std::string& fileName) {
    // The sprites are read anew: nothing may point into the old list.
    m_pHoverSprite = m_pPressSpt = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    PlaceAtFirstAngles();
    ReadNeighbours();
    StampGate();
    CheckChain();
    return read;
}

void EnergyChain2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteAndOverlayImage(*this, &sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    PlaceAtFirstAngles();
    m_iState = kWaiting;
    m_pPressSpt = m_pHoverSprite = nullptr;
    CheckChain();
}

// ---- the frame ----

void EnergyChain2::StepHover(TSpriteStates* hovered) {
    // Image 2 replaces only a lower one; a turning (3) or lit (4) piece keeps its image under the
    // pointer and after the pointer leaves.
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover)
        SetSpriteAndOverlayImage(*this, hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite->mutex != 0 && m_pHoverSprite != hovered &&
        m_pHoverSprite->m_nImage < kImageTurning)
        SetSpriteAndOverlayImage(*this, m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void EnergyChain2::StartTurn(TSpriteStates& pressed) {
    m_wsChainLog.clear();
    SetSpriteAndOverlayImage(*this, &pressed, kImageTurning);
    PlayDataSound(pressed.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_pPressSpt = &pressed;
    m_iState = kTurning;
    pressed.m_fTargetAngle = pressed.m_fAngle + EnergyChain2Radians(Finite(pressed.rotate));
    // Each target is taken from the current angle, so an id listed twice, or the pressed piece's
    // own id, still adds its step once.
    for (const int id : pressed.vector_int) {
        TSpriteStates* along = GetSpriteById(id);
        if (!along) continue;
        along->m_fTargetAngle = along->m_fAngle + EnergyChain2Radians(Finite(along->rotate));
        SetSpriteAndOverlayImage(*this, along, kImageTurning);
    }
}

std::vector<TSpriteStates*> EnergyChain2::TurningGroup() {
    std::vector<TSpriteStates*> group;
    if (!m_pPressSpt) return group;
    group.push_back(m_pPressSpt);
    for (const int id : m_pPressSpt->vector_int)
        if (TSpriteStates* along = GetSpriteById(id)) group.push_back(along);
    return group;
}

bool EnergyChain2::StepTurn() {
    KeepDataSoundPlaying(m_pPressSpt->user_sound_rotate, "m_pPressSpt->m_srRotateSound.c_str()");
    const std::vector<TSpriteStates*> group = TurningGroup();
    bool turning = false;
    for (TSpriteStates* sprite : group) {
        // mend (D): the game waits on the turn (nothing more happens while a piece turns); a piece of
        // no speed, or one below 0 (turning away), would never arrive: it lands at once.
        if (SpeedOf(sprite->speed) == 0.0f) {
            GlideTowards(sprite->m_fAngle, sprite->m_fTargetAngle, 0.0f, 0.0f, "speed");
            continue;
        }
        // Each piece of the group takes its step in every frame, at its own speed; the turn lasts
        // until the slowest has arrived.
        if (ApproachAngle(sprite->m_fAngle, sprite->m_fTargetAngle, SpeedOf(sprite->speed))) turning = true;
    }
    if (turning) return true;
    // Settled only once the whole group has arrived: wrapping an early piece from 360 degrees to
    // about 0 would take it off its target while the others still turn.
    for (TSpriteStates* sprite : group) sprite->m_fAngle = EnergyChain2Settled(sprite->m_fAngle);
    return false;
}

void EnergyChain2::FinishTurn() {
    m_pPressSpt = nullptr;
    // CheckChain also gives the pieces back their unlit or lit image in place of the turning one.
    m_iState = CheckChain() ? kSolved : kWaiting;
}

void EnergyChain2::Update(float /*dt*/) {
    engVector mouse;
    // Before the gate and under a modal dialog only the hint button is set.
    if (!BeginPointerStep(mouse, kGateMs)) {
        StepHintButton();
        return;
    }
    TSpriteStates* hovered = FindRotatedSpriteAtAny(mouse);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    switch (m_iState) {
        case kWaiting:
            if (hovered && hovered->mutex == kPieceMutex && GetLocationHost().KeyWentDown(kEnergyChain2LeftButton))
                StartTurn(*hovered);
            break;
        case kTurning:
            if (!m_pPressSpt)
                m_iState = kWaiting;
            else if (!StepTurn())
                FinishTurn();
            break;
        case kSolved:
            if (!completeFlag) completeFlag = true;
            break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void EnergyChain2::Render() {
    const uint32_t colour = DrawColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!images.empty() && images[0])
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        // The over image is drawn upright and at need_position2 as given, without the field
        // origin, so it neither turns nor moves with the piece.
        const std::vector<Sprite*>& over = sprite.m_vImages[TSpriteStates::kOverList];
        if (!over.empty() && over[0])
            RenderSprite(over[0], sprite.need_position2.x, sprite.need_position2.y, 0.0f, sprite.m_fScale,
                         sprite.m_fScale, &colour);
    }
    if (words.CheckButtonNeed) DrawOverlay();
}

void EnergyChain2::DrawOverlay() {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    char line[64];
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = m_vFieldOrigin + sprite.position;
        std::snprintf(line, sizeof line, "id: %d", sprite.id);
        font->Render(at.x, at.y, 0, std::string_view(line));
        const double degrees = static_cast<double>(sprite.m_fAngle) * 57.2957763671875;
        // Converting a NaN or a number outside the int range to int is undefined in C++, so such
        // an angle is shown as 0.
        std::snprintf(line, sizeof line, "a: %d", std::isfinite(degrees) && std::fabs(degrees) < 1e9 ? static_cast<int>(degrees) : 0);
        font->Render(at.x, at.y + 10.0f, 0, std::string_view(line));
        const size_t links = std::min(sprite.m_vInts.size(), sprite.m_vNeighbourIds.size());
        for (size_t k = 0; k < links; ++k) {
            std::snprintf(line, sizeof line, "n: %d, a: %d", sprite.m_vNeighbourIds[k], sprite.m_vInts[k]);
            font->Render(at.x - 40.0f, at.y - 20.0f - 15.0f * static_cast<float>(k), 0, std::string_view(line));
        }
    }
    font->Render(20.0f, 20.0f, 0, std::string_view(m_wsChainLog));
}

// ---- state ----

// Every sprite's angle; the pieces of a turn under way are written at the angle the turn ends on,
// the game itself turning on. Written half-turned, a piece restored would stand off its steps for
// good and its connectors never face their neighbours again: the game could no longer be solved.
std::optional<std::string> EnergyChain2::SaveState() {
    std::vector<std::pair<TSpriteStates*, float>> turning;
    if (m_iState == kTurning)
        for (TSpriteStates* sprite : TurningGroup()) {
            turning.emplace_back(sprite, sprite->m_fAngle);
            // The same settling as at the end of StepTurn, so a loaded board equals the one this
            // turn would have left.
            sprite->m_fAngle = EnergyChain2Settled(sprite->m_fTargetAngle);
        }
    std::string text = SaveSpriteAngles(words.Sprites_Desc_States);
    // The real angles go back before returning; otherwise the turn on screen would jump to its
    // end.
    for (const auto& [sprite, angle] : turning) sprite->m_fAngle = angle;
    return text;
}

bool EnergyChain2::LoadState(const char* text) {
    const bool loaded = LoadSpriteAngles(text, words.Sprites_Desc_States);
    // Lighting follows from the angles, so it is worked out anew even when the load fails.
    CheckChain();
    return loaded;
}
