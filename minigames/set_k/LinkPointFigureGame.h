// A figure drawn by lighting its points (type 73). Points ("mutex" 1, "neighbors" pieces "id=N" and
// "start_point") are lit by a click; every hidden link ("mutex" 42, "neighbors" "a|b" or
// "a|b|open_next_point=N") whose ends are both lit or linked then shows and its ends take the linked
// look; a link that opens a point shows once both its ends are linked and lights that point. A click
// that makes no link shows the wrong look for 0.75 s. Solved when every link shows. The state text is
// per point (id, image index).
// Data keys of CLinkPointFigureGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each point ("mutex" 1):
//     "neighbors": text; required: "a|b", the ids of its end points, or "a|b|open_next_point=N": it shows once both
//     ends are linked and lights point N.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 lit, 4 wrong, 5 linked.
//     "user_sound3": sound name; default none. The pointer comes onto it.
//     "user_sound1": sound name; default none. A link made at it (first end).
//     "user_sound2": sound name; default none. A click on it that makes no link.
//   each link ("mutex" 42, hidden until made):
//     "neighbors": list "a|b" of its end points' ids; required. Or "a|b|open_next_point=N": it shows once both ends
//     are linked and lights point N.
//     "States": sprite names; required: image 0 drawn while shown.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CLinkPointFigureGame : public SetTemplateGame {
public:
    static constexpr int kPointMutex = 1, kLinkMutex = 42;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3, kImageWrong = 4, kImageLinked = 5;
    static constexpr float kWrongSeconds = 0.75f;

    struct TLinkPoint {
        TSpriteStates* sprite = nullptr;
        int id = 0;
        float timer = 0.0f;
        bool start = false;
    };
    struct TLinkLine {
        TSpriteStates* sprite = nullptr;
        int first = 0, second = 0;
        int opens = -1;
    };

    ~CLinkPointFigureGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Starts over: every sprite home with image 1, the start points lit, the links hidden; the
    // completion flag stays.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The "neighbors" pieces at "|", empty ones dropped and white space removed from each.
    static std::vector<std::string> ReadPieces(const std::string& text);
    // The first point in id order whose shown image's rectangle holds the screen point.
    TLinkPoint* GetPointAt(const engVector& point);
    void OnPointClicked(TLinkPoint& clicked);

    std::map<int, TLinkPoint> m_Points;
    std::vector<TLinkLine> m_Links;
    TSpriteStates* m_pHoverPoint = nullptr;

private:
    int ImageOf(int id) const;
};
