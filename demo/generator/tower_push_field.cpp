// Tower token 3: the push into a field (type 242). A grey stone lies on the tower floor left of a
// glowing gold field, both inside a pen of brown walls (the obstacle) that stands inside the mini
// window. The pointer resting on the stone pushes it straight away from the pointer: on its left
// side it slides to the right, into the field, which then shows the stone lying in its glow, and the
// game is won; pushed elsewhere it stops at the pen's wall, never leaving the window.
#include <algorithm>
#include <cmath>
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// The field's origin is the screen's corner. The stone's hot spot is its centre.
constexpr int kPushStoneX = 400, kPushStoneY = 380, kPushStoneSize = 64;
constexpr int kPushFieldX = 560, kPushFieldY = 320, kPushFieldSize = 120;
// The pen: its outer edge, and walls thicker than the stone's radius, so that a stone stopped with
// its centre at a wall's inner edge still lies inside the pen.
constexpr int kPushPenX = 290, kPushPenY = 220, kPushPenW = 430, kPushPenH = 320, kPushPenWall = 36;

bool PushFieldStoneAt(int x, int y) {
    const int dx = x - kPushStoneSize / 2, dy = y - kPushStoneSize / 2;
    return dx * dx + dy * dy <= 30 * 30;
}

void PushFieldPaintStone(int x, int y, unsigned char* p) {
    const int shade = 150 - (x + y) / 4;
    Set(p, shade, shade, shade + 8);
}

Picture PushFieldStonePicture() {
    Picture picture{"tower_stone", kPushStoneSize, kPushStoneSize, [](int x, int y, unsigned char* p) {
                        if (PushFieldStoneAt(x, y)) PushFieldPaintStone(x, y, p);
                        else Set(p, 0, 0, 0, 0);
                    }};
    picture.centred = true;
    return picture;
}

// A gold glow fading to its rim; with the stone, the stone lies in its middle.
Picture PushFieldFieldPicture(bool withStone) {
    return {withStone ? "tower_field_full" : "tower_field", kPushFieldSize, kPushFieldSize,
            [withStone](int x, int y, unsigned char* p) {
                const int sx = x - (kPushFieldSize - kPushStoneSize) / 2, sy = y - (kPushFieldSize - kPushStoneSize) / 2;
                if (withStone && sx >= 0 && sy >= 0 && sx < kPushStoneSize && sy < kPushStoneSize && PushFieldStoneAt(sx, sy)) {
                    PushFieldPaintStone(sx, sy, p);
                    return;
                }
                const float dx = x - kPushFieldSize / 2.0f, dy = y - kPushFieldSize / 2.0f;
                const float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / (kPushFieldSize / 2.0f));
                Set(p, 255, 200 + static_cast<int>(40 * glow), 60 + static_cast<int>(120 * glow),
                    80 + static_cast<int>(175 * glow));
            }};
}

// The pen's walls: brown blocks with darker joints, clear inside.
Picture PushFieldPenPicture() {
    return {"tower_pen", kPushPenW, kPushPenH, [](int x, int y, unsigned char* p) {
                const bool wall = x < kPushPenWall || y < kPushPenWall || x >= kPushPenW - kPushPenWall ||
                                  y >= kPushPenH - kPushPenWall;
                if (!wall) return Set(p, 0, 0, 0, 0);
                const bool joint = x % 24 < 2 || y % 18 < 2;
                if (joint) Set(p, 70, 50, 34);
                else Set(p, 120, 84, 54);
            }};
}

std::string PushFieldDescription() {
    const std::string stone = "\t\t<sprite><States size=\"2\"><action>spt_tower_stone</action><action>spt_tower_stone</action>"
                              "</States><id>1</id><mutex>100</mutex>" +
                              Point("position", static_cast<float>(kPushStoneX), static_cast<float>(kPushStoneY)) +
                              "<speed>150</speed><max_height>240</max_height></sprite>\n";
    const std::string field = "\t\t<sprite><States size=\"2\"><action>spt_tower_field</action>"
                              "<action>spt_tower_field_full</action></States><id>2</id><mutex>777</mutex>" +
                              Point("position", static_cast<float>(kPushFieldX), static_cast<float>(kPushFieldY)) +
                              "</sprite>\n";
    // Drawn first, under the field and the stone.
    const std::string pen = "\t\t<sprite><States size=\"1\"><action>spt_tower_pen</action></States><id>3</id>"
                            "<mutex>999</mutex>" +
                            Point("position", static_cast<float>(kPushPenX), static_cast<float>(kPushPenY)) +
                            "</sprite>\n";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 0, 0) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"3\">\n" + pen + field + stone +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, push_field) {
    Game game;
    game.token = 3;
    game.type = 242;
    game.pictures = {PushFieldStonePicture(), PushFieldFieldPicture(false), PushFieldFieldPicture(true),
                     PushFieldPenPicture()};
    game.scene = PushFieldDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
