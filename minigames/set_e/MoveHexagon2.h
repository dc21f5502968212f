// The hexagon moving puzzle with a move limit (type 337): the plain board of the hexagon family,
// pieces moved a step or sent sliding to free neighbouring cells, won when every piece stands on its
// target; "max_count" moves (0 unlimited) and a stuck selected piece restart it. Sprites with
// "render_up" and the moves-left counter (centred by the width of "0" a character) are drawn in the
// interface pass; "mask_boiler" writes the cell ids. Nothing of the play is saved: the state text is
// the empty list, and a restore parses and drops it.
#pragma once
#include <optional>
#include <string>

#include "minigames/set_e/HexagonBoard.h"

class CMoveHexagon_2 : public HexagonBoardGame {
public:
    void Render() override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

protected:
    void ReadFeatures() override;
};
