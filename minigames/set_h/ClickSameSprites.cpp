/*
 * Runs a matching game: clicked pieces gather in m_Chosen, a set of pointers into the sprite list,
 * and three of one kind are hidden together. Update finds the sprite under the pointer and hands
 * it to StepPlaying, which lets a shown error run out, adds the click through Choose, and then
 * removes a full group or starts an error. Visibility is the progress itself: NoPieceLeft reads it
 * for the win, SaveState writes the ids of hidden pieces and LoadState hides them again.
 */
#include "minigames/set_h/ClickSameSprites.h"

#include <vector>

#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

CClickSameSprites::~CClickSameSprites() {
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_iBackEffect != -1) particles->DestroyEmitter(m_iBackEffect);
}

bool CClickSameSprites::Init() { return TemplateGameInit(*this); }

bool CClickSameSprites::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CClickSameSprites::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    ClearChoice();
    m_pHoverSprite = nullptr;
    IParticleService* particles = GetMediaServices().particles;
    // The effect is made once: a second reading of the description finds the id no longer -1 and
    // keeps the running emitter, which the destructor then gives back.
    if (particles && m_iBackEffect == -1 && !words.fire_anim.empty()) {
        m_iBackEffect = particles->CreateEmitter(words.fire_anim);
        if (m_iBackEffect != -1) {
            particles->StartEmitter(m_iBackEffect);
            particles->SetEmitterPosition(m_iBackEffect, Finite(words.fire_position.x), Finite(words.fire_position.y),
                                          true);
        }
    }
    m_iState = kPlaying;
    StampGate();
    return read;
}

void CClickSameSprites::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        sprite.visible = true;
        SetSpriteImage(&sprite, kImageNormal);
    }
    ClearChoice();
    m_iState = kPlaying;
}

// ---- the rule ----

void CClickSameSprites::ClearChoice() {
    for (TSpriteStates* piece : m_Chosen) SetSpriteImage(piece, kImageNormal);
    m_Chosen.clear();
}

// Zero kinds are passed over wherever they stand: 0, 4, 4 hold with kind 4, while 4, 0, 5 fail at
// the 5. A choice of zeros alone also holds.
bool CClickSameSprites::IsOneKind() const {
    int kind = 0;
    for (const TSpriteStates* piece : m_Chosen) {
        if (piece->sequence == 0) continue;
        if (kind == 0) kind = piece->sequence;
        else if (piece->sequence != kind) return false;
    }
    return true;
}

bool CClickSameSprites::Choose(TSpriteStates* sprite) {
    // A click on another sprite leaves the choice as it is. With one piece chosen it passes
    // quietly; with none or two StepPlaying counts it as wrong.
    if (!IsPiece(sprite)) return m_Chosen.size() == 1;
    PlayDataSound(sprite->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    SetSpriteImage(sprite, kImageChosen);
    m_fErrorTime = 0.0f;
    // The set takes a piece once, so a second click on the same piece leaves the size unchanged
    // and cannot fill a group.
    m_Chosen.insert(sprite);
    if (m_Chosen.size() < 2) return m_Chosen.size() == 1;
    return IsOneKind();
}

bool CClickSameSprites::NoPieceLeft() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && sprite.visible) return false;
    return true;
}

// ---- the frame ----

void CClickSameSprites::Update(float dt) {
    // An open dialog holds the effect, the error time and the clicks still; the hint button alone
    // goes on.
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_iBackEffect != -1) particles->UpdateEmitter(m_iBackEffect, dt);
    // Input from the gate's 700 ms on.
    if (InputGateOpen()) {
        LocationHost& host = GetLocationHost();
        const bool clicked = host.KeyWentDown(kLeftButton);
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        // (N): the pointer as it is.
        TSpriteStates* hovered = FindVisibleSpriteAt(mouse);
        SetCursorFromSprite(hovered);
        // The look-up answers only sprites with a "mutex".
        StepHoverImages(*this, hovered, m_pHoverSprite);
        if (m_iState == kPlaying) StepPlaying(hovered, clicked, dt);
        else if (m_iState == kSolved) completeFlag = true;
    }
    StepHintButton();
}

void CClickSameSprites::StepPlaying(TSpriteStates* hovered, bool clicked, float dt) {
    if (m_bErrorShown) {
        m_fErrorTime += dt;
        if (m_fErrorTime > Finite(words.max_time_limit)) {
            ClearChoice();
            m_bErrorShown = false;
        }
    }
    if (!hovered || !clicked) return;
    // A click during the error ends it at once and then goes on to Choose as the first click of a
    // new choice, so it is not lost.
    if (m_bErrorShown) {
        ClearChoice();
        m_bErrorShown = false;
    }
    if (!Choose(hovered)) {
        PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        m_bErrorShown = true;
        return;
    }
    if (m_Chosen.size() < kGroupSize) return;
    // The removed pieces keep their images: a reset shows them again at image 1.
    for (TSpriteStates* piece : m_Chosen) piece->visible = false;
    m_Chosen.clear();
    PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    if (NoPieceLeft()) m_iState = kSolved;
}

void CClickSameSprites::Render() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_iBackEffect != -1 && particles->IsWorking(m_iBackEffect)) particles->RenderEmitter(m_iBackEffect);
    RenderSpriteImages(*this);
}

// ---- state ----

std::optional<std::string> CClickSameSprites::SaveState() {
    TSerializeIntArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && !sprite.visible) state.int_array.push_back(sprite.id);
    return SaveObjectToXmlString(state, "Serialize");
}

// Sprites are hidden here and not shown, so pieces hidden before the call stay hidden. Null, empty
// or unreadable text leaves the field as it was.
bool CClickSameSprites::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    size_t read = 0;
    for (int id : state.int_array) {
        if (++read > kMostListItems) break;
        if (TSpriteStates* sprite = GetSpriteById(id)) sprite->visible = false;
    }
    return true;
}
