// Vault token 6: the memory cards dealt as world objects (type 16). One "Memory_Desc" entry of one
// pair of the object "vault_card" (a gold face with a dark blue rim, a dark blue back with a pale
// cross), dealt into a grid of 2 x 1 at (420, 300), 140 apart, and turned face down with their
// turn to the back ("vault_card_to_back", in the demo's animation list); a click turns a card up
// ("vault_card_to_face"), a click on each finds the pair and the window closes.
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

// The turns' frames side by side: the back narrow and whole, the face narrow and whole.
Picture MemoryCardTurns() {
    return {"vault_card_turns", 4 * kMemoryCardWidth, kMemoryCardHeight, [](int x, int y, unsigned char* p) {
                const int frame = x / kMemoryCardWidth, cx = x % kMemoryCardWidth;
                const bool narrow = frame % 2 == 0;
                if (narrow && (cx < kMemoryCardWidth / 4 || cx >= 3 * kMemoryCardWidth / 4)) return;
                const bool rim = y < kMemoryCardRim || y >= kMemoryCardHeight - kMemoryCardRim ||
                                 (!narrow && (cx < kMemoryCardRim || cx >= kMemoryCardWidth - kMemoryCardRim));
                if (frame >= 2) {
                    if (rim) Set(p, 30, 40, 110);
                    else Set(p, 220, 180, 60);
                } else if (cx == kMemoryCardWidth / 2 || y == kMemoryCardHeight / 2) {
                    Set(p, 200, 210, 240);
                } else {
                    Set(p, 30, 40, 110);
                }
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
    game.pictures = {MemoryCardPicture(), MemoryCardTurns()};
    game.objects = {{"vault_card", State("spt_vault_card", "Click"), 1100,
                     "\t<to_image_anim>vault_card_to_face</to_image_anim>\n\t<to_shirt_anim>vault_card_to_back</to_shirt_anim>\n"}};
    game.scene = MemoryDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
