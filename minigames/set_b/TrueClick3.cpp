/*
 * Lays a board of tiles with a trail hidden among them and has the player click the trail's
 * sprites in order, level after level. SetupLevel builds the places, reads the level's sequence,
 * lays the trail along nearby places and fills the rest at random. Update then finds the place
 * under the pointer, judges clicks, moves on to the next level and runs the pauses after a win or
 * an error. A wrong click leads back to level 1 through Reset. A skip uses the same click path,
 * fed from m_vTrail instead of the pointer.
 */
#include "minigames/set_b/TrueClick3.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "data/StateRecords.h"
#include "engine/system/Engine.h"
#include "engine/util/SmallUtils.h"
#include "engine/util/StringSplit.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kTrueClickGuiEvents = 0;
constexpr int kTrueClickDialogClosed = 9;
constexpr int kTrueClickGameScreenLayout = 2;
constexpr float kTrueClickDotRadius = 5.0f;
constexpr int kTrueClickDotSegments = 10;
constexpr uint32_t kTrueClickDotColour = 0xFFFFFFFFu;
// With all three defaults the grid has 100 places, from (100, 100) to (190, 190).
const engVector kTrueClickDefaultOrigin{100.0f, 100.0f};
const engVector kTrueClickDefaultDistance{10.0f, 10.0f};
const engVector kTrueClickDefaultCount{10.0f, 10.0f};

// A coordinate the engine can compute with (and the place maps can order): what is no finite
// number reads as 0, and a value beyond the largest number of the data as that bound.
float TrueClickCoordinate(float value) {
    if (!std::isfinite(value)) return 0.0f;
    const float bound = static_cast<float>(SetMiniGame::kLargestNumber);
    return std::clamp(value, -bound, bound);
}

engVector TrueClickPoint(const engVector& v) { return {TrueClickCoordinate(v.x), TrueClickCoordinate(v.y)}; }

// A count of places along one side: the whole numbers from 0 that lie below it (2.5 gives 3), 0 for
// what is not above 0 or no number.
double TrueClickCount(float value) { return value > 0.0f ? std::ceil(static_cast<double>(value)) : 0.0; }

// A random index below `count` (count above 0).
size_t TrueClickPick(size_t count) {
    Engine* engine = GetCoreEngine();
    const int last = static_cast<int>(count) - 1;
    // Without an engine the first index is taken. The clamp keeps the result a valid index
    // whatever the generator returns.
    return static_cast<size_t>(std::clamp(engine ? engine->Random_Int(0, last) : 0, 0, last));
}

// Plays the sound once under the label the sound log shows; an empty name plays nothing.
void TrueClickPlay(const std::string& name, const char* label) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

std::string TrueClickWithoutSpaces(std::string text) {
    // The unsigned char parameter matters: std::isspace is undefined for the negative values a
    // plain char can hold.
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    return text;
}
}  // namespace

CTrueClick3::CTrueClick3() = default;

CTrueClick3::~CTrueClick3() {
    // The listener was registered with this object's address, so it must be gone before the object
    // is; a later dialog event would otherwise call into freed memory.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    m_mPlaces.clear();
    m_mTrailPlaces.clear();
    m_vTrail.clear();
    m_vSequence.clear();
    m_vTiles.clear();
}

bool CTrueClick3::Init() {
    return TemplateGameInit(*this);
}

bool CTrueClick3::IsSolved() { return ::GetIsComplete(*this); }

bool CTrueClick3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- the state text: the level ----

std::optional<std::string> CTrueClick3::SaveState() {
    TSerializeIntArray state;
    // Only the level is kept. The trail is random and the clicks made so far are not saved.
    state.int_array.push_back(m_nLevel);
    return SaveObjectToXmlString(state, kStateRoot);
}

bool CTrueClick3::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    // The saved level is played again on a freshly laid trail; a level below the first is the first.
    const int level = state.int_array.empty() ? 1 : std::max(state.int_array.front(), 1);
    // Clearing sets m_nLevel to 1, so the loaded level has to be assigned after it. If no trail
    // can be laid for that level, SetupLevel may itself fall back to level 1.
    ClearToFirstLevel();
    m_nLevel = level;
    m_nState = kPlaying;
    SetupLevel(m_nLevel);
    return true;
}

// ---- set-up ----

bool CTrueClick3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Must be set before SetupLevel, because BuildBoard chooses between the point list and the
    // grid by it.
    m_bPointsBoard = words.CheckButtonNeed;
    SetupLevel(m_nLevel);
    m_fPauseTimer = words.pause_time;
    m_fSkipTimer = words.steam_time;
    m_nStartTime = CoreMilliseconds();
    // The dialog is looked up only while none is held, so a second call does not register the
    // listener again. The same field, "spec_obj_matrix", is compared with kFinalRefillWord in
    // AdvanceLevel.
    if (!m_pHintDialog && !words.spec_obj_matrix.empty()) {
        CGuiManager* gui = GuiManagerIfAlive();
        m_pHintDialog = gui ? gui->GetDialog(kTrueClickGameScreenLayout, words.spec_obj_matrix) : nullptr;
        ListenToHintDialog();
    }
    return read;
}

void CTrueClick3::ListenToHintDialog() {
    if (!m_pHintDialog) return;
    const auto sender = reinterpret_cast<EventSender>(m_pHintDialog);
    const auto self = reinterpret_cast<uintptr_t>(this);
    CEventManager& events = GetEventManager();
    events.AddListener(kTrueClickGuiEvents, kTrueClickDialogClosed, sender, self, &CTrueClick3::OnHintDialogClosed,
                       true);
}

// The second argument is the address given as self on registration, turned back into the object.
// Closing the dialog thus restarts the game without waiting for the error pause to end.
void CTrueClick3::OnHintDialogClosed(uintptr_t, uintptr_t game) { reinterpret_cast<CTrueClick3*>(game)->Reset(); }

void CTrueClick3::BuildBoard() {
    m_mPlaces.clear();
    m_mTrailPlaces.clear();
    m_vTrail.clear();
    // The hovered point belonged to the old board and may not exist on the new one.
    m_bHovered = false;
    // Without a parameter group the board has no points, and its grid takes every default.
    static const TParam kNoBoard;
    const TParam* board = words.params.empty() ? &kNoBoard : &words.params.front();
    if (m_bPointsBoard) {
        for (const engVector& point : board->points) {
            if (static_cast<long>(m_mPlaces.size()) >= kMostPlaces) break;
            PointMapIndex(m_mPlaces, TrueClickPoint(point));
        }
        return;
    }
    // Values read replace the defaults from the front, and missing ones keep theirs:
    // "200x150|40x40" moves the origin and widens the spacing but leaves 10 by 10 places.
    engVector vectors[] = {kTrueClickDefaultOrigin, kTrueClickDefaultDistance, kTrueClickDefaultCount};
    std::vector<std::string> texts;
    SplitAndTrimString(texts, TrueClickWithoutSpaces(board->value), "|", true);
    // An empty text gives no vector.
    texts.erase(std::remove(texts.begin(), texts.end(), std::string()), texts.end());
    std::vector<engVector> read;
    ParseVector2List(texts, read, "x");
    for (size_t i = 0; i < read.size() && i < std::size(vectors); ++i) vectors[i] = TrueClickPoint(read[i]);
    const engVector origin = vectors[0], distance = vectors[1];
    const double wide = TrueClickCount(vectors[2].x), high = TrueClickCount(vectors[2].y);
    const long most = kMostPlaces;
    // The limit is applied while the value is still a double, since converting one too large for a
    // long is undefined.
    const long columns = static_cast<long>(std::min(wide, static_cast<double>(most)));
    long rows = static_cast<long>(std::min(high, static_cast<double>(most)));
    if (wide * high > static_cast<double>(most)) {
        CoreLog("Mini-game %s: a board of %.0f x %.0f places is cut to %ld places", descriptionFile.c_str(), wide,
                high, most);
        // The columns are kept and the rows give way. If the limit were 1000, a board of 100 x 50
        // would keep its 100 columns and get 10 rows. The division cannot be by zero: the product
        // is above the limit, so there is at least one column.
        rows = most / columns;
    }
    for (long j = 0; j < rows; ++j)
        for (long n = 0; n < columns; ++n)
            PointMapIndex(m_mPlaces, TrueClickPoint({origin.x + n * distance.x, origin.y + j * distance.y}));
}

void CTrueClick3::FindLevelSprites(int level) {
    // Both pointers lead into words.Sprites_Desc_States and stay null when the level has no such
    // sprite, which Render allows for. With several matches the last one wins.
    m_pBanner = m_pCounter = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kBannerMutex && sprite.sequence == level) m_pBanner = &sprite;
        if (sprite.mutex == kCounterMutex) m_pCounter = &sprite;
    }
    m_vTiles = CollectSpritesByMutex(kTileMutex);
}

void CTrueClick3::ReadSequence(int level) {
    // A level without an entry, or with a blank one, keeps an empty sequence, and Update then
    // counts it as finished at once. Only the first entry for the level is read.
    m_vSequence.clear();
    m_nLevels = static_cast<int>(words.Memory_Desc.size());
    for (const TMemoryDesc& entry : words.Memory_Desc) {
        if (entry.cnt != level) continue;
        if (!TrimWhiteSpace(entry.name).empty()) SplitToInts(m_vSequence, entry.name, "|");
        return;
    }
}

bool CTrueClick3::LayTrail() {
    m_vTrail.clear();
    m_mTrailPlaces.clear();
    if (m_vSequence.empty()) return true;
    std::vector<engVector> points;
    points.reserve(m_mPlaces.size());
    // Copied out of the map so that a random index can pick a point directly.
    for (const auto& [point, place] : m_mPlaces) points.push_back(point);
    std::vector<engVector> near;
    for (size_t i = 0; i < m_vSequence.size(); ++i) {
        engVector chosen;
        if (i == 0) {
            // Leave at once on failure: TrailFailed may already have laid a whole new board, and
            // the points collected here belong to the old one.
            if (points.empty()) return TrailFailed();
            chosen = points[TrueClickPick(points.size())];
        } else {
            const engVector last = m_vTrail.back();
            near.clear();
            // A next place must be unused and strictly nearer than "step" to the last one. On the
            // default grid with a step of 15, neighbours at 10 and diagonals at about 14.1
            // qualify, while places at 20 do not.
            for (const engVector& point : points)
                if (point != last && (point - last).Length() < words.step && !m_mTrailPlaces.count(point))
                    near.push_back(point);
            // A random walk can box itself in among places it has already used, so this can happen
            // even on a board that has room for the trail.
            if (near.empty()) return TrailFailed();
            chosen = near[TrueClickPick(near.size())];
        }
        TSpriteStates* sprite = GetSpriteById(m_vSequence[i]);
        PointMapIndex(m_mPlaces, chosen).sprite = sprite;
        // This second map marks the place as taken, both for the search above and for
        // FillRandomTiles, which must not overwrite it.
        m_mTrailPlaces[chosen] = sprite;
        m_vTrail.push_back(chosen);
    }
    return true;
}

void CTrueClick3::FillRandomTiles() {
    for (auto& [point, place] : m_mPlaces) {
        place.image = kImageNormal;
        if (m_mTrailPlaces.count(point)) continue;
        // Many places can share one sprite object, which is why the image shown is kept in the
        // place and not in the sprite.
        place.sprite = m_vTiles.empty() ? nullptr : m_vTiles[TrueClickPick(m_vTiles.size())];
    }
}

void CTrueClick3::SetupLevel(int level) {
    // Only the outermost call records the level. The restarts nested inside it ask for level 1 and
    // must not hide which level was wanted.
    if (m_nLayDepth == 0) m_nAskedLevel = level;
    BuildBoard();
    FindLevelSprites(level);
    ReadSequence(level);
    // The result is not needed: after a failure the board is either a newly laid level or one
    // without a trail, and filling the free places suits both.
    LayTrail();
    FillRandomTiles();
}

// Called by LayTrail, and calls it again through Reset and SetupLevel, so m_nLayDepth counts
// nested attempts. If the bound were 3, depths 0 and 1 would restart and depth 2 would give up.
bool CTrueClick3::TrailFailed() {
    // The game starts again at level 1, laid anew. The restarts one lay sets off are bounded: once
    // they are spent the level first asked for is laid without a trail, so the game moves on past
    // it rather than coming back to it (and to the same failure) in every frame.
    if (m_nLayDepth + 1 < kMostLayAttempts) {
        // The set lets each level be logged only once, however often its trail fails.
        if (m_sUnlaidLevels.insert(m_nLevel).second)
            CoreLog("Mini-game %s: the trail of level %d finds no free place nearer than \"step\"; the game "
                    "starts again at level 1",
                    descriptionFile.c_str(), m_nLevel);
        ++m_nLayDepth;
        Reset();
        --m_nLayDepth;
        return false;
    }
    CoreLog("Mini-game %s: no trail of level %d can be laid (%d attempts); the level is laid without one",
            descriptionFile.c_str(), m_nAskedLevel, kMostLayAttempts);
    m_nLevel = m_nAskedLevel;
    BuildBoard();
    FindLevelSprites(m_nAskedLevel);
    ReadSequence(m_nAskedLevel);
    // With the sequence empty Update sees nothing left to click and moves on to the next level.
    m_vSequence.clear();
    return false;
}

void CTrueClick3::ClearToFirstLevel() {
    m_mPlaces.clear();
    m_mTrailPlaces.clear();
    m_vTrail.clear();
    // The zero vector stands for "no right click yet" in IsRightClick.
    m_vLastRightClick = {};
    // The skip flag, the timers and m_nState are left alone here, so a running skip goes on after
    // a restart.
    m_nLevel = 1;
    m_nClicked = 0;
    m_bHovered = false;
}

void CTrueClick3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) CTemplateMiniGame::SetSpriteImage(&sprite, kImageNormal);
    ClearToFirstLevel();
    SetupLevel(1);
    m_nState = kPlaying;
}

// ---- the frame ----

CTrueClick3::TrailPlace* CTrueClick3::FindPlaceAt(const engVector& point) {
    for (auto& [at, place] : m_mPlaces) {
        if (!place.sprite) continue;
        // A sprite shared by several places has one position, so it is moved to each place before
        // the test. The first hit in map order wins, and only a hit updates m_vClickPoint.
        place.sprite->position = at;
        if (HitTestSprite(point, place.sprite, nullptr)) {
            m_vClickPoint = at;
            return &place;
        }
    }
    return nullptr;
}

void CTrueClick3::UpdateHover(TrailPlace* found) {
    // Current only when a place was found; otherwise it is still the point of an earlier hit, so
    // the uses below also depend on found.
    const engVector at = m_vClickPoint;
    if (found && found->image <= kImageNormal) found->image = kImageHover;
    if (m_bHovered && (!found || m_vHovered != at)) {
        auto last = m_mPlaces.find(m_vHovered);
        // A place already marked as right or showing the error keeps its image when the pointer
        // leaves.
        if (last != m_mPlaces.end() && last->second.image < kImageRight) last->second.image = kImageNormal;
    }
    // Compared with the hover of the previous frame, so the sound plays on entering a place and
    // not in each frame spent on it. The hover fields must therefore be updated after this.
    if (found && (!m_bHovered || m_vHovered != at) && found->sprite)
        TrueClickPlay(found->sprite->user_sound3, "pSpriteTest->pSpt->m_srUserSound3.c_str()");
    m_bHovered = found != nullptr;
    if (found) m_vHovered = at;
}

void CTrueClick3::AdvanceLevel() {
    ++m_nLevel;
    m_nClicked = 0;
    // After the last level the finished board stays up unless the refill word is set. With 3
    // levels, finishing the third makes m_nLevel 4, and the next Update turns that into kSolved.
    if (m_nLevel > m_nLevels && words.spec_obj_matrix != kFinalRefillWord) return;
    m_vLastRightClick = {};
    SetupLevel(m_nLevel);
}

bool CTrueClick3::IsRightClick(const TrailPlace& place, const engVector& point) const {
    const size_t k = static_cast<size_t>(m_nClicked);
    const int expected = k < m_vSequence.size() ? m_vSequence[k] : 0;
    // Sprites are compared by id, not by place, so a randomly filled place showing the expected
    // sprite is accepted too if it is near enough.
    if (!place.sprite || place.sprite->id != expected) return false;
    // The first click may be anywhere. With a step of 15, after a right click at (100, 100) a
    // place at (110, 110) is near enough and one at (120, 100) is not.
    return m_vLastRightClick == engVector{} || (point - m_vLastRightClick).Length() < words.step;
}

void CTrueClick3::ShowError() {
    for (auto& [point, place] : m_mPlaces) place.image = kImageError;
    m_nState = kErrorShown;
}

void CTrueClick3::Click(TrailPlace& place) {
    if (place.sprite) TrueClickPlay(place.sprite->press_sound, "pSpriteTest->pSpt->m_srPressSound.c_str()");
    // Judged with m_vClickPoint, which FindPlaceAt or SkipPlace must have set for this same place
    // just before.
    if (!IsRightClick(place, m_vClickPoint)) {
        ShowError();
        return;
    }
    ++m_nClicked;
    m_vLastRightClick = m_vClickPoint;
    place.image = kImageRight;
}

CTrueClick3::TrailPlace* CTrueClick3::SkipPlace() {
    const size_t k = static_cast<size_t>(m_nClicked);
    if (k >= m_vTrail.size()) return nullptr;
    // The place at that point of the board; a point that names no place gives none.
    const engVector at = TrueClickPoint(m_vTrail[k] + words.steam_position);
    // The lookup needs an exact point, so a "steam_position" other than zero has to lead to
    // another place of the board. From (110, 100) an offset of (10, 0) gives (120, 100).
    auto place = m_mPlaces.find(at);
    if (place == m_mPlaces.end()) return nullptr;
    m_vClickPoint = at;
    return &place->second;
}

void CTrueClick3::Update(float dt) {
    // The timers below stand still as well while a modal dialog is open or the opening delay
    // lasts.
    if (CoreMilliseconds() - m_nStartTime < kInputGateMs || GetGameWorldQueries().ModalDialogOpen()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    // During a skip the pointer stays at (0, 0), so the player's mouse cannot pick the tile.
    if (!m_bSkipping) host.PointerPosition(&pointer.x, &pointer.y);
    TrailPlace* found = FindPlaceAt(pointer);
    UpdateHover(found);
    if (m_nLevel > m_nLevels) m_nState = kSolved;
    // Past the last level the board was refilled once (or not at all): the sequence it left is not
    // a level to finish again in every frame.
    if (m_nLevel <= m_nLevels && static_cast<size_t>(m_nClicked) >= m_vSequence.size()) {
        // A skip waits once more after the last click of a level before the next board replaces
        // this one.
        if (m_bSkipping && TimerCountDown(dt, &m_fSkipTimer, words.steam_time)) return;
        AdvanceLevel();
        // The places were laid anew: the one found above is gone.
        found = nullptr;
    }
    switch (m_nState) {
        case kSolved:
            if (TimerCountDown(dt, &m_fPauseTimer, words.pause_time)) return;
            // Each time the pause runs out the game is complete and the win sounds.
            completeFlag = true;
            TrueClickPlay(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            break;
        case kErrorShown:
            // A missing hint dialog gives null here, and the error then simply lasts for the
            // pause. An existing one is shown again in each frame of it.
            if (auto* dialog = dynamic_cast<CXDialog*>(m_pHintDialog)) dialog->Show();
            if (TimerCountDown(dt, &m_fPauseTimer, words.pause_time)) return;
            for (auto& [point, place] : m_mPlaces) place.image = kImageNormal;
            Reset();
            break;
        case kPlaying: {
            bool skipClick = false;
            if (m_bSkipping && !TimerCountDown(dt, &m_fSkipTimer, words.steam_time)) {
                // The place from the trail replaces whatever was found under the pointer. When
                // there is none, no click is made in this frame.
                if (TrailPlace* next = SkipPlace()) {
                    found = next;
                    skipClick = true;
                }
            }
            if (!found) break;
            SetCursorFromSprite(found->sprite);
            if (skipClick || host.KeyWentDown(kLeftButton)) Click(*found);
            break;
        }
        default: break;
    }
}

// The first call restarts at level 1, so that the replay begins at the start of a trail with no
// clicks made, and answers false; further calls only answer true.
bool CTrueClick3::Skip() {
    if (m_bSkipping) return true;
    Reset();
    m_bSkipping = true;
    return false;
}

// ---- drawing ----

uint32_t CTrueClick3::GameColour() {
    // The alpha goes into the top byte over white: 128 gives 0x80FFFFFF. Without the clamp a
    // larger value would lose its high bits in the shift.
    return (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
}

void CTrueClick3::Render() {
    uint32_t colour = GameColour();
    if (m_pBanner) {
        const std::vector<Sprite*>& images = m_pBanner->m_vImages[TSpriteStates::kStatesList];
        if (!images.empty())
            RenderSprite(images.front(), m_pBanner->position.x, m_pBanner->position.y, m_pBanner->m_fAngle,
                         m_pBanner->m_fScale, m_pBanner->m_fScale, &colour);
    }
    for (const auto& [point, place] : m_mPlaces) {
        TSpriteStates* tile = place.sprite;
        if (!tile || !tile->visible) continue;
        const std::vector<Sprite*>& images = tile->m_vImages[TSpriteStates::kStatesList];
        // A tile that has no image for its present state is not drawn at all.
        if (place.image < 0 || static_cast<size_t>(place.image) >= images.size()) continue;
        const engVector at = m_vFieldOrigin + point;
        RenderSprite(images[static_cast<size_t>(place.image)], at.x, at.y, tile->m_fAngle, tile->m_fScale,
                     tile->m_fScale, &colour);
    }
    if (m_pCounter) {
        const std::vector<Sprite*>& images = m_pCounter->m_vImages[TSpriteStates::kStatesList];
        // The level is the index itself, so level 1 shows the second image of the list; a level
        // beyond the list shows no counter.
        if (m_nLevel >= 0 && static_cast<size_t>(m_nLevel) < images.size())
            RenderSprite(images[static_cast<size_t>(m_nLevel)], m_pCounter->position.x, m_pCounter->position.y,
                         m_pCounter->m_fAngle, m_pCounter->m_fScale, m_pCounter->m_fScale, &colour);
    }
    // Each place of the trail marked where its tile is drawn, at the field origin plus its point.
    if (words.debug_info)
        for (const engVector& point : m_vTrail) {
            const engVector at = m_vFieldOrigin + point;
            RenderFilledCircle(at.x, at.y, kTrueClickDotRadius, kTrueClickDotColour, kTrueClickDotSegments);
        }
}
