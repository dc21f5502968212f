// Greenhouse token 2: the ball-chain shooter (type 209). Amber balls roll slowly from the left along
// a straight path across the window; a brass gun below the path's start turns about its middle
// toward the pointer (so that it never swings out under the window's frame) and shoots an amber
// ball of its own. A shot into the chain joins it and, the whole chain being of one kind, the run
// vanishes and scores; three points win. A green bar at the right fills with the score.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kBallChainBall = 32;
constexpr int kBallChainOriginX = 300, kBallChainOriginY = 200;

// A round amber ball, clear outside its circle (the balls touch by their pixels).
Picture BallChainBallPicture(const std::string& name) {
    return {name, kBallChainBall, kBallChainBall, [](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kBallChainBall, dy = 2 * y + 1 - kBallChainBall;
                if (dx * dx + dy * dy < 30 * 30) Set(p, 230, 150, 30);
            }};
}

std::string BallChainList(const std::vector<std::string>& names) {
    std::string text = "<States size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>" + name + "</action>";
    return text + "</States>";
}

std::string BallChainSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                            const std::string& extra) {
    return "\t\t<sprite>" + BallChainList(states) + "<id>" + std::to_string(id) + "</id><mutex>" +
           std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string BallChainDescription() {
    std::string sprites;
    // The gun: image 1 is the one shown while an amber ball ("paint" 1) is loaded.
    sprites += BallChainSprite(1, 1, 0, 300, {"spt_ball_chain_gun", "spt_ball_chain_gun"},
                               Point("icon_position", 0, -40) + "<min_length>600</min_length>");
    sprites += BallChainSprite(10, 10, 0, 0, {"spt_ball_chain_ball"},
                               "<paint>1</paint><brush>1</brush><min_length>15</min_length>");
    sprites += BallChainSprite(100, 100, 380, 300, {"spt_ball_chain_bar"}, "");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kBallChainOriginX), static_cast<float>(kBallChainOriginY)) +
           "</field_data></Puzzle>\n"
           "\t<strings size=\"1\"><action>-100,60|0,60|400,60|500,60</action></strings>\n"
           "\t<max_count>3</max_count>\n\t<coeff_swap>20</coeff_swap>\n\t<CheckButtonNeed>1</CheckButtonNeed>\n"
           "\t<show_skip>1</show_skip>\n\t<hide_hint>1</hide_hint>\n" +
           Point("back_fx_pos", 480, 480) + "\n\t<back_translate_4>click</back_translate_4>\n"
           "\t<Sprites_Desc_States size=\"3\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

std::vector<Picture> BallChainPictures() {
    std::vector<Picture> pictures;
    pictures.push_back(BallChainBallPicture("ball_chain_ball"));
    Picture gun{"ball_chain_gun", kBallChainBall, kBallChainBall, [](int x, int y, unsigned char* p) {
                    if (x >= 10 && x < 22) return Set(p, 200, 170, 80);
                    if (y >= 16) Set(p, 120, 100, 50);
                }};
    gun.centred = true;
    pictures.push_back(gun);
    pictures.push_back(Flat("ball_chain_bar", 60, 12, 40, 200, 70));
    return pictures;
}

}  // namespace

ROOM_GAME(greenhouse, ball_chain) {
    Game game;
    game.token = 2;
    game.type = 209;
    game.pictures = BallChainPictures();
    game.scene = BallChainDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
