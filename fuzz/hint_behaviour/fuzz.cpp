// Reads arbitrary text as a hint behaviour file (root "hint_behavior", the root the game's reader
// looks for) and resolves its steps' condition kinds. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/HintRecords.h"
#include "data/Vocabulary.h"
#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

CORVANE_FUZZ_TARGET(hint_behaviour) {
    THintBehavior behaviour;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LoadObjectFromXmlString(behaviour, text, "hint_behavior")) return 0;
    int kinds = 0;
    auto resolve = [&kinds](const TStepHint& step) {
        kinds += GetEventTypeIndex(step.type_action) + GetEventTypeIndex(step.close_type);
    };
    for (const TBlockHint& block : behaviour.Blocks)
        for (const TStepHint& step : block.steps) resolve(step);
    for (const TStepHint& step : behaviour.CommonHintSteps.steps) resolve(step);
    return kinds == 12345 ? 0 : 0;
}
