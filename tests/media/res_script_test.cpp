// Resource scripts: the lexer's tokens and readers, and what a parse declares and reports.
#include <gtest/gtest.h>
#include <sys/inotify.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceReport.h"
#include "engine/resources/ScriptLexer.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/OpenWatch.h"

namespace {

struct Token {
    int type;
    std::string text;
};

std::vector<Token> Tokens(const char* script) {
    ScriptLexer lx("t.res", script);
    std::vector<Token> out;
    while (lx.Next() != TTEND) out.push_back({lx.type, lx.text});
    return out;
}

bool operator==(const Token& a, const Token& b) { return a.type == b.type && a.text == b.text; }
void PrintTo(const Token& t, std::ostream* os) { *os << t.type << ":" << t.text; }

TEST(ScriptLexer, TokensOfNumbersNamesQuotesKeywordsAndComments) {
    struct Case {
        const char* script;
        std::vector<Token> tokens;
    };
    const Case cases[] = {
        {"12 -3.5", {{2, "12"}, {2, "-3.5"}}},
        {"80ffffff FFFFFFFF", {{3, "80ffffff"}, {3, "FFFFFFFF"}}},
        {"80FF00FF", {{3, "80FF"}, {3, "00FF"}}},
        {"\"80FF00FF\"", {{3, "80FF00FF"}}},
        {"Fonts/b.fnt", {{20, "Font"}, {3, "s/b.fnt"}}},
        {"\"Fonts/b.fnt\"", {{3, "Fonts/b.fnt"}}},
        {"sprites/a.png", {{47, "sprite"}, {3, "s/a.png"}}},
        {"texture Texture RECT rect", {{32, "texture"}, {13, "Texture"}, {66, "RECT"}, {33, "rect"}}},
        {"a=b,c{d}e:f", {{3, "a"}, {5, "="}, {3, "b"}, {7, ","}, {3, "c"}, {8, "{"}, {3, "d"}, {9, "}"},
                         {3, "e"}, {6, ":"}, {3, "f"}}},
        {"x ; comment } Sprite\n\"a;b\"", {{3, "x"}, {3, "a;b"}}},
        {"true false", {{4, "true"}, {4, "false"}}},
        {"\"open", {{3, "open"}}},
        {"ALPHABLEND ALPHA", {{55, "ALPHABLEND"}, {67, "ALPHA"}}},
        // An unquoted path after a dot is a number and a name; quoted, it is one text.
        {"./Data/a.res .\\b.res 1.5 \"./c.res\"",
         {{2, "."}, {3, "/Data/a.res"}, {2, "."}, {3, "\\b.res"}, {2, "1.5"}, {3, "./c.res"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.script), c.tokens) << c.script;
}

// The lexer over a script's text and over the tokens read from that text before read alike.
TEST(ScriptLexer, ReadersLinesAndPutBack) {
    const char* script = "FFFFFFFF 80ffffff 80FF zz\n\n  \"quoted name\" -7 2.5 TRUE yes";
    const std::vector<ScriptToken> scanned = ScanScriptTokens("t.res", script);
    for (bool fromTokens : {false, true}) {
        SCOPED_TRACE(fromTokens ? "from tokens" : "from the text");
        auto made = fromTokens ? std::make_unique<ScriptLexer>("t.res", scanned) : std::make_unique<ScriptLexer>("t.res", script);
        ScriptLexer& lx = *made;
        const uint32_t hex[] = {0xFFFFFFFF, 0x80FFFFFF, 0x80FF, 0xFF};  // letters past F count 15
        for (uint32_t h : hex) {
            lx.Next();
            EXPECT_EQ(lx.Hex(), h) << lx.text;
        }
        EXPECT_EQ(lx.line, 1);
        lx.Next();
        EXPECT_EQ(lx.line, 3);
        lx.PutBack();  // a quoted text is read again whole
        EXPECT_EQ(lx.Next(), TTSTRING);
        EXPECT_EQ(lx.text, "quoted name");
        EXPECT_EQ(lx.line, 3);
        lx.Next();
        EXPECT_EQ(lx.Int(), -7);
        lx.Next();
        EXPECT_FLOAT_EQ(lx.Float(), 2.5f);
        lx.Next();
        EXPECT_TRUE(lx.Bool());
        lx.Next();
        EXPECT_FALSE(lx.Bool());
        EXPECT_EQ(lx.Next(), TTEND);
        EXPECT_EQ(lx.Next(), TTEND);  // stays at the end
        lx.PutBack();
        EXPECT_EQ(lx.Next(), TTEND);
        EXPECT_EQ(lx.text, "");
    }
}

TEST(ScriptLexer, LongNamesAreKeptWhole) {
    std::string name(300, 'n');
    ScriptLexer lx("t.res", name.c_str());
    lx.Next();
    EXPECT_EQ(lx.text, name);
}

struct ScriptParse : ResFixture {
    // Dates the file back, as game data is: a file changed a moment ago may change again unseen
    // within one step of the file system's clock, an older one shows every change in its time.
    void Settle(const std::string& path, int secondsAgo = 60) {
        std::filesystem::last_write_time(root / path, std::filesystem::file_time_type::clock::now() -
                                                          std::chrono::seconds(secondsAgo));
    }
};

TEST_F(ScriptParse, MessagesAndWhereTheParseGoesOn) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> log;
        std::function<void(ResourceManager&)> check;
    };
    const Case cases[] = {
        {"colours",
         "Sprite a { color = FFFFFFFF }\n"
         "Sprite b { color = 80ffffff }\n"
         "Sprite c { color = 80FF00FF zorder = 0.25 }\n"
         "Sprite d { color = \"80FF00FF\" }\n",
         {"s.res, line 3: Unsupported resource parameter '00FF'."},
         [](ResourceManager& rm) {
             auto color = [&](const char* n) { return static_cast<RSprite*>(rm.FindResource(RES_SPRITE, n))->color; };
             EXPECT_EQ(color("a"), 0xFFFFFFFFu);
             EXPECT_EQ(color("b"), 0x80FFFFFFu);
             EXPECT_EQ(color("c"), 0x000080FFu);
             EXPECT_FLOAT_EQ(static_cast<RSprite*>(rm.FindResource(RES_SPRITE, "c"))->z, 0.25f);
             EXPECT_EQ(color("d"), 0x80FF00FFu);
         }},
        {"unquoted path after a keyword",
         "Texture t { filename = sprites/a.png mipmap = true }\nTexture q { filename = \"sprites/a.png\" }",
         {"s.res, line 1: Unsupported resource parameter 's/a.png'."},
         [](ResourceManager& rm) {
             auto* t = static_cast<RTexture*>(rm.FindResource(RES_TEXTURE, "t"));
             EXPECT_EQ(t->filename, "sprite");
             EXPECT_TRUE(t->mipmap);  // the parse found the next parameter
             EXPECT_EQ(static_cast<RTexture*>(rm.FindResource(RES_TEXTURE, "q"))->filename, "sprites/a.png");
         }},
        {"missing brace",
         "Sprite a { rect = 1, 2, 3, 4\nSprite b { hotspot = 5, 6 }",
         {"s.res, line 2: '}' missed, 'Sprite' encountered."},
         [](ResourceManager& rm) {
             auto* a = static_cast<RSprite*>(rm.FindResource(RES_SPRITE, "a"));
             ASSERT_NE(a, nullptr);
             EXPECT_EQ(std::vector<float>(a->rect, a->rect + 4), (std::vector<float>{1, 2, 3, 4}));
             auto* b = static_cast<RSprite*>(rm.FindResource(RES_SPRITE, "b"));
             ASSERT_NE(b, nullptr);
             EXPECT_FLOAT_EQ(b->hotspot[1], 6);
         }},
        {"missing brace at the end", "Font f { scale = 2", {"s.res, line 1: '}' missed, '<EOF>' encountered."},
         [](ResourceManager& rm) { EXPECT_NE(rm.FindResource(RES_FONT, "f"), nullptr); }},
        {"self include", "Include s.res\nTexture t { }",
         {"s.res, line 1: Script 's.res' already has been parsed."},
         [](ResourceManager& rm) { EXPECT_NE(rm.FindResource(RES_TEXTURE, "t"), nullptr); }},
        {"missing include", "\nInclude \"none.res\"\nTexture t { }", {"s.res, line 2: Script 'none.res' not found."},
         [](ResourceManager& rm) { EXPECT_NE(rm.FindResource(RES_TEXTURE, "t"), nullptr); }},
        {"undeclared base", "Texture t : nobase { mipmap = TRUE }", {"s.res, line 1: Base resource 'nobase' is not defined."},
         [](ResourceManager& rm) {
             auto* t = static_cast<RTexture*>(rm.FindResource(RES_TEXTURE, "t"));
             ASSERT_NE(t, nullptr);
             EXPECT_TRUE(t->mipmap);
             EXPECT_EQ(t->resgroup, 0);
         }},
        {"base copied", "Sprite a { resgroup = 3 texture = tex.png color = 11223344 }\nSprite b : a { zorder = 0.1 }", {},
         [](ResourceManager& rm) {
             auto* b = static_cast<RSprite*>(rm.FindResource(RES_SPRITE, "b"));
             EXPECT_EQ(b->resgroup, 3);
             EXPECT_EQ(b->textureName, "tex.png");
             EXPECT_EQ(b->color, 0x11223344u);
             EXPECT_FLOAT_EQ(b->z, 0.1f);
         }},
        {"unknown parameter", "Sprite a { frames = 3 flip = true, false }\nTexture t { }",
         {"s.res, line 1: Unsupported resource parameter 'frames'."},
         [](ResourceManager& rm) {
             auto* a = static_cast<RSprite*>(rm.FindResource(RES_SPRITE, "a"));
             EXPECT_TRUE(a->flipX);
             EXPECT_FALSE(a->flipY);
             EXPECT_NE(rm.FindResource(RES_TEXTURE, "t"), nullptr);
         }},
        {"duplicate keeps the first", "Music m { amplify = 10 }\nMusic m { amplify = 20 }\nStream s { }",
         {"s.res, line 2: Resource 'm' of the same type already has been defined."},
         [](ResourceManager& rm) {
             EXPECT_EQ(static_cast<RMusic*>(rm.FindResource(RES_MUSIC, "m"))->amplify, 10);
             EXPECT_NE(rm.FindResource(RES_STREAM, "s"), nullptr);
         }},
        {"illegal syntax", "Target t = { }\nTarget u { size = 64, 32 zbuffer = true }",
         {"s.res, line 1: Illegal resource syntax, '=' found; '{' expected."},
         [](ResourceManager& rm) {
             EXPECT_EQ(rm.FindResource(RES_TARGET, "t"), nullptr);
             auto* u = static_cast<RTarget*>(rm.FindResource(RES_TARGET, "u"));
             EXPECT_EQ(u->width, 64);
             EXPECT_EQ(u->height, 32);
             EXPECT_TRUE(u->zbuffer);
         }},
        {"unrecognized statement", "junk more\nResource r { filename = \"a b.bin\" resgroup = 2 }",
         {"s.res, line 1: Unrecognized resource specificator 'junk'."},
         [](ResourceManager& rm) {
             auto* r = static_cast<RResource*>(rm.FindResource(RES_RESOURCE, "r"));
             EXPECT_EQ(r->filename, "a b.bin");
             EXPECT_EQ(r->resgroup, 2);
         }},
        {"blend and mode lists",
         "Animation a { blendmode = COLORADD, ALPHAADD, ZWRITE, BOGUS mode = REVERSE, PINGPONG, NOLOOP frames = 8 "
         "fps = 24 min_limit = 1 max_limit = 2 }",
         {"s.res, line 1: Unsupported value 'BOGUS'."},
         [](ResourceManager& rm) {
             auto* a = static_cast<RAnimation*>(rm.FindResource(RES_ANIMATION, "a"));
             EXPECT_EQ(a->blendMode, BLEND_COLORADD | BLEND_ZWRITE);
             EXPECT_EQ(a->mode, 3);
             EXPECT_EQ(a->frames, 8);
             EXPECT_FLOAT_EQ(a->fps, 24);
             EXPECT_FLOAT_EQ(a->maxLimit, 2);
         }},
        {"defaults", "Font f { }\nDistortion d { mesh = 4, 3 }\nParticle p { sprite = spark }", {},
         [](ResourceManager& rm) {
             auto* f = static_cast<RFont*>(rm.FindResource(RES_FONT, "f"));
             EXPECT_EQ(f->blendMode, 2);
             EXPECT_EQ(f->color, 0xFFFFFFFFu);
             EXPECT_FLOAT_EQ(f->spacing, 1);
             auto* d = static_cast<RDistort*>(rm.FindResource(RES_DISTORT, "d"));
             EXPECT_EQ(d->cols, 4);
             EXPECT_EQ(d->rows, 3);
             EXPECT_EQ(static_cast<RParticle*>(rm.FindResource(RES_PARTICLE, "p"))->spriteName, "spark");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("s.res", c.script);
        Settle("s.res");
        TakeLog();
        ResourceManager rm("s.res");
        EXPECT_EQ(TakeLog(), c.log);
        c.check(rm);
        EXPECT_EQ(rm.GetKindMap(RES_SCRIPT)->size(), 0u);  // script records only live during a parse
        // A second manager takes the script as the first one read it, and declares the same.
        ResourceManager again("s.res");
        c.check(again);
    }
}

// Managers that parse one script while another holds it take it as read: every layout of a menu
// names one script, which is opened once, whatever its spelling, includes too. Once no manager
// holds it (a location left) the next manager reads it again.
TEST_F(ScriptParse, AScriptIsOpenedOnceWhileAManagerHoldsIt) {
    Write("Data/menu.res", "Include \"Data/buttons.res\"\nTexture panel { filename = \"panel.png\" }\n");
    Write("Data/buttons.res", "; the buttons\nSprite start { texture = panel rect = 0, 0, 8, 4 }\n");
    Settle("Data/menu.res");
    Settle("Data/buttons.res");
    OpenWatch menu((root / "Data/menu.res").string(), IN_OPEN | IN_CLOSE_NOWRITE), buttons((root / "Data/buttons.res").string(), IN_OPEN | IN_CLOSE_NOWRITE);
    auto first = std::make_unique<ResourceManager>("Data/menu.res");
    EXPECT_EQ(menu.Events(), 2) << "an open and its close";
    EXPECT_EQ(buttons.Events(), 2);
    for (const char* spelling : {"Data/menu.res", "data/MENU.res", "./Data//menu.res"}) {
        SCOPED_TRACE(spelling);
        ResourceManager other(spelling);
        EXPECT_EQ(menu.Events(), 0);
        EXPECT_EQ(buttons.Events(), 0);
        auto* start = static_cast<RSprite*>(other.FindResource(RES_SPRITE, "start"));
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->textureName, "panel");
        EXPECT_EQ(DeclaredAt(*start), "Data/buttons.res, line 2");
        ASSERT_NE(other.FindResource(RES_TEXTURE, "panel"), nullptr);
        EXPECT_EQ(DeclaredAt(*other.FindResource(RES_TEXTURE, "panel")), std::string(spelling) + ", line 2");
    }
    first.reset();
    ResourceManager later("Data/menu.res");
    EXPECT_EQ(menu.Events(), 2) << "read again once no manager held it";
    EXPECT_EQ(buttons.Events(), 2);
    EXPECT_NE(later.FindResource(RES_SPRITE, "start"), nullptr);
}

// What a manager still holds is never taken for a script that changed on disk since, by any change:
// another length, the same length at another time, a file put in its place, or a change within one
// step of the file system's clock of a file written a moment ago.
TEST_F(ScriptParse, AScriptChangedOnDiskIsReadAgain) {
    Write("s.res", "Texture first { }\n");
    Settle("s.res", 100);
    ResourceManager holder("s.res");
    const struct {
        const char* script;
        int secondsAgo;  // 0: just written
        const char* declared;
    } changes[] = {
        {"Texture second { }\n", 90, "second"},
        {"Texture thirds { }\n", 80, "thirds"},  // the same length
        {"Texture aaaaaa { }\n", 0, "aaaaaa"},
        {"Texture bbbbbb { }\n", 0, "bbbbbb"},  // the same length at once
    };
    std::vector<std::unique_ptr<ResourceManager>> held;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.script);
        Write("s.res", c.script);
        if (c.secondsAgo) Settle("s.res", c.secondsAgo);
        held.push_back(std::make_unique<ResourceManager>("s.res"));
        EXPECT_NE(held.back()->FindResource(RES_TEXTURE, c.declared), nullptr);
        EXPECT_EQ(held.back()->GetKindMap(RES_TEXTURE)->size(), 1u);
    }
    // A new file in the script's place, older than the one it replaces.
    Write("t.res", "Texture moved { }\n");
    Settle("t.res", 100);
    std::filesystem::rename(root / "t.res", root / "s.res");
    ResourceManager replaced("s.res");
    EXPECT_NE(replaced.FindResource(RES_TEXTURE, "moved"), nullptr);
}

TEST_F(ScriptParse, IncludeCyclesStopAndEveryScriptIsReadOnce) {
    Write("a.res", "Include b.res\nTexture ta { }");
    Write("b.res", "Include \"c.res\"\nTexture tb { }");
    Write("c.res", "Include a.res\nInclude b.res\nTexture tc { }");
    TakeLog();
    ResourceManager rm("a.res");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"c.res, line 1: Script 'a.res' already has been parsed.",
                                                   "c.res, line 2: Script 'b.res' already has been parsed."}));
    for (const char* t : {"ta", "tb", "tc"}) EXPECT_NE(rm.FindResource(RES_TEXTURE, t), nullptr) << t;
}

// One script written in other ways ("./", "//", "..", another case) is the same script: the cycle
// through those spellings stops at once, and each script is read once.
TEST_F(ScriptParse, OtherSpellingsOfAScriptAreTheSameScript) {
    Write("Data/main.res", "Include \"./Data/a.res\"\nTexture tm { }");
    Write("Data/a.res",
          "Include \"Data/./main.res\"\nInclude \"Data//A.RES\"\nInclude \"Data/../Data/a.res\"\n"
          "Include \"data\\main.res\"\nTexture ta { }");
    TakeLog();
    ResourceManager rm("Data/main.res");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "./Data/a.res, line 1: Script 'Data/./main.res' already has been parsed.",
                             "./Data/a.res, line 2: Script 'Data//A.RES' already has been parsed.",
                             "./Data/a.res, line 3: Script 'Data/../Data/a.res' already has been parsed.",
                             "./Data/a.res, line 4: Script 'data\\main.res' already has been parsed.",
                         }));
    for (const char* t : {"tm", "ta"}) EXPECT_NE(rm.FindResource(RES_TEXTURE, t), nullptr) << t;
}

// A chain of 6,000 scripts, each including the next, ends at the depth limit with one line naming
// the script whose include went too deep; nothing overflows.
TEST_F(ScriptParse, DeepIncludeChainsEndAtTheLimit) {
    const int chain = 6000;
    for (int i = 0; i < chain; ++i)
        Write("Data/s" + std::to_string(i) + ".res",
              "Include Data/s" + std::to_string(i + 1) + ".res\nTexture t" + std::to_string(i) + " { }");
    TakeLog();
    ResourceManager rm("Data/s0.res");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "Data/s32.res, line 1: Script 'Data/s33.res' not parsed: includes nest deeper than 32."}));
    EXPECT_NE(rm.FindResource(RES_TEXTURE, "t32"), nullptr);
    EXPECT_EQ(rm.FindResource(RES_TEXTURE, "t33"), nullptr);
}

// An include that leaves the game folder is refused before anything opens it, with one line that
// names the including script.
TEST_F(ScriptParse, IncludesOutsideTheGameFolderAreNeverOpened) {
    std::string outside = (root.parent_path() / (root.filename().string() + "-outside.res")).string();
    std::ofstream(outside) << "Texture stolen { }";
    OpenWatch watch(outside);
    ASSERT_TRUE(watch.Watching());
    std::string relative = "../" + root.filename().string() + "-outside.res";
    Write("main.res", "Include \"" + relative + "\"\nInclude \"" + outside + "\"\nTexture t { }");
    TakeLog();
    ResourceManager rm("main.res");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "main.res, line 1: Script '" + relative + "' refused: it leaves the game folder",
                             "main.res, line 2: Script '" + outside + "' refused: it leaves the game folder"}));
    EXPECT_EQ(watch.Events(), 0);
    EXPECT_EQ(rm.FindResource(RES_TEXTURE, "stolen"), nullptr);
    EXPECT_NE(rm.FindResource(RES_TEXTURE, "t"), nullptr);
    std::filesystem::remove(outside);
}

// Frame rectangles far outside any texture are refused with one line, however often they are asked
// for; the reproducer of the fuzz run is among them.
TEST_F(ScriptParse, HugeAnimationRectsAreRefused) {
    Write("a.res",
          "Animation huge { rect = 1000000000, 0, 16, 16 }\nAnimation inf { rect = 0, 0, "
          "77777777777777777777777777777777777777777, 16 }\nAnimation fine { rect = 0, 0, 16, 16 }");
    TakeLog();
    ResourceManager rm("a.res");
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(rm.GetAnimation("huge"), nullptr);
        EXPECT_EQ(rm.GetAnimation("inf"), nullptr);
    }
    EXPECT_NE(rm.GetAnimation("fine"), nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "Animation huge: rect 1e+09, 0, 16, 16 is out of range; the animation is not made.",
                             "Animation inf: rect 0, 0, inf, 16 is out of range; the animation is not made."}));
}

// A script that is empty, or a file of another kind in a script's place, is named once with its
// reason, in the engine log and in the game log; a script of comments only is empty on purpose and
// says nothing. Each declaration keeps where it stands.
TEST_F(ScriptParse, EmptyAndForeignScriptsAreNamedWithTheirReasonAndDeclarationsKeepTheirPlace) {
    struct Case {
        const char* script;
        const char* text;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"empty.res", " \n\t\n", {"Resource script empty.res is empty: it declares nothing."}},
        {"comments.res", "; nothing here yet\n", {}},
        {"xml.res", "<Location_Desc>\n  <TechName>tower</TechName>\n</Location_Desc>\n",
         {"xml.res, line 1: Unrecognized resource specificator '<Location_Desc>'.",
          "Resource script xml.res declares nothing: it is not a resource script, it starts with '<Location_Desc>' "
          "where a command (Texture, Sprite, Include...) belongs."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Write(c.script, c.text);
        TakeLog();
        TakeGameLog();
        for (int parse = 0; parse < 2; ++parse) ResourceManager rm(c.script);
        EXPECT_EQ(TakeLog(), c.log) << "once, however often the script is parsed";
        EXPECT_EQ(TakeGameLog(), c.log);
    }
    Write("placed.res", "; two sprites\nTexture t { filename = \"a.png\" }\n\nSprite s\n{\n  texture = t\n}\n");
    ResourceManager rm("placed.res");
    ResDesc* texture = rm.FindResource(RES_TEXTURE, "t");
    ResDesc* sprite = rm.FindResource(RES_SPRITE, "s");
    ASSERT_TRUE(texture && sprite);
    EXPECT_EQ(texture->script, "placed.res");
    EXPECT_EQ(texture->line, 2);
    EXPECT_EQ(sprite->line, 4);
    EXPECT_EQ(rm.ScriptName(), "placed.res");
    // Its picture is not there: named with the texture and where it was declared, once.
    TakeGameLog();
    rm.GetSprite("s");
    rm.GetTexture("t");
    EXPECT_EQ(TakeGameLog(), (std::vector<std::string>{
                                 "Picture \"a.png\" of texture \"t\" (placed.res, line 2) is not found; what draws it "
                                 "stays empty."}));
}

TEST_F(ScriptParse, MissingTopLevelScriptIsReportedByName) {
    TakeLog();
    ResourceManager rm("Data/none.res");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Script 'Data/none.res' not found."}));
    ResourceManager nothing(nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{}));
}

}  // namespace
