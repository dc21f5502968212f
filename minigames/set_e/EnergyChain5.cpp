/*
 * Drives a puzzle of turned pieces as a small state machine that Update steps once a frame. A
 * click in the idle state sets a piece and its companions turning; once all have landed, a search
 * along the ports decides whether source movies play, the game is solved or play goes on. Power is
 * kept in the sprite records ("accept_good_state" and, in "sequence", the source that gave it) and
 * is rebuilt from nothing at every search. m_nConnected holds the sources that had reached the
 * target at the last RefreshConnections, so StartNewSourceMovies has to compare with it before
 * RefreshConnections runs again.
 */
#include "minigames/set_e/EnergyChain5.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "game/minigames/SavedStateText.h"
#include "world/WorldObjectRegistry.h"
#include "minigames/set_e/HexagonBoard.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kEnergyChain5Pi = 3.1415927f;
// Added before an angle is wrapped and taken off after, so the wrap happens 0.1 radian away from
// where the piece landed and a rounding error at the wrap point itself does not decide the result.
constexpr float kEnergyChain5SettleShift = 0.1f;
// Ports face each other when their directions differ by exactly this: 0 and 180, or 90 and 270.
constexpr int kEnergyChain5Opposite = 180;

float EnergyChain5Radians(float degrees) { return degrees * kEnergyChain5Pi / 180.0f; }
}  // namespace

EnergyChain_5::~EnergyChain_5() {
    // The turning sound, played once at a time, plays out.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    SetHintButtonState(0);
}

bool EnergyChain_5::Init() { return TemplateGameInit(*this); }

bool EnergyChain_5::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool EnergyChain_5::Skip() { return HexagonSkip(*this); }

// ---- ports and power ----

std::vector<std::pair<int, int>> EnergyChain_5::GetPorts(const TSpriteStates& sprite) const {
    // The text "0:5|90:7" is flattened to 0, 5, 90, 7 and then paired again to (0, 5) and (90, 7).
    // An odd number left at the end has no partner and is dropped.
    std::vector<std::pair<int, int>> ports;
    // "brush" comes from "first_angle" / 90 and may point past the list: 270 degrees with two
    // texts gives 3. Such a sprite has no ports until a turn brings "brush" back to 0.
    if (sprite.brush < 0 || static_cast<size_t>(sprite.brush) >= sprite.Animations.size()) return ports;
    std::vector<std::string> pieces;
    SplitString(pieces, sprite.Animations[static_cast<size_t>(sprite.brush)], "|");
    std::vector<int> numbers;
    for (const std::string& piece : pieces) {
        // At most 4096 ports an orientation, a bound far above any piece.
        if (numbers.size() >= 2 * kMostListItems) break;
        SplitToInts(numbers, TrimWhiteSpace(piece), ":");
    }
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) ports.emplace_back(numbers[i], numbers[i + 1]);
    return ports;
}

// Sources are passed over because their flag is data that says whether they feed at all; clearing
// it would switch them off for good. The 0 in "sequence" matches no source id.
void EnergyChain_5::ClearPower() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsSource(sprite)) continue;
        sprite.accept_good_state = false;
        sprite.sequence = 0;
    }
}

// Searches depth first from a powered sprite, lighting what it passes. The caller sets
// m_nCurrentSource and starts with "reached" false; a source whose flag is off returns here at
// once and so counts as not reaching.
void EnergyChain_5::Propagate(TSpriteStates& sprite, bool& reached) {
    if (!Powered(sprite)) return;
    // The visited connections and the powered flags bound the search: each connection is crossed once.
    for (const auto& [d, n] : GetPorts(sprite)) {
        TSpriteStates* next = GetSpriteById(n);
        if (!next) continue;
        // The target is tested before the check for facing ports, so a port that names it is
        // enough and the target needs no port back.
        if (next->id == kTarget) {
            reached = true;
            return;
        }
        if (std::find(m_vVisited.begin(), m_vVisited.end(), std::make_pair(d, n)) != m_vVisited.end()) continue;
        // A sprite lit by another source carries that source's id in "sequence" and is entered
        // again. Testing the flag alone would stop a second source at the first piece it shares
        // with an earlier one.
        if (next->sequence == m_nCurrentSource && Powered(*next)) continue;
        for (const auto& [e, m] : GetPorts(*next)) {
            // Both halves must agree. Sprite 5 with port 0:7 joins sprite 7 with port 180:5, but
            // not one with 90:5 (wrong side) or 180:6 (names another sprite).
            if (std::abs(e - d) != kEnergyChain5Opposite) continue;
            const TSpriteStates* back = GetSpriteById(m);
            if (!back || back->id != sprite.id) continue;
            // Recorded from both ends, so that the sprite entered next does not walk straight
            // back.
            m_vVisited.emplace_back(d, n);
            m_vVisited.emplace_back(e, m);
            next->accept_good_state = true;
            next->sequence = m_nCurrentSource;
            // The path leaves out the source and the target: 1000 to 5 to 7 to 2000 gives 5, 7,
            // the form that "vector_int" of source 1000 is compared with.
            m_vPath.push_back(next->id);
            Propagate(*next, reached);
        }
    }
    if (!reached) m_vPath.clear();
    m_vVisited.clear();
}

// Goes on to the remaining sources after one has failed, since their power must be shown as well.
// Sources that are absent do not count against the result.
bool EnergyChain_5::RefreshConnections() {
    ClearPower();
    bool all = true;
    for (int id = kFirstSource; id <= kLastSource; ++id) {
        TSpriteStates* source = GetSpriteById(id);
        if (!source) continue;
        m_nCurrentSource = id;
        bool reached = false;
        Propagate(*source, reached);
        // Source 1002, for example, owns bit 2, value 4. The bit is also taken away when a turn
        // breaks the connection, so reaching the target again later counts as new.
        const uint32_t bit = 1u << (id - kFirstSource);
        m_nConnected = reached ? (m_nConnected | bit) : (m_nConnected & ~bit);
        all = all && reached;
    }
    RefreshImages();
    m_nCurrentSource = 0;
    m_vPath.clear();
    return all;
}

// Works in two passes: the search first notes for each source whether it arrived and which movie
// fits, as m_vPath is emptied between sources; the movies are made afterwards. m_nConnected is
// read but left as it was.
bool EnergyChain_5::StartNewSourceMovies() {
    ClearPower();
    m_vPath.clear();
    std::string names[kLastSource - kFirstSource + 1];
    bool reachedBy[kLastSource - kFirstSource + 1] = {};
    for (int id = kFirstSource; id <= kLastSource; ++id) {
        TSpriteStates* source = GetSpriteById(id);
        if (!source) continue;
        m_nCurrentSource = id;
        bool reached = false;
        Propagate(*source, reached);
        const size_t k = static_cast<size_t>(id - kFirstSource);
        reachedBy[k] = reached;
        names[k] = source->movie;
        if (id == kFirstSource && reached && !source->vector_int.empty() && m_vPath == source->vector_int)
            names[k] = source->movie2;
        m_vPath.clear();
    }
    m_nCurrentSource = 0;
    RefreshImages();
    bool started = false;
    for (int id = kFirstSource; id <= kLastSource; ++id) {
        TSpriteStates* source = GetSpriteById(id);
        const size_t k = static_cast<size_t>(id - kFirstSource);
        // With m_nConnected at 1 and sources 1000 and 1001 both arriving, only 1001 gets a movie.
        if (!source || !reachedBy[k] || (m_nConnected & (1u << k))) continue;
        DestroyGameMovie(source->m_pMovie);
        source->m_pMovie = MakeGameMovie(names[k]);
        // Set whether or not a movie came of the name; StepMovies passes over a null movie, so the
        // game then moves on at its next step.
        started = true;
    }
    return started;
}

// ---- looks ----

void EnergyChain_5::ShowImage(TSpriteStates& sprite, int image) {
    SetSpriteImage(&sprite, image);
    std::vector<Sprite*>& over = sprite.m_vImages[TSpriteStates::kOverList];
    // Render draws place 0 of the overlay list, so the wanted picture is copied there. A list too
    // short for the image number keeps what it showed.
    if (image >= 0 && static_cast<size_t>(image) < over.size()) over[0] = over[static_cast<size_t>(image)];
}

// The hover image is left to StepHover. The others are repainted, which also takes a piece out of
// its turning image once it has landed.
void EnergyChain_5::RefreshImages() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_nImage != kImageHover) ShowImage(sprite, Powered(sprite) ? kImagePowered : kImageNormal);
}

// ---- set-up ----

void EnergyChain_5::PlaceFromDescription() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Whole division: 270 gives orientation 3, and 100 gives 1. Angle and target are set alike
        // so that no turn is pending.
        sprite.brush = sprite.first_angle / 90;
        sprite.m_fAngle = sprite.m_fTargetAngle = EnergyChain5Radians(static_cast<float>(sprite.first_angle));
    }
}

bool EnergyChain_5::InitFromDescription(const std::string& fileName) {
    // Movies and sprite pointers belong to the old records and are let go before the base class
    // reads new ones.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    m_pHovered = m_pPressSpt = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_nConnected = 0;
    PlaceFromDescription();
    StampGate();
    // Records the sources that are connected from the start, so the first turn does not play their
    // movies.
    RefreshConnections();
    return read;
}

void EnergyChain_5::Reset() {
    m_nConnected = 0;
    m_fSolvedTimer = 0.0f;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) ShowImage(sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        if (IsSource(sprite)) DestroyGameMovie(sprite.m_pMovie);
    }
    // Orientations go back before RefreshConnections below, because the ports it follows are
    // chosen by "brush".
    PlaceFromDescription();
    ClearPower();
    m_nState = kIdle;
    m_pHovered = m_pPressSpt = nullptr;
    m_vPath.clear();
    RefreshConnections();
}

// ---- the frame ----

void EnergyChain_5::Update(float dt) {
    // Until input is allowed the whole game stands still, including turns, movies and the solved
    // timer; just the hint button is stepped.
    if (!InputAllowed(kGateMs)) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* found = FindRotatedSpriteAtAny(mouse);
    SetCursorFromSprite(found);
    StepHover(found);
    switch (m_nState) {
        case kIdle:
            RefreshImages();
            // Clicks are read in the idle state alone, so a piece cannot be given a second target
            // while it turns.
            if (found && found->mutex == kPiece && host.KeyWentDown(kLeftButton)) {
                PlayDataSound(found->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                m_pPressSpt = found;
                m_nState = kTurning;
                StartTurn(*found);
                for (const int id : found->vector_int)
                    if (TSpriteStates* along = GetSpriteById(id); along && along != found) StartTurn(*along);
            }
            break;
        case kTurning: StepTurning(); break;
        case kMovies: StepMovies(dt); break;
        case kSkipTurn: StepSkipTurn(); break;
        case kSolved:
            m_fSolvedTimer += dt;
            if (m_fSolvedTimer > kSolvedWait && !completeFlag) completeFlag = true;
            break;
        default: break;
    }
    StepHintButton();
}

// The comparisons lean on the order of the image numbers: normal 1, hover 2, turning 3, powered 4.
// A turning or powered piece therefore keeps its look under the pointer and makes no hover sound.
void EnergyChain_5::StepHover(TSpriteStates* found) {
    const bool sensitive = found && found->mutex != 0;
    if (sensitive && found->m_nImage < kImageHover) ShowImage(*found, kImageHover);
    if (m_pHovered && m_pHovered->mutex != 0 && m_pHovered != found && m_pHovered->m_nImage < kImageTurning)
        ShowImage(*m_pHovered, kImageNormal);
    // The hover image may have been set just above, hence "up to hover" here rather than "below"
    // it.
    if (sensitive && found->m_nImage <= kImageHover && found != m_pHovered)
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    m_pHovered = found;
}

void EnergyChain_5::StartTurn(TSpriteStates& piece) {
    ShowImage(piece, kImageTurning);
    // Counted from the present angle, which is right only for a piece at rest.
    piece.m_fTargetAngle = piece.m_fAngle + EnergyChain5Radians(Finite(piece.rotate));
    // The orientation moves on by one whatever "rotate" says, so the texts must stand in the order
    // of the turns. With four texts 3 is followed by 0.
    ++piece.brush;
    if (piece.brush >= static_cast<int>(piece.Animations.size())) piece.brush = 0;
}

// Rebuilt from the ids on each call by the same rule as the click in Update; the two must stay
// alike, or a piece would be started and not stepped. Companions of companions are not followed.
std::vector<TSpriteStates*> EnergyChain_5::TurningGroup() {
    std::vector<TSpriteStates*> group;
    if (!m_pPressSpt) return group;
    group.push_back(m_pPressSpt);
    for (const int id : m_pPressSpt->vector_int)
        if (TSpriteStates* along = GetSpriteById(id); along && along != m_pPressSpt) group.push_back(along);
    return group;
}

// mend: a piece of no turning speed or a negative one turns at once: as written the turn would
// never end (or turn away for ever) and the game, which waits on it, never go on.
bool EnergyChain_5::TurnToward(TSpriteStates& sprite, float target) {
    if (SpeedOf(sprite.speed) == 0.0f) {
        NoteBadData("a piece of no turning speed turns at once");
        sprite.m_fAngle = target;
        return false;
    }
    return ApproachAngle(sprite.m_fAngle, target, SpeedOf(sprite.speed));
}

void EnergyChain_5::StepTurning() {
    if (!m_pPressSpt) {
        m_nState = kIdle;
        return;
    }
    const std::string& sound = m_pPressSpt->user_sound_rotate;
    // Started again whenever it has run out, so a short sound repeats until the turn ends.
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !sound.empty() && !sounds->IsPlayingName(sound))
        sounds->Play(sound, false, "m_pPressSpt->m_srRotateSound.c_str()");
    const std::vector<TSpriteStates*> group = TurningGroup();
    bool moving = false;
    // TurnToward stands before the "or" on purpose: the other way round, the first moving piece
    // would keep the rest from being stepped in that frame.
    for (TSpriteStates* sprite : group) moving = TurnToward(*sprite, sprite->m_fTargetAngle) || moving;
    if (moving) return;
    for (TSpriteStates* sprite : group) {
        float angle = sprite->m_fAngle + kEnergyChain5SettleShift;
        WrapAngle(angle);
        sprite->m_fAngle = angle - kEnergyChain5SettleShift;
    }
    m_pPressSpt = nullptr;
    // If movies start, m_nConnected keeps its old value until StepMovies is done and refreshes it.
    if (StartNewSourceMovies())
        m_nState = kMovies;
    else
        m_nState = RefreshConnections() ? kSolved : kIdle;
}

void EnergyChain_5::StepMovies(float dt) {
    bool playing = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsSource(sprite) || !sprite.m_pMovie || sprite.m_pMovie->IsFinished()) continue;
        sprite.m_pMovie->Update(dt);
        // Asked again after the step, so a movie that has just ended does not hold the game for
        // another frame.
        playing = playing || !sprite.m_pMovie->IsFinished();
    }
    if (playing) return;
    // Movies are released together when the last one ends; until then a finished one is still
    // drawn.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsSource(sprite)) DestroyGameMovie(sprite.m_pMovie);
    m_nState = RefreshConnections() ? kSolved : kIdle;
}

// Turns every sprite of the list, not just the pieces, to its "need_angle". Orientations and power
// stay as they are and no search is made: landing alone counts as solved.
void EnergyChain_5::StepSkipTurn() {
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        moving = TurnToward(sprite, EnergyChain5Radians(static_cast<float>(sprite.need_angle))) || moving;
    if (moving) return;
    m_nState = kSolved;
    m_fSolvedTimer = 0.0f;
}

// ---- drawing ----

engVector EnergyChain_5::AbsolutePosition(const TSpriteStates& sprite) const {
    // Adds up plain offsets; a parent's angle and scale have no effect. A sprite at 10,0 whose
    // parent stands at 100,50 is placed at 110,50.
    engVector at = sprite.position;
    const TSpriteStates* current = &sprite;
    // A chain of parents as long as the list at most: a circle of parents ends there.
    for (size_t step = 0; step < words.Sprites_Desc_States.size(); ++step) {
        const TSpriteStates* parent = nullptr;
        for (const TSpriteStates& other : words.Sprites_Desc_States)
            if (other.id == current->parent && &other != current) {
                parent = &other;
                break;
            }
        if (!parent) break;
        at += parent->position;
        current = parent;
    }
    return at;
}

void EnergyChain_5::DrawIds(const TSpriteStates& sprite, const engVector& at) const {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    char label[32];
    std::snprintf(label, sizeof label, "id: %d", sprite.id);
    font->Render(at.x - 20.0f, at.y, 0, std::string_view(label));
    std::snprintf(label, sizeof label, "s: %d", sprite.brush);
    font->Render(at.x - 20.0f, at.y + 15.0f, 0, std::string_view(label));
}

void EnergyChain_5::Render() {
    const uint32_t colour = DrawColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = m_vFieldOrigin + AbsolutePosition(sprite);
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && !images.empty() && images[0])
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        // The overlay stays upright while the piece turns, and neither the field origin nor a
        // parent moves it.
        const std::vector<Sprite*>& over = sprite.m_vImages[TSpriteStates::kOverList];
        if (sprite.visible && !over.empty() && over[0])
            RenderSprite(over[0], sprite.need_position2.x, sprite.need_position2.y, 0.0f, sprite.m_fScale,
                         sprite.m_fScale, &colour);
        if (words.CheckButtonNeed) DrawIds(sprite, at);
        // Drawn within the sprite loop, so sprites later in the list cover the movie.
        if (sprite.m_pMovie && m_nState == kMovies) {
            // Clamped before the cast, since 256 would otherwise become 0 and hide the movie.
            sprite.m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
            sprite.m_pMovie->SetPosition(sprite.particle_fx_delta);
            sprite.m_pMovie->Render();
        }
    }
}

// ---- state ----

std::optional<std::string> EnergyChain_5::SaveState() { return SaveEmptyFloatState(); }

// The text is parsed for the return value alone and no piece is moved by it. The refresh brings
// power and images in line with the pieces as they stand.
bool EnergyChain_5::LoadState(const char* text) {
    TSerializeFloatArray discarded;
    const bool parsed = ReadSavedState(discarded, text, "Serialize");
    RefreshConnections();
    return parsed;
}
