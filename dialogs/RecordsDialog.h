// "records", the main menu's table of players: one row per profile (twins left out) with its place,
// name, rank, score and play time, best first, drawn by moving five template texts of the layout
// ("num", "name", "rank", "score", "left_time") down the rows. The table grows and shrinks about
// the dialog's centre with its opening and closing effects.
#pragma once
#include <string>
#include <vector>

#include "gui/XDialog.h"

class CRecordsDialog : public CXDialog {
public:
    // One player's row; the profile's name and rank are copied when the table is built.
    struct Row {
        std::wstring name;
        std::string rank;
        int total = 0;          // the profile's saved total, the sort key
        std::wstring score;     // the total plus the first sub-location's score, with thousands commas
        std::wstring position;  // "01", "02", ...
        int playTime = 0;       // whole seconds
    };

    CBaseGui* Clone() override;
    void Render() override;
    bool LoadParams() override;
    // The rows anew from every profile's saved game.
    void Show() override;
    // The templates are drawn by the table alone.
    bool ShouldRenderChild(CBaseGui* child) override;

    std::vector<Row> rows;
    CBaseGui* templates[5] = {};  // num, name, rank, score, left_time

private:
    bool HasTable() const;
    // Moves and fills the templates for one row and draws them.
    void RenderRow(size_t index, const engVector& origin, const engVector& scales);
};
