// The announce walk: with fake dialogs that each know the name or not, the first that knows it
// takes it, in the order pets, resource popup, universal item, task journal with the dossier and
// notepad pages, album, mechanism, the two collection views.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "meta/shop/ResourceAnnounce.h"

namespace {

// Checks who is told about an obtained resource: the fake answers each question from a set of
// keywords and writes each action down as a string, so one comparison covers both who was chosen
// and in what order. A table of cases runs AnnounceObtainedResource against a fresh fake per row.
// The rows share the global GameParams, which holds the resource list and the old popup flag, so
// the test copies it first and puts it back at the end.
struct FakeTargets : ResourceAnnounceTargets {
    std::set<std::string> knows;  // which targets know the name
    std::vector<std::string> calls;
    bool K(const char* what) { return knows.count(what) > 0; }

    bool PetsDialogHasPet(const std::string&) override { return K("pet"); }
    void PostPetObtained(const std::string& n) override { calls.push_back("pet popup " + n); }
    void PostResourceObtained(const std::string& n, int c) override {
        calls.push_back("resource popup " + n + " " + std::to_string(c));
    }
    bool IsUniversalItem(const std::string&) override { return K("universal"); }
    void PostUniversalAchievement(const std::string& n, int kind) override {
        calls.push_back("universal " + std::to_string(kind) + " " + n);
    }
    // Asking and recording are one call here, so the action is written down only when the answer
    // is yes.
    bool TaskDialogRecords(const std::string& n, int c) override {
        if (K("task")) calls.push_back("task " + std::to_string(c));
        return K("task");
    }
    bool NotepadButtonVisible() override { return K("button"); }
    bool DossierDialogExists() override { return K("dossier dialog"); }
    bool DossierDialogHas(const std::string&) override { return K("dossier entry"); }
    void DossierDialogShow(const std::string& n) override { calls.push_back("dossier dialog " + n); }
    bool NotepadExists() override { return K("notepad"); }
    bool NotepadHasDossier(const std::string&) override { return K("notepad dossier"); }
    bool NotepadHasMechanism(const std::string&) override { return K("notepad mechanism"); }
    void NotepadOpenAt(int section, const std::string& n) override {
        calls.push_back("notepad " + std::to_string(section) + " " + n);
    }
    bool CollectionDialogTakes(const std::string&) override { return K("album"); }
    void CollectionDialogSelect(const std::string& n) override { calls.push_back("album " + n); }
    bool MechanismDialogHas(const std::string&) override { return K("mechanism"); }
    void MechanismDialogShow(const std::string& n) override { calls.push_back("mechanism " + n); }
    bool CollectionInfoHas(int view, const std::string&) override { return K(view == 1 ? "info1" : "info2"); }
};

TEST(ResourceAnnounce, TheFirstDialogThatKnowsTheNameTakesIt) {
    const TGameParams saved = GameParams();
    GameParams().resource_count = {{"star", 3}};
    struct Case {
        std::set<std::string> knows;
        bool oldObtain;
        std::vector<std::string> calls;
    };
    const std::set<std::string> everything = {"pet", "universal", "task", "dossier dialog", "dossier entry", "notepad",
                                              "notepad dossier", "album", "mechanism", "info1", "info2"};
    // The journal does not end the walk: row four records the task and still opens the dossier
    // dialog. Where a dossier dialog exists but lacks the name, the notepad's dossier page is
    // passed over too, so row five ends at the album. A visible notepad button adds a universal
    // popup of kind 2 to the page opened.
    const std::vector<Case> cases = {
        {everything, true, {"pet popup star"}},
        {{"universal", "album"}, true, {"resource popup star 2"}},
        {{"universal", "album"}, false, {"universal 9 star"}},
        {{"task", "dossier dialog", "dossier entry", "album"}, false, {"task 2", "dossier dialog star"}},
        {{"dossier dialog", "notepad", "notepad dossier", "album"}, false, {"album star"}},
        {{"notepad", "notepad dossier", "notepad mechanism", "button"}, false, {"notepad 1 star", "universal 2 star"}},
        {{"notepad", "notepad mechanism"}, false, {"notepad 3 star"}},
        {{"notepad", "album", "mechanism"}, false, {"album star"}},
        {{"mechanism", "info1"}, false, {"mechanism star"}},
        {{"info1", "info2"}, false, {"universal 6 star"}},
        {{"info2"}, false, {"universal 7 star"}},
        {{}, true, {"resource popup star 2"}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        FakeTargets targets;
        targets.knows = c.knows;
        // Rows two and three differ in this flag alone: true gives the resource popup, false the
        // universal one of kind 9.
        GameParams().old_resource_obtain = c.oldObtain;
        AnnounceObtainedResource("star", 2, targets);
        std::string trace;
        for (const std::string& k : c.knows) trace += k + ", ";
        EXPECT_EQ(targets.calls, c.calls) << trace << (c.oldObtain ? "old popup" : "");
    }
    // The flag is on and no target knows the name, as in the row that gave star its popup, so moon
    // stays silent because resource_count does not list it.
    GameParams().old_resource_obtain = true;
    FakeTargets targets;
    AnnounceObtainedResource("moon", 1, targets);
    EXPECT_TRUE(targets.calls.empty()) << "a name outside the resource list has no resource popup";
    // A failed EXPECT lets the test run on to this restore; an ASSERT added above would return
    // early and leave the changed params to later tests.
    GameParams() = saved;
}

}  // namespace
