/*
 * Runs a puzzle in which one object is moved from point to point, each placement able to switch a
 * picture, until the pictures show their wanted groups. Update picks the record under the pointer
 * and drives m_nGameState from waiting to taken to placed, then back to waiting or on to solved;
 * StepTaken and PutOn do the work while the object is taken. A record's mutex decides its role
 * throughout. The sprite pointers and the keys of m_TargetActions point into
 * words.Sprites_Desc_States, so InitFromDescription rebuilds them after each reading, and nothing
 * may resize that list in between.
 */
#include "minigames/set_i/ObjectOnPoints.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/util/StringSplit.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kObjectOnPointsHintOff = 0;
constexpr int kObjectOnPointsLeftButton = 1;

// The first entry of the states list is the one drawn. An empty list gives null, which Render
// skips.
Sprite* ObjectOnPointsShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

// One field of an action without its white space, read as a decimal whole number (0 when there is none).
int ObjectOnPointsNumber(std::string field) {
    // The lambda takes unsigned char because std::isspace is undefined for negative char values.
    // Blanks inside the field go too, so "1 5 0" reads as 150, while "12x" reads as 12 because
    // strtol stops at the x.
    field.erase(std::remove_if(field.begin(), field.end(), [](unsigned char c) { return std::isspace(c); }), field.end());
    const long value = std::strtol(field.c_str(), nullptr, 10);
    // Keeps the cast in range where long is wider than int: 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<long>(value, -2147483647L, 2147483647L));
}
}  // namespace

CPutSpriteInPoint::~CPutSpriteInPoint() { SetHintButtonState(kObjectOnPointsHintOff); }

bool CPutSpriteInPoint::Init() { return TemplateGameInit(*this); }

bool CPutSpriteInPoint::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CPutSpriteInPoint::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_TargetActions.clear();
    m_pOverSprite = m_pTakenSpt = m_pObjectSpt = m_pLitTarget = nullptr;
    m_nGameState = kWaiting;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Reset returns the record to this position, so it is copied before play can move
        // anything.
        sprite.m_vStartPosition = sprite.position;
        if (sprite.mutex == kTargetMutex)
            for (const std::string& entry : sprite.Animations) {
                std::vector<std::string> fields;
                SplitString(fields, entry, "|");
                // Dropping empty fields moves the later ones left: "1||5" yields 1, 5 and, for the
                // missing third number, 0.
                fields.erase(std::remove(fields.begin(), fields.end(), std::string()), fields.end());
                const auto number = [&fields](size_t i) { return i < fields.size() ? ObjectOnPointsNumber(fields[i]) : 0; };
                // Assigning by key makes a later entry of the same target overwrite the earlier
                // one, so one action per target remains.
                m_TargetActions[&sprite] = {number(0), number(1), number(2)};
            }
        if (sprite.mutex == kObjectMutex) m_pObjectSpt = &sprite;
    }
    return read;
}

void CPutSpriteInPoint::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex == kPictureMutex) SetSpriteImageGroup(1, &sprite);
    }
    m_nGameState = kWaiting;
}

void CPutSpriteInPoint::SetCursorFromSprite(TSpriteStates* sprite) {
    if (!sprite || sprite->cursor.empty() || (sprite->mutex == kTargetMutex && !m_pTakenSpt)) return;
    CTemplateMiniGame::SetCursorFromSprite(sprite);
}

// ---- rules ----

TSpriteStates* CPutSpriteInPoint::PickAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const auto topmost = [&](auto wanted) -> TSpriteStates* {
        // Goes backwards because Render draws the list forwards: the last record hit is the one
        // seen on top.
        for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
            if (it->visible && wanted(*it) && HitTestSprite(point, &*it, nullptr)) return &*it;
        return nullptr;
    };
    TSpriteStates* found = nullptr;
    if (m_nGameState == kWaiting)
        found = topmost([](const TSpriteStates& s) { return s.mutex == kObjectMutex; });
    else if (m_nGameState == kTaken)
        found = topmost([](const TSpriteStates& s) { return s.mutex == kTargetMutex; });
    // The role the state asks for wins even when another record covers it, so while the object is
    // taken a target beats the object lying on it. This fallback is what lets a click reach the
    // taken object to put it down.
    return found ? found : topmost([](const TSpriteStates& s) { return s.mutex != 0; });
}

void CPutSpriteInPoint::LightTargets(bool on) {
    for (TSpriteStates& target : words.Sprites_Desc_States) {
        if (target.mutex != kTargetMutex) continue;
        // Switching off ignores m_pTakenSpt, so it works whether or not an object is still taken.
        if (!on)
            SetSpriteImage(&target, kImageNormal);
        else if (m_pTakenSpt && target.need_position != m_pTakenSpt->position)
            SetSpriteImage(&target, kImageFree);
    }
}

bool CPutSpriteInPoint::PicturesShowWanted() const {
    // Records that are not pictures pass, so with no picture at all the answer is true and the
    // first placement solves the game.
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [](const TSpriteStates& s) { return s.mutex != kPictureMutex || s.paint == s.need_state; });
}

// ---- the frame ----

void CPutSpriteInPoint::Update(float dt) {
    if (!ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = PickAt(pointer);
        SetCursorFromSprite(hit);
        // Only looks below 2 change to the hover look. Looks 3 and 4 mark a taken object or a lit
        // target and must survive the pointer passing over them.
        if (hit && hit->mutex != 0 && hit->m_nImage < 2) SetSpriteImage(hit, 2);
        // Compares with the record of the previous frame, so it has to run before m_pOverSprite is
        // replaced below.
        if (m_pOverSprite && m_pOverSprite->mutex != 0 && m_pOverSprite != hit && m_pOverSprite->m_nImage < 3)
            SetSpriteImage(m_pOverSprite, kImageNormal);
        m_pOverSprite = hit;
        const bool click = host.KeyWentUp(kObjectOnPointsLeftButton);
        if (m_nGameState == kWaiting) {
            if (click && hit && hit->mutex == kObjectMutex) {
                SetSpriteImage(hit, kImageTaken);
                m_pTakenSpt = hit;
                // Relies on m_pTakenSpt set just above; without it LightTargets(true) lights
                // nothing.
                LightTargets(true);
                m_nGameState = kTaken;
                PlayDataSound(hit->user_sound1, "m_pTakenSpt->m_srUserSound1.c_str()");
            }
        } else if (m_nGameState == kTaken) {
            StepTaken(hit, click);
        } else if (m_nGameState == kPlaced) {
            // The pictures are judged in the frame after the placement and completeFlag follows
            // one later: placed in frame N, solved in N+1, complete in N+2, if no modal dialog
            // stops the frames between.
            m_nGameState = PicturesShowWanted() ? kSolved : kWaiting;
            m_pTakenSpt = nullptr;
        } else if (m_nGameState == kSolved) {
            completeFlag = true;
        }
    }
    // Stands outside the dialog test, so the hint button is stepped in every frame.
    StepHintButton();
}

void CPutSpriteInPoint::StepTaken(TSpriteStates* hit, bool click) {
    // Covers the pointer moving straight from the lit target to another record. Moving off to
    // empty space is handled further down, where hit is null.
    if (hit && hit != m_pLitTarget && m_pLitTarget) {
        SetSpriteImage(m_pLitTarget, kImageFree);
        m_pLitTarget = nullptr;
    }
    if (hit && hit->mutex == kTargetMutex && m_pTakenSpt && hit->need_position != m_pTakenSpt->position) {
        SetSpriteImage(hit, kImageLit);
        m_pLitTarget = hit;
    }
    if (!hit && m_pLitTarget) {
        SetSpriteImage(m_pLitTarget, kImageFree);
        m_pLitTarget = nullptr;
    }
    if (!click || !hit) return;
    // The object keeps its position while taken, so putting it down changes only looks, state and
    // sound.
    if (hit->mutex == kObjectMutex) {
        SetSpriteImage(hit, kImageNormal);
        LightTargets(false);
        m_nGameState = kWaiting;
        m_pTakenSpt = nullptr;
        PlayDataSound(hit->user_sound2, "pSprite->m_srUserSound2.c_str()");
    } else if (hit->mutex == kTargetMutex) {
        PutOn(*hit);
    }
}

// A click on the point the object already stands on also ends here: the position stays the same,
// but the action runs again.
void CPutSpriteInPoint::PutOn(TSpriteStates& target) {
    m_bObjectOnTop = target.speed == 0.0f;
    LightTargets(false);
    if (TSpriteStates* object = m_pTakenSpt) {
        PlayDataSound(target.press_sound, "pTarget->m_srPressSound.c_str()");
        object->position = target.need_position;
        SetSpriteImage(object, kImageNormal);
        const auto action = m_TargetActions.find(&target);
        // For an object of mutex 1, "1|150|2" shows group 2 on the record of mutex 150. With
        // "5|150|2" no picture changes, yet the object is still placed.
        if (action != m_TargetActions.end() && std::get<0>(action->second) == object->mutex)
            if (TSpriteStates* picture = FindSpriteByMutex(std::get<1>(action->second)))
                SetSpriteImageGroup(std::get<2>(action->second), picture);
    }
    m_nGameState = kPlaced;
}

// ---- drawing and state ----

void CPutSpriteInPoint::Render() {
    const uint32_t colour = DrawColour();
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = ObjectOnPointsShown(sprite);
        if (!image || !sprite.visible) return;
        const engVector at = m_vFieldOrigin + AbsolutePosition(sprites, sprite);
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    // An object marked as on top is held back here and drawn after the loop, above records that
    // follow it in the list.
    for (const TSpriteStates& sprite : sprites)
        if (!m_bObjectOnTop || sprite.mutex != kObjectMutex) draw(sprite);
    if (m_bObjectOnTop && m_pObjectSpt) draw(*m_pObjectSpt);
}

std::optional<std::string> CPutSpriteInPoint::SaveState() {
    TSerializeEngVectorArray state;
    // Two passes give the layout LoadState counts on: with 5 records, 2 of them pictures, entries
    // 0 to 4 are positions and entries 5 and 6 carry paint in x.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.eng_vec_array.push_back(sprite.position);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPictureMutex) state.eng_vec_array.push_back({static_cast<float>(sprite.paint), 0.0f});
    return SaveObjectToXmlString(state, "Serialize");
}

// The drawing order is not in the state text, so it is derived from where the object stands. The
// first target at exactly that position decides; without a match the flag keeps its value.
void CPutSpriteInPoint::ObjectOnTopFromTargets() {
    if (!m_pObjectSpt) return;
    for (const TSpriteStates& target : words.Sprites_Desc_States)
        if (target.mutex == kTargetMutex && target.position == m_pObjectSpt->position) {
            m_bObjectOnTop = target.speed == 0.0f;
            return;
        }
}

bool CPutSpriteInPoint::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    const bool read = text && *text && LoadObjectFromXmlString(state, text);
    if (read) {
        const std::vector<engVector>& items = state.eng_vec_array;
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        // NAN is unequal to everything, itself included, so a component that Finite replaces by
        // NAN fails the test.
        const auto usable = [](const engVector& v) { return Finite(v.x, NAN) == v.x && Finite(v.y, NAN) == v.y; };
        size_t next = 0;
        // An unusable entry is passed over but still counted, so the entries after it keep their
        // own records.
        for (; next < sprites.size() && next < items.size(); ++next)
            if (usable(items[next])) sprites[next].position = items[next];
        // Groups begin after one position per record. If the text is shorter than that, next is
        // already past its end and no position is mistaken for a group.
        next = sprites.size();
        for (TSpriteStates& picture : sprites) {
            if (picture.mutex != kPictureMutex) continue;
            if (next >= items.size()) break;
            const engVector& group = items[next++];
            if (usable(group)) SetSpriteImageGroup(static_cast<int>(group.x), &picture);
        }
    }
    // Must follow the restored positions. It also runs when nothing was read, and then uses the
    // positions as they stand.
    ObjectOnTopFromTargets();
    return read;
}
