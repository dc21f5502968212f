/*
 * A click starts a turn in two phases: movies play on the pressed record and the records it links
 * to, then these turn over, the counts are judged and second movies play. Update drives this
 * through m_nGameState, and a phase ends when m_vPlayingSprites runs empty, so a record without a
 * movie never holds it up. That list, the hover pointer and the pressed pointer refer into
 * words.Sprites_Desc_States and must be dropped when the records are read anew.
 */
#include "minigames/set_j/CollectIdenticObject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/StringSplit.h"
#include "engine/util/engVector.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteFaces.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
// The kinds of one face: the numbers between "|", empty pieces passed over.
std::vector<int> CollectIdenticKinds(const std::string& text, size_t most) {
    // Repeated numbers are kept, since CheckCounts adds one per entry: "3|3|5" shows kind 3 twice.
    // Numbers past "most" are dropped.
    std::vector<int> kinds;
    std::vector<std::string> parts;
    SplitString(parts, text, "|");
    for (const std::string& part : parts)
        if (!part.empty() && kinds.size() < most) kinds.push_back(std::atoi(part.c_str()));
    return kinds;
}

bool CollectIdenticClickable(const TSpriteStates* sprite) {
    return sprite && sprite->mutex != 0 && sprite->mutex < CCollectIdenticObject::kIndicatorBase;
}
}  // namespace

CCollectIdenticObject::CCollectIdenticObject() = default;

CCollectIdenticObject::~CCollectIdenticObject() {
    SetHintButtonState(0);
    DestroyMovies();
}

bool CCollectIdenticObject::Init() { return TemplateGameInit(*this); }

bool CCollectIdenticObject::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The list is cleared along with the movies, or its pointers would outlive the records when the
// description is read again.
void CCollectIdenticObject::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    m_vPlayingSprites.clear();
}

bool CCollectIdenticObject::InitFromDescription(const std::string& fileName) {
    // The records are read anew: the movies of the old ones go first.
    DestroyMovies();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        if (sprite.first_state != 0) {
            TurnSpriteOver(sprite);
            SetSpriteImage(&sprite, kImageNormal);
        }
        sprite.m_vInts = CollectIdenticKinds(TextAt(sprite.Animations, 0), kMostListItems);
        sprite.m_vInts2.clear();
        // Every text after the first adds to face 1: "1|2", "3", "3|4" give face 0 {1, 2} and face
        // 1 {3, 3, 4}.
        for (size_t i = 1; i < sprite.Animations.size(); ++i) {
            const std::vector<int> more = CollectIdenticKinds(sprite.Animations[i], kMostListItems);
            for (int kind : more)
                if (sprite.m_vInts2.size() < kMostListItems) sprite.m_vInts2.push_back(kind);
        }
    }
    m_mapRequiredCounts.clear();
    std::vector<std::string> pieces;
    if (!words.words.empty()) SplitString(pieces, words.words, "|");
    for (const std::string& piece : pieces) {
        // "5#2" asks for two of kind 5; "5" alone leaves the count at 0, which is never met. A
        // kind listed twice keeps its last count, even once the map is full.
        int kind = 0, count = 0;
        std::sscanf(piece.c_str(), "%d#%d", &kind, &count);
        if (m_mapRequiredCounts.size() < kMostListItems || m_mapRequiredCounts.count(kind))
            m_mapRequiredCounts[kind] = count;
    }
    m_nGameState = kStateIdle;
    m_pHoverSprite = m_pPressedSprite = nullptr;
    StampGate();
    // Called for the indicators' looks; the result is dropped and completeFlag stays as it is.
    CheckCounts();
    return read;
}

bool CCollectIdenticObject::CheckCounts() {
    std::map<int, long> shown;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        for (int kind : sprite.m_nValue == 0 ? sprite.m_vInts : sprite.m_vInts2) ++shown[kind];
    }
    bool all = true;
    // The loop goes on past an unmet kind because each indicator needs its look. With "5#2", two
    // 5s shown light the indicator of mutex 1005; one or three do not.
    for (const auto& [kind, required] : m_mapRequiredCounts) {
        const auto found = shown.find(kind);
        const bool satisfied = found != shown.end() && found->second == required;
        if (TSpriteStates* indicator = FindSpriteByMutex(kIndicatorBase + kind))
            SetSpriteImage(indicator, satisfied ? kImageSatisfied : kImageNormal);
        all = all && satisfied;
    }
    return all;
}

void CCollectIdenticObject::StartMovie(TSpriteStates& sprite, const std::string& name) {
    // A record already playing keeps its movie: listed twice it would be waited for for ever.
    if (std::find(m_vPlayingSprites.begin(), m_vPlayingSprites.end(), &sprite) != m_vPlayingSprites.end()) return;
    DestroyGameMovie(sprite.m_pMovie);
    sprite.m_pMovie = MakeGameMovie(name);
    if (sprite.m_pMovie) m_vPlayingSprites.push_back(&sprite);
}

void CCollectIdenticObject::StartFirstMovies(TSpriteStates& pressed) {
    m_nGameState = kStateFirstMovies;
    m_pPressedSprite = &pressed;
    KeepDataSoundPlaying(pressed.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    StartMovie(pressed, pressed.dialog);
    // The two floats of a point carry mutex numbers: (3, 7) links objects 3 and 7, (3, 0) only
    // object 3.
    const std::vector<engVector> links = pressed.Points;
    for (size_t i = 0; i < links.size() && i < kMostListItems; ++i)
        for (const int mutex : {static_cast<int>(links[i].x), static_cast<int>(links[i].y)})
            if (TSpriteStates* linked = mutex != 0 ? FindSpriteByMutex(mutex) : nullptr)
                StartMovie(*linked, linked->dialog);
}

// Runs only once the playing list is empty: StartMovie would ignore a record still busy with its
// first movie. A linked record is turned once for each mention in Points.
void CCollectIdenticObject::TurnPressedAndLinked() {
    TSpriteStates& pressed = *m_pPressedSprite;
    TurnSpriteOver(pressed);
    SetSpriteImage(&pressed, kImageHover);
    StartMovie(pressed, pressed.error_dialog);
    // An entry whose x is 0 still turns its y object.
    const std::vector<engVector> links = pressed.Points;
    for (size_t i = 0; i < links.size() && i < kMostListItems; ++i)
        for (const int mutex : {static_cast<int>(links[i].x), static_cast<int>(links[i].y)}) {
            TSpriteStates* linked = mutex != 0 ? FindSpriteByMutex(mutex) : nullptr;
            if (!linked) continue;
            TurnSpriteOver(*linked);
            SetSpriteImage(linked, kImageNormal);
            StartMovie(*linked, linked->error_dialog);
        }
    m_nGameState = kStateSecondMovies;
    // Judged from the faces at the turn, so completeFlag can be set before the second movies have
    // played.
    completeFlag = CheckCounts();
}

// The movies still running are gathered in a new list, so nothing is erased from the one being
// walked. A finished record becomes visible whether or not type_no_demo had hidden it.
void CCollectIdenticObject::StepMovies(float dt) {
    std::vector<TSpriteStates*> still;
    for (TSpriteStates* sprite : m_vPlayingSprites) {
        if (!sprite->m_pMovie) continue;
        sprite->m_pMovie->Update(dt);
        if (!sprite->m_pMovie->IsFinished()) {
            if (words.type_no_demo) sprite->visible = false;
            still.push_back(sprite);
            continue;
        }
        sprite->visible = true;
        DestroyGameMovie(sprite->m_pMovie);
    }
    m_vPlayingSprites = still;
}

void CCollectIdenticObject::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) {
        // A gated frame only sets the hint button.
        if (!ModalDialogStops()) StepHintButton();
        return;
    }
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    StepHoverImages(*this, hit, m_pHoverSprite);
    // Cursor and hover images go on in every state, but a click counts only when idle, so
    // m_pPressedSprite cannot change during a turn.
    if (m_nGameState == kStateIdle) {
        if (CollectIdenticClickable(hit) && GetLocationHost().KeyWentUp(kLeftButton)) StartFirstMovies(*hit);
    } else if (m_nGameState == kStateFirstMovies || m_nGameState == kStateSecondMovies) {
        StepMovies(dt);
        // The frame that ends the last first movie also turns the objects. If no second movie
        // started, the next ungated Update finds the list empty and goes back to idle.
        if (m_vPlayingSprites.empty()) {
            if (m_nGameState == kStateFirstMovies && m_pPressedSprite) {
                TurnPressedAndLinked();
            } else {
                m_pPressedSprite = nullptr;
                m_nGameState = kStateIdle;
            }
        }
    }
    StepHintButton();
}

void CCollectIdenticObject::Render() { RenderFacesAndMovies(*this); }

void CCollectIdenticObject::Reset() {
    // mend: the face is compared with the face "first_state" starts on (any number but 0: face 1):
    // compared with the number itself, a "first_state" of 2 would turn the object at every reset.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 0 && sprite.m_nValue != (sprite.first_state != 0 ? 1 : 0)) TurnSpriteOver(sprite);
        SetSpriteImage(&sprite, kImageNormal);
    }
    m_nGameState = kStateIdle;
    // Has to follow the loop, which put the indicators back to the normal image too.
    CheckCounts();
}

std::optional<std::string> CCollectIdenticObject::SaveState() { return SaveSpriteFaces(words.Sprites_Desc_States); }

bool CCollectIdenticObject::LoadState(const char* text) {
    // Whatever the text, the faces shown afterwards are judged: a first opening's empty text judges
    // the start arrangement.
    const bool read = text && LoadSpriteInts(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, int face) {
        // A turn goes from one face to the other, so a record already on the saved face must be
        // left alone.
        if (sprite.m_nValue == face) return;
        TurnSpriteOver(sprite);
        SetSpriteImage(&sprite, kImageNormal);
    });
    completeFlag = CheckCounts();
    return read;
}
