/*
 * Runs a memory game in which the player must press buttons in a given order, level by level.
 * SetupLevel builds the order in m_vOrder; it is then either shown button by button or introduced
 * by a movie, depending on type_no_demo. Update dispatches on m_nGameState, and Press moves the
 * player's turn on to a loss or to the level's end, where the lamps must be lit before the next
 * level is set up. m_nOrderIndex is shared by the demonstration and the player's turn, so it has
 * to return to 0 between them. Beams, pressed images and several pointers refer to the sprite
 * records or their pictures, so they are renewed with the level or the description.
 */
#include "minigames/set_e/QuicklyPress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kQuicklyPressHintOff = 0;

// The text's piece `index` (from 0) when split at `separator`, trimmed; empty when there is none.
std::string QuicklyPressPiece(const std::string& text, const char* separator, size_t index) {
    // With the text "1|2 x 3|1", separator "x" and index 1, the piece " 3|1" is trimmed to "3|1".
    std::vector<std::string> pieces;
    SplitString(pieces, text, separator);
    if (index >= pieces.size()) return {};
    std::string piece = pieces[index];
    const size_t first = piece.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // The last position cannot be missing, as a first non-blank character was found. For " ab "
    // first is 1 and last is 2, which gives a length of 2.
    return piece.substr(first, piece.find_last_not_of(" \t\r\n") - first + 1);
}

void QuicklyPressDrawMovie(IMoviePlayer* movie, const engVector& at, int alpha) {
    if (!movie) return;
    // Clamping comes before the narrowing cast; otherwise an alpha of 300 would wrap round to 44.
    movie->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
    movie->RenderAt(at, nullptr);
}

// The lose dialog's close: the game starts again from level 1.
void QuicklyPressLoseClosed(uintptr_t, uintptr_t data) {
    // The second argument carries the game's address as an integer, and zero becomes a null
    // pointer that is ignored.
    auto* game = reinterpret_cast<CQuicklyPress*>(data);
    if (!game) return;
    game->Reset();
    game->SetupLevel(game->m_nLevelNo);
}
}  // namespace

CQuicklyPress::~CQuicklyPress() {
    DestroyMovies();
    SetHintButtonState(kQuicklyPressHintOff);
}

void CQuicklyPress::DestroyMovies() {
    IParticleService* particles = GetMediaServices().particles;
    // Movies and emitter handles are kept in the sprite records themselves, so this must run while
    // the old records still exist.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyGameMovie(sprite.m_pMovie);
        if (particles && sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
    }
    for (IMoviePlayer** movie : {&m_pIdleMovie, &m_pGunMovie, &m_pTrapMovie, &m_pIntroMovie, &m_pLevelEndMovie})
        DestroyGameMovie(*movie);
}

bool CQuicklyPress::Init() { return TemplateGameInit(*this); }

bool CQuicklyPress::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CQuicklyPress::InitFromDescription(const std::string& fileName) {
    // Has to precede the base call, which reads the new description; the old movies and emitters
    // are reached through the old records.
    DestroyMovies();
    m_pSptPress = m_pPrevPressed = m_pLastHover = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    KeepDataSoundPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    FindDialogOnce(m_pLoseDialog, words.spec_obj_matrix, QuicklyPressLoseClosed);
    m_vCounts.clear();
    // Entry k counts from level 1: "3|4|5" asks for three presses on level 1 and five on level 3.
    if (!words.words.empty()) SplitToInts(m_vCounts, words.words, "|");
    // At most 4096 levels, buttons and order entries (here and below), a bound far above any game.
    if (m_vCounts.size() > kMostListItems) m_vCounts.resize(kMostListItems);
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Saved for each sprite, before the lamp test can skip the rest, because Reset puts every
        // sprite back to this position.
        sprite.m_vStartPosition = sprite.position;
        if (sprite.mutex != kLamp || !particles || sprite.particle_fx.empty()) continue;
        sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
        // A failed creation leaves a negative handle, which the update, draw and destroy code all
        // check for.
        if (sprite.particleFxEmitter < 0) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        particles->SetEmitterPosition(sprite.particleFxEmitter, Finite(sprite.particle_fx_delta.x),
                                      Finite(sprite.particle_fx_delta.y), true);
    }
    // A fresh set-up (also a restore's): the level's order is shown from its start.
    m_nGameState = words.type_no_demo ? kIntroMovie : kPause;
    m_fTimer = 0.0f;
    // Must be 0 before SetupLevel, which uses it to pick the first target. The level number is
    // left alone, so a restored level is kept.
    m_nOrderIndex = 0;
    SetupLevel(m_nLevelNo);
    m_pIdleMovie = MakeGameMovie(words.fire_anim);
    m_pGunMovie = MakeGameMovie(words.gun_anim);
    m_pTrapMovie = MakeGameMovie(words.trap_anim);
    TParam layer;
    // Without the parameter the trap movie goes before sprite 0. The idle movie's default of -1
    // lies outside the sprite walk, and Render then draws it behind the beams and sprites.
    m_nTrapLayer = FindParamGroup(words.params, "trap_anim_layer", layer) ? std::atoi(layer.value.c_str()) : 0;
    m_nIdleLayer = FindParamGroup(words.params, "idle_anim_layer", layer) ? std::atoi(layer.value.c_str()) : -1;
    StampGate();
    return read;
}

void CQuicklyPress::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // Lamps get this image too, but the SetupLevel call below gives them their lit or dark
        // one.
        SetSpriteImage(&sprite, kImageNormal);
        DestroyGameMovie(sprite.m_pMovie);
    }
    // Dropped so that StepIntroMovie makes the movie of level 1 instead of going on with a later
    // level's.
    DestroyGameMovie(m_pIntroMovie);
    // The trap movie is made only with the description, so it is rewound and not destroyed. Left
    // finished, it would end the next loss at once.
    if (m_pTrapMovie) m_pTrapMovie->Reset(false);
    m_fTimer = 0.0f;
    m_nTargetId = 0;
    // The index and the level number are set before SetupLevel, which reads the index for the
    // first target.
    m_nOrderIndex = 0;
    m_nLevelNo = 1;
    SetupLevel(m_nLevelNo);
    m_nGameState = words.type_no_demo ? kIntroMovie : kPause;
    m_bFinished = false;
}

// Update returns early once m_bFinished is set, so the state, timers and movies stop where they
// are.
bool CQuicklyPress::Skip() {
    m_bFinished = true;
    return true;
}

// If the intro state is still running, StepIntroMovie makes the movie again from its start on the
// next update.
void CQuicklyPress::OnDifficultyChanged() { DestroyGameMovie(m_pIntroMovie); }

// ---- levels ----

void CQuicklyPress::SetupLevel(int level) {
    // Builds everything that depends on the level number. The order is drawn at random, cut to the
    // level's count, replaced by a fixed order if there is one, and last filtered. Callers must
    // have set m_nOrderIndex already.
    m_vOrder.clear();
    m_vPressedImages.clear();
    m_vBeams.clear();
    // With no previous button, the first beam of the level starts at the level's kBeamStart
    // sprite.
    m_pPrevPressed = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Sequence 0 leaves the visibility as it is; a sprite with sequence 2 shows on level 2
        // alone.
        if (sprite.sequence != 0) sprite.visible = sprite.sequence == level;
        if (sprite.mutex == kButton) {
            SetSpriteImage(&sprite, kImageNormal);
            // For a button, a non-zero paint is the last level that shows it, and it overrules the
            // sequence: paint 3 means levels 1 to 3.
            if (sprite.paint != 0) sprite.visible = level <= sprite.paint;
        }
        // A lamp's paint is the level it stands for. On level 3 the lamps of levels 1 and 2 are
        // lit, and that of level 3 is dark.
        if (sprite.mutex == kLamp) SetSpriteImage(&sprite, sprite.paint < level ? kLampLit : kLampDark);
    }
    const int buttons = CountOf(words.gun_default_strings, static_cast<long>(kMostListItems));
    // Button ids are taken to run from 1, each entered once, so a random order has no repeats. A
    // fixed order may repeat a button.
    for (int id = 1; id <= buttons; ++id) m_vOrder.push_back(id);
    RandomShuffle(m_vOrder.begin(), m_vOrder.end());
    // Five buttons and a count of 3 leave three random ones. A count above the number of buttons
    // pads with 0, and the filter below drops entries that name no button. A level without a count
    // uses all the ids.
    if (level >= 1 && static_cast<size_t>(level) <= m_vCounts.size())
        m_vOrder.resize(static_cast<size_t>(CountOf(m_vCounts[static_cast<size_t>(level - 1)],
                                                    static_cast<long>(kMostListItems))),
                        0);
    // With "1|2x3|1|2" level 2 gets the order 3, 1, 2. The test on the level keeps level - 1 from
    // wrapping to a huge index.
    const std::string fixed = level >= 1 ? QuicklyPressPiece(words.bonus_matrix, "x", static_cast<size_t>(level - 1))
                                         : std::string();
    if (!fixed.empty()) {
        m_vOrder.clear();
        SplitToInts(m_vOrder, fixed, "|");
        if (m_vOrder.size() > kMostListItems) m_vOrder.resize(kMostListItems);
    }
    // An entry naming no button could never be pressed: it is left out of the order.
    const size_t given = m_vOrder.size();
    m_vOrder.erase(std::remove_if(m_vOrder.begin(), m_vOrder.end(),
                                  [this](int id) {
                                      const TSpriteStates* sprite = GetSpriteById(id);
                                      return !sprite || sprite->mutex != kButton;
                                  }),
                   m_vOrder.end());
    if (m_vOrder.size() != given) NoteBadData("order entries naming no button are left out");
    // Target 0 stands for none, and the kLightNext state then lights nothing.
    m_nTargetId = m_nOrderIndex < m_vOrder.size() ? m_vOrder[m_nOrderIndex] : 0;
}

// Works on the current level number, so it must be called before StepLevelEnd raises it.
void CQuicklyPress::LightLevelLamps() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kLamp && sprite.paint == m_nLevelNo) {
            // The old movie has to go, or StepSpriteMovies would play it to its end instead of
            // starting the one for the lighting image.
            DestroyGameMovie(sprite.m_pMovie);
            SetSpriteImage(&sprite, kLampLighting);
        }
}

TSpriteStates* CQuicklyPress::LevelSprite(int mutex) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == mutex && sprite.sequence == m_nLevelNo) return &sprite;
    return nullptr;
}

// Stretches one picture between two sprites. From (0,0) to (30,40) the length is 50 and the
// midpoint (15,20); a picture 25 wide gets an x scale of 2.
void CQuicklyPress::AddBeam(TSpriteStates& beam, const TSpriteStates& from, const TSpriteStates& to) {
    const engVector way = to.position - from.position;
    const Sprite* image = ShownSpriteImage(&beam);
    QuicklyPressBeam record;
    record.m_pSprite = &beam;
    record.m_fX = (from.position.x + to.position.x) / 2.0f;
    record.m_fY = (from.position.y + to.position.y) / 2.0f;
    record.m_fRotation = -DirectedAngle({1.0f, 0.0f}, way);
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    // Without a picture or a width the scale stays 1, which also avoids a division by zero.
    record.m_fScaleX = image && image->width > 0 ? length / image->width : 1.0f;
    if (m_vBeams.size() < kMostListItems) m_vBeams.push_back(record);
}

void CQuicklyPress::Press(TSpriteStates& button) {
    // The size is tested first, so the order is never read past its end.
    if (m_nOrderIndex >= m_vOrder.size() || button.id != m_vOrder[m_nOrderIndex]) {
        SetSpriteImage(&button, kImageWrong);
        PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        m_pPrevPressed = &button;
        // Without a trap movie StepLost measures its wait on this timer, which must therefore
        // start at 0.
        m_fTimer = 0.0f;
        m_nGameState = kLost;
        return;
    }
    ++m_nOrderIndex;
    // The normal picture is recorded, not the hover picture the button is probably showing now;
    // Render puts it at the point for this press.
    if (m_vPressedImages.size() < kMostListItems) m_vPressedImages.push_back(SpriteImageAt(&button, kImageNormal));
    const bool complete = m_nOrderIndex >= m_vOrder.size();
    if (complete) {
        LightLevelLamps();
        m_nGameState = kLevelEnd;
        // The level's end movie is a detour before kLevelEnd. If none is named or it cannot be
        // made, the state set above stands.
        const std::string movie = QuicklyPressPiece(words.hint_anim, "x", static_cast<size_t>(m_nLevelNo - 1));
        if (!movie.empty()) {
            DestroyGameMovie(m_pLevelEndMovie);
            m_pLevelEndMovie = MakeGameMovie(movie);
            if (m_pLevelEndMovie) m_nGameState = kLevelEndMovie;
        }
    }
    SetSpriteImage(&button, kImageRight);
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // The button's brush is the id of its beam sprite. If all buttons of a three-press level have
    // one, and the level has start and end sprites, four beams result: start to first, two between
    // buttons, and last to end.
    if (TSpriteStates* beam = button.brush != 0 ? GetSpriteById(button.brush) : nullptr) {
        const TSpriteStates* from = m_pPrevPressed ? m_pPrevPressed : LevelSprite(kBeamStart);
        if (from) AddBeam(*beam, *from, button);
        if (complete)
            if (const TSpriteStates* end = LevelSprite(kBeamEnd)) AddBeam(*beam, button, *end);
    }
    // Set last, because the beam above still needs the button pressed before this one.
    m_pPrevPressed = &button;
}

// ---- the frame ----

void CQuicklyPress::StepSpriteMovies(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_pMovie) {
            sprite.m_pMovie->Update(dt);
            // A finished movie is removed and the loop moves on, so a new one starts on the next
            // frame at the earliest. A sprite whose image still names an animation therefore plays
            // it over and over.
            if (sprite.m_pMovie->IsFinished()) {
                DestroyGameMovie(sprite.m_pMovie);
                // StepLevelEnd waits for this change from lighting to lit.
                if (sprite.mutex == kLamp && sprite.m_nImage == kLampLighting) SetSpriteImage(&sprite, kLampLit);
            }
            continue;
        }
        const std::string& name = TextAt(sprite.Animations, sprite.m_nImage);
        if (!name.empty()) sprite.m_pMovie = MakeGameMovie(name);
        // A lighting lamp without a movie is lit at once (also without an "Animations" list, or the
        // level's end would wait for it for ever).
        if (!sprite.m_pMovie && sprite.mutex == kLamp && sprite.m_nImage == kLampLighting)
            SetSpriteImage(&sprite, kLampLit);
    }
}

void CQuicklyPress::Update(float dt) {
    if (ModalDialogStops() || !InputGateOpen()) return;
    if (m_bFinished) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    // A lamp under the pointer counts as nothing, so it takes neither hover nor press; a sprite
    // beneath it is not looked for.
    if (under && under->mutex == kLamp) under = nullptr;
    if (m_pIdleMovie) m_pIdleMovie->Update(dt);
    if (m_pGunMovie) {
        m_pGunMovie->Update(dt);
        // Rewinding at the end makes the gun movie loop.
        if (m_pGunMovie->IsFinished()) m_pGunMovie->Reset(false);
    }
    // Hovering is held back while the order is shown, since it changes button images and would
    // disturb the lit ones.
    if (m_nGameState != kPause && m_nGameState != kDemonstration && m_nGameState != kIntroMovie &&
        m_nGameState != kLightNext)
        StepHover(under);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nGameState != kWon)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kLamp && sprite.paint >= m_nLevelNo && sprite.particleFxEmitter >= 0)
                particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    const float stepTime = SpeedOf(Finite(words.steam_time));
    switch (m_nGameState) {
        case kPause: StepPause(dt, stepTime); break;
        case kLightNext:
            // The demonstration state follows even when no sprite is found, so the step's time
            // still passes and the order moves on.
            m_pSptPress = m_nTargetId != 0 ? GetSpriteById(m_nTargetId) : nullptr;
            if (m_pSptPress) {
                PlayDataSound(m_pSptPress->user_sound_place, "m_pSptPress->m_srPlaceSound.c_str()");
                SetSpriteImage(m_pSptPress, kImageLit);
            }
            m_nGameState = kDemonstration;
            break;
        case kDemonstration: StepDemonstration(dt, stepTime); break;
        case kPlayerTurn:
            // The intro movie leads straight here without StepPause, so an empty order has to be
            // caught here as well.
            if (m_vOrder.empty()) {
                LightLevelLamps();
                m_nGameState = kLevelEnd;
            } else if (pointer.pressed && under && under->mutex == kButton) {
                Press(*under);
            }
            break;
        case kLost: StepLost(dt, stepTime); break;
        case kLevelEndMovie:
            if (m_pLevelEndMovie) m_pLevelEndMovie->Update(dt);
            if (!m_pLevelEndMovie || m_pLevelEndMovie->IsFinished()) {
                DestroyGameMovie(m_pLevelEndMovie);
                m_nGameState = kLevelEnd;
            }
            break;
        case kLevelEnd: StepLevelEnd(); break;
        case kIntroMovie: StepIntroMovie(dt); break;
        // Reached on the update after the last level's end; m_bFinished then stops all later
        // updates.
        case kWon:
            m_bFinished = true;
            completeFlag = true;
            break;
        default: break;
    }
    StepHintButton();
    // Stepped after the state switch, so lamps set to lighting in this frame get their movie, or
    // are lit, before it ends.
    if (!m_bFinished) StepSpriteMovies(dt);
}

void CQuicklyPress::StepHover(TSpriteStates* under) {
    // Only images below kImageHover are replaced, so a lit, right or wrong button keeps its
    // picture under the pointer. Sprites of mutex 0 do not react.
    if (under && under->mutex != 0 && under->m_nImage < kImageHover) SetSpriteImage(under, kImageHover);
    // The sprite just left goes back to normal if it was merely hovered. With CheckButtonNeed,
    // images numbered above kImageWrong are put back too.
    if (m_pLastHover && m_pLastHover != under &&
        (m_pLastHover->m_nImage < kImageLit || (words.CheckButtonNeed && m_pLastHover->m_nImage > kImageWrong)))
        SetSpriteImage(m_pLastHover, kImageNormal);
    SetCursorFromSprite(under);
    m_pLastHover = under;
}

// The pause before the demonstration; a level without an order ends at once.
void CQuicklyPress::StepPause(float dt, float stepTime) {
    if (m_vOrder.empty()) {
        NoteBadData("a level without an order ends at once");
        LightLevelLamps();
        m_nGameState = kLevelEnd;
        return;
    }
    m_fTimer += dt;
    if (m_fTimer > stepTime) {
        // The demonstration uses the same timer, so it is cleared before the first button is lit.
        m_fTimer = 0.0f;
        m_nGameState = kLightNext;
    }
}

// Each button of the order stays lit for a step's time; after the last the player's turn begins.
void CQuicklyPress::StepDemonstration(float dt, float stepTime) {
    m_fTimer += dt;
    if (m_fTimer <= stepTime) return;
    m_fTimer = 0.0f;
    // The button goes dark before the next is lit on a later update, so an order with the same
    // button twice in a row shows a short gap between the two.
    if (m_pSptPress) SetSpriteImage(m_pSptPress, kImageNormal);
    m_pSptPress = nullptr;
    // With three entries the index goes 0, 1, 2; then 2 + 1 is not below 3, and it returns to 0
    // for the player to start from the first entry.
    if (m_nOrderIndex + 1 < m_vOrder.size()) {
        m_nTargetId = m_vOrder[++m_nOrderIndex];
        m_nGameState = kLightNext;
    } else {
        m_nOrderIndex = 0;
        m_nGameState = kPlayerTurn;
    }
}

// The trap's movie (or, without one, a step's time) ends in the lose dialog or the reset.
void CQuicklyPress::StepLost(float dt, float stepTime) {
    bool over = false;
    if (m_pTrapMovie) {
        m_pTrapMovie->Update(dt);
        over = m_pTrapMovie->IsFinished();
    } else {
        m_fTimer += dt;
        over = m_fTimer > stepTime;
    }
    // The state stays kLost here; it is Reset, called directly or when the dialog closes, that
    // leaves it.
    if (over) ShowFoundDialogOrReset(m_pLoseDialog);
}

// Once every lamp of the level is lit the next level is set up; past "max_count" the game is won.
void CQuicklyPress::StepLevelEnd() {
    KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    // Lamps of other levels are passed over, so a level without a lamp of its own goes on at once.
    const bool lit = std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                 [this](const TSpriteStates& s) {
                                     return s.mutex != kLamp || s.paint != m_nLevelNo || s.m_nImage == kLampLit;
                                 });
    if (!lit) return;
    ++m_nLevelNo;
    m_nOrderIndex = 0;
    // Also runs for the level after the last one, which is how the final level's lamps count as
    // lit on the won screen.
    SetupLevel(m_nLevelNo);
    // With max_count 3, finishing level 3 raises the number to 4, which equals 3 + 1 and wins.
    m_nGameState = m_nLevelNo == words.max_count + 1 ? kWon : (words.type_no_demo ? kIntroMovie : kPause);
}

void CQuicklyPress::StepIntroMovie(float dt) {
    // The movie is made on the first step of this state and found again on later ones; entry 0 of
    // "strings" belongs to level 1.
    if (!m_pIntroMovie && m_nLevelNo >= 1 && static_cast<size_t>(m_nLevelNo) <= words.strings.size())
        m_pIntroMovie = MakeGameMovie(words.strings[static_cast<size_t>(m_nLevelNo - 1)]);
    if (m_pIntroMovie) m_pIntroMovie->Update(dt);
    // A level beyond "strings" has no intro movie: the player's turn begins at once.
    if (!m_pIntroMovie || m_pIntroMovie->IsFinished()) {
        // Destroyed so that the next level's intro is made afresh, and so that Render shows the
        // idle movie again.
        DestroyGameMovie(m_pIntroMovie);
        m_nOrderIndex = 0;
        m_nGameState = kPlayerTurn;
    }
}

// ---- drawing ----

void CQuicklyPress::DrawSprite(TSpriteStates& sprite, uint32_t colour) {
    if (!sprite.visible) return;
    const engVector at = m_vFieldOrigin + sprite.position;
    // An ordinary sprite is drawn below its movie. A slot token's picture is left for later and
    // goes above it.
    if (sprite.mutex != kSlotToken)
        if (Sprite* image = ShownSpriteImage(&sprite)) RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    QuicklyPressDrawMovie(sprite.m_pMovie, at, GetGameAlpha());
    // The token's picture is repeated at the listed points, one for each entry of the order, and
    // not at the sprite's own position. An order of five with three points shows three.
    if (sprite.mutex == kSlotToken)
        if (Sprite* image = ShownSpriteImage(&sprite))
            for (size_t i = 0; i < m_vOrder.size() && i < words.points.size(); ++i)
                RenderSprite(image, words.points[i].x, words.points[i].y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    IParticleService* particles = GetMediaServices().particles;
    // The same lamps as in Update: those of the current level and later ones, until the game is
    // won.
    if (sprite.mutex == kLamp && particles && sprite.paint >= m_nLevelNo && m_nGameState != kWon &&
        sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter))
        particles->RenderEmitter(sprite.particleFxEmitter);
}

void CQuicklyPress::Render() {
    const uint32_t colour = DrawColour();
    const int alpha = GetGameAlpha();
    // The idle movie gives way while the trap movie plays after a loss, and comes back when that
    // has finished.
    const bool idleShows = !(m_nGameState == kLost && m_pTrapMovie && !m_pTrapMovie->IsFinished());
    if (m_nIdleLayer < 0 && idleShows && !m_pIntroMovie) QuicklyPressDrawMovie(m_pIdleMovie, words.fire_position, alpha);
    // mend: a beam goes at the field origin plus its midpoint, as the buttons it joins do: its
    // midpoint is taken from their positions in field terms, and drawn without the origin it would
    // stand one origin away from them.
    for (const QuicklyPressBeam& beam : m_vBeams)
        if (Sprite* image = ShownSpriteImage(beam.m_pSprite))
            RenderSprite(image, m_vFieldOrigin.x + beam.m_fX, m_vFieldOrigin.y + beam.m_fY, beam.m_fRotation,
                         beam.m_fScaleX, beam.m_fScaleY, &colour);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The layer movies go before their sprite in the walk over the visible sprites: a hidden sprite
    // takes its layer's movie out with it.
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!sprites[i].visible) continue;
        // The layer number is an index into the sprite list, so the movie lies above the sprites
        // before it and below the sprite at that index.
        if (static_cast<int>(i) == m_nTrapLayer && m_nGameState == kLost && m_pTrapMovie && !m_pTrapMovie->IsFinished())
            QuicklyPressDrawMovie(m_pTrapMovie, words.arroy_pos, alpha);
        if (static_cast<int>(i) == m_nIdleLayer && idleShows) QuicklyPressDrawMovie(m_pIdleMovie, words.fire_position, alpha);
        // Sprites with render_up are left to RenderInterface, which draws them in its own pass.
        if (!sprites[i].render_up) DrawSprite(sprites[i], colour);
    }
    QuicklyPressDrawMovie(m_pGunMovie, words.gun_delta_pos, alpha);
    // The n-th correct press fills the n-th point, over any slot token drawn there; presses beyond
    // the last point are not shown.
    for (size_t i = 0; i < m_vPressedImages.size() && i < words.points.size(); ++i)
        if (m_vPressedImages[i])
            RenderSprite(m_vPressedImages[i], words.points[i].x, words.points[i].y, 0.0f, 1.0f, 1.0f, &colour);
    if (m_pIntroMovie && !m_pIntroMovie->IsFinished()) {
        m_pIntroMovie->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
        m_pIntroMovie->Render();
    }
    if (m_pLevelEndMovie && !m_pLevelEndMovie->IsFinished()) {
        m_pLevelEndMovie->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
        m_pLevelEndMovie->Render();
    }
    // A non-empty back_translate_1 draws the idle movie once more, on top of all that was drawn
    // here before it.
    if (m_nIdleLayer < 0 && idleShows && !words.back_translate_1.empty())
        QuicklyPressDrawMovie(m_pIdleMovie, words.fire_position, alpha);
}

void CQuicklyPress::RenderInterface() {
    // The base interface goes first, so the render_up sprites lie above it.
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    const uint32_t colour = DrawColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.render_up) DrawSprite(sprite, colour);
}
