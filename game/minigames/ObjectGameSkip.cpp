// The object game's skip sequence: the skip file, its steps and how each step moves the objects.
#include <algorithm>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/util/StringSplit.h"
#include "game/minigames/ObjectGame.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kSkipIterate = "iterate_obj";
const char* const kSkipDisable = "disable_obj";

// Cuts blanks, tabs and line ends at both ends. In "  gate" plus a line end the first kept index
// is 2 and the last 5, so 5 - 2 + 1 = 4 characters remain. A text of blanks alone gives an empty
// one.
std::string SkipTrimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Sorts a step's child elements into its type, its conditions and a map of everything else, so a
// step type can read its own elements by name. When an element of the map occurs twice, the later
// text replaces the earlier.
CObjectGame::TSkipStepDesc SkipStepOf(pugi::xml_node node) {
    CObjectGame::TSkipStepDesc desc;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        if (name == "type") {
            desc.type = child.text().get();
        } else if (name == "complited_conditions") {
            for (pugi::xml_node condition : child.children()) {
                if (condition.type() != pugi::node_element) continue;
                // atoi gives 0 for a missing or non-numeric "state", so such a condition waits for
                // state 0.
                desc.conditions.push_back(
                    {condition.attribute("name").value(), std::atoi(condition.attribute("state").value())});
            }
        } else {
            desc.params[name] = child.text().get();
        }
    }
    return desc;
}
}  // namespace

// ---- the skip file ----

std::vector<CObjectGame::TSkipStepDesc> CObjectGame::ParseSkipConfig(const std::string& text, const char* what) {
    std::vector<TSkipStepDesc> steps;
    pugi::xml_document doc;
    if (!ParseXmlText(doc, text, what)) return steps;
    pugi::xml_node list = doc.document_element();
    // The name of the root element is not checked; each element directly below it becomes a step.
    for (pugi::xml_node node : list.children())
        if (node.type() == pugi::node_element) steps.push_back(SkipStepOf(node));
    return steps;
}

std::vector<CObjectGame::TSkipStepDesc> CObjectGame::ReadSkipConfig(const std::string& path) {
    std::string text;
    // An empty path is the normal case of a game without a skip file and leaves no line in the
    // log. In every failing case the empty list makes Skip finish at once.
    if (path.empty() || !AdmitDataPath(path, "Skip sequence")) return {};
    if (!ReadGameFileText(path.c_str(), &text)) {
        LogGame("Skip sequence %s cannot be read; the skip finishes the game at once", path.c_str());
        return {};
    }
    return ParseSkipConfig(text, path.c_str());
}

void CObjectGame::ClearSkipSteps() { skipSteps.clear(); }

void CObjectGame::BuildSkipSteps() {
    // Existing steps are kept, so a second call neither doubles nor restarts the sequence; Reset
    // clears them first.
    if (!skipSteps.empty()) return;
    for (const TSkipStepDesc& desc : ReadSkipConfig(GetParam("skip_config"))) {
        std::unique_ptr<TSkipStep> step;
        if (desc.type == kSkipIterate)
            step = std::make_unique<TSkipStep_IterateObj>(this);
        else if (desc.type == kSkipDisable)
            step = std::make_unique<TSkipStep_DisableObj>(this);
        else
            continue;
        // The step keeps a plain pointer to the game. That holds because the game owns its steps.
        step->Init(desc);
        skipSteps.push_back(std::move(step));
    }
}

// ---- the steps ----

void CObjectGame::TSkipStep::Init(const TSkipStepDesc& desc) { conditions_ = desc.conditions; }

bool CObjectGame::TSkipStep::Step(float dt) {
    // Begin runs once, and the conditions are tested in the same call, so a step without
    // conditions is done on its first frame.
    if (firstCall_) {
        Begin();
        firstCall_ = false;
    }
    if (IsDone()) return true;
    // A condition the objects never meet would hold the game in its skip for ever.
    waited_ += dt;
    // With frames of 0.5 s the sum reaches 10.0 on the twentieth unfinished call, and the step
    // ends there.
    if (waited_ < kStepPatience) return false;
    // IsDone answered false, so at least one condition is left to name. The reference points into
    // the list, which is why the log line comes before the clearing.
    const TSkipStepComplitedCondition& waiting = conditions_.front();
    LogGame("Skip step: object %s never reached state %d; the step ends", waiting.name.c_str(), waiting.state);
    conditions_.clear();
    return true;
}

bool CObjectGame::TSkipStep::IsDone() {
    if (!game_) return true;
    // A met condition is dropped for good, so the objects need not stand in their states at the
    // same moment: if one arrives on frame 3 and another on frame 7, the step ends on frame 7 even
    // if the first has moved on. The state must match exactly, and a missing object counts as met.
    std::erase_if(conditions_, [&](const TSkipStepComplitedCondition& condition) {
        CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(condition.name, game_);
        return !object || object->GetStateIndex() == condition.state;
    });
    return conditions_.empty();
}

void CObjectGame::TSkipStep_IterateObj::Init(const TSkipStepDesc& desc) {
    TSkipStep::Init(desc);
    auto found = desc.params.find("object_name");
    objectName = found == desc.params.end() ? std::string() : found->second;
}

void CObjectGame::TSkipStep_IterateObj::Begin() {
    // Looked up when the step begins, not when it is built: ApplyDescriptionFields builds the
    // steps before the scene is restored.
    CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(objectName, game_);
    if (!object) return;
    // The actions run before the object leaves its state, in the same order as in
    // StepFirstPendingObject.
    game_->ActionForObjects(object);
    object->IterateState(-1, false);
}

void CObjectGame::TSkipStep_DisableObj::Init(const TSkipStepDesc& desc) {
    TSkipStep::Init(desc);
    objectNames.clear();
    auto found = desc.params.find("objects");
    if (found == desc.params.end()) return;
    std::vector<std::string> pieces;
    SplitAndTrimString(pieces, found->second, "|", true);
    // Pieces are trimmed and empty ones dropped: "gate | |lamp" gives "gate" and "lamp".
    for (const std::string& piece : pieces)
        if (std::string name = SkipTrimmed(piece); !name.empty()) objectNames.push_back(std::move(name));
}

void CObjectGame::TSkipStep_DisableObj::Begin() {
    // A name without an object in this game is passed over; the others are still disabled.
    for (const std::string& name : objectNames)
        if (CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(name, game_)) object->SetEnabled(false);
}
