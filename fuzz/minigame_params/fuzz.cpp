// Plays a registered game type of the mini-game sets with its contract fixture whose parameters
// the input rewrites, then runs ten frames and saves. The input is a first line naming the type (a
// number that is not such a type picks one of them by its remainder), then one line per change:
// "group|member|text", where group is an index into the fixture's groups (one past the last adds a
// group; "i.j" is the nested group j of group i; the description's groups for a game of the
// template family), member one of "name", "value" to "value7", "vec_val1" to "vec_val5" (text
// "x,y"), "actions", "actions2", "actions3" (texts split at ";"), "points", "points2"
// ("x,y;x,y"), and the text runs to the line's end, "|" included. A line that begins with "*"
// changes the entries of "params2" (the board games' tokens) the same way, one that begins with "+"
// those of "params3" (the cogwheel labyrinths' rails). A template game's
// description itself changes by "d|key|text" (its element `key`) and "s<i>|key|text" (that of its
// sprite i), as tests/minigames/harness/DescriptionLines.h reads them. Nothing may crash, hang or
// leak.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "data/MiniGameRecords.h"
#include "data/ParamRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/GameFactory.h"
#include "fuzz/FuzzTarget.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/DescriptionLines.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "xml/XmlFiles.h"

namespace {

// The subsystems of the mini-game sets played here: each set joins with its subsystem's number.
constexpr int kSetSubsystems[] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr size_t kMostGroups = 64;
constexpr size_t kMostListItems = 256;
constexpr int kFrames = 10;

const std::vector<int>& SetTypes() {
    static const std::vector<int> types = [] {
        RegisterGameClassSets();
        std::vector<int> out;
        for (int type : RegisteredGameTypes()) {
            const GameTypeRow* row = FindGameTypeRow(type);
            if (row && std::find(std::begin(kSetSubsystems), std::end(kSetSubsystems), row->subsystem) !=
                           std::end(kSetSubsystems) &&
                FindContractFixture(type))
                out.push_back(type);
        }
        return out;
    }();
    return types;
}

engVector PointOf(const std::string& text) {
    std::vector<std::string> parts;
    SplitString(parts, text, ",");
    engVector at;
    if (parts.size() >= 2) {
        at.x = static_cast<float>(std::atof(parts[0].c_str()));
        at.y = static_cast<float>(std::atof(parts[1].c_str()));
    }
    return at;
}

std::vector<std::string> ItemsOf(const std::string& text) {
    std::vector<std::string> items;
    SplitString(items, text, ";");
    if (items.size() > kMostListItems) items.resize(kMostListItems);
    return items;
}

void Apply(TParam& group, const std::string& member, const std::string& text) {
    std::string* texts[] = {&group.name,   &group.value,  &group.value2, &group.value3, &group.value4,
                            &group.value5, &group.value6, &group.value7};
    const char* textNames[] = {"name", "value", "value2", "value3", "value4", "value5", "value6", "value7"};
    for (size_t i = 0; i < std::size(texts); ++i)
        if (member == textNames[i]) *texts[i] = text;
    engVector* vectors[] = {&group.vec_val1, &group.vec_val2, &group.vec_val3, &group.vec_val4, &group.vec_val5};
    for (size_t i = 0; i < std::size(vectors); ++i)
        if (member == "vec_val" + std::to_string(i + 1)) *vectors[i] = PointOf(text);
    if (member == "actions") group.actions = ItemsOf(text);
    if (member == "actions2") group.actions2 = ItemsOf(text);
    if (member == "actions3") group.actions3 = ItemsOf(text);
    if (member == "points" || member == "points2") {
        std::vector<engVector> points;
        for (const std::string& item : ItemsOf(text)) points.push_back(PointOf(item));
        (member == "points" ? group.points : group.points2) = points;
    }
}

// The group at the index of the list; one past the last adds one. Null for any other index.
TParam* GroupAt(std::vector<TParam>& groups, long index) {
    if (index < 0 || static_cast<size_t>(index) > groups.size()) return nullptr;
    if (static_cast<size_t>(index) == groups.size()) {
        if (groups.size() >= kMostGroups) return nullptr;
        groups.emplace_back();
    }
    return &groups[static_cast<size_t>(index)];
}

// The text is the rest of the line after the member, "|" included, so that the games' own lists
// ("1|3", "777x1|1x2") can be written.
void ApplyLine(std::vector<TParam>& groups, const std::string& line) {
    const size_t first = line.find('|');
    if (first == std::string::npos) return;
    const size_t second = line.find('|', first + 1);
    const std::string member =
        line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const std::string text = second == std::string::npos ? std::string() : line.substr(second + 1);
    const std::string where = line.substr(0, first);
    char* rest = nullptr;
    const long index = std::strtol(where.c_str(), &rest, 10);
    TParam* group = GroupAt(groups, index);
    if (!group) return;
    // "i.j": the nested group j of group i.
    if (*rest == '.') group = GroupAt(group->params, std::strtol(rest + 1, nullptr, 10));
    if (group) Apply(*group, member, text);
}

// A game of the template family keeps its groups in its description (the record's "path"): the
// lines rewrite those.
bool RewriteDescriptionParams(MiniGameFixture& fixture, const std::vector<std::string>& lines) {
    const auto descriptionFile = fixture.files.find(fixture.game.path);
    if (fixture.family != MiniGameFixture::Family::Second || descriptionFile == fixture.files.end()) return false;
    TWordsDesc description;
    if (!LoadObjectFromXmlString(description, descriptionFile->second.c_str())) return false;
    for (size_t i = 1; i < lines.size(); ++i)
        if (!IsDescriptionLine(lines[i])) ApplyLine(description.params, lines[i]);
    const std::vector<std::string> changes(lines.begin() + (lines.empty() ? 0 : 1), lines.end());
    fixture.File(fixture.game.path, ApplyDescriptionLines(SaveObjectToXmlString(description, "TWordsDesc"), changes));
    return true;
}

}  // namespace

CORVANE_FUZZ_TARGET(minigame_params) {
    if (SetTypes().empty()) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    SplitString(lines, input, "\n");
    const int type = PickFixtureType(SetTypes(), lines.empty() ? std::string() : lines[0]);
    MiniGameFixture fixture = *FindContractFixture(type);
    const auto behaviorFile = fixture.files.find(fixture.game.path_behavior);
    if (behaviorFile != fixture.files.end()) {
        GameDefBehavior behavior;
        if (!LoadObjectFromXmlString(behavior, behaviorFile->second.c_str())) return 0;
        for (size_t i = 1; i < lines.size(); ++i) {
            if (IsDescriptionLine(lines[i])) continue;  // a first-family game has no such description
            if (!lines[i].empty() && lines[i][0] == '*') ApplyLine(behavior.params2, lines[i].substr(1));
            else if (!lines[i].empty() && lines[i][0] == '+') ApplyLine(behavior.params3, lines[i].substr(1));
            else ApplyLine(behavior.params, lines[i]);
        }
        fixture.File(fixture.game.path_behavior, SaveObjectToXmlString(behavior, "Behavior"));
    } else if (!RewriteDescriptionParams(fixture, lines)) {
        return 0;
    }
    KeptHarnessInput kept;
    MiniGameHarness& harness = kept.harness;
    if (!harness.make(type, fixture)) return 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Half the frames click the fixture's first point, so that the games' input paths run.
        if (frame % 2 == 0 && !fixture.clicks.empty())
            harness.click(fixture.clicks.front().x, fixture.clicks.front().y);
        else
            harness.frame();
    }
    harness.save();
    return 0;
}
