// Declaring, firing and dropping object-state triggers.
#include "world/ObjectTriggers.h"

#include <algorithm>
#include <cstdio>

#include "data/Vocabulary.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistryFlow.h"

namespace {

// The non-empty pieces of text between the separator characters.
std::vector<std::string_view> TriggerTextPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t cut = text.find(separator, start);
        if (cut == std::string_view::npos) cut = text.size();
        if (cut > start) pieces.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    return pieces;
}

}  // namespace

std::vector<TriggerCondition> ParseTriggerConditions(const std::string& text) {
    std::vector<TriggerCondition> conditions;
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return conditions;
    size_t last = text.find_last_not_of(blanks);
    std::string_view trimmed(text.data() + first, last - first + 1);
    for (std::string_view piece : TriggerTextPieces(trimmed, ';')) {
        std::vector<std::string_view> parts = TriggerTextPieces(piece, '|');
        TriggerCondition condition;
        if (!parts.empty()) condition.first = std::string(parts[0]);
        if (parts.size() > 1) condition.second = std::string(parts[1]);
        conditions.push_back(std::move(condition));
    }
    return conditions;
}

std::string TriggerConditionsText(const std::vector<TriggerCondition>& conditions) {
    std::string text;
    for (const TriggerCondition& condition : conditions) {
        if (!text.empty()) text += ';';
        text += condition.first;
        text += '|';
        text += condition.second;
    }
    return text;
}

void ObjectTrigger::StorePendingText() {
    std::string text = TriggerConditionsText(pending);
    targets.for_each([&](const TriggerTarget& target) { target.object->eventParamsOverride = text; });
}

void ObjectTriggers::DeclareTrigger(const std::string& kindName, const std::string& conditionsText, bool anyOne,
                                    CWorldObject* target) {
    if (kindName.empty() || !target) return;
    int kind = GetGameEventIndex(kindName);
    if (kind < 0) return;
    TriggerList& list = kinds_[kind];
    ObjectTrigger* same = list.find_if([&](const intrusive_ptr<ObjectTrigger>& trigger) {
        return !trigger->fired && trigger->anyOne == anyOne && trigger->declaredText == conditionsText;
    });
    if (same) {
        if (TriggerTarget* entry = same->targets.slot(target))
            entry->disarmed = false;
        else
            same->targets.push_back({target, false});
    } else {
        intrusive_ptr<ObjectTrigger> trigger(new ObjectTrigger);
        trigger->pending = ParseTriggerConditions(conditionsText);
        trigger->anyOne = anyOne;
        trigger->declaredText = conditionsText;
        trigger->targets.push_back({target, false});
        list.push_back(std::move(trigger));
    }
    target->eventParamsOverride = conditionsText;
}

void ObjectTriggers::FireTrigger(int kind, const std::string& nameText, const std::string& valueText) {
    auto found = kinds_.find(kind);
    if (found != kinds_.end()) {
        // Map nodes stay put while other kinds come and go; this one is erased only when idle.
        TriggerList& list = found->second;
        StatesStoodIn stoodIn;
        list.walk([&](const intrusive_ptr<ObjectTrigger>& trigger) {
            VisitTrigger(kind, list, trigger, nameText, valueText, stoodIn);
        });
        DropKindIfIdle(kind);
    }
    // The sound manager keeps no pending volume reduction, so there is nothing to cancel here.
}

void ObjectTriggers::FireTriggerInt(int kind, const std::string& nameText, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    FireTrigger(kind, nameText, text);
}

bool ObjectTriggers::WouldRevisit(const StatesStoodIn& stoodIn, CWorldObject* object) {
    std::vector<int> states;
    for (const auto& [moved, state] : stoodIn)
        if (moved == object) states.push_back(state);
    if (states.empty()) return false;
    // Back in a state already (its move went elsewhere than foreseen): no further step either.
    std::vector<int> sorted = states;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return true;
    return std::find(states.begin(), states.end(), object->NextStateIndex()) != states.end();
}

void ObjectTriggers::VisitTrigger(int kind, TriggerList& list, const intrusive_ptr<ObjectTrigger>& trigger,
                                  const std::string& nameText, const std::string& valueText, StatesStoodIn& stoodIn) {
    ObjectTrigger& t = *trigger;
    if (t.fired) return;
    // A trigger whose every waiting object this very event would lead back into a state it has
    // stood in (a cycle of states waiting for the same event) waits for the next event.
    if (!stoodIn.empty()) {
        bool revisitOnly = false, waiting = false;
        t.targets.for_each([&](const TriggerTarget& target) {
            if (target.disarmed) return;
            (WouldRevisit(stoodIn, target.object) ? revisitOnly : waiting) = true;
        });
        if (revisitOnly && !waiting) return;
    }
    size_t before = t.pending.size();
    std::erase_if(t.pending, [&](const TriggerCondition& c) { return c.first == nameText && c.second == valueText; });
    if (t.pending.size() != before) {
        if (t.anyOne) t.pending.clear();
        t.StorePendingText();
        if (t.pending.empty()) {
            // Marked first, so that declarations made while its targets move on start new triggers.
            t.fired = true;
            AdvanceTargets(t, stoodIn);
            list.remove(trigger.get());
            // Objects this event would have led back keep waiting, on a trigger of their own.
            t.targets.for_each([&](const TriggerTarget& target) {
                if (target.carried) DeclareTrigger(GameEventNames[kind], t.declaredText, t.anyOne, target.object);
            });
        }
        return;
    }
    if (kind != TriggerIterateObjectInStates) return;
    // An object that left the required state makes its condition pending again.
    CWorldObject* first = t.targets.front();
    const TStateHidingObjDesc* state = first ? first->GetCurrentState() : nullptr;
    if (!state || state->event_parameters.empty() || state->event != GameEventNames[TriggerIterateObjectInStates])
        return;
    bool appended = false;
    for (TriggerCondition& condition : ParseTriggerConditions(state->event_parameters)) {
        if (condition.first != nameText) continue;
        if (std::find(t.pending.begin(), t.pending.end(), condition) != t.pending.end()) continue;
        t.pending.push_back(std::move(condition));
        appended = true;
    }
    if (appended) t.StorePendingText();
}

void ObjectTriggers::AdvanceTargets(ObjectTrigger& trigger, StatesStoodIn& stoodIn) {
    trigger.targets.walk([&](const TriggerTarget& target) {
        if (target.disarmed) return;
        CWorldObject* object = target.object;
        if (WouldRevisit(stoodIn, object)) {
            if (TriggerTarget* entry = trigger.targets.slot(object)) entry->carried = true;
            return;
        }
        CBaseGame* owner = object->GetOwnerGame();
        if (owner && !RegistryFlow::GameActive(owner)) return;
        if (object->iterating) return;
        if (CBaseGame* game = RegistryFlow::MainGame() ? RegistryFlow::MainGame() : RegistryFlow::AdditionalGame()) {
            RegistryFlow::ActionForObjects(game, object);
            // The game's reaction may have destroyed the object (it then left every trigger).
            if (!trigger.targets.contains(object)) return;
        }
        if (std::none_of(stoodIn.begin(), stoodIn.end(), [&](const auto& record) { return record.first == object; }))
            stoodIn.emplace_back(object, object->GetStateIndex());
        object->IterateState(-1, false);
        // A nested firing may have destroyed it: its records go, as its address may be reused.
        if (trigger.targets.contains(object))
            stoodIn.emplace_back(object, object->GetStateIndex());
        else
            std::erase_if(stoodIn, [&](const auto& record) { return record.first == object; });
    });
}

void ObjectTriggers::DisarmTriggers(CWorldObject* object) {
    if (!object) return;
    for (auto& [kind, list] : kinds_)
        list.for_each([&](const intrusive_ptr<ObjectTrigger>& trigger) {
            if (TriggerTarget* entry = trigger->targets.slot(object)) entry->disarmed = true;
        });
}

void ObjectTriggers::PurgeTriggers() {
    for (auto it = kinds_.begin(); it != kinds_.end();) {
        TriggerList& list = it->second;
        list.for_each([](const intrusive_ptr<ObjectTrigger>& trigger) {
            trigger->targets.remove_if([](const TriggerTarget& target) { return target.disarmed; });
        });
        list.remove_if([](const intrusive_ptr<ObjectTrigger>& trigger) { return !trigger->HasTargets(); });
        it = (list.empty() && !list.walking()) ? kinds_.erase(it) : std::next(it);
    }
}

void ObjectTriggers::ForgetTriggerTarget(CWorldObject* object) {
    if (!object) return;
    for (auto it = kinds_.begin(); it != kinds_.end();) {
        TriggerList& list = it->second;
        list.for_each([&](const intrusive_ptr<ObjectTrigger>& trigger) { trigger->targets.remove_all(object); });
        list.remove_if([](const intrusive_ptr<ObjectTrigger>& trigger) { return !trigger->HasTargets(); });
        it = (list.empty() && !list.walking()) ? kinds_.erase(it) : std::next(it);
    }
}

void ObjectTriggers::Clear() {
    for (auto it = kinds_.begin(); it != kinds_.end();) {
        TriggerList& list = it->second;
        // A firing still walking a trigger must not reach its targets any more.
        list.for_each([](const intrusive_ptr<ObjectTrigger>& trigger) { trigger->targets.clear(); });
        list.clear();
        it = list.walking() ? std::next(it) : kinds_.erase(it);
    }
}

const ObjectTriggers::TriggerList* ObjectTriggers::Triggers(int kind) const {
    auto found = kinds_.find(kind);
    return found == kinds_.end() ? nullptr : &found->second;
}

// Triggers leave their list as soon as they lose their last target (PurgeTriggers,
// ForgetTriggerTarget, Clear), so a kind whose triggers hold no target is a kind without triggers.
void ObjectTriggers::DropKindIfIdle(int kind) {
    auto found = kinds_.find(kind);
    if (found != kinds_.end() && !found->second.walking() && found->second.empty()) kinds_.erase(found);
}
