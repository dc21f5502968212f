// Workshop token 1: symbols pushed onto a path (type 328). Two holders on the bench, a red ring on
// the left one and a blue diamond on the right one; a track of two slots whose names want the
// diamond first, then the ring; an undo button below. A click on the left holder, then on the right
// one, lays the ring into the second slot and the diamond into the first: the lamp lights.
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSymbolsHolder = 72, kSymbolsSize = 48, kSymbolsSlotGap = 100;
constexpr int kSymbolsHolderY = 400, kSymbolsHomeY = 312, kSymbolsTrackX = 560, kSymbolsTrackY = 300;

// A wooden holder: a light rim around a darker face, or a hollow one once its symbol is gone.
Picture SymbolsHolderPicture(const std::string& name, bool emptied) {
    return {name, kSymbolsHolder, kSymbolsHolder, [emptied](int x, int y, unsigned char* p) {
                const bool rim = x < 5 || y < 5 || x >= kSymbolsHolder - 5 || y >= kSymbolsHolder - 5;
                if (rim) Set(p, 200, 160, 100);
                else if (emptied) Set(p, 70, 50, 30);
                else Set(p, 150, 110, 60);
            }};
}

// The ring (red) and the diamond (blue) on a clear ground.
Picture SymbolsRingPicture() {
    return {"sym_ring", kSymbolsSize, kSymbolsSize, [](int x, int y, unsigned char* p) {
                const int dx = x - kSymbolsSize / 2, dy = y - kSymbolsSize / 2, d = dx * dx + dy * dy;
                if (d < 22 * 22 && d >= 12 * 12) Set(p, 220, 50, 50);
            }};
}
Picture SymbolsDiamondPicture() {
    return {"sym_diamond", kSymbolsSize, kSymbolsSize, [](int x, int y, unsigned char* p) {
                if (std::abs(x - kSymbolsSize / 2) + std::abs(y - kSymbolsSize / 2) < 22) Set(p, 50, 90, 220);
            }};
}

// The track: a dark bar with two lighter slot frames, each a symbol's size plus a margin of 8.
Picture SymbolsTrackPicture() {
    const int width = kSymbolsSlotGap + kSymbolsSize + 16, height = kSymbolsSize + 16;
    return {"sym_track", width, height, [](int x, int y, unsigned char* p) {
                bool frame = false;
                for (int slot = 0; slot < 2; ++slot) {
                    const int left = slot * kSymbolsSlotGap, right = left + kSymbolsSize + 16;
                    const bool inside = x >= left && x < right;
                    frame = frame || (inside && (x < left + 3 || x >= right - 3 || y < 3 || y >= kSymbolsSize + 13));
                }
                if (frame) Set(p, 210, 200, 170);
                else Set(p, 60, 56, 52);
            }};
}

// The undo button: a grey plate with a white arrow pointing left.
Picture SymbolsUndoPicture() {
    return {"sym_undo", 80, 36, [](int x, int y, unsigned char* p) {
                const int dy = std::abs(y - 18);
                const bool arrow = (x >= 22 && x < 60 && dy <= 3) || (x >= 14 && x < 30 && dy <= x - 14);
                if (arrow) Set(p, 250, 250, 250);
                else Set(p, 120, 120, 128);
            }};
}

}  // namespace

ROOM_GAME(workshop, symbols) {
    Game game;
    game.token = 1;
    game.type = 328;
    game.pictures = LampPictures();
    game.pictures.push_back(SymbolsHolderPicture("sym_holder", false));
    game.pictures.push_back(SymbolsHolderPicture("sym_holder_empty", true));
    game.pictures.push_back(SymbolsRingPicture());
    game.pictures.push_back(SymbolsDiamondPicture());
    game.pictures.push_back(SymbolsTrackPicture());
    game.pictures.push_back(SymbolsUndoPicture());
    const std::string decorate = "<decorate>1</decorate>\n";
    // Holders: state 1 with the symbol at home, 2 emptied.
    for (const char* holder : {"sym_holder_a", "sym_holder_b"})
        game.objects.push_back({holder,
                                State("spt_sym_holder", "Wait") + State("spt_sym_holder", "Wait") +
                                    State("spt_sym_holder_empty", "Wait"),
                                1100, decorate});
    game.objects.push_back({"sym_a", State("spt_sym_ring", "Wait") + State("spt_sym_ring", "Wait"), 1120, decorate});
    game.objects.push_back({"sym_b", State("spt_sym_diamond", "Wait") + State("spt_sym_diamond", "Wait"), 1120, decorate});
    game.objects.push_back({"sym_track", State("spt_sym_track", "Wait") + State("spt_sym_track", "Wait"), 1100, decorate});
    game.objects.push_back({"sym_undo", State("spt_sym_undo", "Wait") + State("spt_sym_undo", "Wait"), 1100, decorate});
    game.objects.push_back(Lamp("lamp_symbols"));
    game.scene = Scene({{"sym_holder_a", 300, kSymbolsHolderY},
                        {"sym_holder_b", 420, kSymbolsHolderY},
                        {"sym_a", 312, kSymbolsHomeY},
                        {"sym_b", 432, kSymbolsHomeY},
                        {"sym_track", kSymbolsTrackX - 8, kSymbolsTrackY - 8},
                        {"sym_undo", 600, 420},
                        {"lamp_symbols", 700, 560}});
    Group elements, points, add, sound, undo;
    elements.name = "Elements";
    elements.actions = {"sym_holder_a", "sym_holder_b"};
    elements.actions2 = {"sym_a", "sym_b"};
    elements.points = {{312.0f, kSymbolsHomeY}, {432.0f, kSymbolsHomeY}};
    // The track's slots: the diamond belongs in the first, the ring in the second.
    points.name = "Points";
    points.actions = {"sym_b", "sym_a"};
    points.points = {{kSymbolsTrackX, kSymbolsTrackY}, {kSymbolsTrackX + kSymbolsSlotGap, kSymbolsTrackY}};
    add.name = "AddParams";
    add.texts = {{"value", "400"}};
    sound.name = "sound";
    undo.name = "Undo";
    undo.texts = {{"value", "sym_undo"}};
    game.behavior = LampBehavior("lamp_symbols", {"sym_holder_a", "sym_holder_b", "sym_a", "sym_b", "sym_track", "sym_undo"},
                                 {elements, points, add, sound, undo});
    return game;
}

}  // namespace demo::rooms
