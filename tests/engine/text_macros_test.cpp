#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/text/TextMacros.h"

namespace {

// A current profile and a set of declared sounds, installed for one test.
class FakeProfile final : public ITextMacroSource {
public:
    bool hasProfile = true;
    TextMacroProfile profile;
    std::set<std::string> sounds;

    bool GetCurrentProfile(TextMacroProfile& out) const override
    {
        if (hasProfile)
            out = profile;
        return hasProfile;
    }
    bool HasSound(const std::string& name) const override { return sounds.count(name) != 0; }
};

class TextMacrosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.profile = {L"Anna", 70, 55, 40, 100};
        SetTextMacroSource(&source);
    }
    void TearDown() override { SetTextMacroSource(nullptr); }

    FakeProfile source;
};

}  // namespace

TEST_F(TextMacrosTest, ReplacesNameAndVolumes)
{
    EXPECT_EQ(ExpandTextMacros(L"__PROFILE_NAME__: __MUS__/__SOUND__/__ENV__/__VOC__"), L"Anna: 70/55/40/100");
    EXPECT_EQ(ExpandTextMacros(L"__MUS__ and __MUS__"), L"70 and 70");
    EXPECT_EQ(ExpandTextMacros(L"__mus__ __MUS_"), L"__mus__ __MUS_");  // case-sensitive, whole macros only
}

TEST_F(TextMacrosTest, ProfileNameRules)
{
    struct Case { std::wstring name; std::wstring expected; };
    const std::vector<Case> cases = {
        {L"Anna.extra", L"[Anna]"},               // the twin profile shows the player's name
        {L"A.b.extra", L"[A]"},                   // up to the first '.'
        {L"Anna.extras", L"[Anna.extras]"},        // only the ".extra" ending marks a twin
        {L"Mr __MUS__", L"[Mr 70]"},               // volume macros are replaced after the name
        {L"__SOUND__", L"[55]"},
    };
    for (const auto& c : cases) {
        source.profile.name = c.name;
        EXPECT_EQ(ExpandTextMacros(L"[__PROFILE_NAME__]"), c.expected) << std::string(c.name.begin(), c.name.end());
    }
}

TEST_F(TextMacrosTest, WithoutAProfileEveryMacroStays)
{
    const std::wstring text = L"__PROFILE_NAME__ __MUS__ __SOUND__ __ENV__ __VOC__ ^";
    source.hasProfile = false;
    EXPECT_EQ(ExpandTextMacros(text), text);
    SetTextMacroSource(nullptr);  // the default source has no profile either
    EXPECT_EQ(ExpandTextMacros(text), text);
    EXPECT_EQ(ReplacePlayerInitial(L"^ met", false), L"N met");
}

TEST_F(TextMacrosTest, PlayerInitialReplacesTheFirstCaret)
{
    struct Case { std::wstring name; bool requireVoice; std::wstring expected; };
    const std::vector<Case> cases = {
        {L"42bob", false, L"B met ^"},
        {L"1234", false, L"N met ^"},           // digits only
        {L"42bob", true, L"N met ^"},           // no voice clip for 'b'
        {L"anna", true, L"A met ^"},            // voice_sym_a_voc exists
        {L"\u00E9mile", false, L"\u00E9 met ^"},  // outside ASCII: used as it is
    };
    source.sounds = {"voice_sym_a_voc"};
    for (const auto& c : cases) {
        source.profile.name = c.name;
        EXPECT_EQ(ReplacePlayerInitial(L"^ met ^", c.requireVoice), c.expected);
    }
    EXPECT_EQ(ReplacePlayerInitial(L"no caret", false), L"no caret");
}

TEST(ReplaceAllWide, ReplacesLeftToRightWithoutRescanning)
{
    EXPECT_EQ(ReplaceAllWide(L"aaa", L"a", L"aa"), L"aaaaaa");
    EXPECT_EQ(ReplaceAllWide(L"xAAAx", L"AA", L"B"), L"xBAx");
    EXPECT_EQ(ReplaceAllWide(L"abc", L"", L"z"), L"abc");
    EXPECT_EQ(ReplaceAllWide(L"", L"a", L"z"), L"");
}
