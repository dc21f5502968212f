// Tower token 9: the camera on a cable steered through a walled level (type 264), in click mode. A
// grey walled frame lies on the tower floor with a wall reaching down from its top beside a clear
// way; a cyan camera hangs on a brown cable at the left, a green exit plate lies at the right. A
// click on the plate sends the camera along the way onto it: the level is done and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// The field's origin is the screen's corner. The walls' picture lies from its top-left corner.
constexpr int kCableMapX = 272, kCableMapY = 260, kCableMapW = 480, kCableMapH = 240, kCableBorder = 16;
constexpr int kCableCameraX = 332, kCableCameraY = 440, kCableCameraSize = 40;
constexpr int kCableExitX = 652, kCableExitY = 416, kCableExitSize = 48;

Picture CableWalls() {
    return {"tower_cable_walls", kCableMapW, kCableMapH, [](int x, int y, unsigned char* p) {
                const bool border = x < kCableBorder || y < kCableBorder || x >= kCableMapW - kCableBorder ||
                                    y >= kCableMapH - kCableBorder;
                // The wall beside the way: down from the top, clear of the way along the bottom.
                const bool wall = x >= 180 && x < 204 && y < 110;
                if (border || wall) Set(p, 110, 110, 120);
            }};
}

Picture CableCentred(Picture picture) {
    picture.centred = true;
    return picture;
}

std::string CableSprite(int id, int mutex, const std::vector<std::string>& images, int x, int y, const std::string& extra) {
    return "\t\t<sprite>" + StatesList(images) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", static_cast<float>(x), static_cast<float>(y)) + extra + "</sprite>\n";
}

std::string CableDescription() {
    std::string sprites = CableSprite(1, 0, {"spt_tower_cable_camera", "spt_tower_cable_camera", "spt_tower_cable_camera_lit"},
                                      kCableCameraX, kCableCameraY,
                                      "<mask_spt>spt_tower_cable_camera</mask_spt><speed>400</speed><Points size=\"1\">" +
                                          Point("point", kCableCameraX, kCableCameraY) + "</Points>");
    sprites += CableSprite(50, 1, {"spt_tower_cable_walls"}, kCableMapX, kCableMapY, "<mask_spt>spt_tower_cable_walls</mask_spt>");
    sprites += CableSprite(60, 3, {"spt_tower_cable_exit"}, kCableExitX, kCableExitY, "<mask_spt>spt_tower_cable_exit</mask_spt>");
    sprites += CableSprite(70, 0, {"spt_tower_cable_rope"}, -200, -200, "");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 0, 0) + "</field_data></Puzzle>\n" +
           "\t<max_count>1</max_count>\n\t<matrix_fill>70</matrix_fill>\n\t" + Point("dynamic_border_local_position", 10, 2) +
           "\n\t" + Point("gun_delta_pos_kernel", 512, 200) + "\n\t<arroy_rotation>40</arroy_rotation>\n" +
           "\t<Sprites_Desc_States size=\"4\">\n" + sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, cable_camera) {
    Game game;
    game.token = 9;
    game.type = 264;
    game.pictures = {CableWalls(),
                     CableCentred(Disc("tower_cable_camera", kCableCameraSize, 60, 200, 230)),
                     CableCentred(Disc("tower_cable_camera_lit", kCableCameraSize, 120, 230, 250)),
                     Flat("tower_cable_exit", kCableExitSize, kCableExitSize, 60, 170, 80),
                     Flat("tower_cable_rope", 64, 6, 120, 80, 40)};
    game.scene = CableDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
