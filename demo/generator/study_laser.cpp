// Study token 8: the laser (type 85). A red source on the left of a dark field aims right at a
// silver mirror standing upright (a quarter turn), which stops the beam; a dim green target lies
// below the mirror and a yellow fire button in the lower right corner. A click on the mirror turns
// it an eighth (it then leans so the beam turns down onto the target); the fire button shoots. A
// shot that lights no target starts the field over; one that lights it closes the window.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kLaserOriginX = 352, kLaserOriginY = 288;  // the field's corner on the screen
constexpr int kLaserFieldWidth = 320, kLaserFieldHeight = 200, kLaserCell = 40, kLaserPiece = 32;

Picture LaserField() {
    return {"laser_field", kLaserFieldWidth, kLaserFieldHeight, [](int x, int y, unsigned char* p) {
                const bool line = x % kLaserCell == 0 || y % kLaserCell == 0;
                line ? Set(p, 50, 50, 70) : Set(p, 25, 25, 35);
            }};
}

// A mirror: a bright bar across its middle, upright at angle 0 turned by the game.
Picture LaserMirror(const std::string& look, int lift) {
    Picture picture{"laser_mirror" + look, kLaserPiece, kLaserPiece, [lift](int x, int y, unsigned char* p) {
                        const bool bar = x >= 13 && x < 19;
                        if (bar) Set(p, 190 + lift / 2, 200 + lift / 2, 215 + lift / 4);
                        else Set(p, 0, 0, 0, 0);
                        (void)y;
                    }};
    picture.centred = true;
    return picture;
}

Picture LaserCentred(const std::string& sprite, int r, int g, int b) {
    Picture picture = Disc(sprite, kLaserPiece, r, g, b);
    picture.centred = true;
    return picture;
}

std::string LaserPieceRecord(int id, int mutex, const std::string& image, const std::string& lit, float x, float y,
                             const std::string& extra) {
    return "\t\t<sprite>" + StatesList({"spt_" + image, "spt_" + image, "spt_" + image, "spt_" + lit}) + "<id>" +
           std::to_string(id) + "</id><mutex>" + std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra +
           "</sprite>\n";
}

std::string LaserDescription() {
    const auto cell = [](int k) { return static_cast<float>(kLaserCell * k + kLaserCell / 2); };
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kLaserOriginX), static_cast<float>(kLaserOriginY)) +
           "</field_data></Puzzle>\n\t<points size=\"2\">" + Point("item", 0, 0) +
           Point("item", static_cast<float>(kLaserFieldWidth), static_cast<float>(kLaserFieldHeight)) +
           "</points>\n\t<step>400</step>\n\t<width_segment>40</width_segment>\n\t<height_segment>40</height_segment>\n"
           "\t<Sprites_Desc_States size=\"5\">\n"
           "\t\t<sprite><States size=\"1\"><action>spt_laser_field</action></States><id>1</id><mutex>0</mutex>" +
           Point("position", 0, 0) + "</sprite>\n" +
           LaserPieceRecord(2, 50, "laser_source", "laser_source", cell(0), cell(1), "<angles>0</angles>") +
           LaserPieceRecord(3, 70, "laser_mirror", "laser_mirror_lit", cell(4), cell(1),
                            "<first_angle>2</first_angle><press_sound>click</press_sound>") +
           LaserPieceRecord(4, 20, "laser_target", "laser_target_lit", cell(4), cell(3), "") +
           LaserPieceRecord(5, 40, "laser_fire", "laser_fire_pressed", cell(7), cell(4), "<press_sound>click</press_sound>") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(study, laser) {
    Game game;
    game.token = 8;
    game.type = 85;
    game.pictures.push_back(LaserField());
    game.pictures.push_back(LaserMirror("", 0));
    game.pictures.push_back(LaserMirror("_lit", 60));
    game.pictures.push_back(LaserCentred("laser_source", 220, 40, 40));
    game.pictures.push_back(LaserCentred("laser_target", 40, 110, 50));
    game.pictures.push_back(LaserCentred("laser_target_lit", 80, 240, 100));
    game.pictures.push_back(LaserCentred("laser_fire", 220, 200, 40));
    game.pictures.push_back(LaserCentred("laser_fire_pressed", 250, 240, 120));
    game.scene = LaserDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
