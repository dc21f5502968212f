// Boathouse token 2: the card pairs (type 54). Four cards lie face down in a row, blue backs with a
// white rim; under them two pairs, two red discs and two green squares. A click shows a card's face
// at once; a pair leaves the table, two different faces turn back after a fifth of a second. Card
// 1 and card 3 (the red pair), then card 2 and card 4 (the green pair), and the window closes.
#include <string>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kCardsOriginX = 352, kCardsOriginY = 320;
constexpr int kCardWidth = 70, kCardHeight = 100, kCardGap = 10;
// The pair of each card, left to right.
constexpr int kCardPair[] = {1, 2, 1, 2};

bool CardsRim(int x, int y) { return x < 4 || y < 4 || x >= kCardWidth - 4 || y >= kCardHeight - 4; }

// The back: blue with a white rim; `light` draws the brighter back shown under the pointer.
Picture CardsBackPicture(const std::string& name, int blue) {
    return {name, kCardWidth, kCardHeight, [=](int x, int y, unsigned char* p) {
                if (CardsRim(x, y)) Set(p, 240, 240, 240);
                else Set(p, 40, 60, blue);
            }};
}

// The faces: a red disc (pair 1) or a green square (pair 2) on cream, in a white rim.
Picture CardsFacePicture(int pair) {
    return {"cards_face" + std::to_string(pair), kCardWidth, kCardHeight, [=](int x, int y, unsigned char* p) {
                const int dx = x - kCardWidth / 2, dy = y - kCardHeight / 2;
                if (CardsRim(x, y)) Set(p, 240, 240, 240);
                else if (pair == 1 && dx * dx + dy * dy < 24 * 24) Set(p, 200, 40, 40);
                else if (pair == 2 && dx > -22 && dx < 22 && dy > -22 && dy < 22) Set(p, 40, 160, 60);
                else Set(p, 235, 225, 200);
            }};
}

std::string CardsSprite(int index) {
    const int pair = kCardPair[index];
    const std::string face = "spt_cards_face" + std::to_string(pair);
    return "\t\t<sprite><States size=\"5\"><action>spt_cards_back</action><action>spt_cards_back</action>"
           "<action>spt_cards_back_over</action><action>spt_cards_back_over</action><action>" + face +
           "</action></States><mutex>" + std::to_string(index + 1) + "</mutex><sequence>" + std::to_string(pair) +
           "</sequence>" + Point("position", static_cast<float>(index * (kCardWidth + kCardGap)), 0.0f) +
           "<press_sound>click</press_sound></sprite>\n";
}

std::string CardsDescription() {
    std::string sprites;
    for (int i = 0; i < 4; ++i) sprites += CardsSprite(i);
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCardsOriginX), static_cast<float>(kCardsOriginY)) +
           "</field_data></Puzzle>\n\t<CheckButtonNeed>1</CheckButtonNeed>\n\t<pause_time>0.2</pause_time>\n"
           "\t<Sprites_Desc_States size=\"4\">\n" + sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(boathouse, cards) {
    Game game;
    game.token = 2;
    game.type = 54;
    game.pictures = {CardsBackPicture("cards_back", 150), CardsBackPicture("cards_back_over", 210), CardsFacePicture(1),
                     CardsFacePicture(2)};
    game.scene = CardsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
