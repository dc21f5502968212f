// Observatory token 1: the sliding tiles (type 162). A 2 x 2 field of 90-unit cells whose first
// cell's corner stands at (420, 290): a blue tile top left and a violet tile top right, both on
// their places (shown with a green rim), an amber tile bottom left whose place is the empty cell
// (a dark hole) bottom right. One click on the amber tile glides it into the hole: every tile is
// home and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSlidingTile = 84, kSlidingCell = 90;
// The cells stand 10 in from the field origin: a target of (0, 0) would count as none.
constexpr int kSlidingOriginX = 410, kSlidingOriginY = 280, kSlidingInset = 10;

bool SlidingRim(int x, int y) { return x < 4 || y < 4 || x >= kSlidingTile - 4 || y >= kSlidingTile - 4; }

// A tile of one colour with a rim: dark brown, light under the pointer, green once home.
Picture SlidingTilePicture(const std::string& name, int r, int g, int b, int rimR, int rimG, int rimB) {
    return {name, kSlidingTile, kSlidingTile, [=](int x, int y, unsigned char* p) {
                if (SlidingRim(x, y)) Set(p, rimR, rimG, rimB);
                else Set(p, r, g, b);
            }};
}

// The tile's look list: normal (twice: the drawn copy and image 1), under the pointer, chosen,
// chosen under the pointer, home.
std::string SlidingLooks(const std::string& tile) {
    const std::string normal = "spt_" + tile, hover = "spt_" + tile + "_hover", home = "spt_" + tile + "_home";
    return "<States size=\"6\"><action>" + normal + "</action><action>" + normal + "</action><action>" + hover +
           "</action><action>" + normal + "</action><action>" + hover + "</action><action>" + home +
           "</action></States>";
}

std::string SlidingSprite(const std::string& looks, int mutex, int column, int row, int needColumn, int needRow) {
    std::string sprite = "\t\t<sprite>" + looks + "<mutex>" + std::to_string(mutex) + "</mutex>" +
                         Point("position", static_cast<float>(kSlidingInset + kSlidingCell * column),
                               static_cast<float>(kSlidingInset + kSlidingCell * row));
    if (needColumn >= 0)
        sprite += Point("need_position", static_cast<float>(kSlidingInset + kSlidingCell * needColumn),
                        static_cast<float>(kSlidingInset + kSlidingCell * needRow));
    return sprite + "<speed>1.5</speed><press_sound>click</press_sound></sprite>\n";
}

std::string SlidingDescription() {
    const std::string hole = "<States size=\"2\"><action>spt_slide_hole</action><action>spt_slide_hole</action></States>";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSlidingOriginX), static_cast<float>(kSlidingOriginY)) +
           "</field_data></Puzzle>\n\t<width_segment>" + std::to_string(kSlidingCell) + "</width_segment><height_segment>" +
           std::to_string(kSlidingCell) + "</height_segment>\n\t<Sprites_Desc_States size=\"4\">\n" +
           SlidingSprite(hole, 1000, 1, 1, -1, -1) + SlidingSprite(SlidingLooks("slide_blue"), 1, 0, 0, 0, 0) +
           SlidingSprite(SlidingLooks("slide_violet"), 2, 1, 0, 1, 0) +
           SlidingSprite(SlidingLooks("slide_amber"), 3, 0, 1, 1, 1) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, sliding_tiles) {
    Game game;
    game.token = 1;
    game.type = 162;
    const int colours[3][3] = {{60, 90, 200}, {150, 70, 180}, {220, 150, 40}};
    const char* const names[3] = {"slide_blue", "slide_violet", "slide_amber"};
    for (int i = 0; i < 3; ++i) {
        const int* c = colours[i];
        const std::string name = names[i];
        game.pictures.push_back(SlidingTilePicture(name, c[0], c[1], c[2], 70, 50, 30));
        game.pictures.push_back(SlidingTilePicture(name + "_hover", c[0], c[1], c[2], 240, 235, 220));
        game.pictures.push_back(SlidingTilePicture(name + "_home", c[0], c[1], c[2], 60, 200, 80));
    }
    game.pictures.push_back(Flat("slide_hole", kSlidingTile, kSlidingTile, 25, 25, 35));
    game.scene = SlidingDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
