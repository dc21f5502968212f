// The mini-game state text: the envelope rules of saving and restoring.
#include <gtest/gtest.h>

#include "data/StateRecords.h"
#include "xml/XmlFiles.h"

namespace {

TEST(StateText, EmptyListRoundTripsAndAnyRootRestores) {
    const TSerializeEngVectorArray empty;
    const std::string text = SaveObjectToXmlString(empty, "Serialize");
    // The list is a member here, so the envelope carries no size attribute of its own.
    EXPECT_NE(text.find("<Serialize>"), std::string::npos);
    TSerializeEngVectorArray restored;
    // Starting with one point proves that loading an empty list clears what was there.
    restored.eng_vec_array.push_back({1, 2});
    ASSERT_TRUE(LoadObjectFromXmlString(restored, text.c_str()));
    EXPECT_TRUE(restored.eng_vec_array.empty());

    // The games pass no envelope name: any single root is accepted.
    TSerializeIntArray ints;
    ASSERT_TRUE(LoadObjectFromXmlString(ints, "<Whatever><int_array size='1'><param>4</param></int_array></Whatever>"));
    EXPECT_EQ(ints.int_array, std::vector<int>{4});
}

TEST(StateText, NoEnvelopeNoTextAndBadTextKeepsTheState) {
    TSerializeIntArray ints;
    ints.int_array = {1, 2};
    // Without an envelope name, empty or null, saving yields an empty string.
    EXPECT_EQ(SaveObjectToXmlString(ints, ""), "");
    EXPECT_EQ(SaveObjectToXmlString(ints, nullptr), "");
    // The cast gives all four entries the type const char*; a bare nullptr would stop the list's
    // type from being deduced. The same record is used for every input, so a change made by one
    // would show at once.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "not xml <", "<a><b></a>"}) {
        EXPECT_FALSE(LoadObjectFromXmlString(ints, bad)) << (bad ? bad : "null");
        EXPECT_EQ(ints.int_array, (std::vector<int>{1, 2}));
    }
}

}  // namespace
