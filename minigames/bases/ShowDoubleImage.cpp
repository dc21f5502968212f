/*
 * Plays the card game as a state machine: each frame Update finds the sprite under the pointer,
 * and m_iState picks one step, which handles a click, times and judges an open pair, or glides a
 * reshuffle. m_pFirstCard and m_pSecondCard hold the pair under way and point into
 * words.Sprites_Desc_States, so they must be cleared before that list is read again. A card's
 * m_nImage is what the rules go by and changes at once; paint and drawAlpha only describe the
 * visible turn, which Render advances. A wrong pair goes through the description's options in a
 * fixed order, and some of them end the frame early.
 */
#include "minigames/bases/ShowDoubleImage.h"

#include <algorithm>
#include <cstddef>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "gui/TextBox.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {
constexpr double kShowDoubleImagePi = 3.1415927;
constexpr float kShowDoubleImageOpaque = 255.0f;
constexpr float kShowDoubleImageSlowest = 0.001f;

// Puts alpha in the top byte over white, so 128 gives 0x80FFFFFF. Without the clamp 256 would be
// shifted out to 0 and draw nothing.
uint32_t ShowDoubleImageWhite(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }
}  // namespace

CShowDoubleImage::CShowDoubleImage() = default;

CShowDoubleImage::~CShowDoubleImage() {
    // The sprites hold plain pointers to their players, so destroying the list alone would not
    // release them.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyMovie(sprite.m_pMovie);
        DestroyMovie(sprite.m_pMovie2);
    }
    if (ISoundService* sounds = GetMediaServices().sound) {
        if (m_pUserSoundChannel) sounds->Stop(m_pUserSoundChannel.get());
        if (m_pBonusSoundChannel) sounds->Stop(m_pBonusSoundChannel.get());
    }
}

bool CShowDoubleImage::Init() { return TemplateGameInit(*this); }

bool CShowDoubleImage::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

float CShowDoubleImage::StartAngle(const TSpriteStates& sprite) {
    // For example 90 degrees gives about 1.571, and -90 gives -1.571, which the wrap turns into
    // about 4.712.
    float angle = static_cast<float>(static_cast<double>(sprite.first_angle) * kShowDoubleImagePi / 180.0);
    WrapAngle(angle);
    return angle;
}

void CShowDoubleImage::DestroyMovie(IMoviePlayer*& player) {
    if (player) GetMovieManager().DestroyMovie(player);
    // The parameter is a reference to the sprite's own field, so clearing it makes a second call
    // harmless and lets the drawing code test for null.
    player = nullptr;
}

void CShowDoubleImage::MakeMovie(IMoviePlayer*& player, const std::string& name) {
    // The old player goes first even when the new name is empty, so a sprite never holds on to a
    // movie it no longer names.
    DestroyMovie(player);
    if (name.empty()) return;
    player = GetMovieManager().CreateMovie(name);
    if (!player) return;
    player->Reset(false);
    player->Update(0.0f);
}

bool CShowDoubleImage::InitFromDescription(const std::string& fileName) {
    // mend: the list is read anew, so the movies of the last one go first and no card of it stays
    // open or shuffling: as written their players would run on undestroyed, and the pointers into the
    // last list would be read after it is gone.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyMovie(sprite.m_pMovie);
        DestroyMovie(sprite.m_pMovie2);
    }
    m_pFirstCard = m_pSecondCard = m_pHoverSprite = nullptr;
    m_vShuffleCards.clear();
    m_vShuffleTargets.clear();
    m_iState = kPlaying;
    // A failed read does not stop the set-up: the steps below still run on whatever the list
    // holds, and the result is returned at the end.
    const bool read = ForwardInitFromDescription(*this, fileName);
    // The box is built once and only when a font is named; a later set-up keeps the existing one.
    // RenderCaption treats a missing box as no caption.
    if (!m_pCaptionBox && !words.divide_anim_arroy.empty()) {
        m_pCaptionBox = std::make_unique<CTextBox>();
        m_pCaptionBox->SetStyle(words.back_counter_check_spt1);
        m_pCaptionBox->SetFont(words.divide_anim_arroy);
        const int width = static_cast<int>(Finite(words.fire_position.x));
        const int height = static_cast<int>(Finite(words.fire_position.y));
        m_pCaptionBox->layoutBounds.right = m_pCaptionBox->bounds.right = width;
        m_pCaptionBox->layoutBounds.bottom = m_pCaptionBox->bounds.bottom = height;
        m_pCaptionBox->SetPosition(Finite(words.arroy_pos.x), Finite(words.arroy_pos.y));
    }
    FindDialogOnce(m_pDialog, words.spec_obj_matrix, &CShowDoubleImage::OnDialogClosed);
    RelinkParentsByMutex(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        MakeMovie(sprite.m_pMovie2, sprite.movie2);
        sprite.m_fAngle = StartAngle(sprite);
    }
    // Has to follow the reading of the list, because it stores a pointer to one of its sprites.
    if (words.blink_mg_objects_particle) OpenRandomCard();
    StampGate();
    return read;
}

void CShowDoubleImage::Reset() {
    // Found cards are turned down along with the rest, so every card can be drawn again by
    // OpenRandomCard below. The movie of a found pair is removed, while "movie2" starts afresh.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageDown);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = StartAngle(sprite);
        sprite.m_fScale = 1.0f;
        sprite.visible = true;
        sprite.paint = kTurnNone;
        DestroyMovie(sprite.m_pMovie);
        MakeMovie(sprite.m_pMovie2, sprite.movie2);
    }
    m_iState = kPlaying;
    // Cleared before a card is opened, since OpenRandomCard writes the first card and leaves it
    // untouched when there is no candidate.
    m_pFirstCard = m_pSecondCard = m_pHoverSprite = nullptr;
    if (words.blink_mg_objects_particle) OpenRandomCard();
}

bool CShowDoubleImage::CheckSolved() {
    // A list without any card that counts is therefore solved from the start. A "min_height" of
    // 0.5 still counts, 1 does not.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsCard(&sprite) && sprite.min_height < 1.0f && !sprite.active_factor && sprite.m_nImage != kImageFound)
            return false;
    return true;
}

void CShowDoubleImage::OpenRandomCard() {
    std::vector<TSpriteStates*> candidates;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsCard(&sprite) || sprite.m_nImage >= kImageFound) continue;
        // A "height" of 0 means no group, so every unfound card stays in the draw.
        if (words.height != 0 && sprite.need_delta_first_angle != words.height) continue;
        SetSpriteImage(&sprite, kImageDown);
        candidates.push_back(&sprite);
    }
    if (candidates.empty()) return;
    RandomShuffle(candidates.begin(), candidates.end());
    m_pFirstCard = candidates.front();
    SetSpriteImage(m_pFirstCard, kImageOpen);
    // The card counts as open from here on; paint only starts the visible turn in RenderCard.
    m_pFirstCard->paint = kTurnFadeOut;
}

void CShowDoubleImage::ShrinkFoundCards(float dt) {
    // The test lets a scale of exactly 0 take one more step: with dt 0.25 it runs 1, 0.75, 0.5,
    // 0.25, 0, -0.25 and then rests.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_nImage == kImageFound && !(sprite.m_fScale < 0.0f)) sprite.m_fScale -= dt;
}

void CShowDoubleImage::ShowDialogOrReset() { ShowFoundDialogOrReset(m_pDialog); }

void CShowDoubleImage::OnDialogClosed(uintptr_t, uintptr_t data) {
    auto* game = reinterpret_cast<CShowDoubleImage*>(data);
    if (!game) return;
    game->Reset();
    // Must come after Reset, which sets kPlaying. Update answers this state by stamping the gate
    // again before it takes clicks.
    game->m_iState = kAfterDialog;
}

int CShowDoubleImage::MoveShuffledCards(float dt) {
    // Cards and targets are paired by index, so the shorter list sets the limit.
    const size_t count = std::min(m_vShuffleCards.size(), m_vShuffleTargets.size());
    // mend: a speed below a thousandth (0 and below 0 too) lands the cards at once, with one log line:
    // the game waits on the reshuffle, and as written a card of no speed would never arrive, one of a
    // speed below 0 would glide away for ever, and one far below any speed a game needs (at a thousandth a
    // card takes most of an hour to cross the field) would hold the game as long.
    const float raw = SpeedOf(words.steam_time);
    const float speed = raw < kShowDoubleImageSlowest ? 0.0f : raw;
    if (speed == 0.0f && count > 0) NoteBadData("no speed for steam_time; reshuffled cards land at once");
    int moving = 0;
    for (size_t i = 0; i < count; ++i) {
        engVector& position = m_vShuffleCards[i]->position;
        if (speed == 0.0f)
            position = m_vShuffleTargets[i];
        else if (MoveTowards(position, m_vShuffleTargets[i], speed, &dt))
            ++moving;
    }
    // Zero tells Update that the reshuffle is over; cards that land at once are not counted, so
    // play resumes in the same frame.
    return moving;
}

// ---- the frame ----

void CShowDoubleImage::Update(float dt) {
    // false: a wrong pair ended the frame. Before the gate opens and under a modal dialog the frame
    // goes on at the solved state's step and the movies.
    bool frameGoesOn = true;
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hovered = FindRotatedVisibleSpriteAt(mouse);
        SetCursorFromSprite(hovered);
        StepHover(hovered);
        KeepLoopsPlaying();
        if (!words.words.empty()) ShrinkFoundCards(dt);
        // The solved state has no case of its own, so clicks on cards no longer do anything after
        // the win.
        switch (m_iState) {
            case kPlaying: StepClick(hovered, host.KeyWentUp(kLeftButton)); break;
            case kAfterDialog:
                m_iState = kPlaying;
                StampGate();
                break;
            case kReshuffling:
                if (MoveShuffledCards(dt) == 0) {
                    m_iState = kPlaying;
                    m_vShuffleCards.clear();
                    m_vShuffleTargets.clear();
                    // The automatic card waits until the glide has ended, because StartReshuffle
                    // leaves no first card behind.
                    if (words.blink_mg_objects_particle) OpenRandomCard();
                }
                break;
            case kPairOpen: frameGoesOn = StepPairOpen(dt); break;
            default: break;
        }
        if (frameGoesOn) m_vLastMousePos = mouse;
    }
    if (frameGoesOn) {
        // completeFlag keeps the win sound to a single play, as m_iState stays kSolved in later
        // frames.
        if (m_iState == kSolved && !completeFlag) {
            completeFlag = true;
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        }
        AdvanceMovies(dt);
    }
    StepHintButton();
}

void CShowDoubleImage::StepHover(TSpriteStates* hovered) {
    // Only a face-down card (1) is raised to the hover picture (2); open (3) and found (4) cards
    // keep theirs.
    if (IsCard(hovered) && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageOpen)
        SetSpriteImage(m_pHoverSprite, kImageDown);
    // Stored last, because the test above needs the sprite of the previous frame to turn it back.
    m_pHoverSprite = hovered;
}

void CShowDoubleImage::KeepLoopsPlaying() {
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds) return;
    // A held handle prevents a second start. If Play gives back an empty handle, the next frame
    // tries again.
    if (!m_pUserSoundChannel && !words.user_sound1.empty())
        m_pUserSoundChannel = sounds->Play(words.user_sound1, true, "m_Description.m_srUserSound1");
    if (!m_pBonusSoundChannel && !words.bonus_matrix.empty())
        m_pBonusSoundChannel = sounds->Play(words.bonus_matrix, true, "m_Description.m_srBonusChars");
}

void CShowDoubleImage::StepClick(TSpriteStates* hovered, bool click) {
    // Armed on each playing frame, so the next open pair gets its sound exactly once.
    m_bPairSoundPending = true;
    if (!IsCard(hovered) || hovered->m_nImage >= kImageFound || !click) return;
    // A card the game opened itself cannot be closed by clicking it; without automatic opening,
    // the same click reaches the equality test below.
    if (words.blink_mg_objects_particle && hovered == m_pFirstCard) return;
    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    SetSpriteImage(hovered, kImageOpen);
    hovered->paint = kTurnFadeOut;
    if (!m_pFirstCard)
        m_pFirstCard = hovered;
    else if (!m_pSecondCard)
        m_pSecondCard = hovered;
    if (!m_pFirstCard || !m_pSecondCard) return;
    // Clicking one card twice closes it: the first click makes it the first card, the second makes
    // it the second card too, and both are let go. The alpha is restored because the turn may be
    // cut off halfway.
    if (m_pFirstCard == m_pSecondCard) {
        SetSpriteImage(hovered, kImageDown);
        hovered->paint = kTurnNone;
        hovered->drawAlpha = kShowDoubleImageOpaque;
        m_pFirstCard = m_pSecondCard = nullptr;
        return;
    }
    m_iState = kPairOpen;
    m_fPairTimer = Finite(words.pause_time);
}

bool CShowDoubleImage::StepPairOpen(float dt) {
    // Without two cards there is nothing to judge, so play simply resumes.
    if (!m_pFirstCard || !m_pSecondCard) {
        m_iState = kPlaying;
        return true;
    }
    const bool match = m_pFirstCard->sequence == m_pSecondCard->sequence;
    // A "pause_time" of 0 leaves the timer at 0, so such a pair is judged without its sound.
    if (m_fPairTimer > 0.0f && m_bPairSoundPending) {
        if (match)
            KeepDataSoundPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
        else
            KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        m_bPairSoundPending = false;
    }
    m_fPairTimer -= dt;
    // The timer has to fall below 0: a pause of 1 with dt 0.25 reaches exactly 0 on the fourth
    // frame and is judged on the fifth.
    if (!(m_fPairTimer < 0.0f)) return true;
    m_bPairSoundPending = true;
    if (match) {
        JudgeMatch();
        // Returning true lets Update handle a win in this same frame.
        return true;
    }
    return JudgeMismatch();
}

void CShowDoubleImage::JudgeMatch() {
    for (TSpriteStates* card : {m_pFirstCard, m_pSecondCard}) MakeMovie(card->m_pMovie, card->movie);
    // Both cards are marked found before the next card is drawn and before the solved test, so
    // neither can be opened again and both count towards the win.
    SetSpriteImage(m_pFirstCard, kImageFound);
    SetSpriteImage(m_pSecondCard, kImageFound);
    m_pFirstCard = m_pSecondCard = nullptr;
    if (words.blink_mg_objects_particle) OpenRandomCard();
    m_iState = CheckSolved() ? kSolved : kPlaying;
}

bool CShowDoubleImage::JudgeMismatch() {
    for (TSpriteStates* card : {m_pFirstCard, m_pSecondCard}) {
        card->paint = kTurnNone;
        SetSpriteImage(card, kImageDown);
    }
    m_pFirstCard = m_pSecondCard = nullptr;
    // The order sets the priority: a full restart beats a reshuffle, and a reshuffle beats the
    // group dialog. Returning false makes Update skip the movies for this frame.
    if (!words.back_translate_1.empty()) {
        Reset();
        return false;
    }
    if (words.CheckButtonNeed) {
        StartReshuffle();
        return false;
    }
    if (words.blink_mg_objects_particle) OpenRandomCard();
    if (words.type_no_demo) TurnEveryCardDown();
    if (words.height != 0) {
        ShowDialogOrReset();
        return false;
    }
    m_iState = CheckSolved() ? kSolved : kPlaying;
    return true;
}

void CShowDoubleImage::TurnEveryCardDown() {
    // Covers scenery as well as cards. Unlike Reset, it leaves positions, angles and the "movie2"
    // players alone.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyMovie(sprite.m_pMovie);
        SetSpriteImage(&sprite, kImageDown);
        sprite.drawAlpha = kShowDoubleImageOpaque;
        sprite.visible = true;
        sprite.m_fScale = 1.0f;
    }
}

void CShowDoubleImage::StartReshuffle() {
    m_vShuffleCards.clear();
    m_vShuffleTargets.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Found movies end here for every sprite, whether or not its card takes part in the
        // reshuffle.
        DestroyMovie(sprite.m_pMovie);
        if (words.type_no_demo) {
            SetSpriteImage(&sprite, kImageDown);
            sprite.drawAlpha = kShowDoubleImageOpaque;
            sprite.visible = true;
            sprite.m_fScale = 1.0f;
        }
        // Cards held back by "accept_good_state" give neither themselves nor their place. Found
        // cards join only with "type_no_demo", which has just turned them down.
        if (IsCard(&sprite) && !sprite.accept_good_state && (sprite.m_nImage < kImageFound || words.type_no_demo)) {
            m_vShuffleCards.push_back(&sprite);
            m_vShuffleTargets.push_back(sprite.position);
        }
    }
    // Only the places are shuffled, so the cards share out the same spots: places A, B, C may
    // become B, C, A. A card can also draw its own place and stay put.
    RandomShuffle(m_vShuffleTargets.begin(), m_vShuffleTargets.end());
    m_iState = kReshuffling;
}

void CShowDoubleImage::AdvanceMovies(float dt) {
    IMoviePlayer* last = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Neighbouring sprites that share a player advance it once; only the player advanced last
        // is remembered.
        if (sprite.m_pMovie && sprite.m_pMovie != last) {
            sprite.m_pMovie->Update(dt);
            last = sprite.m_pMovie;
        }
        if (sprite.m_pMovie2) sprite.m_pMovie2->Update(dt);
    }
}

// ---- drawing ----

void CShowDoubleImage::Render() {
    const uint32_t plain = DrawColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        RenderCaption(sprite);
        RenderCard(sprite, plain);
        const engVector at = m_vFieldOrigin + sprite.position + sprite.icon_position;
        // Movies are drawn straight after their own sprite, so sprites later in the list can cover
        // them. A finished movie is kept but not drawn.
        for (IMoviePlayer* player : {sprite.m_pMovie, sprite.m_pMovie2})
            if (player && !player->IsFinished()) player->RenderAt(at, nullptr);
    }
}

void CShowDoubleImage::RenderCaption(const TSpriteStates& sprite) {
    if (!(sprite.velocity_angle > 0.0f) || !m_pCaptionBox || words.iterations_matrix.empty()) return;
    const Localization& texts = GetLocalization();
    // Two look-ups are made: the text found under "iterations_matrix" is itself a key, and the
    // text under that key is shown.
    const std::string token = ToNarrow(texts.GetText(words.iterations_matrix.c_str()));
    m_pCaptionBox->SetText(texts.GetText(token.c_str()));
    if (sprite.max_height > 0.0f) m_pCaptionBox->SetScale(Finite(sprite.max_height, 1.0f));
    m_pCaptionBox->Render();
}

void CShowDoubleImage::RenderCard(TSpriteStates& sprite, uint32_t plain) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    const engVector at = m_vFieldOrigin + sprite.position;
    auto draw = [&](Sprite* picture, uint32_t colour) {
        if (picture) RenderSprite(picture, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    // Scenery, resting cards and found cards take the plain path with slot 0. Only a turning card
    // picks its face by number below.
    if (!IsCard(&sprite) || sprite.paint == kTurnNone || sprite.m_nImage >= kImageFound) {
        if (sprite.visible && !images.empty()) draw(images[0], plain);
        return;
    }
    // Render receives no dt, so the turn reads the frame time itself and advances only when the
    // card is drawn.
    const float dt = CoreFrameTime();
    // Nothing waits on the turning fade (the pair is judged after "pause_time" whatever it shows):
    // at a "step" of 0 it holds and below 0 it fades the other way, at the speed the data gives.
    const float fade = Finite(words.step);
    const auto faded = [&] {
        const float alpha = std::clamp(sprite.drawAlpha, 0.0f, kShowDoubleImageOpaque);
        // The lower of the two alphas wins: a card at 200 in a game faded to 128 is drawn at 128.
        return ShowDoubleImageWhite(std::min(static_cast<int>(alpha), GetGameAlpha()));
    };
    if (sprite.paint == kTurnFadeOut) {
        // A false result ends this half of the turn. At a "step" of 510 the 255 alpha levels take
        // half a second, so the whole turn lasts about one second.
        if (!ApproachValueLinear(sprite.drawAlpha, 0.0f, fade, dt)) sprite.paint = kTurnFadeIn;
        if (words.step > kNoFadeOutStep) {
            sprite.drawAlpha = 1.0f;
            if (sprite.visible && !images.empty()) draw(images[0], plain);
        } else if (sprite.visible && images.size() >= 3) {
            draw(images[kImageHover], faded());
        }
    } else if (sprite.paint == kTurnFadeIn) {
        if (!ApproachValueLinear(sprite.drawAlpha, kShowDoubleImageOpaque, fade, dt)) sprite.paint = kTurnNone;
        if (sprite.visible && images.size() >= 4) draw(images[kImageOpen], faded());
    }
}

// ---- state ----

std::optional<std::string> CShowDoubleImage::SaveState() { return SaveEmptyState(); }

// The text is read as the empty state and kept nowhere: a restored game starts from its first cards.
bool CShowDoubleImage::LoadState(const char* text) {
    const bool read = text && LoadEmptyState(text);
    // Judged from the cards as they stand, even when the text is null or cannot be read.
    completeFlag = CheckSolved();
    return read;
}
