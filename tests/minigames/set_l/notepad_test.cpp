// The notepad pages (29) on the harness: only the current page drawn, the buttons turning pages with
// their sound and shown only where there is a page to turn to, one page without buttons, never
// complete, the first page after a restart.
#include <gtest/gtest.h>

#include <string>

#include "minigames/set_l/NotePadGame.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kNotePadType = 29;
// The page lies between its two buttons, 100 to either side. kNoteAway is a point clear of all
// three, where the pointer can rest without being over a button.
const engVector kNotePage{200, 100}, kNotePrevious{100, 100}, kNoteNext{300, 100}, kNoteAway{500, 300};
}  // namespace

class NotePadTest : public SetLGameTest<CNotePadGame> {
protected:
    // The pointer comes onto the button (over), then a click on it.
    void Turn(const engVector& button) {
        // Starting away from the buttons with the button up gives each turn the same beginning,
        // even when the same button is used twice in a row.
        Press(kNoteAway, false);
        Click(button);
        Click(button);
    }
    // Which pages were drawn last frame.
    std::vector<int> PagesShown() {
        std::vector<int> shown;
        // Every page is tested, not just the current one, so comparing with a one-element list
        // fails both when no page is drawn and when a second one shows through.
        for (int i = 0; i < static_cast<int>(game->m_vPages.size()); ++i)
            if (ShownNear(Image(*game->m_vPages[static_cast<size_t>(i)], TSpriteStates::kStatesList), kNotePage))
                shown.push_back(i);
        return shown;
    }
};

TEST_F(NotePadTest, TheButtonsTurnThePagesAndShowOnlyWhereAPageLies) {
    ASSERT_TRUE(Make(kNotePadType, set_l_fixture::NotePadDescription(3)));
    ASSERT_EQ(game->m_vPages.size(), 3u);
    // PagesShown reads what was last drawn, so a frame has to run before the first look.
    harness->frame();
    EXPECT_EQ(PagesShown(), std::vector<int>{0});
    EXPECT_FALSE(game->m_pPrevButton->visible) << "nothing before the first page";
    EXPECT_EQ(game->m_pPrevButton->m_nLook, CTemplateMiniGame::kLookFinished);
    EXPECT_TRUE(game->m_pNextButton->visible);
    Turn(kNotePrevious);
    EXPECT_EQ(game->m_nPage, 0) << "a hidden, disabled button turns nothing";
    EXPECT_EQ(Count("setl_page"), 0);
    struct Step {
        engVector button;
        int page;
        bool previous, next;
    };
    // From page 0 the four turns lead to 1, 2, 2 and 1. The third presses the next button on the
    // last page, where it is hidden, and the page must stay.
    for (const Step& s : {Step{kNoteNext, 1, true, true}, Step{kNoteNext, 2, true, false}, Step{kNoteNext, 2, true, false},
                          Step{kNotePrevious, 1, true, true}}) {
        Turn(s.button);
        EXPECT_EQ(game->m_nPage, s.page);
        EXPECT_EQ(PagesShown(), std::vector<int>{s.page}) << "only the current page";
        EXPECT_EQ(game->m_pPrevButton->visible, s.previous) << s.page;
        EXPECT_EQ(game->m_pNextButton->visible, s.next) << s.page;
        EXPECT_EQ(game->m_pNextButton->m_nLook == CTemplateMiniGame::kLookFinished, !s.next);
    }
    EXPECT_EQ(Count("setl_page"), 3) << "one sound a turn; the hidden next button at the last page took no click";
    EXPECT_FALSE(game->IsComplete());
    EXPECT_FALSE(game->IsFinished());
}

TEST_F(NotePadTest, OnePageShowsNoButtonsAndARestartOpensTheFirstPage) {
    ASSERT_TRUE(Make(kNotePadType, set_l_fixture::NotePadDescription(1)));
    harness->frame();
    EXPECT_FALSE(game->m_pPrevButton->visible);
    EXPECT_FALSE(game->m_pNextButton->visible);
    EXPECT_FALSE(ShownNear(Image(*game->m_pNextButton, TSpriteStates::kStatesList), kNoteNext));
    ASSERT_TRUE(Make(kNotePadType, set_l_fixture::NotePadDescription(3)));
    // Leaving page 0 first gives the check after the reopening its meaning: a kept page would show
    // as 1.
    Turn(kNoteNext);
    ASSERT_EQ(game->m_nPage, 1);
    const MiniGameTexts saved = harness->save();
    ASSERT_TRUE(harness->reopen(saved));
    // The pointer is taken again from the harness, since the one held dates from before the
    // reopening.
    game = dynamic_cast<CNotePadGame*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_nPage, 0) << "nothing is kept";
    harness->frames(kGateFrames);
    EXPECT_EQ(PagesShown(), std::vector<int>{0});
    EXPECT_GE(harness->skip(), 0) << "the skip closes it";
}
