/*
 * Runs a painting puzzle in which the petals of two groups are touched in order round a circle.
 * Each frame Update reads the palette and the pointer and passes a painted brush to StepPaint,
 * which finds the petal under it and passes a press to Touch; Touch judges the run and moves on to
 * the next group or the win. m_vTouched holds the run as pointers into words.Sprites_Desc_States,
 * so it has to be emptied before that list is read again. m_nGroup selects the petals that react
 * to the brush. SaveState stores only where the run began, and LoadState rebuilds the rest from
 * the circle and the looks.
 */
#include "minigames/set_l/Flower.h"

#include <algorithm>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/LocationRecords.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameCursor.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "gui/GuiManager.h"
#include "gui/XPalette.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kFlowerLeftButton = 1;
constexpr int kFlowerScreenLayout = 2;
constexpr float kFlowerExitTolerance = 0.5f;
constexpr float kFlowerOverlapThreshold = 0.2f;

size_t FlowerImageCount(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }

// Slot 0 of the list is the picture on screen, whatever the look; SaveState relies on this when it
// searches the later slots for the same pointer. An empty list gives null, which the callers take
// as nothing to draw or hit.
Sprite* FlowerShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images.front();
}

bool FlowerIsPetal(const TSpriteStates& sprite) { return sprite.mutex >= 0 && sprite.mutex < CFlower::kGroups; }

bool FlowerShows(const TSpriteStates& sprite, int look) { return sprite.m_nImage == look; }
}  // namespace

CFlower::CFlower() = default;

CFlower::~CFlower() {
    m_vTouched.clear();
    SetHintButtonState(0);
}

bool CFlower::Init() { return TemplateGameInit(*this); }

bool CFlower::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CFlower::InitFromDescription(const std::string& fileName) {
    // A list read again holds new records: the run of the old one is gone.
    m_vTouched.clear();
    return CTemplateMiniGame::InitFromDescription(fileName);
}

// Looked up anew on each call instead of being kept. The cast gives null both for a missing dialog
// and for one of another type, so callers have a single case to handle.
CXPalette* CFlower::FindPalette() const {
    CGuiManager* gui = GuiManagerIfAlive();
    return dynamic_cast<CXPalette*>(gui ? gui->GetDialog(kFlowerScreenLayout, kPaletteName) : nullptr);
}

TSpriteStates* CFlower::FindPetalAt(Sprite* brush, const engVector& point, int group) {
    if (!brush) return nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = FlowerShownImage(sprite);
        if (sprite.mutex != group || !image) continue;
        // Both images are placed by their top left corner, so each hot spot is subtracted first.
        // The walk returns at the first overlap: where two petals lie under the brush, the earlier
        // one in the list is taken.
        if (TestSpritesPixelOverlap(image, sprite.position.x - image->hotX, sprite.position.y - image->hotY, brush,
                                    point.x - brush->hotX, point.y - brush->hotY, 0.0f, kFlowerOverlapThreshold, 0))
            return &sprite;
    }
    return nullptr;
}

int CFlower::CountGroupPetals(int group) const {
    return static_cast<int>(std::count_if(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                          [group](const TSpriteStates& sprite) { return sprite.mutex == group; }));
}

// The circle is laid out twice so that a run may start at any petal and be read forward without
// wrapping. Petals A, B, C with "sequence" 0, 1, 2 give A B C A B C. A petal whose "sequence" is
// outside 0 to 5 does not appear in it.
std::vector<TSpriteStates*> CFlower::CircularOrder(int group) {
    std::vector<TSpriteStates*> order;
    for (int s = 0; s <= kMostSequence; ++s)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == group && sprite.sequence == s) order.push_back(&sprite);
    // The length is fixed before the copying, because the list grows inside the loop.
    const size_t n = order.size();
    for (size_t i = 0; i < n; ++i) order.push_back(order[i]);
    return order;
}

// Compares the whole run with the circle, starting at the petal touched first. In A B C A B C a
// run that began at C has c = 2 and must go on with A (index 3) and B (index 4). Touching C a
// second time fails, since A is expected there.
bool CFlower::IsSequenceRight(const std::vector<TSpriteStates*>& touched, int group) {
    if (touched.empty()) return false;
    const std::vector<TSpriteStates*> order = CircularOrder(group);
    const size_t n = order.size() / 2;
    if (n == 0) return false;
    const auto first = std::find(order.begin(), order.begin() + static_cast<long>(n), touched.front());
    // A first petal that is not in the circle gives c = 0; the loop then finds it different from
    // order[0] and the run is wrong.
    const size_t c = first == order.begin() + static_cast<long>(n) ? 0 : static_cast<size_t>(first - order.begin());
    for (size_t i = 0; i < touched.size(); ++i)
        if (c + i >= order.size() || touched[i] != order[c + i]) return false;
    return true;
}

bool CFlower::PointerOverParallelExit(const engVector& pointer) {
    if (!g_pMainGameDesc) return false;
    for (TGame* entry : g_pMainGameDesc->m_AddlyGames) {
        // Only games in state 1 that have an exit mask can cover the board with their exit.
        if (!entry || !entry->m_pGame || entry->mask_exit.empty() || GetGameState(entry->n) != 1) continue;
        auto found = m_ExitMasks.find(entry);
        // A picture that was not found is stored as null too, so the lookup is made once for each
        // game and not on every frame.
        if (found == m_ExitMasks.end())
            found = m_ExitMasks.emplace(entry, SetMiniGame::LocationSprite(entry->mask_exit)).first;
        if (found->second &&
            TestSpritePixelHit(found->second, pointer - entry->mask_exit_pos, 0.0f, kFlowerExitTolerance, false, 0, 0))
            return true;
    }
    return false;
}

void CFlower::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    LocationHost& host = GetLocationHost();
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    const bool pressed = host.KeyWentDown(kFlowerLeftButton);
    // Without the palette the rest of the step, the hint button included, waits for it.
    CXPalette* palette = FindPalette();
    if (!palette) return;
    // Noted before the exit test, so the member follows the palette even on frames that stop at an
    // exit.
    m_bPaintSelected = palette->paint != nullptr;
    if (palette->cursorIndex != 0) SetGameCursor(palette->cursorIndex);
    if (palette->handState == CXPalette::Brush || palette->handState == CXPalette::Painted) SetGameCursor(-1);
    const bool over = PointerOverParallelExit(p);
    // While the hand is in PutDown the permission is left as it was; in the other states it is
    // withdrawn over an exit and given back once the pointer leaves it.
    if (palette->handState != CXPalette::PutDown) palette->useAllowed = !over;
    if (over) return;
    if (palette->handState == CXPalette::Painted && m_bPaintSelected && !StepPaint(*palette, p, pressed)) return;
    // Petals answer as hints only while the hand holds nothing. The cursor and the click are
    // limited to petals, so other sprites under the pointer stay mute.
    if (palette->handState == CXPalette::Empty || palette->handState == CXPalette::PutDown) {
        TSpriteStates* h = HitTestSprite(p, nullptr, nullptr);
        if (h && FlowerIsPetal(*h)) {
            SetCursorFromSprite(h);
            if (pressed) OpenHintDialogByName(h->dialog);
        }
    }
    StepHintButton();
}

bool CFlower::StepPaint(CXPalette& palette, const engVector& pointer, bool pressed) {
    const uint32_t now = CoreMilliseconds();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A petal short of its six pictures stops the painting where the walk meets it, the hint
        // button included.
        if (FlowerIsPetal(sprite) && FlowerImageCount(sprite) < kPetalImages) {
            NoteBadData("a petal has fewer than six pictures: the flower cannot be painted");
            return false;
        }
        if (sprite.mutex != m_nGroup) continue;
        // The under-brush look is taken off the whole group on each pass and put back further down
        // on the one petal now covered. Without this a petal would keep that look after the brush
        // had left it.
        if (!FlowerShows(sprite, kLookTouched) && !FlowerShows(sprite, kLookWrong)) SetSpriteImage(&sprite, kLookNormal);
        // The unsigned subtraction stays right when the millisecond counter wraps. A wrong touch
        // at 10000 still shows at 10500 and is taken off from 10501. Touch sets the rest of the
        // group to normal, so one petal wears this look and the time can be cleared at the first
        // one met.
        if (m_dwWrongTime != 0 && now - m_dwWrongTime > kWrongMs && FlowerShows(sprite, kLookWrong)) {
            SetSpriteImage(&sprite, kLookNormal);
            m_dwWrongTime = 0;
        }
    }
    Sprite* brush = nullptr;
    if (palette.brush) {
        // The mask picture is preferred for the overlap test, with the visible brush picture
        // standing in when no mask is named. If neither is in the palette's sprites, brush stays
        // null and FindPetalAt finds nothing.
        const std::string& test = palette.brush->big_sprite_mask.empty() ? palette.brush->big_sprite
                                                                         : palette.brush->big_sprite_mask;
        auto found = palette.sprites.find(test);
        if (found != palette.sprites.end()) brush = found->second;
    }
    TSpriteStates* t = FindPetalAt(brush, pointer - palette.pickOffset, m_nGroup);
    // Touched and wrong looks win over the hover look: the first is counted by LoadState, the
    // second has to stay for its time.
    if (t && !FlowerShows(*t, kLookTouched) && !FlowerShows(*t, kLookWrong)) SetSpriteImage(t, kLookUnderBrush);
    if (pressed && t) Touch(*t);
    return true;
}

void CFlower::ShowGroup(int group, int look, const TSpriteStates* except) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == group && &sprite != except) SetSpriteImage(&sprite, look);
}

// The petal joins the run before the check, because IsSequenceRight judges the run with the new
// petal at its end. Pressing a petal that is already in the run counts as a wrong touch.
void CFlower::Touch(TSpriteStates& petal) {
    SetSpriteImage(&petal, kLookTouched);
    m_vTouched.push_back(&petal);
    if (!IsSequenceRight(m_vTouched, m_nGroup)) {
        ShowGroup(m_nGroup, kLookNormal, &petal);
        SetSpriteImage(&petal, kLookWrong);
        OpenHintDialogByName(petal.error_dialog);
        m_vTouched.clear();
        const uint32_t now = CoreMilliseconds();
        m_dwWrongTime = now ? now : 1;  // 0 stands for no wrong touch
        return;
    }
    // A right run holds no petal twice, so equal counts mean the group is done: with five petals
    // the fourth touch gives 5 > 4 and waits, the fifth gives 5 > 5 and goes on. The second test
    // keeps m_nGroup from passing kGroups.
    if (CountGroupPetals(m_nGroup) > static_cast<int>(m_vTouched.size()) || m_nGroup >= kGroups) return;
    // Has to come before the increment, as it paints the group just completed.
    ShowGroup(m_nGroup, kLookFinished, nullptr);
    ++m_nGroup;
    m_vTouched.clear();
    if (m_nGroup == kGroups) completeFlag = true;
    else OpenHintDialogByName(words.bonus_matrix);
}

void CFlower::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = FlowerShownImage(sprite);
        if (!image) continue;
        const uint32_t colour = sprite.DrawColour();
        RenderSprite(image, sprite.position.x, sprite.position.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

void CFlower::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_nStateIndex = sprite.first_state;
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_vTouched.clear();
    m_nGroup = 0;
}

int CFlower::PlaceInGroup(const TSpriteStates* petal, int group) const {
    int place = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != group) continue;
        if (&sprite == petal) return place;
        ++place;
    }
    return -1;
}

// The countdown runs only on sprites of the group, because the mutex is tested first. Place 2
// passes two of them and returns the third; a negative place never meets 0 and gives null.
TSpriteStates* CFlower::PetalAtPlace(int place, int group) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == group && place-- == 0) return &sprite;
    return nullptr;
}

std::optional<std::string> CFlower::SaveState() {
    // The run is contiguous in the circle, so its first petal is enough to restore it. This place
    // counts in list order, not by "sequence", and -1 stands for no run.
    const int first = m_vTouched.empty() ? -1 : PlaceInGroup(m_vTouched.front(), m_nGroup);
    std::vector<TSpriteFlower> records;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!FlowerIsPetal(sprite)) continue;
        TSpriteFlower record;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // The look is found by comparing pictures, not read from m_nImage. The search starts at 1
        // because slot 0 is the shown copy; if one picture serves several looks, the lowest number
        // is saved.
        for (size_t k = 1; images.size() >= 2 && k < images.size(); ++k)
            if (images[k] == images[0]) {
                record.spt_number = static_cast<int>(k);
                break;
            }
        record.spt_name = TextAt(sprite.States, record.spt_number);
        record.coord = sprite.position;
        // The run's start and the group are the same in each record; LoadState keeps those of the
        // last record it uses.
        record.coormove = first;
        record.activflower = m_nGroup;
        record.angle = sprite.m_fAngle;
        records.push_back(record);
    }
    return SaveSpriteFlowerList(records);
}

bool CFlower::LoadState(const char* text) {
    std::vector<TSpriteFlower> records;
    if (!LoadSpriteFlowerList(text, records)) return false;
    size_t k = 0;
    int first = -1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!FlowerIsPetal(sprite) || k >= records.size()) continue;
        // Records are matched to petals by list order alone. Surplus records are ignored, and
        // petals without a record keep what they have.
        const TSpriteFlower& record = records[k++];
        // A group outside 0 to 2 is read as the nearest of them.
        m_nGroup = std::clamp(record.activflower, 0, kGroups);
        // 1e9 marks an unusable coordinate here; if either one yields it, the petal stays where it
        // is.
        if (Finite(record.coord.x, 1e9f) != 1e9f && Finite(record.coord.y, 1e9f) != 1e9f) sprite.position = record.coord;
        SetSpriteImage(&sprite, record.spt_number);
        first = record.coormove;
    }
    if (CXPalette* palette = FindPalette()) palette->brush = palette->paint = nullptr;
    m_vTouched.clear();
    if (first < 0) return true;
    const std::vector<TSpriteStates*> order = CircularOrder(m_nGroup);
    const size_t n = order.size() / 2;
    // The number of touched looks gives the length of the run, so the looks must already have been
    // restored by the loop above.
    int shown = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == m_nGroup && FlowerShows(sprite, kLookTouched)) ++shown;
    TSpriteStates* start = PetalAtPlace(first, m_nGroup);
    if (!start) return true;
    m_vTouched.push_back(start);
    const auto at = std::find(order.begin(), order.begin() + static_cast<long>(n), start);
    if (at == order.begin() + static_cast<long>(n)) return true;
    const size_t j = static_cast<size_t>(at - order.begin());
    // The petals after it in the circle, as many as show their touched look besides it.
    const size_t touched = static_cast<size_t>(std::max(shown, 0));
    // The start is already in the run, so one less than the shown count is added. In a circle of
    // five with j = 4 and three touched looks, indexes 5 and 6 are added, the first and second
    // petals of the circle.
    for (size_t i = j + 1; i < j + touched && i < order.size(); ++i) m_vTouched.push_back(order[i]);
    return true;
}
