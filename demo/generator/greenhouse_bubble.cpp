// Greenhouse token 3: the bubble shooter (type 197). Two red bubbles hang side by side at the top of
// the window with a free place beside them under a wooden bar; a brass gun stands at the bottom with
// a red bubble loaded above it. A shot straight up under the free place settles against the bar,
// fills the place and the three red bubbles pop: the field is empty and the game is solved.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kBubbleSize = 32;
constexpr int kBubbleOriginX = 300, kBubbleOriginY = 200;

// A round red bubble with a light spot, clear outside its circle (the touch is by pixels).
Picture BubbleRedPicture() {
    return {"bubble_red", kBubbleSize, kBubbleSize, [](int x, int y, unsigned char* p) {
                const int dx = 2 * x + 1 - kBubbleSize, dy = 2 * y + 1 - kBubbleSize;
                if (dx * dx + dy * dy >= 30 * 30) return;
                if (x >= 9 && x < 13 && y >= 8 && y < 12) return Set(p, 250, 200, 200);
                Set(p, 210, 40, 40);
            }};
}

std::string BubbleList(const std::vector<std::string>& names) {
    std::string text = "<States size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) text += "<action>" + name + "</action>";
    return text + "</States>";
}

std::string BubbleSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                         const std::string& extra = "") {
    return "\t\t<sprite>" + BubbleList(states) + "<id>" + std::to_string(id) + "</id><mutex>" +
           std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string BubbleDescription() {
    const std::vector<std::string> red = {"spt_bubble_red", "spt_bubble_red"};
    std::string sprites;
    // The bar above the free place: touching it settles the bubble with the free cell's id.
    sprites += BubbleSprite(1003, 30, 56, -10, {"spt_bubble_bar"});
    sprites += BubbleSprite(1001, 1000, 0, 0, red);
    sprites += BubbleSprite(1002, 1000, 32, 0, red);
    sprites += BubbleSprite(1003, 1000, 64, 0, red);
    sprites += BubbleSprite(31, 0, 64, 340, {"spt_bubble_gun", "spt_bubble_gun"});
    sprites += BubbleSprite(11, 0, 64, 300, red, "<speed>600</speed>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kBubbleOriginX), static_cast<float>(kBubbleOriginY)) +
           "</field_data></Puzzle>\n"
           "\t<max_count>1</max_count>\n\t<step>40</step>\n\t<height_segment>1002</height_segment>\n"
           "\t<width_segment>2000</width_segment>\n\t<divide_min_lim>20</divide_min_lim>\n"
           "\t<gun_default_strings>3</gun_default_strings>\n\t<user_sound1>click</user_sound1>\n"
           "\t<Sprites_Desc_States size=\"6\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

std::vector<Picture> BubblePictures() {
    std::vector<Picture> pictures;
    pictures.push_back(BubbleRedPicture());
    pictures.push_back(Flat("bubble_bar", 48, 10, 120, 80, 40));
    pictures.push_back({"bubble_gun", kBubbleSize, kBubbleSize, [](int x, int y, unsigned char* p) {
                            if (x >= 12 && x < 20 && y < 16) return Set(p, 200, 170, 80);
                            if (y >= 16) Set(p, 120, 100, 50);
                        }});
    return pictures;
}

}  // namespace

ROOM_GAME(greenhouse, bubble) {
    Game game;
    game.token = 3;
    game.type = 197;
    game.pictures = BubblePictures();
    game.scene = BubbleDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
