// The pieces on a network of paths (238) on the harness: a pick with one free node sending the
// piece at once, a target chosen among several, the network mode's refusal of a path through a held
// node, a free node no path joins, the flip mode's count of moves and a flip turning the other way
// below 0, a save in mid-travel, a dense network's bounded set-up, the drawing order of the pieces,
// the state text of every "brush" and the reset.
#include <chrono>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_f/MoveInPath5.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kPathNetworkType = 238;
namespace f = set_f_fixture;
using PathNetworkGame = CMoveInPath_5;
// The list places of the fixture: nodes 1 to 3, waypoint 50, pieces 11 and 12.
constexpr size_t kPathNode1 = 0, kPathNode3 = 2, kPathPiece11 = 4, kPathPiece12 = 5;

class PathNetworkTest : public SetFTest<PathNetworkGame> {
protected:
    void UntilStill(int cap = 200) {
        for (int i = 0; i < cap && !Closed() &&
                        (game->m_nPhase == PathNetworkGame::kPhaseMoving || game->m_nPhase == PathNetworkGame::kPhaseTurning);
             ++i)
            harness->frame();
    }
    // The piece on node 1 sent to node 4 (at (100, 200)), its travel played out.
    void SendPieceToFourthNode() {
        Click({0, 0});
        harness->frame();
        Click({100, 200});
        for (int i = 0; i < 100 && game->m_nPhase == PathNetworkGame::kPhaseMoving; ++i) harness->frame();
    }
    // Node 4 (colour 0) at (100, 200), linked with the waypoint: two free nodes.
    static TWordsDesc WithFourthNode(TWordsDesc d) {
        TSpriteStates four = d.Sprites_Desc_States[kPathNode1];
        four.id = 4;
        four.paint = 0;
        four.position = {100, 200};
        d.Sprites_Desc_States[3].vector_int.push_back(4);
        d.Sprites_Desc_States.insert(d.Sprites_Desc_States.begin() + 4, four);
        return d;
    }
};

TEST_F(PathNetworkTest, WithOneFreeNodeAPickSendsThePieceThereAlongThePath) {
    ASSERT_TRUE(Make(kPathNetworkType, f::PathNetworkDescription()));
    Click({0, 0});
    harness->frame();
    ASSERT_EQ(game->m_nPhase, PathNetworkGame::kPhaseMoving) << "no second click";
    EXPECT_EQ(Sprite(kPathPiece11).brush, 3);
    EXPECT_EQ(PathNetworkGame::Occupant(Sprite(kPathNode3)), &Sprite(kPathPiece11));
    EXPECT_EQ(PathNetworkGame::Occupant(Sprite(kPathNode1)), nullptr);
    // Along the path: first to the waypoint at (100, 0), then down to the node.
    harness->frames(5);
    EXPECT_EQ(Sprite(kPathPiece11).position.y, 0);
    EXPECT_GT(Sprite(kPathPiece11).position.x, 30);
    UntilStill();
    EXPECT_EQ(Sprite(kPathPiece11).position, (engVector{100, 100}));
    EXPECT_GE(CountSound(*harness, "f_travel"), 1);
    EXPECT_FALSE(Completed()) << "a piece off its colour";
}

TEST_F(PathNetworkTest, TheSolvingMovesWinAndTheLowerPieceIsDrawnLast) {
    ASSERT_TRUE(Make(kPathNetworkType, f::PathNetworkDescription()));
    Click({0, 0});
    UntilStill();
    Click({200, 0});
    UntilStill();
    // Piece 11 at (100, 100) lies lower than piece 12 at (0, 0): it is drawn over it.
    harness->frame();
    int drawn11 = -1, drawn12 = -1, index = 0;
    const ::Sprite* look11 = Sprite(kPathPiece11).m_vImages[TSpriteStates::kStatesList][0];
    const ::Sprite* look12 = Sprite(kPathPiece12).m_vImages[TSpriteStates::kStatesList][0];
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (draw.call.handle == look11->GetTexture()) drawn11 = index;
        if (draw.call.handle == look12->GetTexture()) drawn12 = index;
        ++index;
    }
    ASSERT_GE(drawn11, 0);
    ASSERT_GE(drawn12, 0);
    EXPECT_GT(drawn11, drawn12);
    EXPECT_TRUE(DrawnAt(Sprite(kPathPiece11), 0, {100, 100}));
    Click({100, 100});
    UntilStill();
    harness->frames(3);
    EXPECT_TRUE(Completed());
    EXPECT_GE(CountSound(*harness, "f_win"), 1);
}

TEST_F(PathNetworkTest, WithTwoFreeNodesTheClickedOneIsTheTarget) {
    ASSERT_TRUE(Make(kPathNetworkType, WithFourthNode(f::PathNetworkDescription())));
    Click({0, 0});
    harness->frame();
    EXPECT_EQ(game->m_nPhase, PathNetworkGame::kPhaseChooseNode);
    EXPECT_EQ(Sprite(kPathNode3).m_nImage, PathNetworkGame::kImageOffered);
    Click({100, 200});
    UntilStill();
    EXPECT_EQ(Sprite(kPathPiece11 + 1).brush, 4);
    EXPECT_EQ(Sprite(kPathPiece11 + 1).position, (engVector{100, 200}));
    EXPECT_NE(Sprite(kPathNode3).m_nImage, PathNetworkGame::kImageOffered) << "the offers end";
    // A second pick of the same piece puts it down again.
    Click({100, 200});
    Click({100, 200});
    EXPECT_EQ(game->m_nPhase, PathNetworkGame::kPhasePlay);
    EXPECT_EQ(game->m_pActiveItem, nullptr);
}

// The network mode on a row: node 1 (0, 0) - node 2 (200, 0) - node 3 (100, 100), each linked to
// the next; node 4 at (100, 200) linked to node 1. Piece 11 on node 1, piece 12 on node 2.
TWordsDesc PathNetworkRow() {
    TWordsDesc d = f::PathNetworkDescription();
    d.CheckButtonNeed = true;
    d.Sprites_Desc_States[0].vector_int = {2, 4};
    d.Sprites_Desc_States[1].vector_int = {1, 3};
    d.Sprites_Desc_States[2].vector_int = {2};
    d.Sprites_Desc_States[3].vector_int.clear();
    TSpriteStates four = d.Sprites_Desc_States[0];
    four.id = 4;
    four.position = {100, 200};
    four.vector_int = {1};
    d.Sprites_Desc_States.push_back(four);
    return d;
}

TEST_F(PathNetworkTest, TheNetworkModeRefusesAPathThroughAHeldNode) {
    ASSERT_TRUE(Make(kPathNetworkType, PathNetworkRow()));
    Click({0, 0});
    harness->frame();
    ASSERT_EQ(game->m_nPhase, PathNetworkGame::kPhaseChooseNode);
    EXPECT_NE(Sprite(kPathNode3).m_nImage, PathNetworkGame::kImageOffered) << "past piece 12: not offered";
    EXPECT_EQ(Sprite(6).m_nImage, PathNetworkGame::kImageOffered) << "node 4 is offered";
    Click({100, 100});
    EXPECT_EQ(game->m_nPhase, PathNetworkGame::kPhasePlay) << "refused";
    EXPECT_EQ(Sprite(kPathPiece11).brush, 1);
    EXPECT_EQ(Sprite(kPathPiece11).position, (engVector{0, 0}));
    // Piece 12 next to node 3 goes there.
    Click({200, 0});
    harness->frame();
    Click({100, 100});
    UntilStill();
    EXPECT_EQ(Sprite(kPathPiece12).brush, 3);
}

TEST_F(PathNetworkTest, AFreeNodeThatNoPathJoinsIsRefused) {
    TWordsDesc d = f::PathNetworkDescription();
    d.Sprites_Desc_States[2].vector_int.clear();
    d.Sprites_Desc_States[3].vector_int = {1, 2};
    ASSERT_TRUE(Make(kPathNetworkType, d));
    Click({0, 0});
    harness->frames(3);
    EXPECT_EQ(game->m_nPhase, PathNetworkGame::kPhasePlay);
    EXPECT_EQ(Sprite(kPathPiece11).brush, 1);
    EXPECT_EQ(PathNetworkGame::Occupant(Sprite(kPathNode1)), &Sprite(kPathPiece11));
    EXPECT_EQ(PathNetworkGame::Occupant(Sprite(kPathNode3)), nullptr);
}

TEST_F(PathNetworkTest, TheFlipModeNeedsTheMovesTheStartingFaceAsksFor) {
    // Piece 11 (colour 2) alone, nodes 1 and 3 of colour 0, node 2 of colour 2.
    struct Case {
        const char* name;
        bool faceDown;
        std::vector<engVector> targets;
        bool wins;
    } const cases[] = {
        {"face up, one move", false, {{200, 0}}, false},
        {"face up, two moves", false, {{100, 100}, {200, 0}}, true},
        {"face down, one move", true, {{200, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWordsDesc d = f::PathNetworkDescription();
        d.type_no_demo = true;
        d.Sprites_Desc_States.pop_back();
        d.Sprites_Desc_States[0].paint = d.Sprites_Desc_States[2].paint = 0;
        d.Sprites_Desc_States[kPathPiece11].accept_good_state = c.faceDown;
        ASSERT_TRUE(Make(kPathNetworkType, d));
        EXPECT_NEAR(Sprite(kPathPiece11).m_fAngle, c.faceDown ? 3.1415927f : 0.0f, 1e-5);
        engVector at{0, 0};
        for (const engVector& target : c.targets) {
            Click(at);
            harness->frame();
            Click(target);
            UntilStill();
            at = target;
        }
        EXPECT_EQ(game->m_nPhase == PathNetworkGame::kPhaseSolved || Completed(), c.wins);
        if (!Closed()) EXPECT_EQ(Sprite(kPathPiece11).accept_good_state, c.faceDown == (c.targets.size() % 2 == 0));
    }
}

TEST_F(PathNetworkTest, AFlipTurnsAtItsSpeedWithTheTravelSoundPlayingOnAndNoSpeedTurnsAtOnce) {
    TWordsDesc d = WithFourthNode(f::PathNetworkDescription());
    d.type_no_demo = true;
    ASSERT_TRUE(Make(kPathNetworkType, d));
    SendPieceToFourthNode();
    ASSERT_EQ(game->m_nPhase, PathNetworkGame::kPhaseTurning);
    ISoundService* sounds = GetMediaServices().sound;
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->IsPlayingName("f_travel")) << "the flip mode leaves the travel sound playing";
    harness->frames(6);  // 12 radians a second: about 1.2 after six frames
    EXPECT_NEAR(Sprite(kPathPiece11 + 1).m_fAngle, 1.2f, 0.1f);
    d.type_no_demo = false;
    ASSERT_TRUE(Make(kPathNetworkType, d));
    Click({0, 0});
    harness->frame();
    Click({100, 200});
    ASSERT_TRUE(GetMediaServices().sound->IsPlayingName("f_travel"));
    for (int i = 0; i < 100 && game->m_nPhase == PathNetworkGame::kPhaseMoving; ++i) harness->frame();
    EXPECT_FALSE(GetMediaServices().sound->IsPlayingName("f_travel")) << "the normal mode stops it at the arrival";
    d.type_no_demo = true;
    d.arroy_rotation = 0;
    ASSERT_TRUE(Make(kPathNetworkType, d));
    SendPieceToFourthNode();
    harness->frame();
    EXPECT_EQ(game->m_nPhase, PathNetworkGame::kPhasePlay);
    EXPECT_NEAR(Sprite(kPathPiece11 + 1).m_fAngle, 3.1415927f, 1e-5);
}

TEST_F(PathNetworkTest, AFlipOfASpeedBelow0TurnsTheOtherWayRound) {
    TWordsDesc d = WithFourthNode(f::PathNetworkDescription());
    d.type_no_demo = true;
    d.arroy_rotation = -12;
    ASSERT_TRUE(Make(kPathNetworkType, d));
    SendPieceToFourthNode();
    ASSERT_EQ(game->m_nPhase, PathNetworkGame::kPhaseTurning);
    harness->frames(6);  // 12 radians a second the other way: about -1.2 after six frames
    EXPECT_NEAR(Sprite(kPathPiece11 + 1).m_fAngle, -1.2f, 0.1f);
    UntilStill();
    EXPECT_NEAR(Sprite(kPathPiece11 + 1).m_fAngle, 3.1415927f, 1e-5) << "face down, its target";
    EXPECT_TRUE(Sprite(kPathPiece11 + 1).accept_good_state);
}

TEST_F(PathNetworkTest, ASaveInMidTravelStoresTheNewNodeAndARestorePutsThePieceThere) {
    ASSERT_TRUE(Make(kPathNetworkType, f::PathNetworkDescription()));
    Click({0, 0});
    harness->frames(2);
    ASSERT_EQ(game->m_nPhase, PathNetworkGame::kPhaseMoving);
    EXPECT_EQ(SavedRaw(), "<Serialize><int_array size=\"6\"><param>0</param><param>0</param><param>0</param><param>0</param>"
                          "<param>3</param><param>2</param></int_array></Serialize>");
    EXPECT_EQ(Sprite(kPathPiece11).position, (engVector{100, 100})) << "the travel was finished first";
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<PathNetworkGame*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_EQ(Sprite(kPathPiece11).position, (engVector{100, 100}));
    EXPECT_EQ(PathNetworkGame::Occupant(Sprite(kPathNode3)), &Sprite(kPathPiece11));
    EXPECT_EQ(PathNetworkGame::Occupant(Sprite(kPathNode1)), nullptr);
    harness->reset();
    EXPECT_EQ(Sprite(kPathPiece11).position, (engVector{0, 0}));
    EXPECT_EQ(Sprite(kPathPiece11).brush, 1);
    EXPECT_FALSE(game->LoadState("<<"));
    EXPECT_FALSE(game->LoadState(nullptr));
}

TEST_F(PathNetworkTest, TheStateTextHoldsEveryBrush) {
    // A piece on node 5 and the node: 5 and 0.
    TWordsDesc d = f::PathNetworkDescription();
    TSpriteStates piece = d.Sprites_Desc_States[kPathPiece11], node = d.Sprites_Desc_States[kPathNode1];
    piece.sequence = 5;
    node.id = 5;
    node.vector_int.clear();
    d.Sprites_Desc_States = {piece, node};
    ASSERT_TRUE(Make(kPathNetworkType, d));
    EXPECT_EQ(SavedRaw(), "<Serialize><int_array size=\"2\"><param>5</param><param>0</param></int_array></Serialize>");
    EXPECT_EQ(Sprite(0).position, node.position);
}

TEST_F(PathNetworkTest, ADenseNetworkSetsUpWithinASecond) {
    // Forty waypoints each linked to every other and to both nodes.
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network);
        TWordsDesc d = f::PathNetworkDescription();
        d.CheckButtonNeed = network;
        d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin() + 2, d.Sprites_Desc_States.begin() + 4);
        std::vector<int> all;
        for (int i = 0; i < 40; ++i) all.push_back(100 + i);
        d.Sprites_Desc_States[0].vector_int = d.Sprites_Desc_States[1].vector_int = all;
        all.push_back(1);
        all.push_back(2);
        for (int i = 0; i < 40; ++i) {
            TSpriteStates waypoint;
            waypoint.id = 100 + i;
            waypoint.vector_int = all;
            d.Sprites_Desc_States.push_back(waypoint);
        }
        ASSERT_TRUE(Make(kPathNetworkType, d, 1));
        // The set-up again, timed alone (the harness's own start is not the game's).
        const auto start = std::chrono::steady_clock::now();
        game->InitFromDescription(game->DescriptionName());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 1.0);
        EXPECT_LE(game->m_vPaths.size(), PathNetworkGame::kMostPaths);
        int logged = 0;
        for (const std::string& line : harness->log())
            if (line.find("too many paths") != std::string::npos) ++logged;
        EXPECT_EQ(logged, 1);
    }
}

}  // namespace
