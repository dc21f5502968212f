// Study token 1: the colour swap (type 104). Two discs side by side, the left one blue and the right
// one red, each wanting the other's colour: a click picks a disc (it shows a ring), a click on the
// other trades their colours, both show their done look and the window closes.
#include <algorithm>
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSwapDisc = 64, kSwapGap = 120;
constexpr int kSwapOriginX = 420, kSwapOriginY = 320;

struct SwapColourLook {
    const char* name;
    int r, g, b;
};
constexpr SwapColourLook kSwapColours[] = {{"red", 200, 40, 40}, {"blue", 40, 70, 200}};

// A disc of the colour; under the pointer lighter, picked with a white ring, done with a gold one.
Picture SwapDiscPicture(const SwapColourLook& colour, const char* look) {
    const std::string kind = look;
    return {std::string("swap_") + colour.name + (kind.empty() ? "" : "_" + kind), kSwapDisc, kSwapDisc,
            [colour, kind](int x, int y, unsigned char* p) {
                const int dx = x - kSwapDisc / 2, dy = y - kSwapDisc / 2, d = dx * dx + dy * dy;
                if (d >= 31 * 31) return;
                const bool rim = d >= 25 * 25;
                if (rim && kind == "picked") return Set(p, 250, 250, 250);
                if (rim && kind == "done") return Set(p, 230, 190, 60);
                const int lift = kind == "hover" ? 50 : 0;
                Set(p, std::min(255, colour.r + lift), std::min(255, colour.g + lift), std::min(255, colour.b + lift));
            }};
}

// Place 0 is drawn; places 1 to 4 are the working looks, which the colour worn is copied over; red is
// colour 1 (places 5 to 8) and blue colour 2 (9 to 12). Colour 0 is the working places themselves:
// once another colour was copied there it shows that colour, so the discs never wear it.
std::string SwapImages() {
    std::string text = "<States size=\"13\"><action>spt_swap_red</action>";
    for (const char* look : {"", "_hover", "_picked", "_done"})
        text += std::string("<action>spt_swap_red") + look + "</action>";
    for (const SwapColourLook& colour : kSwapColours)
        for (const char* look : {"", "_hover", "_picked", "_done"})
            text += std::string("<action>spt_swap_") + colour.name + look + "</action>";
    return text + "</States>";
}

// Disc `mutex` at field x `left`, wearing colour `first` and wanting `need`.
std::string SwapDisc(int mutex, int left, int first, int need) {
    return "\t\t<sprite>" + SwapImages() + "<id>" + std::to_string(mutex) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", static_cast<float>(left), 0) + "<first_state>" + std::to_string(first) +
           "</first_state><need_state>" + std::to_string(need) +
           "</need_state><sequence>4</sequence><press_sound>click</press_sound></sprite>\n";
}

std::string SwapDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSwapOriginX), static_cast<float>(kSwapOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"2\">\n" + SwapDisc(1, 0, 2, 1) +
           SwapDisc(2, kSwapGap, 1, 2) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(study, swap_color) {
    Game game;
    game.token = 1;
    game.type = 104;
    for (const SwapColourLook& colour : kSwapColours)
        for (const char* look : {"", "hover", "picked", "done"}) game.pictures.push_back(SwapDiscPicture(colour, look));
    game.scene = SwapDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
