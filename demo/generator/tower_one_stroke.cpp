// Tower token 6: the figure drawn in one stroke (type 269). Two grey studs lie on the tower floor
// with a faint line between them; the left stud is the stroke's start and shows gold. A click on
// the right stud draws the line in gold, the figure is done and, a moment later, the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// The field's origin is the screen's corner; every picture is centred on its place.
constexpr int kOneStrokeLeftX = 400, kOneStrokeRightX = 624, kOneStrokeY = 380;
constexpr int kOneStrokeStudSize = 48;
constexpr int kOneStrokeLineWidth = kOneStrokeRightX - kOneStrokeLeftX - kOneStrokeStudSize, kOneStrokeLineHeight = 8;

Picture OneStrokeCentred(Picture picture) {
    picture.centred = true;
    return picture;
}

std::string OneStrokeSprite(int id, int mutex, const std::vector<std::string>& images, int x, const std::string& extra) {
    return "\t\t<sprite>" + StatesList(images) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", static_cast<float>(x), kOneStrokeY) + extra + "</sprite>\n";
}

std::string OneStrokeDescription() {
    // A stud's looks: plain, plain, under the pointer, chosen, visited, visited under the pointer.
    const std::vector<std::string> stud = {"spt_tower_stud", "spt_tower_stud", "spt_tower_stud_lit",
                                           "spt_tower_stud_gold", "spt_tower_stud_gold", "spt_tower_stud_gold_lit"};
    const std::vector<std::string> line = {"spt_tower_line", "spt_tower_line", "spt_tower_line", "spt_tower_line",
                                           "spt_tower_line_gold"};
    std::string sprites = OneStrokeSprite(1, 100, stud, kOneStrokeLeftX, "<first_state>1</first_state><neighbors>2</neighbors>");
    sprites += OneStrokeSprite(2, 100, stud, kOneStrokeRightX,
                               "<neighbors>1</neighbors><need_state>1</need_state><press_sound>click</press_sound>");
    sprites += OneStrokeSprite(11, 200, line, (kOneStrokeLeftX + kOneStrokeRightX) / 2,
                               Point("need_position2", 1, 2) + "<mask_spt>spt_tower_line</mask_spt>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 0, 0) +
           "</field_data></Puzzle>\n\t<pause_time>0.5</pause_time>\n\t<Sprites_Desc_States size=\"3\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(tower, one_stroke) {
    Game game;
    game.token = 6;
    game.type = 269;
    game.pictures = {OneStrokeCentred(Disc("tower_stud", kOneStrokeStudSize, 120, 120, 130)),
                     OneStrokeCentred(Disc("tower_stud_lit", kOneStrokeStudSize, 190, 190, 200)),
                     OneStrokeCentred(Disc("tower_stud_gold", kOneStrokeStudSize, 230, 190, 60)),
                     OneStrokeCentred(Disc("tower_stud_gold_lit", kOneStrokeStudSize, 250, 220, 120)),
                     OneStrokeCentred(Flat("tower_line", kOneStrokeLineWidth, kOneStrokeLineHeight, 70, 66, 60)),
                     OneStrokeCentred(Flat("tower_line_gold", kOneStrokeLineWidth, kOneStrokeLineHeight, 240, 200, 60))};
    game.scene = OneStrokeDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
