/*
 * Keeps the row as an ordered map from key to object and number, and judges each click by the
 * neighbouring keys. A removal hides the pair, starts the moves of the survivors while the pair's
 * entries still exist, erases the pair and then renumbers the keys. UpdateGame looks for a dead
 * end each frame and takes no click while the row moves. Skip feeds stored objects into the same
 * click path, and a save first plays the running moves out.
 */
#include "minigames/set_b/StackDeque.h"

#include <cstdlib>
#include <vector>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {
constexpr int kDequeLinearEasing = 0;

// The hover look keeps the object's hover sprite fully faded in; the plain look lets it go.
void DequeSetHoverLook(CWorldObject* object, bool on) {
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = on;
}
}  // namespace

CStackDeque::~CStackDeque() { row.clear(); }

void CStackDeque::ReadGroups() {
    int key = 1;
    for (const TParam& group : behavior.params) {
        if (group.name == "Point") {
            CWorldObject* object = FindObject(group.value);
            if (!object) continue;
            // The start state is set before the visibility test, so the object is judged as it
            // will stand in play. The key advances only for accepted entries, which leaves no
            // gaps.
            if (!group.value3.empty()) object->SetState(std::atoi(group.value3.c_str()), false);
            if (!object->IsVisible()) continue;
            row[key++] = RowEntry{object, std::atoi(group.value2.c_str())};
        } else if (group.name == "AdditionalParams") {
            if (!group.value.empty()) KeepLoseDialog(failDialog, group.value, ResetOnDialogEvent);
        } else if (group.name == "Sounds") {
            soundParam = group;
        } else if (group.name == "SkipParams") {
            skipParams = group;
        }
    }
}

void CStackDeque::InitGame() {
    BeginSetUp();
    phase = kPlaying;
    skipping = false;
    skipStep = 0;
    row.clear();
    // The objects of an earlier set-up are gone after a reset.
    lastHovered = nullptr;
    soundParam = skipParams = TParam{};
    ReadGroups();
}

void CStackDeque::OnBeforeReset() {
    row.clear();
    lastHovered = nullptr;
}

bool CStackDeque::InRow(const CWorldObject* object) const {
    if (!object) return false;
    for (const auto& [key, entry] : row)
        if (entry.object == object) return true;
    return false;
}

bool CStackDeque::RowMoving() const {
    for (const auto& [key, entry] : row)
        if (entry.object->GetFirstTween()) return true;
    return false;
}

// The left neighbour is looked up at exactly key - 1, so a gap would hide it. Removing 2 and 4
// from keys 1 to 5 leaves 1, 3, 5, which become 0, 1, 2.
void CStackDeque::Renumber() {
    std::map<int, RowEntry> renumbered;
    int key = 0;
    for (const auto& [old, entry] : row) renumbered[key++] = entry;
    row.swap(renumbered);
}

// With keys 0 to 4 at places P0 to P4 and a click on 2, left is 1 and right is 3. The first loop
// sends 0 to P1 and 2 to P3; the second sends 0 on to P2. The survivors 0, 2 and 4 end at P2, P3
// and P4.
void CStackDeque::CloseUp(int left, int right) {
    // Every target is read before any move starts.
    std::map<int, engVector> places;
    for (const auto& [key, entry] : row) places[key] = *entry.object->GetPosition();
    // Keys start at 1 after set-up and at 0 after Renumber; counting down from the size covers the
    // highest key in both cases.
    const int size = static_cast<int>(row.size());
    // The clicked entry, the pair and everything left of it: one place to the right.
    for (int i = size; i >= 0; --i) {
        if (i > right) continue;
        const auto at = row.find(i);
        if (at == row.end()) continue;
        const auto next = row.upper_bound(i);
        if (next == row.end()) continue;
        AddMoveTween(at->second.object, places[next->first], kCloseUpMs, 1, false, 0, kDequeLinearEasing);
    }
    // Everything left of the pair: a second place once the first move has ended.
    for (int i = size; i >= 0; --i) {
        if (i > left) continue;
        const auto first = row.lower_bound(i);
        const auto second = row.lower_bound(i + 2);
        // With keys from 1, i = 0 finds the entries 1 and 2; they differ by one, not two, so this
        // step is passed over.
        if (first == row.end() || second == row.end() || second->first - first->first != 2) continue;
        AddMoveTween(first->second.object, places[second->first], kCloseUpMs, 1, false, kCloseUpMs,
                     kDequeLinearEasing);
    }
}

bool CStackDeque::TryRemoveAround(CWorldObject* object, bool remove, bool highlight) {
    if (!object) return false;
    // An object the data names twice answers by its first entry in the row.
    for (const auto& [key, entry] : row)
        if (entry.object == object) return TryRemoveAroundKey(key, remove, highlight);
    return false;
}

bool CStackDeque::TryRemoveAroundKey(int key, bool remove, bool highlight) {
    const auto left = row.find(key - 1);
    const auto right = row.upper_bound(key);
    if (left == row.end() || right == row.end() || left->second.number != right->second.number) return false;
    if (highlight) {
        DequeSetHoverLook(left->second.object, true);
        DequeSetHoverLook(right->second.object, true);
    }
    if (remove) {
        left->second.object->SetVisible(false);
        right->second.object->SetVisible(false);
        // Needs the pair's entries for the places, so it runs before the erases.
        CloseUp(left->first, right->first);
        row.erase(left);
        row.erase(right);
    }
    return true;
}

// Asked every frame: each entry is tested by its key, so a long row costs no more than a walk.
bool CStackDeque::Stuck() {
    // One object left is a win, not a dead end. Two are always stuck, as neither has both
    // neighbours; each removal takes two, so a row of 6 can shrink to 4 and 2 but never to 1.
    if (row.size() <= 1) return false;
    for (const auto& [key, entry] : row)
        if (TryRemoveAroundKey(key, false, false)) return false;
    return true;
}

void CStackDeque::PlayDequeSound(const std::string& name, const char* label) const {
    if (name.empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    // The move sound is requested on every frame of a move; this test keeps it from being started
    // again while it plays.
    if (!sounds || sounds->IsPlayingName(name)) return;
    sounds->Play(name, false, label);
}

void CStackDeque::UpdateGame(float) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    bool clicked = pointer.pressed;
    CWorldObject* hovered = pointer.under;
    if (InRow(hovered) && hovered != lastHovered) PlayDequeSound(soundParam.value3, "m_SoundParam.m_Value3.c_str()");
    lastHovered = hovered;
    if (Stuck()) {
        if (loseDialog) {
            loseDialog->Show();
        } else {
            // The reset makes the objects anew: at the start of the next step, not under this one.
            RequestReset();
            return;
        }
    }
    if (row.size() == 1) phase = kSolved;
    // A win found above waits here until the last move has ended. Clicks and skip steps are held
    // back too.
    if (RowMoving()) {
        PlayDequeSound(soundParam.value7, "m_SoundParam.m_Value7.c_str()");
        return;
    }
    if (skipping) {
        if (skipStep < skipParams.actions.size()) {
            // One stored object is clicked per frame at rest. A name that finds no object is used
            // up without effect, and the end of the list wins whatever is left in the row.
            clicked = true;
            hovered = FindObject(skipParams.actions[skipStep++]);
        } else {
            phase = kSolved;
        }
    }
    if (phase != kPlaying) {
        if (phase == kSolved) Solve();
        return;
    }
    for (const auto& [key, entry] : row) DequeSetHoverLook(entry.object, false);
    TryRemoveAround(hovered, false, true);
    if (!clicked || !InRow(hovered)) return;
    if (TryRemoveAround(hovered, true, false)) {
        PlayDequeSound(soundParam.value, "m_SoundParam.m_Value.c_str()");
        Renumber();
    } else {
        PlayDequeSound(soundParam.value2, "m_SoundParam.m_Value2.c_str()");
    }
}

void CStackDeque::Settle() {
    // During a skip, UpdateGame can start the next removal once the row rests, so this loop may
    // run through several removals.
    for (int pass = 0; RowMoving(); ++pass) {
        if (pass == kMostSettlePasses) {
            const TGame* game = GetDescription();
            CoreLog("Mini-game %s: its row has not come to rest after 60 s of play; the save writes it as it "
                    "stands",
                    game ? game->path.c_str() : "?");
            break;
        }
        // The step below may take entries out of the row: the objects are gathered first.
        std::vector<CWorldObject*> objects;
        for (const auto& [key, entry] : row) objects.push_back(entry.object);
        for (CWorldObject* object : objects) {
            object->UpdateTweens(kSettleDt);
            object->RefreshWorldTransform();
            object->GetInverseWorldMatrix();
        }
        UpdateGame(kSettleDt);
    }
    Renumber();
}

bool CStackDeque::SetDescriptionFields(GameStateRecord& record) {
    Settle();
    return SetMiniGame::SetDescriptionFields(record);
}

bool CStackDeque::Skip() {
    if (skipping) {
        Solve();
        return true;
    }
    // InitGame clears skipping, so the flag is set after the reset. The first call starts the
    // replay; a second one during it solves at once.
    Reset();
    skipping = true;
    return false;
}
