/*
 * Moves pieces between places that are joined by lists of neighbour numbers. A click picks up a
 * piece and lights the free places it can reach; a click on a lit place moves it there at once, or
 * in path mode sends it walking along the path FindPath builds. A finished move goes through
 * EndMove, which judges the board by the test the description selects and then works out again
 * which places are taken. The place map points into the record list, so it is rebuilt after each
 * read of the description. A skip gives pieces paths of their own.
 */
#include "minigames/set_k/GamePutInPlace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/WorldObjectRegistry.h"

namespace {
// A quarter turn and a full turn in radians, as float values: four quarters added to 0 reach the
// full turn and wrap back to 0.
constexpr float kPutInPlaceQuarter = 1.5707963705062866f;
constexpr float kPutInPlaceFullTurn = 6.2831854820251465f;
constexpr float kPutInPlacePi = 3.14159265358979f;

// The numbers of a "|" list: each non-empty piece as a signed decimal (leading white space skipped,
// reading stopping at the first other character), held to the int range.
std::vector<int> PutInPlaceNumbers(const std::string& text) {
    std::vector<int> numbers;
    size_t from = 0;
    // For "12||7x" the pieces are "12", an empty one that is passed over, and "7x", giving 12 and
    // 7. A piece without leading digits still counts, as 0.
    while (from <= text.size() && numbers.size() < SetTemplateGame::kMostListItems) {
        size_t bar = text.find('|', from);
        if (bar == std::string::npos) bar = text.size();
        if (bar > from) {
            long long value = std::strtoll(text.substr(from, bar - from).c_str(), nullptr, 10);
            value = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value;
            numbers.push_back(static_cast<int>(value));
        }
        // After the last piece this is one past the end of the text, which ends the loop.
        from = bar + 1;
    }
    return numbers;
}

size_t PutInPlaceImageCount(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }

// Slot 0 is the picture Render draws, so showing an entry copies its pointer there. The picture
// that stood in slot 0 is lost to the list until the images are built again; the other entries
// stay in place.
void PutInPlaceShow(TSpriteStates& sprite, long long entry) {
    std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (entry >= 0 && static_cast<size_t>(entry) < images.size()) images[0] = images[static_cast<size_t>(entry)];
}
}  // namespace

// Update destroys the emitters that have run out; those still in the list are released here.
CGamePutInPlace::~CGamePutInPlace() {
    SetHintButtonState(0);
    if (IParticleService* particles = GetMediaServices().particles)
        for (int& emitter : m_vEmitters) particles->DestroyEmitter(emitter);
}

bool CGamePutInPlace::Init() { return TemplateGameInit(*this); }

bool CGamePutInPlace::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// In path mode a piece walks from neighbour to neighbour; otherwise it jumps to the chosen place.
bool CGamePutInPlace::PathMode() const { return words.blink_mg_objects_particle; }

// Derives the working fields from the data. The map holds pointers into the record list, so this
// must run again whenever that list is rebuilt. Of two places with the same mutex the later one is
// kept in the map.
void CGamePutInPlace::ApplyStartValues() {
    m_mapPlaces.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsPlace(sprite)) {
            // Without the text, the neighbour ids the record already has stay in force.
            if (!sprite.neighbors.empty()) sprite.m_vNeighbourIds = PutInPlaceNumbers(sprite.neighbors);
            sprite.visible = false;
            m_mapPlaces[sprite.mutex] = &sprite;
        } else if (IsPiece(sprite)) {
            // The variant must be set before the image, because SetPieceImage works out its entry
            // from brush.
            sprite.brush = sprite.parent;
            SetPieceImage(&sprite, kImageNormal);
            // Degrees in the data, radians from here on: 90 becomes about 1.5708.
            sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kPutInPlacePi / 180.0f;
        }
    }
    // Needs the finished map, since it goes through the places in it.
    RefreshPlaces();
    StampGate();
}

bool CGamePutInPlace::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // These pointers and paths refer to records as they were before the read, so they are dropped
    // before the new values are applied.
    m_pDragSprite = m_pHoverSprite = nullptr;
    m_nState = kIdle;
    m_lstPath.clear();
    m_mapSkipPaths.clear();
    ApplyStartValues();
    return read;
}

// What can be hit depends on the state: pieces while idle, places while a piece is held, nothing
// during walks, pauses and a skip, so hovering and clicking rest then.
TSpriteStates* CGamePutInPlace::FindSpriteUnderPointer(const engVector& point) {
    if (m_nState != kIdle && m_nState != kHeld) return nullptr;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // From the back, as Render draws the list forwards and the last record lies on top.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        const bool candidate = m_nState == kIdle ? IsPiece(*it) : IsPlace(*it);
        if (candidate && HitTestSprite(point, &*it, nullptr)) return &*it;
    }
    return nullptr;
}

// Shows look n of a record. A look without a picture is refused and leaves both the picture and
// m_nImage unchanged.
void CGamePutInPlace::SetPieceImage(TSpriteStates* sprite, int n) {
    if (!sprite) return;
    const long long count = static_cast<long long>(PutInPlaceImageCount(*sprite));
    if (words.CheckButtonNeed) {
        if (n >= 0 && n < count) {
            PutInPlaceShow(*sprite, n);
            sprite->m_nImage = n;
        }
        return;
    }
    // The looks lie in blocks of "sequence" pictures, one block for each variant counted from 1:
    // sequence 4, variant 3 and look 1 give entry 9. Variant 0 would give -3 and is refused below.
    // A sequence of 0 means there are no variants.
    long long entry = n;
    if (IsPiece(*sprite) && sprite->sequence != 0)
        entry += static_cast<long long>(sprite->sequence) * (static_cast<long long>(sprite->brush) - 1);
    if (entry >= 0 && entry < count) {
        PutInPlaceShow(*sprite, entry);
        // The look is stored, not the entry, so the hover code in Update can compare looks
        // whatever the variant.
        sprite->m_nImage = n;
    }
}

void CGamePutInPlace::AdvanceVariants() {
    if (words.CheckButtonNeed) return;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsPiece(piece)) continue;
        const long long next = static_cast<long long>(piece.brush) + 1;
        // The strict comparison allows for slot 0, which belongs to no block. With sequence 4 and
        // 13 pictures, variant 2 goes on to 3 (12 is below 13), and variant 3 would need 16 and
        // returns to 1.
        piece.brush = static_cast<long long>(piece.sequence) * next < static_cast<long long>(PutInPlaceImageCount(piece))
                          ? static_cast<int>(next)
                          : 1;
        SetPieceImage(&piece, kImageNormal);
    }
}

// On a place, accept_good_state means that a piece stands on it and visible means that it is lit.
// The positions are compared exactly, so a piece part of the way between two places occupies
// neither.
void CGamePutInPlace::RefreshPlaces() {
    for (auto& [number, place] : m_mapPlaces) {
        place->accept_good_state = false;
        place->visible = false;
        for (const TSpriteStates& piece : words.Sprites_Desc_States)
            if (IsPiece(piece) && piece.position == place->position) place->accept_good_state = true;
    }
}

// Null for a piece that stands on no place; such a piece lights nothing and has no path.
TSpriteStates* CGamePutInPlace::FindPlaceAt(const engVector& point) {
    for (auto& [number, place] : m_mapPlaces)
        if (place->position == point) return place;
    return nullptr;
}

// An occupied or unknown number is neither lit nor passed through, so a place behind an occupied
// one is lit just when another way leads to it. The caller hands the same visited list to each
// start number, which avoids walking shared parts twice.
void CGamePutInPlace::LightReachablePlaces(int number, std::vector<int>& visited) {
    // Depth first as the neighbour lists give it, without recursion: the lit set is the same.
    std::vector<int> pending{number};
    while (!pending.empty()) {
        const int next = pending.back();
        pending.pop_back();
        // Tested on taking a number out, since it can be put in several times before its turn;
        // this also ends loops in the neighbour lists.
        if (std::find(visited.begin(), visited.end(), next) != visited.end()) continue;
        visited.push_back(next);
        const auto place = m_mapPlaces.find(next);
        if (place == m_mapPlaces.end() || place->second->accept_good_state) continue;
        place->second->visible = true;
        const std::vector<int>& neighbours = place->second->m_vNeighbourIds;
        // Put in from the back so that they come out in the order of the list.
        for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it) pending.push_back(*it);
    }
}

// Fills path with the steps after from, up to and including to. The first way found in list order
// is taken, which need not be the shortest. New steps go in front of what path already holds, so
// callers empty it first.
bool CGamePutInPlace::FindPath(TSpriteStates* from, TSpriteStates* to, std::vector<TSpriteStates*>& path,
                               std::vector<TSpriteStates*>* visited) {
    std::vector<TSpriteStates*> fresh;
    // The outer call brings its own list; the recursion passes it on, so a record is entered once
    // and loops end.
    if (!visited) visited = &fresh;
    if (!from || !to || std::find(visited->begin(), visited->end(), from) != visited->end()) return false;
    visited->push_back(from);
    for (const int number : from->m_vNeighbourIds) {
        TSpriteStates* next = FindSpriteByMutex(number);
        // Asked before the comparison with the goal, so an occupied goal is never reached.
        if (!next || next->accept_good_state) continue;
        if (next == to || FindPath(next, to, path, visited)) {
            // Built on the way back from the goal: for 1 to 2 to 3 the inner call puts in 3, then
            // the outer one puts 2 before it, giving 2,3.
            path.insert(path.begin(), next);
            return true;
        }
    }
    return false;
}

void CGamePutInPlace::StartPieceEffect(TSpriteStates* piece) {
    if (!piece) return;
    IParticleService* particles = GetMediaServices().particles;
    // Without a particle service or an effect name there is no emitter, but the sound below still
    // plays.
    const int emitter = particles && !words.user_particle1.empty() ? particles->CreateEmitter(words.user_particle1) : -1;
    if (emitter >= 0) {
        // mend: the effect starts at the field origin plus the piece's place. As written it starts at
        // the place alone while the piece is drawn at the origin plus its place: in a field of an
        // origin the effect would stand away from its piece by that origin.
        const engVector at = piece->position + m_vFieldOrigin;
        particles->SetEmitterPosition(emitter, at.x, at.y, true);
        particles->StartEmitter(emitter);
        m_vEmitters.push_back(emitter);
    }
    PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
}

// Turns the hits gathered by IsSolvedNow into the number on the counter tiles and empties the
// list, so the next test counts from zero. A count beyond a tile's pictures leaves the tile as it
// is.
void CGamePutInPlace::ShowCounter() {
    m_nCounter = static_cast<int>(m_vCounterHits.size());
    m_vCounterHits.clear();
    for (TSpriteStates& tile : words.Sprites_Desc_States)
        if (tile.mutex == kCounterTile) SetPieceImage(&tile, m_nCounter);
}

// The description's switches choose one of four tests, the first that applies. Besides judging,
// this changes what is shown: it updates the counter or marks matching pieces, so it is more than
// a query.
bool CGamePutInPlace::IsSolvedNow() {
    bool solved = false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (words.CheckButtonNeed) {
        for (TSpriteStates& tile : sprites) {
            if (tile.mutex != kCounterTile) continue;
            // A hit for each piece that stands on a counter tile. In this mode the verdict comes
            // from the count compared at the end.
            for (const TSpriteStates& piece : sprites)
                if (IsPiece(piece) && piece.position == tile.position && m_vCounterHits.size() < kMostListItems)
                    m_vCounterHits.push_back(&tile);
        }
        ShowCounter();
    } else if (!words.back_translate_5.empty()) {
        size_t targets = 0, matches = 0;
        for (auto& [number, place] : m_mapPlaces) {
            // Places of paint 0 are no targets. With three targets and two matching pieces the
            // board is still open, and without targets it is never solved.
            if (place->paint == 0) continue;
            ++targets;
            for (TSpriteStates& piece : sprites)
                if (IsPiece(piece) && piece.position == place->position && piece.paint == place->paint) {
                    SetPieceImage(&piece, kImageMatched);
                    ++matches;
                }
        }
        return targets > 0 && matches == targets;
    } else if (words.type_no_demo) {
        for (TSpriteStates& piece : sprites) {
            if (!IsPiece(piece)) continue;
            // The variant number doubles as the id of the record the piece must stand on, so
            // AdvanceVariants also moves the goals.
            TSpriteStates* target = GetSpriteById(piece.brush);
            if (!target) continue;
            // One piece off its goal settles it. If no piece has a goal record, solved keeps its
            // first value, false.
            solved = target->position == piece.position;
            if (!solved) break;
        }
    } else {
        // Every piece standing on a place must show the place's "angles" (whole hundredths).
        solved = true;
        for (const TSpriteStates& piece : sprites) {
            if (!IsPiece(piece)) continue;
            for (auto& [number, place] : m_mapPlaces) {
                if (place->position != piece.position) continue;
                // Degrees are turned into hundredths of a radian and cut to whole numbers, which
                // hides float error: 90 gives 157.08 and so 157, as does a piece turned once by a
                // quarter. A piece standing on no place is not tested.
                const double wanted = static_cast<double>(place->angles) * kPutInPlacePi / 180.0 * 100.0;
                if (static_cast<long long>(static_cast<double>(piece.m_fAngle) * 100.0) != static_cast<long long>(wanted))
                    solved = false;
            }
        }
    }
    // The count goal: with step 3, a counter of 3 solves the board. The paint test has returned
    // before this and does not take part.
    if (Finite(words.step) <= static_cast<float>(m_nCounter)) solved = true;
    return solved;
}

// True once the target is reached. dt is this function's own copy, so what is written through the
// pointer does not reach the caller.
bool CGamePutInPlace::WalkTowards(engVector& position, const engVector& target, float dt) {
    const float speed = SpeedOf(words.steam_time);
    if (speed == 0.0f) {
        // mend: a walk of no "steam_time" (0 or below) ends on its place at once - as written the
        // piece would stand still or walk away for ever, and the game takes no click until it ends.
        NoteBadData("no \"steam_time\": a walk ends on its place at once");
        position = target;
        return true;
    }
    return !MoveTowards(position, target, speed, &dt);
}

// Ends a move whether or not the piece got anywhere. The occupied flags still show the board
// before the move and are renewed here for the next click.
void CGamePutInPlace::EndMove() {
    m_pDragSprite = nullptr;
    m_nState = kIdle;
    completeFlag = IsSolvedNow();
    RefreshPlaces();
}

// One step of a walk or of the pause after it; true while there is more to do. SaveState hands it
// to SettleForSave as well, so it must not depend on the pointer.
bool CGamePutInPlace::StepWalk(float dt) {
    if (m_nState == kWalking) {
        // At most one place of the path is finished in a call. The call that finds the path empty
        // starts the effects and ends the move or begins the pause.
        if (!m_lstPath.empty()) {
            if (!m_pDragSprite) {
                m_lstPath.clear();
            } else if (WalkTowards(m_pDragSprite->position, m_lstPath.front()->position, dt)) {
                m_lstPath.erase(m_lstPath.begin());
            }
            return true;
        }
        if (!words.user_particle1.empty())
            for (TSpriteStates& piece : words.Sprites_Desc_States)
                if (IsPiece(piece)) StartPieceEffect(&piece);
        if (Finite(words.wait_press_demo) != 0.0f) {
            m_nState = kPause;
            m_fWaitTime = Finite(words.wait_press_demo);
            return true;
        }
        // Before EndMove, because the test by goal records reads the new variants. After a pause
        // the variants advance whatever type_no_demo says.
        if (words.type_no_demo) AdvanceVariants();
        EndMove();
        return false;
    }
    if (m_nState == kPause) {
        m_fWaitTime -= dt;
        if (m_fWaitTime > 0.0f) return true;
        AdvanceVariants();
        EndMove();
    }
    return false;
}

void CGamePutInPlace::Update(float dt) {
    if (!InputGateOpen()) return;
    // A modal dialog stops the play, while the effects and the hint button below go on.
    if (!ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* g = FindSpriteUnderPointer(pointer);
        SetCursorFromSprite(g);
        const bool gShown = g && g->mutex != 0;
        const bool hoverOther = m_pHoverSprite && m_pHoverSprite != g && m_pHoverSprite->mutex != 0;
        // Hovering goes between two pairs of looks, normal with hover and matched with matched
        // hover, so a matched piece keeps its mark when the pointer leaves it.
        if (gShown && g->m_nImage < kImageHover) SetPieceImage(g, kImageHover);
        if (hoverOther && m_pHoverSprite->m_nImage < kImageMatched) SetPieceImage(m_pHoverSprite, kImageNormal);
        if (gShown && g->m_nImage == kImageMatched) SetPieceImage(g, kImageMatchedHover);
        if (hoverOther && m_pHoverSprite->m_nImage == kImageMatchedHover) SetPieceImage(m_pHoverSprite, kImageMatched);
        m_pHoverSprite = g;
        const bool released = host.KeyWentUp(CFieldMiniGame::kLeftButton);
        switch (m_nState) {
            case kIdle:
                if (!released || !g || !IsPiece(*g)) break;
                m_pDragSprite = g;
                m_nState = kHeld;
                // Forgotten on purpose: once a piece is held the pointer finds places instead, and
                // the code above would set the held piece back to its normal look in the next
                // frame.
                m_pHoverSprite = nullptr;
                SetPieceImage(g, kImageHover);
                PlayDataSound(g->user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
                if (TSpriteStates* place = FindPlaceAt(g->position)) {
                    std::vector<int> visited;
                    const std::vector<int> neighbours = place->m_vNeighbourIds;
                    for (const int number : neighbours) LightReachablePlaces(number, visited);
                }
                break;
            case kHeld: {
                if (!released || !m_pDragSprite) break;
                bool moved = false, turn = false;
                // Just a lit place takes the piece. A click anywhere else puts it down where it
                // stands.
                if (g && IsPlace(*g) && g->visible) {
                    // In path mode the position must stay, because the path is searched from the
                    // place the piece stands on.
                    if (!PathMode()) m_pDragSprite->position = g->position;
                    PlayDataSound(m_pDragSprite->user_sound2, "m_pDragSprite->m_srUserSound2.c_str()");
                    moved = true;
                    turn = m_pDragSprite->rotate != 0.0f;
                }
                // After the test above, which reads visible from the place clicked.
                for (auto& [number, place] : m_mapPlaces) place->visible = false;
                // The moved piece turns the others by a quarter and keeps its own angle. From 270
                // degrees a piece comes to 360 and wraps to 0.
                if (turn)
                    for (TSpriteStates& piece : words.Sprites_Desc_States) {
                        if (!IsPiece(piece) || &piece == m_pDragSprite) continue;
                        piece.m_fAngle += kPutInPlaceQuarter;
                        if (piece.m_fAngle >= kPutInPlaceFullTurn) piece.m_fAngle -= kPutInPlaceFullTurn;
                    }
                // In path mode the variants wait for the end of the walk, in StepWalk.
                if (!PathMode() && words.type_no_demo && moved) AdvanceVariants();
                SetPieceImage(m_pDragSprite, kImageNormal);
                if (PathMode() && moved) {
                    m_lstPath.clear();
                    TSpriteStates* start = FindPlaceAt(m_pDragSprite->position);
                    if (start && FindPath(start, g, m_lstPath)) {
                        m_nState = kWalking;
                        // Leaves without EndMove, as the walk still needs m_pDragSprite and
                        // StepWalk ends the move itself. Without a path the piece is put down
                        // below.
                        break;
                    }
                }
                EndMove();
                break;
            }
            case kWalking:
            case kPause: StepWalk(dt); break;
            case kSkipWalk: {
                bool walking = false;
                // The pieces of a skip walk at the same time, each along its own path. The first
                // frame that finds the paths empty starts the closing wait, also when there were
                // none to begin with.
                for (auto& [piece, path] : m_mapSkipPaths) {
                    if (path.empty()) continue;
                    walking = true;
                    if (WalkTowards(piece->position, path.front()->position, dt)) path.erase(path.begin());
                }
                if (!walking) {
                    m_nState = kFinishing;
                    m_fFinishTime = kFinishSeconds;
                }
                break;
            }
            case kFinishing:
                m_fFinishTime -= dt;
                if (m_fFinishTime < 0.0f) completeFlag = true;
                break;
            default: break;
        }
    }
    if (IParticleService* particles = GetMediaServices().particles) {
        // The index moves on just when the emitter stays; after an erase the next one has slid
        // into the same slot.
        for (size_t i = 0; i < m_vEmitters.size();) {
            if (particles->IsWorking(m_vEmitters[i])) {
                particles->UpdateEmitter(m_vEmitters[i], dt);
                ++i;
            } else {
                particles->DestroyEmitter(m_vEmitters[i]);
                m_vEmitters.erase(m_vEmitters.begin() + static_cast<long>(i));
            }
        }
    }
    StepHintButton();
}

void CGamePutInPlace::Render() {
    const uint32_t colour = DrawColour();
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    char label[64];
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // Places are hidden until lit, so this also decides which of them are seen.
        if (!images.empty() && images[0] && sprite.visible) {
            const engVector at = sprite.position + m_vFieldOrigin;
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (words.debug_info) {
            RenderFilledCircle(sprite.position.x, sprite.position.y, 3.0f, 0xFFFFFFFFu, 10);
            if (font) {
                // Turning a NaN or an infinity into an int is undefined in C++, hence Finite
                // before the cast.
                std::snprintf(label, sizeof label, "x: %d, y: %d", static_cast<int>(Finite(sprite.position.x)),
                              static_cast<int>(Finite(sprite.position.y)));
                font->Render(sprite.position.x, sprite.position.y, 0, std::string_view(label));
            }
        }
    }
    // Drawn after the records, so the effects lie over the pieces.
    if (IParticleService* particles = GetMediaServices().particles)
        for (const int emitter : m_vEmitters) particles->RenderEmitter(emitter);
    if (!font || !GetLocationHost().DeveloperSwitches().debugText) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // mend: the developer's labels stand at the field origin plus the record's place, where the
        // record is drawn; at the place alone they would stand away from it by the origin.
        const engVector at = sprite.position + m_vFieldOrigin;
        if (IsPiece(sprite)) {
            std::snprintf(label, sizeof label, "FISH %d", sprite.paint);
            font->Render(at.x, at.y + 20.0f, 2, std::string_view(label));
        } else {
            std::snprintf(label, sizeof label, "P %d %d", sprite.id, sprite.paint);
            font->Render(at.x, at.y, 2, std::string_view(label));
        }
    }
}

void CGamePutInPlace::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.brush = sprite.parent;
        if (words.CheckButtonNeed ? PutInPlaceImageCount(sprite) >= 2 : true) SetPieceImage(&sprite, kImageNormal);
        sprite.m_nImage = kImageNormal;
        // The positions go back before the start values are applied again below, since those mark
        // the occupied places from them.
        sprite.position = sprite.m_vStartPosition;
    }
    m_vCounterHits.clear();
    // The description read before stays: its images are built again and the start values applied.
    CGamePutInPlace::InitFromDescription("");
    m_pDragSprite = nullptr;
    m_nState = kIdle;
    m_pHoverSprite = nullptr;
    m_lstPath.clear();
    RefreshPlaces();
    m_mapSkipPaths.clear();
}

// True when there is no walk to show; false when the walk has begun and completeFlag follows at
// its end.
bool CGamePutInPlace::Skip() {
    if (!words.show_skip) return true;
    // Before the state is set, because Reset ends in kIdle.
    Reset();
    m_nState = kSkipWalk;
    std::vector<TSpriteStates*> places;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPlace(sprite)) places.push_back(&sprite);
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsPiece(piece)) continue;
        // The first place of the piece's paint that is still unclaimed. With two pieces of paint 2
        // and places 4 and 7 of that paint, the first piece gets 4 and the second 7, if both can
        // be reached.
        const auto goal = std::find_if(places.begin(), places.end(),
                                       [&](const TSpriteStates* place) { return place->paint == piece.paint; });
        if (goal == places.end()) continue;
        m_lstPath.clear();
        TSpriteStates* start = FindPlaceAt(piece.position);
        if (start && FindPath(start, *goal, m_lstPath)) {
            m_mapSkipPaths.emplace_back(&piece, m_lstPath);
            // Claimed once a path exists; without one the place stays open to the pieces that
            // follow.
            places.erase(goal);
        }
    }
    m_lstPath.clear();
    return false;
}

std::optional<std::string> CGamePutInPlace::SaveState() {
    if (Engine* engine = GetCoreEngine()) engine->Timer_SetDelta(kSettleStep, 0);
    // A walk or its pause is played to its end first. A position between two places would match
    // none of them after loading, and the piece could not be moved from there.
    if (m_nState == kWalking || m_nState == kPause) SettleForSave([this](float dt) { return StepWalk(dt); });
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

bool CGamePutInPlace::LoadState(const char* text) {
    const bool read = LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States);
    // The text holds no occupied flags, so they are worked out from the positions just read.
    RefreshPlaces();
    return read;
}
