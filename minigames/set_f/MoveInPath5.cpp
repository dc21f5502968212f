/*
 * Runs a puzzle of pieces that travel between the nodes of a network, as a small state machine.
 * Loading puts the pieces on their nodes and collects the paths from the nodes in advance; Update
 * then reads the pointer once a frame and runs the step of the current phase: choose a piece,
 * choose a node, travel, turn, won. A piece's place is kept twice, as the node's id in its brush
 * and as the node's Occupant, and both must change together. Paths and selections are plain
 * pointers into the sprite list, which must not be resized while they are in use.
 */
#include "minigames/set_f/MoveInPath5.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"

CMoveInPath_5::CMoveInPath_5() = default;

CMoveInPath_5::~CMoveInPath_5() {
    StopMoveSound();
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nParticle >= 0)
        particles->DestroyEmitter(m_nParticle);
    DestroyGameMovie(m_pMovie);
    m_vPaths.clear();
}

// The handle is dropped even without a sound service, so StepMoving finds an empty channel and
// starts the sound afresh on the next travel.
void CMoveInPath_5::StopMoveSound() {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && m_pMoveSound) sounds->Stop(m_pMoveSound.get());
    m_pMoveSound = nullptr;
}

// An id in brush that matches no sprite leaves the piece where it is and occupies nothing. If two
// pieces name one node, the later call owns its Occupant entry.
void CMoveInPath_5::PutOnNode(TSpriteStates& piece) {
    TSpriteStates* node = GetSpriteById(piece.brush);
    if (!node) return;
    piece.position = node->position;
    Occupant(*node) = &piece;
}

bool CMoveInPath_5::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The old records point into the sprite list that has just been read again. The step count
    // restarts with them, as it is one budget shared by the searches from all nodes.
    m_vPaths.clear();
    m_nSearchSteps = 0;
    m_pActiveItem = nullptr;
    m_pPath = nullptr;
    if (!m_pMovie) m_pMovie = MakeGameMovie(words.steam_def_anim);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsPiece(&sprite)) {
            // sequence stays the start node and brush is the current one, so Reset can copy the
            // first into the second again.
            sprite.brush = sprite.sequence;
            PutOnNode(sprite);
            // rotate keeps the starting face as an angle, 0 or half a turn, because
            // accept_good_state changes with each flip; Reset reads the face back from it.
            sprite.m_fAngle = sprite.rotate = sprite.accept_good_state ? kPi : 0.0f;
        }
        if (IsNode(&sprite)) CollectPaths(sprite);
    }
    CheckPlaces();
    m_nPhase = kPhasePlay;
    StampGate();
    return read;
}

void CMoveInPath_5::CollectPaths(TSpriteStates& node) {
    std::vector<TSpriteStates*> chain;
    std::vector<bool> onChain(words.Sprites_Desc_States.size(), false);
    CollectFrom(node, chain, onChain);
}

// Searches depth first and backtracks. Say node A links to waypoint w, and w links to A and to
// node B: the chain grows to A, w; A is already on it and is turned away; B gives the record A, w,
// B and ends the branch. In the network mode A, w is recorded too and the search runs on beyond B.
// Links count one way: a path from B to A needs links of its own.
void CMoveInPath_5::CollectFrom(TSpriteStates& sprite, std::vector<TSpriteStates*>& chain, std::vector<bool>& onChain) {
    // A dense network holds more paths than any game needs: the collection stops at a bound of
    // records and of sprites looked at.
    if (m_vPaths.size() >= kMostPaths || m_nSearchSteps >= kMostSearchSteps) {
        NoteBadData("the network holds too many paths; the search stops at " + std::to_string(m_vPaths.size()));
        return;
    }
    // Counted before the on-chain test, so a visit that is turned away uses up the budget too;
    // this bounds the time and not just the number of records.
    ++m_nSearchSteps;
    const size_t place = static_cast<size_t>(&sprite - words.Sprites_Desc_States.data());
    if (onChain[place]) return;
    chain.push_back(&sprite);
    onChain[place] = true;
    bool goOn = true;
    // The start alone is no path, and this test also keeps the start node from ending its own
    // search.
    if (chain.size() > 1) {
        if (words.CheckButtonNeed) {
            m_vPaths.push_back({chain.front(), &sprite, chain});
        } else if (IsNode(&sprite)) {
            m_vPaths.push_back({chain.front(), &sprite, chain});
            goOn = false;
        }
    }
    const size_t links = goOn ? std::min(sprite.vector_int.size(), kMostListItems) : 0;
    for (size_t i = 0; i < links; ++i)
        if (TSpriteStates* next = GetSpriteById(sprite.vector_int[i])) CollectFrom(*next, chain, onChain);
    // Taken off on the way out, so that another branch may pass through the same sprite; within
    // one chain a sprite still appears once.
    onChain[place] = false;
    chain.pop_back();
}

// Shortest means the fewest sprites, not the least distance. Of chains with 4, 3 and 3 sprites the
// first with 3 wins, since a tie replaces nothing; a chain of 999 or more is not chosen. The
// result points into m_vPaths and holds until the records are cleared.
const CMoveInPath_5::PathRecord* CMoveInPath_5::FindPath(const TSpriteStates* from, const TSpriteStates* to) const {
    const PathRecord* best = nullptr;
    size_t fewest = kLongestPath;
    for (const PathRecord& path : m_vPaths)
        if (path.start == from && path.end == to && path.chain.size() < fewest) {
            best = &path;
            fewest = path.chain.size();
        }
    return best;
}

bool CMoveInPath_5::PathBlocked(const PathRecord& path) const {
    // Both ends are left out: the start holds the travelling piece itself and the end is tested by
    // IsFree. Writing i + 1 < size instead of size - 1 keeps an empty chain from wrapping round.
    for (size_t i = 1; i + 1 < path.chain.size(); ++i)
        if (Occupant(*path.chain[i])) return true;
    return false;
}

// The loop does not stop at the first misplaced piece, because in the normal mode it also sets the
// image of every piece. Without any piece the answer is true.
bool CMoveInPath_5::CheckPlaces() {
    bool all = true;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsPiece(&piece)) continue;
        const TSpriteStates* node = GetSpriteById(piece.brush);
        const bool onColour = node && node->paint == piece.paint;
        if (words.type_no_demo) {
            if (!onColour || piece.accept_good_state) all = false;
            continue;
        }
        SetSpriteImage(&piece, onColour ? kImageInPlace : kImageNormal);
        if (!onColour) all = false;
    }
    return all;
}

// Outside the network mode each free node is shown as a target, even one that no path reaches;
// SendTo does the refusing.
bool CMoveInPath_5::Offered(const TSpriteStates& piece, TSpriteStates& node) {
    if (!words.CheckButtonNeed) return true;
    const PathRecord* path = FindPath(GetSpriteById(piece.brush), &node);
    return path && !PathBlocked(*path);
}

void CMoveInPath_5::ShowFreeNodes(int image) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsFree(sprite)) SetSpriteImage(&sprite, image);
}

void CMoveInPath_5::Select(TSpriteStates& piece) {
    m_pActiveItem = &piece;
    PlaySoundOnce(piece.press_sound, "pSprite->m_srPressSound.c_str()");
    SetSpriteImage(&piece, kImagePressed);
    m_nPhase = kPhaseChooseNode;
    size_t free = 0;
    TSpriteStates* last = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsFree(sprite)) continue;
        ++free;
        last = &sprite;
        if (Offered(piece, sprite)) SetSpriteImage(&sprite, kImageOffered);
    }
    // With a single node free there is nothing to choose: StepChooseNode then sends the piece
    // there without waiting for a click.
    m_pOnlyFreeNode = free == 1 ? last : nullptr;
}

void CMoveInPath_5::Deselect() {
    if (m_pActiveItem) SetSpriteImage(m_pActiveItem, kImageNormal);
    m_pActiveItem = nullptr;
    m_nPhase = kPhasePlay;
    ShowFreeNodes(kImageNormal);
}

void CMoveInPath_5::StepChoosePiece(TSpriteStates* pointed, bool click) {
    if (!click || !pointed) return;
    // Runs before Select, since in the normal mode it rewrites the piece images and would wipe the
    // pressed look.
    CheckPlaces();
    if (IsPiece(pointed) && !m_pActiveItem) Select(*pointed);
}

void CMoveInPath_5::SendTo(TSpriteStates& node) {
    CheckPlaces();
    TSpriteStates& piece = *m_pActiveItem;
    TSpriteStates* from = GetSpriteById(piece.brush);
    // Place 0 of the chain is the node the piece already stands on, so the first leg leads to its
    // own place.
    m_nPathStep = 0;
    m_pPath = FindPath(from, &node);
    // A blocked path, and a free node no path joins, are refused: the piece stays.
    if (!m_pPath || (words.CheckButtonNeed && PathBlocked(*m_pPath))) {
        Deselect();
        return;
    }
    // The nodes change hands at departure, so the target counts as taken during the travel.
    if (from) Occupant(*from) = nullptr;
    Occupant(node) = &piece;
    // The target is no longer free, so ShowFreeNodes below would pass it over and leave it lit.
    SetSpriteImage(&node, kImageNormal);
    PlaySoundOnce(node.press_sound, "pNode->m_srPressSound.c_str()");
    piece.brush = node.id;
    ShowFreeNodes(kImageNormal);
    PlayDataSound(words.back_translate_2, "m_Description.m_srAnimTranslate2.c_str()");
    m_nPhase = kPhaseMoving;
}

void CMoveInPath_5::StepChooseNode(TSpriteStates* pointed, bool click, const engVector& pointer) {
    if (click && pointed) {
        CheckPlaces();
        if (pointed == m_pActiveItem || (IsPiece(pointed) && words.CheckButtonNeed)) {
            Deselect();
            return;
        }
        // Changing the piece leaves the offered nodes and m_pOnlyFreeNode as they are: outside the
        // network mode neither depends on which piece is chosen.
        if (IsPiece(pointed)) {
            SetSpriteImage(m_pActiveItem, kImageNormal);
            m_pActiveItem = pointed;
            PlaySoundOnce(pointed->press_sound, "pSprite->m_srPressSound.c_str()");
            SetSpriteImage(pointed, kImagePressed);
        }
    }
    if (!m_pActiveItem) return;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Goes from the last sprite back, so of two overlapping nodes the one drawn later takes the
    // click.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& node = sprites[i];
        if (!IsFree(node)) continue;
        TSpriteStates* target = m_pOnlyFreeNode;
        if (!target && click && HitTestSprite(pointer, &node, nullptr)) target = &node;
        if (!target) continue;
        SendTo(*target);
        return;
    }
}

void CMoveInPath_5::StepMoving(float dt) {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !words.user_sound1.empty() && (!m_pMoveSound || !sounds->IsPlaying(m_pMoveSound.get())))
        m_pMoveSound = sounds->Play(words.user_sound1, false, "m_Description.m_srUserSound1.c_str()");
    if (!m_pActiveItem || !m_pPath || m_nPathStep >= m_pPath->chain.size()) {
        m_pActiveItem = nullptr;
        m_nPhase = kPhasePlay;
        return;
    }
    TSpriteStates& piece = *m_pActiveItem;
    // True means still on the way. On arrival the next leg of the chain begins with the next
    // frame.
    if (MoveStep(piece.position, m_pPath->chain[m_nPathStep]->position, words.divide_min_lim, dt, "a piece's travel")) return;
    if (++m_nPathStep < m_pPath->chain.size()) return;
    SetSpriteImage(&piece, kImageNormal);
    PlayDataSound(words.back_translate_3, "m_Description.m_srAnimTranslate3.c_str()");
    // In the flip mode the travel sound plays on through the turn.
    if (words.type_no_demo) {
        piece.m_fTargetAngle = piece.accept_good_state ? 0.0f : kPi;
        m_nPhase = kPhaseTurning;
        return;
    }
    StopMoveSound();
    m_pActiveItem = nullptr;
    m_nPhase = CheckPlaces() ? kPhaseSolved : kPhasePlay;
}

void CMoveInPath_5::StepTurning(float dt) {
    if (!m_pActiveItem) {
        m_nPhase = kPhasePlay;
        return;
    }
    TSpriteStates& piece = *m_pActiveItem;
    // mend (rule D): the next move waits on the turn, which a speed of 0 never ends: it ends at once.
    // Below 0 the piece turns the other way round, as written.
    const float speed = Finite(words.arroy_rotation);
    if (speed == 0.0f) NoteBadData("no speed for a piece's turn; it ends at once");
    // At 2 radians a second and a frame of 0.016 s the step is 0.032. Half a turn, 3.1416, takes
    // 96 such steps; about 0.07 is then left, inside the tolerance of 0.087, and the next call
    // lands the piece.
    const float step = speed * dt;
    // mend: the angle left to turn the way the piece turns; a step that would pass the target within
    // the frame lands on it, where as written a step wider than the tolerance could jump the target's
    // window for ever.
    float left = std::fmod(speed > 0.0f ? piece.m_fTargetAngle - piece.m_fAngle : piece.m_fAngle - piece.m_fTargetAngle,
                           2.0f * kPi);
    if (left < 0.0f) left += 2.0f * kPi;
    if (speed != 0.0f && !AnglesWithinTolerance(piece.m_fAngle, piece.m_fTargetAngle, kFlipTolerance) &&
        left > std::fabs(step)) {
        piece.m_fAngle += step;
        return;
    }
    // Read before the flag is switched, so the sound goes by the face the piece showed before the
    // turn.
    const TSpriteStates* node = GetSpriteById(piece.brush);
    const bool onColourFaceUp = node && node->paint == piece.paint && !piece.accept_good_state;
    PlaySoundOnce(onColourFaceUp ? words.sound_lose : words.sound_win,
                  onColourFaceUp ? "m_Description.m_srSoundLose.c_str()" : "m_Description.m_srSoundWin.c_str()");
    // Takes the exact target, so rounding errors do not add up over many flips.
    piece.m_fAngle = piece.m_fTargetAngle;
    piece.accept_good_state = !piece.accept_good_state;
    m_pActiveItem = nullptr;
    m_nPhase = CheckPlaces() ? kPhaseSolved : kPhasePlay;
}

// Runs in each frame of the solved phase and makes the emitter on the first. Without a particle
// service, an effect name or a working emitter the game is complete at once.
void CMoveInPath_5::StepWon(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nParticle < 0 && !words.fire_anim.empty()) {
        m_nParticle = particles->CreateEmitter(words.fire_anim);
        if (m_nParticle >= 0) {
            particles->StartEmitter(m_nParticle);
            particles->SetEmitterPosition(m_nParticle, Finite(words.fire_position.x), Finite(words.fire_position.y), true);
        }
    }
    if (particles && m_nParticle >= 0) particles->UpdateEmitter(m_nParticle, dt);
    PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    if (!particles || m_nParticle < 0 || !particles->IsWorking(m_nParticle)) completeFlag = true;
}

void CMoveInPath_5::Update(float dt) {
    // A frame time that is negative, infinite or not a number counts as 0.
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // A dialog first: under it only the hint button steps, before the gate too; before the gate
    // without a dialog nothing does.
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const bool click = ClickedNow();
    const engVector pointer = PointerNow();
    TSpriteStates* pointed = FindVisibleSpriteAt(pointer);
    if (pointed) {
        if ((m_nPhase == kPhasePlay && IsPiece(pointed)) ||
            (m_nPhase == kPhaseChooseNode && IsFree(*pointed) && pointed->m_nImage == kImageOffered))
            SetCursorFromSprite(pointed);
        // Chosen, offered and in-place images lie above the hover image and are left alone, so
        // passing over them with the pointer does not wipe them.
        if (pointed->mutex != 0 && pointed->m_nImage < kImageHover) {
            SetSpriteImage(pointed, kImageHover);
            if (pointed != m_pHoverSprite) PlayDataSound(words.back_translate_1, "m_Description.m_srAnimTranslate1.c_str()");
        }
    }
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = pointed;
    if (m_pMovie) m_pMovie->Update(dt);
    switch (m_nPhase) {
        case kPhasePlay: StepChoosePiece(pointed, click); break;
        case kPhaseChooseNode: StepChooseNode(pointed, click, pointer); break;
        case kPhaseMoving: StepMoving(dt); break;
        case kPhaseTurning: StepTurning(dt); break;
        case kPhaseSolved: StepWon(dt); break;
        default: break;
    }
    StepHintButton();
}

void CMoveInPath_5::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!IsPiece(&sprite)) DrawSprite(sprite);
    if (m_pMovie && !m_pMovie->IsFinished())
        m_pMovie->RenderAt({Finite(words.arroy_pos.x), Finite(words.arroy_pos.y)}, nullptr);
    std::vector<const TSpriteStates*> pieces;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && sprite.visible) pieces.push_back(&sprite);
    // Lower pieces are drawn over higher ones.
    std::stable_sort(pieces.begin(), pieces.end(), [](const TSpriteStates* a, const TSpriteStates* b) {
        // Compared in whole units: heights of 100.2 and 100.9 both count as 100, and the stable
        // sort keeps such pieces in list order.
        return static_cast<long>(Finite(a->position.y)) < static_cast<long>(Finite(b->position.y));
    });
    for (const TSpriteStates* piece : pieces) DrawSprite(*piece);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nParticle >= 0 && particles->IsWorking(m_nParticle)) particles->RenderEmitter(m_nParticle);
}

void CMoveInPath_5::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = sprite.rotate;
        sprite.position = sprite.m_vStartPosition;
        sprite.accept_good_state = sprite.rotate != 0.0f;
        sprite.brush = sprite.sequence;
        Occupant(sprite) = nullptr;
        SetSpriteImage(&sprite, kImageNormal);
    }
    m_pActiveItem = nullptr;
    m_pPath = nullptr;
    // Needs its own pass, because the first one empties every Occupant: in a single pass a piece
    // would lose its node again when the loop came to that node further down the list.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite)) PutOnNode(sprite);
    CheckPlaces();
    m_nPhase = kPhasePlay;
}

std::optional<std::string> CMoveInPath_5::SaveState() {
    StopMoveSound();
    // A travel is finished first: the text holds the node the piece goes to and stands on.
    SettleForSave([this](float step) {
        if (m_nPhase != kPhaseMoving) return false;
        StepMoving(step);
        return m_nPhase == kPhaseMoving;
    });
    return SaveSpriteBrushes(words.Sprites_Desc_States);
}

bool CMoveInPath_5::LoadState(const char* text) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Values are gathered first and applied once the whole text has been read, so a text that
    // fails leaves the board as it was.
    std::vector<std::optional<int>> values(sprites.size());
    const bool read = LoadSpriteInts(text, sprites, [&sprites, &values](TSpriteStates& sprite, int value) {
        values[static_cast<size_t>(&sprite - sprites.data())] = value;
    });
    if (!read) return false;
    for (TSpriteStates& sprite : sprites) Occupant(sprite) = nullptr;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!values[i] || !IsPiece(&sprites[i])) continue;
        sprites[i].brush = *values[i];
        PutOnNode(sprites[i]);
    }
    CheckPlaces();
    return true;
}
