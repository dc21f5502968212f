// Vault token 6: the memory cards dealt as world objects (type 16). One "Memory_Desc" entry of one
// pair of the object "vault_card" (a gold card with a dark blue rim), dealt into a grid of 2 x 1 at
// (420, 300), 140 apart: a click on each card finds the pair and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kMemoryCardWidth = 80, kMemoryCardHeight = 100, kMemoryCardRim = 6;

Picture MemoryCardPicture() {
    return {"vault_card", kMemoryCardWidth, kMemoryCardHeight, [](int x, int y, unsigned char* p) {
                const bool rim = x < kMemoryCardRim || y < kMemoryCardRim || x >= kMemoryCardWidth - kMemoryCardRim ||
                                 y >= kMemoryCardHeight - kMemoryCardRim;
                if (rim) Set(p, 30, 40, 110);
                else Set(p, 220, 180, 60);
            }};
}

std::string MemoryDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" + Point("position", 420, 300) +
           "</field_data></Puzzle>\n\t<Memory_Desc size=\"1\"><object_pair><name>vault_card</name><cnt>1</cnt>"
           "</object_pair></Memory_Desc>\n\t<width>2</width>\n\t<height>1</height>\n\t<width_segment>140</width_segment>\n"
           "\t<height_segment>120</height_segment>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(vault, memory) {
    Game game;
    game.token = 6;
    game.type = 16;
    game.pictures = {MemoryCardPicture()};
    game.objects = {{"vault_card", State("spt_vault_card", "Click")}};
    game.scene = MemoryDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
