// Library token 5: darts (type 301). A round green board hangs in the window with one red target
// worth 10 in its middle; one arrow waits in its counter below. Over the board the pointer becomes a
// small sight; a click on the target sticks a square yellow arrow there and shows the score 10, and half a
// second later the score is judged: 10 is the required score, so the lamp lights.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kDartsBoard = 240, kDartsTarget = 60, kDartsArrow = 12, kDartsSight = 10;
constexpr int kDartsBoardX = 392, kDartsBoardY = 200;
constexpr int kDartsTargetX = kDartsBoardX + (kDartsBoard - kDartsTarget) / 2;
constexpr int kDartsTargetY = kDartsBoardY + (kDartsBoard - kDartsTarget) / 2;

}  // namespace

ROOM_GAME(library, darts) {
    Game game;
    game.token = 5;
    game.type = 301;
    game.pictures = LampPictures();
    game.pictures.push_back(Disc("dt_board", kDartsBoard, 40, 110, 60));
    game.pictures.push_back(Disc("dt_target", kDartsTarget, 200, 40, 40));
    game.pictures.push_back(Flat("dt_arrow", kDartsArrow, kDartsArrow, 240, 220, 40));
    game.pictures.push_back(Disc("dt_sight", kDartsSight, 250, 250, 250));
    game.pictures.push_back(Flat("dt_counter", 8, 24, 200, 190, 160));
    const std::string decorate = "<decorate>1</decorate>\n";
    game.objects.push_back({"dt_board", State("spt_dt_board", "Wait"), 1050, decorate});
    game.objects.push_back({"dt_sight", State("spt_dt_sight", "Wait"), 1300, decorate});
    game.objects.push_back({"dt_counter", State("spt_dt_counter", "Wait"), 1100, decorate});
    game.objects.push_back(Lamp("lamp_darts"));
    game.scene = Scene({{"dt_board", kDartsBoardX, kDartsBoardY},
                        {"dt_sight", 1000, 1000},
                        {"dt_counter", 508, 470},
                        {"lamp_darts", 700, 560}});
    Group target, aim, mask, arrows, display, sounds;
    target.name = "spt_dt_target";
    target.texts = {{"value", "10"}};
    target.pointMembers = Point("vec_val1", kDartsTargetX, kDartsTargetY);
    // No wobble: both amplitude ranges are 0.
    aim.name = "aim";
    aim.texts = {{"value", "dt_sight"}};
    aim.pointMembers = Point("vec_val1", 0.1f, 0) + Point("vec_val2", 0, 0) + Point("vec_val3", 0, 0);
    mask.name = "aim_mask";
    mask.texts = {{"value", "spt_dt_board"}, {"value2", "1"}, {"value3", "10"}};
    mask.pointMembers = Point("vec_val1", kDartsBoardX, kDartsBoardY);
    arrows.name = "arrows";
    arrows.texts = {{"value", "0.5"}};
    arrows.actions = {"spt_dt_arrow"};
    arrows.actions2 = {"dt_counter"};
    display.name = "display";
    display.texts = {{"value2", "fnt_main"}};
    display.pointMembers = Point("vec_val1", 600, 220);
    sounds.name = "Sounds";
    sounds.texts = {{"value", "click"}};
    game.behavior = LampBehavior("lamp_darts", {"dt_board", "dt_sight", "dt_counter"}, {target},
                                 {aim, mask, arrows, display, sounds});
    return game;
}

}  // namespace demo::rooms
