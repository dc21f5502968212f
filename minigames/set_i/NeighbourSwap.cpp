/*
 * Runs a puzzle in which pieces change places, turn, or shift along numbered slots until each
 * stands at its place and angle. Update passes the frame to StepHover, then to StepIdle for clicks
 * or to StepFrame for the motion under way. A click sets targets on the pieces and a state in
 * m_nGameState; the matching step moves them, and Evaluate then judges the field and picks the
 * next state. Evaluate also sets looks, sounds and counts, and later steps read the looks it left.
 * Toggle, hover, chosen and moving pointers all lead into the sprite list, so a new reading drops
 * them.
 */
#include "minigames/set_i/NeighbourSwap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/GuiHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kNeighbourSwapHintOff = 0;
// The description gives angles in whole degrees, while the sprites' m_fAngle and m_fTargetAngle
// are in radians.
constexpr float kNeighbourSwapDegree = 3.1415927f / 180.0f;
constexpr float kNeighbourSwapPageSwitch = 5.0f;
constexpr float kNeighbourSwapNearPoint = 10.0f;
constexpr float kNeighbourSwapPageSource = 25.0f;
constexpr float kNeighbourSwapFlatSwap = 5.0f;
// From this speed on, a piece's own "speed" is replaced by "time_gun_spawn" on the way home in
// StepSolving.
constexpr float kNeighbourSwapGunSpeedFrom = 100.0f;
constexpr int kNeighbourSwapLeftButton = 1;
constexpr int kNeighbourSwapOverlayLine = 25;
constexpr float kNeighbourSwapRadToDeg = 57.295776f;

// The "mutex" tells the kind of a sprite: 1 to 99 are the pieces that are moved and judged, and
// the controls, indicators and counters are told apart by constants of the class.
bool NeighbourSwapIsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
bool NeighbourSwapIsPickable(const TSpriteStates& sprite) {
    return NeighbourSwapIsPiece(sprite) || sprite.mutex == CSwapObject_4::kButtonMutex ||
           sprite.mutex == CSwapObject_4::kToggleMutex || sprite.mutex == CSwapObject_4::kPaintMutex;
}
float NeighbourSwapRadians(int degrees) { return static_cast<float>(degrees) * kNeighbourSwapDegree; }

// The "mutex" a stored pair names: the number cut to a whole one; 0 (no piece) for none.
int NeighbourSwapMutexOf(float value) {
    // Tested before the cast, because casting a float beyond the int range, or no number, is
    // undefined. 7.9 gives 7; 3.0e9 gives 0.
    if (!std::isfinite(value) || std::fabs(value) > 2.0e9f) return 0;
    return static_cast<int>(value);
}

// Entry `index` of the list when it lies inside, else null.
Sprite* NeighbourSwapImageAt(const std::vector<Sprite*>& images, long long index) {
    // The index is a long long, so that a page number multiplied by the page size can be
    // range-checked here without overflowing first.
    return index >= 0 && index < static_cast<long long>(images.size()) ? images[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

CSwapObject_4::CSwapObject_4() = default;

CSwapObject_4::~CSwapObject_4() {
    DestroyMovies();
    SetHintButtonState(kNeighbourSwapHintOff);
}

bool CSwapObject_4::Init() {
    if (PagedMode())
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            SetImagePage(sprite, sprite.sequence);
            // Keeps the page the piece starts with: swaps change "sequence", and Reset goes back
            // to this number.
            sprite.m_nCounter = sprite.sequence;
        }
    TemplateGameInit(*this);
    return true;
}

bool CSwapObject_4::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CSwapObject_4::DestroyMovies() {
    DestroyGameMovie(m_pFireMovie);
    DestroyGameMovie(m_pFinalMovie);
    ClearAnimationMovies();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

// ---- set-up ----

bool CSwapObject_4::InitFromDescription(const std::string& fileName) {
    // Must come before the reading, since the sprites that own the movies are replaced by it and
    // their pointers would be lost.
    DestroyMovies();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pSwapObject1 = m_pSwapObject2 = m_pHoverSprite = nullptr;
    m_lstMoving.clear();
    m_vToggleSprites.clear();
    m_nGameState = kIdle;
    m_bInputReady = false;
    m_bMoviePlaying = false;
    m_fSkipPause = 0.0f;
    m_nLastCount = 0;
    m_pFinalMovie = MakeGameMovie(words.gun_anim);
    // Put through Finite once here, so that the win countdown, which is loaded from it again
    // later, never starts from something that is no number.
    words.prompt_time_max_limit = Finite(words.prompt_time_max_limit);
    m_fWinDelay = words.prompt_time_max_limit;
    words.step = Finite(words.step);
    // "step" is the greatest distance at which ClickPiece lets two pieces swap; at 0 two pieces in
    // different places could never do so.
    if (words.step == 0.0f) words.step = 1.0f;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kCounterMutex) continue;
        if (sprite.mutex == kIndicatorMutex && !sprite.movie.empty()) {
            sprite.m_pMovie = MakeGameMovie(sprite.movie);
            // An indicator's movie stands at its own offset from the field origin, unlike those of
            // RemakeMovie, which stand at the sprite's position.
            if (sprite.m_pMovie) sprite.m_pMovie->SetPosition(m_vFieldOrigin + sprite.particle_fx_highlight_delta);
        }
        sprite.m_fAngle = sprite.m_fTargetAngle = NeighbourSwapRadians(sprite.first_angle);
        // An "angles" of 1 stands for no turn, so such a piece does not creep round by one degree
        // at each swap.
        if (sprite.angles == 1) sprite.angles = 0;
        // These pointers stay good because the list is not resized after the reading; the next
        // reading clears them.
        if (sprite.mutex == kToggleMutex) m_vToggleSprites.push_back(&sprite);
        if (PagedMode()) {
            SetImagePage(sprite, sprite.sequence);
            sprite.m_nCounter = sprite.m_nValue = sprite.sequence;
        }
    }
    // The sprites that share the last toggle's "paint" begin with their two sets of looks
    // exchanged.
    if (!m_vToggleSprites.empty()) ExchangeLooksOfPaint(m_vToggleSprites.back()->paint);
    if (MatrixMode())
        for (TSpriteStates* toggle : m_vToggleSprites) toggle->accept_good_state = true;
    if (!m_pFireMovie) m_pFireMovie = MakeGameMovie(words.fire_anim);
    Evaluate();
    StampGate();
    return read;
}

void CSwapObject_4::Reset() {
    // Has to run before the loop: a "paint" other than 0 is the sole sign that a piece's looks are
    // exchanged, and the loop overwrites it.
    ClearPaintedPieces();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        // "id" is the slot a sprite holds in hard mode. MoveToLastSlot passes it around, and at
        // the start it equals the "mutex".
        sprite.id = sprite.mutex;
        sprite.accept_good_state = false;
        sprite.visible = true;
        sprite.paint = sprite.first_state;
        sprite.m_fAngle = sprite.m_fTargetAngle = NeighbourSwapRadians(sprite.first_angle);
        if (PagedMode()) SetImagePage(sprite, sprite.m_nCounter);
        if (sprite.angles == 1) sprite.angles = 0;
        if (sprite.mutex == kPaintMutex) sprite.paint = 0;
    }
    ClearAnimationMovies();
    m_bMoviePlaying = false;
    m_nGameState = kIdle;
    m_pSwapObject1 = m_pSwapObject2 = m_pHoverSprite = nullptr;
    // Mend: a swap cut short by the reset is let go. Kept, the next swap would move its pieces on to
    // the old swap's ends, and a save would put them there: an arrangement the player never made.
    m_lstMoving.clear();
    for (TSpriteStates* toggle : m_vToggleSprites) {
        toggle->paint = toggle->first_state;
        ExchangeLooksOfPaint(toggle->paint);
        ExchangeLooksOfOtherPaints(toggle->paint);
    }
    Evaluate();
}

// ---- looks ----

TSpriteStates* CSwapObject_4::SetSpriteImage(TSpriteStates* sprite, int index) {
    if (!sprite) return sprite;
    CTemplateMiniGame::SetSpriteImage(sprite, index);
    std::vector<Sprite*>& over = sprite->m_vImages[TSpriteStates::kOverList];
    // The drawing takes entry 0 of either list as the current look, so the choice is copied there
    // in the "over" list too. A list too short for the index keeps its old entry.
    if (index >= 0 && static_cast<size_t>(index) < over.size()) over[0] = over[static_cast<size_t>(index)];
    sprite->m_nImage = index;
    return sprite;
}

// Copies entries kPageSize * page + k onto entries k, for both lists. The front entries are thus a
// working copy: page 0 is overwritten by the first other page, and asking for it later copies the
// front onto itself. Entries beyond the list are left alone, but "sequence" takes the new page in
// any case.
void CSwapObject_4::SetImagePage(TSpriteStates& sprite, int page) {
    if (sprite.mutex == kCounterMutex) return;
    for (const int list : {TSpriteStates::kStatesList, TSpriteStates::kOverList}) {
        std::vector<Sprite*>& images = sprite.m_vImages[list];
        const long long size = static_cast<long long>(images.size());
        for (long long k = 0; k < kPageSize; ++k) {
            const long long from = static_cast<long long>(kPageSize) * page + k;
            if (k < size && from >= 0 && from < size) images[static_cast<size_t>(k)] = images[static_cast<size_t>(from)];
        }
    }
    sprite.sequence = page;
}

void CSwapObject_4::ExchangeLooks(TSpriteStates& sprite) {
    // Names and images are exchanged together, so that an index into "States" still belongs to the
    // same image. Doing it twice restores the first look.
    std::swap(sprite.States, sprite.States_Over);
    std::swap(sprite.m_vImages[TSpriteStates::kStatesList], sprite.m_vImages[TSpriteStates::kOverList]);
}

void CSwapObject_4::RemakeMovie(TSpriteStates& sprite) {
    if (sprite.movie.empty()) return;
    DestroyGameMovie(sprite.m_pMovie);
    sprite.m_pMovie = MakeGameMovie(sprite.movie);
    // The movie is placed once, where the sprite stands now; it does not follow a later move by
    // itself.
    if (sprite.m_pMovie) sprite.m_pMovie->SetPosition(m_vFieldOrigin + sprite.position);
}

void CSwapObject_4::PaintRandomPieces(int least, int greatest) {
    if (words.back_translate_4.empty()) return;
    // The loop below stops when n has fallen under 0, so a draw of 2 paints three pieces, or all
    // of them when there are fewer.
    int n = RandomIntRange(least, greatest);
    std::vector<TSpriteStates*> pieces;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (NeighbourSwapIsPiece(sprite)) pieces.push_back(&sprite);
    RandomShuffle(pieces.begin(), pieces.end());
    for (TSpriteStates* piece : pieces) {
        if (n < 0) break;
        piece->paint = 1;
        ExchangeLooks(*piece);
        RemakeMovie(*piece);
        --n;
    }
}

void CSwapObject_4::ClearPaintedPieces() {
    if (words.back_translate_4.empty()) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Pieces with "paint" 0 are passed over and cleared ones are set to 0, so a second call in
        // a row changes nothing.
        if (!NeighbourSwapIsPiece(sprite) || sprite.paint == 0) continue;
        sprite.paint = 0;
        ExchangeLooks(sprite);
        RemakeMovie(sprite);
    }
}

void CSwapObject_4::ExchangeLooksOfPaint(int paint) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.paint != paint) continue;
        ExchangeLooks(sprite);
        RemakeMovie(sprite);
    }
}

// Called after ExchangeLooksOfPaint with the same number, it covers the rest of the list, so the
// two calls exchange each sprite's looks exactly once. They differ in the movies: the matching
// sprites get a new one, the others lose theirs.
void CSwapObject_4::ExchangeLooksOfOtherPaints(int paint) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.paint == paint) continue;
        ExchangeLooks(sprite);
        DestroyGameMovie(sprite.m_pMovie);
    }
}

// ---- rules ----

bool CSwapObject_4::AtHome(const TSpriteStates& sprite) const {
    // Compares the position exactly, while Evaluate allows a distance below kHomeDistance. A piece
    // a little off may therefore count as home there and get the normal look here when the pointer
    // leaves it.
    return sprite.position == sprite.need_position &&
           AnglesWithinTolerance(sprite.m_fAngle, NeighbourSwapRadians(sprite.need_angle), kAngleTolerance);
}

bool CSwapObject_4::Evaluate() {
    // More than a query: it sets the looks of pieces and indicators, may start sounds and movies,
    // and stores the count of pieces at home. The result stays true when no judged piece is out of
    // place, and so also when there are no pieces.
    bool solved = true;
    int count = 0;
    std::vector<int> point;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (NeighbourSwapIsPiece(sprite)) {
            if (sprite.strings.empty()) {
                // With this key set, a piece whose "need_position" is 0,0 has no place of its own
                // and does not hold up the solution.
                if (!words.back_translate_5.empty() && sprite.need_position == engVector{}) continue;
                if ((sprite.position - sprite.need_position).Length() < kHomeDistance &&
                    AnglesWithinTolerance(sprite.m_fAngle, NeighbourSwapRadians(sprite.need_angle), kAngleTolerance)) {
                    ++count;
                    SetSpriteImage(&sprite, kImageHome);
                } else {
                    solved = false;
                    // A chosen piece keeps its chosen look. StepTurn relies on this to tell
                    // whether its piece came home or is still held.
                    SetSpriteImage(&sprite, sprite.m_nImage == kImageSelected ? kImageSelected : kImageNormal);
                }
            } else {
                // A piece with "strings" has several homes, each entry a whole-number x and y. The
                // angle comes from "floats" at the same index, in degrees: a piece on its second
                // entry must be turned by the second float. With no floats at all "need_angle"
                // serves every entry; with too few, the entries past the end never match.
                bool match = false;
                const size_t entries = std::min(sprite.strings.size(), kMostListItems);
                for (size_t k = 0; k < entries && !match; ++k) {
                    SplitIds(sprite.strings[k], point);
                    const engVector at{static_cast<float>(IntAt(point, 0)), static_cast<float>(IntAt(point, 1))};
                    // Written as "not nearer than", so that a distance that is no number counts as
                    // away.
                    if (!((sprite.position - at).Length() < kHomeDistance)) continue;
                    if (sprite.floats.empty())
                        match = AnglesWithinTolerance(sprite.m_fAngle, NeighbourSwapRadians(sprite.need_angle),
                                                      kAngleTolerance);
                    else if (k < sprite.floats.size())
                        match = AnglesWithinTolerance(sprite.m_fAngle, Finite(sprite.floats[k]) * kNeighbourSwapDegree,
                                                      kAngleTolerance);
                }
                if (match) {
                    ++count;
                    SetSpriteImage(&sprite, kImageHome);
                } else {
                    solved = false;
                }
            }
        }
        // The running count is compared with that of the last judging. If two were home and now
        // three are, the sound is asked for at the third piece and again at each sprite after it
        // in the list.
        if (count > m_nLastCount) KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        if (sprite.mutex != kIndicatorMutex) continue;
        // A watched number that no sprite has is passed over, and an empty list counts as all
        // home.
        bool allHome = true;
        for (const int watched : sprite.vector_int)
            if (const TSpriteStates* piece = FindSpriteByMutex(watched))
                allHome = allHome && (piece->position - piece->need_position).Length() <= kHomeDistance;
        if (!words.type_no_demo) {
            SetSpriteImage(&sprite, allHome ? kImageSelected : kImageNormal);
        } else if (allHome && !sprite.accept_good_state) {
            // In this mode an indicator lights once and stays lit: accept_good_state keeps the
            // branch from running again. The watched pieces get the flag as well, and ClickPiece
            // then refuses them.
            if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
            KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
            SetSpriteImage(&sprite, kImageSelected);
            sprite.accept_good_state = true;
            for (const int watched : sprite.vector_int)
                if (TSpriteStates* piece = FindSpriteByMutex(watched)) piece->accept_good_state = true;
        }
    }
    m_nLastCount = count;
    return solved;
}

TSpriteStates* CSwapObject_4::PickSwapPiece(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Walks from the back, since later sprites are drawn over earlier ones and the topmost should
    // take the click.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        if (!NeighbourSwapIsPickable(*it) || (words.CheckButtonNeed && it->m_nImage == kImageHome)) continue;
        // The pointer is turned about the piece's place, which lets the hit test work as if the
        // picture were not turned.
        const engVector turned = RotatePoint(m_vFieldOrigin + it->position, point, it->m_fAngle);
        if (HitTestSprite(turned, &*it, nullptr)) return &*it;
    }
    return nullptr;
}

TSpriteStates* CSwapObject_4::FindSpriteNearPoint(const engVector& point) {
    // Takes any kind of sprite, and the last one within 10 units wins.
    TSpriteStates* found = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if ((sprite.position - point).Length() <= kNeighbourSwapNearPoint) found = &sprite;
    return found;
}

void CSwapObject_4::StartSwap(TSpriteStates& a, TSpriteStates& b) {
    // Sets up both halves of a swap and moves nothing yet. With a at 100,200 and b at 300,200, the
    // middle is 200,200 and m_fSpare, the half way, is 100; UpdateAlpha uses both for the fade.
    a.m_vTargetPosition = b.position;
    b.m_vTargetPosition = a.position;
    // m_nValue holds the page a piece takes on near the middle of the way. It has to be read
    // before the two sequences are exchanged below.
    a.m_nValue = b.sequence;
    b.m_nValue = a.sequence;
    const engVector middle = (a.position + a.m_vTargetPosition) * 0.5f;
    a.m_vStoredPoint = b.m_vStoredPoint = middle;
    a.m_fSpare = b.m_fSpare = (a.position - middle).Length();
    a.m_fTargetAngle = a.m_fAngle + NeighbourSwapRadians(a.angles);
    b.m_fTargetAngle = b.m_fAngle + NeighbourSwapRadians(b.angles);
    // In this mode pieces less than 5 units apart in height, in practice those of one row, swap
    // without turning.
    if (!words.back_translate_4.empty() && std::fabs(a.position.y - b.position.y) < kNeighbourSwapFlatSwap) {
        a.m_fTargetAngle = a.m_fAngle;
        b.m_fTargetAngle = b.m_fAngle;
    }
    // Comes last and so overrides both rules above: each piece takes the other's angle.
    if (!words.back_translate_3.empty()) {
        a.m_fTargetAngle = b.m_fAngle;
        b.m_fTargetAngle = a.m_fAngle;
    }
    std::swap(a.sequence, b.sequence);
    m_lstMoving.push_back(&a);
    m_lstMoving.push_back(&b);
}

void CSwapObject_4::MoveToLastSlot(int slot) {
    // The walk visits only the slots some sprite holds (the last holder of each), up to "height": it
    // stops past the greatest slot held, however far "height" lies.
    std::map<long long, TSpriteStates*> holders;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) holders[sprite.id] = &sprite;
    // Carries the piece upward one slot at a time, and each piece it passes drops by one. With
    // slots 1 to 4, "height" 4 and a start at 2, the pieces end in the order 1, 3, 4, 2. Where the
    // next slot has no holder, no exchange is made.
    for (auto it = holders.lower_bound(slot); it != holders.end() && it->first <= words.height; ++it) {
        const auto next = holders.find(it->first + 1);
        if (next == holders.end()) continue;
        std::swap(it->second->position, next->second->position);
        std::swap(it->second->id, next->second->id);
        // The map must follow the exchange, so that the next step takes up the same moving piece
        // again.
        std::swap(it->second, next->second);
    }
}

// ---- movies ----

IMoviePlayer* CSwapObject_4::CreateAnimationMovie(const TSpriteStates& piece, size_t entry) {
    // Entry 0 is the movie of a piece leaving its slot, entry 1 that of its arrival. Null when the
    // list is too short, which the callers take as no movie to wait for.
    return entry < piece.Animations.size() ? MakeGameMovie(piece.Animations[entry]) : nullptr;
}

void CSwapObject_4::ClearAnimationMovies() {
    for (auto& [piece, movie] : m_mapAnimMovies) DestroyGameMovie(movie.first);
    m_mapAnimMovies.clear();
}

void CSwapObject_4::UpdateGroupMovies(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kIndicatorMutex || !sprite.accept_good_state || !sprite.m_pMovie) continue;
        sprite.m_pMovie->Update(dt);
        if (sprite.m_pMovie->IsFinished())
            SetSpriteImage(&sprite, kImageHome);
        else
            m_bMoviePlaying = true;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
}

// ---- the frame ----

float CSwapObject_4::TurnSpeed() const {
    // "pause_time" serves as the speed of turning here; 0 is taken as 1, as a piece that never
    // turned would keep its state from ending.
    const float speed = Finite(words.pause_time);
    return speed == 0.0f ? 1.0f : speed;
}

bool CSwapObject_4::TurnTowards(float& angle, float target, float speed, float dt) {
    return ApproachAngleOrLand(angle, target, speed, dt, "a piece's turn");
}

void CSwapObject_4::UpdateAlpha(TSpriteStates& piece) {
    // True for a way of no length and for no number, either of which would spoil the division
    // below.
    if (!(piece.m_fSpare > 0.0f)) {
        piece.drawAlpha = 255.0f;
        return;
    }
    // Full at both ends and clear in the middle: with the middle at x 200 and m_fSpare 100, a
    // piece at x 150 gets 50 / 100 * 255, about 127.
    const float alpha = (piece.position - piece.m_vStoredPoint).Length() / piece.m_fSpare * 255.0f;
    piece.drawAlpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 255.0f) : 255.0f;
}

void CSwapObject_4::Update(float dt) {
    if (!IsGameFieldShown(this)) return;
    // Once open, the gate stays open until the description is read again.
    if (!m_bInputReady && InputGateOpen(kGateMs)) m_bInputReady = true;
    if (m_bInputReady && !ModalDialogStops()) {
        // A false from any step ends the frame before the hint button is advanced. While the gate
        // is shut or a dialog is open, the button is still stepped.
        if (!StepHover(dt)) return;
        if (!(m_nGameState == kIdle ? StepIdle() : StepFrame(dt))) return;
    }
    StepHintButton();
}

bool CSwapObject_4::StepHover(float dt) {
    engVector cursor;
    GetLocationHost().PointerPosition(&cursor.x, &cursor.y);
    // Cleared just before UpdateGroupMovies, which sets it again if a lit indicator's movie is
    // still running. With "type_no_demo" that holds back hovering, clicks and motions until the
    // movie ends.
    m_bMoviePlaying = false;
    UpdateGroupMovies(dt);
    TSpriteStates* pick = PickSwapPiece(cursor);
    if (words.type_no_demo && m_bMoviePlaying) return false;
    SetCursorFromSprite(pick);
    if (pick && NeighbourSwapIsPickable(*pick) && pick->m_nImage != kImageHover && pick->m_nImage != kImageSelected) {
        SetSpriteImage(pick, kImageHover);
        PlayDataSound(pick->user_sound_place, "pSprite->m_srPlaceSound.c_str()");
    }
    // Runs before m_pHoverSprite is replaced, as it gives the sprite just left its resting look
    // back. A chosen piece is left alone.
    if (m_pHoverSprite && m_pHoverSprite != pick && m_pHoverSprite->m_nImage != kImageSelected)
        SetSpriteImage(m_pHoverSprite, AtHome(*m_pHoverSprite) ? kImageHome : kImageNormal);
    if (pick && pick != m_pHoverSprite &&
        (NeighbourSwapIsPiece(*pick) || pick->mutex == kButtonMutex || pick->mutex == kToggleMutex))
        PlayDataSound(pick->user_sound1, "pSprite->m_srUserSound1.c_str()");
    m_pHoverSprite = pick;
    if (m_pFireMovie) {
        // The movie goes round without end: the frame after it finishes restarts it.
        if (!m_pFireMovie->IsFinished())
            m_pFireMovie->Update(dt);
        else
            m_pFireMovie->Reset(false);
    }
    return true;
}

bool CSwapObject_4::StepIdle() {
    LocationHost& host = GetLocationHost();
    // StepHover has set this earlier in the same frame, so the click goes to the sprite now under
    // the pointer.
    TSpriteStates* pick = m_pHoverSprite;
    if (pick && GetGuiHost().CheatMode() && host.KeyWentUp(kPageUpKey)) {
        const long long next = static_cast<long long>(pick->sequence) + 1;
        // Goes round to page 1 and not 0, because the front entries are the working copy. With
        // "States" three pages long the key gives 1, 2, 1 and so on.
        SetImagePage(*pick, static_cast<long long>(kPageSize) * next < static_cast<long long>(pick->States.size())
                                ? static_cast<int>(next)
                                : 1);
    }
    if (!pick || !host.KeyWentUp(kNeighbourSwapLeftButton)) return true;
    if (pick->mutex == kPaintMutex) {
        PlayDataSound(pick->press_sound, "pSprite->m_srPressSound.c_str()");
        // The button's own "paint" remembers whether pieces are painted, so that clicks paint and
        // clear in turn. "need_position2" holds the bounds of the random draw in x and y.
        if (pick->paint == 0) {
            PaintRandomPieces(static_cast<int>(Finite(pick->need_position2.x)),
                              static_cast<int>(Finite(pick->need_position2.y)));
            pick->paint = 1;
        } else {
            ClearPaintedPieces();
            pick->paint = 0;
        }
        return true;
    }
    if (pick->mutex == kToggleMutex) {
        ClickToggle(*pick);
        return true;
    }
    if (NeighbourSwapIsPiece(*pick)) return ClickPiece(*pick);
    if (pick->mutex == kButtonMutex) ClickButton(*pick);
    return true;
}

void CSwapObject_4::ClickToggle(TSpriteStates& toggle) {
    PlayDataSound(toggle.press_sound, "pSprite->m_srPressSound.c_str()");
    if (!toggle.Points.empty()) {
        // A toggle with "Points" marks sprites instead of exchanging looks. All marks go first,
        // then the other toggles and the sprites near its points are marked; in matrix mode marked
        // sprites are drawn from the "over" list.
        for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.accept_good_state = false;
        for (TSpriteStates* other : m_vToggleSprites) other->accept_good_state = true;
        toggle.accept_good_state = false;
        const size_t points = std::min(toggle.Points.size(), kMostListItems);
        for (size_t i = 0; i < points; ++i)
            if (TSpriteStates* near = FindSpriteNearPoint(toggle.Points[i])) near->accept_good_state = true;
        return;
    }
    // Goes back and forth when "need_state" is the greater: with 1 and 2, a paint of 1 gives 2 and
    // the next click 1. With a lesser "need_state" it would stay there.
    toggle.paint = toggle.paint <= toggle.first_state ? toggle.need_state : toggle.first_state;
    ExchangeLooksOfPaint(toggle.paint);
    ExchangeLooksOfOtherPaints(toggle.paint);
}

bool CSwapObject_4::ClickPiece(TSpriteStates& piece) {
    if (words.CheckButtonNeed && piece.position == piece.need_position) return false;
    if (words.type_no_demo && piece.accept_good_state) return false;
    PlayDataSound(piece.press_sound, "pSprite->m_srPressSound.c_str()");
    SetSpriteImage(&piece, kImageSelected);
    if (HardMode()) {
        SetSpriteImage(&piece, kImageNormal);
        if (piece.mutex != 0 && piece.id != 0) {
            // A piece already in the last slot has nowhere to go.
            if (piece.id == words.height) return false;
            if (IMoviePlayer* leave = CreateAnimationMovie(piece, 0)) {
                piece.visible = false;
                // The move itself waits for the movie: StepShift calls MoveToLastSlot when it has
                // ended. The piece is hidden meanwhile, and the movie is drawn in its place.
                m_mapAnimMovies[&piece] = {leave, false};
                m_nGameState = kShifting;
                return false;
            }
            MoveToLastSlot(piece.id);
        }
        m_nGameState = Evaluate() ? kSolved : kIdle;
        return false;
    }
    if (!m_pSwapObject1)
        m_pSwapObject1 = &piece;
    else if (!m_pSwapObject2)
        m_pSwapObject2 = &piece;
    // The first piece just stays chosen. A second click on the same piece fills both places with
    // it and so falls through to the release below.
    if (!m_pSwapObject1 || !m_pSwapObject2) return true;
    TSpriteStates& a = *m_pSwapObject1;
    TSpriteStates& b = *m_pSwapObject2;
    bool swaps = false;
    if (&a != &b && (a.position - b.position).Length() <= words.step && !a.neighbors.empty())
        for (size_t i = 0; i < a.neighbors.size() && i < b.neighbors.size() && !swaps; ++i)
            swaps = a.neighbors[i] == b.neighbors[i];
    if (!swaps) {
        for (TSpriteStates* chosen : {&a, &b}) SetSpriteImage(chosen, AtHome(*chosen) ? kImageHome : kImageNormal);
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        return true;
    }
    StartSwap(a, b);
    const auto alongWith = [this, &a, &b](const TSpriteStates& owner, bool whileFew) {
        const size_t pairs = std::min(owner.Points.size(), kMostListItems);
        for (size_t i = 0; i < pairs; ++i) {
            // The second piece's list is used while fewer than four pieces move. If the first one
            // brought a pair along, none is added; if not, the second may add one.
            if (whileFew && m_lstMoving.size() >= 4) return;
            const int x = NeighbourSwapMutexOf(owner.Points[i].x), y = NeighbourSwapMutexOf(owner.Points[i].y);
            // The chosen two already have their targets; starting them again would overwrite these
            // and put them in the moving list twice.
            if (x == a.mutex || x == b.mutex || y == a.mutex || y == b.mutex) continue;
            TSpriteStates* first = FindSpriteByMutex(x);
            TSpriteStates* second = FindSpriteByMutex(y);
            if (first && second) StartSwap(*first, *second);
        }
    };
    alongWith(a, false);
    alongWith(b, true);
    PlayDataSound(a.move_sound, "m_pSwapObject1->m_srMoveSound.c_str()");
    PlayDataSound(b.move_sound, "m_pSwapObject2->m_srMoveSound.c_str()");
    m_nGameState = kSwapping;
    // From here on the motion lives in m_lstMoving, so the choice can be released before the glide
    // ends.
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    return true;
}

void CSwapObject_4::ClickButton(TSpriteStates& button) {
    // A button does nothing until a piece is chosen.
    if (!m_pSwapObject1) return;
    TSpriteStates& piece = *m_pSwapObject1;
    m_nGameState = kTurning;
    const float step = NeighbourSwapRadians(button.angles);
    piece.m_fTargetAngle = piece.m_fAngle + step;
    PlayDataSound(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    if (piece.need_states.empty()) return;
    std::vector<int> listed;
    SplitIds(piece.need_states, listed);
    // The listed pieces turn by the button's step and not by their own "angles".
    for (const int mutex : listed)
        if (TSpriteStates* with = FindSpriteByMutex(mutex)) with->m_fTargetAngle = with->m_fAngle + step;
}

bool CSwapObject_4::StepFrame(float dt) {
    switch (m_nGameState) {
        case kTurning: return StepTurn(dt);
        case kSwapping: return StepSwap(dt);
        case kShifting: return StepShift(dt);
        case kSolving: return StepSolving(dt);
        case kSolved: return StepSolved(dt);
        default: return true;
    }
}

bool CSwapObject_4::StepTurn(float dt) {
    if (!m_pSwapObject1) {
        m_nGameState = kIdle;
        return true;
    }
    TSpriteStates& piece = *m_pSwapObject1;
    // The pieces turned with it take "pause_time" as it is: nothing waits for them, and with none
    // they stand; the piece itself, which the turn waits for, 1 for none.
    if (!piece.need_states.empty()) {
        std::vector<int> listed;
        SplitIds(piece.need_states, listed);
        for (const int mutex : listed)
            if (TSpriteStates* with = FindSpriteByMutex(mutex)) {
                const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
                ApproachAngle(with->m_fAngle, with->m_fTargetAngle, Finite(words.pause_time), &step);
            }
    }
    if (!TurnTowards(piece.m_fAngle, piece.m_fTargetAngle, TurnSpeed(), dt)) return true;
    WrapAngle(piece.m_fAngle);
    // Set before Evaluate, which keeps this look unless the piece is home. A piece standing at its
    // place that needs 90 degrees stays chosen after a first turn of 45 and can be turned again;
    // at 90 it becomes home and the choice is dropped.
    SetSpriteImage(&piece, kImageSelected);
    m_nGameState = Evaluate() ? kSolved : kIdle;
    if (piece.m_nImage == kImageHome) m_pSwapObject1 = nullptr;
    return true;
}

bool CSwapObject_4::StepSwap(float dt) {
    // The swap has two parts, the glide and then the turn. While a piece still glides the function
    // leaves early, and the turns below wait for all of them.
    bool arrived = true;
    for (TSpriteStates* piece : m_lstMoving) {
        // (D): a piece of no speed would hold the swap for good; it lands at once.
        if (!MoveTowardsOrLand(piece->position, piece->m_vTargetPosition, piece->speed, dt,
                               "a piece's glide"))
            arrived = false;
        if (PagedMode()) {
            UpdateAlpha(*piece);
            if ((piece->position - piece->m_vStoredPoint).Length() <= kNeighbourSwapPageSwitch)
                SetImagePage(*piece, piece->m_nValue);
        }
        if (arrived) SetSpriteImage(piece, kImageNormal);
    }
    if (!arrived) return false;
    // With a single pair the mark goes back to the place it belonged to, as the pieces have
    // changed places.
    if (m_lstMoving.size() == 2)
        std::swap(m_lstMoving.front()->accept_good_state, m_lstMoving.back()->accept_good_state);
    arrived = true;
    // A swap's turn with no "pause_time" is left open: it turns at 1 as the button turns do.
    const float speed = TurnSpeed();
    for (auto it = m_lstMoving.begin(); it != m_lstMoving.end();) {
        TSpriteStates& piece = **it;
        KeepDataSoundPlaying(piece.user_sound_rotate, "pSprite->m_srRotateSound.c_str()");
        // A piece at angle 0 with target 0 needs no turning step.
        const bool turned = (piece.m_fTargetAngle == 0.0f && piece.m_fTargetAngle == piece.m_fAngle) ||
                            TurnTowards(piece.m_fAngle, piece.m_fTargetAngle, speed, dt);
        // A piece leaves the list when it and each one before it have finished turning. One that
        // is done early waits behind a slower one.
        if (turned && arrived) {
            WrapAngle(piece.m_fAngle);
            PlayDataSound(piece.user_sound2, "pSprite->m_srUserSound2.c_str()");
            it = m_lstMoving.erase(it);
            continue;
        }
        if (!turned) arrived = false;
        ++it;
    }
    if (!arrived) return true;
    AfterSwap();
    return true;
}

void CSwapObject_4::AfterSwap() {
    // Evaluate has to come first, because the loops below read the looks it gives to pieces and
    // indicators.
    m_nGameState = Evaluate() ? kSolved : kIdle;
    if (!words.back_counter_check_spt2.empty()) {
        ClearPaintedPieces();
        // The pieces were just cleared, so the button's memory is set back too; otherwise its next
        // click would clear instead of paint.
        if (TSpriteStates* paint = FindSpriteByMutex(kPaintMutex)) paint->paint = 0;
    }
    if (words.CheckButtonNeed)
        for (TSpriteStates& indicator : words.Sprites_Desc_States) {
            if (indicator.mutex != kIndicatorMutex || indicator.m_nImage != kImageSelected) continue;
            for (const int watched : indicator.vector_int)
                if (TSpriteStates* piece = FindSpriteByMutex(watched); piece && piece->m_nImage == kImageHome)
                    SetSpriteImage(piece, kImageGroupDone);
        }
    int satisfied = 0;
    bool anyCounter = false;
    for (TSpriteStates& counter : words.Sprites_Desc_States) {
        if (counter.mutex != kCounterMutex) continue;
        anyCounter = true;
        bool all = true;
        for (const int watched : counter.vector_int)
            if (const TSpriteStates* piece = FindSpriteByMutex(watched))
                all = all && piece->m_nImage == kImageHome;
        SetSpriteImage(&counter, all ? kImageSelected : kImageNormal);
        if (all) ++satisfied;
    }
    // Without counters, the number that Evaluate stored stands.
    if (!anyCounter) return;
    if (satisfied > m_nLastCount) KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    m_nLastCount = satisfied;
}

bool CSwapObject_4::StepShift(float dt) {
    // The flag of an entry is false while a piece leaves and true while it arrives. When the
    // leaving movie ends, the piece changes slots and the arrival movie, if there is one, takes
    // over at the new place.
    for (auto& [piece, entry] : m_mapAnimMovies) {
        if (!entry.first) continue;
        if (!entry.first->IsFinished()) {
            entry.first->Update(dt);
            continue;
        }
        DestroyGameMovie(entry.first);
        if (entry.second) continue;
        MoveToLastSlot(piece->id);
        if (IMoviePlayer* arrive = CreateAnimationMovie(*piece, 1)) entry = {arrive, true};
    }
    for (auto it = m_mapAnimMovies.begin(); it != m_mapAnimMovies.end();) {
        // An entry with no movie left is done: its piece is shown again and the entry removed. The
        // field is judged when the map is empty.
        if (it->second.first) {
            ++it;
            continue;
        }
        it->first->visible = true;
        it = m_mapAnimMovies.erase(it);
    }
    if (m_mapAnimMovies.empty()) m_nGameState = Evaluate() ? kSolved : kIdle;
    return true;
}

bool CSwapObject_4::StepSolving(float dt) {
    const float turn = TurnSpeed();
    bool moving = false;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!NeighbourSwapIsPiece(piece)) continue;
        const float speed = piece.speed < kNeighbourSwapGunSpeedFrom ? piece.speed : words.time_gun_spawn;
        // (D): a piece of no speed would keep the skip from ending; it lands at once.
        if (!MoveTowardsOrLand(piece.position, piece.need_position, speed, dt,
                               "a piece's way home"))
            moving = true;
        if (PagedMode()) {
            UpdateAlpha(piece);
            // m_fCountdown is half the way, set by Skip: from 300 units off the page changes once
            // fewer than 150 are left. The -100 then keeps it from changing again, since a
            // distance is never negative.
            if ((piece.position - piece.need_position).Length() < piece.m_fCountdown) {
                SetImagePage(piece, piece.m_nValue);
                piece.m_fCountdown = -100.0f;
            }
        }
        if (!TurnTowards(piece.m_fAngle, NeighbourSwapRadians(piece.need_angle), turn, dt)) moving = true;
    }
    if (!moving) {
        // The pause grows just in frames where each piece stands at its place and angle, and must
        // exceed "steam_time".
        m_fSkipPause += dt;
        if (m_fSkipPause > Finite(words.steam_time)) m_nGameState = kSolved;
    }
    return true;
}

bool CSwapObject_4::StepSolved(float dt) {
    if (m_pFinalMovie) {
        if (!m_pFinalMovie->IsFinished()) {
            m_pFinalMovie->Update(dt);
            return false;
        }
        DestroyGameMovie(m_pFinalMovie);
    }
    // Starts after the final movie is over. With a limit of 2 and frames of 0.5 seconds, four
    // frames count down and the fifth completes the game.
    if (m_fWinDelay > 0.0f) {
        m_fWinDelay -= dt;
        return false;
    }
    m_fWinDelay = words.prompt_time_max_limit;
    CompleteOnceWithWinSound(*this);
    return true;
}

bool CSwapObject_4::Skip() {
    // True leaves the skip to the caller when "show_skip" is off; false tells that the pieces are
    // now on their way home.
    if (!words.show_skip) return true;
    m_fSkipPause = 0.0f;
    completeFlag = false;
    m_nGameState = kSolving;
    // Mend: a swap cut short by the skip is let go. Kept, a later save would put its pieces on the
    // swap's old ends, a saved arrangement the player never made.
    m_lstMoving.clear();
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!NeighbourSwapIsPiece(piece) || piece.position == piece.need_position) continue;
        const engVector middle = (piece.position + piece.need_position) * 0.5f;
        piece.m_vStoredPoint = middle;
        piece.m_fSpare = (piece.need_position - middle).Length();
        // Half the distance still to go, at which StepSolving changes the page.
        piece.m_fCountdown = (piece.position - piece.need_position).Length() / 2.0f;
        for (const TSpriteStates& source : words.Sprites_Desc_States)
            if ((source.position - piece.need_position).Length() <= kNeighbourSwapPageSource) {
                // The page comes from the first sprite within 25 units of the goal, read before
                // anything moves, so the piece arrives showing the page that was seen there.
                piece.m_nValue = source.sequence;
                break;
            }
    }
    return false;
}

// ---- state ----

std::optional<std::string> CSwapObject_4::SaveState() {
    // Running motions end first (also under a hidden field or an open dialog), so that nothing is
    // saved half way.
    if (m_nGameState != kIdle && m_nGameState != kSolved)
        SettleForSave([this](float step) {
            // Calls StepFrame directly, without Update's hidden-field, gate and dialog checks. A
            // solved game is not stepped, as that would run its ending during a save.
            StepFrame(step);
            return m_nGameState != kIdle && m_nGameState != kSolved;
        });
    // What still has not landed is put on its targets. The list is then emptied, so that a later
    // save does not move these pieces again.
    for (TSpriteStates* piece : m_lstMoving) {
        piece->position = piece->m_vTargetPosition;
        piece->m_fAngle = piece->m_fTargetAngle;
    }
    m_lstMoving.clear();
    return SaveSpritePositionsAnglesAndPages(words.Sprites_Desc_States);
}

bool CSwapObject_4::LoadState(const char* text) {
    bool read = false;
    TSerializeEngVectorArray state;
    if (text && *text && LoadObjectFromXmlString(state, text)) {
        read = true;
        const std::vector<engVector>& items = state.eng_vec_array;
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        // Each sprite has two entries: its position, then its angle with its page. Sprite 3 reads
        // entries 6 and 7; a shorter text leaves the remaining sprites as they are.
        for (size_t i = 0; i < sprites.size() && 2 * i < items.size(); ++i) {
            TSpriteStates& sprite = sprites[i];
            const engVector& at = items[2 * i];
            // The fallback is NAN, which equals nothing, so a value that is not finite fails the
            // test and the old position stays. The start position is set too, which makes Reset
            // return to the loaded arrangement.
            if (Finite(at.x, NAN) == at.x && Finite(at.y, NAN) == at.y) sprite.position = sprite.m_vStartPosition = at;
            if (2 * i + 1 >= items.size()) break;
            const engVector& turn = items[2 * i + 1];
            if (Finite(turn.x, NAN) == turn.x) sprite.m_fAngle = sprite.m_fTargetAngle = turn.x;
            if (PagedMode() && Finite(turn.y, NAN) == turn.y) {
                SetImagePage(sprite, static_cast<int>(turn.y));
                sprite.m_nValue = sprite.sequence;
            }
        }
        Evaluate();
    }
    // Runs without a text as well, so a field that is already in order counts as solved at once.
    if (Evaluate()) m_nGameState = kSolved;
    return read;
}

// ---- drawing ----

void CSwapObject_4::Render() {
    const uint32_t colour = DrawColour();
    const bool paged = PagedMode(), matrix = MatrixMode();
    const auto drawAt = [this](Sprite* picture, const TSpriteStates& sprite, uint32_t tint) {
        if (!picture) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(picture, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &tint);
    };
    // Computed in long long, because "sequence" may come from a saved text and the product could
    // overflow an int.
    const auto page = [](const TSpriteStates& sprite, long long extra) {
        return static_cast<long long>(sprite.m_nImage) + static_cast<long long>(kPageSize) * sprite.sequence + extra;
    };
    // Pass 1: the field.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        const std::vector<Sprite*>& over = sprite.m_vImages[TSpriteStates::kOverList];
        if (sprite.visible && !states.empty()) {
            Sprite* picture = nullptr;
            if (!matrix) {
                picture = states[0];
                if (paged && page(sprite, 1) < static_cast<long long>(states.size()))
                    picture = NeighbourSwapImageAt(states, page(sprite, 1));
            } else if (!over.empty()) {
                // In matrix mode the mark chooses the list; a sprite without "over" images is not
                // drawn in this pass.
                const std::vector<Sprite*>& list = sprite.accept_good_state ? over : states;
                picture = list[0];
                if (paged && page(sprite, 0) < static_cast<long long>(sprite.States.size()))
                    picture = NeighbourSwapImageAt(list, page(sprite, 0));
            }
            // The first pass uses the sprite's own colour; the later ones use the colour of the
            // game.
            drawAt(picture, sprite, sprite.DrawColour());
        }
        if (sprite.m_pMovie) {
            sprite.m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
            sprite.m_pMovie->RenderWithContext(nullptr);
        }
    }
    // Pass 2: hard mode's movies, the lit indicators' movies and the placed pieces again.
    const bool placedAgain = !words.iterations_matrix.empty();
    const TSpriteStates* hovered = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (const auto found = m_mapAnimMovies.find(&sprite); found != m_mapAnimMovies.end() && found->second.first)
            found->second.first->RenderAt(m_vFieldOrigin + sprite.position, nullptr);
        if (sprite.mutex == kIndicatorMutex && sprite.accept_good_state && sprite.m_pMovie)
            sprite.m_pMovie->RenderWithContext(nullptr);
        // Without this key the loop never reaches the line that notes the hovered sprite, so
        // neither it nor the placed pieces are drawn a second time.
        if (!placedAgain) continue;
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && sprite.m_nImage == kImageHome && !states.empty()) {
            Sprite* picture = states[0];
            if (paged && page(sprite, 1) < static_cast<long long>(states.size()))
                picture = NeighbourSwapImageAt(states, page(sprite, 0));
            drawAt(picture, sprite, colour);
        }
        if (sprite.m_nImage == kImageHover) hovered = &sprite;
    }
    if (hovered && !hovered->m_vImages[TSpriteStates::kStatesList].empty()) {
        const std::vector<Sprite*>& states = hovered->m_vImages[TSpriteStates::kStatesList];
        Sprite* picture = states[0];
        if (paged && page(*hovered, 1) < static_cast<long long>(hovered->States.size()))
            picture = NeighbourSwapImageAt(states, page(*hovered, 1));
        drawAt(picture, *hovered, colour);
    }
    // The selected pieces on top.
    for (TSpriteStates* chosen : {m_pSwapObject1, m_pSwapObject2}) {
        if (!chosen || !chosen->visible) continue;
        const std::vector<Sprite*>* list = nullptr;
        if (matrix)
            list = &chosen->m_vImages[chosen->accept_good_state ? TSpriteStates::kOverList : TSpriteStates::kStatesList];
        else if (!words.type_no_demo && !words.blink_mg_objects_particle)
            list = &chosen->m_vImages[TSpriteStates::kStatesList];
        if (!list || list->empty()) continue;
        Sprite* picture = (*list)[0];
        if (paged && page(*chosen, 1) < static_cast<long long>(list->size()))
            picture = NeighbourSwapImageAt(*list, page(*chosen, 1));
        drawAt(picture, *chosen, colour);
    }
    // The movies of the whole field.
    if (m_pFireMovie && !m_pFireMovie->IsFinished()) {
        m_pFireMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pFireMovie->RenderAt(words.fire_position, nullptr);
    }
    if (m_pFinalMovie) m_pFinalMovie->RenderAt(engVector{}, nullptr);
    if (!words.mask_boiler.empty()) RenderDeveloperOverlay();
}

void CSwapObject_4::RenderDeveloperOverlay() {
    const TSpriteStates* sprite = m_pHoverSprite;
    if (!sprite || sprite->mutex == 0) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    const float x = sprite->position.x, y = sprite->position.y;
    long long nameAt = 0;
    // Outside paged mode the name shown is that of entry 0.
    if (PagedMode()) nameAt = static_cast<long long>(sprite->m_nImage) + static_cast<long long>(kPageSize) * sprite->sequence;
    if (nameAt >= 0 && nameAt < static_cast<long long>(sprite->States.size()))
        font->Render(x, y, 0, std::string_view(sprite->States[static_cast<size_t>(nameAt)]));
    char line[96];
    const auto write = [&](int row) { font->Render(x, y + static_cast<float>(row * kNeighbourSwapOverlayLine), 0, std::string_view(line)); };
    // Finite comes before the cast, since casting no number to int is undefined; the buffer's size
    // bounds each line.
    std::snprintf(line, sizeof line, "Pos: %d, %d", static_cast<int>(Finite(sprite->position.x)),
                  static_cast<int>(Finite(sprite->position.y)));
    write(1);
    std::snprintf(line, sizeof line, "Mutex: %d", sprite->mutex);
    write(2);
    std::snprintf(line, sizeof line, "NeedPos: %d, %d", static_cast<int>(Finite(sprite->need_position.x)),
                  static_cast<int>(Finite(sprite->need_position.y)));
    write(3);
    std::snprintf(line, sizeof line, "Angle: %3.0f", static_cast<double>(Finite(sprite->m_fAngle) * kNeighbourSwapRadToDeg));
    write(4);
    std::snprintf(line, sizeof line, "Sequence: %d", sprite->sequence);
    write(5);
}
