#include "minigames/set_f/VooDooDoll.h"

#include <algorithm>
#include <cstdint>

#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateFrame.h"

CVooDooDoll::CVooDooDoll() = default;

CVooDooDoll::~CVooDooDoll() {
    DestroyMovies();
    DestroySpriteEmitters();
}

void CVooDooDoll::DestroyMovies() {
    for (IMoviePlayer*& movie : m_vMovies) DestroyGameMovie(movie);
    m_vMovies.clear();
    m_vMoviePositions.clear();
}

void CVooDooDoll::ClearBits() {
    if (words.height != 0) m_nHoleCount = CountOf(words.height, static_cast<long>(kMostListItems));
    m_vFilled.assign(static_cast<size_t>(m_nHoleCount), false);
    m_vAccepted = m_vFilled;
}

bool CVooDooDoll::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    DestroyMovies();
    m_vFilled.clear();
    m_vAccepted.clear();
    ClearBits();
    m_pDragObj = m_pHoverSprite = nullptr;
    m_bChecked = false;
    StampGate();
    return read;
}

void CVooDooDoll::Reset() {
    ClearBits();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        ShowImageIfHas(&sprite, kImageNormal, 2);
    }
    DestroySpriteEmitters();
    DestroyMovies();
    m_pDragObj = nullptr;
    m_nPhase = kPhasePlay;
    m_bChecked = false;
}

int CVooDooDoll::BitOf(int number) const { return number >= 1 && number <= m_nHoleCount ? number - 1 : -1; }

bool CVooDooDoll::IsAccepted(const TSpriteStates& pin) const {
    const int bit = BitOf(pin.need_state);
    return bit >= 0 && m_vAccepted[static_cast<size_t>(bit)];
}

bool CVooDooDoll::AllRequiredFilled() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kSignMutex) continue;
        const int bit = BitOf(sprite.need_state);
        if (bit < 0 || !m_vFilled[static_cast<size_t>(bit)]) return false;
    }
    return true;
}

TSpriteStates* CVooDooDoll::FindSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        bool candidate = false;
        if (m_nPhase == kPhasePlay) candidate = sprite.visible && (sprite.mutex == kPinMutex || sprite.mutex == kCheckMutex);
        // While carrying only the holes of the pin's group answer: a press on any other place,
        // another group's hole included, sends the pin home.
        else if (m_nPhase == kPhaseCarry) candidate = m_pDragObj && sprite.mutex == kHoleMutex && sprite.paint == m_pDragObj->paint;
        else candidate = sprite.visible && sprite.mutex != 0;
        if (candidate && HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

void CVooDooDoll::Pick(TSpriteStates& pin, const engVector& pointer) {
    m_pDragObj = &pin;
    m_nPhase = kPhaseCarry;
    PlayDataSound(pin.press_sound, "m_DragObj->m_srPressSound.c_str()");
    if (const int bit = BitOf(pin.need_state); bit >= 0) m_vFilled[static_cast<size_t>(bit)] = false;
    // mend: the pin is drawn at the field origin plus its place and follows the pointer from here;
    // moved to the pin's place as written, the pointer would stand one origin away from the pin.
    const engVector onPin = m_vFieldOrigin + pin.position;
    GetLocationHost().MovePointer(onPin.x, onPin.y, false);
    m_vPickPoint = pointer;
}

void CVooDooDoll::StartCheck() {
    DestroyMovies();
    m_vMovies.assign(static_cast<size_t>(m_nHoleCount), nullptr);
    m_vMoviePositions.assign(static_cast<size_t>(m_nHoleCount), engVector{});
    for (const TSpriteStates& hole : words.Sprites_Desc_States) {
        const int bit = hole.mutex == kHoleMutex ? BitOf(hole.need_state) : -1;
        if (bit < 0) continue;
        IMoviePlayer*& movie = m_vMovies[static_cast<size_t>(bit)];
        DestroyGameMovie(movie);  // a later hole of the same number takes the place
        movie = MakeGameMovie(hole.particle_fx);
        m_vMoviePositions[static_cast<size_t>(bit)] = {Finite(hole.particle_fx_delta.x), Finite(hole.particle_fx_delta.y)};
    }
    for (size_t bit = 0; bit < m_vMovies.size(); ++bit)
        if (m_vMovies[bit] && NewlyFilled(bit)) m_vMovies[bit]->Reset(false);
    m_nPhase = kPhaseCheck;
}

void CVooDooDoll::StepCheck(float dt) {
    bool playing = false;
    for (size_t bit = 0; bit < m_vMovies.size(); ++bit) {
        IMoviePlayer*& movie = m_vMovies[bit];
        if (!movie || !NewlyFilled(bit)) continue;
        movie->Update(dt);
        if (movie->IsFinished()) DestroyGameMovie(movie);
        else playing = true;
    }
    if (!m_bChecked) {
        bool anyNew = false;
        for (size_t bit = 0; bit < m_vFilled.size(); ++bit) anyNew = anyNew || NewlyFilled(bit);
        if (anyNew) PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        else PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        m_bChecked = true;
    }
    if (playing) return;
    DestroyMovies();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const int bit = BitOf(sprite.need_state);
        if (bit < 0 || !m_vFilled[static_cast<size_t>(bit)]) continue;
        if (sprite.mutex == kPinMutex || sprite.mutex == kSignMutex) {
            SetSpriteImage(&sprite, kImageDone);
            m_vAccepted[static_cast<size_t>(bit)] = true;
        }
    }
    for (TSpriteStates& hole : words.Sprites_Desc_States) {
        const int bit = hole.mutex == kHoleMutex ? BitOf(hole.need_state) : -1;
        if (bit >= 0 && m_vFilled[static_cast<size_t>(bit)]) SetSpriteImage(&hole, kImageDone);
    }
    m_bChecked = false;
    m_nPhase = AllRequiredFilled() ? kPhaseSolved : kPhaseReturnAll;
}

void CVooDooDoll::Seat(TSpriteStates& hole) {
    TSpriteStates& pin = *m_pDragObj;
    PlayDataSound(pin.user_sound1, "m_DragObj->m_srUserSound1.c_str()");
    engVector half;
    if (const std::vector<Sprite*>& images = hole.m_vImages[TSpriteStates::kStatesList]; !images.empty() && images[0])
        half = {images[0]->GetWidth() / 2.0f, images[0]->GetHeight() / 2.0f};
    pin.position = hole.position + half;
    SetSpriteImage(&pin, kImageNormal);
    if (const int bit = BitOf(hole.need_state); bit >= 0) m_vFilled[static_cast<size_t>(bit)] = true;
    m_pDragObj = nullptr;
    m_nPhase = kPhasePlay;
}

void CVooDooDoll::Update(float dt) {
    if (!InputAllowed()) return;
    const engVector pointer = PointerNow();
    const bool clicked = ClickedNow();
    TSpriteStates* hovered = FindSpriteAt(pointer);
    StepHover(hovered, m_nPhase != kPhaseReturnOne);
    if (m_nPhase != kPhaseCarry) {
        const bool pointing = hovered && ((hovered->mutex == kPinMutex && !IsAccepted(*hovered)) || hovered->mutex == kCheckMutex);
        SetCursorFromSprite(pointing ? hovered : nullptr);
    }
    engVector carry = pointer;
    if (m_nPhase == kPhaseCarry && m_pDragObj) {
        if (pointer == m_vPickPoint) carry = m_vFieldOrigin + m_pDragObj->position;
        else m_vPickPoint = {};
    }

    switch (m_nPhase) {
    case kPhasePlay:
        if (!clicked || !hovered) break;
        if (hovered->mutex == kPinMutex && !IsAccepted(*hovered)) {
            Pick(*hovered, pointer);
        } else if (hovered->mutex == kCheckMutex) {
            const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
            const bool anyHome = std::any_of(sprites.begin(), sprites.end(), [](const TSpriteStates& s) {
                return s.mutex == kPinMutex && s.position == s.m_vStartPosition;
            });
            if (!anyHome) StartCheck();
        }
        break;
    case kPhaseCarry:
        if (!m_pDragObj) {
            m_nPhase = kPhasePlay;
        } else if (clicked && hovered) {
            Seat(*hovered);
        } else if (clicked) {
            PlayDataSound(m_pDragObj->user_sound2, "m_DragObj->m_srUserSound2.c_str()");
            m_nPhase = kPhaseReturnOne;
        } else {
            // mend: the carried pin stands under the pointer; given the pointer as its place, as
            // written, it would be drawn one field origin away from it.
            m_pDragObj->position = carry - m_vFieldOrigin;
        }
        SetGameCursor(-1);
        break;
    case kPhaseCheck: StepCheck(dt); break;
    case kPhaseReturnAll: {
        bool moving = false;
        for (TSpriteStates& pin : words.Sprites_Desc_States)
            if (pin.mutex == kPinMutex && !IsAccepted(pin))
                moving = MoveStep(pin.position, pin.m_vStartPosition, kReturnSpeed, dt, "a pin") || moving;
        if (!moving) m_nPhase = kPhasePlay;
        break;
    }
    case kPhaseReturnOne:
        if (!m_pDragObj || !MoveStep(m_pDragObj->position, m_pDragObj->m_vStartPosition, kReturnSpeed, dt, "a pin")) {
            m_nPhase = kPhasePlay;
            m_pDragObj = nullptr;
        }
        break;
    default: break;
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CVooDooDoll::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.mutex != kPinMutex && &sprite != m_pDragObj) DrawSprite(sprite);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.mutex == kPinMutex && &sprite != m_pDragObj) DrawSprite(sprite);
    if (m_pDragObj) DrawSprite(*m_pDragObj);
    const uint8_t alpha = static_cast<uint8_t>(DrawColour() >> 24);
    for (size_t bit = 0; bit < m_vMovies.size(); ++bit) {
        IMoviePlayer* movie = m_vMovies[bit];
        if (!movie || !NewlyFilled(bit) || movie->IsFinished()) continue;
        movie->SetAlpha(alpha);
        movie->SetPosition(m_vMoviePositions[bit]);
        movie->Render();
    }
}
