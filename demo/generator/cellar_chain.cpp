// Cellar token 6: the energy chain of turned pieces (type 293). A source on the left of a dark
// board, the target on the right and one pipe between them standing upright, across the way: a click
// turns the pipe a quarter, it lies along the way, lights, and one second later the window closes.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kChainBoardX = 362, kChainBoardY = 300, kChainBoardW = 300, kChainBoardH = 140;
constexpr int kChainEnd = 48;                   // the source and the target, centred
constexpr int kChainPipeW = 20, kChainPipeH = 70;  // the pipe, centred, upright
// Field places of the sprites' centres.
constexpr int kChainSourceX = 50, kChainPipeX = 150, kChainTargetX = 250, kChainRowY = 70;

Picture ChainBoardPicture() {
    return {"cel_ec_board", kChainBoardW, kChainBoardH, [](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kChainBoardW - 4 || y >= kChainBoardH - 4;
                if (rim) Set(p, 64, 58, 50);
                else Set(p, 24, 22, 20);
            }};
}

// A pipe: a bar of its colour.
Picture ChainPipePicture(const std::string& name, int r, int g, int b) {
    Picture picture = Flat(name, kChainPipeW, kChainPipeH, r, g, b);
    picture.centred = true;
    return picture;
}

Picture ChainEndPicture(const std::string& name, int r, int g, int b) {
    Picture picture = Disc(name, kChainEnd, r, g, b);
    picture.centred = true;
    return picture;
}

std::string ChainSprite(int id, int mutex, int x, const std::string& states, const std::string& extra) {
    return "\t\t<sprite>" + states + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", static_cast<float>(x), static_cast<float>(kChainRowY)) + extra +
           "</sprite>\n";
}

std::string ChainDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kChainBoardX), static_cast<float>(kChainBoardY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"4\">\n"
           "\t\t<sprite>" + StatesList({"spt_cel_ec_board"}) + "<id>1</id><mutex>0</mutex>" + Point("position", 0, 0) +
           "</sprite>\n" +
           ChainSprite(1000, 0, kChainSourceX, StatesList({"spt_cel_ec_source", "spt_cel_ec_source"}),
                       "<accept_good_state>1</accept_good_state><Animations size=\"1\"><action>90:10</action>"
                       "</Animations>") +
           ChainSprite(10, 100, kChainPipeX,
                       StatesList({"spt_cel_ec_pipe", "spt_cel_ec_pipe", "spt_cel_ec_pipe_hover",
                                   "spt_cel_ec_pipe_turn", "spt_cel_ec_pipe_lit"}),
                       "<Animations size=\"2\"><action>0:0|180:0</action><action>270:1000|90:2000</action>"
                       "</Animations><rotate>90</rotate><speed>8</speed><press_sound>click</press_sound>") +
           ChainSprite(2000, 0, kChainTargetX, StatesList({"spt_cel_ec_target", "spt_cel_ec_target"}), "") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(cellar, chain) {
    Game game;
    game.token = 6;
    game.type = 293;
    game.pictures = {ChainBoardPicture(),
                     ChainEndPicture("cel_ec_source", 230, 130, 40),
                     ChainEndPicture("cel_ec_target", 60, 140, 200),
                     ChainPipePicture("cel_ec_pipe", 110, 120, 140),
                     ChainPipePicture("cel_ec_pipe_hover", 150, 160, 180),
                     ChainPipePicture("cel_ec_pipe_turn", 170, 180, 200),
                     ChainPipePicture("cel_ec_pipe_lit", 250, 220, 60)};
    game.scene = ChainDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
