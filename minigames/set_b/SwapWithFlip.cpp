/*
 * Lets the player exchange pieces by two clicks and solves the game once each checked piece has
 * its required place, angle and side. UpdateGame hands a press to Click, which selects a piece or
 * runs Swap and then ApplyDependencies, and raises checkDue. The same frame then runs
 * CheckPlacement, whose answer decides whether Solve is called. The lists in saveData.swap_groups
 * are shared by all of this: they say which pieces may move and whether an exchange mirrors them,
 * and they are what the state text keeps.
 */
#include "minigames/set_b/SwapWithFlip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "minigames/shared/MiniGameMath.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kFlipStateRoot = "Serialize";
const char* const kFlipGroupsName = "swap_groups";

// Letter case is ignored, so an element written "Swap_Groups" matches too.
bool FlipNameIs(const pugi::xml_node& node, const char* name) { return strcasecmp(node.name(), name) == 0; }

// Removes the first entry equal to the name; answers whether there was one.
bool FlipRemoveName(std::vector<std::string>& group, const std::string& name) {
    // Only the first match goes; a second entry of the same name would stay in the group. The
    // order of the rest is kept.
    const auto found = std::find(group.begin(), group.end(), name);
    if (found == group.end()) return false;
    group.erase(found);
    return true;
}
// A coordinate of the data kept inside the range the engine computes in (what is no number is 0).
float FlipCoordinate(float value) {
    // This test has to come before the clamp, because std::clamp hands a NaN back unchanged.
    if (!std::isfinite(value)) return 0.0f;
    const auto bound = static_cast<float>(SetMiniGame::kLargestNumber);
    return std::clamp(value, -bound, bound);
}

engVector FlipPlaceOf(const TParam& needs) {
    return {FlipCoordinate(needs.vec_val1.x), FlipCoordinate(needs.vec_val1.y)};
}
}  // namespace

// ---- set-up ----

void CSwapWithFlip::InitGame() {
    BeginSetUp();
    phase = kPlaying;
    checkDue = false;
    // Emptied before the lookups so that no value of an earlier set-up is carried over.
    swapGroups = objStates = objNeedParams = dependencies = m_SoundParam = TParam{};
    FindParamGroup(behavior.params, "swap_groups", swapGroups);
    FindParamGroup(behavior.params, "obj_states", objStates);
    FindParamGroup(behavior.params, "obj_need_params", objNeedParams);
    FindParamGroup(behavior.params, "dependencies", dependencies);
    FindParamGroup(behavior.params, "Sounds", m_SoundParam);
    // Filled only when empty, so a membership read by LoadState or changed by play outlasts
    // another InitGame. Index 0 holds the names of "actions", index 1 those of "actions2".
    if (saveData.swap_groups.empty()) saveData.swap_groups = {swapGroups.actions, swapGroups.actions2};
    selected = nullptr;
}

void CSwapWithFlip::InitGameAgain() {
    // Cleared first, since InitGame would otherwise keep the membership reached in play.
    saveData.swap_groups.clear();
    InitGame();
}

// ---- lookups ----

CWorldObject* CSwapWithFlip::Piece(const std::string& name) {
    return GetWorldObjectRegistry().FindObjectInGame(name, this);
}

// The first entry of that name counts. The pointer leads into objNeedParams, so it must not be
// kept across InitGame, which replaces that group.
const TParam* CSwapWithFlip::NeedsOf(const std::string& name) const {
    for (const TParam& needs : objNeedParams.params)
        if (needs.name == name) return &needs;
    return nullptr;
}

int CSwapWithFlip::GroupOf(const std::string& name) const {
    for (size_t g = 0; g < saveData.swap_groups.size(); ++g) {
        const std::vector<std::string>& group = saveData.swap_groups[g];
        if (std::find(group.begin(), group.end(), name) != group.end()) return static_cast<int>(g);
    }
    return -1;
}

int CSwapWithFlip::StateEntry(size_t index) const {
    if (index >= objStates.actions.size()) return -1;
    // Text that is no number reads as 0, which is a real state. An entry of "-1" acts like a
    // missing one.
    return std::atoi(objStates.actions[index].c_str());
}

void CSwapWithFlip::ShowState(CWorldObject* object, size_t index) {
    // An object already in the wanted state is left alone, so repeated checks do not start its
    // state again.
    const int state = StateEntry(index);
    if (object && state != -1 && state != object->GetStateIndex()) object->IterateState(state, false);
}

// ---- the moves ----

void CSwapWithFlip::Swap(CWorldObject* p, CWorldObject* q) {
    if (!p || !q) return;
    const std::string nameP = p->GetName(), nameQ = q->GetName();
    const int groupP = GroupOf(nameP), groupQ = GroupOf(nameQ);
    // A tile outside the groups would take the other's name out of its group for good.
    if (groupP < 0 || groupQ < 0) return;
    // Both places and angles are copied before either object is written; otherwise q would get
    // back the place p has just taken from it.
    const engVector placeP = *p->GetPosition(), placeQ = *q->GetPosition();
    const float turnP = p->GetRotation(), turnQ = q->GetRotation();
    p->SetPositionV(placeQ);
    p->SetRotation(turnQ);
    q->SetPositionV(placeP);
    q->SetRotation(turnP);
    // Inside one group the exchange ends here: neither the lists nor the sides change.
    if (groupP == groupQ) return;
    // These references stay valid through the pushes below, because only the inner lists grow and
    // never the outer one.
    std::vector<std::string>& listP = saveData.swap_groups[static_cast<size_t>(groupP)];
    std::vector<std::string>& listQ = saveData.swap_groups[static_cast<size_t>(groupQ)];
    p->flipX = !p->flipX;
    // Each name goes to the end of the other list, so both lists keep their length. With {a, b}
    // and {c}, swapping a and c gives {b, c} and {a}.
    FlipRemoveName(listP, nameP);
    listQ.push_back(nameP);
    q->flipX = !q->flipX;
    FlipRemoveName(listQ, nameQ);
    listP.push_back(nameQ);
}

void CSwapWithFlip::ApplyDependencies(CWorldObject* p) {
    if (!p) return;
    const std::string name = p->GetName();
    for (const TParam& dependency : dependencies.params) {
        if (dependency.name != name) continue;
        // This calls Swap directly and not Click, so one dependency never sets off another. The
        // pair follows the same group rules, and a pair with a missing piece changes nothing.
        Swap(Piece(dependency.value2), Piece(dependency.value3));
        return;
    }
}

bool CSwapWithFlip::CheckPlacement() {
    bool result = true;
    for (const std::vector<std::string>& group : saveData.swap_groups)
        for (const std::string& name : group) {
            CWorldObject* piece = Piece(name);
            const TParam* needs = NeedsOf(name);
            // A name without an object or without an "obj_need_params" entry is passed over and
            // does not hold back the solution.
            if (!piece || !needs) continue;
            const engVector at = *piece->GetPosition(), wanted = FlipPlaceOf(*needs);
            const float dx = at.x - wanted.x, dy = at.y - wanted.y;
            // A piece at (103, 204) that is wanted at (100, 200) is 5 away and counts as placed;
            // at (108, 208) it is about 11.3 away and does not.
            const bool placed = std::sqrt(dx * dx + dy * dy) <= kPlaceTolerance;
            const bool turned = AngularDistance(piece->GetRotation(), NumberOf(needs->value)) <= kAngleTolerance;
            const bool side = piece->flipX == (std::atoi(needs->value2.c_str()) != 0);
            const bool inPlace = placed && turned && side;
            // The loop does not stop at the first misplaced piece, because the look of each one
            // still has to be brought up to date.
            result = result && inPlace;
            ShowState(piece, inPlace ? kInPlaceState : kNormalState);
        }
    return result;
}

// ---- play ----

void CSwapWithFlip::Deselect() {
    ShowState(selected, kNormalState);
    selected = nullptr;
}

void CSwapWithFlip::PlaySwapSound() const {
    ISoundService* sounds = GetMediaServices().sound;
    // A swap made while the sound is still playing does not start it a second time.
    if (m_SoundParam.value.empty() || !sounds || sounds->IsPlayingName(m_SoundParam.value)) return;
    sounds->Play(m_SoundParam.value, false, "m_SoundParam.m_Value.c_str()");
}

void CSwapWithFlip::Click(CWorldObject* under) {
    const bool inGroups = under && GroupOf(under->GetName()) >= 0;
    if (!selected) {
        if (!inGroups) return;
        selected = under;
        const int state = StateEntry(kSelectedState);
        if (state != -1) selected->IterateState(state, false);
        return;
    }
    if (under == selected) {
        Deselect();
        return;
    }
    // Empty space or an object outside the groups swaps nothing: no swap sound and no dependency,
    // but the selection drops and the check shows every piece's look again.
    if (!inGroups) {
        selected = nullptr;
        checkDue = true;
        return;
    }
    // The player's exchange comes first, so the dependent one works on the places and groups it
    // leaves. Only the piece selected first is looked up in "dependencies", not the one clicked
    // second.
    Swap(selected, under);
    PlaySwapSound();
    ApplyDependencies(selected);
    checkDue = true;
    selected = nullptr;
}

void CSwapWithFlip::UpdateGame(float) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    // Reached only in a frame after the one that found the solution, since phase is set at the
    // very end of this method.
    if (phase == kSolved) {
        solved = true;
    } else if (phase == kPlaying && pointer.pressed && !pointer.overInterface) {
        Click(pointer.under);
    }
    // The check runs once after a click or a skip, not in every frame.
    if (!checkDue) return;
    checkDue = false;
    if (!CheckPlacement()) return;
    Solve();
    phase = kSolved;
}

// Puts each piece straight into its required pose without touching the groups. Solve is not called
// here: checkDue makes the next UpdateGame that passes the input gate find the solution.
bool CSwapWithFlip::Skip() {
    for (const std::vector<std::string>& group : saveData.swap_groups)
        for (const std::string& name : group) {
            CWorldObject* piece = Piece(name);
            const TParam* needs = NeedsOf(name);
            if (!piece || !needs) continue;
            piece->SetPositionV(FlipPlaceOf(*needs));
            piece->SetRotation(NumberOf(needs->value));
            piece->flipX = std::atoi(needs->value2.c_str()) != 0;
            ShowState(piece, kInPlaceState);
        }
    checkDue = true;
    return true;
}

// ---- the state text ----

std::optional<std::string> CSwapWithFlip::SaveState() {
    pugi::xml_document doc;
    // The same element name is used on three levels: one element for the whole member, inside it
    // one for each group, and inside that one for each name.
    pugi::xml_node member = doc.append_child(kFlipStateRoot).append_child(kFlipGroupsName);
    for (const std::vector<std::string>& group : saveData.swap_groups) {
        pugi::xml_node list = member.append_child(kFlipGroupsName);
        for (const std::string& name : group) list.append_child(kFlipGroupsName).text().set(name.c_str());
    }
    return SaveXmlToString(doc);
}

bool CSwapWithFlip::LoadState(const std::string& text) {
    if (text.empty()) return false;
    pugi::xml_document doc;
    std::string reason;
    const pugi::xml_node root = ParseFirstXmlElement(doc, text, &reason);
    if (!root) {
        const TGame* game = GetDescription();
        CoreLog("Mini-game %s: the saved swap groups cannot be read: %s", game ? game->path.c_str() : "?",
                reason.c_str());
        return false;
    }
    pugi::xml_node member;
    for (pugi::xml_node child : root.children())
        if (child.type() == pugi::node_element && FlipNameIs(child, kFlipGroupsName)) {
            member = child;
            break;
        }
    // Readable text without the member counts as loaded and leaves the present groups as they are.
    if (!member) return true;
    std::vector<std::vector<std::string>> groups;
    for (pugi::xml_node list : member.children()) {
        if (list.type() != pugi::node_element) continue;
        // An empty list element still makes an empty group, so the groups after it keep their
        // index.
        std::vector<std::string>& group = groups.emplace_back();
        for (pugi::xml_node name : list.children())
            if (name.type() == pugi::node_element) group.emplace_back(name.text().get());
    }
    // The groups are replaced only here, after the whole text has been read, so the failed loads
    // above change nothing.
    saveData.swap_groups = std::move(groups);
    return true;
}
