// The field base: its grids on degenerate fields, the swap's answer and flights, the flights' frame
// and particles, the skip offer by progress state, the flight speed's default, the empty saved
// piece map and the phase scene of state 2.
#include <pugixml.hpp>

#include <algorithm>

#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "tests/minigames/field/FieldGameTesting.h"

namespace {

using namespace field_testing;
using field_fixture::Picture;

// The default position (100, 100) keeps the field off the origin, so the points in the table below
// are written as 100 plus the offset inside the field.
TMiniGameField FieldOf(int width, int height, int segments, engVector position = {100, 100}) {
    TMiniGameField field;
    field.width = width;
    field.height = height;
    field.segments = segments;
    field.position = position;
    return field;
}

TEST(FieldGrids, DegenerateFieldsHaveNoCellsAndAZeroLengthFlightIsWhole) {
    struct Case {
        int width, height, segments;
        engVector point;
        FieldCell cell;
    };
    // Nine segments make a side of 3 and an edge of 240 / 3 = 80. Offset (120, 200) is therefore
    // column 120 / 80 = 1 and row 200 / 80 = 2, while offset 240 would be column 3, one more than
    // the grid has. A miss in one axis alone gives -1 in both.
    const Case cases[] = {
        {240, 240, 9, {100 + 120, 100 + 200}, {1, 2}},  // the normal case
        {240, 240, 9, {99, 150}, {-1, -1}},             // left of the field
        {240, 240, 9, {100 + 240, 150}, {-1, -1}},      // one past the last column
        {240, 240, 0, {150, 150}, {-1, -1}},            // no segments
        {240, 240, -4, {150, 150}, {-1, -1}},
        {2, 2, 9, {100, 100}, {-1, -1}},  // cells of no width: 2 / 3 is 0
        {0, 240, 9, {100, 150}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const TMiniGameField field = FieldOf(c.width, c.height, c.segments);
        EXPECT_EQ(CFieldMiniGame::GridCellAtPoint(c.point, field), c.cell)
            << c.width << " x " << c.height << " in " << c.segments;
    }
    EXPECT_EQ(FieldGrid(FieldOf(2, 2, 9)).edge, 0);
    EXPECT_EQ(FieldGrid(FieldOf(240, 240, 0)).side, 0);

    TFieldEffect still;
    // All three points coincide, so the way flown and the whole way are both 0 and a plain ratio
    // would be 0 / 0. The answer has to be 100, the value of a flight that has arrived.
    still.start = still.position = still.target = {10, 10};
    EXPECT_FLOAT_EQ(CFieldMiniGame::FlightProgress(still), 100.0f);
    TFieldEffect half;
    half.start = {0, 0};
    half.position = {5, 0};
    half.target = {10, 0};
    EXPECT_FLOAT_EQ(CFieldMiniGame::FlightProgress(half), 50.0f);
}

// PlayOperation takes the ids of two pieces, not cell indices, and finds their cells itself. Its
// answer runs from 0 to 2 and covers just the two pieces that moved, not the whole field.
TEST(FieldSwap, AnswersHowManyOfTheTwoCellsNowHoldTheirOwnPiece) {
    struct Case {
        std::vector<int> deal;
        int a, b;
        int home;
        size_t flights;
    };
    const std::vector<int> rest = {3, 4, 5, 6, 7, 8};
    // Completes a first row to a full 3 x 3 deal. Cells 3 to 8 then hold their own pieces, so the
    // third case also takes a piece away from home: piece 4 leaves cell 4.
    auto with = [&rest](std::vector<int> first) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const Case cases[] = {
        {with({1, 0, 2}), 1, 0, 2, 2},  // both land home
        {with({1, 2, 0}), 1, 2, 1, 2},  // piece 1 lands in cell 1, piece 2 in cell 0
        {with({1, 2, 0}), 1, 4, 0, 2},  // neither does: piece 1 to cell 4, piece 4 to cell 0
        {with({1, 0, 2}), 42, 0, 0, 0}, // no cell holds 42
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9));
        ASSERT_NE(game, nullptr);
        LayDeal(*game, c.deal, 3);
        // The harness keeps the sounds of the whole run, those of opening the game included, so
        // the check below compares only what was added after this count.
        const size_t sounds = harness.sounds().size();
        EXPECT_EQ(game->PlayOperation(c.a, c.b, game->puzzle.field_data), c.home) << c.a << " with " << c.b;
        EXPECT_EQ(game->effects.size(), c.flights);
        const std::vector<std::string> all = harness.sounds();
        const std::vector<std::string> played(all.begin() + static_cast<long>(sounds), all.end());
        // The swap's sound is played even when an id is unknown and nothing moves.
        EXPECT_EQ(played, std::vector<std::string>{"mini_games_operations"});
        // Without flights the checks further down would index an empty list, so the unknown id
        // ends here, once the pieces are known to be unchanged.
        if (c.flights == 0) {
            EXPECT_EQ(PiecesRowByRow(*game, 3), c.deal) << "an unknown id changed the pieces";
            continue;
        }
        // The first flight carries a's picture from a's old cell to b's, tagged with b.
        const FieldGrid grid(game->puzzle.field_data);
        // The position of an id in the deal is the cell it lay in before the swap; cell % 3 is its
        // column and cell / 3 its row. The pieces themselves have already traded places, so the
        // old cells must come from the deal.
        const int cellA = static_cast<int>(std::find(c.deal.begin(), c.deal.end(), c.a) - c.deal.begin());
        const int cellB = static_cast<int>(std::find(c.deal.begin(), c.deal.end(), c.b) - c.deal.begin());
        EXPECT_EQ(game->effects[0].tag, c.b);
        EXPECT_EQ(game->effects[0].start, grid.CellOrigin(cellA % 3, cellA / 3));
        EXPECT_EQ(game->effects[0].target, grid.CellOrigin(cellB % 3, cellB / 3));
        EXPECT_EQ(game->effects[1].tag, c.a);
        EXPECT_EQ(game->effects[1].target, grid.CellOrigin(cellA % 3, cellA / 3));
    }
}

// Particles that live on after a soft stop until the test finishes them.
struct LingeringParticles : FakeParticles {
    // Only a stop with `now` set is handed on to the base class. Both kinds are counted under the
    // emitter's id, and the test asks for one or more, so a stop repeated on later waiting frames
    // is allowed.
    void StopEmitter(int emitter, bool now) override {
        if (now) FakeParticles::StopEmitter(emitter, now);
        ++stops[emitter];
    }
};

// The effects-arrived flag is raised on each frame on which OnEffectsArrived runs.
TEST(FieldFlights, ArrivedFlightsWaitForTheirParticlesAndNoneMeansNoCall) {
    MiniGameHarness harness;
    auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9, {"particle:spark", "effect_coeff:100"}));
    ASSERT_NE(game, nullptr);
    // The service in use is kept so that it can be put back once the local particles below are
    // gone.
    IParticleService* before = GetMediaServices().particles;
    {
        LingeringParticles particles;
        particles.known.insert("spark");
        LayDeal(*game, {1, 2, 0, 4, 5, 3, 7, 8, 6}, 3);
        for (int frame = 0; frame < 3; ++frame) {
            harness.frame();
            EXPECT_FALSE(game->effectsArrived) << "no flight, no arrival";
        }
        EXPECT_TRUE(particles.destroyed.empty()) << "no flight, no stop";

        // Piece 1 goes from cell 0 to its home, cell 1, and piece 2 goes to cell 0, hence the
        // answer 1.
        ASSERT_EQ(game->PlayOperation(1, 2, game->puzzle.field_data), 1);
        ASSERT_EQ(game->effects.size(), 2u);
        // Two frames and not one: the arrival has to hold on each frame for as long as the
        // particles work, rather than being reported once.
        for (int frame = 0; frame < 2; ++frame) {
            harness.frame();  // the flights arrive at once at this speed; their sparkles still burn
            EXPECT_TRUE(game->effectsArrived) << "frame " << frame;
            EXPECT_EQ(game->effects.size(), 2u) << "the list emptied while particles still worked";
        }
        // Walking the list while finishing emitters is possible because the list is emptied by the
        // next frame, not by Finish. That frame finds the particles done, destroys one emitter for
        // each flight and no longer raises the flag.
        for (const TFieldEffect& flight : game->effects) {
            EXPECT_GE(particles.stops[flight.emitter], 1) << "an arrived flight's emitter was not stopped";
            particles.Finish(flight.emitter);
        }
        harness.frame();
        EXPECT_TRUE(game->effects.empty());
        EXPECT_FALSE(game->effectsArrived);
        EXPECT_EQ(particles.destroyed.size(), 2u);
    }
    // The block's particles no longer exist here, while the harness still has to be torn down.
    // Leaving the pointer as it was would let that code reach a dead object.
    GetMediaServices().particles = before;
}

TEST(FieldFlights, AWholeFlightDrawsItsParticleAt254) {
    MiniGameHarness harness;
    auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9, {"particle:spark"}));
    ASSERT_NE(game, nullptr);
    FakeParticles& particles = Particles();
    particles.known.insert("spark");
    const int emitter = game->CreateEffectEmitter();
    ASSERT_GE(emitter, 0);
    // The flight is made by hand, with no picture and the tag -1, so that it carries nothing but
    // the emitter.
    game->effects = {game->MakeFlight(nullptr, -1, {0, 0}, {10, 0}, emitter)};
    // The cap is the progress scaled to 254: 100 % gives 254 and 50 % gives 127. No frame is run
    // in the loop, so flightProgress keeps the value set by hand until RenderEffects reads it.
    const std::pair<float, int> progress[] = {{100.0f, 254}, {50.0f, 127}, {0.0f, 0}};
    for (const auto& [percent, cap] : progress) {
        game->flightProgress = percent;
        game->RenderEffects();
        EXPECT_EQ(particles.caps[emitter], cap) << percent << " %";
    }
    // The emitters are stopped before the list is cleared, because the flights hold their ids and
    // clearing first would lose them.
    game->StopEffects();
    game->effects.clear();
}

// The saved progress state of the game under test.
void SetProgressState(MiniGameHarness& harness, int state) {
    // The state lives in the profile's active save, in the record of the current sublocation under
    // the game's number, not in the game object. A failed ASSERT here leaves only this helper; the
    // calling test runs on.
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    ASSERT_NE(profile, nullptr);
    GameStateRecord* record = profile->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation);
    ASSERT_NE(record, nullptr);
    record->m_mapGameInts[harness.gameNumber()] = state;
}

TEST(FieldSkipButton, IsOfferedBeforeTheLastPhaseOnly) {
    struct Case {
        int state;
        const char* pathInside;
        bool shown;
    };
    // State 2 depends on path_inside: with an empty path the button is still offered, with a path
    // it is not. States 1 and 3 are tried with an empty path.
    const Case cases[] = {
        {1, "", true}, {2, "", true}, {2, "data/Maps/harness/Subs/inside.xml", false}, {3, "", false}};
    for (const Case& c : cases) {
        MiniGameHarness harness;
        auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9));
        ASSERT_NE(game, nullptr);
        SetProgressState(harness, c.state);
        game->GetDescription()->path_inside = c.pathInside;
        CBaseGui* skip = GetGuiHost().FindGuiObject("SkipMiniWindowBtn");
        ASSERT_NE(skip, nullptr);
        // The button starts hidden, so a visible one can only be the work of the single Update
        // below.
        skip->SetVisible(false);
        game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(skip->IsVisible(), c.shown) << "state " << c.state << " inside \"" << c.pathInside << "\"";
        game->GetDescription()->path_inside.clear();
        SetProgressState(harness, 1);
    }
}

TEST(FieldSpeed, AnAbsentOrNonPositiveEffectCoefficientKeeps500) {
    const std::pair<std::vector<std::string>, float> cases[] = {
        {{}, 500.0f}, {{"effect_coeff:0"}, 500.0f}, {{"effect_coeff:-2"}, 500.0f}, {{"effect_coeff:2.5"}, 2.5f}};
    for (const auto& [params, speed] : cases) {
        MiniGameHarness harness;
        auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9, params));
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->effectSpeed, speed) << (params.empty() ? "absent" : params[0]);
    }
}

// The game here is a bare CFieldMiniGame with no pieces, not one the harness made. LoadState fills
// savedCells and builds no pieces, which is why the test looks at that map.
TEST(FieldSavedState, AnEmptyMapSavesSizeZeroAndBadTextLeavesTheSavedCells) {
    MiniGameHarness harness;
    CFieldMiniGame empty;
    const std::optional<std::string> text = empty.SaveState();
    ASSERT_TRUE(text.has_value());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text->c_str()));
    const pugi::xml_node root = document.child("Serialize");
    ASSERT_TRUE(root);
    // pugixml reads an absent attribute as empty text, so comparing with "0" also proves that the
    // attribute was written.
    EXPECT_STREQ(root.attribute("size").value(), "0");
    EXPECT_FALSE(root.child("coords"));

    empty.savedCells[{0, 0}] = 4;
    EXPECT_FALSE(empty.LoadState("<Serialize size=\"1\"><coords>"));
    EXPECT_FALSE(empty.LoadState(nullptr));
    EXPECT_EQ(empty.savedCells, (std::map<FieldCell, int>{{{0, 0}, 4}}));
    // A good text is merged into savedCells, not put in its place: cell (0, 0) keeps its 4. Cell
    // (1, 0) comes twice, first with 3 and then with 5, and ends as 5.
    EXPECT_TRUE(empty.LoadState("<Serialize size=\"2\"><coords><x>1</x><y>0</y><i>3</i></coords>"
                                "<coords><x>1</x><y>0</y><i>5</i></coords></Serialize>"));
    EXPECT_EQ(empty.savedCells, (std::map<FieldCell, int>{{{0, 0}, 4}, {{1, 0}, 5}})) << "later entries win";
}

TEST(FieldPhaseScenes, StateTwoLoadsNothingAndAnswersTrue) {
    MiniGameHarness harness;
    auto* game = MakeField<CPuzzleGame>(harness, 5, Picture(9));
    ASSERT_NE(game, nullptr);
    SetProgressState(harness, 2);
    const std::vector<int> before = PiecesRowByRow(*game, 3);
    // The class name in front of the call turns off virtual dispatch, so the base's own
    // LoadSceneFile runs even if the puzzle overrides it.
    EXPECT_TRUE(game->CFieldMiniGame::LoadSceneFile(game->GetDescription()));
    EXPECT_FALSE(game->CFieldMiniGame::LoadSceneFile(nullptr));
    EXPECT_EQ(PiecesRowByRow(*game, 3), before);
    SetProgressState(harness, 1);
}

}  // namespace
