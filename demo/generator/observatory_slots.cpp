// Observatory token 3: the slots (type 156). On a wooden board whose corner stands at (330, 250) lie
// a red square piece at (530, 280) and a blue round piece at (370, 280); below them two dark hollows
// of their shapes: the square one at (370, 400), the round one at (530, 400). A click picks a piece
// up, a click on its hollow lays it in; with both in place the game is solved.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSlotsOriginX = 330, kSlotsOriginY = 250;
constexpr int kSlotsBoardW = 300, kSlotsBoardH = 240, kSlotsPiece = 60;

// A square (round false) or a disc (round true) of one colour on a clear square.
Picture SlotsShape(const std::string& name, bool round, int r, int g, int b) {
    return {name, kSlotsPiece, kSlotsPiece, [=](int x, int y, unsigned char* p) {
                const float dx = x + 0.5f - kSlotsPiece / 2.0f, dy = y + 0.5f - kSlotsPiece / 2.0f;
                const bool inside = round ? dx * dx + dy * dy <= 28.0f * 28.0f : x >= 2 && y >= 2 && x < 58 && y < 58;
                if (inside) Set(p, r, g, b);
            }};
}

std::string SlotsLooks(const std::vector<std::string>& names) {
    std::string looks = "<States size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) looks += "<action>spt_" + name + "</action>";
    return looks + "</States>";
}

std::string SlotsSprite(const std::string& name, int mutex, float x, float y, const std::string& extra) {
    return "\t\t<sprite>" + SlotsLooks({name, name, name + "_hover", name + "_lit"}) + "<mutex>" +
           std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string SlotsHollow(const std::string& name, int group, float x, float y) {
    return SlotsSprite(name, 100, x, y,
                       "<paint>" + std::to_string(group) + "</paint><need_state>" + std::to_string(group) +
                           "</need_state>" + Point("need_position", x, y));
}

std::string SlotsPiece(const std::string& name, int group, float x, float y) {
    return SlotsSprite(name, group, x, y, "<paint>" + std::to_string(group) + "</paint><press_sound>click</press_sound>");
}

std::string SlotsDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSlotsOriginX), static_cast<float>(kSlotsOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"5\">\n" +
           "\t\t<sprite>" + SlotsLooks({"slots_board", "slots_board"}) + "<mutex>0</mutex>" + Point("position", 0, 0) +
           "</sprite>\n" + SlotsHollow("slots_square_hollow", 1, 40, 150) +
           SlotsHollow("slots_round_hollow", 2, 200, 150) + SlotsPiece("slots_square", 1, 200, 30) +
           SlotsPiece("slots_round", 2, 40, 30) + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, slots) {
    Game game;
    game.token = 3;
    game.type = 156;
    game.pictures.push_back(Flat("slots_board", kSlotsBoardW, kSlotsBoardH, 120, 80, 40));
    for (const bool round : {false, true}) {
        const std::string shape = round ? "round" : "square";
        const int r = round ? 40 : 210, g = round ? 90 : 50, b = round ? 210 : 40;
        game.pictures.push_back(SlotsShape("slots_" + shape, round, r, g, b));
        game.pictures.push_back(SlotsShape("slots_" + shape + "_hover", round, r + 40, g + 40, b + 40));
        game.pictures.push_back(SlotsShape("slots_" + shape + "_lit", round, r + 30, g + 30, b + 30));
        game.pictures.push_back(SlotsShape("slots_" + shape + "_hollow", round, 50, 30, 15));
        game.pictures.push_back(SlotsShape("slots_" + shape + "_hollow_hover", round, 70, 45, 25));
        game.pictures.push_back(SlotsShape("slots_" + shape + "_hollow_lit", round, 200, 190, 120));
    }
    game.scene = SlotsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
