// Observatory token 8: the path maze (type 191). On a dark plate whose corner stands at (362, 300):
// two brass lamps of one group, left and right, and a grey square cell between them; two dark
// links, hidden until used, join the left lamp to the cell and the cell to the right lamp. A click
// on the left lamp starts the path (the cell lights as within reach), a click on the cell shows the
// first link, a click on the right lamp the second; both lamps are visited, and half a second later
// the game is solved.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kMazePlateX = 362, kMazePlateY = 300, kMazePlateW = 300, kMazePlateH = 140;
constexpr int kMazeLamp = 48, kMazeCell = 40, kMazeLinkW = 54, kMazeLinkH = 10;
// Field places of the sprites' centres.
constexpr int kMazeLeftX = 50, kMazeCellX = 150, kMazeRightX = 250, kMazeRowY = 70;

Picture MazePlatePicture() {
    return {"obs_pm_plate", kMazePlateW, kMazePlateH, [](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kMazePlateW - 4 || y >= kMazePlateH - 4;
                if (rim) Set(p, 64, 70, 90);
                else Set(p, 24, 26, 38);
            }};
}

Picture MazeCentred(Picture picture) {
    picture.centred = true;
    return picture;
}

std::string MazeSprite(int id, int mutex, int x, const std::string& states, const std::string& extra) {
    return "\t\t<sprite>" + states + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", static_cast<float>(x), static_cast<float>(kMazeRowY)) + extra +
           "</sprite>\n";
}

// Images of a node: 1 normal, 2 within reach, 3 current, 4 within reach under the pointer, 5 left.
std::string MazeNodeStates(const std::string& name) {
    return StatesList({"spt_obs_pm_" + name, "spt_obs_pm_" + name, "spt_obs_pm_" + name + "_reach",
                       "spt_obs_pm_" + name, "spt_obs_pm_" + name + "_hover", "spt_obs_pm_" + name});
}

std::string MazeDescription() {
    const std::string link = StatesList({"spt_obs_pm_link", "spt_obs_pm_link"});
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kMazePlateX), static_cast<float>(kMazePlateY)) +
           "</field_data></Puzzle>\n\t<max_time_limit>0.5</max_time_limit>\n\t<sound_win>click</sound_win>\n"
           "\t<Sprites_Desc_States size=\"6\">\n"
           "\t\t<sprite>" + StatesList({"spt_obs_pm_plate"}) + "<id>1</id><mutex>0</mutex>" + Point("position", 0, 0) +
           "</sprite>\n" +
           MazeSprite(20, 300, (kMazeLeftX + kMazeCellX) / 2, link,
                      Point("need_position", 10, 11) + "<first_state>1</first_state>") +
           MazeSprite(21, 300, (kMazeCellX + kMazeRightX) / 2, link,
                      Point("need_position", 11, 12) + "<first_state>1</first_state>") +
           MazeSprite(10, 100, kMazeLeftX, MazeNodeStates("lamp"), "<need_state>1</need_state><press_sound>click</press_sound>") +
           MazeSprite(11, 200, kMazeCellX, MazeNodeStates("cell"), "<press_sound>click</press_sound>") +
           MazeSprite(12, 100, kMazeRightX, MazeNodeStates("lamp"), "<need_state>1</need_state><press_sound>click</press_sound>") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, path_maze) {
    Game game;
    game.token = 8;
    game.type = 191;
    game.pictures = {MazePlatePicture(),
                     MazeCentred(Disc("obs_pm_lamp", kMazeLamp, 200, 150, 60)),
                     MazeCentred(Disc("obs_pm_lamp_reach", kMazeLamp, 250, 210, 110)),
                     MazeCentred(Disc("obs_pm_lamp_hover", kMazeLamp, 255, 235, 160)),
                     MazeCentred(Flat("obs_pm_cell", kMazeCell, kMazeCell, 110, 120, 140)),
                     MazeCentred(Flat("obs_pm_cell_reach", kMazeCell, kMazeCell, 120, 200, 130)),
                     MazeCentred(Flat("obs_pm_cell_hover", kMazeCell, kMazeCell, 170, 240, 180)),
                     MazeCentred(Flat("obs_pm_link", kMazeLinkW, kMazeLinkH, 230, 230, 240))};
    game.scene = MazeDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
