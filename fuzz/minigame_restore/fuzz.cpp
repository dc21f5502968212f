// Restores arbitrary texts as the saved texts of a registered game type, played with its contract
// fixture through the mini-game harness (a mini-window game opened again from them in the location
// just started, as a player reopens it), then runs five frames and saves again. The input is a
// first line naming the type (a number that is not a registered type with a fixture picks one of
// them by its remainder) and up to five texts, each after a line "----". Nothing may crash, hang or
// leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "flow/GameFactory.h"
#include "fuzz/FuzzTarget.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"

namespace {

const std::vector<int>& RestorableTypes() {
    static const std::vector<int> types = [] {
        RegisterGameClassSets();
        std::vector<int> out;
        for (int type : RegisteredGameTypes())
            if (FindContractFixture(type)) out.push_back(type);
        return out;
    }();
    return types;
}

MiniGameTexts TextsOf(const std::string& rest) {
    const std::string separator = "----\n";
    MiniGameTexts texts;
    size_t at = rest.compare(0, separator.size(), separator) == 0 ? separator.size() : 0;
    for (std::string& text : texts.texts) {
        if (at > rest.size()) break;
        const size_t end = rest.find("\n" + separator, at);
        text = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? rest.size() + 1 : end + 1 + separator.size();
    }
    return texts;
}

}  // namespace

CORVANE_FUZZ_TARGET(minigame_restore) {
    if (RestorableTypes().empty()) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const int type = PickFixtureType(RestorableTypes(), input.substr(0, lineEnd));
    const std::string rest = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);
    KeptHarnessInput kept;
    MiniGameHarness& harness = kept.harness;
    if (!harness.make(type, *FindContractFixture(type))) return 0;
    if (harness.reopen(TextsOf(rest))) {
        harness.frames(5);
        harness.save();
    }
    return 0;
}
