// The tile pairs in rows (544) on the harness: which tiles are free (row ends, rows within 5 px,
// tiles of higher levels over a row end), the clicks that select and take pairs away, the finish,
// the levels' layers, the skip's order and pace, and the glow of the selected tile as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/Mahjong.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using set_fixtures::ParamGroup;
// The type number given to harness.make, which then builds this game; the contract fixture is
// looked up by the same number.
constexpr int kMahjongType = 544;
// Frames to run after a make or a Reset before a test reads the board or clicks on it.
constexpr int kMahjongPastGate = 45;

// One entry of a level's data. The name decides what pairs with what, and `at` is the exact point
// the game lays the tile on, so MahjongTileAt can find it again by the same numbers.
struct MahjongTile {
    std::string name;
    engVector at;
};

// A layout: the tiles of each level, "AddParams" "value" and "value7", and the spawn entries' names
// (by default each name once, in the order the tiles first name it).
struct MahjongBoard {
    // Index 0 is the lowest level and later ones lie above it. Each becomes one "Level" group of
    // the behaviour file, in this order.
    std::vector<std::vector<MahjongTile>> levels;
    // The distance in px, as text, within which a tile of a higher level covers a row end. Left
    // empty, or "0", nothing covers anything.
    std::string cover;
    // Seconds, as text, between two tiles the skip takes away; left empty, a tile goes on each
    // frame.
    std::string skipSeconds;
    std::vector<std::string> spawn;
    // Objects placed of a name when not as many as the levels name it.
    std::map<std::string, int> copies;
};

// Tiles are 40 x 40 and centred; states 0 unplaced, 1 laid out, 2 free (these three with a glow
// look) and 3 gone. Each name is placed as often as the levels name it.
MiniGameFixture MahjongFixtureOf(const MahjongBoard& board) {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    // Centred sprites make a tile reach 20 px to each side of its point: one laid at (320, 300)
    // spans x 300 to 340 and y 280 to 320. The tests choose their click points by this.
    set_fixtures::AddCentredSprite(f, "spt_mahjong_tile", 40, 40, 0xFFE0C040);
    set_fixtures::AddCentredSprite(f, "spt_mahjong_glow", 40, 40, 0xFFFFFFFF);
    set_fixtures::AddCentredSprite(f, "spt_mahjong_gone", 40, 40, 0xFF202020);
    const std::string look =
        MiniGameFixture::State("spt_mahjong_tile", "Wait", "<over_sprite>spt_mahjong_glow</over_sprite>");
    // The order of the states is their index, so the three alike come first and the one without a
    // glow look must stay at index 3, which the tests read as "gone".
    const std::string states = look + look + look + MiniGameFixture::State("spt_mahjong_gone", "Wait");
    std::vector<MiniGameFixture::Placed> placed;
    // Keeps the order of first mention, which the map beside it, sorted by key, would lose. This
    // list is also the default spawn order.
    std::vector<std::string> names;
    std::map<std::string, int> count;
    for (const auto& level : board.levels)
        for (const MahjongTile& tile : level) {
            ++count[tile.name];
            if (std::find(names.begin(), names.end(), tile.name) == names.end()) names.push_back(tile.name);
        }
    for (const std::string& name : names) {
        const auto given = board.copies.find(name);
        // The objects of a name all start on one spot, (700, 100). Their real places come from the
        // "Level" points, so a tile found at its data point shows that the game laid it there.
        for (int i = 0; i < (given == board.copies.end() ? count[name] : given->second); ++i)
            placed.push_back({name, 700, 100});
    }
    // A name is defined once however many objects are placed of it. The 1100 is the starting layer
    // that the test on raised levels counts from.
    for (const std::string& name : names) f.Object(name, states, 1100, "<decorate>1</decorate>");
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup add{"AddParams"}, sounds{"Sounds"};
    add.Text("value", board.cover).Text("value7", board.skipSeconds);
    std::vector<ParamGroup> groups = {add, sounds};
    for (const auto& level : board.levels) {
        ParamGroup group{"Level"};
        for (const MahjongTile& tile : level) {
            // Names and points are parallel lists: entry i of one belongs to entry i of the other,
            // so both must be pushed together.
            group.actions.push_back(tile.name);
            group.points.push_back(tile.at);
        }
        groups.push_back(group);
    }
    // The name list stays empty here because the spawn entries are written by hand below. That
    // lets a board name an object twice or leave one out.
    std::string behavior = set_fixtures::GateBehavior({}, groups);
    const std::vector<std::string>& spawn = board.spawn.empty() ? names : board.spawn;
    std::string entries = "<spawn_objects size=\"" + std::to_string(spawn.size()) + "\">";
    for (const std::string& name : spawn) entries += "<object><name>" + name + "</name><count>0</count></object>";
    // The entries go right before the "<params" text. Were that text not there, find would give
    // npos and insert would throw, so a changed behaviour layout shows up at once.
    behavior.insert(behavior.find("<params"), entries + "</spawn_objects>");
    f.File(set_fixtures::kBehaviorPath, behavior);
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

// Null when there is no game or when it is of another class. The skip test relies on this to see
// that its game has ended.
CMahjong* Mahjong(MiniGameHarness& harness) { return dynamic_cast<CMahjong*>(harness.game()); }

// Null when the harness can't make the game, hence the ASSERT_NE after each call. On success the
// game is already past its opening frames and the board is laid out.
CMahjong* MakeMahjong(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kMahjongType, fixture)) return nullptr;
    harness.frames(kMahjongPastGate);
    return Mahjong(harness);
}

// The tile laid out at that place (the first of the levels' rows), null when none lies there.
CWorldObject* MahjongTileAt(CMahjong& game, engVector at) {
    // Compares positions exactly, so the caller must pass the same numbers as the data. Tiles
    // taken away are no longer in `levels` and can't be found here; tests therefore fetch their
    // pointers before they click.
    for (const CMahjong::Level& level : game.levels)
        for (const CMahjong::Row& row : level)
            for (CWorldObject* tile : row)
                if (*tile->GetPosition() == at) return tile;
    return nullptr;
}

// Reads the flag that forces the hover look, not what is drawn and not where the pointer is. Null,
// or an object that is no sprite, counts as not glowing.
bool Glows(CWorldObject* tile) {
    auto* sprite = dynamic_cast<CSpriteWorldObject*>(tile);
    return sprite && sprite->forcedHover;
}

class MahjongTest : public ::testing::Test {
protected:
    // Runs before each test body, so the game types are registered before a harness makes one.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(MahjongTest, PairsOfFreeTilesGoAndTheLastPairFinishesTheGame) {
    MiniGameHarness harness;
    // The contract fixture has one row at y 300: sun, moon, moon, sun at x 320, 380, 440 and 500.
    // The moons are shut in until both suns are gone.
    CMahjong* game = MakeMahjong(harness, *FindContractFixture(kMahjongType));
    ASSERT_NE(game, nullptr);
    CWorldObject* sunLeft = MahjongTileAt(*game, {320, 300});
    CWorldObject* moonLeft = MahjongTileAt(*game, {380, 300});
    CWorldObject* moonRight = MahjongTileAt(*game, {440, 300});
    CWorldObject* sunRight = MahjongTileAt(*game, {500, 300});
    ASSERT_TRUE(sunLeft && moonLeft && moonRight && sunRight);
    EXPECT_EQ(sunLeft->GetStateIndex(), CMahjong::kFree);
    EXPECT_EQ(sunRight->GetStateIndex(), CMahjong::kFree);
    EXPECT_EQ(moonLeft->GetStateIndex(), CMahjong::kLaidOut);
    // A tile inside the row does nothing, neither alone nor while another tile is selected.
    harness.click(380, 300);
    EXPECT_EQ(game->selected, nullptr);
    harness.click(320, 300);
    EXPECT_EQ(game->selected, sunLeft);
    EXPECT_TRUE(Glows(sunLeft));
    harness.click(380, 300);
    EXPECT_EQ(game->selected, sunLeft);
    // The selected tile clicked again lets go.
    harness.click(320, 300);
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_FALSE(Glows(sunLeft));
    // The two suns go; the moons are the row's ends now.
    harness.click(500, 300);
    // The suns are clicked right one first this time, so the pair is taken from either end. The
    // second click takes both at once and leaves nothing selected.
    harness.click(320, 300);
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_EQ(sunLeft->GetStateIndex(), 3);
    EXPECT_EQ(sunRight->GetStateIndex(), 3);
    EXPECT_FALSE(Glows(sunRight));
    // Fatal checks, since levels[0][0] below would read past the end if the row or level had been
    // dropped too early.
    ASSERT_EQ(game->levels.size(), 1u);
    ASSERT_EQ(game->levels[0].size(), 1u);
    EXPECT_EQ(game->levels[0][0], (CMahjong::Row{moonLeft, moonRight}));
    EXPECT_EQ(moonLeft->GetStateIndex(), CMahjong::kFree);
    EXPECT_EQ(moonRight->GetStateIndex(), CMahjong::kFree);
    EXPECT_FALSE(game->IsFinished());
    harness.click(440, 300);
    harness.click(380, 300);
    // The level list is empty as soon as the click is handled, but the phase changes only with the
    // next step; that is why a frame runs before it is checked.
    EXPECT_TRUE(game->levels.empty());
    harness.frame();
    EXPECT_EQ(game->phase, CMahjong::kFinished);
    EXPECT_FALSE(game->solved) << "the game ends by the finished flag alone";
    EXPECT_FALSE(game->IsComplete());
    ASSERT_NE(game->finalObject, nullptr);
    // Further frames with an empty level list would push the final object past state 1 if the
    // finish were handled again on each step.
    harness.frames(3);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "moved on once, not every frame without levels";
    // A SaveState without a value is turned into an empty text here, so the comparison fails
    // plainly instead of reading an absent value.
    EXPECT_EQ(RawStateText(game->SaveState().value_or("")), kEmptyPointsText);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// A free tile under the interface (here the right-hand menu, 900 to 1010 by 120 to 280) is clicked
// like any other: the game asks only for a free tile.
TEST_F(MahjongTest, AFreeTileUnderTheInterfaceTakesTheClick) {
    MiniGameHarness harness;
    MahjongBoard board;
    // The two y values are 140 px apart, so each sun is a row of its own and free from the start;
    // what lies over the second is the one thing that could stop its click.
    board.levels = {{{"sun", {320, 300}}, {"sun", {940, 160}}}};
    CMahjong* game = MakeMahjong(harness, MahjongFixtureOf(board));
    ASSERT_NE(game, nullptr);
    CWorldObject* under = MahjongTileAt(*game, {940, 160});
    ASSERT_NE(under, nullptr);
    // Makes sure of the premise: if the menu didn't cover this point, the click below would prove
    // nothing about the interface.
    ASSERT_TRUE(game->IsPointOverInterface({940, 160}, false));
    harness.click(940, 160);
    EXPECT_EQ(game->selected, under);
    harness.click(320, 300);
    EXPECT_TRUE(game->levels.empty()) << "the pair is taken";
}

TEST_F(MahjongTest, AClickOnAFreeTileOfAnotherNameMovesTheSelection) {
    MahjongBoard board;
    // Tiles a and b share the row at y 300 and are both its ends. The second a lies 100 px lower
    // in a row of its own, so all three are free at the start.
    board.levels = {{{"tile_a", {320, 300}}, {"tile_b", {380, 300}}, {"tile_a", {320, 400}}}};
    MiniGameHarness harness;
    CMahjong* game = MakeMahjong(harness, MahjongFixtureOf(board));
    ASSERT_NE(game, nullptr);
    CWorldObject* a = MahjongTileAt(*game, {320, 300});
    CWorldObject* b = MahjongTileAt(*game, {380, 300});
    harness.click(320, 300);
    harness.click(380, 300);
    EXPECT_EQ(game->selected, b);
    EXPECT_FALSE(Glows(a));
    EXPECT_TRUE(Glows(b));
    // Still free and in place: moving the selection takes nothing away, it only hands the glow on.
    EXPECT_EQ(a->GetStateIndex(), CMahjong::kFree);
    // Back to a, then the a of the other row: a pair across rows.
    CWorldObject* lone = MahjongTileAt(*game, {320, 400});
    harness.click(320, 300);
    EXPECT_EQ(game->selected, a);
    EXPECT_FALSE(Glows(b));
    harness.click(320, 400);
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_EQ(a->GetStateIndex(), 3);
    EXPECT_EQ(lone->GetStateIndex(), 3);
    ASSERT_EQ(game->levels.size(), 1u);
    // The first row shrinks to b alone and the second, now empty, is removed, so the level holds
    // one row with one tile.
    EXPECT_EQ(game->levels[0], (CMahjong::Level{{b}})) << "the emptied row is gone";
}

TEST_F(MahjongTest, RowsGatherTilesWithinFivePixelsSortedByXAndOnlyTheirEndsAreFree) {
    struct Case {
        const char* what;
        // How far b lies below the other two. The limit itself is outside: 4.9 joins the row, 5.0
        // does not.
        float dy;
        size_t rows;
        bool middleFree;
    };
    const Case cases[] = {
        {"4.9 px apart: one row b, a, c with a inside", 4.9f, 1, false},
        {"5 px apart: b is a row of its own, free", 5.0f, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MahjongBoard board;
        // Tile a is listed first but lies between the others in x, so the row b, a, c can only
        // come from sorting. With b in a row of its own, the remaining row is a, c and a becomes
        // its left end.
        board.levels = {{{"tile_a", {400, 300}}, {"tile_b", {300, 300 + c.dy}}, {"tile_c", {500, 300}}}};
        MiniGameHarness harness;
        CMahjong* game = MakeMahjong(harness, MahjongFixtureOf(board));
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->levels.size(), 1u);
        EXPECT_EQ(game->levels[0].size(), c.rows);
        CWorldObject* a = MahjongTileAt(*game, {400, 300});
        CWorldObject* b = MahjongTileAt(*game, {300, 300 + c.dy});
        CWorldObject* cTile = MahjongTileAt(*game, {500, 300});
        ASSERT_TRUE(a && b && cTile);
        if (c.rows == 1) EXPECT_EQ(game->levels[0][0], (CMahjong::Row{b, a, cTile}));
        // IsFree works the answer out on the spot, while the state index is what the layout has
        // set on the tile. Both are checked, since the two must agree.
        EXPECT_TRUE(game->IsFree(b));
        EXPECT_EQ(b->GetStateIndex(), CMahjong::kFree) << "also alone in its row";
        EXPECT_TRUE(game->IsFree(cTile));
        EXPECT_EQ(game->IsFree(a), c.middleFree);
        EXPECT_EQ(a->GetStateIndex(), c.middleFree ? CMahjong::kFree : CMahjong::kLaidOut);
    }
}

TEST_F(MahjongTest, ARowEndUnderATileOfAHigherLevelIsNotFreeUntilThatTileGoes) {
    struct Case {
        const char* what;
        std::string cover;
        // Added to x 300, the place of a. With a distance of 10 the upper tile at 310 still covers
        // a, and at 310.01 it no longer does; the limit belongs to the covered side.
        float offset;  // of the upper tile from the lower row's end
        bool covered;
    };
    const Case cases[] = {
        {"exactly the distance: covered", "10", 10.0f, true},
        {"just beyond it: free", "10", 10.01f, false},
        {"no distance given: nothing covers", "", 0.0f, false},
        {"a distance of 0: nothing covers, not even a tile right above", "0", 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level 0: a row a, b at y 300 and a lone c at (600, 420); level 1: c above a.
        MahjongBoard board;
        board.cover = c.cover;
        // The lone c at y 420 is the partner of the upper c. Without it the upper tile could not
        // be paired off and a would never be uncovered.
        board.levels = {{{"tile_a", {300, 300}}, {"tile_b", {360, 300}}, {"tile_c", {600, 420}}},
                        {{"tile_c", {300 + c.offset, 300}}}};
        MiniGameHarness harness;
        CMahjong* game = MakeMahjong(harness, MahjongFixtureOf(board));
        ASSERT_NE(game, nullptr);
        // In the cases with offset 0 the upper c lies on exactly this point too. The search starts
        // at level 0, so it is a that is found.
        CWorldObject* a = MahjongTileAt(*game, {300, 300});
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(game->IsFree(a), !c.covered);
        EXPECT_EQ(a->GetStateIndex(), c.covered ? CMahjong::kLaidOut : CMahjong::kFree);
        // Only the covered case goes on. There the upper c, centred at 310, reaches to x 330 while
        // a ends at 320 and b begins at 340, so the click at x 325 can hit nothing but c.
        if (!c.covered) continue;
        // A pair across levels and rows: the upper c and the lone c; a is free then.
        harness.click(325, 300);
        harness.click(600, 420);
        EXPECT_EQ(game->levels.size(), 1u) << "the emptied upper level is gone";
        // Taking the upper tile must also refresh the level below: a was laid out as covered and
        // has to turn free without a new layout.
        EXPECT_TRUE(game->IsFree(a));
        EXPECT_EQ(a->GetStateIndex(), CMahjong::kFree);
    }
}

TEST_F(MahjongTest, LevelsRaiseTheirTilesOnceAndALevelWithoutTilesDoesNotKeepTheGameOpen) {
    // Two spawn entries of one name collect the same objects: the third a of the data finds none.
    MahjongBoard board;
    board.levels = {{{"tile_a", {300, 300}}},
                    {{"tile_none", {400, 300}}},
                    {{"tile_a", {500, 300}}, {"tile_a", {600, 300}}}};
    // The list leaves out tile_none. It is still placed in the scene, but the game gets no object
    // for it, and so level 1 of the data ends up without tiles.
    board.spawn = {"tile_a", "tile_a"};
    // Two objects for three entries of the data: one goes to (300, 300), one to (500, 300), and
    // nothing is left for (600, 300).
    board.copies["tile_a"] = 2;
    MiniGameHarness harness;
    CMahjong* game = MakeMahjong(harness, MahjongFixtureOf(board));
    ASSERT_NE(game, nullptr);
    // Run three times on the same game. A failed ASSERT in here leaves only the lambda, and the
    // test goes on after the call.
    auto check = [&game](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(game->levels.size(), 2u);
        ASSERT_EQ(game->levels[0].size(), 1u);
        ASSERT_EQ(game->levels[1].size(), 1u);
        ASSERT_EQ(game->levels[1][0].size(), 1u) << "one object is one tile";
        CWorldObject* low = game->levels[0][0][0];
        // levels[1] holds level 2 of the data, because the level without tiles was dropped. The
        // raise still goes by the data's number: 1100 + 2 = 1102 for the layer, and 1102 + 2 =
        // 1104 for the display order.
        CWorldObject* high = game->levels[1][0][0];
        EXPECT_NE(low, high);
        EXPECT_EQ(low->layer, 1100);
        EXPECT_EQ(low->GetZOrder(), 1100);
        EXPECT_EQ(high->layer, 1102) << "level 2 raises the layer by 2";
        EXPECT_EQ(high->GetZOrder(), 1104) << "and the display order by 2 more";
    };
    check("laid out");
    // The objects keep their raised layers from the first layout. If the raise were added to the
    // present value, the upper tile would come out at layer 1104 here instead of 1102.
    game->InitGameAgain();
    check("laid out again on the same objects");
    game->Reset();
    harness.frames(kMahjongPastGate);
    // The reset keeps the same game object, so the pointer taken at the start, which the lambda
    // also uses, stays good.
    ASSERT_EQ(Mahjong(harness), game);
    check("laid out again after a reset");
    // The two remaining tiles are a pair across levels. Taking them finishes the game although the
    // entries for tile_none and the third a never had a tile to take.
    harness.click(300, 300);
    harness.click(500, 300);
    harness.frame();
    EXPECT_EQ(game->phase, CMahjong::kFinished);
}

TEST_F(MahjongTest, TheSkipTakesTilesFromTheLastLevelBackAtItsPaceAndFinishes) {
    struct Case {
        const char* what;
        std::string seconds;
        // A gap is accepted from the first number to the second, both included.
        int fewestFrames, mostFrames;  // between two removals
    };
    const Case cases[] = {
        {"no pace: a tile a frame", "", 1, 1},
        {"0.1 s", "0.1", 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level 0: rows a, b (y 300) and c (y 400); level 1: rows d (y 200) and e (y 260).
        MahjongBoard board;
        board.skipSeconds = c.seconds;
        board.levels = {{{"tile_a", {300, 300}}, {"tile_b", {360, 300}}, {"tile_c", {300, 400}}},
                        {{"tile_d", {300, 200}}, {"tile_e", {420, 260}}}};
        MiniGameHarness harness;
        CMahjong* game = MakeMahjong(harness, MahjongFixtureOf(board));
        ASSERT_NE(game, nullptr);
        // Tile d is selected first so that the skip has a selection and a glow to clear.
        harness.click(300, 200);
        ASSERT_NE(game->selected, nullptr);
        std::map<CWorldObject*, const char*> names;
        const std::pair<const char*, engVector> places[] = {{"tile_a", {300, 300}}, {"tile_b", {360, 300}},
                                                            {"tile_c", {300, 400}}, {"tile_d", {300, 200}},
                                                            {"tile_e", {420, 260}}};
        // The pointers are gathered while the tiles still lie in `levels`; once the skip has taken
        // one, its place no longer leads to it.
        for (const auto& [name, place] : places) names[MahjongTileAt(*game, place)] = name;
        CWorldObject* d = MahjongTileAt(*game, {300, 200});
        // The flow's skip; the game's own steps end it.
        harness.centre()->OnSkipMiniGame(nullptr);
        EXPECT_EQ(game->selected, nullptr);
        EXPECT_FALSE(Glows(d));
        std::vector<std::string> order;
        std::vector<int> at;
        int frame = 0;
        // Ends when the harness no longer holds this game. The cap keeps a skip that never
        // finishes from running on, and the check after the loop turns that into a failure.
        for (; frame < MiniGameHarness::kSkipFrameCap && Mahjong(harness) == game; ++frame) {
            harness.frame();
            // Must come before the tiles are read: once the game has been closed, its objects may
            // be gone with it.
            if (Mahjong(harness) != game) break;
            for (auto& [tile, name] : names)
                if (name && tile->GetStateIndex() == 3) {
                    order.push_back(name);
                    at.push_back(frame);
                    // A name set to null marks the tile as noted, so it enters the order once
                    // although it stays in state 3 on later frames.
                    name = nullptr;
                }
        }
        EXPECT_LT(frame, MiniGameHarness::kSkipFrameCap);
        // Levels run from the last to the first, but inside a level the rows go from the top and
        // the tiles from the left: d, e, then a, b, then c.
        EXPECT_EQ(order, (std::vector<std::string>{"tile_d", "tile_e", "tile_a", "tile_b", "tile_c"}));
        // Starts at 1 because a gap needs two removals. The smallest allowed gap of 1 also rules
        // out two tiles going in the same frame.
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], c.fewestFrames);
            EXPECT_LE(at[i] - at[i - 1], c.mostFrames);
        }
    }
}

TEST_F(MahjongTest, TheSelectedTileShowsItsGlowLook) {
    MahjongBoard board;
    board.levels = {{{"tile_a", {320, 300}}, {"tile_a", {420, 300}}}};
    MiniGameHarness harness;
    CMahjong* game = MakeMahjong(harness, MahjongFixtureOf(board));
    ASSERT_NE(game, nullptr);
    Sprite* glow = GetWorldObjectRegistry().GetLocationSprite("spt_mahjong_glow");
    ASSERT_NE(glow, nullptr);
    // The pointer is parked away from both tiles, because hovering would show the same glow sprite
    // and spoil the check that none is drawn yet.
    harness.move(600, 500);
    harness.frame();
    EXPECT_TRUE(SpriteQuadExtents(harness, glow).empty());
    harness.click(320, 300);
    // The click leaves the pointer on the tile. With it moved off again, the glow can only come
    // from the selection.
    harness.move(600, 500);
    harness.frames(30);
    EXPECT_FALSE(SpriteQuadExtents(harness, glow).empty()) << "the glow drawn away from the pointer";
}

}  // namespace
