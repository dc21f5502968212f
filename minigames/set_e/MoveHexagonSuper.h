// The hexagon graph puzzle (type 339): pieces moved a step, or sent sliding, to free neighbouring
// cells of a board whose cells a piece leaves stay blocked; "rememberance" pieces keep the cells they
// left ("floats") and may step back along them, "blink_mg_objects_particle" makes each connection
// single-use, trails ("icon_spt") are drawn behind the pieces, a movie plays on a piece on its
// target, and the covering variant ("type_no_demo") is won once every cell is visited. Skip with
// "show_skip" plays the pieces' "Points". The state text keeps three points a sprite: its position,
// ("paint", "brush") and (angle, angle), written once the running move or skip has ended.
#pragma once
#include <optional>
#include <string>

#include "minigames/set_e/HexagonBoard.h"

class CMoveHexagonSuper : public HexagonBoardGame {
public:
    void Render() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

protected:
    void ReadFeatures() override;
};
