/*
 * Pieces with the same "sequence" form a layer, and layers are played in turn: two picked pieces
 * glide into each other's places until CheckLayer finds the layer in order. Then the movies play,
 * m_nLayer goes up by one and the next layer is judged; play ends when no layer has that number.
 * The steps that call CheckLayer set kStateIdle first, because it may replace that with
 * kStateLayerDone. The layer map, the swap slots and the hover pointer refer into
 * words.Sprites_Desc_States, so they are renewed after each reading of the description.
 */
#include "minigames/set_j/CollectLayers.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "flow/SceneManager.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/ParticleHint.h"
#include "xml/XmlFiles.h"

CCollectLayers::CCollectLayers() = default;

CCollectLayers::~CCollectLayers() {
    SetHintButtonState(0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool CCollectLayers::Init() { return TemplateGameInit(*this); }

bool CCollectLayers::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The map is sorted, so this is the lowest number in use, not necessarily 1.
void CCollectLayers::FirstLayer() {
    if (!m_mapLayers.empty()) m_nLayer = m_mapLayers.begin()->first;
}

bool CCollectLayers::InitFromDescription(const std::string& fileName) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_mapLayers.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Records of sequence 0 join no layer: they are scenery and cannot be picked.
        if (sprite.sequence != 0) m_mapLayers[sprite.sequence].push_back(&sprite);
        if (!sprite.movie.empty() && !sprite.m_pMovie) sprite.m_pMovie = MakeGameMovie(sprite.movie);
    }
    FirstLayer();
    m_bOwnHint = !words.color_cast.empty();
    m_pSkipButton = m_bOwnHint ? GetGuiHost().FindGuiObject("SkipMiniWindowBtn") : nullptr;
    // Mend: a "step" below 0 reads as 1, as 0 does; as written the pieces would glide away from
    // their places for ever and the game would take no input again.
    const float step = SpeedOf(words.step);
    m_fSwapSpeed = step == 0.0f ? 1.0f : step;
    // Must come before CheckLayer below, which moves on to kStateLayerDone if the first layer
    // already lies in order.
    m_nGameState = kStateIdle;
    m_pSwapSprite1 = m_pSwapSprite2 = m_pHoverSprite = nullptr;
    // A gate once opened stays open, also through a second reading of the description.
    StampGate();
    CheckLayer();
    return read;
}

// CheckLayer takes null for the end of play, so layer numbers must follow each other: with 1, 2
// and 4, play ends after layer 2.
std::vector<TSpriteStates*>* CCollectLayers::CurrentLayer() {
    const auto found = m_mapLayers.find(m_nLayer);
    return found == m_mapLayers.end() ? nullptr : &found->second;
}

// Searches backwards because DrawLayer draws in list order: of overlapping pieces, the last drawn
// lies on top.
TSpriteStates* CCollectLayers::PickLayerPieceAt(const engVector& point) {
    std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return nullptr;
    for (size_t i = layer->size(); i-- > 0;)
        if (HitTestSprite(point, (*layer)[i], nullptr)) return (*layer)[i];
    return nullptr;
}

// True only when there is no layer left; a layer in order gives false and kStateLayerDone, so that
// its movies come first. A piece away from need_position holds the layer open unless
// accept_good_state is set, and then it keeps its image.
bool CCollectLayers::CheckLayer() {
    std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return true;
    bool complete = true;
    for (TSpriteStates* sprite : *layer) {
        if (sprite->position == sprite->need_position) {
            SetSpriteImage(sprite, kImageHome);
        } else if (!sprite->accept_good_state) {
            SetSpriteImage(sprite, kImageOff);
            complete = false;
        }
    }
    if (complete) m_nGameState = kStateLayerDone;
    return false;
}

// Only deals out targets; StepShuffle does the moving. Places are dealt within one paint, and
// pieces with mutex 0 stay where they are.
void CCollectLayers::ShuffleLayer() {
    std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return;
    std::map<int, std::vector<TSpriteStates*>> groups;
    for (TSpriteStates* sprite : *layer) groups[sprite->paint].push_back(sprite);
    for (auto& [paint, members] : groups) {
        std::vector<engVector> places;
        for (TSpriteStates* sprite : members)
            if (sprite->mutex != 0) places.push_back(sprite->position);
        for (TSpriteStates* sprite : members) {
            if (sprite->mutex == 0) continue;
            if (places.empty()) {
                sprite->m_vTargetPosition = sprite->need_position;
                continue;
            }
            const int n = static_cast<int>(places.size());
            // A place that is the piece's own target is drawn again. Mend: at most 100 times, then the
            // place drawn last is taken; as written the draws would never end when every place left
            // is the piece's own target (two pieces on one place).
            int k = RandomIntRange(0, n - 1);
            for (int draw = 1; draw < kMostShuffleDraws && n > 1 && places[static_cast<size_t>(k)] == sprite->need_position; ++draw)
                k = RandomIntRange(0, n - 1);
            if (n == 1 && places[0] == sprite->need_position) {
                sprite->m_vTargetPosition = sprite->need_position;
                continue;
            }
            sprite->m_vTargetPosition = places[static_cast<size_t>(k)];
            // A dealt place is removed so that no two pieces get the same entry. With places A, B
            // and C, a piece whose home is B draws again on B; the last piece takes what is left,
            // even its home.
            places.erase(places.begin() + k);
        }
    }
}

// The step methods read true as still moving. dt is a copy, so a change made through the pointer
// cannot shorten the next piece's frame.
bool CCollectLayers::Glide(TSpriteStates& sprite, const engVector& target, float dt) {
    return MoveTowards(sprite.position, target, m_fSwapSpeed, &dt);
}

void CCollectLayers::Pick(TSpriteStates& piece) {
    SetSpriteImage(&piece, kImagePicked);
    PlayDataSound(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!m_pSwapSprite1) m_pSwapSprite1 = &piece;
    else if (!m_pSwapSprite2) m_pSwapSprite2 = &piece;
    if (!m_pSwapSprite1 || !m_pSwapSprite2) return;
    if (m_pSwapSprite1 == m_pSwapSprite2) {
        SetSpriteImage(m_pSwapSprite1, kImageOff);
        m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
        return;
    }
    // Paint 0 goes with any other: 0 and 3 swap, 2 and 2 swap, 2 and 3 are both let go.
    const int a = m_pSwapSprite1->paint, b = m_pSwapSprite2->paint;
    if (a == 0 || b == 0 || a == b) {
        m_pSwapSprite1->m_vTargetPosition = m_pSwapSprite2->position;
        m_pSwapSprite2->m_vTargetPosition = m_pSwapSprite1->position;
        m_nGameState = kStateSwap;
        return;
    }
    SetSpriteImage(m_pSwapSprite1, kImageOff);
    SetSpriteImage(m_pSwapSprite2, kImageOff);
    m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
}

void CCollectLayers::StepSwap(float dt) {
    if (!m_pSwapSprite1 || !m_pSwapSprite2) {
        m_nGameState = kStateIdle;
        return;
    }
    KeepDataSoundPlaying(m_pSwapSprite1->move_sound, "m_pSwapSprite1->m_srMoveSound.c_str()");
    KeepDataSoundPlaying(m_pSwapSprite2->move_sound, "m_pSwapSprite2->m_srMoveSound.c_str()");
    // Both glides run before the results are tested; joined in one "||", the second piece would
    // wait for the first to arrive.
    const bool first = Glide(*m_pSwapSprite1, m_pSwapSprite1->m_vTargetPosition, dt);
    const bool second = Glide(*m_pSwapSprite2, m_pSwapSprite2->m_vTargetPosition, dt);
    if (first || second) return;
    TSpriteStates* a = m_pSwapSprite1;
    TSpriteStates* b = m_pSwapSprite2;
    SetSpriteImage(a, kImageOff);
    SetSpriteImage(b, kImageOff);
    m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
    // With CheckButtonNeed, a swap that brings neither piece home costs a shuffle; one piece home
    // is enough to avoid it. The layer is then judged at the end of StepShuffle.
    if (words.CheckButtonNeed && a->position != a->need_position && b->position != b->need_position) {
        ShuffleLayer();
        m_nGameState = kStateShuffle;
        return;
    }
    m_nGameState = kStateIdle;
    completeFlag = CheckLayer();
}

void CCollectLayers::StepLayerMovies(float dt) {
    bool playing = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.m_pMovie) continue;
        sprite.m_pMovie->Update(dt);
        playing = playing || !sprite.m_pMovie->IsFinished();
    }
    if (playing) return;
    // With layers 1 and 2, finishing 2 makes this 3; CurrentLayer then gives null and CheckLayer
    // returns true.
    ++m_nLayer;
    m_nGameState = kStateIdle;
    completeFlag = CheckLayer();
    // Rewound for the next layer: movies left at their end would count as finished at once.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
}

// The places dealt may happen to put the layer in order, hence the check once all pieces rest.
void CCollectLayers::StepShuffle(float dt) {
    bool moving = false;
    if (std::vector<TSpriteStates*>* layer = CurrentLayer())
        for (TSpriteStates* sprite : *layer)
            if (sprite->mutex != 0 && Glide(*sprite, sprite->m_vTargetPosition, dt)) moving = true;
    if (moving) return;
    m_nGameState = kStateIdle;
    completeFlag = CheckLayer();
}

// Brings the pieces of all layers home together and completes without playing the layer movies.
void CCollectLayers::StepSkip(float dt) {
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        SetSpriteImage(&sprite, kImageOff);
        if (Glide(sprite, sprite.need_position, dt)) moving = true;
    }
    if (!moving) completeFlag = true;
}

void CCollectLayers::Update(float dt) {
    // The gate, once open, stays open through resets.
    if (LatchedInputAllowed(*this)) {
        const engVector pointer = ReadTemplatePointer().at;
        TSpriteStates* hit = PickLayerPieceAt(pointer);
        SetCursorFromSprite(hit);
        if (hit && hit->mutex != 0 && hit->m_nImage != kImagePicked) {
            KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
            SetSpriteImage(hit, kImageHover);
        }
        // A piece the pointer has left gets its look from where it lies; a picked one keeps its
        // image.
        if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImagePicked)
            SetSpriteImage(m_pHoverSprite, m_pHoverSprite->position == m_pHoverSprite->need_position ? kImageHome : kImageOff);
        m_pHoverSprite = hit;
        switch (m_nGameState) {
            case kStateIdle:
                if (hit && hit->mutex != 0 && GetLocationHost().KeyWentUp(kLeftButton)) Pick(*hit);
                break;
            case kStateSwap: StepSwap(dt); break;
            case kStateLayerDone: StepLayerMovies(dt); break;
            case kStateShuffle: StepShuffle(dt); break;
            case kStateSkip: StepSkip(dt); break;
            default: break;
        }
    }
    if (!m_bOwnHint) StepHintButton();
}

// The result tells the caller whether there is a clip to reset. A non-empty spec_obj_matrix turns
// clipping off.
bool CCollectLayers::ClipField() {
    if (!backSprite || !words.spec_obj_matrix.empty()) return false;
    SetClipRect(windowPosition, {static_cast<float>(backSprite->GetWidth()), static_cast<float>(backSprite->GetHeight())});
    return true;
}

void CCollectLayers::DrawRecord(const TSpriteStates& sprite, bool turned) {
    Sprite* picture = GetSpriteImage(const_cast<TSpriteStates*>(&sprite));
    if (!picture) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + sprite.position;
    if (turned) RenderSprite(picture, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    else RenderSprite(picture, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}

void CCollectLayers::DrawScenery(bool up) {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.sequence == 0 && sprite.render_up == up) DrawRecord(sprite, true);
}

// Picked pieces are left to Render, which puts them under or over the layer; their movies are
// still drawn here.
void CCollectLayers::DrawLayer(bool up) {
    std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return;
    for (TSpriteStates* sprite : *layer) {
        if (sprite->render_up != up) continue;
        if (!IsPicked(sprite)) DrawRecord(*sprite, false);
        if (sprite->m_pMovie) sprite->m_pMovie->RenderAt(m_vFieldOrigin + sprite->position, nullptr);
    }
}

void CCollectLayers::Render() {
    const bool clipped = ClipField();
    DrawScenery(false);
    auto drawPicked = [this] {
        for (TSpriteStates* picked : {m_pSwapSprite1, m_pSwapSprite2})
            if (picked) DrawRecord(*picked, false);
    };
    if (words.type_no_demo) drawPicked();
    DrawLayer(false);
    if (!words.type_no_demo) drawPicked();
    // Draws the same scenery a second time, now over the pieces.
    if (words.blink_mg_objects_particle) DrawScenery(false);
    if (clipped) ResetClipping();
    if (m_bOwnHint) {
        if (m_pSkipButton) m_pSkipButton->SetVisible(false);
        SetHintButtonEnabledVisible(GetSceneManager().IsHintReady(), true);
    }
}

// Records with render_up are drawn after the base class's interface and so lie over it.
void CCollectLayers::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    const bool clipped = ClipField();
    DrawScenery(true);
    DrawLayer(true);
    if (words.blink_mg_objects_particle) DrawScenery(true);
    if (clipped) ResetClipping();
}

// With show_skip the skip is played out: StepSkip sets completeFlag once the pieces are home.
// Otherwise the state is untouched and the result is true.
bool CCollectLayers::Skip() {
    if (!words.show_skip) return true;
    m_nGameState = kStateSkip;
    return false;
}

// Goes through the records of all layers in their order, not just the layer in play.
TSpriteStates* CCollectLayers::FirstMisplacedPiece() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.position != sprite.need_position) return &sprite;
    return nullptr;
}

void CCollectLayers::UpdateHint(HintSearchResult* result) {
    if (!m_bOwnHint) {
        CFindObject::UpdateHint(result);
        return;
    }
    if (!sceneHint || !inventoryHint) return;
    BeginOwnHint();
    TSpriteStates* target = FirstMisplacedPiece();
    if (!target) return;
    // The target's centre as the piece's would be there.
    const engVector centre = GetSpriteCentre(target);
    // A piece at (100, 50) with its centre at (120, 70) and its home at (300, 50) gives (320, 70).
    const engVector home = centre + (target->need_position - target->position);
    ShowOwnHint(sceneHint, centre);
    ShowOwnHint(inventoryHint, home);
    for (CParticleHint* hint : {sceneHint, inventoryHint}) hint->SetOwnerFlag(true);
}

void CCollectLayers::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageOff);
        sprite.position = sprite.m_vStartPosition;
        if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
    }
    m_nGameState = kStateIdle;
    m_pHoverSprite = nullptr;
    // Comes before CheckLayer, which judges the layer m_nLayer names and gives pieces that start
    // at home their look back.
    FirstLayer();
    CheckLayer();
}

// Only the layer number is kept; the places of the pieces are not part of the text.
std::optional<std::string> CCollectLayers::SaveState() {
    TSerializeIntArray state;
    state.int_array.push_back(m_nLayer);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CCollectLayers::LoadState(const char* text) {
    // A game never saved has an empty text: nothing to read, nothing to report.
    TSerializeIntArray state;
    if (!text || *text == '\0' || !LoadObjectFromXmlString(state, text)) return false;
    // An array without entries leaves m_nLayer as it was and still counts as read.
    if (!state.int_array.empty()) m_nLayer = state.int_array.front();
    return true;
}
