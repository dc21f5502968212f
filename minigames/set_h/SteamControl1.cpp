/*
 * Runs a puzzle in which valve handles steer pressure through a network of nodes until an end node
 * receives exactly the pressure it wants. The nodes are built from the sprite list and point back
 * into it, so the nodes must be freed before the sprites are replaced. A click turns a handle,
 * then UpdateNetwork sets the faucets from the handles, walks the graph from the start node and
 * turns the gauges. The walk itself can set the solved state, which a later Update reports through
 * completeFlag. Loading and resetting put back handle positions and rebuild the network from them.
 */
#include "minigames/set_h/SteamControl1.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_h/FlowSchedule.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

constexpr float kSteamDegreesToRadians = 3.1415927f / 180.0f;
// A network deeper than this many nodes on one path is cut (the list's own bound).
constexpr size_t kSteamMostPathNodes = 4096;

IParticleService* SteamParticles() { return GetMediaServices().particles; }

// A node's kind is its sprite's "mutex", so the kind constants must stay one unbroken range from
// kStart to kEnd.
bool SteamIsNode(const TSpriteStates& sprite) {
    return sprite.mutex >= CSteamControl_1::kStart && sprite.mutex <= CSteamControl_1::kEnd;
}

}  // namespace

// The start node has a pressure of its own; other kinds add up what their inputs last received, so
// inputs of 4 and 2 give 6.
float CSteamControl_1::sConnectionPoint::GetPressure() const {
    if (m_iKind == kStart) return pressure;
    float sum = 0.0f;
    for (const auto& [p, from] : m_Inputs) sum += p;
    return sum;
}

CSteamControl_1::~CSteamControl_1() {
    SetHintButtonState(0);
    // Must run while the sprites still exist, because it reaches the steam emitters through the
    // nodes' sprite pointers.
    FreePoints();
    DestroyRecordParticleEmitters(*this);
}

bool CSteamControl_1::Init() { return TemplateGameInit(*this); }

bool CSteamControl_1::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- handles ----

void CSteamControl_1::NextPosition(TSpriteStates& handle) {
    // Positions count from 1 and wrap after "max_height": with 3 the clicks give 1, 2, 3, 1.
    const bool below = static_cast<float>(handle.brush) < Finite(handle.max_height);
    handle.brush = below ? handle.brush + 1 : 1;
}

void CSteamControl_1::ApplyPositionAngle(TSpriteStates& handle) {
    // The angle is set afresh from "first_angle" (degrees), so repeated calls do not add up. The
    // entry for the position, already in radians, is added to it: 90 degrees with a second entry
    // of 45 stands at 135 in position 2. A position without an entry keeps the base angle.
    handle.m_fAngle = static_cast<float>(handle.first_angle) * kSteamDegreesToRadians;
    if (handle.brush >= 1 && static_cast<size_t>(handle.brush) <= handle.floats.size())
        handle.m_fAngle += Finite(handle.floats[static_cast<size_t>(handle.brush) - 1]);
}

TSpriteStates* CSteamControl_1::FindSteamSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Searched from the back because Render draws in list order, so the sprite drawn last is found
    // first where two overlap.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || IsUsedOneClickHandle(sprite)) continue;
        engVector centre = sprite.position;
        if (sprite.parentIndex >= 0 && static_cast<size_t>(sprite.parentIndex) < sprites.size())
            centre += AbsolutePosition(sprites, sprites[static_cast<size_t>(sprite.parentIndex)]);
        // The pointer is turned about the sprite's centre instead of turning the image.
        // RotatePoint works in field coordinates, hence the origin is taken off before and added
        // again for the hit test.
        const engVector turned = RotatePoint(centre, point - m_vFieldOrigin, sprite.m_fAngle);
        if (HitTestSprite(turned + m_vFieldOrigin, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// ---- the network ----

CSteamControl_1::sConnectionPoint* CSteamControl_1::FindPoint(int id) {
    // With duplicate ids the first node built wins. Callers must expect null for an id that names
    // no node.
    for (const std::unique_ptr<sConnectionPoint>& node : m_Points)
        if (node->m_iId == id) return node.get();
    return nullptr;
}

void CSteamControl_1::BuildPoints() {
    m_pStartPoint = nullptr;
    // Nodes hold raw pointers to the list's elements, so the sprite list must not grow or be
    // reloaded while they live. The nodes are allocated singly, which keeps pointers between them
    // valid as m_Points grows.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!SteamIsNode(sprite) || m_Points.size() >= kMostListItems) continue;
        auto node = std::make_unique<sConnectionPoint>();
        node->m_iId = sprite.id;
        node->m_iKind = sprite.mutex;
        node->m_pSprite = &sprite;
        m_Points.push_back(std::move(node));
        // With several start sprites the last one becomes the root of the walk.
        if (sprite.mutex == kStart) m_pStartPoint = FindPoint(sprite.id);
    }
}

void CSteamControl_1::FreePoints() {
    IParticleService* particles = SteamParticles();
    for (const std::unique_ptr<sConnectionPoint>& node : m_Points) {
        TSpriteStates* sprite = node->m_pSprite;
        const bool steam = node->m_iKind == kFaucet || node->m_iKind == kChange;
        if (steam && sprite && particles && sprite->particleFxEmitter >= 0) particles->DestroyEmitter(sprite->particleFxEmitter);
    }
    m_Points.clear();
    m_pStartPoint = nullptr;
}

// Appends to both ends of a link, so it may run just once per node after BuildPoints; a second
// call would double the links. An id listed twice in "vector_int" likewise makes two inputs, and
// that pressure then counts twice.
void CSteamControl_1::Connect(sConnectionPoint& node) {
    if (node.m_pSprite) {
        const std::vector<int>& ids = node.m_pSprite->vector_int;
        for (size_t i = 0; i < ids.size() && i < kMostListItems; ++i) {
            sConnectionPoint* output = FindPoint(ids[i]);
            if (!output) continue;
            node.m_Outputs.push_back(output);
            output->m_Inputs.emplace_back(0.0f, &node);
        }
    }
    if (!node.m_pSprite) return;
    if (node.m_iKind == kStart) node.pressure = Finite(node.m_pSprite->speed);
    if (node.m_iKind == kChange) {
        // The change node's starting switch comes from "first_state"; end nodes may flip it later
        // during a walk.
        node.active = node.m_pSprite->first_state > 0;
        node.factor = Finite(node.m_pSprite->velocity_angle);
    }
}

void CSteamControl_1::UpdateFaucets() {
    for (const std::unique_ptr<sConnectionPoint>& node : m_Points) {
        if (node->m_iKind != kFaucet) continue;
        const TSpriteStates* valve = node->m_pSprite ? GetSpriteById(node->m_pSprite->parent) : nullptr;
        if (!valve) {
            // A faucet without a valve sprite counts as closed. A valve position outside kOpen to
            // kVented leaves the faucet's state as it was.
            node->state = kClosed;
        } else if (valve->brush >= kOpen && valve->brush <= kVented) {
            node->state = valve->brush;
        }
    }
}

void CSteamControl_1::ClearInputs() {
    for (const std::unique_ptr<sConnectionPoint>& node : m_Points)
        for (auto& input : node->m_Inputs) input.first = 0.0f;
}

// Walks depth first, so a node fed by two branches is entered once for each, and the later entry
// works with the fuller sum. m_vPath holds the nodes on the current branch only, which lets
// branches meet again without being taken for a loop.
void CSteamControl_1::Propagate(sConnectionPoint* node) {
    if (!node) return;
    // mend: a node already on the way is not entered again, within a bounded depth. The data may
    // close a loop, and followed as written the walk would recurse without end and overflow the stack.
    if (std::find(m_vPath.begin(), m_vPath.end(), node) != m_vPath.end() || m_vPath.size() >= kSteamMostPathNodes) {
        NoteBadData("the steam network runs in a loop through node " + std::to_string(node->m_iId));
        return;
    }
    const float p = node->GetPressure();
    float q = p;
    switch (node->m_iKind) {
        case kFork: {
            const bool closedOutput = std::any_of(node->m_Outputs.begin(), node->m_Outputs.end(), [](const sConnectionPoint* o) {
                return o->m_iKind == kFaucet && o->state == kClosed;
            });
            // A fork halves its pressure unless an output is a closed faucet: 8 sends 4 to each of
            // two open outputs, but 8 onward when one is closed. A vented faucet does not count as
            // closed, so the fork still halves, and the vented faucet passes on 0.
            q = closedOutput ? p : p / 2.0f;
            break;
        }
        case kFaucet:
            if (node->state == kClosed || node->state == kVented) q = 0.0f;
            break;
        case kChange:
            // The switch is kept between walks. If an end node changes it after this point was
            // passed, the new factor applies from the next time the node is entered.
            if (node->active) q = p * node->factor;
            break;
        case kEnd:
            if (const TSpriteStates* sprite = node->m_pSprite) {
                // Compared without tolerance, so the data must lead to the exact value: 8 halved
                // once meets a "min_length" of 4.
                const bool met = p == sprite->min_length;
                if (sConnectionPoint* change = FindPoint(sprite->need_state); change && change->m_iKind == kChange)
                    change->active = met;
                // Only an end node whose "parent" is 1 solves the game; other end nodes just
                // switch the change node named by "need_state".
                if (sprite->parent == 1 && met) m_iState = kSolved;
            }
            break;
        default: break;
    }
    // The outputs' inputs are written before the walk goes on, because each output reads its
    // pressure from them on entry. Inputs from other nodes stay untouched.
    for (sConnectionPoint* output : node->m_Outputs)
        for (auto& input : output->m_Inputs)
            if (input.second == node) input.first = q;
    m_vPath.push_back(node);
    for (sConnectionPoint* output : node->m_Outputs) Propagate(output);
    m_vPath.pop_back();
}

void CSteamControl_1::UpdateGauges() {
    for (const std::unique_ptr<sConnectionPoint>& node : m_Points) {
        if (!node->m_pSprite) continue;
        TSpriteStates* gauge = GetSpriteById(node->m_pSprite->paint);
        if (!gauge) continue;
        // "max_height" is the pressure at which the needle stands at 270 degrees: with 10, a
        // pressure of 5 gives 135. Higher pressures turn it further, as nothing clamps the angle.
        const float full = Finite(gauge->max_height);
        // A mend: a gauge of no full pressure stays at 0 rather than dividing by it (its angle would
        // be no number).
        gauge->m_fAngle = full == 0.0f ? 0.0f : Finite(node->GetPressure() * 270.0f / full) * kSteamDegreesToRadians;
    }
}

// The order matters: forks look at the state of faucets ahead of them, so the faucets are set
// before the walk. The inputs are zeroed because the walk writes only to nodes it reaches, and
// others would keep old pressures.
void CSteamControl_1::UpdateNetwork() {
    UpdateFaucets();
    ClearInputs();
    m_vPath.clear();
    Propagate(m_pStartPoint);
    UpdateGauges();
}

void CSteamControl_1::RebuildNetwork() {
    FreePoints();
    BuildPoints();
    // Links are made after the whole list is built, since a node may name an output that comes
    // later in the sprite list.
    for (const std::unique_ptr<sConnectionPoint>& node : m_Points) Connect(*node);
    UpdateFaucets();
    UpdateNetwork();
}

// ---- the set-up ----

bool CSteamControl_1::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the sprites again: what points at the old ones goes first.
    FreePoints();
    DestroyRecordParticleEmitters(*this);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vStartPositions.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Kept by list place for Reset, before any click can change the position.
        m_vStartPositions.push_back(sprite.brush);
        sprite.m_bPlaced = false;
        if (sprite.mutex != kValveMutex) continue;
        std::string text = sprite.neighbors;
        text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }), text.end());
        std::string field;
        // Runs one place past the end so that the last field is stored too. "0|45|90" gives three
        // angles; empty fields are dropped, so "0||90" gives two and 90 belongs to position 2.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != '|') {
                field += text[i];
                continue;
            }
            if (!field.empty() && sprite.floats.size() < kMostListItems)
                sprite.floats.push_back(static_cast<float>(FlowEntryInt(field)) * kSteamDegreesToRadians);
            field.clear();
        }
        ApplyPositionAngle(sprite);
    }
    m_iState = kPlaying;
    RebuildNetwork();
    // The rebuild's walk may already have set the solved state from the starting positions; this
    // puts the game back into play.
    m_iState = kPlaying;
    // The old pointer led into the sprite list that was just read again.
    m_pHoverSprite = nullptr;
    StampGate();
    return read;
}

void CSteamControl_1::Reset() {
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
        TSpriteStates& sprite = words.Sprites_Desc_States[i];
        if (i < m_vStartPositions.size()) sprite.brush = m_vStartPositions[i];
        sprite.m_bPlaced = false;
        if (sprite.mutex == kValveMutex) ApplyPositionAngle(sprite);
    }
    // A full rebuild rather than UpdateNetwork, because Connect is what returns the change nodes
    // to their "first_state".
    RebuildNetwork();
    m_iState = kPlaying;
}

// ---- the frame ----

void CSteamControl_1::ClickHandle(TSpriteStates& handle) {
    NextPosition(handle);
    ApplyPositionAngle(handle);
    KeepDataSoundPlaying(handle.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // SaveState stores this mark, while Reset and a new set-up clear it.
    if (handle.accept_good_state) handle.m_bPlaced = true;
    UpdateNetwork();
}

void CSteamControl_1::StepSceneryEmitters(float dt) {
    IParticleService* particles = SteamParticles();
    if (!particles) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 0) continue;
        // Created on first need; a failed creation leaves the handle negative and is tried again
        // on the next frame.
        if (sprite.particleFxEmitter < 0) {
            if (sprite.particle_fx.empty()) continue;
            sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
            if (sprite.particleFxEmitter >= 0) particles->StartEmitter(sprite.particleFxEmitter);
            continue;
        }
        const engVector at = sprite.position + sprite.particle_fx_delta;
        particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
        particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    }
}

void CSteamControl_1::StepSteamEmitters(float dt) {
    IParticleService* particles = SteamParticles();
    if (!particles) return;
    for (const std::unique_ptr<sConnectionPoint>& node : m_Points) {
        TSpriteStates* sprite = node->m_pSprite;
        if (!sprite || (node->m_iKind != kFaucet && node->m_iKind != kChange) || sprite->particle_fx.empty()) continue;
        int& emitter = sprite->particleFxEmitter;
        if (node->ShowsSteam()) {
            if (emitter < 0) {
                emitter = particles->CreateEmitter(sprite->particle_fx);
                if (emitter >= 0) particles->StartEmitter(emitter);
                continue;
            }
            if (!particles->IsWorking(emitter)) particles->StartEmitter(emitter);
            // Here "particle_fx_delta" is the place itself, not an offset from the sprite as for
            // scenery.
            particles->SetEmitterPosition(emitter, sprite->particle_fx_delta.x, sprite->particle_fx_delta.y, true);
            particles->SetEmitterDirectionMode(emitter, static_cast<float>(sprite->need_angle), false);
            particles->UpdateEmitter(emitter, dt);
        } else if (emitter >= 0) {
            // Steam that is no longer shown is first stopped, then still updated on later frames,
            // and destroyed once it has stopped working.
            particles->UpdateEmitter(emitter, dt);
            if (particles->IsWorking(emitter)) {
                particles->StopEmitter(emitter, false);
            } else {
                particles->DestroyEmitter(emitter);
            }
        }
    }
}

void CSteamControl_1::Update(float dt) {
    if (!ModalDialogStops()) {
        // A closed gate also skips the emitters and the hint button for this frame, while a modal
        // dialog skips only the pointer part.
        if (!InputGateOpen()) return;
        const TemplatePointer pointer = ReadTemplatePointer();
        TSpriteStates* hovered = FindSteamSpriteAt(pointer.at);
        SetCursorFromSprite(hovered);
        StepHoverImages(*this, hovered, m_pHoverSprite);
        // Tested before the click is handled, so a solving click sets completeFlag on a later
        // frame.
        if (m_iState == kSolved) completeFlag = true;
        if (m_iState == kPlaying && pointer.pressed && hovered && hovered->mutex == kValveMutex &&
            !IsUsedOneClickHandle(*hovered))
            ClickHandle(*hovered);
    }
    // The emitters run also under a dialog.
    StepSceneryEmitters(dt);
    StepSteamEmitters(dt);
    StepHintButton();
}

void CSteamControl_1::Render() {
    const uint32_t colour = DrawColour();
    // The top byte of the colour is its alpha: 0x80FFFFFF gives 128, so effects fade together with
    // the sprites.
    const auto alpha = static_cast<unsigned char>(colour >> 24);
    IParticleService* particles = SteamParticles();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!images.empty()) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(images.front(), at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (sprite.mutex == 0 && particles && sprite.particleFxEmitter >= 0)
            particles->RenderEmitterCapped(sprite.particleFxEmitter, alpha);
    }
    if (!particles) return;
    // Network steam is drawn in a second pass and lies above the sprites; scenery effects are
    // drawn at their sprite's place in the list.
    for (const std::unique_ptr<sConnectionPoint>& node : m_Points) {
        const TSpriteStates* sprite = node->m_pSprite;
        if (sprite && (node->m_iKind == kFaucet || node->m_iKind == kChange) && sprite->particleFxEmitter >= 0)
            particles->RenderEmitterCapped(sprite->particleFxEmitter, alpha);
    }
}

// ---- state ----

std::optional<std::string> CSteamControl_1::SaveState() {
    TSerializeEngVectorArray state;
    // Entries carry no id and are matched by list order on loading. A marked handle in position 3
    // is stored as 3, 1.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        state.eng_vec_array.push_back({static_cast<float>(sprite.brush), sprite.m_bPlaced ? 1.0f : 0.0f});
    return SaveObjectToXmlString(state, "Serialize");
}

bool CSteamControl_1::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    // Fails before any sprite is touched, so the current positions survive unreadable text.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // A shorter saved list leaves the remaining sprites as they are.
    for (size_t i = 0; i < words.Sprites_Desc_States.size() && i < state.eng_vec_array.size(); ++i) {
        TSpriteStates& sprite = words.Sprites_Desc_States[i];
        const engVector& entry = state.eng_vec_array[i];
        // (G): a number of no use is passed over.
        if (std::isfinite(entry.x) && std::fabs(entry.x) <= kLargestNumber) sprite.brush = static_cast<int>(entry.x);
        if (std::isfinite(entry.y) && std::fabs(entry.y) <= kLargestNumber) sprite.m_bPlaced = static_cast<int>(entry.y) != 0;
        if (sprite.mutex == kValveMutex) ApplyPositionAngle(sprite);
    }
    // The state is not put back to playing here, so saved positions that solve the network count
    // as solved again.
    RebuildNetwork();
    return true;
}
