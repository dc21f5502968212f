/*
 * Runs a puzzle in which regular polygons are dragged, turned and resized until their vertices
 * cover pins. MakeShapes builds one polygon per record with kPolygonMutex; the polygons keep
 * pointers into the sprite records, so they are rebuilt whenever the records are read again.
 * Update hit-tests the pointer, moves the caught polygon while the button is held, and on release
 * tries to snap it to pins and then tests for the win. A pin's accept_good_state is the shared
 * "covered" flag: snapping sets it, and picking the polygon up clears it. Shape and pin positions
 * are relative to the field, with m_vFieldOrigin added for drawing and taken off the pointer.
 */
#include "minigames/set_k/GameInsertShapeInPoint.h"

#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kInsertShapeTwoPi = 6.2831854820251465f;
constexpr int kInsertShapeLeftButton = 1;
constexpr const char* kInsertShapeRoot = "Serialize";

float InsertShapeDistance(const engVector& a, const engVector& b) {
    const engVector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
}  // namespace

// Part caught by the last successful hit test, shared by all polygons: 0 the centre, 1 a vertex,
// -1 none. Hovering writes it too, but FindShapeAt is called only in kIdle, so the value holds
// through a drag.
int CGameInsertShapeInPoint::s_nDragPart = -1;

// ---- one polygon ----

CInsertShape::CInsertShape(TSpriteStates& record) : m_pSpriteState(&record) {
    // One radius serves both for catching a point with the pointer and for reaching a pin.
    m_fRadius = record.min_length;
    const std::vector<Sprite*>& images = record.m_vImages[TSpriteStates::kStatesList];
    const int vertices = SetTemplateGame::CountOf(record.first_state, static_cast<long>(SetTemplateGame::kMostListItems));
    // With two or fewer vertices, or fewer than two images, m_vPoints stays empty; such a polygon
    // can't be hit, drawn, snapped or saved.
    if (vertices <= 2 || images.size() < 2) return;
    // Point 0 is the centre and the vertices follow from 1, so first_state 4 gives five points.
    m_nPointCount = vertices + 1;
    m_vPoints.resize(static_cast<size_t>(m_nPointCount));
    m_vPoints[0].images = {images[0]};
    // The centre owns only the first image. For a vertex, image 0 is the record's second image and
    // image 1, shown on a pin, is its third.
    for (size_t i = 1; i < m_vPoints.size(); ++i) m_vPoints[i].images.assign(images.begin() + 1, images.end());
    // The centre must be in place before PlaceFromVertex, which measures angle and length from it.
    for (Point& point : m_vPoints) point.position = record.position;
    PlaceFromVertex(record.need_position);
}

// Puts vertex 1 at p and spreads the rest evenly round the centre at the same distance, so one
// point sets both turn and size. With four vertices, centre (100,100) and p (100,50), the length
// is 50 and the vertices land on (100,50), (150,100), (100,150) and (50,100).
void CInsertShape::PlaceFromVertex(const engVector& p) {
    if (m_vPoints.size() < 2) return;
    const engVector centre = m_vPoints[0].position;
    const engVector d = p - centre;
    float a = std::atan2(d.y, d.x);
    if (a < 0.0f) a += kInsertShapeTwoPi;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const size_t n = m_vPoints.size() - 1;
    for (size_t i = 1; i <= n; ++i) {
        const float t = a + (kInsertShapeTwoPi / static_cast<float>(n)) * static_cast<float>(i - 1);
        m_vPoints[i].position = {centre.x + length * std::cos(t), centre.y + length * std::sin(t)};
        m_vPoints[i].image = 0;
    }
    m_bPlaced = false;
}

// The centre is tested first and wins where radii overlap. Every vertex gives 1, since a drag by
// any of them makes vertex 1 follow the pointer.
int CInsertShape::HitTest(const engVector& p) const {
    for (size_t i = 0; i < m_vPoints.size(); ++i)
        if (InsertShapeDistance(m_vPoints[i].position, p) <= m_fRadius) return i == 0 ? 0 : 1;
    return -1;
}

bool CInsertShape::IsVertexNear(const engVector& p) const {
    for (size_t i = 1; i < m_vPoints.size(); ++i)
        if (InsertShapeDistance(m_vPoints[i].position, p) <= m_fRadius) return true;
    return false;
}

void CInsertShape::MoveTo(const engVector& p) {
    if (m_vPoints.empty()) return;
    const engVector by = p - m_vPoints[0].position;
    for (Point& point : m_vPoints) {
        point.position = point.position + by;
        point.image = 0;
    }
    m_bPlaced = false;
}

void CInsertShape::Render(const engVector& origin, uint32_t colour) const {
    const size_t n = m_vPoints.size();
    for (size_t i = 1; i < n; ++i) {
        const engVector a = m_vPoints[i].position + origin;
        // The last vertex joins back to vertex 1, not to the centre at 0: with n = 5, i = 4 pairs
        // with 1.
        const engVector b = m_vPoints[i + 1 < n ? i + 1 : 1].position + origin;
        RenderThickLine(a.x, a.y, b.x, b.y, colour, 1.0f, 1.0f);
    }
    for (const Point& point : m_vPoints) {
        if (point.image < 0 || static_cast<size_t>(point.image) >= point.images.size() || !point.images[static_cast<size_t>(point.image)])
            continue;
        const engVector at = point.position + origin;
        RenderSprite(point.images[static_cast<size_t>(point.image)], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

// Frees the pins this polygon holds; TrySnapShape passes over covered pins, so without this the
// polygon could not take its own pins again.
void CInsertShape::ReleasePins() {
    for (TSpriteStates* pin : m_vPins) pin->accept_good_state = false;
    m_vPins.clear();
}

void CInsertShape::SnapToPins(const std::vector<TSpriteStates*>& pins) {
    // Needs exactly one pin per vertex. As a built polygon has at least three vertices, the
    // division by n below is never by zero.
    if (m_vPoints.empty() || pins.size() + 1 != m_vPoints.size()) return;
    engVector sum;
    for (TSpriteStates* pin : pins) {
        for (Point& point : m_vPoints)
            if (InsertShapeDistance(point.position, pin->position) <= m_fRadius) {
                point.position = pin->position;
                point.image = 1;
                break;
            }
        pin->accept_good_state = true;
        m_vPins.push_back(pin);
        sum = sum + pin->position;
    }
    const float n = static_cast<float>(pins.size());
    // The centre moves to the mean of the pins: pins at (0,0), (100,0), (100,100) and (0,100) put
    // it at (50,50).
    m_vPoints[0].position = {sum.x / n, sum.y / n};
    m_bPlaced = true;
}

// ---- the game ----

CGameInsertShapeInPoint::~CGameInsertShapeInPoint() { SetHintButtonState(0); }

bool CGameInsertShapeInPoint::Init() { return TemplateGameInit(*this); }

bool CGameInsertShapeInPoint::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGameInsertShapeInPoint::InitFromDescription(const std::string& fileName) {
    // A description read again makes new records: the polygons made on the old ones go.
    m_vShapes.clear();
    // It points into m_vShapes, so it must be dropped along with the polygons.
    m_pDragShape = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    MakeShapes();
    StampGate();
    return read;
}

void CGameInsertShapeInPoint::MakeShapes() {
    // Does nothing while polygons exist, so a caller that wants new ones clears the list first.
    if (!m_vShapes.empty()) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPolygonMutex) m_vShapes.emplace_back(sprite);
}

CInsertShape* CGameInsertShapeInPoint::FindShapeAt(const engVector& pointer) {
    for (CInsertShape& shape : m_vShapes) {
        const int part = shape.HitTest(pointer - m_vFieldOrigin);
        if (part != -1) {
            s_nDragPart = part;
            return &shape;
        }
    }
    return nullptr;
}

// With no pins at all this is true, and the first release of a polygon completes the game.
bool CGameInsertShapeInPoint::AreAllPinsCovered() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPinMutex && !sprite.accept_good_state) return false;
    return true;
}

void CGameInsertShapeInPoint::TrySnapShape(CInsertShape* shape) {
    if (!shape) return;
    std::vector<TSpriteStates*> pins;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPinMutex && !sprite.accept_good_state && shape->IsVertexNear(sprite.position))
            pins.push_back(&sprite);
    // The count must match exactly: a square with three or five free pins in reach stays where it
    // is and plays user_sound2.
    if (!shape->m_vPoints.empty() && pins.size() + 1 == shape->m_vPoints.size()) {
        shape->SnapToPins(pins);
        PlayDataSound(shape->GetSpriteState()->user_sound1, "pShape->GetSpriteState()->m_srUserSound1.c_str()");
    } else {
        PlayDataSound(shape->GetSpriteState()->user_sound2, "pShape->GetSpriteState()->m_srUserSound2.c_str()");
    }
}

void CGameInsertShapeInPoint::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    LocationHost& host = GetLocationHost();
    if (m_nState == kIdle) {
        CInsertShape* shape = FindShapeAt(pointer.at);
        if (shape) SetCursorFromSprite(shape->GetSpriteState());
        if (pointer.pressed && shape) {
            m_pDragShape = shape;
            m_nState = kDragging;
            shape->ReleasePins();
            PlayDataSound(shape->GetSpriteState()->press_sound, "pShape->GetSpriteState()->m_srPressSound.c_str()");
        }
    } else if (m_nState == kDragging && m_pDragShape) {
        // Points move only once the pointer does, so a press and release on the spot leaves them
        // still and the release snaps them to the same pins.
        if (host.KeyHeld(kInsertShapeLeftButton) && (pointer.at.x != m_vLastMouse.x || pointer.at.y != m_vLastMouse.y)) {
            if (s_nDragPart == 0) m_pDragShape->MoveTo(pointer.at - m_vFieldOrigin);
            else if (s_nDragPart == 1) m_pDragShape->PlaceFromVertex(pointer.at - m_vFieldOrigin);
        }
        if (host.KeyWentUp(kInsertShapeLeftButton)) {
            TrySnapShape(m_pDragShape);
            // Tested after the snap, which may have just covered the last pins.
            completeFlag = AreAllPinsCovered();
            m_nState = kIdle;
            m_pDragShape = nullptr;
            s_nDragPart = -1;
        }
    } else {
        m_nState = kIdle;
    }
    m_vLastMouse = pointer.at;
    StepHintButton();
}

void CGameInsertShapeInPoint::Render() {
    const uint32_t colour = DrawColour();
    size_t shape = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.mutex == kPolygonMutex) {
            // The polygons were made in record order, so a running index pairs each polygon record
            // with its shape while keeping the drawing order of the records.
            if (shape < m_vShapes.size()) m_vShapes[shape++].Render(m_vFieldOrigin, colour);
            continue;
        }
        if (images.empty() || !images[0]) continue;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(images[0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

void CGameInsertShapeInPoint::Reset() {
    // Every pin is freed before the polygons are made again (else the old ones' pins stay covered).
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPinMutex) sprite.accept_good_state = false;
    m_vShapes.clear();
    m_pDragShape = nullptr;
    MakeShapes();
    StampGate();
    m_nState = kIdle;
}

// Two positions per polygon, centre then vertex 1, are enough, because PlaceFromVertex derives the
// other vertices. Covered pins are not stored; loading finds them again by snapping.
std::optional<std::string> CGameInsertShapeInPoint::SaveState() {
    TSerializeEngVectorArray state;
    for (const CInsertShape& shape : m_vShapes) {
        if (shape.m_vPoints.size() < 2) continue;
        state.eng_vec_array.push_back(shape.m_vPoints[0].position);
        state.eng_vec_array.push_back(shape.m_vPoints[1].position);
    }
    return SaveObjectToXmlString(state, kInsertShapeRoot);
}

bool CGameInsertShapeInPoint::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    size_t k = 0;
    for (CInsertShape& shape : m_vShapes) {
        // The same test as in SaveState, so that pairs and polygons stay in step.
        if (shape.m_vPoints.size() < 2) continue;
        if (k + 1 >= state.eng_vec_array.size()) break;
        const engVector centre = state.eng_vec_array[k], vertex = state.eng_vec_array[k + 1];
        // Advanced before the finite check, so a bad pair skips its own polygon without shifting
        // the later ones.
        k += 2;
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(vertex.x) || !std::isfinite(vertex.y))
            continue;
        shape.ReleasePins();
        // The centre goes first, as PlaceFromVertex works from it.
        shape.MoveTo(centre);
        shape.PlaceFromVertex(vertex);
        TrySnapShape(&shape);
    }
    return true;
}
