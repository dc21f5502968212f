// Lists: a "size" attribute written and ignored, one child element per item.
#include <gtest/gtest.h>

#include "tests/xml/TestRecords.h"

using namespace xmltest;

namespace {

template <class X>
bool ReadList(const char* xml, std::vector<X>& list) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    return pugi::GetContainerBinding<X>().FromXml(doc.first_child(), &list);
}

template <class X>
std::string WriteList(const std::vector<X>& list, pugi::PuXmlBinding<std::vector<X>>& binding) {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("list");
    EXPECT_TRUE(binding.ToXml(node, &list));
    return XmlTestRaw(node);
}

TEST(XmlListBinding, ChildrenDecideTheItemsWhateverSizeAndNamesSay) {
    const struct {
        const char* xml;
        bool ok;
        std::vector<int> items;
    } cases[] = {
        {"<l size='5'/>", true, {}},
        {"<l><param>1</param><x>2</x><param>3</param></l>", true, {1, 2, 3}},
        {"<l size='abc'><param>7</param></l>", true, {7}},
        {"<l><param>abc</param><param>4</param></l>", true, {0, 4}},
        // An empty item fails the read after appending its default; later items are not read.
        {"<l><param>1</param><param/><param>3</param></l>", false, {1, 0}},
        // Text or CDATA directly inside the list element is an item too; it has no text child of
        // its own, so in a list of values it fails the read after appending its default.
        {"<l>stray<param>1</param>more</l>", false, {0}},
        {"<l><param>1</param>stray<param>3</param></l>", false, {1, 0}},
        {"<l><![CDATA[x]]></l>", false, {0}},
    };
    for (const auto& c : cases) {
        std::vector<int> list{9, 9, 9, 9};
        EXPECT_EQ(ReadList(c.xml, list), c.ok) << c.xml;
        EXPECT_EQ(list, c.items) << c.xml;
    }
}

TEST(XmlListBinding, RecordItemsNeverFailAndStrayTextIsADefaultRecord) {
    std::vector<Condition> conditions;
    EXPECT_TRUE(ReadList("<l>text<c><object>a</object></c><c/><![CDATA[more]]></l>", conditions));
    ASSERT_EQ(conditions.size(), 4u);
    EXPECT_EQ(conditions[0].object, "");  // the text: a default record
    EXPECT_EQ(conditions[0].min_state, -1);
    EXPECT_EQ(conditions[1].object, "a");
    EXPECT_EQ(conditions[2].min_state, -1);  // an empty item: a default record
    EXPECT_EQ(conditions[3].object, "");

    std::vector<engVector> points;
    EXPECT_TRUE(ReadList("<l><eng_vector/><p x='1' y='2'/></l>", points));
    EXPECT_EQ(points, (std::vector<engVector>{{0, 0}, {1, 2}}));
}

TEST(XmlListBinding, NullNodeGivesAnEmptyList) {
    std::vector<std::string> list{"a"};
    EXPECT_TRUE(pugi::GetContainerBinding<std::string>().FromXml(pugi::xml_node(), &list));
    EXPECT_TRUE(list.empty());
}

TEST(XmlListBinding, WritesSizeFirstAndTheTypesItemNames) {
    EXPECT_EQ(WriteList<int>({}, pugi::GetContainerBinding<int>()), "<list size=\"0\"/>");
    EXPECT_EQ(WriteList<std::string>({"a", "b"}, pugi::GetContainerBinding<std::string>()),
              "<list size=\"2\"><action>a</action><action>b</action></list>");
    EXPECT_EQ(WriteList<float>({0.5f, 100000.f}, pugi::GetContainerBinding<float>()),
              "<list size=\"2\"><param>0.5</param><param>100000</param></list>");
    EXPECT_EQ(WriteList<engVector>({{1, 2}}, pugi::GetContainerBinding<engVector>()),
              "<list size=\"1\"><eng_vector x=\"1\" y=\"2\"><x>1</x><y>2</y></eng_vector></list>");
    EXPECT_EQ(WriteList<std::vector<Tween>>({{{0, 2, "a"}}, {}}, pugi::GetContainerBinding<std::vector<Tween>>()),
              "<list size=\"2\"><queue size=\"1\"><transform><delay>0</delay><duration>2</duration>"
              "<type>a</type></transform></queue><queue size=\"0\"/></list>");
}

TEST(XmlListBinding, EmptyStringItemsReadBack) {
    const std::vector<std::string> strings{"", "a", ""};
    std::string xml = WriteList(strings, pugi::GetContainerBinding<std::string>());
    EXPECT_EQ(xml, "<list size=\"3\"><action><![CDATA[]]></action><action>a</action>"
                   "<action><![CDATA[]]></action></list>");
    std::vector<std::string> back;
    EXPECT_TRUE(ReadList(xml.c_str(), back));
    EXPECT_EQ(back, strings);
}

TEST(XmlListBinding, NamelessListsWriteNoSizeAndReadBack) {
    const std::vector<std::vector<std::string>> groups{{"a", "b"}, {}, {""}};
    auto& binding = pugi::GetNamelessContainerBinding<std::vector<std::string>>();
    std::string xml = WriteList(groups, binding);
    EXPECT_EQ(xml.find("size"), std::string::npos) << xml;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    std::vector<std::vector<std::string>> back;
    EXPECT_TRUE(binding.FromXml(doc.first_child(), &back));
    EXPECT_EQ(back, groups);
}

TEST(XmlListBinding, ListOfListsFailsWhenAnInnerItemFails) {
    std::vector<std::vector<Tween>> queues;
    EXPECT_TRUE(ReadList("<l><queue><transform><type>a</type></transform></queue><queue/></l>", queues));
    ASSERT_EQ(queues.size(), 2u);
    EXPECT_EQ(queues[0][0].type, "a");
    EXPECT_EQ(queues[0][0].duration, 1.f);

    std::vector<std::vector<std::string>> groups;
    auto& nameless = pugi::GetNamelessContainerBinding<std::vector<std::string>>();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<l><g><s>a</s></g><g><s/></g><g><s>c</s></g></l>"));
    EXPECT_FALSE(nameless.FromXml(doc.first_child(), &groups));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1], (std::vector<std::string>{""}));
}

}  // namespace
