/*
 * Plays layers of drifting objects to be clicked: each one waits, drifts from max_height to
 * min_height while it sways and turns, and then waits again. Each frame Update finds the sprite
 * under the pointer, moves the objects with StepDrift and hands a click to Catch, which changes
 * m_iCollected and lets AdvanceLayer go on, go back or end the game. The layer lists point into
 * words.Sprites_Desc_States, and one sprite may be in several of them. m_vLooks keeps the picture
 * lists that blinking replaces. Init must read the record's click setting before the first Update
 * overwrites it.
 */
#include "minigames/set_h/CollectLayers5.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/LocationRecords.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kCollectLayers5Root = "Serialize";
const char* const kCollectLayers5CloseButton = "CloseMiniWindowBtn";
constexpr int kCollectLayers5LeftButton = 1;
constexpr float kCollectLayers5Pi = 3.1415927f, kCollectLayers5TwoPi = 6.2831855f;

}  // namespace

CCollectLayers5::~CCollectLayers5() {
    SetHintButtonState(0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    // A mend: a game that goes unsolved gives the window its click back. Every update forces the
    // key on, so left on it would stay on in the game's record and the next start would take it
    // as the key's own value.
    if (m_bNoCloseRead) SetNoCloseByClick(m_bSavedNoCloseByClick);
}

bool CCollectLayers5::Init() {
    const bool done = TemplateGameInit(*this);
    if (TGame* record = GetDescription()) {
        // The flag set with it tells the destructor that a value was really read; without a record
        // at this point there is nothing to give back.
        m_bSavedNoCloseByClick = record->do_not_close_by_click;
        m_bNoCloseRead = true;
    }
    m_pCloseButton = FindGuiObject(kCollectLayers5CloseButton);
    if (m_pCloseButton) m_pCloseButton->SetVisible(false);
    return done;
}

bool CCollectLayers5::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CCollectLayers5::SetNoCloseByClick(bool on) {
    if (TGame* record = GetDescription()) record->do_not_close_by_click = on;
}

// Without an engine the low end is the answer, so (2, 5) gives 2 and the caller still has a value
// from the range.
float CCollectLayers5::RandomIn(const engVector& range) const {
    Engine* engine = GetCoreEngine();
    const float low = Finite(range.x), high = Finite(range.y);
    return engine ? engine->Random_Float(low, high) : low;
}

// ---- set-up ----

void CCollectLayers5::PlaceAtFirstAngles() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // fmod keeps the sign, so -90 degrees gives about -1.571 and the next line lifts it to
        // 4.712; 450 degrees gives 1.571. Angles thus start within one positive turn.
        float angle = std::fmod(static_cast<float>(sprite.first_angle) * kCollectLayers5Pi / 180.0f, kCollectLayers5TwoPi);
        if (angle < 0.0f) angle += kCollectLayers5TwoPi;
        sprite.m_fAngle = angle;
    }
}

void CCollectLayers5::SetUpLayers() {
    m_Layers.clear();
    PlaceAtFirstAngles();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Copies are taken only when their number differs from the sprites'. A copy made while an
    // object is blinked off would store the icon as its real look; InitFromDescription empties the
    // list when fresh copies are due.
    if (m_vLooks.size() != sprites.size()) {
        m_vLooks.clear();
        for (const TSpriteStates& sprite : sprites) m_vLooks.push_back(sprite.m_vImages[TSpriteStates::kStatesList]);
    }
    for (TSpriteStates& sprite : sprites) {
        // A drifting object begins with a wait of min_length, and its random phase between 0 and
        // pi keeps the objects from swaying in step.
        if (IsDrifting(sprite)) {
            sprite.position.y = Finite(sprite.max_height);
            sprite.m_fCountdown = Finite(sprite.min_length);
            sprite.m_fSpare = RandomIn({0.0f, kCollectLayers5Pi});
        }
        if (!sprite.vector_int.empty()) {
            // A vector_int list takes precedence over sequence: a sprite with the list 1, 3 joins
            // layers 1 and 3 whatever its sequence says. The count is capped at kMostListItems.
            const size_t count = std::min(sprite.vector_int.size(), kMostListItems);
            for (size_t i = 0; i < count; ++i) m_Layers[sprite.vector_int[i]].push_back(&sprite);
        } else if (sprite.sequence != 0) {
            m_Layers[sprite.sequence].push_back(&sprite);
        }
        if (!sprite.movie.empty() && !sprite.m_pMovie) sprite.m_pMovie = MakeGameMovie(sprite.movie);
    }
    // The map is sorted, so the lowest layer number comes first. With no layers the number stays
    // and CurrentList answers null.
    if (!m_Layers.empty()) m_iLayer = m_Layers.begin()->first;
    m_BlinkLayers.clear();
    std::string text = words.divide_anim_arroy;
    // White space goes before the split, so "2 | 4" is read as layers 2 and 4. The lambda takes an
    // unsigned char because isspace is undefined for negative values other than EOF.
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }), text.end());
    SplitToInts(m_BlinkLayers, text, "|");
}

bool CCollectLayers5::InitFromDescription(const std::string& fileName) {
    // The hover pointer and the lists refer to sprites the read may replace, so they are dropped
    // first. Emptying m_vLooks makes SetUpLayers copy the pictures anew.
    m_pHoverSprite = nullptr;
    m_Layers.clear();
    m_vLooks.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // This game resolves no "parent": every sprite stands, and is hit, at its own place.
    ForgetSpriteParents(*this);
    SetUpLayers();
    StampGate();
    return read;
}

void CCollectLayers5::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, 1);
        sprite.position = sprite.m_vStartPosition;
        sprite.active_factor = false;
        if (sprite.mutex != 0 && sprite.m_pMovie) sprite.m_pMovie->Reset(false);
    }
    PlaceAtFirstAngles();
    // The set-up called below restores the layer number but neither the state nor the count, so
    // both are put back here.
    m_iState = kPlaying;
    m_pHoverSprite = nullptr;
    m_iCollected = 0;
    // An empty text reads nothing: the template's part builds the image lists from the description
    // again (the looks a blink hid are back) and the layers are set up again.
    InitFromDescription("");
}

// ---- layers ----

std::vector<TSpriteStates*>* CCollectLayers5::CurrentList() {
    auto at = m_Layers.find(m_iLayer);
    return at == m_Layers.end() ? nullptr : &at->second;
}

bool CCollectLayers5::IsBlinkLayer(int layer) const {
    return std::find(m_BlinkLayers.begin(), m_BlinkLayers.end(), layer) != m_BlinkLayers.end();
}

std::optional<long> CCollectLayers5::QuotaOf(int layer) const {
    // A layer number below 0 or past the list has no quota: such a layer never finishes.
    if (layer < 0 || static_cast<size_t>(layer) >= words.ints.size()) return std::nullopt;
    // The layer number itself is the index: layer 1 uses the second quota, and the first belongs
    // to a layer 0.
    return words.ints[static_cast<size_t>(layer)];
}

TSpriteStates* CCollectLayers5::HitTestCurrentLayer(const engVector& point) {
    std::vector<TSpriteStates*>* list = CurrentList();
    if (!list) return nullptr;
    // Places are relative to the field, so the turn is made without the origin, which is added
    // back for the hit test. Searching from the end matches Render, which draws the last sprite on
    // top.
    const engVector local = point - m_vFieldOrigin;
    for (size_t i = list->size(); i-- > 0;) {
        TSpriteStates* sprite = (*list)[i];
        const engVector turned = RotatePoint(sprite->position, local, sprite->m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(turned, sprite, nullptr)) return sprite;
    }
    return nullptr;
}

// True means the last layer is done. Without quotas a layer ends when its list holds no
// collectable object; with quotas the count decides, where reaching the quota goes on, a count
// below 0 goes back one layer, and anything between stays.
bool CCollectLayers5::AdvanceLayer() {
    const int layer = m_iLayer;
    if (words.ints.empty()) {
        std::vector<TSpriteStates*>* list = CurrentList();
        if (list && std::any_of(list->begin(), list->end(), [](const TSpriteStates* s) { return s->mutex == kCollectableMutex; }))
            return false;
    } else if (layer >= 0 && static_cast<size_t>(layer) >= words.ints.size()) {
        // A layer at or past the quotas never finishes, nor goes back.
        return false;
    } else if (m_iCollected >= 0) {
        const std::optional<long> quota = QuotaOf(layer);
        if (!quota || m_iCollected < *quota) return false;
        // The surplus is carried into the next layer: 12 collected against a quota of 10 leaves 2.
        m_iCollected = static_cast<int>(std::clamp(m_iCollected - *quota, -10000000L, 10000000L));
    } else {
        // The entry before lower_bound is the next lower layer that has a list. When there is
        // none, the count is set to 0 and the layer stays.
        auto previous = m_Layers.lower_bound(layer);
        if (previous == m_Layers.begin()) {
            m_iCollected = 0;
            return false;
        }
        previous = std::prev(previous);
        m_iLayer = previous->first;
        if (auto at = m_Layers.find(layer); at != m_Layers.end())
            for (TSpriteStates* sprite : at->second) {
                // The objects of the layer being left come along, except those the lower layer
                // already lists. accept_good_state marks them as guests, which StepDrift removes
                // after one drift and Catch removes when they are clicked.
                if (std::find(previous->second.begin(), previous->second.end(), sprite) != previous->second.end()) continue;
                sprite->accept_good_state = true;
                previous->second.push_back(sprite);
            }
        // m_iLayer is already the lower layer here, and the shortfall is taken from its quota: a
        // count of -3 with a quota of 8 resumes at 5.
        if (const std::optional<long> quota = QuotaOf(m_iLayer))
            m_iCollected = static_cast<int>(std::clamp(m_iCollected + *quota, -10000000L, 10000000L));
        return false;
    }
    // The search starts from the number held on entry and skips gaps: after layer 2 comes 5 when 3
    // and 4 have no sprites.
    auto next = m_Layers.upper_bound(layer);
    if (next == m_Layers.end()) {
        SetNoCloseByClick(m_bSavedNoCloseByClick);
        if (m_pCloseButton) m_pCloseButton->SetVisible(false);
        return true;
    }
    m_iLayer = next->first;
    // For these sprites Points holds time ranges, low and high, and the first one sets the time to
    // the first blink. A sprite without Points does not blink.
    if (IsBlinkLayer(m_iLayer))
        for (TSpriteStates* sprite : next->second)
            if (!sprite->Points.empty()) sprite->timer = RandomIn(sprite->Points.front());
    return false;
}

// ---- the frame ----

void CCollectLayers5::RestoreLooks(TSpriteStates& sprite) {
    // A negative running number turns into a very large size_t, so this single bound refuses it as
    // well.
    const size_t i = static_cast<size_t>(sprite.m_nRunningNumber);
    if (i < m_vLooks.size()) sprite.m_vImages[TSpriteStates::kStatesList] = m_vLooks[i];
}

// All pictures of the list are replaced, so changing the image number during a blink does not show
// the object again. Without an icon sprite the looks stay as they are. RestoreLooks undoes this
// from m_vLooks.
void CCollectLayers5::HideLooks(TSpriteStates& sprite) {
    if (!sprite.m_pIconSprite) return;
    for (Sprite*& image : sprite.m_vImages[TSpriteStates::kStatesList]) image = sprite.m_pIconSprite;
}

void CCollectLayers5::StepDrift(float dt) {
    std::vector<TSpriteStates*>* list = CurrentList();
    if (!list) return;
    // The index is advanced by hand because removing a guest moves the next object into the same
    // slot.
    for (size_t i = 0; i < list->size();) {
        TSpriteStates& sprite = *(*list)[i];
        if (!IsDrifting(sprite)) {
            ++i;
            continue;
        }
        // active_factor tells the two phases apart: while it is false the object waits for its
        // countdown, and once that drops below 0 it is put at max_height and drifts from the next
        // frame on.
        if (!sprite.active_factor) {
            sprite.m_fCountdown -= dt;
            if (sprite.m_fCountdown < 0.0f) {
                sprite.position.y = Finite(sprite.max_height);
                sprite.m_nCounter = 0;
                sprite.active_factor = true;
                if (IsBlinkLayer(m_iLayer) && !sprite.Points.empty()) sprite.timer = RandomIn(sprite.Points.front());
            }
            ++i;
            continue;
        }
        const bool moving = ApproachValueFrame(sprite.position.y, Finite(sprite.min_height), Finite(sprite.speed));
        // need_position.x is the speed of the sway and need_position.y its width: (2, 30) swings
        // 30 to each side and takes about 3.14 time units for a full swing. The place is worked
        // out from the start x each time, so rounding errors do not add up in it.
        sprite.m_fSpare = Finite(sprite.m_fSpare + Finite(sprite.need_position.x) * dt);
        sprite.position.x = sprite.m_vStartPosition.x + std::sin(sprite.m_fSpare) * Finite(sprite.need_position.y);
        float angle = Finite(sprite.m_fAngle + Finite(sprite.velocity_angle) * dt);
        WrapAngle(angle);
        sprite.m_fAngle = angle;
        if (moving) {
            if (sprite.timer > 0.0f) {
                // Each time the timer runs out, the object flips between shown and hidden and
                // takes the next range of Points. Three ranges give three flips; after that the
                // timer stays at or below 0 and the blinking rests until the next drift.
                sprite.timer -= dt;
                if (sprite.timer <= 0.0f) {
                    sprite.visible = !sprite.visible;
                    ++sprite.m_nCounter;
                    if (sprite.m_nCounter >= 0 && static_cast<size_t>(sprite.m_nCounter) < sprite.Points.size())
                        sprite.timer = RandomIn(sprite.Points[static_cast<size_t>(sprite.m_nCounter)]);
                    if (sprite.visible) RestoreLooks(sprite);
                    else HideLooks(sprite);
                }
            }
            ++i;
            continue;
        }
        sprite.m_fCountdown = Finite(sprite.min_length);
        sprite.m_nCounter = 0;
        sprite.active_factor = false;
        // Blinking may have stopped on the icon picture, so the real looks are put back before the
        // next drift.
        if (!sprite.Points.empty()) RestoreLooks(sprite);
        // A guest brought along by a step back leaves after this one drift. The index stays, since
        // the following object now stands at i.
        if (sprite.accept_good_state) {
            sprite.accept_good_state = false;
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void CCollectLayers5::Catch(TSpriteStates& sprite) {
    // Only the drifting objects answer a click; a still sprite of the layer is only hovered.
    if (!IsDrifting(sprite)) return;
    PlayDataSound(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // A decoy ends here after its two sounds: it is not counted, keeps drifting, and the layer is
    // not judged.
    if (sprite.mutex == kDecoyMutex) {
        PlayDataSound(sprite.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
        return;
    }
    SetSpriteImage(&sprite, 3);
    PlayDataSound(sprite.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    std::vector<TSpriteStates*>* list = CurrentList();
    // Without a list the iterator is only a placeholder and must not be compared, which is why the
    // next line tests the list first. A guest that StepDrift has just removed is not found and so
    // not counted.
    auto at = list ? std::find(list->begin(), list->end(), &sprite) : std::vector<TSpriteStates*>::iterator{};
    if (list && at != list->end()) {
        if (sprite.first_state != 0) SetSpriteImage(GetSpriteById(sprite.first_state), 3);
        sprite.active_factor = false;
        sprite.m_fCountdown = Finite(sprite.min_length);
        sprite.m_nCounter = 0;
        sprite.position.y = Finite(sprite.max_height);
        // The looks must be back before the height is read below, or a blinked-off object would be
        // measured by its icon.
        if (!sprite.Points.empty()) RestoreLooks(sprite);
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // The object waits one picture height further along: with max_height 600 and a picture 80
        // high it is at 680. StepDrift sets it to max_height again when the next drift starts.
        if (!images.empty() && images[0]) sprite.position.y += static_cast<float>(images[0]->height);
        // With quotas the object stays in the list and comes round again, and paint is its value,
        // which may be negative. Without quotas it is removed, because AdvanceLayer then looks at
        // what is left.
        if (!words.ints.empty()) {
            // The sum is formed in long long, so it cannot overflow an int before it is clamped.
            m_iCollected = static_cast<int>(std::clamp(static_cast<long long>(m_iCollected) + sprite.paint, -10000000LL, 10000000LL));
            if (sprite.accept_good_state) {
                sprite.accept_good_state = false;
                list->erase(at);
            }
        } else {
            list->erase(at);
        }
    }
    // This must follow the count and the removal, since AdvanceLayer judges the layer by them.
    m_iState = AdvanceLayer() ? kSolved : kPlaying;
}

void CCollectLayers5::Update(float dt) {
    SetNoCloseByClick(true);
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    if (m_pCloseButton) m_pCloseButton->SetVisible(true);
    // While a modal dialog stops the game, hover, drift and clicks rest, and only the hint button
    // is stepped.
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    engVector mouse;
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* hovered = HitTestCurrentLayer(mouse);
    SetCursorFromSprite(hovered);
    // Hovering changes only images below 2 and leaving only those below 3, so the image 3 that
    // Catch sets is kept.
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < 2) SetSpriteImage(hovered, 2);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, 1);
    m_pHoverSprite = hovered;
    if (!completeFlag)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == 0 && sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    StepDrift(dt);
    // The hovered sprite was found before this frame's drift, so the click is judged by where the
    // objects stood then. StepDrift may remove it from the list, but the pointer stays valid
    // because it points into the description's vector.
    if (m_iState == kPlaying && hovered && GetLocationHost().KeyWentUp(kCollectLayers5LeftButton)) Catch(*hovered);
    // completeFlag keeps the win sound to a single frame, as m_iState stays at kSolved afterwards.
    if (m_iState == kSolved && !completeFlag) {
        completeFlag = true;
        PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    }
    m_vLastMousePos = mouse;
    StepHintButton();
}

// ---- drawing ----

float CCollectLayers5::BarPercent() const {
    // The bar shows the quotas of the layers passed plus the current count, against all quotas.
    // With quotas 0, 10 and 30 and 10 collected in layer 2, that is 20 of 40, or 50 percent.
    long long total = 0, done = 0;
    for (size_t i = 0; i < words.ints.size(); ++i) {
        total += words.ints[i];
        if (static_cast<long long>(i) < m_iLayer) done += words.ints[i];
        if (static_cast<long long>(i) == m_iLayer) done += m_iCollected;
    }
    // AdvanceLayer has already taken the last quota off the count, so the sum would fall back: in
    // the same example a count of 0 would show 25 percent for a solved game.
    if (m_iState == kSolved) return 100.0f;
    // Quotas adding to 0 give no share: the bar waits empty until the game is solved.
    if (total == 0) return 0.0f;
    // A mend: the share is held to 0 - 100. A negative quota or value collected would give a clip
    // rectangle of a negative height, or one reaching past the bar.
    return std::clamp(static_cast<float>(done) * 100.0f / static_cast<float>(total), 0.0f, 100.0f);
}

void CCollectLayers5::DrawBar(const TSpriteStates& bar, uint32_t colour) {
    const std::vector<Sprite*>& images = bar.m_vImages[TSpriteStates::kStatesList];
    // The caller must have checked that a first picture exists, as Render does before it comes
    // here.
    Sprite* image = images[0];
    const engVector at = m_vFieldOrigin + bar.position;
    const float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
    // The bar fills from the bottom: a picture 200 high at 25 percent shows its lowest 50, so the
    // clip starts 150 below its top.
    const float shown = h * BarPercent() / 100.0f;
    SetClipRect({at.x, at.y + h - shown}, {w, shown});
    RenderSprite(image, at.x, at.y, bar.m_fAngle, 1.0f, 1.0f, &colour);
    // Left in place, the clip would cut everything drawn after the bar to the bar's filled part.
    ResetClipping();
}

void CCollectLayers5::Render() {
    const uint32_t colour = DrawColour();
    // Marks the sprites that some layer lists, in play or not, so that the objects of other layers
    // are not drawn among the still pictures.
    std::vector<char> inLayer(words.Sprites_Desc_States.size(), 0);
    for (const auto& [layer, list] : m_Layers)
        for (const TSpriteStates* sprite : list)
            if (sprite->m_nRunningNumber >= 0 && static_cast<size_t>(sprite->m_nRunningNumber) < inLayer.size())
                inLayer[static_cast<size_t>(sprite->m_nRunningNumber)] = 1;
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
        const TSpriteStates& sprite = words.Sprites_Desc_States[i];
        // Members of a layer no longer in any list still belong to it: they are drawn with it.
        if (inLayer[i] || !sprite.vector_int.empty() || sprite.sequence != 0) continue;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0]) continue;
        if (sprite.mutex == kBarMutex) {
            DrawBar(sprite, colour);
            continue;
        }
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == 0 && sprite.m_pMovie) {
            // The top byte of the colour is its alpha, so the movies fade along with the sprites:
            // 0x80FFFFFF gives 128.
            sprite.m_pMovie->SetAlpha(static_cast<uint8_t>(colour >> 24));
            sprite.m_pMovie->RenderAt(m_vFieldOrigin + sprite.position, nullptr);
        }
    auto at = m_Layers.find(m_iLayer);
    if (at == m_Layers.end()) return;
    // The layer in play comes last and so lies over the still sprites, the bar and the background
    // movies.
    for (const TSpriteStates* sprite : at->second) {
        const engVector p = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, *sprite);
        const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
        if (!images.empty() && images[0])
            RenderSprite(images[0], p.x, p.y, sprite->m_fAngle, sprite->m_fScale, sprite->m_fScale, &colour);
        if (sprite->m_pMovie) sprite->m_pMovie->RenderAt(p, nullptr);
    }
}

// ---- state ----

std::optional<std::string> CCollectLayers5::SaveState() {
    TSerializeEngVectorArray state;
    // The first entry pairs the layer with the count, the second is zeros, and each sprite then
    // adds its place and its angle.
    state.eng_vec_array.push_back({static_cast<float>(m_iLayer), static_cast<float>(m_iCollected)});
    state.eng_vec_array.push_back({0.0f, 0.0f});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
    }
    return SaveObjectToXmlString(state, kCollectLayers5Root);
}

bool CCollectLayers5::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    if (!state.eng_vec_array.empty()) {
        // Only the first entry is read back, so the objects keep the places they have. An unusable
        // layer number leaves the current layer, while an unusable count becomes 0.
        m_iLayer = static_cast<int>(Finite(state.eng_vec_array[0].x, static_cast<float>(m_iLayer)));
        m_iCollected = static_cast<int>(Finite(state.eng_vec_array[0].y));
    }
    return true;
}
