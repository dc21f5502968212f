// The files read at a record root: mini-game descriptions, hints, tutorial, credits, popups,
// interface tweens, movies, the global map and the small shared records.
#include <gtest/gtest.h>

#include "data/CommonRecords.h"
#include "data/GlobalMapRecords.h"
#include "data/HintRecords.h"
#include "data/InterfaceRecords.h"
#include "data/MiniGameRecords.h"
#include "data/MovieRecords.h"
#include "tests/data/RecordTestUtil.h"
#include "xml/XmlFiles.h"

namespace {

using record_test::NonZeroValues;
using record_test::Read;
using record_test::ValueMap;

// Loads a record through the string loader, which is also given the expected root name, whereas
// Read takes the first element whatever it is called. Some tests pass a null root, and then the
// element's name is not specified.
template <class T>
T LoadRoot(const char* text, const char* root) {
    T record;
    // A failed load is reported but does not stop the test, and the record is still returned. That
    // is why callers assert a list's size before indexing it.
    EXPECT_TRUE(LoadObjectFromXmlString(record, text, root)) << text;
    return record;
}

TEST(RootFiles, WordsDescription) {
    // Comparing the whole map says more than checking one member: any other written leaf that is
    // not 0 or empty would add an entry and fail the test.
    EXPECT_EQ(NonZeroValues(LoadRoot<TWordsDesc>("<TWordsDesc/>", "TWordsDesc")),
              (ValueMap{{"prompt_life_time", "3"}}));

    // The sprite list claims five items but holds three, under two element names, and the integer
    // list contains a word, so one load covers several lenient reading rules.
    const TWordsDesc desc = LoadRoot<TWordsDesc>(
        "<TWordsDesc><Resource>r.txt</Resource>"
        "<Puzzle><field_data><width>4</width><position x='1' y='2'/></field_data></Puzzle>"
        "<Sprites_Desc_States size='5'><Sprite><id>1</id></Sprite><Piece><id>2</id></Piece>"
        "<Sprite><rect><x1>1</x1><x2>2</x2></rect><parent>3</parent></Sprite></Sprites_Desc_States>"
        "<Memory_Desc size='1'><object_pair><name>m</name></object_pair></Memory_Desc>"
        "<ints size='2'><param>4</param><param>x</param></ints>"
        "</TWordsDesc>",
        "TWordsDesc");
    EXPECT_EQ(desc.Resource, "r.txt");
    EXPECT_EQ(desc.Puzzle.field_data.width, 4);
    EXPECT_EQ(desc.Puzzle.field_data.position, (engVector{1, 2}));
    ASSERT_EQ(desc.Sprites_Desc_States.size(), 3u);  // "size" is not read; any child is an item
    // The second item gives nothing but its id, so its other members show the defaults of a sprite
    // state.
    const TSpriteStates& piece = desc.Sprites_Desc_States[1];
    EXPECT_EQ(piece.id, 2);
    // The largest 32-bit signed integer is the default here, not 0 or -1, so code testing for an
    // unset parent must compare with this value.
    EXPECT_EQ(piece.parent, 2147483647);
    EXPECT_EQ(piece.angles, 1);
    EXPECT_EQ(piece.speed, 1.0f);
    EXPECT_TRUE(piece.visible);
    EXPECT_EQ(piece.rect.x1, 0.0f);
    EXPECT_EQ(piece.rect.x2, 0.0f);
    EXPECT_EQ(desc.Sprites_Desc_States[2].rect.x2, 2.0f);
    // The third item overrides that default, which shows that items do not share values with their
    // neighbours.
    EXPECT_EQ(desc.Sprites_Desc_States[2].parent, 3);
    ASSERT_EQ(desc.Memory_Desc.size(), 1u);
    EXPECT_EQ(desc.Memory_Desc[0].cnt, 0);  // not in the data: starts at 0
    // Text that is not a number becomes 0 and keeps its place, so the list still has two entries.
    EXPECT_EQ(desc.ints, (std::vector<int>{4, 0}));

    TWordsDesc untouched;
    untouched.max_count = 5;
    // A root with another name makes the load return false, and the record passed in keeps its
    // earlier contents: max_count is still 5.
    EXPECT_FALSE(LoadObjectFromXmlString(untouched, "<Puzzle/>", "TWordsDesc"));
    EXPECT_EQ(untouched.max_count, 5);
}

TEST(RootFiles, MiniGameSmallRecordDefaults) {
    // These small records start some members at -1, so an absent index differs from index 0. A
    // default of 0 would drop out of the map and fail the comparison.
    EXPECT_EQ(NonZeroValues(Read<TSpecialCounter>("<special_counter/>")),
              (ValueMap{{"x", "-1"}, {"y", "-1"}}));
    EXPECT_EQ(NonZeroValues(Read<TCellCounterGui>("<counter/>")), (ValueMap{{"index", "-1"}}));
    EXPECT_EQ(NonZeroValues(Read<TBonusDesc>("<promt/>")), (ValueMap{{"index", "-1"}, {"type", "-1"}}));
    EXPECT_EQ(NonZeroValues(Read<TSpecialObjectUp>("<object/>")), (ValueMap{{"index", "-1"}}));
    const TPaletteDesc palette = LoadRoot<TPaletteDesc>(
        "<palette_desc><Brushes size='1'><element><type>2</type><paints size='1'><element>"
        "<cursor>c</cursor></element></paints></element></Brushes></palette_desc>",
        "palette_desc");
    // Brushes and paints both call their items "element", so nesting alone tells them apart. at()
    // throws on a missing item, which fails the test instead of reading out of bounds.
    EXPECT_EQ(palette.Brushes.at(0).paints.at(0).cursor, "c");
}

TEST(RootFiles, HintBehaviour) {
    const THintBehavior hints = LoadRoot<THintBehavior>(
        "<hint_behavior><Blocks size='1'><Block><steps size='2'>"
        "<step><name_step>one</name_step><hint_desc><text>t</text></hint_desc></step><step/>"
        "</steps></Block></Blocks><CommonHintSteps><steps size='1'><step><special>1</special></step>"
        "</steps></CommonHintSteps></hint_behavior>",
        "hint_behavior");
    ASSERT_EQ(hints.Blocks.size(), 1u);
    ASSERT_EQ(hints.Blocks[0].steps.size(), 2u);
    EXPECT_EQ(hints.Blocks[0].steps[0].hint_desc.text, "t");
    // The second step is empty, yet its nested hint_desc still contributes defaults, listed under
    // a path with a slash. Values are compared as written text, so 0.1 has to be printed in
    // exactly that short form.
    EXPECT_EQ(NonZeroValues(hints.Blocks[0].steps[1]),
              (ValueMap{{"upper_game_equal", "-1"},
                        {"hint_desc/range_arrow_modulations", "10"},
                        {"hint_desc/coeff_speed_arrow_modulations", "0.1"}}));
    // CommonHintSteps is a single record with its own steps, not a list of blocks, hence no index
    // before steps.
    EXPECT_TRUE(hints.CommonHintSteps.steps.at(0).special);
}

TEST(RootFiles, TutorialConversationsAndComics) {
    const TTutorialDesc tutorial = LoadRoot<TTutorialDesc>(
        "<Tutorial_Desc><Array size='2'><tutorial><game_type>3</game_type><anim_name>a</anim_name>"
        "</tutorial><tutorial/></Array></Tutorial_Desc>",
        "Tutorial_Desc");
    ASSERT_EQ(tutorial.Array.size(), 2u);
    EXPECT_EQ(tutorial.Array[0].game_type, 3);
    // The empty second entry must give -1, because 3 here would mean that the first entry's value
    // leaked into it.
    EXPECT_EQ(tutorial.Array[1].game_type, -1);

    // The root and the list inside it are both named Dialogs. The outer element is the record and
    // the inner one its member, so the reader must not take the root for the list.
    const TPersDialogs dialogs = LoadRoot<TPersDialogs>(
        "<Dialogs><Dialogs size='1'><Dialog><Conversations size='1'><Conversation>"
        "<image><sprite>face</sprite></image><speech>hello</speech></Conversation></Conversations>"
        "</Dialog></Dialogs></Dialogs>",
        nullptr);
    const TConversation& line = dialogs.Dialogs.at(0).Conversations.at(0);
    EXPECT_EQ(line.speech, "hello");
    // The XML gives no time, so 2 is the default of a conversation line.
    EXPECT_EQ(line.time, 2);
    EXPECT_EQ(line.image.sprite, "face");
    // image is present but names no sound, so the nested record stays at its defaults.
    EXPECT_EQ(line.image.sound.name, "");

    const THistoryCommics comics = LoadRoot<THistoryCommics>(
        "<History><vector size='2'><action>p1</action><action>p2</action></vector></History>", nullptr);
    // The list member is itself named vector, and its items are plain strings, taken from the text
    // of each action element in document order.
    EXPECT_EQ(comics.vector, (std::vector<std::string>{"p1", "p2"}));
}

TEST(RootFiles, Credits) {
    const TCredits credits = LoadRoot<TCredits>(
        "<Credits><rect><left>1</left><bottom>4</bottom></rect><params><int_value>2</int_value></params>"
        "<pair_string_array size='2'><value><text_title>Art</text_title></value><value/>"
        "</pair_string_array></Credits>",
        "Credits");
    EXPECT_EQ(credits.rect.left, 1);
    EXPECT_EQ(credits.rect.bottom, 4);
    EXPECT_EQ(credits.params.int_value, 2);
    // params is present but sets int_value alone. Reading lays values over the defaults, so
    // "token" survives a partly filled element.
    EXPECT_EQ(credits.params.ctrl_title, "token");
    ASSERT_EQ(credits.pair_string_array.size(), 2u);
    EXPECT_EQ(credits.pair_string_array[0].text_title, "Art");
    // An empty value element still yields an item with its own default control names, so the list
    // length matches the number of elements.
    EXPECT_EQ(NonZeroValues(credits.pair_string_array[1]),
              (ValueMap{{"ctrl_title", "token"}, {"ctrl_desc", "text"}}));
}

TEST(RootFiles, PopupsAndInterfaceTweensAreListsAtTheRoot) {
    // The loaded type is the vector itself: the root element is the list and its children are the
    // items, with no record around them.
    const auto popups = LoadRoot<std::vector<CPopupDialog>>(
        "<PopupDialogs size='2'><PopupDialog><name>p</name><rect_top_left><x1>1</x1></rect_top_left>"
        "<additional_sprites size='1'><additional_sprite><sprite>s</sprite></additional_sprite>"
        "</additional_sprites></PopupDialog><PopupDialog/></PopupDialogs>",
        "PopupDialogs");
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0].rect_top_left.x1, 1.0f);
    const CAdditionalSprite& extra = popups[0].additional_sprites.at(0);
    EXPECT_EQ(extra.sprite, "s");
    // The sprite element names neither the flag nor the coordinates, so these are defaults.
    EXPECT_EQ(extra.x_flag, 0);
    EXPECT_EQ(extra.x, 0.0f);
    EXPECT_EQ(extra.y, 0.0f);
    // An empty popup writes no non-zero leaf at all, nested rectangles included.
    EXPECT_TRUE(NonZeroValues(popups[1]).empty());

    const auto tweens = LoadRoot<std::vector<TweensPool>>(
        "<tweens size='1'><tween_queue><name>shake</name><queue_array size='1'><queue size='1'>"
        "<transform><type>rotation</type><param1>5</param1></transform></queue></queue_array>"
        "</tween_queue></tweens>",
        "tweens");
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_EQ(tweens[0].name, "shake");
    // Two levels of lists sit under queue_array: the first index picks a queue, the second a
    // transform in it.
    EXPECT_EQ(tweens[0].queue_array.at(0).at(0).param1, "5");
    EXPECT_EQ(tweens[0].queue_array.at(0).at(0).type_int, "ease_outSin");
    // Saving a root list must give the items their own element name, since the caller passes just
    // the name of the root.
    EXPECT_NE(SaveObjectToXmlString(tweens, "tweens").find("<tween_queue>"), std::string::npos);
}

TEST(RootFiles, InterfaceRecordDefaults) {
    // A true flag is written as "1", so visible and enable appear in the map, while a flag that is
    // false is written as zero and left out.
    EXPECT_EQ(NonZeroValues(Read<CPropertyGuiControl>("<ctrl/>")),
              (ValueMap{{"visible", "1"}, {"enable", "1"}, {"pos/x", "9999"}, {"pos/y", "9999"}}));
    EXPECT_EQ(NonZeroValues(Read<CVisibleGameGui>("<game/>")), (ValueMap{{"n", "-1"}}));
    EXPECT_EQ(NonZeroValues(Read<TTextBoxParams>("<text_box_param/>")), (ValueMap{{"text_scale", "1"}}));
    const SceneGraphNode graph = LoadRoot<SceneGraphNode>(
        "<graph><name>root</name><nodes size='1'><object><name>child</name><nodes size='1'>"
        "<object><name>leaf</name></object></nodes></object></nodes></graph>",
        "graph");
    // The record contains a list of its own type. Leaf sits two levels down, so the binding has to
    // recurse rather than stop after one list.
    EXPECT_EQ(graph.nodes.at(0).nodes.at(0).name, "leaf");
}

TEST(RootFiles, Movies) {
    const TMovieDescStr list = LoadRoot<TMovieDescStr>(
        "<Movies><Movies_array size='2'><Movie><Name>intro</Name><Dir>a.xml</Dir></Movie>"
        "<Movie><Name>intro</Name><Dir>b.xml</Dir></Movie></Movies_array></Movies>",
        "Movies");
    // Both movies are named intro and both stay in the list, in order. Loading does not merge or
    // drop duplicates, so that is left to whoever searches by name.
    ASSERT_EQ(list.Movies_array.size(), 2u);
    EXPECT_EQ(list.Movies_array[1].Dir, "b.xml");

    // A volume reduction mixes two forms: the speeds are attributes and the value is the element's
    // own text. The second one has a stray child and no attributes.
    const TTarvexMovie movie = LoadRoot<TTarvexMovie>(
        "<Scene><volume_back_music_reduce reduce_speed='0.5' restore_speed='2'>30</volume_back_music_reduce>"
        "<volume_surround_sound_reduce>40<x>9</x></volume_surround_sound_reduce>"
        "<Layers size='1'><Layer/></Layers></Scene>",
        "Scene");
    EXPECT_EQ(movie.volume_back_music_reduce.reduce_speed, 0.5f);
    EXPECT_EQ(movie.volume_back_music_reduce.restore_speed, 2.0f);
    EXPECT_EQ(movie.volume_back_music_reduce.value, 30u);
    // The text before the child gives 40, and the 9 inside x does not affect it.
    EXPECT_EQ(movie.volume_surround_sound_reduce.value, 40u);
    EXPECT_EQ(movie.volume_surround_sound_reduce.reduce_speed, -1.0f);
    EXPECT_EQ(movie.param_movie, 0u);
    EXPECT_EQ(movie.start_music_after_start_fade, -1.0f);
    EXPECT_EQ(movie.render_clip_pos, (engVector{9999, 9999}));

    ASSERT_EQ(movie.Layers.size(), 1u);
    // Same defaults as a layer read on its own, here for a list item spelled with a capital
    // letter. Members at 0, such as parent and life_time, are absent from the map.
    EXPECT_EQ(NonZeroValues(movie.Layers[0]),
              (ValueMap{{"movie_avi_wait_min_limit", "-1"}, {"movie_avi_wait_max_limit", "-1"},
                        {"alpha_enable_coeff", "100"},     {"alpha_disable_coeff", "100"},
                        {"max_alpha", "255"},              {"param_movie", "4294967295"},
                        {"start_clip_pos/x", "9999"},      {"start_clip_pos/y", "9999"},
                        {"clip_param/x", "9999"},          {"clip_param/y", "9999"},
                        {"virtual_video_size/x", "9999"},  {"virtual_video_size/y", "9999"}}));
    // NonZeroValues leaves attributes out, so the speeds need a check on the written text. The
    // whole number 2 is printed without a decimal point.
    EXPECT_EQ(record_test::Write(movie.volume_back_music_reduce, "v"),
              "<v reduce_speed=\"0.5\" restore_speed=\"2\">30</v>");
    EXPECT_EQ(NonZeroValues(Read<TAffineBehavior>("<action/>")), (ValueMap{{"alpha", "255"}}));
}

TEST(RootFiles, GlobalMap) {
    const TGlobalRoomDesc rooms = LoadRoot<TGlobalRoomDesc>(
        "<Map><Rooms size='1'><room><room_id>2</room_id><transitions size='2'><tranisition>"
        "<dst_room>3</dst_room></tranisition><transition/></transitions><location size='1'><sub/>"
        "</location></room></Rooms></Map>",
        nullptr);
    const TGlobalMapDesc& room = rooms.Rooms.at(0);
    // The two children are spelled differently and both become transitions, so reading does not
    // depend on the item's name.
    ASSERT_EQ(room.transitions.size(), 2u);
    EXPECT_EQ(room.transitions[0].dst_room, 3);
    // An unset destination is -1, which keeps it distinct from a room numbered 0.
    EXPECT_EQ(room.transitions[1].dst_room, -1);
    const TGlobalMapSub& sub = room.location.at(0);
    EXPECT_EQ(sub.sub_location, -1);
    EXPECT_EQ(sub.start_game, -1);
    EXPECT_EQ(sub.n, -1);
    // The transition nested in an empty sub-location has the same -1 destination as one read from
    // a list.
    EXPECT_EQ(sub.transition.dst_room, -1);
    EXPECT_EQ(sub.transition.click_radius, 0.0f);
    // Writing uses the spelling tranisition for both items, including the one read as transition.
    // Changing the declared item name would change the output.
    EXPECT_NE(record_test::Write(room, "room").find("<tranisition>"), std::string::npos);
    EXPECT_EQ(Read<TElementGlobalMap>("<element/>").pos, (engVector{-1000, -1000}));
}

TEST(RootFiles, SharedSmallRecords) {
    // The two loop flags start out opposite: particles repeat unless told otherwise, sounds do
    // not. These records are built without any XML, so this is the constructor's value.
    EXPECT_TRUE(TMagicParticleDescStruct{}.loop);
    EXPECT_FALSE(TSoundDesc{}.loop);
    EXPECT_EQ(Read<TPromt>("<promt/>").position, (engVector{50, 50}));

    // One member arrives as an attribute and the other as a child element, and both are filled in
    // the same read.
    const CParams mixed = Read<CParams>("<options parameter='speed'><value>3</value></options>");
    EXPECT_EQ(mixed.parameter, "speed");
    EXPECT_EQ(mixed.value, "3");

    const Msg msg = Read<Msg>(
        "<message name='ENGINE'><name>other</name><msg>GM_X</msg><wstr1>\xC3\xA9t\xC3\xA9</wstr1></message>");
    // The name is given twice, and the attribute wins over the child element. TAction's Param
    // look-up below has the opposite preference.
    EXPECT_EQ(msg.name, "ENGINE");
    // The input bytes are UTF-8, two for each accented letter, and must decode to three wide
    // characters.
    EXPECT_EQ(msg.wstr1, L"\u00e9t\u00e9");

    // An action keeps undeclared names; "type" given as an attribute is one of them.
    const TAction action = Read<TAction>("<actions event='Click' type='PlayMovie' skin_id='2'/>");
    EXPECT_EQ(action.event, "Click");
    // type is declared as a child element, so the attribute of that name must not fill it.
    EXPECT_EQ(action.type, "");
    EXPECT_EQ(action.attributes.at("type"), "PlayMovie");
    EXPECT_EQ(*action.Param("skin_id"), "2");
    // What was an attribute is written as an attribute, in byte order after "event"; the kept
    // elements follow "type" (the example of the writing rules, then an attribute named "type").
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<actions event=\"Click\" skin_id=\"2\"><type>SetSkin</type><delay>1</delay></actions>"));
    EXPECT_TRUE(record_test::RoundTrips<TAction>(doc.first_child()));
    // Names may occur both as attribute and as element without being merged: event and type each
    // appear twice here, and the output must match byte for byte.
    ASSERT_TRUE(doc.load_string("<actions event=\"Click\" skin_id=\"2\" type=\"PlayMovie\"><type>SetSkin</type>"
                                "<event>x</event></actions>"));
    EXPECT_TRUE(record_test::RoundTrips<TAction>(doc.first_child()));
    const TAction both = Read<TAction>("<actions delay='attr'><delay>elem</delay></actions>");
    EXPECT_EQ(*both.Param("delay"), "elem");  // an element wins in a look-up, both are kept
    // event and type are written even when empty, although the input had neither, so an action
    // written back can be longer than what was read.
    EXPECT_EQ(record_test::Write(both, "actions"),
              "<actions event=\"\" delay=\"attr\"><type></type><delay>elem</delay></actions>");

    TAction kept;
    kept.event = "Click";
    EXPECT_TRUE(record_test::ReadFrom("<actions event=''/>", kept));
    // An empty attribute counts as not given, so the value already in the record stays.
    EXPECT_EQ(kept.event, "Click");
    // A repeated "event" is read from its first occurrence, like any attribute member.
    EXPECT_EQ(Read<TAction>("<actions event='Click' event='OnSkinChanged'/>").event, "Click");
    // The first occurrence is chosen before the empty check. It is empty here, so Click stays and
    // the second one is not used as a fallback.
    EXPECT_TRUE(record_test::ReadFrom("<actions event='' event='OnSkinChanged'/>", kept));
    EXPECT_EQ(kept.event, "Click");
}

}  // namespace
