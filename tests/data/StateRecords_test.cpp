/*
 * Checks that the state records survive being saved as XML text and read back, and pins the exact
 * text where its form matters. Round trips go through Restore, which saves a record, loads the
 * text into a default-constructed one and saves that again. The other tests call the load and save
 * functions directly, or the record_test helpers, to feed in hand-written, foreign or broken text.
 * Each test builds its own records, so none depends on another having run.
 */
#include "data/StateRecords.h"

#include <gtest/gtest.h>

#include "tests/data/RecordTestUtil.h"
#include "xml/XmlFiles.h"

namespace {

// Saves `state` as a "Serialize" text and restores it into a fresh record.
template <class T>
T Restore(const T& state) {
    const std::string text = SaveObjectToXmlString(state, "Serialize");
    T restored;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void
    // and this one returns the record.
    EXPECT_TRUE(LoadObjectFromXmlString(restored, text.c_str())) << text;
    // Comparing the two texts covers every value that was written, so callers need to spot-check
    // only a member or two. A member that is never written would not show up here; only a direct
    // comparison finds that.
    EXPECT_EQ(SaveObjectToXmlString(restored, "Serialize"), text);
    return restored;
}

TEST(StateRecords, IntArrayTextHasTheDocumentedForm) {
    TSerializeIntArray state;
    state.int_array = {3, 5};
    const std::string text = SaveObjectToXmlString(state, "Serialize");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    // The size attribute carries the element count, 2 for {3, 5}, and each number sits in its own
    // param element.
    EXPECT_EQ(record_test::RawText(doc.first_child()),
              "<Serialize><int_array size=\"2\"><param>3</param><param>5</param></int_array></Serialize>");
    EXPECT_EQ(Restore(state).int_array, state.int_array);
}

TEST(StateRecords, EverySavedStateRecordRoundTrips) {
    TSerializeEngVectorArray vectors;
    vectors.eng_vec_array = {{1.5f, -2}, {0, 7}};
    EXPECT_EQ(Restore(vectors).eng_vec_array, vectors.eng_vec_array);

    TSerializeFloatArray floats;
    // 0.25 and -3 are exact in binary but 1e-3 is not, so plain equality holds only if the text
    // carries enough digits to rebuild the same float.
    floats.float_array = {0.25f, -3.0f, 1e-3f};
    EXPECT_EQ(Restore(floats).float_array, floats.float_array);

    TSVecStringSerialize strings;
    // The empty string in the middle must keep its place; dropping it would shift "c d" from index
    // 2 to 1.
    strings.serialize_string = {"a", "", "c d"};
    EXPECT_EQ(Restore(strings).serialize_string, strings.serialize_string);

    TMatch3Serialize match3;
    match3.iteration_matrix = {1, 2};
    match3.bonus_iteration_matrix = {3};
    match3.objects_matrix = {4, 5, 6};
    match3.counters_finding = {"x"};
    match3.counters_finding_int = {7};
    match3.current_clicks = 8;
    match3.accepted_counters = 9;
    match3.open_hints = {10};
    const TMatch3Serialize m = Restore(match3);
    EXPECT_EQ(m.objects_matrix, match3.objects_matrix);
    EXPECT_EQ(m.current_clicks, 8);
    EXPECT_EQ(m.open_hints, match3.open_hints);

    TSerializePaletteFlower flower;
    flower.disabled.int_array = {2};
    flower.current = 3;
    EXPECT_EQ(Restore(flower).disabled.int_array, flower.disabled.int_array);

    TMiniGameWordsSerialize words;
    // The second entry is left at its defaults. Its x must come back as -1, not 0, which is
    // checked below.
    words.fields = {{1, 2, 3}, {}};
    words.findings = {"cat"};
    words.indicies = {{{4, 5}}};
    const TMiniGameWordsSerialize w = Restore(words);
    ASSERT_EQ(w.fields.size(), 2u);
    EXPECT_EQ(w.fields[1].x, -1);
    EXPECT_EQ(w.fields[0].i, 3);
    EXPECT_EQ(w.indicies.at(0).indicies, (std::vector<int>{4, 5}));

    TCirclesDesc circles;
    circles.Circle_Open = "open";
    circles.counters_delta = {3, 4};
    circles.Circles1_pos = {{1, 1}};
    EXPECT_EQ(Restore(circles).Circles1_pos, circles.Circles1_pos);

    TVectorAndStrings mixed;
    mixed.vectors = {{2, 3}};
    mixed.strings2 = {"s"};
    EXPECT_EQ(Restore(mixed).strings2, mixed.strings2);
}

TEST(StateRecords, ListStatesAreTheSerializeElementItself) {
    std::vector<TMemoryCellSave> cells = {{"key", 1}, {"lock", 2}};
    const std::string text = SaveObjectToXmlString(cells, "Serialize");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    // A vector saved directly has no member element around its items: the envelope itself carries
    // the size. The initializers give the key before the number, yet index is written before
    // type_obj, so the order in the text is not the initializer order.
    EXPECT_EQ(record_test::RawText(doc.first_child()),
              "<Serialize size=\"2\"><block><index>1</index><type_obj>key</type_obj></block>"
              "<block><index>2</index><type_obj>lock</type_obj></block></Serialize>");

    std::vector<TMemoryCellSave> restored;
    // The size attribute does not decide the length: it says 9, three blocks follow, and three
    // items are read. An empty block leaves index at its default of -1.
    ASSERT_TRUE(LoadObjectFromXmlString(restored, "<Serialize size='9'><block/><block/><block/></Serialize>"));
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[0].index, -1);
    // The vector still holds three items from the load above, so this shows that loading replaces
    // the old contents instead of appending to them.
    ASSERT_TRUE(LoadObjectFromXmlString(restored, "<Serialize size='0'/>"));
    EXPECT_TRUE(restored.empty());

    std::vector<TIntAndVector> paths = {{7, {1, 2}}};
    // The element name depends on the item type: these items are written as intAndVector, where
    // the memory cells use block.
    EXPECT_EQ(SaveObjectToXmlString(paths, "Serialize").find("<intAndVector>") != std::string::npos, true);
    std::vector<TIntAndVector> paths_back;
    ASSERT_TRUE(LoadObjectFromXmlString(paths_back, SaveObjectToXmlString(paths, "Serialize").c_str()));
    EXPECT_EQ(paths_back.at(0).int_, 7);
    EXPECT_EQ(paths_back.at(0).path, (std::vector<int>{1, 2}));

    std::vector<TIntAndEngVector> points = {{4, {1, 2}}};
    std::vector<TIntAndEngVector> points_back;
    ASSERT_TRUE(LoadObjectFromXmlString(points_back, SaveObjectToXmlString(points, "Serialize").c_str()));
    EXPECT_EQ(points_back.at(0).int_, 4);
    EXPECT_EQ(points_back.at(0).coord, (engVector{1, 2}));

    std::vector<TSpriteFlower> flowers(1);
    flowers[0].spt_name = "rose";
    flowers[0].angle = 90;
    std::vector<TSpriteFlower> flowers_back;
    ASSERT_TRUE(LoadObjectFromXmlString(flowers_back, SaveObjectToXmlString(flowers, "Serialize").c_str()));
    EXPECT_EQ(flowers_back.at(0).spt_name, "rose");
    EXPECT_EQ(flowers_back.at(0).angle, 90.0f);
}

TEST(StateRecords, UnsetNumbersStartAtZero) {
    EXPECT_EQ(TIntAndVector{}.int_, 0);
    EXPECT_EQ(TIntAndEngVector{}.int_, 0);
    // The item has a path but no number element, so int_ must keep its initial 0.
    const auto items = record_test::Read<std::vector<TIntAndVector>>(
        "<Serialize size='1'><intAndVector><path size='0'/></intAndVector></Serialize>");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].int_, 0);
}

TEST(StateRecords, ForeignTextRestoresDefaults) {
    TSerializeIntArray ints;
    ints.int_array = {1};
    TMatch3Serialize match3;
    // The text is well formed but its int_array names nothing in TMatch3Serialize. Such text still
    // loads successfully and leaves the members at their defaults.
    ASSERT_TRUE(LoadObjectFromXmlString(match3, SaveObjectToXmlString(ints, "Serialize").c_str()));
    EXPECT_TRUE(match3.iteration_matrix.empty());
    EXPECT_EQ(match3.current_clicks, 0);

    TSerializeIntArray untouched;
    untouched.int_array = {9};
    // Two ways to fail: unclosed elements do not parse, and a root called Other does not match the
    // name passed as the third argument. Neither may touch the record, so the 9 stays.
    EXPECT_FALSE(LoadObjectFromXmlString(untouched, "<Serialize><int_array>"));
    EXPECT_FALSE(LoadObjectFromXmlString(untouched, "<Other/>", "Serialize"));
    EXPECT_EQ(untouched.int_array, (std::vector<int>{9}));
}

TEST(StateRecords, PointsReadBothFormsAndWriteBoth) {
    using record_test::Read;
    EXPECT_EQ(Read<engVector>("<p x='1' y='2'/>"), (engVector{1, 2}));
    EXPECT_EQ(Read<engVector>("<p><x>1</x><y>2</y></p>"), (engVector{1, 2}));
    // A child element wins over the attribute of the same name: x goes from 1 to 5, while y, which
    // has no child, keeps the attribute's 2.
    EXPECT_EQ(Read<engVector>("<p x='1' y='2'><x>5</x></p>"), (engVector{5, 2}));
    // An empty attribute reads as 0 and is not an error.
    EXPECT_EQ(Read<engVector>("<p x='' y='3'/>"), (engVector{0, 3}));
    EXPECT_EQ(record_test::Write(engVector{1.5f, -2}, "p"), "<p x=\"1.5\" y=\"-2\"><x>1.5</x><y>-2</y></p>");

    // The extra clean element does not disturb reading, and it is absent when the rectangle is
    // written back.
    const engRect rect = Read<engRect>("<r><x1>1</x1><y1>2</y1><x2>3</x2><y2>4</y2><clean>1</clean></r>");
    EXPECT_EQ(rect.x1, 1.0f);
    EXPECT_EQ(rect.y2, 4.0f);
    EXPECT_EQ(record_test::Write(rect, "r"), "<r><x1>1</x1><x2>3</x2><y1>2</y1><y2>4</y2></r>");
}

}  // namespace
