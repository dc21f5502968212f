// Reading a mini-game description from the game folder, the sprites' parent links and their
// absolute positions.
#include "data/MiniGameDescription.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/files/GameLog.h"
#include "xml/XmlFiles.h"

namespace {

namespace fs = std::filesystem;

// A game folder of its own as the current folder, with the game log inside it.
class DescriptionFile : public testing::Test {
protected:
    // File names are looked up from the current folder, so the test moves into a "game" folder
    // under root_. That extra level also lets a test place a file outside the game folder but
    // still inside root_, where TearDown removes it. The process id and test name keep parallel
    // runs apart.
    void SetUp() override {
        root_ = fs::path(testing::TempDir()) /
                ("corvane_description_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_ / "game");
        savedCwd_ = fs::current_path();
        fs::current_path(root_ / "game");
        // The log and the current folder are shared by the whole process, so both are remembered
        // and restored in TearDown.
        savedLog_ = GetGameLog().Path();
        GetGameLog().SetPath((root_ / "LogGame.txt").string());
    }
    void TearDown() override {
        // The pack reader is also process-wide. It is reset here for each test, so a test that
        // installs one need not remove it.
        SetXmlPackReader(nullptr);
        GetGameLog().SetPath(savedLog_);
        // The process has to leave the folder before the next line deletes it, or later relative
        // paths would have no current folder to start from.
        fs::current_path(savedCwd_);
        fs::remove_all(root_);
    }
    // Writes `text` at `path`, relative to the game folder, making its folders.
    static void Write(const std::string& path, const std::string& text) {
        const fs::path file(path);
        // A bare file name has no parent path and so no folder to create.
        if (file.has_parent_path()) fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The game log written so far, emptied.
    std::string TakeLog() {
        const fs::path log = root_ / "LogGame.txt";
        std::stringstream text;
        // When the log is missing or empty nothing is inserted and the stream's fail bit is set;
        // str() still returns an empty string.
        text << std::ifstream(log).rdbuf();
        // Opening with trunc is enough to empty the file, and the temporary closes it at once.
        std::ofstream(log, std::ios::trunc);
        return text.str();
    }

    fs::path root_;
    fs::path savedCwd_;
    std::string savedLog_;
};

// Wraps the body in the root element that ReadWordsDesc accepts, so a test spells out just the
// members it is about.
std::string Description(const std::string& body) { return "<?xml version='1.0'?>\n<TWordsDesc>" + body + "</TWordsDesc>"; }

TEST_F(DescriptionFile, ReadsTheSpritesPresentAndSkipsWhatNamesNoMember) {
    struct Case {
        const char* what;
        const char* body;
        std::size_t sprites;
        int maxCount;
    };
    // Each row gives the sprites and the max_count to expect. In the unknown-element row the 9
    // sits inside <bogus> and must be skipped together with it, leaving the 4 that follows.
    const Case cases[] = {
        {"more items than \"size\"", "<Sprites_Desc_States size='1'><Sprite/><Sprite/><Sprite/></Sprites_Desc_States>", 3, 0},
        {"fewer items than \"size\"", "<Sprites_Desc_States size='5'><Sprite/><Sprite/></Sprites_Desc_States>", 2, 0},
        {"an unknown element", "<bogus><max_count>9</max_count></bogus><max_count>4</max_count>"
                               "<Sprites_Desc_States><Sprite><bogus/><id>1</id></Sprite></Sprites_Desc_States>", 1, 4},
        // Element names are matched exactly: the lower-case list is an unknown element.
        {"the list's name in lower case", "<sprites_desc_states><Sprite/></sprites_desc_states><max_count>2</max_count>", 0, 2},
    };
    for (const Case& c : cases) {
        // Each round overwrites the same file and reads into a new description, so nothing carries
        // over between rows.
        Write("Data/desc.xml", Description(c.body));
        TWordsDesc desc;
        ASSERT_TRUE(ReadWordsDesc(desc, "Data/desc.xml")) << c.what;
        ASSERT_EQ(desc.Sprites_Desc_States.size(), c.sprites) << c.what;
        EXPECT_EQ(desc.max_count, c.maxCount) << c.what;
        for (std::size_t i = 0; i < c.sprites; ++i) {
            const TSpriteStates& sprite = desc.Sprites_Desc_States[i];
            // The read also numbers the sprites by their place in the list and resolves parents;
            // with no parent given, parentIndex is -1.
            EXPECT_EQ(sprite.m_nRunningNumber, static_cast<int>(i)) << c.what;
            EXPECT_EQ(sprite.parentIndex, -1) << c.what;
        }
    }
}

TEST_F(DescriptionFile, VisibleIsTrueOnlyForItsThreeWordsAndKeepsTrueWhenEmpty) {
    struct Case {
        const char* element;
        bool visible;
    };
    // The elements fall into three groups: empty or blank text keeps the construction value true,
    // the exact words "1", "true" and "yes" give true, and other text gives false. Letter case
    // matters, so "TRUE" and "Yes" are false.
    const Case cases[] = {
        {"<visible></visible>", true}, {"<visible/>", true},        {"<visible> </visible>", true},
        {"<visible>no</visible>", false}, {"<visible>TRUE</visible>", false}, {"<visible>Yes</visible>", false},
        {"<visible>0</visible>", false}, {"<visible>yes</visible>", true},  {"<visible>true</visible>", true},
        {"<visible>1</visible>", true},
    };
    std::string list;
    // All rows go into one file as one sprite each, so sprite i answers for cases[i]. The size
    // check after the read guards that pairing.
    for (const Case& c : cases) list += std::string("<Sprite>") + c.element + "</Sprite>";
    Write("desc.xml", Description("<Sprites_Desc_States>" + list + "</Sprites_Desc_States>"));
    TWordsDesc desc;
    ASSERT_TRUE(ReadWordsDesc(desc, "desc.xml"));
    ASSERT_EQ(desc.Sprites_Desc_States.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(desc.Sprites_Desc_States[i].visible, cases[i].visible) << cases[i].element;
}

TEST_F(DescriptionFile, FindsTheFileWhateverItsCaseAndInThePacks) {
    Write("Data/Games/Desc.xml", Description("<max_count>7</max_count>"));
    // Stands in for the packs: it hands over a buffer and its length for one exact path and
    // returns null for other names.
    SetXmlPackReader([](const char* path, std::size_t* size) -> std::unique_ptr<char[]> {
        if (std::strcmp(path, "packed/desc.xml") != 0) return nullptr;
        const std::string text = Description("<max_count>8</max_count>");
        // One extra byte holds the terminator that c_str() supplies. The reported size leaves it
        // out.
        auto data = std::make_unique<char[]>(text.size() + 1);
        std::memcpy(data.get(), text.c_str(), text.size() + 1);
        *size = text.size();
        return data;
    });
    TWordsDesc onDisk;
    // The name differs from the file on disk in letter case and uses backslashes, and still has to
    // find Data/Games/Desc.xml.
    ASSERT_TRUE(ReadWordsDesc(onDisk, "data\\games\\DESC.XML"));
    EXPECT_EQ(onDisk.max_count, 7);
    TWordsDesc packed;
    // No such file was written to disk, so the 8 can only come from the pack reader.
    ASSERT_TRUE(ReadWordsDesc(packed, "packed/desc.xml"));
    EXPECT_EQ(packed.max_count, 8);
}

TEST_F(DescriptionFile, AFailedReadAnswersFalseAndKeepsEveryDefault) {
    // These values all differ from the defaults, so a read that fails after storing some of them
    // would be caught by the comparison below.
    const std::string members = "<max_count>4</max_count><prompt_life_time>9</prompt_life_time>"
                                "<Sprites_Desc_States><Sprite><parent>1</parent><angles>5</angles></Sprite>"
                                "</Sprites_Desc_States>";
    // This file and inside.xml are well formed and have the right root, so their rows fail because
    // of the name they are asked for and not because of their content.
    Write("../outside.xml", Description(members));
    Write("other_root.xml", "<TWordsDescription>" + members + "</TWordsDescription>");
    Write("lower_root.xml", "<twordsdesc>" + members + "</twordsdesc>");
    Write("nested_root.xml", "<Game><TWordsDesc>" + members + "</TWordsDesc></Game>");
    Write("broken.xml", "<TWordsDesc>" + members);
    Write("inside.xml", Description(members));
    struct Case {
        const char* what;
        std::string path;
        const char* logged;
    };
    // The last column is text that the log must contain, so a failed read has to name its file.
    // For the absolute name, just the final part is looked for.
    const Case cases[] = {
        {"a missing file", "Data/missing.xml", "Data/missing.xml"},
        {"another root", "other_root.xml", "other_root.xml"},
        {"the root in other letter case", "lower_root.xml", "lower_root.xml"},
        {"the element below the root", "nested_root.xml", "nested_root.xml"},
        {"a file that does not parse", "broken.xml", "broken.xml"},
        {"a name that climbs out of the game folder", "../outside.xml", "../outside.xml"},
        {"an absolute name", (fs::current_path() / "inside.xml").string(), "inside.xml"},
    };
    for (const Case& c : cases) {
        // Empties the log first, so that a message from an earlier row cannot satisfy the check at
        // the end of this one.
        TakeLog();
        TWordsDesc desc;
        EXPECT_FALSE(ReadWordsDesc(desc, c.path.c_str())) << c.what;
        // Compares with a newly constructed description as a whole, which covers the sprite list
        // as well as the plain members.
        EXPECT_TRUE(desc == TWordsDesc{}) << c.what;
        EXPECT_EQ(desc.prompt_life_time, 3.0f) << c.what;
        EXPECT_NE(TakeLog().find(c.logged), std::string::npos) << c.what;
    }
    // The five non-zero construction values a failed read leaves.
    const TSpriteStates sprite;
    // The fifth of these values, prompt_life_time at 3, is checked for each row of the loop above.
    EXPECT_EQ(sprite.angles, 1);
    EXPECT_EQ(sprite.speed, 1.0f);
    EXPECT_TRUE(sprite.visible);
    // The largest 32-bit int, so a parent of 0 or -1 in a file remains an ordinary id to look up.
    EXPECT_EQ(sprite.parent, 2147483647);
}

// The first two sprites name each other and the third names itself. A read with such loops still
// succeeds: in each loop one link is dropped and the others stay.
TEST_F(DescriptionFile, ALoopOfParentsInTheFileIsCutAndLogged) {
    Write("loop.xml", Description("<Sprites_Desc_States>"
                                  "<Sprite><id>1</id><parent>2</parent><position x='1' y='0'/></Sprite>"
                                  "<Sprite><id>2</id><parent>1</parent><position x='0' y='2'/></Sprite>"
                                  "<Sprite><id>3</id><parent>3</parent><position x='5' y='5'/></Sprite>"
                                  "</Sprites_Desc_States>"));
    TWordsDesc desc;
    ASSERT_TRUE(ReadWordsDesc(desc, "loop.xml"));
    const std::vector<TSpriteStates>& sprites = desc.Sprites_Desc_States;
    // Of the pair, the sprite that comes first in the list loses its link and becomes the root.
    // The second keeps index 0.
    EXPECT_EQ(sprites[0].parentIndex, -1);
    EXPECT_EQ(sprites[1].parentIndex, 0);
    EXPECT_EQ(sprites[2].parentIndex, -1);
    // The second sprite's own (0, 2) plus its parent's (1, 0) gives (1, 2).
    EXPECT_EQ(AbsolutePosition(sprites, sprites[1]), (engVector{1, 2}));
    EXPECT_EQ(AbsolutePosition(sprites, sprites[2]), (engVector{5, 5}));
    const std::string log = TakeLog();
    // The logged number is the count of dropped links: one for the pair and one for the sprite
    // that was its own parent.
    EXPECT_NE(log.find("loop.xml: 2 sprite(s) on a loop of parents"), std::string::npos) << log;
}

// The three members that matter for parent links, so that a table row can describe a whole list of
// sprites compactly.
struct SpriteLink {
    int id;
    int parent;
    engVector position;
};

std::vector<TSpriteStates> MakeSprites(const std::vector<SpriteLink>& links) {
    // Members not copied from the links keep their construction values. The links by index are not
    // set here; ResolveSpriteParents has to run before parentIndex means anything.
    std::vector<TSpriteStates> sprites(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        sprites[i].id = links[i].id;
        sprites[i].parent = links[i].parent;
        sprites[i].position = links[i].position;
    }
    return sprites;
}

// The parent member is an id from the file, while parentIndex is a place in the list.
// ResolveSpriteParents turns the first into the second and returns how many links it cut;
// AbsolutePosition then adds up positions along parentIndex.
TEST(SpriteParents, ResolvedByIdAndPlacedThroughTheirChain) {
    constexpr int kNone = kNoSpriteParent;
    struct Case {
        const char* what;
        std::vector<SpriteLink> sprites;
        std::vector<int> parents;
        std::vector<engVector> absolute;
        int cut;
    };
    // In "two levels" the third sprite is at (100, 200) + (1, 2) + (10, 20) = (111, 222). In "a
    // loop of three below a tail" ids 1, 2 and 3 form the loop and id 1, listed first of them, is
    // cut. Id 3 is then at 4 + 1 = 5, id 2 at 2 + 5 = 7, and the tail, id 9, at 100 + 1 = 101.
    const Case cases[] = {
        {"two levels", {{1, kNone, {10, 20}}, {2, 1, {1, 2}}, {3, 2, {100, 200}}},
         {-1, 0, 1}, {{10, 20}, {11, 22}, {111, 222}}, 0},
        {"children listed before their parents", {{3, 2, {100, 200}}, {2, 1, {1, 2}}, {1, kNone, {10, 20}}},
         {1, 2, -1}, {{111, 222}, {11, 22}, {10, 20}}, 0},
        {"a parent that names no sprite", {{1, 7, {1, 1}}}, {-1}, {{1, 1}}, 0},
        {"the default names none, even a sprite of that id", {{kNone, kNone, {5, 5}}, {1, kNone, {1, 1}}},
         {-1, -1}, {{5, 5}, {1, 1}}, 0},
        {"a repeated id links to the first", {{1, kNone, {1, 0}}, {1, kNone, {2, 0}}, {2, 1, {0, 5}}},
         {-1, -1, 0}, {{1, 0}, {2, 0}, {1, 5}}, 0},
        {"its own parent", {{4, 4, {3, 4}}}, {-1}, {{3, 4}}, 1},
        {"a loop of two", {{1, 2, {1, 0}}, {2, 1, {0, 1}}}, {-1, 0}, {{1, 0}, {1, 1}}, 1},
        {"a loop of three below a tail", {{9, 1, {100, 0}}, {1, 2, {1, 0}}, {2, 3, {2, 0}}, {3, 1, {4, 0}}},
         {1, -1, 3, 1}, {{101, 0}, {1, 0}, {7, 0}, {5, 0}}, 1},
        {"two loops", {{1, 1, {1, 0}}, {2, 3, {0, 1}}, {3, 2, {0, 2}}}, {-1, -1, 1}, {{1, 0}, {0, 1}, {0, 3}}, 2},
    };
    for (const Case& c : cases) {
        // The table is const and resolving writes into the sprites, so each row works on its own
        // list.
        std::vector<TSpriteStates> sprites = MakeSprites(c.sprites);
        EXPECT_EQ(ResolveSpriteParents(sprites), c.cut) << c.what;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            EXPECT_EQ(sprites[i].m_nRunningNumber, static_cast<int>(i)) << c.what;
            EXPECT_EQ(sprites[i].parentIndex, c.parents[i]) << c.what << ", sprite " << i;
            EXPECT_EQ(AbsolutePosition(sprites, sprites[i]), c.absolute[i]) << c.what << ", sprite " << i;
        }
    }
}

// Code may change parentIndex after the links were resolved, so AbsolutePosition cannot rely on
// loops having been cut. It has to end by itself and count a sprite at most once.
TEST(SpriteParents, LinksAGameMadeStillAnswerEachSpriteOnce) {
    std::vector<TSpriteStates> sprites = MakeSprites({{1, kNoSpriteParent, {1, 0}}, {2, kNoSpriteParent, {0, 2}},
                                                      {3, kNoSpriteParent, {0, 0.5f}}, {4, kNoSpriteParent, {8, 8}}});
    ResolveSpriteParents(sprites);
    sprites[0].parentIndex = 1;  // 0 -> 1 -> 0
    sprites[1].parentIndex = 0;
    sprites[2].parentIndex = 0;  // a tail into the loop
    sprites[3].parentIndex = 3;  // its own parent
    // From sprite 0 the walk adds (1, 0) and (0, 2) and stops on coming back to sprite 0. Sprite 1
    // adds the same two in the other order.
    EXPECT_EQ(AbsolutePosition(sprites, sprites[0]), (engVector{1, 2}));
    EXPECT_EQ(AbsolutePosition(sprites, sprites[1]), (engVector{1, 2}));
    // The tail adds its own (0, 0.5) to one round of the loop, (1, 2), which gives (1, 2.5).
    EXPECT_EQ(AbsolutePosition(sprites, sprites[2]), (engVector{1, 2.5f}));
    // Being its own parent adds nothing: (8, 8) and not (16, 16).
    EXPECT_EQ(AbsolutePosition(sprites, sprites[3]), (engVector{8, 8}));
    // The list has four sprites, so 4 is the first index past its end; -2 lies below the usual -1,
    // and the last value is far out of range. Each counts as having no parent.
    for (int outside : {4, -2, 1 << 30}) {
        sprites[3].parentIndex = outside;
        EXPECT_EQ(AbsolutePosition(sprites, sprites[3]), (engVector{8, 8})) << outside;
    }
}

// The link is an index and not a pointer, so it stays valid in a copied list and refers to the
// copy's own sprites.
TEST(SpriteParents, ACopiedListLinksWithinItself) {
    std::vector<TSpriteStates> sprites = MakeSprites({{1, kNoSpriteParent, {10, 0}}, {2, 1, {1, 1}}});
    ResolveSpriteParents(sprites);
    std::vector<TSpriteStates> copy = sprites;
    // Only the copy's parent moves. Its child becomes (20, 0) + (1, 1) = (21, 1), while the
    // original child stays at (11, 1).
    copy[0].position = {20, 0};
    EXPECT_EQ(copy[1].parentIndex, 0);
    EXPECT_EQ(AbsolutePosition(copy, copy[1]), (engVector{21, 1}));
    EXPECT_EQ(AbsolutePosition(sprites, sprites[1]), (engVector{11, 1}));
    TSpriteStates assigned;
    assigned = sprites[1];
    EXPECT_EQ(assigned.parentIndex, 0);
    // A sprite that stands outside any list is placed by the list passed in: index 0 of the copy,
    // at (20, 0), is used although the sprite was taken from the original.
    EXPECT_EQ(AbsolutePosition(copy, assigned), (engVector{21, 1}));
}

// A sprite with every member away from its construction value; `n` keeps sprites apart.
TSpriteStates FullSprite(int n, int parent) {
    // The prefix makes the texts differ between sprites, such as "s3_a" and "s1_a", so values
    // swapped between two sprites would not compare equal.
    const std::string s = "s" + std::to_string(n) + "_";
    const float f = static_cast<float>(n);
    TSpriteStates t;
    t.States = {s + "a", s + "b"};
    t.States_Over = {s + "over"};
    t.States_Press = {s + "press"};
    t.States_Finished = {s + "finished"};
    t.States_Error = {s + "error"};
    t.id = n;
    t.parent = parent;
    t.mutex = -3;
    t.sequence = 4;
    t.brush = 5;
    t.paint = 6;
    t.active_factor = true;
    t.mask_spt = s + "mask";
    t.mask2_spt = s + "mask2";
    t.accept_good_state = true;
    t.first_state = 7;
    t.need_state = 8;
    t.need_states = s + "need";
    // The fractions in this function can be held exactly in binary floating point, so the equality
    // check after reading back does not hinge on rounding of the literals.
    t.rotate = 0.5f;
    t.velocity_angle = -1.25f;
    // The position follows from n, which makes chain sums easy to predict: sprite 3 is at (3, 6).
    t.position = {f, 2 * f};
    t.need_position = {3.5f, -4};
    t.need_position2 = {5, 6.25f};
    t.min_length = 7.5f;
    t.icon_spt = s + "icon";
    t.icon_position = {8, 9};
    t.drop_spt = s + "drop";
    t.angles = 4;
    t.first_angle = 2;
    t.need_angle = 3;
    t.check_angle = 0.75f;
    t.need_delta_first_angle = -1;
    t.particle_fx = s + "fx";
    t.particle_fx_delta = {1, -1};
    t.particle_fx_highlight = s + "highlight";
    t.particle_fx_highlight_delta = {-2, 2};
    t.press_sound = s + "press_sound";
    t.move_sound = s + "move_sound";
    t.user_sound1 = s + "sound1";
    t.user_sound2 = s + "sound2";
    t.user_sound3 = s + "sound3";
    t.min_height = 10.5f;
    t.max_height = 11.5f;
    // The construction value is true, so false is the value that reveals a member lost on the way.
    t.visible = false;
    t.cursor = s + "cursor";
    t.dialog = s + "dialog";
    t.error_dialog = s + "error_dialog";
    t.user_sound_rotate = s + "rotate";
    t.user_sound_place = s + "place";
    t.neighbors = s + "1,2";
    t.floats = {0.125f, -3};
    t.render_up = true;
    t.Animations = {s + "anim"};
    // The second item is an empty string: the list must come back with two items, not one.
    t.strings = {s + "string", ""};
    t.Points = {{1, 2}, {-3, 4.5f}};
    t.movie = s + "movie";
    t.movie2 = s + "movie2";
    t.vector_int = {9, -9};
    t.rect.x1 = 1.5f;
    t.rect.y1 = 2.5f;
    t.rect.x2 = 3.5f;
    t.rect.y2 = 4.5f;
    t.speed = 2.5f;
    t.timer = 0.25f;
    return t;
}

// The same values serve each parameter and just the name varies. The parameter's own params list
// is left empty here; the caller fills it where nesting is wanted.
TParam FullParam(const std::string& name) {
    TParam p;
    p.name = name;
    p.value = "v1";
    p.value2 = "v2";
    p.value3 = "v3";
    p.value4 = "v4";
    p.value5 = "v5";
    p.value6 = "v6";
    p.value7 = "v7";
    p.vec_val1 = {1, 1};
    p.vec_val2 = {2, 2};
    p.vec_val3 = {3, 3};
    p.vec_val4 = {4, 4};
    p.vec_val5 = {5, 5};
    p.actions = {"a"};
    p.actions2 = {"b", "c"};
    p.actions3 = {"d"};
    p.points = {{6, 6}};
    p.points2 = {{7, 7}};
    return p;
}

// A description for the round trip through XML. A new member needs a value here that differs from
// its construction value; otherwise a reader or writer that skips it would still pass.
TWordsDesc FullDescription() {
    TWordsDesc d;
    d.Resource = "Data/Games/res.txt";
    d.points = {{1, 2}, {3, 4}};
    // Filled by position, so the numbers depend on the order in which the members are declared.
    d.Puzzle.field_data = {4, 5, 6, {7, 8}, 9.5f};
    d.Puzzle.inactive_image = "inactive";
    d.Puzzle.active_image = "active";
    d.Puzzle.over_image = "over";
    d.Puzzle.back_image = "back";
    d.Puzzle.back_position = {1, 1};
    d.Puzzle.over_back_image = "over_back";
    d.Puzzle.over_back_position = {2, 2};
    d.Puzzle.check_button_pos = {3, 3};
    d.Puzzle.user_sound1 = "puzzle_sound1";
    d.Puzzle.user_sound2 = "puzzle_sound2";
    d.start_origin = {100, 50};
    d.back_fx = "back_fx";
    d.back_fx_up = "back_fx_up";
    d.back_fx_pos = {5, 6};
    d.back_fx_up_pos = {7, 8};
    d.back_fx_time_on = 1.5f;
    d.back_fx_up_time_on = 2.5f;
    d.Memory_Desc = {{"pair", 2}, {"other", -1}};
    d.CheckButtonNeed = true;
    d.border_spt = "border";
    d.border_local_position = {9, 10};
    d.dynamic_border_spt = "dynamic_border";
    d.dynamic_border_local_position = {11, 12};
    // The sprites stand in the order 3, 1, 2 while the chain runs from 3 to 2 to 1, so the first
    // sprite's parent comes after it in the list.
    d.Sprites_Desc_States = {FullSprite(3, 2), FullSprite(1, kNoSpriteParent), FullSprite(2, 1)};
    d.params = {FullParam("group")};
    // A parameter inside a parameter makes writing and reading descend a second level.
    d.params[0].params = {FullParam("inner")};
    d.final_cells = {{13, 14}};
    d.particle_effect = "particle_effect";
    d.particle_effect_time = 3.5f;
    d.max_count = 12;
    d.pause_time = 4.5f;
    d.coeff_swap = 5.5f;
    d.states_interpolation_speed = 6.5f;
    d.words = "words";
    // Kept as text: a leading zero like this one would be lost if the value passed through a
    // number.
    d.matrix_fill = "0110";
    d.iterations_matrix = "1221";
    d.alpha_matrix = "9999";
    d.bonus_matrix = "b..b";
    d.spec_obj_matrix = "s..s";
    d.special_objects_up = {{"up", 3}};
    d.accept_particle = "accept";
    d.special_counters_pos = {{"counter", 1, 2, true}};
    d.find_counters_interface_pos = {TCellCounterGui{{15, 16}, -1, "find", 4}};
    d.width = 8;
    d.height = 9;
    d.step = 40.5f;
    d.width_segment = 10;
    d.height_segment = 11;
    d.min_time_limit = 7.5f;
    d.max_time_limit = 8.5f;
    d.prompt_time_min_limit = 9.5f;
    d.prompt_time_max_limit = 10.5f;
    d.prompt_life_time = 0.5f;
    d.back_counter_spt = "back_counter";
    d.wall_spt = "wall";
    d.back_counter_check_spt1 = "check1";
    d.back_counter_check_spt2 = "check2";
    d.back_counter_check_spt3 = "check3";
    d.back_counter_check_spt4 = "check4";
    d.back_counter_check_spt5 = "check5";
    d.back_translate_1 = "translate1";
    d.back_translate_2 = "translate2";
    d.back_translate_3 = "translate3";
    d.back_translate_4 = "translate4";
    d.back_translate_5 = "translate5";
    d.time_spawn_period = 11.5f;
    d.time_gun_spawn = 12.5f;
    d.random_objects = {"red", "green"};
    d.strings = {"first", "second"};
    d.hint_anim = "hint";
    d.gun_default_strings = 3;
    d.divide_anim_arroy = "divide";
    d.gun_anim = "gun";
    d.trap_anim = "trap";
    d.arroy_pos = {17, 18};
    d.gun_delta_pos = {19, 20};
    d.gun_delta_pos_kernel = {21, 22};
    d.arroy_rotation = 13.5f;
    d.divide_min_lim = 14.5f;
    d.divide_max_lim = 15.5f;
    d.divide_life_Time = 16.5f;
    d.wait_demo_step = 17.5f;
    d.wait_press_demo = 18.5f;
    d.mask_spt = "mask";
    d.mask_position = {23, 24};
    d.fire_anim = "fire";
    d.fire_position = {25, 26};
    d.steam_def_anim = "steam";
    d.steam_right_anim = "steam_right";
    d.steam_wrong_anim = "steam_wrong";
    d.steam_position = {27, 28};
    d.steam_time = 19.5f;
    d.mask_boiler = "boiler";
    d.user_sound1 = "sound1";
    d.user_sound2 = "sound2";
    d.color_cast = "cast";
    d.color_stat = "stat";
    d.bonuses_desc_array = {{1, 2, "animation", "object", "param1"}};
    d.type_no_demo = true;
    d.debug_info = true;
    d.user_particle1 = "particle1";
    d.user_particle2 = "particle2";
    d.user_particle_fx_delta = {29, 30};
    TBonusesSpecArray bonus;
    bonus.type_bonus = "bomb";
    bonus.type_init = "start";
    bonus.percent = 20.5f;
    bonus.max = 3;
    bonus.min_limit_start = 1.5f;
    bonus.max_limit_start = 2.5f;
    bonus.special_bonus_cell_fx = "cell_fx";
    bonus.special_bonus_cell_fx_delta = {31, 32};
    bonus.no_active_cell_spt = "inactive_cell";
    bonus.no_active_cell_index = 2;
    bonus.no_active_collect = true;
    d.bonus_special_array = {bonus};
    d.cursor = "cursor";
    d.hide_hint = true;
    d.hide_toolbar = true;
    d.blink_mg_objects_particle = true;
    d.sound_win = "win";
    d.sound_lose = "lose";
    d.ints = {5, -6};
    d.show_skip = true;
    return d;
}

TEST_F(DescriptionFile, ADescriptionWithEveryMemberReadsBackEqual) {
    TWordsDesc written = FullDescription();
    // ReadWordsDesc resolves the links of what it reads, so the written side is resolved too and
    // both hold matching numbers and indices when compared.
    ResolveSpriteParents(written.Sprites_Desc_States);
    // The root name must be exactly this one, since ReadWordsDesc refuses a file with another
    // root.
    Write("Data/Games/full.xml", SaveObjectToXmlString(written, "TWordsDesc"));
    TWordsDesc read;
    ASSERT_TRUE(ReadWordsDesc(read, "Data/Games/full.xml"));
    // On a mismatch the description that was read is printed as XML, which shows the member that
    // differs.
    EXPECT_TRUE(read == written) << SaveObjectToXmlString(read, "TWordsDesc");
    EXPECT_EQ(read.Sprites_Desc_States[0].parentIndex, 2);
    // Along the chain from sprite 3 through 2 to 1 the sum is (3, 6) + (2, 4) + (1, 2) = (6, 12).
    EXPECT_EQ(AbsolutePosition(read.Sprites_Desc_States, read.Sprites_Desc_States[0]), (engVector{6, 12}));
}

}  // namespace
