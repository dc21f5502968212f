// The letter-swap word game: the shuffle, rows dealt in order, the selection rules, capitals, the
// progress text, a swap during a flight, a restored unknown word, the fade's speed, a game without
// a find count, short letter entries, and a restore in mid-game.
#include <algorithm>

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "flow/ScoreCounter.h"
#include "game/minigames/ReadWords.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "tests/minigames/field/FieldGameTesting.h"

namespace {

using namespace field_testing;
using field_fixture::kRowsLeft;
using field_fixture::kRowsTop;
using field_fixture::kRowsWidth;
using field_fixture::kTile;
using field_fixture::LetterSwap;

// The centre of tile `column` of row `row` holding `tiles` tiles.
engVector TileCentre(int row, int column, int tiles) {
    // A row is centred in the width of the rows, so its left edge depends on its tile count. With
    // 2 tiles the centre of tile 0 lies half a tile left of the middle. A wrong count shifts the
    // point by half a tile for each tile it is off.
    const float rowLeft = kRowsLeft + (kRowsWidth - static_cast<float>(tiles) * kTile) / 2;
    return {rowLeft + (static_cast<float>(column) + 0.5f) * kTile, kRowsTop + (static_cast<float>(row) + 0.5f) * kTile};
}

// `tiles` has to be the length of the word in that row, and `row` counts the rows still in play:
// once a row has left, the next one takes its number.
void ClickTile(MiniGameHarness& harness, int row, int column, int tiles) {
    const engVector at = TileCentre(row, column, tiles);
    harness.click(at.x, at.y);
}

// Swaps tiles until row 0 reads its word (selection sort by clicks), then lets its fade run out.
void SolveFirstRow(MiniGameHarness& harness, CReadWords& game) {
    // The word is copied, because row 0 is removed when its fade ends. Both sides are brought to
    // small letters, since a word may hold capitals while its tiles do not.
    const std::wstring word = CReadWords::LowerLatin(game.rows[0].word);
    const int tiles = static_cast<int>(word.size());
    // The columns left of `column` already read right and stay untouched, so the wanted letter
    // lies further right and the search from column + 1 finds it. With "atc" for "cat", c is found
    // at 2 and the swap gives "cta"; then a is found at 2 and the swap gives "cat".
    for (int column = 0; column < tiles; ++column) {
        const std::wstring now = CReadWords::LowerLatin(game.GetRowArrangement(0));
        if (now[column] == word[column]) continue;
        const int from = static_cast<int>(now.find(word[column], column + 1));
        ClickTile(harness, 0, column, tiles);
        ClickTile(harness, 0, from, tiles);
    }
    // At the default speed of 1000 a fade of 255 units takes about 16 frames at 60 a second, so 60
    // frames also leave time for the flights. A speed of 250 would need 61 for the fade alone.
    harness.frames(60);
}

std::vector<std::wstring> Listed(const CReadWords& game) {
    std::vector<std::wstring> words;
    if (game.findListBox)
        for (const auto& item : game.findListBox->items) words.push_back(item->text);
    return words;
}

// The shuffle's rule is that the first letter changes. For two different letters that leaves one
// order, which other tests rely on to solve "ab" with one swap. For "aa" no other order exists,
// and the word comes back as it is instead of being shuffled without end.
TEST(LetterSwapDeal, TwoLettersNeverStartInOrderAndEqualLettersMay) {
    MiniGameHarness harness;
    CReadWords game;
    for (int seed = 1; seed <= 200; ++seed) {
        GetCoreEngine()->Random_Seed(seed);
        ASSERT_EQ(game.ShuffleWord(L"ab"), L"ba") << "seed " << seed;
        const std::wstring three = game.ShuffleWord(L"cat");
        ASSERT_NE(three[0], L'c') << "seed " << seed;
        // Sorting shows that no letter was lost or doubled: any order of "cat" sorts to "act".
        std::wstring sorted = three;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, L"act");
    }
    EXPECT_EQ(game.ShuffleWord(L"aa"), L"aa");
    EXPECT_EQ(game.ShuffleWord(L"x"), L"x");
}

TEST(LetterSwapDeal, ARowDealtInOrderIsSolvedAtStartWithoutScoreOrSound) {
    const int scoreBefore = GetScoreCounter().score;  // the counter lives as long as the process
    MiniGameHarness harness;
    // "aa" can only be dealt in order, so it is solved before the first click. That leaves "ab" as
    // the one row and the one listed word.
    auto* game = MakeField<CReadWords>(harness, 12, LetterSwap({"aa", "ab"}, {"find_count:2", "char_score:5"}));
    ASSERT_NE(game, nullptr);
    GiveMainGameTime();
    EXPECT_EQ(game->solvedWords, (std::set<std::string>{"aa"}));
    ASSERT_EQ(game->rows.size(), 1u);
    EXPECT_EQ(game->rows[0].word, L"ab");
    EXPECT_EQ(Listed(*game), (std::vector<std::wstring>{L"ab"}));
    EXPECT_EQ(GetScoreCounter().score, scoreBefore);
    const std::vector<std::string> sounds = harness.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "word_solved"), 0);
    // The total counts the solved words along with the rows still in play, here 1 + 1.
    EXPECT_EQ(game->GetProgressText(), "(1/2)");
}

TEST(LetterSwapPlay, TheSelectionRules) {
    MiniGameHarness harness;
    auto* game = MakeField<CReadWords>(harness, 12, LetterSwap({"abc", "de"}, {"find_count:2"}));
    ASSERT_NE(game, nullptr);
    // The deal is random, so the expected rows are derived from what was dealt.
    const std::wstring dealt = game->GetRowArrangement(0);
    ClickTile(harness, 0, 1, 3);
    EXPECT_EQ(std::pair(game->selectedRow, game->selectedColumn), std::pair(0, 1));
    ClickTile(harness, 0, 1, 3);
    EXPECT_EQ(std::pair(game->selectedRow, game->selectedColumn), std::pair(-1, -1)) << "the same tile again";
    // A tile in another row moves the selection there instead of swapping. The row and the empty
    // flight list checked below show that none of the clicks so far moved a tile.
    ClickTile(harness, 0, 0, 3);
    ClickTile(harness, 1, 1, 2);
    EXPECT_EQ(std::pair(game->selectedRow, game->selectedColumn), std::pair(1, 1)) << "a tile of another row";
    harness.click(300, 560);  // inside the window, on no tile
    EXPECT_EQ(std::pair(game->selectedRow, game->selectedColumn), std::pair(-1, -1)) << "released over nothing";
    EXPECT_EQ(game->GetRowArrangement(0), dealt);
    EXPECT_TRUE(game->effects.empty());
    // The second tile is in the same row, so this pair does swap: tiles 0 and 2 trade places at
    // once in the arrangement, and one flight for each is left to draw.
    ClickTile(harness, 0, 0, 3);
    ClickTile(harness, 0, 2, 3);
    std::wstring swapped = dealt;
    std::swap(swapped[0], swapped[2]);
    EXPECT_EQ(game->GetRowArrangement(0), swapped);
    EXPECT_EQ(game->effects.size(), 2u);
}

// The row is played in small letters, so "Ab" is dealt as "ba". The solved set keeps the word as
// it was written, and a lookup with "ab" would miss it.
TEST(LetterSwapPlay, ACapitalLetterIsPlayedWithItsSmallTileAndSolves) {
    MiniGameHarness harness;
    auto* game = MakeField<CReadWords>(harness, 12, LetterSwap({"Ab", "cd"}, {"find_count:2", "char_score:5"}));
    ASSERT_NE(game, nullptr);
    GiveMainGameTime();
    ASSERT_EQ(game->rows.size(), 2u);
    EXPECT_EQ(game->GetRowArrangement(0), L"ba");
    const int scoreBefore = GetScoreCounter().score;  // the counter lives as long as the process
    ClickTile(harness, 0, 0, 2);
    ClickTile(harness, 0, 1, 2);
    EXPECT_EQ(game->solvedWords, (std::set<std::string>{"Ab"}));
    // The score is char_score times the word's length: 5 * 2 = 10.
    EXPECT_EQ(GetScoreCounter().score - scoreBefore, 5 * 2);
    EXPECT_EQ(harness.sounds().back(), "word_solved");
}

TEST(LetterSwapPlay, TwoOfFiveSolvedReadsTwoOfFive) {
    MiniGameHarness harness;
    // find_count limits how many words are listed at a time, not the total in the progress text.
    // At 2000 units a second the fade lasts about 8 frames, well inside the 60 that SolveFirstRow
    // waits.
    auto* game = MakeField<CReadWords>(
        harness, 12, LetterSwap({"ab", "cd", "ef", "gh", "ij"}, {"find_count:2", "fade_out_coeff:2000"}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetProgressText(), "(0/5)");
    EXPECT_EQ(Listed(*game), (std::vector<std::wstring>{L"ab", L"cd"}));
    SolveFirstRow(harness, *game);
    EXPECT_EQ(Listed(*game), (std::vector<std::wstring>{L"cd", L"ef"})) << "the solved row made room after its fade";
    SolveFirstRow(harness, *game);
    EXPECT_EQ(game->GetProgressText(), "(2/5)");
    EXPECT_EQ(game->rows.size(), 3u);
}

TEST(LetterSwapPlay, ASwapDuringAFlightDropsTheEarlierFlight) {
    MiniGameHarness harness;
    // The very low effect_coeff keeps the first two flights in the air while the second pair of
    // tiles is clicked.
    auto* game = MakeField<CReadWords>(harness, 12,
                                       LetterSwap({"abcdef"}, {"find_count:1", "effect_coeff:0.01", "particle:spark"}));
    ASSERT_NE(game, nullptr);
    Particles().known.insert("spark");
    ClickTile(harness, 0, 0, 6);
    ClickTile(harness, 0, 1, 6);
    ASSERT_EQ(game->effects.size(), 2u);
    // The ids are copied now, because the second swap replaces the list they are read from.
    const std::vector<int> first = {game->effects[0].emitter, game->effects[1].emitter};
    // The tile clicked second comes first in the pair: clicking 0 and then 1 gives (1, 0),
    // clicking 4 and then 5 gives (5, 4).
    EXPECT_EQ(std::pair(game->flightColumnA, game->flightColumnB), std::pair(1, 0));
    ClickTile(harness, 0, 4, 6);
    ClickTile(harness, 0, 5, 6);
    ASSERT_EQ(game->effects.size(), 2u) << "the earlier flights were kept";
    EXPECT_EQ(std::pair(game->flightColumnA, game->flightColumnB), std::pair(5, 4));
    // Dropping a flight has to destroy its emitter as well; with the flight gone, nothing in the
    // list refers to it.
    for (int emitter : first)
        EXPECT_NE(std::find(Particles().destroyed.begin(), Particles().destroyed.end(), emitter),
                  Particles().destroyed.end())
            << "the dropped flight's emitter lives on";
}

TEST(LetterSwapSavedState, ARestoredUnknownWordRemovesNoRowAndCounts) {
    MiniGameHarness harness;
    auto* game = MakeField<CReadWords>(harness, 12, LetterSwap({"ab", "cd"}, {"find_count:2"}));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->LoadState("<Serialize><serialize_string size=\"1\"><action>zz</action></serialize_string>"
                                "</Serialize>"));
    // LoadState fills only the set of solved words, and this call brings the rows into line with
    // it. "zz" matches neither row, so both stay, and the total becomes 1 solved + 2 rows = 3.
    game->RefreshFindList();
    EXPECT_EQ(game->rows.size(), 2u);
    EXPECT_EQ(game->GetProgressText(), "(1/3)");
    // This differs from the field base, whose saved cells survive a text that does not parse: here
    // the "zz" loaded before is gone after the failure.
    EXPECT_FALSE(game->LoadState("<Serialize><serialize_string"));
    EXPECT_TRUE(game->solvedWords.empty()) << "a text that does not parse leaves the set empty";
    EXPECT_FALSE(game->LoadState(nullptr));
}

TEST(LetterSwapPlay, ARestoreInMidGameKeepsTheSolvedWords) {
    MiniGameHarness harness;
    auto* game = MakeField<CReadWords>(harness, 12, LetterSwap({"ab", "cd", "ef"}, {"find_count:3"}));
    ASSERT_NE(game, nullptr);
    SolveFirstRow(harness, *game);
    ASSERT_EQ(game->solvedWords, (std::set<std::string>{"ab"}));
    // The restore answers with the game to use from here on, so the test reads `restored` and
    // leaves the old pointer alone.
    auto* restored = dynamic_cast<CReadWords*>(harness.restore(harness.save()));
    ASSERT_NE(restored, nullptr);
    harness.frames(2);
    EXPECT_EQ(restored->solvedWords, (std::set<std::string>{"ab"}));
    EXPECT_EQ(Listed(*restored), (std::vector<std::wstring>{L"cd", L"ef"}));
    EXPECT_EQ(restored->GetProgressText(), "(1/3)");
}

TEST(LetterSwapFade, AnAbsentOrNonPositiveSpeedKeeps1000AndTheSolvedRowLeaves) {
    const std::pair<std::vector<std::string>, float> cases[] = {{{"find_count:2"}, 1000.0f},
                                                                {{"find_count:2", "fade_out_coeff:0"}, 1000.0f},
                                                                {{"find_count:2", "fade_out_coeff:-3"}, 1000.0f},
                                                                {{"find_count:2", "fade_out_coeff:250"}, 250.0f}};
    // Both speeds and words are read when the game is made, so each case needs a harness of its
    // own.
    for (const auto& [params, speed] : cases) {
        MiniGameHarness harness;
        // Two words, so that the game goes on once the first has left.
        auto* game = MakeField<CReadWords>(harness, 12, LetterSwap({"ab", "cd"}, params));
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->fadeSpeed, speed) << params.back();
        // A two-letter word with different letters is dealt reversed, so this one swap solves it
        // and starts its fade.
        ClickTile(harness, 0, 0, 2);
        ClickTile(harness, 0, 1, 2);
        ASSERT_EQ(game->fadingRow, 0);
        // 255 alpha units at the speed, and the flights' arrival first.
        harness.frames(static_cast<int>(255.0f / speed * 60.0f) + 30);
        // The pointer is compared before `game` is read again, since a game that had closed would
        // leave it dangling.
        ASSERT_EQ(harness.game(), game);
        EXPECT_EQ(game->rows.size(), 1u) << params.back() << ": the solved row never left";
    }
}

TEST(LetterSwapFindCount, WithoutAFindCountNoRowIsShownAndALineIsLogged) {
    MiniGameHarness harness;
    // Counting starts at the log's present length, so only lines written while the game is made
    // are searched.
    const size_t logged = harness.log().size();
    auto* game = MakeField<CReadWords>(harness, 12, LetterSwap({"ab", "cd"}, {}));
    ASSERT_NE(game, nullptr);
    int lines = 0;
    for (size_t i = logged; i < harness.log().size(); ++i)
        if (harness.log()[i].find("has no \"find_count\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Listed(*game), (std::vector<std::wstring>{L"ab"})) << "the box takes only the first word";
    int column = 0;
    const engVector tile = TileCentre(0, 0, 2);
    // A miss also writes the column: it went in as 0 and has to come out as -1.
    EXPECT_EQ(game->HitTestLetter(tile.x, tile.y, &column), -1);
    EXPECT_EQ(column, -1);
    harness.frames(2);
    // No quad has its corner on a tile's place.
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        // front() on an empty list is undefined, so draws without vertices are passed over. The
        // area tested below is two tiles high, one for each word's row.
        if (draw.vertices.empty()) continue;
        const Vertex& corner = draw.vertices.front();
        EXPECT_FALSE(corner.x >= kRowsLeft && corner.x < kRowsLeft + kRowsWidth && corner.y >= kRowsTop &&
                     corner.y < kRowsTop + 2 * kTile)
            << "a tile was drawn at " << corner.x << ", " << corner.y;
    }
}

TEST(LetterSwapLetters, ShortEntriesGiveTheirMissingTilesAsNoneAndNoTileSizeHitsNothing) {
    MiniGameFixture fixture = LetterSwap({"ab"}, {"find_count:1"});
    // An entry is the letter and then up to three pictures: normal, second and highlighted. "a"
    // has the first alone and "b" the first two; the third entry starts with the separator, so it
    // has no letter and 2 of the 3 remain.
    fixture.files["data/Maps/harness/Subs/letters.xml"] =
        "<Letters_Desc><Resources>data/Maps/harness/main.res</Resources><Letters size=\"3\">"
        "<action>a|spt_letter_a</action><action>b|spt_letter_b|spt_letter_b</action><action>|spt_letter_c</action>"
        "</Letters></Letters_Desc>";
    MiniGameHarness harness;
    auto* game = MakeField<CReadWords>(harness, 12, fixture);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->letters.size(), 2u) << "an entry without a letter is skipped";
    EXPECT_NE(game->letters.at(L'a').normal, nullptr);
    EXPECT_EQ(game->letters.at(L'a').second, nullptr);
    EXPECT_EQ(game->letters.at(L'a').highlighted, nullptr);
    EXPECT_NE(game->letters.at(L'b').second, nullptr);
    EXPECT_EQ(game->letters.at(L'b').highlighted, nullptr);
    EXPECT_FLOAT_EQ(game->cellWidth, 0.0f);
    ASSERT_EQ(game->rows.size(), 1u);
    int column = 0;
    // The row exists but cellWidth is 0, so no point can be turned into a column or a row. Both
    // lookups have to answer -1 instead of dividing by the missing size.
    EXPECT_EQ(game->HitTestLetter(kRowsLeft + kRowsWidth / 2, kRowsTop + 1, &column), -1);
    EXPECT_EQ(game->RowAtY(kRowsTop + 1), -1);
    ClickTile(harness, 0, 0, 2);
    EXPECT_EQ(game->selectedRow, -1);
}

}  // namespace

namespace {

TEST(LetterSwapPlay, ASolveScriptCompletesAndAWrongSwapDoesNot) {
    MiniGameHarness harness;
    auto* game = MakeField<CReadWords>(harness, 12, LetterSwap({"cat", "ox"}, {"find_count:2"}));
    ASSERT_NE(game, nullptr);
    // Two tiles of "cat" that leave it unsolved: the two that are not its first letter's.
    const std::wstring dealt = game->GetRowArrangement(0);
    // Takes the first pair whose swap does not spell the word. With "act" the pair (0, 1) would
    // give "cat" and is passed over, and (0, 2) gives "tca". The break leaves the inner loop only;
    // the test a < 0 ends the outer one.
    int a = -1, b = -1;
    for (int i = 0; i < 3 && a < 0; ++i)
        for (int j = i + 1; j < 3; ++j) {
            std::wstring swapped = dealt;
            std::swap(swapped[i], swapped[j]);
            if (swapped != L"cat") {
                a = i, b = j;
                break;
            }
        }
    ASSERT_GE(a, 0);
    ClickTile(harness, 0, a, 3);
    ClickTile(harness, 0, b, 3);
    harness.frames(30);
    EXPECT_TRUE(game->solvedWords.empty());
    EXPECT_EQ(game->rows.size(), 2u);
    EXPECT_FALSE(game->IsFinished());

    // Row 0 is still "cat", in whatever order the wrong swap left it. After its fade "ox" becomes
    // row 0, so the same call solves it next.
    SolveFirstRow(harness, *game);
    ASSERT_EQ(harness.game(), game);
    ASSERT_EQ(game->rows.size(), 1u);
    SolveFirstRow(harness, *game);
    // The limit of 600 frames makes a window that never closes fail the test instead of hanging
    // it. `game` is not read after this loop, because it goes away with the window.
    for (int frames = 0; harness.game() && frames < 600; ++frames) harness.frame();
    EXPECT_EQ(harness.game(), nullptr) << "the solved game's window stays open";
}

}  // namespace
