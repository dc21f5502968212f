// The dictionary of word pairs (262) on the harness: a word and its entry in either order, the
// effect's timing of the first-clicked sprite, the lose sound of two of one kind or another "paint",
// the silent clear of an equal "paint" with another "sequence", the game's sound channel stopped by
// a reset and by the game's end, the pages and their end buttons, a
// gap in the pages, no pages at all, the state text of the page and the solved words, a restored page
// outside the pages.
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_f/Dictionary.h"
#include "tests/support/FakeMedia.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

// Clicks words and entries by position and checks how the game judges the two sprites picked,
// which page it shows and what it saves. The first click selects a sprite, the second judges the
// pair; a right pair marks its word as done, and with an effect set the game then takes no clicks
// until that effect has ended. Entries of different pages share the same places, so what a click
// on an entry hits depends on the page shown.
constexpr int kDictionaryType = 262;
using DictionaryTest = SetFTest<CDictionary>;

// Sprites: words 1, 2, 3 at 0 to 2; entries 11, 13 (page 0) at 3, 4 and 12, 14 (page 1) at 5, 6;
// buttons 201, 202 at 7, 8.
TEST_F(DictionaryTest, EachWordWithItsEntryAcrossThePagesSolves) {
    ASSERT_TRUE(Make(kDictionaryType, set_f_fixture::DictionaryDescription()));
    EXPECT_EQ(game->m_vPages.size(), 2u);
    EXPECT_TRUE(Sprite(3).visible && Sprite(4).visible);
    EXPECT_FALSE(Sprite(5).visible || Sprite(6).visible);
    EXPECT_EQ(Sprite(7).m_nImage, CDictionary::kImagePressed) << "no page before the first";
    // The first click only selects; nothing is judged until a second sprite is clicked.
    Click({0, 0});
    EXPECT_EQ(game->m_pSelected, &Sprite(0));
    Click({0, 80});  // no effect: the pair is taken at once
    EXPECT_EQ(Sprite(0).m_nImage, CDictionary::kImageDone);
    EXPECT_EQ(Sprite(3).m_nImage, CDictionary::kImageNormal) << "the entry clicked second stays as it was";
    EXPECT_EQ(CountSound(*harness, "f_lose"), 0);
    Click({40, 160});
    EXPECT_EQ(game->m_nPage, 1);
    EXPECT_TRUE(Sprite(5).visible);
    EXPECT_FALSE(Sprite(3).visible);
    // A button on the pressed image has no page to turn to: the first button on page 0, the second
    // on page 1.
    EXPECT_EQ(Sprite(8).m_nImage, CDictionary::kImagePressed) << "the last page";
    EXPECT_EQ(Sprite(7).m_nImage, CDictionary::kImageNormal);
    Click({40, 0});
    // The place where entry 11 stood now holds entry 12, which belongs to word 2.
    Click({0, 80});
    EXPECT_FALSE(Completed());
    Click({40, 80});  // the entry first, then its word
    ReleaseOn({80, 0});
    EXPECT_EQ(Sprite(2).m_nImage, CDictionary::kImageDone);
    // Three solved words are enough. Entry 13 was never matched, so completion goes by the words
    // and not by the entries.
    EXPECT_TRUE(Completed());
}

TEST_F(DictionaryTest, AnEntryThenItsWordEndBothOnImageFourAfterTheEffectTime) {
    TWordsDesc description = set_f_fixture::DictionaryDescription();
    description.fire_anim = "f_sparkle";
    description.Sprites_Desc_States[0].particle_fx_delta = {5, 6};
    ASSERT_TRUE(Make(kDictionaryType, description));
    // The emitter exists because an effect is named; without it the pair would be settled at once,
    // as in the test above.
    ASSERT_GE(game->m_nPairEmitter, 0);
    Click({0, 80});
    // The entry was clicked first, so it is the one that waits for the effect time, while the word
    // is done at once.
    Click({0, 0});
    EXPECT_EQ(game->m_nPhase, CDictionary::kPhaseEffect);
    EXPECT_EQ(Sprite(0).m_nImage, CDictionary::kImageDone) << "the word at once";
    EXPECT_EQ(Sprite(3).m_nImage, CDictionary::kImagePressed);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
    Click({40, 0});  // no clicks during the effect
    // Still the entry: the click on word 2 has not replaced the selection.
    EXPECT_EQ(game->m_pSelected, &Sprite(3));
    harness->frames(10);  // past 0.2 s
    EXPECT_EQ(Sprite(3).m_nImage, CDictionary::kImageDone);
    EXPECT_EQ(game->m_pSelected, nullptr);
    EXPECT_EQ(game->m_nPhase, CDictionary::kPhaseEffect) << "until the effect ends";
    // Ends the effect by hand. The game notices it only in its next frame, and the phase goes back
    // to play there.
    GetMediaServices().particles->StopEmitter(game->m_nPairEmitter, false);
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CDictionary::kPhasePlay);
}

TEST_F(DictionaryTest, TwoOfAKindOrAnotherPaintLoseAndAnotherSequenceOnlyClears) {
    ASSERT_TRUE(Make(kDictionaryType, set_f_fixture::DictionaryDescription()));
    struct Case {
        engVector first, second;
        int loses;
    };
    // One game runs through all the cases, so the expected count adds up: 1, 2, 3, 4 and still 4
    // after the last one.
    int loses = 0;
    // In order: two words, two entries, the same word twice, word 2 with entry 11 of another
    // paint, and word 1 with entry 13 of the same paint but another sequence, which makes no
    // sound.
    for (const Case& c : {Case{{0, 0}, {40, 0}, 1}, Case{{0, 80}, {40, 80}, 1}, Case{{0, 0}, {0, 0}, 1},
                          Case{{40, 0}, {0, 80}, 1}, Case{{0, 0}, {40, 80}, 0}}) {
        Click(c.first);
        Click(c.second);
        loses += c.loses;
        EXPECT_EQ(CountSound(*harness, "f_lose"), loses) << c.first.x << "," << c.first.y;
        // Right or wrong, a judged pair leaves nothing selected, so the next case starts with a
        // first click.
        EXPECT_EQ(game->m_pSelected, nullptr);
        EXPECT_EQ(Sprite(0).m_nImage, CDictionary::kImageNormal);
        EXPECT_EQ(Sprite(3).m_nImage, CDictionary::kImageNormal);
    }
}

TEST_F(DictionaryTest, TheWinAndLoseSoundsPlayInTheGamesChannelWhichAResetAndTheEndStop) {
    TWordsDesc description = set_f_fixture::DictionaryDescription();
    description.fire_anim = "f_sparkle";
    ASSERT_TRUE(Make(kDictionaryType, description));
    // Playing tells what is still sounding, while CountSound counts what was started, so only the
    // fake service can show a stop.
    auto* sounds = static_cast<FakeSoundService*>(GetMediaServices().sound);
    Click({0, 0});
    Click({40, 0});  // two words
    EXPECT_EQ(sounds->Playing("f_lose"), 1);
    // Resets the game through the harness; the harness itself stays and is used on below.
    harness->reset();
    EXPECT_EQ(sounds->Playing("f_lose"), 0) << "the reset stops it";
    Click({0, 80});
    Click({0, 0});  // a right pair
    EXPECT_EQ(sounds->Playing("f_win"), 1);
    // The game ends here, so the check after it asks the sound service only.
    harness->release();
    EXPECT_EQ(sounds->Playing("f_win"), 0) << "the game's end stops it";
}

TEST_F(DictionaryTest, AGapInThePagesLeavesTheSecondEmptyAndNoPagesIsInert) {
    TWordsDesc description = set_f_fixture::DictionaryDescription();
    // Page 1 now has no entries: the parents in use are 0 and 2.
    description.Sprites_Desc_States[5].parent = 2;
    description.Sprites_Desc_States[6].parent = 2;
    ASSERT_TRUE(Make(kDictionaryType, description));
    // Two parents in use give two pages, although the highest parent is 2. The second page is page
    // 1, which is empty, so turning to it hides every entry.
    EXPECT_EQ(game->m_vPages.size(), 2u);
    Click({40, 160});
    EXPECT_EQ(game->m_nPage, 1);
    for (size_t i = 3; i <= 6; ++i) EXPECT_FALSE(Sprite(i).visible) << i;
    // No entry is left for page 0 either, and with no page at all the game takes no clicks.
    for (size_t i = 3; i <= 6; ++i) description.Sprites_Desc_States[i].parent = 10;
    ASSERT_TRUE(Make(kDictionaryType, description));
    EXPECT_EQ(game->m_nPhase, CDictionary::kPhaseInert);
    Click({0, 0});
    EXPECT_EQ(game->m_pSelected, nullptr);
    game->Reset();
    // The reset sets the play phase without looking at the pages, so an inert game does not stay
    // inert through it.
    EXPECT_EQ(game->m_nPhase, CDictionary::kPhasePlay);
}

TEST_F(DictionaryTest, SavesThePageAndTheSolvedWordsAndARestoreOutsideThePagesReadsPageZero) {
    ASSERT_TRUE(Make(kDictionaryType, set_f_fixture::DictionaryDescription()));
    Click({40, 160});
    Click({80, 0});
    Click({40, 80});
    // The page comes first, then the id of each solved word: page 1 and word 3.
    const std::string golden = "<Serialize><int_array size=\"2\"><param>1</param><param>3</param></int_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CDictionary*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_nPage, 1);
    EXPECT_EQ(Sprite(2).m_nImage, CDictionary::kImageDone);
    EXPECT_TRUE(Sprite(6).visible);
    harness->frame();
    // Saving the restored game gives the same texts, so nothing is lost or added on the way.
    EXPECT_EQ(harness->save(), saved);
    EXPECT_EQ(SavedRaw(), golden);
    // With two pages, 2 is the first number too high and -1 the first too low. Both load as page
    // 0, and the text still counts as read although no word has the id 77.
    for (int page : {2, -1}) {
        const std::string text = "<Serialize><int_array size=\"2\"><param>" + std::to_string(page) +
                                 "</param><param>77</param></int_array></Serialize>";
        EXPECT_TRUE(game->LoadState(text.c_str()));
        EXPECT_EQ(game->m_nPage, 0) << page;
        EXPECT_TRUE(Sprite(3).visible);
    }
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("garbage"));
    game->Reset();
    EXPECT_EQ(game->m_nPage, 0);
    EXPECT_EQ(Sprite(2).m_nImage, CDictionary::kImageNormal);
}

TEST_F(DictionaryTest, TheTranslationTextIsDrawnAtItsPlaceOnceThePairIsRight) {
    TWordsDesc description = set_f_fixture::DictionaryDescription();
    description.words = "fnt_dict";
    MiniGameFixture f = set_f_fixture::Fixture(kDictionaryType, description);
    // A font of the token's letters, 8 x 8 each, from one white strip.
    const std::string letters = "f_word";
    std::string glyphs = "[ENGFONT]\nBitmap = dict_glyphs.png\n";
    for (size_t i = 0; i < letters.size(); ++i)
        glyphs += std::string("Char = \"") + letters[i] + "\", " + std::to_string(8 * i) + ", 0, 8, 8, 0, 0\n";
    f.PictureFile("data/Maps/harness/dict_glyphs.png", 48, 8, 0xFFFFFFFF);
    f.File("data/Maps/harness/dict_glyphs.fnt", glyphs);
    f.resources += "Font fnt_dict\n{\n  filename = \"data/Maps/harness/dict_glyphs.fnt\"\n}\n";
    // The font needs files and a resource entry in the fixture, which a description alone cannot
    // carry.
    ASSERT_TRUE(harness->make(kDictionaryType, f));
    game = dynamic_cast<CDictionary*>(harness->game());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->m_pFont, nullptr);
    harness->move(100, 700);
    harness->frames(50);
    // Quads whose corner stands at the word's text place (x 0, y 300, no field origin).
    auto textQuads = [&] {
        int quads = 0;
        // Four vertices make a quad and its first one is the corner looked at. Six letters of 8
        // start at x 0 to 40, all below the bound of 60.
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4)
                if (draw.vertices[q].y >= 299.0f && draw.vertices[q].y <= 309.0f && draw.vertices[q].x < 60.0f) ++quads;
        return quads;
    };
    // Shows that nothing else is drawn in that strip, so the quads counted later are the text.
    EXPECT_EQ(textQuads(), 0) << "no text before the pair";
    Click({0, 0});
    Click({0, 80});
    harness->frame();
    EXPECT_EQ(Sprite(0).m_nImage, CDictionary::kImageDone);
    EXPECT_GE(textQuads(), static_cast<int>(letters.size())) << "one quad a letter of \"f_word\"";
}

}  // namespace
