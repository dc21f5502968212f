// The word search: a reversed selection in capitals finds a listed word, the directions a line may
// take, letters in order of distance, the find count's limit on the list, a saved state with fewer
// letter lists than words, letters beyond the text, and a solve script.
#include "core/EventManager.h"
#include "flow/ScoreCounter.h"
#include "game/minigames/FindWords.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "tests/minigames/field/FieldGameTesting.h"

namespace {

using namespace field_testing;
using field_fixture::WordSearch;

std::vector<std::wstring> ListedWords(const CFindWords& game) {
    std::vector<std::wstring> words;
    if (game.findListBox)
        for (const auto& item : game.findListBox->items) words.push_back(item->text);
    return words;
}

MiniGameFixture WithLetters(MiniGameFixture fixture, const std::string& letters) {
    std::string& file = fixture.files["data/Maps/harness/Subs/words.xml"];
    const size_t at = file.find("catdogsun");
    file.replace(at, 9, letters);
    return fixture;
}

TEST(WordSearchSelection, ACapitalWordSelectedBackwardsFindsItsListedWord) {
    MiniGameHarness harness;
    auto* game = MakeField<CFindWords>(harness, 11, WithLetters(WordSearch(), "TACdogsun"));
    ASSERT_NE(game, nullptr);
    GiveMainGameTime();
    const int before = GetScoreCounter().score;
    ClickCell(harness, 0, 0, 3);
    ClickCell(harness, 2, 0, 3);
    ASSERT_EQ(game->foundWords.count("TAC"), 1u);
    EXPECT_EQ(game->foundWords.at("TAC"), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(ListedWords(*game), (std::vector<std::wstring>{L"dog", L"sun"}));
    EXPECT_EQ(GetScoreCounter().score - before, 3 * 10);
    EXPECT_EQ(harness.sounds().back(), "word_found");
    EXPECT_EQ(game->GetProgressText(), "(1/3)");
}

TEST(WordSearchSelection, ALineRunsAlongARowAColumnOrADiagonalOnly) {
    CFindWords game;
    game.puzzle.field_data.width = game.puzzle.field_data.height = 240;
    game.puzzle.field_data.segments = 9;
    const std::pair<float, bool> cases[] = {
        {0.0f, true},         {0.0499f, true},    {0.0501f, false},  {0.7853982f, true},  // 45 degrees
        {0.5235988f, false},                                                            // 30 degrees
        {1.5707964f, true},   {-0.7853982f, true}, {2.3561945f, true}, {-2.3561945f, true},
        {3.1415927f, true},   {-3.1415927f, false},  // a leftward line: only +pi is in a window
        {1.0f, false},
    };
    for (const auto& [angle, accepted] : cases) EXPECT_EQ(game.IsWordDirection(angle), accepted) << angle;
}

TEST(WordSearchSelection, LettersComeInOrderOfDistanceFromTheFirst) {
    struct Case {
        int from, to;
        std::vector<int> letters;
    };
    const Case cases[] = {{2, 0, {2, 1, 0}}, {8, 0, {8, 4, 0}}, {6, 0, {6, 3, 0}}, {0, 5, {}}};
    for (const Case& c : cases) {
        MiniGameHarness harness;
        auto* game = MakeField<CFindWords>(harness, 11, WordSearch());
        ASSERT_NE(game, nullptr);
        ClickCell(harness, c.from % 3, c.from / 3, 3);
        const engVector to = field_fixture::CellCentre(c.to % 3, c.to / 3, 3);
        harness.move(to.x, to.y);
        harness.frame();
        EXPECT_EQ(game->selection, c.letters) << c.from << " to " << c.to;
        EXPECT_EQ(game->selectionState, 1);
    }
}

TEST(WordSearchList, TheFindCountLimitsTheListedWords) {
    MiniGameHarness harness;
    auto* game = MakeField<CFindWords>(harness, 11, WordSearch("cat#1|dog#1|sun#1|tod#1|ant#1", 3));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(ListedWords(*game), (std::vector<std::wstring>{L"cat", L"dog", L"sun"}));
    ClickCell(harness, 0, 1, 3);
    ClickCell(harness, 2, 1, 3);  // "dog"
    EXPECT_EQ(ListedWords(*game), (std::vector<std::wstring>{L"cat", L"sun", L"tod"})) << "the next word moves up";
}

TEST(WordSearchSavedState, AFindingWithoutItsLetterListKeepsNoLetters) {
    CFindWords game;
    ASSERT_TRUE(game.LoadState("<Serialize><fields size=\"1\"><coords><x>0</x><y>0</y><i>0</i></coords></fields>"
                               "<findings size=\"2\"><action>cat</action><action>dog</action></findings>"
                               "<indicies size=\"1\"><iv><indicies size=\"3\"><param>0</param><param>1</param>"
                               "<param>2</param></indicies></iv></indicies></Serialize>"));
    EXPECT_EQ(game.foundWords.at("cat"), (std::set<int>{0, 1, 2}));
    ASSERT_EQ(game.foundWords.count("dog"), 1u);
    EXPECT_TRUE(game.foundWords.at("dog").empty());
    EXPECT_EQ(game.savedCells, (std::map<FieldCell, int>{{{0, 0}, 0}}));
    EXPECT_FALSE(game.LoadState("<Serialize><findings"));
}

TEST(WordSearchSavedState, ALetterBeyondTheTextIsNoLetter) {
    MiniGameHarness harness;
    auto* game = MakeField<CFindWords>(harness, 11, WithLetters(WordSearch(), "cat"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->LetterOf(2), L't');
    EXPECT_EQ(game->LetterOf(3), L'\0');
    EXPECT_EQ(game->LetterOf(-1), L'\0');
    // The first row still spells "cat"; the letters of the other rows read as none.
    ClickCell(harness, 0, 1, 3);
    ClickCell(harness, 2, 1, 3);
    EXPECT_TRUE(game->foundWords.empty());
    ClickCell(harness, 0, 0, 3);
    ClickCell(harness, 2, 0, 3);
    EXPECT_EQ(game->foundWords.count("cat"), 1u);
}

TEST(WordSearchPlay, FindingEveryWordCompletesAndAWrongLineDoesNot) {
    MiniGameHarness harness;
    auto* game = MakeField<CFindWords>(harness, 11, WordSearch());
    ASSERT_NE(game, nullptr);
    // A line of 30 degrees selects nothing; a column spells no listed word.
    harness.click(field_fixture::kLeft + 10, field_fixture::kTop + 10);
    harness.click(field_fixture::kLeft + 230, field_fixture::kTop + 130);
    ClickCell(harness, 0, 0, 3);
    ClickCell(harness, 0, 2, 3);
    EXPECT_TRUE(game->foundWords.empty());
    EXPECT_FALSE(game->IsFinished());
    for (int row : {0, 1, 2}) {
        ClickCell(harness, 2, row, 3);
        ClickCell(harness, 0, row, 3);
    }
    // The list is empty: the game answers finished and the flow closes its window.
    ASSERT_EQ(harness.game(), game);
    EXPECT_EQ(game->foundWords.size(), 3u);
    for (int frames = 0; harness.game() && frames < 600; ++frames) harness.frame();
    EXPECT_EQ(harness.game(), nullptr) << "the solved word search's window stays open";
}

TEST(WordSearchPlay, ARestoreInMidGameKeepsTheFoundWords) {
    MiniGameHarness harness;
    auto* game = MakeField<CFindWords>(harness, 11, WordSearch());
    ASSERT_NE(game, nullptr);
    ClickCell(harness, 0, 2, 3);
    ClickCell(harness, 2, 2, 3);  // "sun"
    ASSERT_EQ(game->foundWords.count("sun"), 1u);
    auto* restored = dynamic_cast<CFindWords*>(harness.restore(harness.save()));
    ASSERT_NE(restored, nullptr);
    harness.frames(2);
    EXPECT_EQ(restored->foundWords, (std::map<std::string, std::set<int>>{{"sun", {6, 7, 8}}}));
    EXPECT_EQ(ListedWords(*restored), (std::vector<std::wstring>{L"cat", L"dog"}));
}

}  // namespace

namespace {
int g_heard = 0;
void CountHeard(EventSender, uintptr_t) { ++g_heard; }
}  // namespace

// Set-up registers the help button and leaves the game's other registrations alone, and the help
// button's registration stays one however often the game is set up.
TEST(WordSearchSetUp, InitKeepsTheGamesOtherListeners) {
    MiniGameHarness harness;
    auto* game = MakeField<CFindWords>(harness, 11, WordSearch());
    ASSERT_NE(game, nullptr);
    const auto self = reinterpret_cast<uintptr_t>(game);
    const EventSender other = 0x5150;
    GetEventManager().AddListener(1, 77, other, self, CountHeard);
    g_heard = 0;
    ASSERT_TRUE(game->Init());
    ASSERT_TRUE(game->Init());
    GetEventManager().Update(0);
    GetEventManager().SendMessage(1, 77, other);
    EXPECT_EQ(g_heard, 1);
    CBaseGui* help = GetGuiManager().GetDialog(2, "minigame_help_button");  // of the game screen
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(GetEventManager().HasListener(0, 1, reinterpret_cast<EventSender>(help)));
    GetEventManager().RemoveListenersOf(self);
}
