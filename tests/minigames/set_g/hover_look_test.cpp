// The pointer resting on a piece, the button up, gives it its pointed look ("States" image 2), and
// leaving it gives the normal look (image 1) back: the set G games whose pieces take their looks
// straight from "States" (the row games and those whose first piece starts in another look aside).
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

using SetGHoverLook = SetGGameTest<CTemplateMiniGame>;

TEST_F(SetGHoverLook, ARestingPointerShowsImageTwoAndLeavingShowsImageOne) {
    for (const int type : {205, 215, 218, 221, 222, 224, 229, 230, 233}) {
        SCOPED_TRACE(type);
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr);
        ASSERT_FALSE(fixture->clicks.empty());
        ASSERT_NE(MakeGame(type, *fixture), nullptr);
        const engVector at = fixture->clicks.front();
        TSpriteStates* piece = game->FindVisibleSpriteAt(at);
        ASSERT_NE(piece, nullptr) << "the fixture's first click lies on a piece";
        const std::vector<class Sprite*>& looks = piece->m_vImages[TSpriteStates::kStatesList];
        ASSERT_GE(looks.size(), 3u);
        ASSERT_NE(looks[1], looks[2]) << "the fixture gives the pointed look its own picture";
        harness->move(at.x, at.y);
        harness->frames(2);
        EXPECT_EQ(looks[0], looks[2]) << "under the resting pointer";
        harness->move(100, 700);
        harness->frames(2);
        EXPECT_EQ(looks[0], looks[1]) << "after the pointer left";
    }
}

}  // namespace
