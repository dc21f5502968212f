// The state texts of the template games: what each saver writes for two sprites, and what each
// loader gives back from a short, a long, a damaged and an unparsable text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/files/GameLog.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/TemplateSavers.h"

namespace {

// Two sprites that differ in every value a saver reads.
std::vector<TSpriteStates> TwoSprites() {
    // Every float here is an exact binary fraction, so the tests can compare with plain equality.
    // The first sprite's visible and the second's accept_good_state keep their defaults, and the
    // expected flags 1 and 0 rely on that.
    std::vector<TSpriteStates> sprites(2);
    sprites[0].position = {1.5f, -2.0f};
    sprites[0].m_fAngle = 0.25f;
    sprites[0].paint = 3;
    sprites[0].m_nImage = 2;
    sprites[0].m_vStartPosition = {7.0f, 8.0f};
    sprites[0].m_vStoredPoint = {5.0f, 6.0f};
    sprites[0].accept_good_state = true;
    sprites[1].position = {10.0f, 20.0f};
    sprites[1].m_fAngle = -1.5f;
    sprites[1].paint = 0;
    sprites[1].m_nImage = 0;
    sprites[1].visible = false;
    sprites[1].m_vStartPosition = {30.0f, 40.0f};
    sprites[1].m_vStoredPoint = {50.0f, 60.0f};
    return sprites;
}

// The saved document without its declaration and indents.
std::string Raw(const std::string& text) {
    // pugixml's default parse leaves the XML declaration out of the tree, so first_child is the
    // root element. A text that fails to parse comes back behind a prefix, so the comparison fails
    // and shows it.
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return "unparsable: " + text;
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

// Each coordinate appears twice, as an attribute and as a child element. The numbers come in as
// text so that an expected string spells the exact format, -2 and not -2.000000, without any float
// printing of its own.
std::string Point(const char* x, const char* y) {
    return std::string("<eng_vector x=\"") + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y + "</y></eng_vector>";
}

TEST(TemplateSavers, EachSaverWritesItsValueOfEverySpriteInListOrder) {
    struct Case {
        const char* name;
        std::function<std::string(std::vector<TSpriteStates>&)> save;
        std::string golden;
    };
    // Shared by three cases: with no sprite held or carried, both special savers must write the
    // same text as the plain one.
    const std::string twoPositions = "<Serialize><eng_vec_array size=\"2\">" + Point("1.5", "-2") +
                                     Point("10", "20") + "</eng_vec_array></Serialize>";
    // In the held and carried cases sprite 1 stands at (10, 20), with its stored point at (50, 60)
    // and its start place at (30, 40), so the text shows which one the saver took. Positions with
    // angles use two entries a sprite, the place and then the angle as x with y 0, hence size 4
    // for two sprites.
    const Case cases[] = {
        {"positions", [](auto& s) { return SaveSpritePositions(s); }, twoPositions},
        {"nothing held", [](auto& s) { return SaveSpritePositionsKeepingHeld(s, nullptr); }, twoPositions},
        {"nothing carried", [](auto& s) { return SaveSpritePositionsCarriedHome(s, nullptr); }, twoPositions},
        {"held back on its stored point",
         [](auto& s) { return SaveSpritePositionsKeepingHeld(s, &s[1]); },
         "<Serialize><eng_vec_array size=\"2\">" + Point("1.5", "-2") + Point("50", "60") +
             "</eng_vec_array></Serialize>"},
        {"carried at its start place",
         [](auto& s) { return SaveSpritePositionsCarriedHome(s, &s[1]); },
         "<Serialize><eng_vec_array size=\"2\">" + Point("1.5", "-2") + Point("30", "40") +
             "</eng_vec_array></Serialize>"},
        {"positions and angles",
         [](auto& s) { return SaveSpritePositionsAndAngles(s); },
         "<Serialize><eng_vec_array size=\"4\">" + Point("1.5", "-2") + Point("0.25", "0") + Point("10", "20") +
             Point("-1.5", "0") + "</eng_vec_array></Serialize>"},
        {"angles", [](auto& s) { return SaveSpriteAngles(s); },
         "<Serialize><float_array size=\"2\"><param>0.25</param><param>-1.5</param></float_array></Serialize>"},
        {"paint", [](auto& s) { return SaveSpritePaintState(s); },
         "<Serialize><int_array size=\"2\"><param>3</param><param>0</param></int_array></Serialize>"},
        {"image indexes", [](auto& s) { return SaveSpriteImageIndexes(s); },
         "<Serialize><int_array size=\"2\"><param>2</param><param>0</param></int_array></Serialize>"},
        {"visibility", [](auto& s) { return SaveSpriteVisibility(s); },
         "<Serialize><int_array size=\"2\"><param>1</param><param>0</param></int_array></Serialize>"},
        {"good flags", [](auto& s) { return SaveSpriteGoodFlags(s); },
         "<Serialize><int_array size=\"2\"><param>1</param><param>0</param></int_array></Serialize>"},
        {"one number", [](auto&) { return SaveSingleIntState(-7); },
         "<Serialize><int_array size=\"1\"><param>-7</param></int_array></Serialize>"},
        {"empty floats", [](auto&) { return SaveEmptyFloatState(); },
         "<Serialize><float_array size=\"0\"/></Serialize>"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh list, since saving with a held sprite moves it and would spoil
        // the positions that later cases expect.
        std::vector<TSpriteStates> sprites = TwoSprites();
        const std::string text = c.save(sprites);
        // rfind from position 0 can only match at the very start. The declaration is checked on
        // the full text because Raw drops it.
        EXPECT_EQ(text.rfind("<?xml", 0), 0u) << c.name;
        EXPECT_EQ(Raw(text), c.golden) << c.name;
    }
}

TEST(TemplateSavers, OnlyTheHeldSpriteIsMovedBySaving) {
    std::vector<TSpriteStates> sprites = TwoSprites();
    // The carried sprite's start place (30, 40) goes into the text only, and the sprite itself
    // stays at (10, 20). The saver for a held sprite leaves it on its stored point (50, 60)
    // instead. Both run on one list, so the order matters: the other way round, the first check
    // would find (50, 60).
    SaveSpritePositionsCarriedHome(sprites, &sprites[1]);
    EXPECT_EQ(sprites[1].position, (engVector{10, 20}));
    SaveSpritePositionsKeepingHeld(sprites, &sprites[1]);
    EXPECT_EQ(sprites[1].position, (engVector{50, 60}));
    EXPECT_EQ(sprites[0].position, (engVector{1.5f, -2}));
}

std::string Points(std::initializer_list<std::pair<const char*, const char*>> points) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(points.size()) + "\">";
    for (const auto& [x, y] : points) text += Point(x, y);
    return text + "</eng_vec_array></Serialize>";
}

TEST(TemplateSavers, PositionLoadersFillWhileTextAndSpritesLast) {
    struct Case {
        const char* name;
        bool (*load)(const char*, std::vector<TSpriteStates>&);
        bool targets;  // the loader also sets the move targets
    };
    const Case loaders[] = {{"positions", &LoadSpritePositions, false},
                            {"positions and targets", &LoadSpritePositionsAndTargets, true}};
    for (const Case& c : loaders) {
        // A short text: the first sprite moves, the second keeps its place.
        std::vector<TSpriteStates> sprites = TwoSprites();
        ASSERT_TRUE(c.load(Points({{"4", "5"}}).c_str(), sprites)) << c.name;
        EXPECT_EQ(sprites[0].position, (engVector{4, 5})) << c.name;
        EXPECT_EQ(sprites[0].m_vTargetPosition, (c.targets ? engVector{4, 5} : engVector{})) << c.name;
        EXPECT_EQ(sprites[1].position, (engVector{10, 20})) << c.name;
        EXPECT_EQ(sprites[1].m_vTargetPosition, (engVector{})) << c.name;
        EXPECT_EQ(sprites[0].m_vStartPosition, (engVector{7, 8})) << c.name;
        EXPECT_EQ(sprites[0].m_fAngle, 0.25f) << c.name;

        // A long text: the surplus entry is ignored.
        sprites = TwoSprites();
        ASSERT_TRUE(c.load(Points({{"1", "1"}, {"2", "2"}, {"3", "3"}}).c_str(), sprites)) << c.name;
        EXPECT_EQ(sprites[1].position, (engVector{2, 2})) << c.name;

        // Numbers no game computes with are passed over: that sprite keeps its place.
        sprites = TwoSprites();
        // One coordinate out of range discards the whole point: 1e30 also keeps the usable y of 1
        // from being taken, and -2e7 the usable x of 3. The load as a whole still answers true.
        ASSERT_TRUE(c.load(Points({{"1e30", "1"}, {"3", "-2e7"}}).c_str(), sprites)) << c.name;
        EXPECT_EQ(sprites[0].position, (engVector{1.5f, -2})) << c.name;
        EXPECT_EQ(sprites[1].position, (engVector{10, 20})) << c.name;
        // The limit itself is accepted on both sides. The list needs no refill, as the two checks
        // before have just found both positions unchanged.
        ASSERT_TRUE(c.load(Points({{"-1e7", "1e7"}}).c_str(), sprites)) << c.name;
        EXPECT_EQ(sprites[0].position, (engVector{-1e7f, 1e7f})) << c.name;

        // No text, or one that does not parse, changes nothing.
        for (const char* bad : {static_cast<const char*>(nullptr), "", "<Serialize><eng_vec_array>", "garbage"}) {
            sprites = TwoSprites();
            EXPECT_FALSE(c.load(bad, sprites)) << c.name << " " << (bad ? bad : "null");
            EXPECT_EQ(sprites[0].position, (engVector{1.5f, -2})) << c.name;
            EXPECT_EQ(sprites[0].m_vTargetPosition, (engVector{})) << c.name;
        }
    }
}

TEST(TemplateSavers, AngleLoaderFillsWhileTextAndSpritesLast) {
    std::vector<TSpriteStates> sprites = TwoSprites();
    ASSERT_TRUE(LoadSpriteAngles("<Serialize><float_array size=\"1\"><param>2</param></float_array></Serialize>",
                                 sprites));
    EXPECT_EQ(sprites[0].m_fAngle, 2.0f);
    EXPECT_EQ(sprites[1].m_fAngle, -1.5f);
    EXPECT_EQ(sprites[0].position, (engVector{1.5f, -2}));

    sprites = TwoSprites();
    // A rejected number still uses up its place: -3e8 belongs to sprite 0, which keeps 0.25, and 1
    // goes to sprite 1 instead of moving up. The 9 has no sprite left to go to.
    ASSERT_TRUE(LoadSpriteAngles(
        "<Serialize><float_array size=\"3\"><param>-3e8</param><param>1</param><param>9</param></float_array></Serialize>",
        sprites));
    EXPECT_EQ(sprites[0].m_fAngle, 0.25f);
    EXPECT_EQ(sprites[1].m_fAngle, 1.0f);

    // The cast gives the null entry the same type as the string literals, because the loop's
    // braced list could not deduce one element type from a bare nullptr.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "<Serialize><float_array>", "garbage"}) {
        sprites = TwoSprites();
        EXPECT_FALSE(LoadSpriteAngles(bad, sprites)) << (bad ? bad : "null");
        EXPECT_EQ(sprites[0].m_fAngle, 0.25f);
    }
}

TEST(TemplateSavers, FlagLoaderSetsEveryNonZeroWhileTextAndSpritesLast) {
    std::vector<TSpriteStates> sprites = TwoSprites();
    // A third sprite that the two-entry text does not reach. Its flag is switched on because it is
    // off by default, and a loader that cleared the rest of the list would otherwise go unnoticed.
    sprites.emplace_back();
    sprites[2].accept_good_state = true;
    // The first two flags start as on and off and this text turns both round, so neither result
    // can come from a loader that left them alone.
    ASSERT_TRUE(LoadSpriteGoodFlags(
        "<Serialize><int_array size=\"2\"><param>0</param><param>-3</param></int_array></Serialize>", sprites));
    EXPECT_FALSE(sprites[0].accept_good_state);
    EXPECT_TRUE(sprites[1].accept_good_state) << "any number but 0 is on";
    EXPECT_TRUE(sprites[2].accept_good_state) << "past the text's end the flag stays";
    for (const char* bad : {static_cast<const char*>(nullptr), "<Serialize><int_array>", "garbage"}) {
        sprites = TwoSprites();
        EXPECT_FALSE(LoadSpriteGoodFlags(bad, sprites)) << (bad ? bad : "null");
        EXPECT_TRUE(sprites[0].accept_good_state);
        EXPECT_FALSE(sprites[1].accept_good_state);
    }
    std::vector<TSpriteStates> restored(2);
    ASSERT_TRUE(LoadSpriteGoodFlags(SaveSpriteGoodFlags(TwoSprites()).c_str(), restored));
    EXPECT_EQ(SaveSpriteGoodFlags(restored), SaveSpriteGoodFlags(TwoSprites()));
}

TEST(TemplateSavers, SavedTextsComeBackThroughTheirLoaders) {
    std::vector<TSpriteStates> saved = TwoSprites();
    std::vector<TSpriteStates> restored(2);
    ASSERT_TRUE(LoadSpritePositions(SaveSpritePositions(saved).c_str(), restored));
    EXPECT_EQ(restored[0].position, saved[0].position);
    EXPECT_EQ(restored[1].position, saved[1].position);
    ASSERT_TRUE(LoadSpriteAngles(SaveSpriteAngles(saved).c_str(), restored));
    EXPECT_EQ(restored[0].m_fAngle, saved[0].m_fAngle);
    EXPECT_EQ(restored[1].m_fAngle, saved[1].m_fAngle);
    // The positions are written again after the angles were loaded, which also shows that the
    // angle loader did not disturb them.
    EXPECT_EQ(SaveSpritePositions(restored), SaveSpritePositions(saved));
}

TEST(TemplateSavers, RefusingLoadersAnswerFalseForEveryText) {
    std::vector<TSpriteStates> sprites = TwoSprites();
    // An int state, a state of another kind, a text that is no XML and an empty one: the refusal
    // must not depend on the content.
    for (const std::string& text :
         {SaveSingleIntState(3), SaveSpritePositions(sprites), std::string("garbage"), std::string()}) {
        EXPECT_FALSE(DiscardIntState(text.c_str())) << text;
        EXPECT_FALSE(LoadVectorStateIgnored(text.c_str())) << text;
    }
    EXPECT_FALSE(DiscardIntState(nullptr));
    EXPECT_FALSE(LoadVectorStateIgnored(nullptr));
}

// A game opened for the first time reads an empty saved text: nothing saved yet is no error, so
// every state reader (the template loaders, the empty state's, the games' own through the same
// reader) answers false and the game log stays empty. A damaged text is still named there.
TEST(TemplateSavers, NothingSavedYetIsReadQuietlyAndADamagedTextIsNamed) {
    // The process id keeps test processes that run side by side from sharing one log file.
    const std::string log = ::testing::TempDir() + "template_savers_log_" + std::to_string(::getpid()) + ".txt";
    std::remove(log.c_str());
    const std::string savedPath = GetGameLog().Path();
    // The game log outlives this test, so its path is put back at the end. Only EXPECT checks
    // stand between here and there: a failing ASSERT would return early and leave later tests
    // writing to this file.
    GetGameLog().SetPath(log);
    std::vector<TSpriteStates> sprites = TwoSprites();
    std::vector<TSpriteFlower> flowers;
    const std::vector<std::function<bool(const char*)>> readers = {
        [&](const char* text) { return LoadSpriteGoodFlags(text, sprites); },
        [&](const char* text) { return LoadSpriteVisibility(text, sprites); },
        [&](const char* text) { return LoadSpritePositions(text, sprites); },
        [&](const char* text) { return LoadSpritePaints(text, sprites); },
        [&](const char* text) { return LoadSpriteFlowerList(text, flowers); },
        [](const char* text) { return LoadEmptyState(text ? text : ""); },
        [](const char* text) {
            TSerializeIntArray state;
            return ReadSavedState(state, text);
        },
    };
    for (const auto& read : readers)
        for (const char* nothing : {static_cast<const char*>(nullptr), "", " \n\t"}) EXPECT_FALSE(read(nothing));
    // Silence can look two ways: no file at all, so good() is false, or a file without content,
    // where peek meets the end at once. Only a file with at least one character fails the check.
    std::ifstream quiet(log);
    EXPECT_FALSE(quiet.good() && quiet.peek() != std::ifstream::traits_type::eof()) << "nothing saved yet is no error";
    quiet.close();
    // The damaged text has to come after the quiet check, since the error it logs goes to the same
    // file.
    EXPECT_FALSE(LoadSpriteGoodFlags("<Serialize><int_array", sprites));
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("XML error in XML text"), std::string::npos) << text.str();
    GetGameLog().SetPath(savedPath);
    std::remove(log.c_str());
}

}  // namespace
