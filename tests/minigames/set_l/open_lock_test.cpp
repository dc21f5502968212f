// The lock with sockets (27) on the harness: which groups open it, a piece sent home from a filled
// socket or dropped on one, the spin home at its rate and the spin from a miss at the piece's own
// home, the carried piece drawn on top, a filled socket drawn, the reset and the saved text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/set_l/OpenLockGame.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {

constexpr int kOpenLockType = 27;
// Sockets 0 and 1, pieces 2 and 3 of group 2, piece 4 of group 3.
const engVector kLockSocket[] = {{100, 40}, {200, 40}};
const engVector kLockPiece[] = {{}, {}, {100, 140}, {200, 140}, {300, 140}};

}  // namespace

class OpenLockTest : public SetLGameTest<COpenLockGame> {
protected:
    void SetUp() override {
        SetLGameTest<COpenLockGame>::SetUp();
        COpenLockGame::s_vLastMiss = {};
    }
    void TearDown() override { COpenLockGame::s_vLastMiss = {}; }
    // A click on piece i, then one on socket s: the piece's centre comes over the socket's.
    void Fill(int piece, int socket) {
        Click(kLockPiece[piece]);
        Click(kLockSocket[socket]);
    }
};

TEST_F(OpenLockTest, EverySocketFilledByOneGroupOtherThan0Opens) {
    struct Case {
        int first, second;
        bool opens;
    };
    for (const Case& c : {Case{2, 2, true}, Case{2, 3, false}, Case{0, 0, false}, Case{3, 3, true}}) {
        TWordsDesc description = set_l_fixture::LockDescription();
        description.Sprites_Desc_States[2].mutex = c.first;
        description.Sprites_Desc_States[3].mutex = c.second;
        ASSERT_TRUE(Make(kOpenLockType, description));
        Fill(2, 0);
        EXPECT_FALSE(game->completeFlag) << "one socket of two";
        EXPECT_TRUE(Piece(0).visible) << "the filled socket shows";
        EXPECT_FALSE(Piece(2).visible) << "the piece is in it";
        EXPECT_EQ(Count("setl_fill"), 1);
        Click(kLockPiece[3]);
        Press(kLockSocket[1], true);  // the drop, seen in its own frame
        EXPECT_EQ(game->m_vPlaced.size(), 2u) << c.first << " " << c.second;
        EXPECT_EQ(game->completeFlag, c.opens) << c.first << " " << c.second;
        Press(kLockSocket[1], false);
        if (c.opens) EXPECT_GE(FramesUntilClosed(*harness), 0);
    }
}

TEST_F(OpenLockTest, AFilledSocketSendsItsPieceHomeAndADropOnItSpinsTheCarriedPieceBack) {
    ASSERT_TRUE(Make(kOpenLockType, set_l_fixture::LockDescription()));
    Fill(2, 0);
    // Piece 3 set down over the filled socket 0: a miss there.
    Click(kLockPiece[3]);
    Click(kLockSocket[0]);
    EXPECT_EQ(game->m_nState, COpenLockGame::kReturning);
    EXPECT_EQ(COpenLockGame::s_vLastMiss, kLockSocket[0]);
    EXPECT_EQ(game->m_vPlaced.size(), 1u);
    // One frame turns it by 25.132742 / (d x 0.5), d the flight from the miss to its home.
    const float turn = 25.132742f / ((kLockPiece[3] - kLockSocket[0]).Length() * 0.5f);
    const float before = Piece(3).m_fAngle;
    harness->frame();
    EXPECT_NEAR(Piece(3).m_fAngle - before, turn, 1e-4f);
    harness->frames(40);
    EXPECT_EQ(Piece(3).position, kLockPiece[3]);
    EXPECT_EQ(Piece(3).m_fAngle, 0.0f) << "home unturned";
    EXPECT_EQ(Count("setl_home"), 1);
    EXPECT_EQ(game->m_nState, COpenLockGame::kIdle);
    // A click on the filled socket: the socket hides and its piece flies home.
    Click(kLockSocket[0]);
    EXPECT_FALSE(Piece(0).visible);
    EXPECT_TRUE(Piece(2).visible);
    EXPECT_TRUE(game->m_vPlaced.empty());
    harness->frames(40);
    EXPECT_EQ(Piece(2).position, kLockPiece[2]);
    EXPECT_EQ(Count("setl_home"), 2);
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(OpenLockTest, AFlightFromAMissAtThePiecesOwnHomeDoesNotTurn) {
    ASSERT_TRUE(Make(kOpenLockType, set_l_fixture::LockDescription()));
    Fill(2, 0);
    COpenLockGame::s_vLastMiss = kLockPiece[2];
    Click(kLockSocket[0]);
    ASSERT_EQ(game->m_nState, COpenLockGame::kReturning);
    for (int frame = 0; frame < 40 && game->m_nState == COpenLockGame::kReturning; ++frame) {
        harness->frame();
        ASSERT_TRUE(std::isfinite(Piece(2).m_fAngle));
        EXPECT_EQ(Piece(2).m_fAngle, 0.0f) << "no length to share the turn over";
    }
    EXPECT_EQ(Piece(2).position, kLockPiece[2]);
    EXPECT_EQ(game->m_nState, COpenLockGame::kIdle);
}

TEST_F(OpenLockTest, TheCarriedPieceIsDrawnOnTopAndAFilledSocketShows) {
    ASSERT_TRUE(Make(kOpenLockType, set_l_fixture::LockDescription()));
    Sprite* piece = Image(Piece(2), TSpriteStates::kStatesList);
    Sprite* socket = Image(Piece(0), TSpriteStates::kStatesList);
    harness->frame();
    EXPECT_FALSE(DrawnNear(socket, kLockSocket[0])) << "an empty socket is hidden";
    Click(kLockPiece[2]);
    // Carried over piece 4's place: drawn after piece 4.
    const engVector over{300, 140};
    Press(over, false);
    ASSERT_EQ(game->m_pDragSprite, &Piece(2));
    const std::vector<engVector> drawn = DrawnAt(piece);
    ASSERT_FALSE(drawn.empty());
    EXPECT_NEAR(drawn.back().x, set_l_fixture::OnScreen(over).x, 0.6f) << "the carried piece comes last";
    EXPECT_NEAR(drawn.back().y, set_l_fixture::OnScreen(over).y, 0.6f);
    Click(kLockSocket[0]);
    EXPECT_TRUE(DrawnNear(socket, kLockSocket[0])) << "the filled socket shows";
    EXPECT_FALSE(DrawnNear(piece, kLockSocket[0])) << "the piece in it is not drawn";
}

TEST_F(OpenLockTest, TheResetEmptiesTheSocketsAndTheStateIsTheWordGamesEmptyOne) {
    ASSERT_TRUE(Make(kOpenLockType, set_l_fixture::LockDescription()));
    const MiniGameTexts start = harness->save();
    Fill(2, 0);
    Click(kLockPiece[3]);
    harness->reset();
    EXPECT_FALSE(Piece(0).visible);
    EXPECT_TRUE(Piece(2).visible);
    EXPECT_EQ(Piece(2).position, kLockPiece[2]);
    EXPECT_EQ(game->m_pDragSprite, nullptr);
    EXPECT_TRUE(game->m_vPlaced.empty());
    EXPECT_EQ(game->m_nState, COpenLockGame::kIdle);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(saved.texts[0], start.texts[0]);
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><fields size=\"0\"/><findings size=\"0\"/><indicies size=\"0\"/></Serialize>") << saved.texts[0];
}
