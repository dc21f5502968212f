/*
 * Runs a puzzle in which releasing a button changes the state images of the pieces it lists, until
 * each group shows its goal images. Update drives it: a release marks the button pressed, the next
 * frame applies the change and tests the groups, and a full match starts the win effect, whose end
 * sets completeFlag. Raw pointers into words.Sprites_Desc_States and the index-matched m_vGlowing
 * tie the methods together, so InitFromDescription must run first and again whenever that list is
 * rebuilt. Drawing also keeps state: RenderGlow marks the right pieces, CheckGroups unmarks the
 * wrong ones.
 */
#include "minigames/set_i/GroupStepButtons.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/EngineTypes.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {
constexpr int kGroupStepLeftButton = 1;
// Taking the alpha-blend bit out of the default mode leaves additive blending, so the glow
// brightens what lies beneath it.
constexpr int kGroupStepAdditive = BLEND_DEFAULT & ~BLEND_ALPHABLEND;

// The count includes image 0, so the highest state is one less; the cap keeps the cast to int in
// range.
int GroupStepImageCount(const TSpriteStates& sprite) {
    return static_cast<int>(std::min<size_t>(sprite.m_vImages[TSpriteStates::kStatesList].size(), 1u << 20));
}
// Start, goal and loaded states all pass through here, so a 0 left in the data means image 1 in
// each of them.
int GroupStepAtLeastOne(int state) { return state == 0 ? 1 : state; }
}  // namespace

CPuzzleAround::~CPuzzleAround() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hWinEffect >= 0) particles->DestroyEmitter(m_hWinEffect);
    DestroyMovies();
}

bool CPuzzleAround::Init() { return TemplateGameInit(*this); }

bool CPuzzleAround::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Clearing each pointer makes a second call harmless and lets the set-up create the movie anew, as
// it does so only for a null m_pMovie.
void CPuzzleAround::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) {
            GetMovieManager().DestroyMovie(sprite.m_pMovie);
            sprite.m_pMovie = nullptr;
        }
}

// ---- set-up ----

void CPuzzleAround::ShowStartStates() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(sprite)) SetSpriteImage(&sprite, GroupStepAtLeastOne(sprite.first_state));
}

bool CPuzzleAround::InitFromDescription(const std::string& fileName) {
    // The movies go before the base class reads the list, because the records hold the pointers
    // needed to destroy them.
    DestroyMovies();
    m_pPressedGroup = m_pHoverSprite = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vIndicators.clear();
    // One mark per record, under the same index as the sprite list, so it can be sized only after
    // the read.
    m_vGlowing.assign(words.Sprites_Desc_States.size(), 0);
    ShowStartStates();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Buttons and indicators start in their normal look, the one a reset and the first test give
        // them, so that a reset saves what the start saved.
        if (sprite.mutex > 1000) SetSpriteImage(&sprite, kLookNormal);
        if (IsIndicator(sprite)) m_vIndicators.push_back(&sprite);
        if (!sprite.movie.empty() && !sprite.m_pMovie) {
            sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
            if (!sprite.m_pMovie) NoteBadData("the movie \"" + sprite.movie + "\" is not declared");
        }
    }
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hWinEffect >= 0) particles->DestroyEmitter(m_hWinEffect);
    if (particles && !words.back_fx.empty()) {
        m_hWinEffect = particles->CreateEmitter(words.back_fx);
        if (m_hWinEffect < 0) NoteBadData("the win effect \"" + words.back_fx + "\" is not declared");
    }
    StampGate();
    // Update latches this flag once the gate opens; clearing it makes the newly stamped wait count
    // again.
    m_bInputReady = false;
    return read;
}

void CPuzzleAround::Reset() {
    ShowStartStates();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex > 2000) SetSpriteImage(&sprite, kLookNormal);
    m_pPressedGroup = nullptr;
    m_nGameState = kWaiting;
    // Run last, since it needs the start states in place: it lights the indicators of groups
    // already right and unmarks pieces now off their goal.
    CheckGroups();
}

// ---- the groups ----

std::vector<TSpriteStates*> CPuzzleAround::GroupPieces(const TSpriteStates& button) {
    // The order follows the button's list, which the rotate mode depends on. A number with no
    // sprite is left out, and one listed twice appears twice, so the step mode moves that piece
    // two images on.
    std::vector<TSpriteStates*> pieces;
    for (int mutex : button.vector_int)
        if (TSpriteStates* piece = FindSpriteByMutex(mutex)) pieces.push_back(piece);
    return pieces;
}

bool CPuzzleAround::CheckGroups() {
    for (TSpriteStates* indicator : m_vIndicators) SetSpriteImage(indicator, kLookNormal);
    // A group with no pieces counts as right, and so does a board with no group buttons.
    bool all = true;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& button : sprites) {
        if (!IsGroupButton(button)) continue;
        bool right = true;
        for (TSpriteStates* piece : GroupPieces(button)) {
            if (piece->m_nImage == GroupStepAtLeastOne(piece->need_state)) continue;
            right = false;
            // The piece's distance from the first record is its list index, which is also its
            // place in m_vGlowing.
            const size_t at = static_cast<size_t>(piece - sprites.data());
            if (at < m_vGlowing.size()) m_vGlowing[at] = 0;
        }
        // When two buttons name the same indicator, the one later in the list decides its look.
        SetSpriteImage(FindSpriteByMutex(button.paint), right ? kLookRight : kLookNormal);
        all = all && right;
    }
    return all;
}

void CPuzzleAround::ApplyGroup(TSpriteStates& button) {
    const std::vector<TSpriteStates*> pieces = GroupPieces(button);
    if (!words.type_no_demo) {
        for (TSpriteStates* piece : pieces) {
            // With four images (0 to 3) a piece goes 1, 2, 3 and then 1 again, since 4 reaches the
            // count. Image 0 is never a step.
            const int next = piece->m_nImage + 1;
            SetSpriteImage(piece, next >= GroupStepImageCount(*piece) ? 1 : next);
        }
    } else if (!pieces.empty()) {
        // The states are copied out first, so no piece reads a neighbour already changed. For
        // states 1, 2, 3 the flag set gives 2, 3, 1, and clear gives 3, 1, 2. The rotation needs
        // at least one element, hence the test for an empty group.
        std::vector<int> states;
        for (const TSpriteStates* piece : pieces) states.push_back(piece->m_nImage);
        // True: piece k takes the state of piece k + 1; false: of piece k - 1.
        if (button.accept_good_state) std::rotate(states.begin(), states.begin() + 1, states.end());
        else std::rotate(states.rbegin(), states.rbegin() + 1, states.rend());
        for (size_t k = 0; k < pieces.size(); ++k) SetSpriteImage(pieces[k], states[k]);
    }
}

void CPuzzleAround::StartWin() {
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || m_hWinEffect < 0) return;
    const engVector at = words.back_fx_pos;
    particles->SetEmitterPosition(m_hWinEffect, at.x, at.y, true);
    particles->StartEmitter(m_hWinEffect);
}

// With no emitter the game completes on the first solved frame; otherwise the effect is advanced
// here until it stops working.
void CPuzzleAround::StepWin(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || m_hWinEffect < 0) {
        completeFlag = true;
        return;
    }
    particles->UpdateEmitter(m_hWinEffect, dt);
    if (!particles->IsWorking(m_hWinEffect)) completeFlag = true;
}

// Returns false because the win effect still has to play; completion comes later through StepWin.
bool CPuzzleAround::Skip() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(sprite)) SetSpriteImage(&sprite, GroupStepAtLeastOne(sprite.need_state));
    CheckGroups();
    m_nGameState = kSolved;
    StartWin();
    return false;
}

// ---- the frame ----

TSpriteStates* CPuzzleAround::GroupButtonAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Searched from the end because RenderPass draws in list order, so the button drawn on top
    // wins where two overlap.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (IsGroupButton(*it) && HitTestSprite(point, &*it, nullptr)) return &*it;
    return nullptr;
}

void CPuzzleAround::StepHover(TSpriteStates* hit) {
    // Only looks below 2 are raised, so a button showing its pressed look keeps it while the
    // pointer rests on it.
    if (hit && hit->m_nImage < kLookHover) SetSpriteImage(hit, kLookHover);
    if (m_pHoverSprite && m_pHoverSprite->mutex > 1000 && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kLookPressed)
        SetSpriteImage(m_pHoverSprite, kLookNormal);
    m_pHoverSprite = hit;
}

void CPuzzleAround::Update(float dt) {
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kInputGateMs);
    // A modal dialog also halts the win effect and the movies, as both advance further down; the
    // hint button still steps.
    if (!m_bInputReady || ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = GroupButtonAt(pointer);
    SetCursorFromSprite(hit);
    StepHover(hit);
    if (m_nGameState == kWaiting) {
        if (hit && host.KeyWentUp(kGroupStepLeftButton)) {
            SetSpriteImage(hit, kLookPressed);
            PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_pPressedGroup = hit;
            // The change waits for the next frame, so the pressed look can be drawn once before
            // ApplyGroup runs and the button returns to normal.
            m_nGameState = kPressed;
        }
    } else if (m_nGameState == kPressed) {
        if (m_pPressedGroup) {
            ApplyGroup(*m_pPressedGroup);
            SetSpriteImage(m_pPressedGroup, kLookNormal);
            m_pPressedGroup = nullptr;
            m_nGameState = CheckGroups() ? kSolved : kWaiting;
            if (m_nGameState == kSolved) StartWin();
        } else {
            m_nGameState = kWaiting;
        }
    } else if (m_nGameState == kSolved) {
        StepWin(dt);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Copied after the state step, so the mirroring sprite follows a press or hover within the
        // same frame.
        if (IsGroupButton(sprite) && sprite.sequence != 0) SetSpriteImage(FindSpriteByMutex(sprite.sequence), sprite.m_nImage);
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    }
    StepHintButton();
}

// ---- drawing ----

uint32_t CPuzzleAround::GlowTint() const {
    // Read as a double because a 32-bit tint can exceed a signed int: "4294901760" becomes
    // 0xFFFF0000. Negative, too large or NaN values give 0, as casting them would be undefined.
    const double tint = std::atof(words.color_cast.c_str());
    return tint >= 0.0 && tint <= 4294967295.0 ? static_cast<uint32_t>(tint) : 0u;
}

void CPuzzleAround::RenderPass(bool buttons, uint32_t colour) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        // Records up to 999, including scenery with "mutex" 0, belong to the first pass; buttons
        // and indicators belong to the second.
        if ((sprite.mutex > 999) != buttons) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!images.empty() && images[0]) {
            if (Glowing(i)) {
                // The glow stays on the piece's own drawing copy: other sprites showing the picture
                // keep theirs.
                Sprite copy = *images[0];
                copy.SetColor(GlowTint());
                copy.SetBlendMode(kGroupStepAdditive);
                RenderSprite(&copy, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
            } else {
                RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
            }
        }
        if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
    }
}

void CPuzzleAround::RenderGlow() {
    const uint32_t tint = GlowTint();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The sizes must match before the marks are written below, where the index is not checked.
    if (m_vGlowing.size() != sprites.size()) m_vGlowing.assign(sprites.size(), 0);
    for (const TSpriteStates& button : sprites) {
        if (!IsGroupButton(button)) continue;
        for (TSpriteStates* piece : GroupPieces(button)) {
            if (piece->m_nImage != GroupStepAtLeastOne(piece->need_state)) continue;
            const std::vector<Sprite*>& images = piece->m_vImages[TSpriteStates::kStatesList];
            if (images.empty() || !images[0]) continue;
            // The mark takes effect in RenderPass from the next frame: on the first one the piece
            // is drawn plainly with the glow over it, later both draws are additive. A piece glows
            // as soon as it is right itself, even if its group is not, and once for each group
            // listing it.
            m_vGlowing[static_cast<size_t>(piece - sprites.data())] = 1;
            Sprite copy = *images[0];
            copy.SetColor(tint);
            copy.SetBlendMode(kGroupStepAdditive);
            const engVector at = m_vFieldOrigin + piece->position;
            RenderSprite(&copy, at.x, at.y, piece->m_fAngle, 1.0f, 1.0f, &tint);
        }
    }
}

void CPuzzleAround::Render() {
    const uint32_t colour = DrawColour();
    // Pieces come first, then their glow, then the buttons, so the glow never covers a button; the
    // win effect lies over everything.
    RenderPass(false, colour);
    RenderGlow();
    RenderPass(true, colour);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hWinEffect >= 0 && particles->IsWorking(m_hWinEffect)) particles->RenderEmitter(m_hWinEffect);
}

// ---- state ----

std::optional<std::string> CPuzzleAround::SaveState() { return SaveSpriteImageIndexes(words.Sprites_Desc_States); }

bool CPuzzleAround::LoadState(const char* text) {
    // A value of 0 counts as 1, for every sprite.
    const bool read = LoadSpriteInts(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, int image) {
        SetSpriteImage(&sprite, GroupStepAtLeastOne(image));
    });
    // Indicators are worked out again from the loaded pieces, whatever look was stored for them.
    // Glow marks are not saved; the next draw sets them.
    CheckGroups();
    return read;
}
