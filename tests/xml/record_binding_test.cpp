// Reading and writing records through their member bindings.
#include <gtest/gtest.h>

#include "tests/xml/TestRecords.h"

using namespace xmltest;

namespace {

pugi::xml_node Parse(pugi::xml_document& doc, const char* text) {
    pugi::xml_parse_result result = doc.load_string(text);
    EXPECT_TRUE(result) << result.description();
    return doc.first_child();
}

template <class T>
T Read(const char* text, T value = {}) {
    pugi::xml_document doc;
    EXPECT_TRUE(pugi::GetBinding(&value).FromXml(Parse(doc, text), &value));
    return value;
}

template <class T>
std::string Write(const T& value, const char* name = "r") {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child(name);
    EXPECT_TRUE(pugi::GetBinding(&value).ToXml(node, &value));
    return XmlTestRaw(node);
}

TEST(XmlRecordBinding, VectorFromAttributesOrElementsWithElementsWinning) {
    const struct {
        const char* xml;
        float x, y;
    } cases[] = {
        {"<p x='1' y='2'/>", 1, 2},
        {"<p><x>1</x><y>2</y></p>", 1, 2},
        {"<p x='1'><x>3</x></p>", 3, 0},
        {"<p><x>3</x></p><!-- attributes are still read first -->", 3, 0},
        {"<p x='1' y='2'><x>5</x></p>", 5, 2},
        {"<p><X>4</X><y>2</y></p>", 0, 2},  // names match with case
        {"<p x='' y='abc'/>", 0, 0},        // empty keeps, junk is 0
        {"<p x='1' y='2' x='4'/>", 1, 2},   // a repeated attribute is read from its first
        {"<p x='' x='4'/>", 0, 0},
    };
    for (const auto& c : cases) {
        engVector v = Read<engVector>(c.xml);
        EXPECT_EQ(v, (engVector{c.x, c.y})) << c.xml;
    }
}

// Members are looked up by exact name whatever order the file has them in; unknown names, names
// that only begin or differ in case like a member's, and other nodes between them are passed over.
TEST(XmlRecordBinding, MembersAreFoundInAnyOrder) {
    const struct {
        const char* xml;
        float delay, duration;
        const char* type;
    } tweens[] = {
        {"<t><delay>1</delay><duration>2</duration><type>a</type></t>", 1, 2, "a"},
        {"<t><type>a</type><duration>2</duration><delay>1</delay></t>", 1, 2, "a"},
        {"<t><duration>2</duration><dela>9</dela><delays>9</delays><delay>1</delay><type>a</type></t>", 1, 2, "a"},
        {"<t><delay>1</delay><delay>3</delay><type>a</type><type>b</type></t>", 3, 1, "b"},
        {"<t><Delay>5</Delay><delay>1</delay><TYPE>x</TYPE></t>", 1, 1, ""},
        {"<t>text<delay>1</delay><!-- c --><duration>2</duration><zz/><type>a</type></t>", 1, 2, "a"},
        {"<t><type>a</type><delay>1</delay><type>b</type><delay>4</delay></t>", 4, 1, "b"},
    };
    for (const auto& c : tweens) {
        Tween t = Read<Tween>(c.xml);
        EXPECT_EQ(t.delay, c.delay) << c.xml;
        EXPECT_EQ(t.duration, c.duration) << c.xml;
        EXPECT_EQ(t.type, c.type) << c.xml;
    }

    Item item = Read<Item>("<i count='3' idx='z' id='a'><at x='1'/><weight>2</weight></i>");
    EXPECT_EQ(item.id, "a");
    EXPECT_EQ(item.count, 3);
    EXPECT_EQ(item.weight, 2);
    EXPECT_EQ(item.at.x, 1);

    Action action = Read<Action>("<actions zeta='1' event='E' alpha='2'><zeta>1</zeta><type>T</type><alpha>2</alpha></actions>");
    EXPECT_EQ(action.event, "E");
    EXPECT_EQ(action.type, "T");
    EXPECT_EQ(action.extra.attributes, (std::map<std::string, std::string>{{"alpha", "2"}, {"zeta", "1"}}));
    EXPECT_EQ(action.extra.elements, (std::map<std::string, std::string>{{"alpha", "2"}, {"zeta", "1"}}));
}

TEST(XmlRecordBinding, MemberValuesAfterRead) {
    // What each member kind holds after reading an element into a record that starts at its
    // defaults (n 5, time_win 1, visible, name "def", position (7,8), rect 1..4, strings {"old"}).
    Game start;
    start.strings = {"old"};
    const struct {
        const char* xml;
        void (*check)(const Game&);
    } cases[] = {
        {"<Game/>", [](const Game& g) { EXPECT_EQ(g.n, 5); EXPECT_EQ(g.strings.size(), 1u); }},
        // A number that does not convert, or lies out of range, gives the member 0, not its
        // earlier value.
        {"<Game><n>abc</n></Game>", [](const Game& g) { EXPECT_EQ(g.n, 0); }},
        {"<Game><n>2147483648</n><time_win>1e39</time_win></Game>",
         [](const Game& g) { EXPECT_EQ(g.n, 0); EXPECT_EQ(g.time_win, 0.f); }},
        {"<Game><n></n><time_win/></Game>", [](const Game& g) { EXPECT_EQ(g.n, 5); EXPECT_EQ(g.time_win, 1); }},
        {"<Game><time_win>2.5</time_win></Game>", [](const Game& g) { EXPECT_EQ(g.time_win, 2.5f); }},
        {"<Game n='3'><N>3</N></Game>", [](const Game& g) { EXPECT_EQ(g.n, 5); }},
        {"<Game><n>1</n><n>2</n></Game>", [](const Game& g) { EXPECT_EQ(g.n, 2); }},
        {"<Game><visible>TRUE</visible></Game>", [](const Game& g) { EXPECT_FALSE(g.visible); }},
        {"<Game><visible/></Game>", [](const Game& g) { EXPECT_TRUE(g.visible); }},
        {"<Game><name/></Game>", [](const Game& g) { EXPECT_EQ(g.name, "def"); }},
        {"<Game><name>  a b  </name></Game>", [](const Game& g) { EXPECT_EQ(g.name, "  a b  "); }},
        {"<Game><name><![CDATA[<x>]]></name></Game>", [](const Game& g) { EXPECT_EQ(g.name, "<x>"); }},
        // A nested record is rebuilt from its own defaults, never patched.
        {"<Game><position x='5'/></Game>", [](const Game& g) { EXPECT_EQ(g.position, (engVector{5, 0})); }},
        {"<Game><position/></Game>", [](const Game& g) { EXPECT_EQ(g.position, (engVector{0, 0})); }},
        {"<Game><rect><top>9</top></rect></Game>", [](const Game& g) {
             EXPECT_EQ(g.rect.left, 0); EXPECT_EQ(g.rect.top, 9); EXPECT_EQ(g.rect.bottom, 0); }},
        // An empty list element gives an empty list; a list is replaced whole.
        {"<Game><strings/></Game>", [](const Game& g) { EXPECT_TRUE(g.strings.empty()); }},
        {"<Game><strings><a>x</a></strings><strings><a>y</a><a>z</a></strings></Game>",
         [](const Game& g) { EXPECT_EQ(g.strings, (std::vector<std::string>{"y", "z"})); }},
        // A list with a failing item keeps the member's previous list; other members still read.
        {"<Game><ints><param>1</param><param/><param>3</param></ints><n>4</n></Game>",
         [](const Game& g) { EXPECT_TRUE(g.ints.empty()); EXPECT_EQ(g.n, 4); }},
        {"<Game><strings><a/></strings></Game>",
         [](const Game& g) { EXPECT_EQ(g.strings, (std::vector<std::string>{"old"})); }},
        // Text directly inside a list of strings is an item without text: the list read fails.
        {"<Game><strings>stray<action>x</action></strings></Game>",
         [](const Game& g) { EXPECT_EQ(g.strings, (std::vector<std::string>{"old"})); }},
        {"<Game><color>-1</color></Game>", [](const Game& g) { EXPECT_EQ(g.color, 4294967295u); }},
        {"<Game><title>\xD0\x9F</title></Game>", [](const Game& g) { EXPECT_EQ(g.title, L"\u041F"); }},
        // The first child decides: text inside a nested element still counts.
        {"<Game><n><b>7</b></n></Game>", [](const Game& g) { EXPECT_EQ(g.n, 7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        c.check(Read<Game>(c.xml, start));
    }
}

TEST(XmlRecordBinding, AlternativeNamesReadInDocumentOrderAndWriteOncePerName) {
    EXPECT_EQ(Read<Condition>("<c><min_state>2</min_state><min_satate>5</min_satate></c>").min_state, 5);
    EXPECT_EQ(Read<Condition>("<c><min_satate>5</min_satate><min_state>2</min_state></c>").min_state, 2);

    Condition c{"door", 1, 3};
    EXPECT_EQ(Write(c, "condition"),
              "<condition><max_satate>3</max_satate><max_state>3</max_state><min_satate>1</min_satate>"
              "<min_state>1</min_state><object>door</object></condition>");
}

TEST(XmlRecordBinding, AttributeOnlyMemberIgnoresChildOfSameName) {
    EXPECT_EQ(Read<Cast>("<c n='7'/>").n, 7);
    EXPECT_EQ(Read<Cast>("<c><n>7</n></c>").n, 0);
    EXPECT_EQ(Read<Cast>("<c n='7' n2='8'/>").n, 7);
}

TEST(XmlRecordBinding, ExtraValuesKeepUndeclaredMembers) {
    Action a = Read<Action>("<actions event='Click' movie='intro'><type>PlayMovie</type><delay>2</delay>"
                            "<empty/>loose</actions>");
    EXPECT_EQ(a.event, "Click");
    EXPECT_EQ(a.type, "PlayMovie");
    EXPECT_EQ(a.extra.attributes, (std::map<std::string, std::string>{{"movie", "intro"}}));
    EXPECT_EQ(a.extra.elements,
              (std::map<std::string, std::string>{{"", "loose"}, {"delay", "2"}, {"empty", ""}}));

    // "type" is declared as an element, so as an attribute it is an extra one.
    Action keep;
    keep.event = "keep";
    Action b = Read<Action>("<actions event='' type='PlayMovie'/>", keep);
    EXPECT_EQ(b.event, "keep");
    EXPECT_EQ(b.type, "");
    EXPECT_EQ(b.extra.attributes.at("type"), "PlayMovie");

    Action w;
    w.event = "Click";
    w.type = "SetSkin";
    w.extra.attributes["skin_id"] = "2";
    w.extra.elements["delay"] = "1";
    EXPECT_EQ(Write(w, "actions"),
              "<actions event=\"Click\" skin_id=\"2\"><type>SetSkin</type><delay>1</delay></actions>");
}

TEST(XmlRecordBinding, ExtraValuesStayWithTheirOwnItem) {
    Game g = Read<Game>("<Game><actions><a event='1' k='x'/><a event='2'><d>y</d></a></actions></Game>");
    ASSERT_EQ(g.actions.size(), 2u);
    EXPECT_EQ(g.actions[0].extra.attributes.at("k"), "x");
    EXPECT_TRUE(g.actions[0].extra.elements.empty());
    EXPECT_TRUE(g.actions[1].extra.attributes.empty());
    EXPECT_EQ(g.actions[1].extra.elements.at("d"), "y");
}

TEST(XmlRecordBinding, SelfBoundRecordReadsAttributesAndText) {
    Volume v = Read<Volume>("<volume_back_music_reduce reduce_speed='0.5'>40</volume_back_music_reduce>");
    EXPECT_EQ(v.value, 40u);
    EXPECT_EQ(v.reduce_speed, 0.5f);
    EXPECT_EQ(v.restore_speed, 2.f);
    EXPECT_EQ(Write(v, "v"), "<v reduce_speed=\"0.5\" restore_speed=\"2\">40</v>");
}

TEST(XmlRecordBinding, WritesEveryMemberInByteOrder) {
    Game g;
    g.name = "";
    g.position = {3, 4};
    g.title = L"\u00E9";
    EXPECT_EQ(Write(g, "Game"),
              "<Game><actions size=\"0\"/><answers/><color>0</color><conditions size=\"0\"/>"
              "<floats size=\"0\"/><groups/><ints size=\"0\"/><n>5</n><name></name>"
              "<points size=\"0\"/><position x=\"3\" y=\"4\"><x>3</x><y>4</y></position>"
              "<queues size=\"0\"/><rect><bottom>4</bottom><left>1</left><right>3</right><top>2</top></rect>"
              "<strings size=\"0\"/><time_win>1</time_win><title>\xC3\xA9</title><visible>1</visible></Game>");
}

TEST(XmlRecordBinding, WriteThenReadGivesTheSameRecord) {
    Game g;
    g.n = -7;
    g.time_win = 0.3f;
    g.visible = false;
    g.color = 4294967295u;
    g.name = "<&\"'>";
    g.title = L"\u041F\u0440";
    g.position = {1.25f, -3};
    g.rect = {5, 6, 7, 8};
    g.conditions = {{"a", 1, 2}, {"b", 3, 4}};
    g.strings = {"x", "", "z"};
    g.ints = {1, -2};
    g.floats = {0.1f, 3.14159265f};
    g.points = {{1, 2}};
    g.queues = {{{0.5f, 2, "move"}}, {}};
    g.answers = {"yes", ""};
    g.groups = {{"a", "b"}, {}};
    g.actions.push_back({"Click", "Play", {{{"skin", "1"}}, {{"d", "2"}}}});

    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("Game");
    ASSERT_TRUE(pugi::GetBinding(&g).ToXml(node, &g));
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_string(XmlTestRaw(doc).c_str()));
    Game back;
    back.strings = {"stale"};
    ASSERT_TRUE(pugi::GetBinding(&back).FromXml(reread.first_child(), &back));

    EXPECT_EQ(back.n, g.n);
    EXPECT_EQ(back.time_win, g.time_win);
    EXPECT_EQ(back.visible, g.visible);
    EXPECT_EQ(back.color, g.color);
    EXPECT_EQ(back.name, g.name);
    EXPECT_EQ(back.title, g.title);
    EXPECT_EQ(back.position, g.position);
    EXPECT_EQ(back.rect.right, 7);
    ASSERT_EQ(back.conditions.size(), 2u);
    EXPECT_EQ(back.conditions[1].object, "b");
    EXPECT_EQ(back.conditions[1].max_state, 4);
    EXPECT_EQ(back.strings, g.strings);
    EXPECT_EQ(back.ints, g.ints);
    EXPECT_EQ(back.floats, g.floats);
    EXPECT_EQ(back.points, g.points);
    ASSERT_EQ(back.queues.size(), 2u);
    ASSERT_EQ(back.queues[0].size(), 1u);
    EXPECT_EQ(back.queues[0][0].type, "move");
    EXPECT_EQ(back.queues[0][0].delay, 0.5f);
    EXPECT_TRUE(back.queues[1].empty());
    EXPECT_EQ(back.answers, g.answers);
    EXPECT_EQ(back.groups, g.groups);
    ASSERT_EQ(back.actions.size(), 1u);
    EXPECT_EQ(back.actions[0].extra, g.actions[0].extra);
}

TEST(XmlRecordBinding, GetterBuildsOneBindingOnce) {
    auto& first = pugi::GetBinding<Condition>();
    auto& second = pugi::GetBinding<Condition>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(static_cast<pugi::MemberPuXmlBinding<Condition>&>(second).MemberCount(), 5u);
}

TEST(XmlRecordBinding, ChildHolderComparesItsNameWithoutCase) {
    Game g;
    pugi::FromXmlChildElement<Game, int> holder(&Game::n);
    holder.SetName("n");
    pugi::xml_document doc;
    EXPECT_TRUE(holder.FromXml(Parse(doc, "<N>5</N>"), &g));
    EXPECT_EQ(g.n, 5);
    EXPECT_FALSE(holder.FromXml(Parse(doc, "<m>6</m>"), &g));
    EXPECT_EQ(g.n, 5);
}

}  // namespace
