// Hits on single cells: pieces held by layers, pieces that survive a bonus, collector cells, the
// new piece of a spawning layer, layers that wear away, layer animations, the area around a point,
// the bonus-use effects and the objects the board reports found.
#include <gtest/gtest.h>

#include "data/WorldObjectRecords.h"
#include "tests/minigames/match3/Match3BoardFixture.h"
#include "tests/support/FakeWorldObject.h"

namespace {

// Two separate records of a find are checked here: the registry's found list, read through Found,
// and the object's own foundCalls counter. A test that looks at only one of them misses a sweep
// that updates the other.
struct CellHitsTest : Match3BoardFixture {
    // The object goes into the game entry's list through a WorldObjectRef, so the returned pointer
    // is only for inspection and a test must not delete it. The layer matters: the sweep for
    // uncovered objects passes over layer 1 and accepts layer 2.
    FakeWorldObject* Object(const engVector& at, int layer) {
        auto* object = new FakeWorldObject("lamp", "lamp", &game);
        object->SetPositionV(at);
        object->layer = layer;
        registry.FindGameEntry(0, 0, &game)->objects.push_back(WorldObjectRef(object));
        return object;
    }
    bool Found(CWorldObject* object) const { return registry.FoundList().contains(object); }
};

TEST_F(CellHitsTest, APieceHeldByATwoHitLayerStaysAndScoresThenGoesWithTheLastHit) {
    // The red piece's hit look has a second variant: the hit of the two-hit layer shows it.
    for (TWorldAnimBind& bind : registry.descriptionsByName.find("red")->second->description->animation_descs)
        if (bind.name == "blocked_no_image_free") bind.states = {"base", "over"};
    // Only the middle cell, index 1, carries a layer: kind 3 with two hits. The first unforced
    // removal leaves one hit and the piece in place; the second uses the last hit and takes the
    // piece along.
    Build({"131"}, {"GRB"}, {"020"});
    board->scoring = true;
    CMatch3WorldObject* held = At(1, 0);
    board->RemoveCell(1, false);
    EXPECT_EQ(At(1, 0), held);
    EXPECT_EQ(held->CurrentMode(), CMatch3WorldObject::ModeBlockedNoImageFree);
    EXPECT_EQ(DrawnFrameX(held), 32.0f) << "the layer's one remaining hit picks the hit look's second variant";
    EXPECT_EQ(board->score, 100);
    EXPECT_EQ(board->GetCellKind(1), 3);
    // The hit on the layer scored 100, yet no piece left the board, so score and removal count
    // move independently.
    EXPECT_EQ(board->removedPieces, 0);
    // Once the hit look has played the piece is back on its look without image.
    for (int i = 0; i < 10; ++i) held->Update(0.1f);
    // Ten updates of 0.1 s give the hit look one second to finish, after which the piece falls
    // back by itself without a further call from the board.
    EXPECT_EQ(held->CurrentMode(), CMatch3WorldObject::ModeBaseBlockNoImage);
    board->RemoveCell(1, false);
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_EQ(held->CurrentMode(), CMatch3WorldObject::ModeAccepted);
    EXPECT_EQ(board->score, 200);
    EXPECT_EQ(board->GetCellKind(1), 1);
    // A kind 3 layer can queue a replacement when its piece goes, but not here, as the last hit
    // has already turned the cell into kind 1.
    EXPECT_TRUE(board->spawns.empty());
    // Every removal, even of an empty cell, hides the hint and forgets its cells.
    board->hintShowing = true;
    // The hint pair is cells 0 and 2 while the removal is on cell 1, so the hint is dropped even
    // when the cell hit is not part of it.
    board->hintPair[0] = 0, board->hintPair[1] = 2;
    board->RemoveCell(1, false);
    EXPECT_FALSE(board->hintShowing);
    EXPECT_EQ(board->hintPair[0], -1);
    EXPECT_EQ(board->hintPair[1], -1);
    // Without scoring the layer still takes the hit, but nothing is scored.
    Build({"5"}, {"S"}, {"2"});
    board->scoring = false;
    board->score = 0;
    board->RemoveCell(0, false);
    EXPECT_EQ(board->GetRemainingHits(0), 1);
    // A held piece on a kind 5 cell shows a different look after a hit than one on kind 3:
    // ModeBlockedFree instead of ModeBlockedNoImageFree.
    EXPECT_EQ(At(0, 0)->CurrentMode(), CMatch3WorldObject::ModeBlockedFree);
    EXPECT_EQ(board->score, 0);
}

TEST_F(CellHitsTest, PiecesThatNeverMatchSurviveABonusButNotAForcedRemoval) {
    // The first three pieces, F, A and T, resist an unforced removal; R in cell 3 is the ordinary
    // piece that shows the same call does work.
    Build({"1111"}, {"FATR"});
    board->scoring = true;
    for (int i = 0; i < 3; ++i) {
        board->RemoveCell(i, false);
        EXPECT_NE(board->GetPieceAt(i), nullptr) << i;
    }
    board->RemoveCell(3, false);
    EXPECT_EQ(board->GetPieceAt(3), nullptr);
    board->RemoveCell(0, true);
    EXPECT_EQ(board->GetPieceAt(0), nullptr);
    // The two are R, removed without force, and F in cell 0, removed with the second argument set
    // to true. The three refused removals do not count.
    EXPECT_EQ(board->removedPieces, 2);
    EXPECT_EQ(board->HitsTaken(3), 1);
    // An empty cell takes no hit.
    board->RemoveCell(3, false);
    EXPECT_EQ(board->HitsTaken(3), 1);
}

TEST_F(CellHitsTest, AMatchOverACollectorCellLeavesItsHitsAsTheyWere) {
    Build({"181"}, {"RRR"}, {"020"});
    board->scoring = true;
    ASSERT_TRUE(board->FindMatches());
    board->ResolveMatches();
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"..."}));
    // The collector loses its red piece to the match but spends none of its two hits, while the
    // plain cell beside it records one. A collector's hits are spent by collecting artefacts, so a
    // match must not use them up.
    EXPECT_EQ(board->HitsTaken(1), 0);
    EXPECT_EQ(board->HitsTaken(0), 1);
}

TEST_F(CellHitsTest, ACollectorCellTakesAnArtefactOffButNotOtherPiecesOrArtefactsElsewhere) {
    // Cell 2 is the only one that has both an artefact and a collector with hits left. Cell 1 is a
    // collector under a red piece, and cells 0 and 3 hold artefacts on plain cells.
    Build({"1881"}, {"ARAA"}, {"0210"});
    board->scoring = true;
    CMatch3WorldObject* collected = At(2, 0);
    board->CollectArtefacts();
    EXPECT_EQ(At(2, 0), nullptr);
    EXPECT_EQ(collected->CurrentMode(), CMatch3WorldObject::ModeAccepted);
    EXPECT_NE(At(1, 0), nullptr);  // a red piece stays on a collector
    EXPECT_NE(At(0, 0), nullptr);  // an artefact on a plain cell stays
    EXPECT_NE(At(3, 0), nullptr);
    EXPECT_EQ(board->removedPieces, 1);
    // Collecting costs the collector one hit: cell 2 started with 1 and now has 0.
    EXPECT_EQ(board->GetRemainingHits(2), 0);
    // A collector without hits left collects nothing more.
    ASSERT_NE(board->PlacePiece("relic", 2), nullptr);
    board->CollectArtefacts();
    EXPECT_NE(At(2, 0), nullptr);
}

TEST_F(CellHitsTest, ASpawningLayerMakesANewPieceEachTimeItsPieceIsRemovedUntilItsHitsAreGone) {
    TWordsDesc words = Words({"31"}, {"20"});
    // The counter at column 0, row 0 names the type of the replacement, which is why both queued
    // entries below say "blue".
    words.special_counters_pos = {{"blue", 0, 0, false}};
    board->InitFromWords(words);
    Fill({"RG"});
    CMatch3WorldObject* piece = At(0, 0);
    // Giving the piece look 12, the removal look, is what queues a replacement, provided the layer
    // still has hits. Traced: 2 left queues one, a hit leaves 1 and queues another, a hit leaves 0
    // and the third change queues nothing.
    board->SetPieceLook(0, piece, 12, 0);
    board->HitCell(0);
    board->SetPieceLook(0, piece, 12, 0);
    board->HitCell(0);
    board->SetPieceLook(0, piece, 12, 0);
    const std::vector<std::pair<int, std::string>> expected{{0, "blue"}, {0, "blue"}};
    EXPECT_EQ(board->spawns, expected);
    // Without a counter at the cell the new piece is of a random type (an empty type).
    Build({"3"}, {"R"}, {"1"});
    board->spawns.clear();
    board->SetPieceLook(0, At(0, 0), 12, 0);
    ASSERT_EQ(board->spawns.size(), 1u);
    EXPECT_EQ(board->spawns[0].second, "");
    // Other looks make nothing.
    board->SetPieceLook(0, At(0, 0), 4, 0);
    EXPECT_EQ(board->spawns.size(), 1u);
}

TEST_F(CellHitsTest, ACoveringLayerWearsAwayOnceEveryNeighbourWasHitMoreOftenEvenWithoutAMatch) {
    Build({"111", "121", "111"}, {"RGB", "GYR", "BRY"}, {"000", "010", "000"});
    const int middle = board->IndexOf(1, 1);
    CMatch3WorldObject* covered = At(1, 1);
    // Seven of the eight neighbours are hit once. Cell 0, left out, touches the middle only at a
    // corner, so diagonal neighbours count as well.
    for (int i = 0; i < board->CellCount(); ++i)
        if (i != middle && i != 0) board->HitCell(i);
    Frame({900, 700}, false);
    EXPECT_EQ(board->GetCellKind(middle), 2);  // one neighbour was never hit
    board->HitCell(0);
    Frame({900, 700}, false);
    // Now each neighbour has one hit against none on the middle cell, and the layer's single hit
    // is used up, turning kind 2 into kind 1.
    EXPECT_EQ(board->GetCellKind(middle), 1);
    EXPECT_EQ(At(1, 1), covered);  // the piece it covered is freed, not removed
    EXPECT_EQ(covered->CurrentMode(), CMatch3WorldObject::ModeBlockedFree);
    EXPECT_EQ(board->score, 0);
    // A stone that still holds its piece never keeps a neighbouring layer from wearing away.
    Build({"111", "125", "111"}, {"RGB", "GYS", "BRY"}, {"000", "012", "000"});
    for (int i = 0; i < board->CellCount(); ++i)
        if (i != middle && i != board->IndexOf(2, 1)) board->HitCell(i);
    // The neighbour at (2, 1) has taken no hit at all, which would block the layer if it held an
    // ordinary piece, as cell 0 did above.
    Frame({900, 700}, false);
    EXPECT_EQ(board->GetCellKind(middle), 1);
    // A layer at the board's edge has the outside as a neighbour that is never hit.
    Build({"21", "11"}, {"RG", "BY"}, {"10", "00"});
    // Cells 1 to 3 are all the neighbours that cell 0 has on this 2 x 2 board, so only the outside
    // can be what keeps its layer.
    for (int i = 1; i < 4; ++i) board->HitCell(i);
    Frame({900, 700}, false);
    EXPECT_EQ(board->GetCellKind(0), 2);
}

TEST_F(CellHitsTest, TheLayerAnimationFollowsTheHitsLeftAfterTheHit) {
    struct Case {
        int hits;
        const char* animation;  // null: none starts
    };
    // The number given is the count before the hit, and the choice is made on that count less one:
    // 1 leaves 0 and plays "base", 2 leaves 1 and plays "sel", 3 to 5 leave 2 to 4 and play
    // "over", and 6 leaves 5, for which nothing starts.
    const Case cases[] = {{1, "base"}, {2, "sel"}, {3, "over"}, {5, "over"}, {6, nullptr}};
    for (const Case& c : cases) {
        TWordsDesc words = Words({"4"});
        words.iterations_matrix = std::to_string(c.hits);
        words.back_translate_1 = "base";
        words.back_translate_2 = "sel";
        words.back_translate_3 = "over";
        board->InitFromWords(words);
        board->PlayLayerAnimation(0);
        auto found = board->layerAnimations.find(0);
        if (!c.animation) {
            EXPECT_EQ(found, board->layerAnimations.end()) << c.hits;
            continue;
        }
        ASSERT_NE(found, board->layerAnimations.end()) << c.hits;
        const AnimationInstanceState* state = GetAnimationManager().GetInstanceEntry(found->second);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->decl->parts.at(0), c.animation) << c.hits;
    }
    board->InitFromWords(Words({"1"}));
    board->PlayLayerAnimation(0);
    EXPECT_TRUE(board->layerAnimations.empty());
}

TEST_F(CellHitsTest, TheAreaAroundAPointHoldsItsPiecesAndItsEmptyLayeredCellsInside) {
    Build({"111", "141", "111"}, {"RGB", "G.R", "BRY"}, {"000", "010", "000"});
    std::map<int, CMatch3WorldObject*> pieces;
    std::set<int> layers;
    EXPECT_TRUE(board->CollectPiecesAround(Centre(1, 1), 1, pieces, layers));
    // The centre cell is empty, so it adds no piece; it is reported by its index, 4, among the
    // layers instead.
    EXPECT_EQ(pieces.size(), 8u);
    EXPECT_EQ(layers, std::set<int>{4});
    // The same two containers are passed to each call. The counts drop from 8 to 1 and the layers
    // become empty, so a call replaces earlier contents rather than adding to them.
    EXPECT_TRUE(board->CollectPiecesAround(Centre(0, 0), 0, pieces, layers));
    EXPECT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(layers.empty());
    // The largest int as radius, from the last cell, must reach the whole board; adding it to a
    // column or row without clamping first would overflow.
    EXPECT_TRUE(board->CollectPiecesAround(Centre(2, 2), 2147483647, pieces, layers));
    EXPECT_EQ(pieces.size(), 8u);
    // A negative radius acts like 0 and yields just the piece under the point.
    EXPECT_TRUE(board->CollectPiecesAround(Centre(2, 2), -3, pieces, layers));
    EXPECT_EQ(pieces.size(), 1u);
    // A point off the board returns false and still empties the output, so a caller never sees the
    // previous area's pieces.
    EXPECT_FALSE(board->CollectPiecesAround({10, 10}, 1, pieces, layers));
    EXPECT_TRUE(pieces.empty());
    // The first and the last cell never count as layered cells.
    Build({"41"}, {".R"}, {"10"});
    EXPECT_TRUE(board->CollectPiecesAround(Centre(0, 0), 1, pieces, layers));
    EXPECT_TRUE(layers.empty());
    Build({"144"}, {"R.."}, {"011"});
    EXPECT_TRUE(board->CollectPiecesAround(Centre(1, 0), 1, pieces, layers));
    // Cells 1 and 2 are both empty and layered and both within reach, but 2 is the last cell of
    // the board, so only 1 is listed.
    EXPECT_EQ(layers, std::set<int>{1});
}

TEST_F(CellHitsTest, ABonusUsePlaysItsAcceptedAnimationAndFirstParticleAtThePoint) {
    FakeParticles particles;
    particles.known = {"spark"};
    Build({"1"}, {"R"});
    THidingObjectDesc& bomb = Declare("bomb");
    bomb.states.resize(1);
    bomb.states[0].particles_array.resize(1);
    bomb.states[0].particles_array[0].particle = "spark";
    board->PlayBonusUseEffects(&bomb, {300, 200});
    ASSERT_EQ(board->pointAnimations.size(), 1u);
    EXPECT_EQ(board->pointAnimations[0].position, (engVector{300, 200}));
    EXPECT_EQ(GetAnimationManager().GetInstanceEntry(board->pointAnimations[0].animation)->decl->parts.at(0), "gone");
    ASSERT_EQ(board->runningEmitters.size(), 1u);
    const int emitter = board->runningEmitters[0];
    EXPECT_TRUE(particles.IsWorking(emitter));
    EXPECT_EQ(particles.positions[emitter], (engVector{300, 200}));
    // A null description is accepted and adds no animation.
    board->PlayBonusUseEffects(nullptr, {1, 1});
    EXPECT_EQ(board->pointAnimations.size(), 1u);
    // The board belongs to the fixture and would outlive the local FakeParticles, so it is
    // released here, while the particles can still be asked about the emitter.
    board.reset();  // the board lets go of its emitters
    EXPECT_FALSE(particles.working.count(emitter));
}

TEST_F(CellHitsTest, ObjectsStandingOnPiecesAreFoundUnlessHiddenOrKeptOutOfTheSweep) {
    Build({"111"}, {"R.."});
    // Two pieces that lost their cells to new ones stand where those are.
    CMatch3WorldObject* keptOut = board->PlacePiece("green", 1);
    // This piece is in the same position as the one in cell 2, displaced by a new blue piece, so
    // the flag alone explains why it is not found.
    keptOut->outOfFindSweep = true;
    CMatch3WorldObject* swept = board->PlacePiece("yellow", 2);
    board->PlacePiece("blue", 1);
    board->PlacePiece("blue", 2);
    FakeWorldObject* onPiece = Object(Centre(0, 0), 1);
    FakeWorldObject* hidden = Object(Centre(0, 0), 1);
    hidden->hidden = true;
    // One unit off the cell's centre is already too far: the object has to stand where the piece
    // stands.
    FakeWorldObject* aside = Object(Centre(1, 0) + engVector{1, 0}, 1);
    board->ReportPiecesOverObjects();
    EXPECT_TRUE(Found(onPiece));
    // This sweep also calls the object's own found handler, unlike ReportUncoveredObjects, which
    // leaves foundCalls at 0.
    EXPECT_EQ(onPiece->foundCalls, 1);
    EXPECT_TRUE(Found(swept));
    EXPECT_FALSE(Found(hidden));
    EXPECT_FALSE(Found(aside));
    EXPECT_FALSE(Found(keptOut));
    EXPECT_FALSE(Found(At(1, 0)));
    // Not while a line is dragged.
    FakeWorldObject* later = Object(Centre(2, 0), 1);
    // The object stands on the blue piece of cell 2 just as the first one stood on the red piece,
    // so the dragged line is the only thing that holds it back.
    board->lineState = 1;
    board->ReportPiecesOverObjects();
    EXPECT_FALSE(Found(later));
}

TEST_F(CellHitsTest, ObjectsAboveTheBoardOnUncoveredCellsAreFoundOnceAndStayInPlace) {
    Build({"121"}, {"R.B"}, {"010"});
    FakeWorldObject* uncovered = Object(Centre(0, 0), 2);
    FakeWorldObject* covered = Object(Centre(1, 0), 3);
    FakeWorldObject* low = Object(Centre(2, 0), 1);
    FakeWorldObject* outside = Object({10, 10}, 2);
    board->ReportUncoveredObjects();
    // The second call checks that an object still standing in the game's list is not entered in
    // the found list again.
    board->ReportUncoveredObjects();
    EXPECT_TRUE(Found(uncovered));
    EXPECT_EQ(registry.FoundList().size(), 1u);
    EXPECT_EQ(uncovered->foundCalls, 0);
    EXPECT_TRUE(registry.FindGameEntry(0, 0, &game)->objects.contains(uncovered));
    // Its layer, 3, is high enough, but its cell is of kind 2 and still covered; the lamp in cell
    // 2 has the opposite case, a free cell but too low a layer.
    EXPECT_FALSE(Found(covered));
    EXPECT_FALSE(Found(low));
    EXPECT_FALSE(Found(outside));
}

TEST_F(CellHitsTest, AnUncoveredPieceIsFoundUnlessItShowsNoImageAFreedLayerOrItsRemoval) {
    struct Case {
        int look;
        bool found;
    };
    const Case cases[] = {{CMatch3WorldObject::ModeBaseDefault, true},
                          {CMatch3WorldObject::ModeBaseBlockNoImage, false},
                          {CMatch3WorldObject::ModeBlockedFree, false},
                          {CMatch3WorldObject::ModeAccepted, false},
                          {CMatch3WorldObject::ModeBlockedNoImageFree, true}};
    for (const Case& c : cases) {
        // Each look gets a new board and piece, so a find under one look cannot carry over to the
        // next.
        Build({"1"}, {"R"});
        CMatch3WorldObject* piece = At(0, 0);
        piece->layer = 2;  // above the board
        piece->SetMode(c.look);
        board->ReportUncoveredObjects();
        EXPECT_EQ(Found(piece), c.found) << c.look;
    }
}

TEST_F(CellHitsTest, FoundPiecesCountForTheirTypeOnlyWhileScoring) {
    Build({"111"}, {"RRG"});
    // Only red has a counter. Of the two red pieces, the one removed before scoring is switched on
    // is not counted, which leaves found at 1.
    board->findCounters["red"] = {0, 2};
    board->RemoveCell(0, false);
    EXPECT_EQ(board->findCounters["red"].found, 0);
    board->scoring = true;
    board->RemoveCell(1, false);
    board->RemoveCell(2, false);
    EXPECT_EQ(board->findCounters["red"].found, 1);
    // The green removal must not create a counter. The check uses count because operator[] would
    // insert the very entry it looks for.
    EXPECT_FALSE(board->findCounters.count("green"));
}

}  // namespace
