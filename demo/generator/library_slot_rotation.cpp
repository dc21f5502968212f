// Library token 7: the slot rotation (type 288). Three slots stand in a row in the window, each
// showing a piece of 72 px: blue, red and green from the left; a brown lever waits below them. The
// lever lists the slots 1, 2 and 3: a click moves every value one slot along (the last to the
// first). The first click cross-fades the pieces in half a second to green, blue and red; the second
// brings red, green and blue, which is the target: the game is solved and the lamp lights. The
// pieces' own objects stand outside the window.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSlotPiece = 72;
constexpr int kSlotY = 300;
constexpr int kSlotLeverX = 480, kSlotLeverY = 420;  // the lever's top left
constexpr int kSlotLeverWidth = 64, kSlotLeverHeight = 40;
constexpr int kSlotPiecesAwayX = 1400;  // the piece objects' place, off the screen

}  // namespace

ROOM_GAME(library, slot_rotation) {
    Game game;
    game.token = 7;
    game.type = 288;
    game.pictures = LampPictures();
    const std::vector<std::string> pieces = {"sr_red", "sr_green", "sr_blue"};
    const unsigned char colours[3][3] = {{220, 40, 40}, {40, 200, 60}, {50, 80, 230}};
    for (size_t i = 0; i < pieces.size(); ++i) {
        Picture piece = Flat(pieces[i], kSlotPiece, kSlotPiece, colours[i][0], colours[i][1], colours[i][2]);
        piece.centred = true;
        game.pictures.push_back(piece);
    }
    game.pictures.push_back(Flat("sr_lever", kSlotLeverWidth, kSlotLeverHeight, 140, 90, 40));
    game.pictures.push_back(Flat("sr_lever_down", kSlotLeverWidth, kSlotLeverHeight, 100, 60, 30));
    const std::string decorate = "<decorate>1</decorate>\n";
    for (const std::string& piece : pieces) game.objects.push_back({piece, State("spt_" + piece, "Wait"), 1100, decorate});
    game.objects.push_back(
        {"sr_lever", State("spt_sr_lever", "Wait") + State("spt_sr_lever_down", "Wait"), 1100, decorate});
    game.objects.push_back(Lamp("lamp_slot_rotation"));
    game.scene = Scene({{"sr_red", kSlotPiecesAwayX, 100},
                        {"sr_green", kSlotPiecesAwayX, 200},
                        {"sr_blue", kSlotPiecesAwayX, 300},
                        {"sr_lever", kSlotLeverX, kSlotLeverY},
                        {"lamp_slot_rotation", 700, 560}});
    Group lever, slots, places, sprites;
    lever.name = "sr_lever";
    lever.actions = {"1", "2", "3"};
    slots.name = "particles";
    slots.texts = {{"value", "3"}};
    slots.actions3 = {"1", "2", "3"};
    places.name = "particles_param";
    places.actions = {"0", "0", "0"};
    places.actions2 = {"420|" + std::to_string(kSlotY), "512|" + std::to_string(kSlotY), "604|" + std::to_string(kSlotY)};
    sprites.name = "sprites";
    sprites.actions = pieces;
    sprites.actions2 = {"3", "1", "2"};
    game.behavior = LampBehavior("lamp_slot_rotation", {"sr_red", "sr_green", "sr_blue", "sr_lever"}, {lever},
                                 {slots, places, sprites});
    return game;
}

}  // namespace demo::rooms
