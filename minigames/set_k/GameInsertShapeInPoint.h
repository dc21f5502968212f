// Regular polygons put on pins (type 68). A polygon ("mutex" 2: centre "position", first vertex
// "need_position", "first_state" vertices, "min_length" reach) is dragged by its centre to move or
// by a vertex to turn and scale it about its centre; let go with as many free pins as vertices near
// its vertices, it snaps onto them. Solved when every pin ("mutex" 1) is covered. The state text is
// per polygon its centre and first vertex.
// Data keys of CGameInsertShapeInPoint:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each polygon ("mutex" 2):
//     "position": x,y point, its centre; default 0,0.
//     "need_position": x,y point, its first vertex at the start; required.
//     "first_state": whole number, its vertices; required (2 or fewer: an empty polygon, neither drawn nor grabbed).
//     "min_length": number, units: the grab and snap radius; default 0.
//     "States": sprite names; required, at least two: image 0 the centre, 1 a free vertex, 2 a vertex on a pin.
//     "press_sound": sound name; default none. Picked up.
//     "user_sound1": sound name; default none. Snapped onto pins.
//     "user_sound2": sound name; default none. Dropped without a snap.
//   each pin ("mutex" 1, covered by a snapped vertex):
//     "States": sprite names; required: image 0 drawn.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

// One polygon: its centre then its vertices, in field coordinates.
class CInsertShape {
public:
    struct Point {
        std::vector<Sprite*> images;
        engVector position;
        int image = 0;
    };
    explicit CInsertShape(TSpriteStates& record);

    void PlaceFromVertex(const engVector& p);
    // 0 the centre, 1 a vertex, -1 none: the first point within the reach (at most).
    int HitTest(const engVector& p) const;
    bool IsVertexNear(const engVector& p) const;
    void MoveTo(const engVector& p);
    void Render(const engVector& origin, uint32_t colour) const;
    void ReleasePins();
    void SnapToPins(const std::vector<TSpriteStates*>& pins);
    TSpriteStates* GetSpriteState() const { return m_pSpriteState; }

    std::vector<Point> m_vPoints;
    float m_fRadius = 0.0f;
    int m_nPointCount = 0;
    TSpriteStates* m_pSpriteState = nullptr;
    std::vector<TSpriteStates*> m_vPins;
    bool m_bPlaced = false;
};

class CGameInsertShapeInPoint : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 5;
    static constexpr int kPolygonMutex = 2, kPinMutex = 1;

    ~CGameInsertShapeInPoint() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    CInsertShape* FindShapeAt(const engVector& pointer);
    bool AreAllPinsCovered() const;
    void TrySnapShape(CInsertShape* shape);

    std::vector<CInsertShape> m_vShapes;
    CInsertShape* m_pDragShape = nullptr;
    engVector m_vLastMouse;
    // Class-wide: the part grabbed (0 centre, 1 vertex, -1 none).
    static int s_nDragPart;

private:
    void MakeShapes();
};
