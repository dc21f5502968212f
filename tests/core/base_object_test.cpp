/*
 * Checks the scene node: the order and ownership of children, the matrices that lead to the screen
 * and back, picking, and the update walk. Tests hold nodes through counted pointers and a parent's
 * list holds its children too, so a node lives as long as one of them keeps it; the link to the
 * parent does not keep the parent alive. In the matrix tests PrepareRender runs on the parent
 * before the child, because the child's context is built from the parent's. Only then are points
 * mapped back with ScreenToLocal.
 */
#include <gtest/gtest.h>

#include "core/BaseObject.h"

namespace {

// The z order is set while the node has no parent, so AddChild finds the right place at once.
intrusive_ptr<BaseObject> Node(const char* name, int16_t z = 0) {
    intrusive_ptr<BaseObject> n(new BaseObject);
    n->name = name;
    n->SetZOrder(z);
    return n;
}

// Follows the next links from the first child, so the names come out in list order, which the
// z-order tests compare.
std::vector<std::string> ChildNames(const BaseObject& parent) {
    std::vector<std::string> out;
    for (intrusive_ptr<BaseObject> c = parent.GetFirstChild(); c; c = c->next) out.push_back(c->name);
    return out;
}

// Counts its updates and can detach a sibling during its own.
struct UpdateProbe : BaseObject {
    void Update(float dt) override {
        // The name is recorded before the detaching and before the base update, so a node is
        // listed ahead of anything below it.
        order->push_back(name);
        if (detach) detach->RemoveFromParent();
        BaseObject::Update(dt);
    }
    // Has to be set before the first Update, which uses it unchecked; detach may stay null.
    std::vector<std::string>* order = nullptr;
    BaseObject* detach = nullptr;
};

// Reports its own destruction through the caller's counter, which therefore has to outlive the
// node.
struct Deaths : BaseObject {
    explicit Deaths(int* d) : d(d) {}
    ~Deaths() override { ++*d; }
    int* d;
};

TEST(BaseObject, NewNodeDefaults) {
    BaseObject n;
    EXPECT_EQ(n.alpha, 255);
    EXPECT_EQ(n.scale, (engVector{1, 1}));
    EXPECT_EQ(n.localMatrix, Matrix2x3{});
    EXPECT_EQ(n.worldMatrix, Matrix2x3{});
    EXPECT_TRUE(n.HasFlag(BaseObject::FlagVisible));
    EXPECT_TRUE(n.HasFlag(BaseObject::FlagPivotInMatrix));
    // A new node counts as translation only until its first rotation, which takes the flag away
    // for good.
    EXPECT_TRUE(n.HasFlag(BaseObject::FlagTranslationOnly));
    EXPECT_EQ(n.GetParent(), nullptr);
}

TEST(BaseObject, ChildrenSortedByZStableAmongEquals) {
    auto root = Node("root");
    // "5a" and "5b" share z 5. A newcomer goes behind its equals, so "5a", added first, stays in
    // front.
    auto a = Node("5a", 5), b = Node("1", 1), c = Node("5b", 5), d = Node("3", 3);
    for (auto& n : {a, b, c, d}) root->AddChild(n.get());
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"1", "3", "5a", "5b"}));

    c->SetZOrder(1);  // goes behind the existing 1
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"1", "5b", "3", "5a"}));
    c->SetZOrder(1);  // same value: no move
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"1", "5b", "3", "5a"}));

    root->AddChild(b.get());  // re-adding moves it behind its equal-z siblings
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"5b", "1", "3", "5a"}));
    EXPECT_EQ(b->GetParent(), root.get());
}

TEST(BaseObject, AddingToAnotherParentDetachesFirst) {
    auto p1 = Node("p1"), p2 = Node("p2"), child = Node("c");
    p1->AddChild(child.get());
    // A node has a single next link and so can sit in only one list; it must leave p1 before p2
    // links it in.
    p2->AddChild(child.get());
    EXPECT_TRUE(ChildNames(*p1).empty());
    EXPECT_EQ(ChildNames(*p2), (std::vector<std::string>{"c"}));
    EXPECT_EQ(child->GetParent(), p2.get());
    EXPECT_EQ(p2->FindChild("c").get(), child.get());
    EXPECT_FALSE(p2->FindChild("C"));
    p1->RemoveChild(child.get());  // not its child: left alone
    EXPECT_EQ(child->GetParent(), p2.get());
}

TEST(BaseObject, CountedReferencesAttachAndFindDirectChildrenOnly) {
    auto root = Node("root"), a = Node("a", 2), b = Node("b", 1), grandchild = Node("g");
    // Attaching from the child's side and adding from the parent's side give the same result. The
    // list is sorted by z either way, so b with 1 comes before a with 2 although it was attached
    // later.
    a->AttachToRef(root);
    root->AddChildRef(b);
    grandchild->AttachToRef(a);
    b->AttachToRef(nullptr);  // no parent given: stays where it is
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(root->GetChildRef(a.get()).get(), a.get());
    EXPECT_FALSE(root->GetChildRef(grandchild.get())) << "only direct children";
    EXPECT_FALSE(root->GetChildRef(nullptr));
}

TEST(BaseObject, PickAtReturnsDeepestTopmost) {
    auto root = Node("root");
    auto low = Node("low", 0), high = Node("high", 1), inner = Node("inner", 0);
    // Both nodes cover exactly the same area, 10 to 110 on each axis, so only z order decides
    // between them.
    for (auto* n : {low.get(), high.get()}) {
        n->SetPosition(10, 10);
        n->bounds = {0, 0, 100, 100};
    }
    inner->SetPosition(20, 20);
    inner->bounds = {0, 0, 10, 10};
    root->AddChild(low.get());
    root->AddChild(high.get());
    high->AddChild(inner.get());
    // The point lies in inner's own span of 20 to 30. The parent's offset of 10 is not added here,
    // as that would put the span at 30 to 40 and the point would miss it.
    EXPECT_EQ(root->PickAt({25, 25}), inner.get());
    EXPECT_EQ(root->PickAt({50, 50}), high.get());
    EXPECT_EQ(root->PickAt({110, 110}), high.get());  // right and bottom edges are inside
    EXPECT_EQ(root->PickAt({111, 50}), nullptr);
}

TEST(BaseObject, PivotPutsTopLeftAtPositionMinusPivot) {
    BaseObject n;
    n.SetPosition(200, 100);
    n.SetSize(100, 50);
    n.SetPivot(50, 25);
    CRenderContext root, out;
    ASSERT_TRUE(n.PrepareRender(&out, &root));
    // Without scale or rotation the local origin lands at 200 - 50 = 150 and 100 - 25 = 75.
    engVector topLeft = out.m.TransformPoint({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 150);
    EXPECT_FLOAT_EQ(topLeft.y, 75);
}

TEST(BaseObject, RotationClearsTranslationOnlyForGood) {
    BaseObject n;
    n.SetRotation(1.0f);
    // Turning back to 0 does not restore the flag, yet the local matrix must still come out as the
    // bare scale of 2 and 3.
    n.SetRotation(0.0f);
    EXPECT_FALSE(n.HasFlag(BaseObject::FlagTranslationOnly));
    n.SetScale(2, 3);
    n.UpdateLocalMatrix();
    EXPECT_EQ(n.localMatrix, (Matrix2x3{2, 0, -0.0f, 3, 0, 0}));
}

TEST(BaseObject, RotatedWorldMatrixRoundTripsThroughInverse) {
    auto parent = Node("p"), child = Node("c");
    parent->SetPosition(50, 20);
    parent->SetRotation(0.5f);
    child->SetPosition(10, 5);
    child->SetScale(2, 2);
    parent->AddChild(child.get());
    CRenderContext root, pc, cc;
    ASSERT_TRUE(parent->PrepareRender(&pc, &root));
    ASSERT_TRUE(child->PrepareRender(&cc, &pc));
    // A local point is sent to the screen through the child's context and back through its
    // inverse. Rotation brings in rounded sines and cosines, hence the tolerance in the checks.
    engVector world = cc.m.TransformPoint({3, 4});
    engVector back = child->ScreenToLocal(world);
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    engVector wp = child->GetWorldPosition();
    EXPECT_NEAR(wp.x, cc.m.tx, 1e-4);
    EXPECT_NEAR(wp.y, cc.m.ty, 1e-4);
}

TEST(BaseObject, SingularWorldMatrixInvertsToIdentity) {
    BaseObject n;
    // A scale of 0 makes the determinant zero. Dividing by it would put infinities or NaN into the
    // inverse and from there into every mapped point.
    n.SetScale(0, 0);
    CRenderContext root, out;
    n.PrepareRender(&out, &root);
    const Matrix2x3& inv = n.GetInverseWorldMatrix();
    EXPECT_EQ(inv, Matrix2x3{});
    engVector p = n.ScreenToLocal({5, 6});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Nodes placed by translation only: the screen point comes back as the point minus the world
// translation, and the inverse recorded on the way equals the general inversion.
TEST(BaseObject, TranslatedWorldMatrixMapsBackBySubtraction) {
    struct Case {
        engVector parentAt, childAt, screen;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {5, 6}},
        {{40, 36}, {12.5f, -3.25f}, {500, 300}},
        {{-1e6f, 7}, {0.1f, 0.2f}, {-0.3f, 1e5f}},
    };
    for (const Case& c : cases) {
        auto parent = Node("p"), child = Node("c");
        parent->SetPosition(c.parentAt.x, c.parentAt.y);
        child->SetPosition(c.childAt.x, c.childAt.y);
        parent->AddChild(child.get());
        CRenderContext root, pc, cc;
        ASSERT_TRUE(parent->PrepareRender(&pc, &root));
        ASSERT_TRUE(child->PrepareRender(&cc, &pc));
        const engVector local = child->ScreenToLocal(c.screen);
        const Matrix2x3 general = child->worldMatrix.Inverse();
        // The inverse stored on the node has to match a full inversion exactly, with no tolerance,
        // so both ways are interchangeable.
        EXPECT_EQ(child->inverseWorldMatrix, general) << c.screen.x;
        const engVector expected = general.TransformPoint(c.screen);
        EXPECT_EQ(local.x, expected.x) << c.screen.x;
        EXPECT_EQ(local.y, expected.y) << c.screen.x;
        // The comparison uses the translation as recorded, already rounded. Floats near a million
        // are 0.0625 apart, so -1e6 + 0.1 is held as -999999.875, and subtracting the unrounded
        // sum could give another result.
        EXPECT_EQ(local.x, c.screen.x - cc.m.tx) << c.screen.x;
        EXPECT_EQ(local.y, c.screen.y - cc.m.ty) << c.screen.x;
    }
}

TEST(BaseObject, UpdateRunsTweensThenChildrenAndSkipsDetached) {
    std::vector<std::string> order;
    intrusive_ptr<BaseObject> root(new BaseObject);
    intrusive_ptr<UpdateProbe> a(new UpdateProbe), b(new UpdateProbe), c(new UpdateProbe);
    a->name = "a";
    b->name = "b";
    c->name = "c";
    for (auto* p : {a.get(), b.get(), c.get()}) {
        p->order = &order;
        root->AddChild(p);
    }
    // b is next in line when a detaches it, so the walk must neither update b nor lose its way to
    // c. The test's own pointer keeps b alive after it has left the list.
    a->detach = b.get();
    // A tween on the root records when it moves.
    struct Probe : Tween {
        void Apply(TweenerObject*, float) override { order->push_back("tween"); }
        std::vector<std::string>* order;
    };
    auto* t = new Probe;
    t->order = &order;
    t->Setup(1000, 0, false, 0, 1);
    // The tween is added after the children but has to come first in the order, since a node's own
    // tweens run before its children.
    root->AddTween(t);
    root->Update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"tween", "a", "c"}));
}

TEST(BaseObject, DestroyingParentLeavesHeldChildAliveWithoutParent) {
    // Declared before kept, so the counter still exists when that node dies at the end of the
    // test.
    int deaths = 0;
    intrusive_ptr<BaseObject> kept(new Deaths(&deaths));
    {
        intrusive_ptr<BaseObject> parent(new BaseObject);
        // kept now has two holders, the test and the list. When the parent goes the list lets go
        // of both children, but only the one without another holder dies, so deaths is 1.
        parent->AddChild(kept.get());
        parent->AddChild(new Deaths(&deaths));  // held only by the list
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->owner, nullptr);
}

TEST(BaseObject, SwapPlacementExchangesPlacementNotFlags) {
    BaseObject a, b;
    a.SetPosition(1, 2);
    a.alpha = 10;
    b.SetRotation(0.5f);
    b.UpdateLocalMatrix();
    // The rotation took the translation-only flag from b while a still has it, so the two values
    // differ and a swap of the flags would be noticed.
    uint16_t fa = a.flags, fb = b.flags;
    a.SwapPlacement(&b);
    EXPECT_EQ(b.position, (engVector{1, 2}));
    EXPECT_EQ(b.alpha, 10);
    EXPECT_FLOAT_EQ(a.rotation, 0.5f);
    EXPECT_EQ(a.flags, fa);
    EXPECT_EQ(b.flags, fb);
}

}  // namespace
