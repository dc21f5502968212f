// Tower token 4: the magnets (type 277). A grey stone lies on the tower floor at the left, a ringed
// spot is marked on the floor in the middle, and a steel-grey iron magnet stands at the right before a
// gold goal ring. The stone pushes the magnet away from it within its reach: carried onto the
// marked spot it slides the magnet into the goal ring, where the magnet glows red, and putting the
// stone down there wins.
#include <algorithm>
#include <cmath>
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// The field's origin is the screen's corner; every picture is centred on its place.
constexpr int kMagnetsStoneX = 300, kMagnetsStoneY = 380, kMagnetsStoneSize = 64;
constexpr int kMagnetsSpotX = 460, kMagnetsSpotY = 380, kMagnetsSpotSize = 80;
constexpr int kMagnetsIronX = 600, kMagnetsIronY = 380, kMagnetsIronSize = 56;
// The stone on the spot is 140 from the magnet: a push of 80 moves the magnet onto its goal.
constexpr int kMagnetsGoalX = 680, kMagnetsGoalSize = 88;

Picture MagnetsStonePicture() {
    Picture picture{"tower_magnet_stone", kMagnetsStoneSize, kMagnetsStoneSize, [](int x, int y, unsigned char* p) {
                        const int dx = x - kMagnetsStoneSize / 2, dy = y - kMagnetsStoneSize / 2;
                        if (dx * dx + dy * dy > 30 * 30) return Set(p, 0, 0, 0, 0);
                        const int shade = 150 - (x + y) / 4;
                        Set(p, shade, shade, shade + 8);
                    }};
    picture.centred = true;
    return picture;
}

// A ring of the given colour (the marked spot, the goal).
Picture MagnetsRingPicture(const char* sprite, int size, int r, int g, int b) {
    Picture picture{sprite, size, size, [size, r, g, b](int x, int y, unsigned char* p) {
                        const float d = std::hypot(x - size / 2.0f, y - size / 2.0f);
                        if (d > size / 2.0f - 2 || d < size / 2.0f - 8) return Set(p, 0, 0, 0, 0);
                        Set(p, r, g, b);
                    }};
    picture.centred = true;
    return picture;
}

// The iron magnet: a steel-grey block, red-hot when placed.
Picture MagnetsIronPicture(bool placed) {
    Picture picture{placed ? "tower_magnet_placed" : "tower_magnet", kMagnetsIronSize, kMagnetsIronSize,
                    [placed](int x, int y, unsigned char* p) {
                        if (x < 4 || y < 4 || x >= kMagnetsIronSize - 4 || y >= kMagnetsIronSize - 4) return Set(p, 0, 0, 0, 0);
                        if (placed) return Set(p, 220, 40 + y / 2, 30);
                        Set(p, 90 + y / 4, 92 + y / 4, 98 + y / 4);
                    }};
    picture.centred = true;
    return picture;
}

std::string MagnetsSprite(int id, int mutex, const std::string& states, int x, int y, const std::string& extra) {
    return "\t\t<sprite><States size=\"" + std::to_string(std::count(states.begin(), states.end(), '|') + 1) + "\">" +
           [&states] {
               std::string out;
               size_t from = 0;
               while (true) {
                   const size_t bar = states.find('|', from);
                   out += "<action>spt_" + states.substr(from, bar - from) + "</action>";
                   if (bar == std::string::npos) return out;
                   from = bar + 1;
               }
           }() +
           "</States><id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) + "</mutex>" +
           Point("position", static_cast<float>(x), static_cast<float>(y)) + extra + "</sprite>\n";
}

std::string MagnetsDescription() {
    const std::string goal = MagnetsSprite(1, 0, "tower_magnet_goal", kMagnetsGoalX, kMagnetsIronY, "");
    const std::string spot = MagnetsSprite(2, 0, "tower_magnet_spot", kMagnetsSpotX, kMagnetsSpotY, "");
    const std::string magnet = MagnetsSprite(
        3, 200, "tower_magnet|tower_magnet|tower_magnet_placed", kMagnetsIronX, kMagnetsIronY,
        Point("need_position", static_cast<float>(kMagnetsGoalX), static_cast<float>(kMagnetsIronY)) +
            "<max_height>100</max_height><strings size=\"1\"><action>1|200|80|80|0</action></strings>");
    const std::string stone = MagnetsSprite(4, 100, "tower_magnet_stone|tower_magnet_stone", kMagnetsStoneX, kMagnetsStoneY,
                                            "<sequence>1</sequence><press_sound>click</press_sound>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 0, 0) +
           "</field_data></Puzzle>\n\t<step>6</step>\n\t<Sprites_Desc_States size=\"4\">\n" + goal + spot + magnet +
           stone + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, magnets) {
    Game game;
    game.token = 4;
    game.type = 277;
    game.pictures = {MagnetsStonePicture(), MagnetsIronPicture(false), MagnetsIronPicture(true),
                     MagnetsRingPicture("tower_magnet_spot", kMagnetsSpotSize, 200, 200, 210),
                     MagnetsRingPicture("tower_magnet_goal", kMagnetsGoalSize, 240, 190, 60)};
    game.scene = MagnetsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
