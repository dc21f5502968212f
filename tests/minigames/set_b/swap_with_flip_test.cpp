// Swap with flip (511) on the harness: exchanges inside a group and across groups, the placement
// check at its bounds, selecting and dropping a tile, dependencies after the player's exchange
// only, the state text of the group membership, the skip and a re-initialisation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/SwapWithFlip.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
using FlipGroups = std::vector<std::vector<std::string>>;
// Both the key for the contract fixture and the type passed to the harness, so the two cannot
// drift apart.
constexpr int kFlipType = 511;
// Frames MakeFlip runs between making the game and handing it to a test, so that no click comes
// before the game plays.
constexpr int kFlipPastGate = 45;
// Where flip_a to flip_d stand at the start, the corners of a square with sides of 100. Neighbours
// are far more than the ten units of tolerance apart, so a tile on another's corner never counts
// as placed. The last point has no tile on it.
const engVector kFlipA{300, 300}, kFlipB{400, 300}, kFlipC{300, 400}, kFlipD{400, 400}, kFlipNowhere{600, 200};

// The contract fixture's groups, changed by the case.
struct FlipData {
    std::vector<std::string> first = {"flip_a", "flip_b"};
    std::vector<std::string> second = {"flip_c", "flip_d"};
    // Looks by position in the list: entry 0 for a tile out of place, entry 1 for the selected
    // one, entry 2 for one in its place. The entries are state indexes written as text.
    std::vector<std::string> looks = {"0", "1", "2"};
    // (tile, first object, second object) of "dependencies".
    std::vector<std::vector<std::string>> dependencies;
};

// Starts from a copy of the contract fixture and gives it a behaviour file built from the case's
// data. The wanted places are chosen so that one exchange solves the default setup: flip_a and
// flip_c want each other's corner, mirrored, while flip_b and flip_d already stand where they
// belong.
MiniGameFixture FlipFixture(const FlipData& data) {
    MiniGameFixture f = *FindContractFixture(kFlipType);
    ParamGroup groups{"swap_groups"}, looks{"obj_states"}, needs{"obj_need_params"}, links{"dependencies"};
    ParamGroup sounds{"Sounds"};
    groups.actions = data.first;
    groups.actions2 = data.second;
    looks.actions = data.looks;
    const std::tuple<const char*, engVector, const char*> wanted[] = {
        {"flip_a", kFlipC, "1"}, {"flip_b", kFlipB, "0"}, {"flip_c", kFlipA, "1"}, {"flip_d", kFlipD, "0"}};
    // Each entry holds the wanted position in vec_val1, the wanted angle in value (0 for all four)
    // and the wanted side in value2, where "1" is mirrored and "0" is not.
    for (const auto& [name, at, side] : wanted) {
        ParamGroup tile{name};
        tile.Vector("vec_val1", at).Text("value", "0").Text("value2", side);
        needs.params.push_back(tile);
    }
    // A row must have three names: at() throws on a shorter one, so a badly written case fails
    // here and not later in the game.
    for (const std::vector<std::string>& link : data.dependencies) {
        ParamGroup entry{link.at(0)};
        entry.Text("value2", link.at(1)).Text("value3", link.at(2));
        links.params.push_back(entry);
    }
    sounds.Text("value", "flip_swap");
    // All four tiles are named here whatever the groups hold, so a test can leave a tile out of
    // the groups and still have it in the scene.
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior({"flip_a", "flip_b", "flip_c", "flip_d"},
                                                                   {groups, looks, needs, links, sounds}));
    return f;
}

// Null when the harness holds no game or one of another type. Ask again after frames, a skip or a
// restore, since a pointer taken earlier may no longer be the current game.
CSwapWithFlip* Flip(MiniGameHarness& harness) { return dynamic_cast<CSwapWithFlip*>(harness.game()); }

// Null when the harness could not make the game, which is why the callers assert on the result
// before using it. The pointer belongs to the harness, so the harness has to outlive its use.
CSwapWithFlip* MakeFlip(MiniGameHarness& harness, const FlipData& data = {}) {
    if (!harness.make(kFlipType, FlipFixture(data))) return nullptr;
    harness.frames(kFlipPastGate);
    return Flip(harness);
}

// Looks a tile up by name, so it gives the same tile wherever an exchange has moved it. It finds
// the gate as well, although that is in no group.
CWorldObject* FlipTile(CSwapWithFlip* game, const char* name) { return game->FindObject(name); }

// The click goes to a point, not to a tile: after an exchange the same constant hits whichever
// tile stands there now.
void FlipClick(MiniGameHarness& harness, engVector at) { harness.click(at.x, at.y); }

class SwapWithFlipTest : public ::testing::Test {
protected:
    // Runs before every test, and before any harness is made, because the harness creates the game
    // by its type number.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

// Calls Swap directly, without clicks, so that the exchange is seen apart from selection,
// dependencies and the placement check.
TEST_F(SwapWithFlipTest, ExchangesPlacesAndAnglesAndMirrorsOnlyAcrossGroups) {
    struct Case {
        const char* p;
        const char* q;
        bool exchanged;
        bool mirrored;
        FlipGroups groups;
    };
    // The lists record membership, not position: in the first case the tiles trade places but
    // {flip_a, flip_b} keeps its order, because neither leaves its group.
    const Case cases[] = {
        {"flip_a", "flip_b", true, false, {{"flip_a", "flip_b"}, {"flip_c", "flip_d"}}},
        // Each name leaves its group and goes to the end of the other.
        {"flip_a", "flip_c", true, true, {{"flip_b", "flip_c"}, {"flip_d", "flip_a"}}},
        {"flip_d", "flip_a", true, true, {{"flip_b", "flip_d"}, {"flip_c", "flip_a"}}},
        // The gate belongs to no group: nothing moves, whichever side it is on.
        {"flip_a", "gate", false, false, {{"flip_a", "flip_b"}, {"flip_c", "flip_d"}}},
        {"gate", "flip_a", false, false, {{"flip_a", "flip_b"}, {"flip_c", "flip_d"}}},
        {"flip_a", nullptr, false, false, {{"flip_a", "flip_b"}, {"flip_c", "flip_d"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.p) + " with " + (c.q ? c.q : "nothing"));
        MiniGameHarness harness;
        CSwapWithFlip* game = MakeFlip(harness);
        ASSERT_NE(game, nullptr);
        CWorldObject* p = FlipTile(game, c.p);
        CWorldObject* q = c.q ? FlipTile(game, c.q) : nullptr;
        ASSERT_NE(p, nullptr);
        p->SetRotation(7.0f);  // kept as held, not brought into [0, 2 pi)
        // Copied before the exchange, since GetPosition gives a pointer and Swap changes the
        // tile's position.
        const engVector atP = *p->GetPosition();
        const engVector atQ = q ? *q->GetPosition() : engVector{};
        // Differs from the 7.0 of the other tile, so an exchange that moved positions but not
        // angles would show.
        if (q) q->SetRotation(0.5f);
        game->Swap(p, q);
        EXPECT_EQ(*p->GetPosition(), c.exchanged ? atQ : atP);
        EXPECT_FLOAT_EQ(p->GetRotation(), c.exchanged ? 0.5f : 7.0f);
        if (q) {
            EXPECT_EQ(*q->GetPosition(), c.exchanged ? atP : atQ);
            EXPECT_FLOAT_EQ(q->GetRotation(), c.exchanged ? 7.0f : 0.5f);
            EXPECT_EQ(q->flipX, c.mirrored);
        }
        EXPECT_EQ(p->flipX, c.mirrored);
        EXPECT_EQ(game->saveData.swap_groups, c.groups);
    }
}

// The distance is measured in a straight line: (406, 308) is off by 6 and 8, exactly 10, and
// passes, while 410.01 fails. The angle limit lies between 0.26 and 0.27 and works around the full
// turn, so 0.2 short of 2 pi counts as 0.2 away. A mirrored tile fails even at the exact spot.
TEST_F(SwapWithFlipTest, PlacementHoldsWithinTenUnitsTheAngleToleranceAndTheRightSide) {
    struct Case {
        engVector at;
        float rotation;
        bool flipped;
        bool inPlace;
    };
    // "flip_b" belongs at (400, 300), unturned, not mirrored.
    const Case cases[] = {
        {{410, 300}, 0.0f, false, true},       {{410.01f, 300}, 0.0f, false, false},
        {{406, 308}, 0.0f, false, true},       {{400, 300}, 0.26f, false, true},
        {{400, 300}, 0.27f, false, false},     {{400, 300}, 6.2831855f - 0.2f, false, true},
        {{400, 300}, -0.2f, false, true},      {{400, 300}, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y << " turned " << c.rotation << " flipped "
                                          << c.flipped);
        MiniGameHarness harness;
        FlipData data;
        // With flip_b alone in the groups the result hangs on this tile only. The default groups
        // would fail every row, as flip_a and flip_c start out of place.
        data.first = {"flip_b"};
        data.second = {};
        CSwapWithFlip* game = MakeFlip(harness, data);
        ASSERT_NE(game, nullptr);
        CWorldObject* tile = FlipTile(game, "flip_b");
        tile->SetPositionV(c.at);
        tile->SetRotation(c.rotation);
        tile->flipX = c.flipped;
        // The check also sets the looks, so it has to run before the state index is read: 2 when
        // in place, 0 when not.
        EXPECT_EQ(game->CheckPlacement(), c.inPlace);
        EXPECT_EQ(tile->GetStateIndex(), c.inPlace ? 2 : 0);
    }
}

TEST_F(SwapWithFlipTest, CheckPlacementPassesOverUnknownNamesAndIsTrueWithoutGroups) {
    MiniGameHarness harness;
    FlipData data;
    // flip_b starts in place, so the result is true only if the name without an object and the
    // gate, which has no wanted place here, are both left out of the count.
    data.first = {"flip_b", "no_such_tile", "gate"};
    data.second = {};
    CSwapWithFlip* game = MakeFlip(harness, data);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->CheckPlacement());
    // With nothing to check the answer is true, so a true result alone does not prove that any
    // tile is in place.
    game->saveData.swap_groups.clear();
    EXPECT_TRUE(game->CheckPlacement());
}

// The first click selects flip_a, the second exchanges it with flip_c. Both land on their wanted
// corners and, having changed groups, are mirrored as wanted; flip_b and flip_d were right
// already, so the check that follows solves the game.
TEST_F(SwapWithFlipTest, ThePlayersExchangeAcrossGroupsSolvesWithOneSound) {
    MiniGameHarness harness;
    CSwapWithFlip* game = MakeFlip(harness);
    ASSERT_NE(game, nullptr);
    FlipClick(harness, kFlipA);
    EXPECT_EQ(game->selected, FlipTile(game, "flip_a"));
    EXPECT_EQ(FlipTile(game, "flip_a")->GetStateIndex(), 1);
    FlipClick(harness, kFlipC);
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_EQ(CountSound(harness, "flip_swap"), 1);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CSwapWithFlip::kSolved);
    for (const char* name : {"flip_a", "flip_b", "flip_c", "flip_d"}) EXPECT_EQ(FlipTile(game, name)->GetStateIndex(), 2) << name;
    // A solved game takes no more clicks.
    FlipClick(harness, kFlipA);
    // The game may have closed by now, so it is fetched again. The tile to look at is flip_c,
    // which stands at this corner since the exchange.
    if (CSwapWithFlip* still = Flip(harness)) {
        EXPECT_EQ(still->selected, nullptr);
        EXPECT_EQ(FlipTile(still, "flip_c")->GetStateIndex(), 2);
    }
    // A count of zero or more means the game did close; a negative one fails the test.
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// flip_a and flip_b share a group, so they trade places unmirrored and both end up wrong. flip_d
// was not touched and still gets the look of a placed tile: the check sets the look of each tile,
// even when the whole is unsolved.
TEST_F(SwapWithFlipTest, AWrongExchangeShowsTheLooksAndLeavesTheGameOpen) {
    MiniGameHarness harness;
    CSwapWithFlip* game = MakeFlip(harness);
    ASSERT_NE(game, nullptr);
    FlipClick(harness, kFlipA);
    FlipClick(harness, kFlipB);
    // Gives a game that wrongly took itself for solved some time to move on before the phase is
    // read.
    harness.frames(5);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, CSwapWithFlip::kPlaying);
    EXPECT_EQ(*FlipTile(game, "flip_a")->GetPosition(), kFlipB);
    EXPECT_FALSE(FlipTile(game, "flip_a")->flipX);
    EXPECT_EQ(FlipTile(game, "flip_b")->GetStateIndex(), 0);
    EXPECT_EQ(FlipTile(game, "flip_d")->GetStateIndex(), 2);
    ASSERT_NE(harness.game(), nullptr);
}

TEST_F(SwapWithFlipTest, ASecondClickOnTheSelectionOrOutsideTheGroupsDropsIt) {
    // The first point hits the selected tile itself, the second hits no tile; both must end the
    // selection in the same way.
    for (const engVector second : {kFlipA, kFlipNowhere}) {
        SCOPED_TRACE(::testing::Message() << second.x << "," << second.y);
        MiniGameHarness harness;
        CSwapWithFlip* game = MakeFlip(harness);
        ASSERT_NE(game, nullptr);
        FlipClick(harness, kFlipA);
        FlipClick(harness, second);
        EXPECT_EQ(game->selected, nullptr);
        // Back to look 0 and not 2, because flip_a belongs at flip_c's corner.
        EXPECT_EQ(FlipTile(game, "flip_a")->GetStateIndex(), 0);
        EXPECT_EQ(*FlipTile(game, "flip_a")->GetPosition(), kFlipA);
        EXPECT_EQ(CountSound(harness, "flip_swap"), 0);
        // The next click selects afresh.
        FlipClick(harness, kFlipC);
        EXPECT_EQ(game->selected, FlipTile(game, "flip_c"));
    }
    // A click outside the groups swaps nothing, and the check shows each piece's look again: the
    // selected flip_b stands in its place.
    MiniGameHarness harness;
    CSwapWithFlip* game = MakeFlip(harness);
    ASSERT_NE(game, nullptr);
    FlipClick(harness, kFlipB);
    // flip_b is in its place from the start, yet the selected look wins until the selection is
    // dropped.
    ASSERT_EQ(FlipTile(game, "flip_b")->GetStateIndex(), 1);
    FlipClick(harness, kFlipNowhere);
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_EQ(FlipTile(game, "flip_b")->GetStateIndex(), 2);
    EXPECT_EQ(CountSound(harness, "flip_swap"), 0);
    EXPECT_FALSE(game->solved);
}

// A first click outside the groups (on empty space or on the gate, which is in none) selects
// nothing: the next tile clicked is the selection.
TEST_F(SwapWithFlipTest, AFirstClickOutsideTheGroupsSelectsNothing) {
    for (const bool onGate : {true, false}) {
        SCOPED_TRACE(onGate ? "the gate" : "empty space");
        MiniGameHarness harness;
        CSwapWithFlip* game = MakeFlip(harness);
        ASSERT_NE(game, nullptr);
        CWorldObject* gate = FlipTile(game, "gate");
        ASSERT_NE(gate, nullptr);
        const engVector first = onGate ? *gate->GetPosition() + engVector{2, 2} : kFlipNowhere;
        // Guards the setup: the point must really hit the gate in one pass and miss it in the
        // other, or the clicks below would prove nothing.
        ASSERT_EQ(GetGameWorldQueries().ObjectAtPoint(first.x, first.y, game, 0) == gate, onGate);
        FlipClick(harness, first);
        EXPECT_EQ(game->selected, nullptr);
        // Had the first click been kept as a selection, this one would be the second half of an
        // exchange and flip_a would not end up selected.
        FlipClick(harness, kFlipA);
        EXPECT_EQ(game->selected, FlipTile(game, "flip_a"));
        EXPECT_EQ(*FlipTile(game, "flip_a")->GetPosition(), kFlipA);
        EXPECT_EQ(CountSound(harness, "flip_swap"), 0);
    }
}

// The exchange sound is not started again while it plays.
TEST_F(SwapWithFlipTest, TheSwapSoundIsNotRestartedWhilePlaying) {
    MiniGameHarness harness;
    CSwapWithFlip* game = MakeFlip(harness);
    ASSERT_NE(game, nullptr);
    FlipClick(harness, kFlipA);
    FlipClick(harness, kFlipB);
    // flip_b stands here after the first exchange, so this pair of clicks selects flip_b and
    // exchanges it back with flip_a.
    FlipClick(harness, kFlipA);
    FlipClick(harness, kFlipB);
    EXPECT_EQ(*FlipTile(game, "flip_a")->GetPosition(), kFlipA) << "exchanged twice";
    EXPECT_EQ(CountSound(harness, "flip_swap"), 1);
    // Ends the sound by hand, so the next exchange is free to start it again and the count goes
    // from 1 to 2.
    GetMediaServices().sound->StopName("flip_swap");
    FlipClick(harness, kFlipA);
    FlipClick(harness, kFlipB);
    EXPECT_EQ(CountSound(harness, "flip_swap"), 2);
}

// Only a tile's first dependency runs: a second one naming the same tile is passed over.
TEST_F(SwapWithFlipTest, OnlyTheFirstDependencyOfATileRuns) {
    MiniGameHarness harness;
    FlipData data;
    // Two equal entries make a double run visible: the second exchange would undo the first and
    // put flip_b and flip_d back on their own corners.
    data.dependencies = {{"flip_a", "flip_b", "flip_d"}, {"flip_a", "flip_b", "flip_d"}};
    CSwapWithFlip* game = MakeFlip(harness, data);
    ASSERT_NE(game, nullptr);
    FlipClick(harness, kFlipA);
    FlipClick(harness, kFlipC);
    EXPECT_EQ(*FlipTile(game, "flip_b")->GetPosition(), kFlipD);
    EXPECT_EQ(*FlipTile(game, "flip_d")->GetPosition(), kFlipB);
}

TEST_F(SwapWithFlipTest, ADependencyFollowsThePlayersExchangeButNotAnotherDependency) {
    MiniGameHarness harness;
    FlipData data;
    // The entries point at each other's tiles. If flip_b's ran after the exchange made by
    // flip_a's, it would send flip_a and flip_c back to where they started.
    data.dependencies = {{"flip_a", "flip_b", "flip_d"}, {"flip_b", "flip_a", "flip_c"}};
    CSwapWithFlip* game = MakeFlip(harness, data);
    ASSERT_NE(game, nullptr);
    FlipClick(harness, kFlipA);
    FlipClick(harness, kFlipC);
    // "flip_a"'s dependency exchanged "flip_b" and "flip_d"; "flip_b"'s own did not run after it.
    EXPECT_EQ(*FlipTile(game, "flip_a")->GetPosition(), kFlipC);
    EXPECT_EQ(*FlipTile(game, "flip_c")->GetPosition(), kFlipA);
    EXPECT_EQ(*FlipTile(game, "flip_b")->GetPosition(), kFlipD);
    EXPECT_EQ(*FlipTile(game, "flip_d")->GetPosition(), kFlipB);
    // flip_b and flip_d come from different groups, so an exchange made by a dependency mirrors
    // them just as the player's does.
    EXPECT_TRUE(FlipTile(game, "flip_b")->flipX);
    // flip_a and flip_c are now right, but the dependency has moved flip_b and flip_d out of their
    // places.
    EXPECT_FALSE(game->solved);
    // The dependency's own exchange is no player's: a direct one leaves the others alone.
    game->Swap(FlipTile(game, "flip_a"), FlipTile(game, "flip_c"));
    EXPECT_EQ(*FlipTile(game, "flip_b")->GetPosition(), kFlipD);
}

TEST_F(SwapWithFlipTest, MissingLookEntriesLeaveTheTilesAsTheyAre) {
    MiniGameHarness harness;
    FlipData data;
    data.looks = {"0"};
    CSwapWithFlip* game = MakeFlip(harness, data);
    ASSERT_NE(game, nullptr);
    // -1 stands for a missing entry; a tile that should take such a look keeps the one it has.
    EXPECT_EQ(game->StateEntry(1), -1);
    FlipClick(harness, kFlipA);
    EXPECT_EQ(FlipTile(game, "flip_a")->GetStateIndex(), 0);
    FlipClick(harness, kFlipC);
    // Solving depends on place, angle and side, not on the looks, so the short list does not
    // hinder it.
    EXPECT_TRUE(game->solved);
    for (const char* name : {"flip_a", "flip_b", "flip_c", "flip_d"}) EXPECT_EQ(FlipTile(game, name)->GetStateIndex(), 0) << name;
    game->CheckPlacement();
    for (const char* name : {"flip_a", "flip_b", "flip_c", "flip_d"}) EXPECT_EQ(FlipTile(game, name)->GetStateIndex(), 0) << name;
}

TEST_F(SwapWithFlipTest, SkipPutsEveryTileInPlaceAndTheGameEnds) {
    MiniGameHarness harness;
    CSwapWithFlip* game = MakeFlip(harness);
    ASSERT_NE(game, nullptr);
    // Puts flip_b out of place by its angle alone, so the skip has to set angles as well as
    // positions and sides.
    FlipTile(game, "flip_b")->SetRotation(2.0f);
    EXPECT_GE(harness.skip(), 0);
    // These checks run only if the game is still there after the skip; the close itself is tested
    // below either way.
    if (CSwapWithFlip* still = Flip(harness)) {
        EXPECT_TRUE(still->solved);
        EXPECT_EQ(*FlipTile(still, "flip_a")->GetPosition(), kFlipC);
        EXPECT_TRUE(FlipTile(still, "flip_a")->flipX);
        EXPECT_FLOAT_EQ(FlipTile(still, "flip_b")->GetRotation(), 0.0f);
    }
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(SwapWithFlipTest, TheMembershipIsSavedAsNestedGroupsAndRestored) {
    MiniGameHarness harness;
    FlipData data;
    // Groups of unequal size show that the saved text keeps the borders between them, not just a
    // flat list of names.
    data.second = {"flip_c"};
    CSwapWithFlip* game = MakeFlip(harness, data);
    ASSERT_NE(game, nullptr);
    // The text must match to the last tab and line break. The same tag is used at all three
    // levels: the whole list, each group and each name.
    const std::string golden =
        "<?xml version=\"1.0\"?>\n<Serialize>\n\t<swap_groups>\n\t\t<swap_groups>\n"
        "\t\t\t<swap_groups>flip_a</swap_groups>\n\t\t\t<swap_groups>flip_b</swap_groups>\n\t\t</swap_groups>\n"
        "\t\t<swap_groups>\n\t\t\t<swap_groups>flip_c</swap_groups>\n\t\t</swap_groups>\n\t</swap_groups>\n"
        "</Serialize>\n";
    EXPECT_EQ(game->SaveState().value_or(""), golden);

    FlipClick(harness, kFlipB);
    FlipClick(harness, kFlipC);
    // flip_b leaves {flip_a, flip_b} and flip_c joins at the end, giving {flip_a, flip_c}; the
    // second group loses flip_c and is left with flip_b.
    const FlipGroups moved = {{"flip_a", "flip_c"}, {"flip_b"}};
    ASSERT_EQ(game->saveData.swap_groups, moved);
    const MiniGameTexts saved = harness.save();
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    ASSERT_NE(Flip(harness), nullptr);
    // Read from the game fetched after the restore, not through the earlier pointer. It must hold
    // the moved groups and not those of the data.
    EXPECT_EQ(Flip(harness)->saveData.swap_groups, moved);
    EXPECT_EQ(harness.save().texts[2], saved.texts[2]);
}

TEST_F(SwapWithFlipTest, LoadStateReadsNamesInAnyCaseAndRefusesWhatIsNoXml) {
    struct Case {
        const char* text;
        bool loaded;
        FlipGroups groups;
    };
    // What the groups are before loading, and what they must still be after a refused text or one
    // without the element.
    const FlipGroups start = {{"flip_a", "flip_b"}, {"flip_c", "flip_d"}};
    // Only the outer element is matched by name; the tags inside may be anything. An empty inner
    // element becomes an empty name or an empty group. An empty swap_groups clears the list, while
    // a missing one keeps it, and both count as loaded.
    const Case cases[] = {
        {"<Serialize><SWAP_Groups><g><n>x</n><n></n></g><g/></SWAP_Groups></Serialize>", true, {{"x", ""}, {}}},
        {"<Serialize><swap_groups/></Serialize>", true, {}},
        {"<Serialize><other/></Serialize>", true, start},
        {"", false, start},
        {"not xml <", false, start},
        {"<Serialize><swap_groups>", false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MiniGameHarness harness;
        CSwapWithFlip* game = MakeFlip(harness);
        ASSERT_NE(game, nullptr);
        // Taken after the game is made, so that lines logged during its start are not counted.
        const size_t logged = harness.log().size();
        EXPECT_EQ(game->LoadState(c.text), c.loaded);
        EXPECT_EQ(game->saveData.swap_groups, c.groups);
        // A text that is there but cannot be read leaves one line.
        const bool refused = !c.loaded && *c.text;
        EXPECT_EQ(harness.log().size() - logged, refused ? 1u : 0u);
    }
}

TEST_F(SwapWithFlipTest, AnEmptySavedMembershipAndAReinitTakeTheGroupsFromTheData) {
    MiniGameHarness harness;
    CSwapWithFlip* game = MakeFlip(harness);
    ASSERT_NE(game, nullptr);
    const FlipGroups start = game->saveData.swap_groups;
    FlipClick(harness, kFlipB);
    FlipClick(harness, kFlipC);
    // Makes sure the groups really changed first, here to {flip_a, flip_c} and {flip_d, flip_b};
    // otherwise the comparison after the re-initialisation would pass without testing anything.
    ASSERT_NE(game->saveData.swap_groups, start);
    game->InitGameAgain();
    EXPECT_EQ(game->saveData.swap_groups, start);
    EXPECT_EQ(game->selected, nullptr);

    ASSERT_TRUE(game->LoadState("<Serialize><swap_groups/></Serialize>"));
    // The list is empty after the load, and InitGame takes that as nothing saved and fills it from
    // the data again.
    game->InitGame();
    EXPECT_EQ(game->saveData.swap_groups, start);
}

}  // namespace
