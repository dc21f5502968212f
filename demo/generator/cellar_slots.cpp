// Cellar token 5: the patterned pieces dropped into a numbered grid (type 320). Two sockets side by
// side on a dark board, their values written above them in white (2 on the left, 1 on the right),
// and a square amber piece of pattern "1" (its 1 written on it) beside them: a click lifts the piece
// (it brightens and follows the pointer, the socket under it turns red where it does not fit and
// green where it does), a click on the left socket is refused and the piece flies back, a click on
// the right one drops it in (a flight of a few frames) and, with no piece left at its start, the
// game is solved; half a second later the window closes.
#include <string>

#include "BlockLetters.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSlotsBoardX = 370, kSlotsBoardY = 300, kSlotsBoardW = 284, kSlotsBoardH = 190;
constexpr int kSlotsCell = 48;
// The sockets' corner on the screen (the grid stands in screen places) and the piece's corner in
// the field (the field's origin added).
constexpr int kSlotsGridX = 420, kSlotsGridY = 360;
constexpr int kSlotsPieceX = 200, kSlotsPieceY = 60;

// The sockets' values, left to right, as the grid reads them and as the board shows them.
constexpr const char* kSlotsValues[] = {"2", "1"};
constexpr int kSlotsLabelScale = 2, kSlotsLabelGap = 10;

// The dark board, each socket's value in white above its place.
Picture SlotsBoardPicture() {
    return {"cel_dis_board", kSlotsBoardW, kSlotsBoardH, [](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kSlotsBoardW - 4 || y >= kSlotsBoardH - 4;
                const int labelH = kBlockLetterHeight * kSlotsLabelScale;
                const int labelY = kSlotsGridY - kSlotsBoardY - kSlotsLabelGap - labelH;
                for (int i = 0; i < 2; ++i) {
                    const int labelX = kSlotsGridX - kSlotsBoardX + i * kSlotsCell;
                    if (BlockTextCentred(kSlotsValues[i], kSlotsLabelScale, kSlotsCell, labelH, x - labelX, y - labelY)) {
                        Set(p, 250, 250, 250);
                        return;
                    }
                }
                if (rim) Set(p, 60, 56, 70);
                else Set(p, 22, 20, 28);
            }};
}

// A socket: a square frame of its colour round a darker hollow.
Picture SlotsSocketPicture(const std::string& name, int r, int g, int b) {
    return {name, kSlotsCell, kSlotsCell, [r, g, b](int x, int y, unsigned char* p) {
                const bool frame = x < 5 || y < 5 || x >= kSlotsCell - 5 || y >= kSlotsCell - 5;
                if (frame) Set(p, r, g, b);
                else Set(p, r / 3, g / 3, b / 3);
            }};
}

// The piece: a square of its colour, a pixel in from its edges, its pattern's 1 in dark brown.
Picture SlotsPiecePicture(const std::string& name, int r, int g, int b) {
    return {name, kSlotsCell, kSlotsCell, [r, g, b](int x, int y, unsigned char* p) {
                if (x <= 0 || y <= 0 || x >= kSlotsCell - 1 || y >= kSlotsCell - 1) return;
                if (BlockTextCentred("1", 3, kSlotsCell, kSlotsCell, x, y)) Set(p, 90, 50, 20);
                else Set(p, r, g, b);
            }};
}

std::string SlotsDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSlotsBoardX), static_cast<float>(kSlotsBoardY)) +
           "</field_data></Puzzle>\n\t<width>2</width>\n\t<height>1</height>\n\t<width_segment>" +
           std::to_string(kSlotsCell) + "</width_segment>\n\t<height_segment>" + std::to_string(kSlotsCell) +
           "</height_segment>\n\t" +
           Point("border_local_position", static_cast<float>(kSlotsGridX), static_cast<float>(kSlotsGridY)) +
           "\n\t<iterations_matrix>" + std::string(kSlotsValues[0]) + "|" + kSlotsValues[1] +
           "</iterations_matrix>\n\t<coeff_swap>12</coeff_swap>\n"
           "\t<Sprites_Desc_States size=\"3\">\n"
           "\t\t<sprite>" + StatesList({"spt_cel_dis_board"}) + "<id>2</id><mutex>0</mutex>" + Point("position", 0, 0) +
           "</sprite>\n"
           "\t\t<sprite>" + StatesList({"spt_cel_dis_socket", "spt_cel_dis_socket", "spt_cel_dis_socket_match",
                                        "spt_cel_dis_socket_wrong"}) +
           "<id>1</id><mutex>0</mutex><visible>0</visible></sprite>\n"
           "\t\t<sprite>" + StatesList({"spt_cel_dis_piece", "spt_cel_dis_piece", "spt_cel_dis_piece_hover",
                                        "spt_cel_dis_piece_lifted", "spt_cel_dis_piece_lifted"}) +
           "<id>10</id><mutex>100</mutex><sequence>2</sequence><neighbors>1</neighbors>"
           "<press_sound>click</press_sound><user_sound1>click</user_sound1>" +
           Point("position", static_cast<float>(kSlotsPieceX), static_cast<float>(kSlotsPieceY)) + "</sprite>\n"
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(cellar, slots) {
    Game game;
    game.token = 5;
    game.type = 320;
    game.pictures = {SlotsBoardPicture(),
                     SlotsSocketPicture("cel_dis_socket", 120, 120, 140),
                     SlotsSocketPicture("cel_dis_socket_match", 80, 220, 100),
                     SlotsSocketPicture("cel_dis_socket_wrong", 220, 70, 70),
                     SlotsPiecePicture("cel_dis_piece", 220, 150, 40),
                     SlotsPiecePicture("cel_dis_piece_hover", 240, 175, 70),
                     SlotsPiecePicture("cel_dis_piece_lifted", 255, 215, 110)};
    game.scene = SlotsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
