/*
 * Checks who keeps a counted object alive, first through intrusive_ptr alone and then through the
 * links of intrusive_list. The test objects raise an outside counter in their destructors, so a
 * release can be checked without touching the freed object. The list tests build on the pointer
 * rules, since a member's neighbours hold counted references to it.
 */
#include <gtest/gtest.h>

#include "core/IntrusiveList.h"
#include "core/RefCounter.h"

namespace {

struct Tracked : ref_counter {
    explicit Tracked(int* deaths) : deaths(deaths) {}
    ~Tracked() override { ++*deaths; }
    int* deaths;
};

// One item carries both its count and its links, so it can sit in one list at a time through them;
// deaths may be null when a test doesn't count destructions.
struct Item : ref_counter, intrusive_list_item<intrusive_ptr<Item>> {
    Item(int v, int* deaths) : value(v), deaths(deaths) {}
    ~Item() override { if (deaths) ++*deaths; }
    int value;
    int* deaths;
};

TEST(RefCount, DeletedExactlyOnceAtLastRelease) {
    int deaths = 0;
    auto* obj = new Tracked(&deaths);
    {
        // Creating the object takes no reference; the first pointer raises the count to 1 and its
        // copy to 2.
        intrusive_ptr<Tracked> a(obj);
        intrusive_ptr<Tracked> b = a;
        EXPECT_EQ(obj->count, 2);
        a.reset();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefCount, ExemptObjectSurvivesReleases) {
    int deaths = 0;
    auto* obj = new Tracked(&deaths);
    obj->noCount = true;
    // Each pass acquires and releases once. With noCount set the release neither lowers the count
    // nor deletes, so three passes leave 3 and the test must delete the object itself.
    for (int i = 0; i < 3; ++i) intrusive_ptr<Tracked> p(obj);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(obj->count, 3);  // acquiring still counts
    delete obj;
}

TEST(RefCount, SelfAssignmentKeepsObject) {
    int deaths = 0;
    intrusive_ptr<Tracked> p(new Tracked(&deaths));
    intrusive_ptr<Tracked>& alias = p;
    // The count is 1 here, so releasing the old value before acquiring the new one would destroy
    // the object being assigned.
    p = alias;
    p = p.get();
    EXPECT_EQ(p->count, 1);
    EXPECT_EQ(deaths, 0);
}

std::vector<int> Values(intrusive_list<Item>& list) {
    std::vector<int> out;
    for (intrusive_ptr<Item> i = list.head; i; i = i->next) out.push_back(i->value);
    return out;
}

TEST(IntrusiveList, PushInsertRemoveKeepLinksConsistent) {
    intrusive_list<Item> list;
    intrusive_ptr<Item> a(new Item(1, nullptr)), b(new Item(2, nullptr)), c(new Item(3, nullptr));
    list.push_back(b);
    list.push_front(a);
    // The new item comes first and the member it follows second.
    list.insert_after(c, b);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    // The links are a's next and c's previous, so both directions own their target.
    EXPECT_EQ(b->count, 3);  // our pointer plus two links
    list.remove(b);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(b->owner, nullptr);
    EXPECT_FALSE(b->next);
    list.remove(a);
    list.remove(c);
    EXPECT_FALSE(list.head);
    EXPECT_FALSE(list.tail);
}

TEST(IntrusiveList, MemberHeldOnlyByListDiesOnRemove) {
    int deaths = 0;
    intrusive_list<Item> list;
    list.push_back(intrusive_ptr<Item>(new Item(1, &deaths)));
    list.push_back(intrusive_ptr<Item>(new Item(2, &deaths)));
    EXPECT_EQ(deaths, 0);
    // The argument is the list's own head, which the removal itself replaces with item 2.
    list.remove(list.head);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Values(list), (std::vector<int>{2}));
    list.clear();
    EXPECT_EQ(deaths, 2);
}

TEST(IntrusiveList, RemovalDuringWalkKeepsWalkGoing) {
    struct Case {
        const char* what;
        int removeAt;      // value whose visit triggers the removal
        int removeTarget;  // value removed
        std::vector<int> visited;
    };
    const Case cases[] = {
        {"current removes itself", 2, 2, {1, 2, 3, 4}},
        {"current removes its successor", 2, 3, {1, 2, 4}},
        {"current removes an earlier one", 3, 1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // Declared before the list, so it is still valid when the remaining items die with the
        // list.
        int deaths = 0;
        intrusive_list<Item> list;
        for (int v = 1; v <= 4; ++v) list.push_back(intrusive_ptr<Item>(new Item(v, &deaths)));
        std::vector<int> visited;
        list.for_each_safe([&](const intrusive_ptr<Item>& it) {
            // The walk may still hand over a member that an earlier visit unlinked; its cleared
            // owner tells it apart, which is why 3 is missing in the second case.
            if (it->owner != &list) return;  // skipped once unlinked
            visited.push_back(it->value);
            if (it->value != c.removeAt) return;
            for (intrusive_ptr<Item> x = list.head; x; x = x->next)
                if (x->value == c.removeTarget) {
                    list.remove(x);
                    // Removal clears the item's next link, so the search can't go on from it.
                    break;
                }
        });
        EXPECT_EQ(visited, c.visited) << c.what;
        EXPECT_EQ(deaths, 1) << c.what;  // the removed member died once the walk let go
    }
}

}  // namespace
