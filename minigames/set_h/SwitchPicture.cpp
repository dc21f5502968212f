/*
 * Drives a puzzle that alternates between clicking switches until they all show one value and
 * turning dials, with "m_iState" as the phase. Update finds the sprite under the pointer, settles
 * its hover image and runs the step of the current phase. A click may open pictures and start the
 * dial phase; letting go of a dial leads back to the dials, to the solved state or to a new stage.
 * The value in "brush" ties the parts together: it picks the image block, decides which dials are
 * active and is saved beside the angle.
 */
#include "minigames/set_h/SwitchPicture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kSwitchPicturePi = 3.1415927f;
constexpr int kSwitchPictureLeftButton = 1;

float SwitchPictureRadians(int degrees) { return static_cast<float>(degrees) * kSwitchPicturePi / 180.0f; }

// A whole number of the data held to the int range (atoi's reading).
int SwitchPictureInt(const std::string& text) {
    // The reading stops at the first character that can't belong to the number and gives 0 when
    // there is none; "3000000000" is held to 2147483647.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

int SwitchPictureTruncated(float value) {
    if (!std::isfinite(value)) return 0;
    // The bounds stay inside the int limits because INT32_MAX has no exact float: it rounds up to
    // 2147483648, which no longer fits an int.
    return static_cast<int>(std::clamp(value, -2.0e9f, 2.0e9f));
}

std::vector<std::string> SwitchPictureSplit(const std::string& text) {
    // There is always at least one piece: "1||3" gives "1", "" and "3", and an empty text gives
    // one empty piece, which SwitchPictureInt reads as 0.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == '|')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}
}  // namespace

CSwitchPicture::~CSwitchPicture() {
    SetHintButtonState(0);
    DestroyRecordParticleEmitters(*this);
    DestroyStageMovie();
}

bool CSwitchPicture::Init() { return TemplateGameInit(*this); }

bool CSwitchPicture::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CSwitchPicture::DestroyStageMovie() {
    if (m_pStageMovie) GetMovieManager().DestroyMovie(m_pStageMovie);
    m_pStageMovie = nullptr;
}

// ---- rules ----

void CSwitchPicture::CycleBrush(TSpriteStates* sprite) {
    if (!sprite) return;
    // With "sequence" 3 the value runs 1, 2, 3, 1; a value already above the count also goes back
    // to 1.
    sprite->brush = sprite->brush < sprite->sequence ? sprite->brush + 1 : 1;
}

void CSwitchPicture::SetSwitchImage(TSpriteStates* sprite, int a) {
    if (!sprite) return;
    // Switches and pictures keep their images in blocks: with value 2, "sequence" 3 and a = 1 the
    // index is 1 + 1 x 3 = 4. For other sprites a is the index itself.
    long long index = a;
    if (sprite->mutex == kSwitchMutex || sprite->mutex == kPictureMutex)
        index += (static_cast<long long>(sprite->brush) - 1) * sprite->sequence;
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    if (index >= 0 && static_cast<unsigned long long>(index) < images.size()) images[0] = images[static_cast<size_t>(index)];
    // Stored even when the index falls outside the list; StepHover decides by this number.
    sprite->m_nImage = a;
}

bool CSwitchPicture::DialActive(const TSpriteStates& dial) {
    const TSpriteStates* condition = GetSpriteById(SwitchPictureTruncated(dial.need_position.x));
    return condition && static_cast<float>(condition->brush) == dial.need_position.y;
}

bool CSwitchPicture::DialAligned(const TSpriteStates& dial) {
    return AngularDistance(dial.m_fAngle, SwitchPictureRadians(dial.need_angle)) <= kAlignTolerance;
}

TSpriteStates* CSwitchPicture::FindSpriteAt(const engVector& point) {
    const engVector q = point - m_vFieldOrigin;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The search runs from the end of the list, so of two overlapping sprites the later one is
    // hit. Inactive dials are passed over, which keeps them from being grabbed and lets a sprite
    // beneath be found.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || (sprite.mutex == kDialMutex && !DialActive(sprite))) continue;
        const engVector centre = AbsolutePosition(sprites, sprite);
        const engVector turned = RotatePoint(centre, q, sprite.m_fAngle);
        if (HitTestSprite(turned + m_vFieldOrigin, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

std::pair<int, int> CSwitchPicture::FindInGrid(int id) const {
    for (size_t row = 0; row < m_vGrid.size(); ++row) {
        const auto at = std::find(m_vGrid[row].begin(), m_vGrid[row].end(), id);
        if (at != m_vGrid[row].end()) return {static_cast<int>(at - m_vGrid[row].begin()), static_cast<int>(row)};
    }
    return {-1, -1};
}

int CSwitchPicture::GetGridId(int column, int row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_vGrid.size()) return -1;
    const std::vector<int>& cells = m_vGrid[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= cells.size()) return -1;
    return cells[static_cast<size_t>(column)];
}

void CSwitchPicture::ToggleNeighbours(const TSpriteStates& pressed) {
    // In the grid 1|2|3, 4|5|6, 7|8|9 a click on 5 steps 2, 8, 4 and 6, or just 2 and 4 with the
    // flag set. The pressed switch itself is stepped by StepSwitchClick; one missing from the grid
    // has no neighbours.
    const auto [c, r] = FindInGrid(pressed.id);
    if (c < 0) return;
    const bool upAndLeft = words.blink_mg_objects_particle;
    std::vector<std::pair<int, int>> cells = {{c, r - 1}};
    if (!upAndLeft) cells.push_back({c, r + 1});
    cells.push_back({c - 1, r});
    if (!upAndLeft) cells.push_back({c + 1, r});
    for (const auto& [column, row] : cells) {
        const int id = GetGridId(column, row);
        if (id == -1) continue;
        TSpriteStates* neighbour = GetSpriteById(id);
        if (!neighbour) continue;
        CycleBrush(neighbour);
        SetSwitchImage(neighbour, 1);
    }
}

bool CSwitchPicture::OpenPictures() {
    const std::vector<TSpriteStates*> switches = CollectSpritesByMutex(kSwitchMutex);
    if (switches.empty()) return false;
    const int value = switches.front()->brush;
    for (const TSpriteStates* sw : switches)
        if (sw->brush != value) return false;
    bool opened = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // For a picture "brush" tells open from closed. Open ones are left out, so the result is
        // true only when this call opened something.
        if (sprite.mutex != kPictureMutex || sprite.paint != value || sprite.brush == kOpenBrush) continue;
        sprite.brush = kOpenBrush;
        SetSwitchImage(&sprite, 1);
        KeepDataSoundPlaying(sprite.press_sound, "pOpenSpt->m_srPressSound.c_str()");
        opened = true;
    }
    return opened;
}

void CSwitchPicture::TurnDialToMouse(const engVector& mouse) {
    if (!m_pDraggedDial) return;
    const engVector d = mouse - m_pDraggedDial->position;
    // Where y grows downwards, a pointer straight above the dial gives turn 0 and angle 2 pi, one
    // to the right gives turn 3/2 pi and angle pi/2. The angle thus grows clockwise from the top
    // and stays above 0 and at most 2 pi.
    float turn = std::atan2(-1.0f, 0.0f) - std::atan2(d.y, d.x);
    if (turn < 0.0f) turn += 2.0f * kSwitchPicturePi;
    m_pDraggedDial->m_fAngle = 2.0f * kSwitchPicturePi - turn;
}

bool CSwitchPicture::CheckDials() const {
    // Inactive dials count too, which is how ReleaseDial tells a solved game from a stage that is
    // merely finished.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kDialMutex && !DialAligned(sprite)) return false;
    return true;
}

// ---- set-up ----

void CSwitchPicture::ReadGrid() {
    m_vGrid.clear();
    for (const std::string& line : words.random_objects) {
        if (m_vGrid.size() >= static_cast<size_t>(kMostGridSide)) {
            NoteBadData("a grid of more than 64 rows is cut");
            break;
        }
        std::string text;
        // Blanks go before the split, so "201| 0" gives 201 and 0. Cells past the limit are
        // dropped without a note, unlike rows.
        for (const char c : line)
            if (!std::isspace(static_cast<unsigned char>(c))) text += c;
        std::vector<int> row;
        for (const std::string& piece : SwitchPictureSplit(text)) {
            if (row.size() >= static_cast<size_t>(kMostGridSide)) break;
            row.push_back(SwitchPictureInt(piece));
        }
        m_vGrid.push_back(std::move(row));
    }
}

void CSwitchPicture::ShowSwitchesAndPictures() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSwitchMutex || sprite.mutex == kPictureMutex) SetSwitchImage(&sprite, 1);
}

bool CSwitchPicture::InitFromDescription(const std::string& fileName) {
    // The sprites are read anew: their emitters go first and nothing may point into the old list.
    DestroyRecordParticleEmitters(*this);
    m_pHoverSprite = m_pDraggedDial = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // This game resolves no "parent": every sprite stands, and is hit, at its own place.
    ForgetSpriteParents(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Reset relies on both copies made in this loop: the value before play changes it, and the
        // angle after a dial has been given its "first_angle".
        sprite.first_state = sprite.brush;
        SetSwitchImage(&sprite, 1);
        if (sprite.mutex == kDialMutex) sprite.m_fAngle = SwitchPictureRadians(sprite.first_angle);
        sprite.m_fSavedAngle = sprite.m_fAngle;
    }
    ReadGrid();
    m_iState = kSwitchPhase;
    StampGate();
    return read;
}

void CSwitchPicture::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = sprite.m_fSavedAngle;
        sprite.brush = sprite.first_state;
    }
    // This has to follow the loop, since the image block is worked out from the value just
    // restored.
    ShowSwitchesAndPictures();
    DestroyStageMovie();
    m_iOpenedValue = 0;
    m_iState = kSwitchPhase;
    m_pDraggedDial = nullptr;
}

// ---- the frame ----

void CSwitchPicture::StepHover(TSpriteStates* hovered) {
    if (hovered) {
        const bool cursor = (hovered->mutex == kSwitchMutex && m_iState == kSwitchPhase) ||
                            (hovered->mutex == kDialMutex && m_iState == kDialPhase && !DialAligned(*hovered)) ||
                            (hovered->mutex != kSwitchMutex && hovered->mutex != kDialMutex);
        if (cursor) SetCursorFromSprite(hovered);
        if (hovered->mutex != 0 && hovered->mutex != kPictureMutex && hovered->m_nImage < 2 &&
            (hovered->mutex != kSwitchMutex || m_iState == kSwitchPhase))
            SetSwitchImage(hovered, 2);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < 3) SetSwitchImage(m_pHoverSprite, 1);
    m_pHoverSprite = hovered;
}

bool CSwitchPicture::StepSwitchClick(TSpriteStates& pressed) {
    // The pressed switch and its neighbours must all have stepped before OpenPictures compares the
    // switches.
    CycleBrush(&pressed);
    SetSwitchImage(&pressed, 2);
    ToggleNeighbours(pressed);
    KeepDataSoundPlaying(pressed.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!OpenPictures()) return false;
    SetSwitchImage(&pressed, 1);
    // At this point the pressed switch's value is the one all switches share. Returning true also
    // skips the emitters and the hint button for this update.
    if (m_iOpenedValue != 0 && m_iOpenedValue == pressed.brush) return true;
    PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    if (m_iOpenedValue == 0) m_iOpenedValue = pressed.brush;
    m_iState = words.CheckButtonNeed ? kSolved : kDialPhase;
    return false;
}

void CSwitchPicture::ReleaseDial() {
    bool unfinished = false;
    for (TSpriteStates& dial : words.Sprites_Desc_States) {
        if (dial.mutex != kDialMutex) continue;
        if (m_bDialSoundPending) {
            PlayDataSound(dial.user_sound1, "pSpt->m_srUserSound1.c_str()");
            m_bDialSoundPending = false;
        }
        if (!DialActive(dial)) continue;
        // An aligned dial snaps to its exact target: one that needs 90 degrees and is let go at
        // 1.4 rad is within 0.26 of 1.571 and is set to that.
        if (DialAligned(dial))
            dial.m_fAngle = SwitchPictureRadians(dial.need_angle);
        else
            unfinished = true;
    }
    m_pDraggedDial = nullptr;
    // An active dial still off its target keeps the dial phase. If the active ones are right but
    // an inactive one is not, a new stage follows, whose switch values can make that dial active.
    if (unfinished)
        m_iState = kDialPhase;
    else if (CheckDials())
        m_iState = kSolved;
    else
        StartNewStage();
}

void CSwitchPicture::StartNewStage() {
    if (TSpriteStates* first = FindSpriteByMutex(kStageMutex)) PlaceSpriteParticle({0.0f, 0.0f}, first);
    m_iState = kSwitchPhase;
    const std::vector<std::string> values =
        words.bonus_matrix.empty() ? std::vector<std::string>{} : SwitchPictureSplit(words.bonus_matrix);
    size_t next = 0;
    // With "2|1" and three switches the first two get 2 and 1 and the third keeps its value.
    // Pictures aren't written here, so opened ones stay open.
    for (TSpriteStates* sw : CollectSpritesByMutex(kSwitchMutex)) {
        if (words.bonus_matrix.empty())
            sw->brush = sw->first_state;
        else if (next < values.size())
            sw->brush = SwitchPictureInt(values[next++]);
    }
    ShowSwitchesAndPictures();
    // The returns from here on leave the switch phase set above; the movie state is entered only
    // with a movie at hand.
    if (m_pStageMovie) return;
    const std::vector<TSpriteStates*> stage = CollectSpritesByMutex(kStageMutex);
    // Without a stage sprite or its movie the stage starts at once.
    if (stage.empty() || stage.back()->movie.empty()) return;
    m_pStageMovie = GetMovieManager().CreateMovie(stage.back()->movie);
    if (!m_pStageMovie) return;
    m_pStageMovie->Reset(false);
    m_iState = kStageMovie;
    m_vStageMovieOffset = stage.back()->particle_fx_highlight_delta;
}

void CSwitchPicture::Update(float dt) {
    if (!ModalDialogStops()) {
        // A shut gate also holds back the emitters and the hint button, while a modal dialog stops
        // the play alone.
        if (!InputGateOpen()) return;
        engVector mouse;
        LocationHost& host = GetLocationHost();
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hovered = FindSpriteAt(mouse);
        StepHover(hovered);
        const bool held = host.KeyHeld(kSwitchPictureLeftButton);
        switch (m_iState) {
            case kSwitchPhase:
                if (hovered && hovered->mutex == kSwitchMutex && host.KeyWentDown(kSwitchPictureLeftButton) &&
                    StepSwitchClick(*hovered))
                    return;
                break;
            case kDialPhase:
                // The button need only be held, so a dial can also be grabbed by moving onto it
                // with the button down. It starts to turn in the next update.
                if (held && hovered && hovered->mutex == kDialMutex && !DialAligned(*hovered)) {
                    m_iState = kTurningDial;
                    m_pDraggedDial = hovered;
                    if (!m_bDialSoundPending) {
                        PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                        m_bDialSoundPending = true;
                    }
                }
                break;
            case kTurningDial:
                if (held)
                    TurnDialToMouse(mouse);
                else
                    ReleaseDial();
                break;
            case kStageMovie:
                // mend: a stage restored without its movie goes on with the switches: nothing
                // else would advance or end it, and the game would hang.
                if (!m_pStageMovie) {
                    m_iState = kSwitchPhase;
                    break;
                }
                m_pStageMovie->Update(dt);
                if (m_pStageMovie->IsFinished()) {
                    DestroyStageMovie();
                    m_iState = kSwitchPhase;
                }
                break;
            case kSolved: completeFlag = true; break;
            default: break;
        }
    }
    AdvanceRecordParticleEmitters(*this, dt);
    StepHintButton();
}

// ---- drawing ----

void CSwitchPicture::Render() {
    RenderSpritesTurnedWithEmitters(*this);
    if (m_iState != kStageMovie || !m_pStageMovie || m_pStageMovie->IsFinished()) return;
    // Drawn after the sprites, the movie lies over them. The clamp keeps the alpha from wrapping
    // in eight bits, where 256 would become 0.
    m_pStageMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    m_pStageMovie->RenderAt(m_vStageMovieOffset, nullptr);
}

// ---- state ----

std::optional<std::string> CSwitchPicture::SaveState() {
    TSerializeEngVectorArray state;
    // The phase goes first, then value and angle of each sprite in list order, so three sprites
    // give four points. A dial in hand is saved as the dial phase because the dragged dial isn't
    // stored.
    state.eng_vec_array.push_back({static_cast<float>(m_iState == kTurningDial ? kDialPhase : m_iState), 0.0f});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        state.eng_vec_array.push_back({static_cast<float>(sprite.brush), sprite.m_fAngle});
    return SaveObjectToXmlString(state, "Serialize");
}

bool CSwitchPicture::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    const std::vector<engVector>& values = state.eng_vec_array;
    if (values.empty()) return true;
    m_iState = SwitchPictureTruncated(values[0].x);
    m_pDraggedDial = nullptr;
    size_t next = 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A shorter list leaves the remaining sprites as they are. Entries are matched by position
        // alone, so a changed sprite order would give saved values to other sprites.
        if (next >= values.size()) break;
        const engVector value = values[next++];
        sprite.brush = SwitchPictureTruncated(value.x);
        if (std::isfinite(value.y) && std::fabs(value.y) < kLargestNumber) sprite.m_fAngle = value.y;
        SetSwitchImage(&sprite, 1);
    }
    return true;
}
