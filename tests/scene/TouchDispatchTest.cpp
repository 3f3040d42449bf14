// Touch delivery between overlapping nodes: front-most first, claims,
// swallowing, all-at-once listeners, fixed priorities.
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"

using namespace tin;

namespace {

// Builds small overlapping node trees, attaches listeners, feeds in touches as id and position
// pairs, and compares the resulting callbacks with an exact expected order. In most tests `box`
// places the nodes and `hitListener` logs each callback under the node's name into one Recorder,
// so a single vector shows who was asked, who claimed and in what sequence. The listeners hold a
// raw pointer or reference to that local Recorder, so no touch may be dispatched to them once the
// test body has ended. Nodes must be in the running scene before touches are sent.
struct Recorder {
    std::vector<std::string> calls;
};

// A one-by-one listener on `node` that claims touches inside the node.
EventListenerTouchOneByOne* hitListener(Node* node, const std::string& name, Recorder* rec, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [node, name, rec](Touch* t, Event*) {
        // Node space puts the node's own corner at zero, so one bounds check serves any position.
        // For `front` at (50, 50), a touch at (60, 60) becomes (10, 10). Touches exactly on an
        // edge count as inside.
        Vec2 p = node->convertTouchToNodeSpace(t);
        Size s = node->getContentSize();
        bool inside = p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
        // Logged before the answer is returned, so a declined touch leaves a ":miss" entry and the
        // tests can see that the listener was asked at all.
        rec->calls.push_back(name + (inside ? ":began" : ":miss"));
        return inside;
    };
    // Moves and ends have no bounds check of their own: they arrive only if `onTouchBegan`
    // returned true for that touch, wherever the finger goes afterwards.
    l->onTouchMoved = [name, rec](Touch*, Event*) { rec->calls.push_back(name + ":moved"); };
    l->onTouchEnded = [name, rec](Touch*, Event*) { rec->calls.push_back(name + ":ended"); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

// The node has no listener until `hitListener` gives it one. The parent keeps it alive, so the
// returned pointer is good only while the node stays in the tree or is retained.
Node* box(Node* parent, float x, float y, float w, float h, int z) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    n->setPosition(x, y);
    parent->addChild(n, z);
    return n;
}

class TouchDispatch : public SceneTest {};

TEST_F(TouchDispatch, FrontMostNodeFirstAndSwallowingStopsTheRest) {
    Scene* scene = runScene();
    Recorder rec;
    Node* back = box(scene, 0, 0, 200, 200, 0);
    Node* front = box(scene, 50, 50, 200, 200, 1);
    Node* child = box(back, 0, 0, 100, 100, 0);  // a child draws above its parent but below `front`
    // Registered as back, front, child but expected as front, child, back, so the order can only
    // come from the tree and not from registration.
    hitListener(back, "back", &rec, false);
    hitListener(front, "front", &rec, true);
    hitListener(child, "child", &rec, false);

    // Inside all three: the front node claims and swallows.
    touches()->touchesBegan({{0, Vec2(60, 60)}});
    touches()->touchesMoved({{0, Vec2(70, 70)}});
    touches()->touchesEnded({{0, Vec2(70, 70)}});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));

    // Outside the front node: it declines, the child comes next, then the
    // parent; both claim (no swallowing) and both see the end.
    rec.calls.clear();
    // In the front node's space (10, 10) is (-40, -40), a miss. Its swallow flag then has no
    // effect, because only a claimed touch is swallowed.
    touches()->touchesBegan({{0, Vec2(10, 10)}});
    touches()->touchesEnded({{0, Vec2(10, 10)}});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"front:miss", "child:began", "back:began", "child:ended",
                                                   "back:ended"}));
}

TEST_F(TouchDispatch, ZOrderAndArrivalDecideAmongSiblings) {
    Scene* scene = runScene();
    Recorder rec;
    Node* a = box(scene, 0, 0, 100, 100, 0);
    Node* b = box(scene, 0, 0, 100, 100, 0);   // same z, arrived later: in front of a
    Node* c = box(scene, 0, 0, 100, 100, -1);  // behind the scene's own drawing
    // `c` is registered first and must still be heard last. None of the three swallows, so each
    // touch runs through the whole order.
    hitListener(c, "c", &rec, false);
    hitListener(a, "a", &rec, false);
    hitListener(b, "b", &rec, false);
    touches()->touchesBegan({{0, Vec2(5, 5)}});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"b:began", "a:began", "c:began"}));

    rec.calls.clear();
    // Changed while the touch is down. The claims made at the beginning stay valid, but the end
    // must be delivered in the new order: `a` at z 5 now comes before `b` at 0.
    a->setLocalZOrder(5);
    touches()->touchesEnded({{0, Vec2(5, 5)}});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a:ended", "b:ended", "c:ended"}));
}

TEST_F(TouchDispatch, AllAtOnceListenersGetWhatWasNotSwallowed) {
    Scene* scene = runScene();
    Recorder rec;
    Node* button = box(scene, 0, 0, 100, 100, 1);
    hitListener(button, "button", &rec, true);
    std::vector<int> ids;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& ts, Event*) {
        for (Touch* t : ts) ids.push_back(t->getId());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);

    // Finger 0 lands on the button (swallowed), finger 1 beside it.
    touches()->touchesBegan({{0, Vec2(50, 50)}, {1, Vec2(500, 500)}});
    // Finger 1 at (500, 500) is outside the 100 x 100 button, so it stays unclaimed there and is
    // the only touch left in the vector handed to the all-at-once listener.
    EXPECT_EQ(ids, (std::vector<int>{1}));
}

TEST_F(TouchDispatch, FixedPrioritiesAroundTheSceneGraph) {
    Scene* scene = runScene();
    Recorder rec;
    Node* n = box(scene, 0, 0, 100, 100, 0);
    hitListener(n, "graph", &rec, false);
    auto fixed = [&](int priority, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        // `name` is copied because the parameter is gone when `fixed` returns, long before the
        // touch arrives; `rec` outlives the dispatch and can be captured by reference.
        l->onTouchBegan = [&rec, name](Touch*, Event*) {
            rec.calls.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    };
    // Added out of order on purpose of the check: lower numbers go first, negative ones before the
    // scene graph and positive ones after it. The graph listener claims without swallowing, so +1
    // and +5 are still reached.
    fixed(5, "+5");
    fixed(-1, "-1");
    fixed(1, "+1");
    fixed(-7, "-7");
    touches()->touchesBegan({{0, Vec2(5, 5)}});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"-7", "-1", "graph:began", "+1", "+5"}));
}

TEST_F(TouchDispatch, TouchCarriesPreviousAndStartLocations) {
    Scene* scene = runScene();
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    // The touch has to be claimed here, or no move would be delivered and `seen` would stay empty.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getStartLocation());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    touches()->touchesBegan({{3, Vec2(10, 20)}});
    touches()->touchesMoved({{3, Vec2(15, 25)}});
    touches()->touchesMoved({{3, Vec2(30, 40)}});
    // Two moves push three locations each. Entries 3 to 5 belong to the second move, whose
    // previous location is the first move's (15, 25), while the start stays at (10, 20). The
    // assertion also guards the indexing below.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[3], Vec2(30, 40));
    EXPECT_EQ(seen[4], Vec2(15, 25));
    EXPECT_EQ(seen[5], Vec2(10, 20));
}

TEST_F(TouchDispatch, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    Scene* scene = runScene();
    Recorder rec;
    Node* front = box(scene, 0, 0, 100, 100, 1);
    Node* back = box(scene, 0, 0, 100, 100, 0);
    auto* backListener = hitListener(back, "back", &rec, false);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        rec.calls.push_back("front");
        // `back` is still waiting for its turn in this same dispatch. If the removal took effect
        // only afterwards, "back:began" would follow "front" in the log.
        dispatcher()->removeEventListener(backListener);
        // Takes out the node whose listener is running at this moment, so the dispatcher has to
        // cope with both the current and the next listener going away.
        front->removeFromParent();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
    touches()->touchesBegan({{0, Vec2(5, 5)}});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"front"}));
    director()->mainLoop();  // the pool lets go of the removed node, and with it its listener
    EXPECT_EQ(dispatcher()->getListenerCount(EventListener::Type::TouchOneByOne), 0u);
}

}  // namespace

// The order is kept between touches: every change of the tree or of the
// listeners after a first touch must show in the next one.
TEST_F(TouchDispatch, TheOrderFollowsEveryChangeAfterTheFirstTouch) {
    // One change to the starting tree and the log expected from the next touch. `apply` gets the
    // live nodes, so each case can alter the tree or the listeners freely.
    struct Case {
        const char* change;
        std::function<void(Node* scene, Node* a, Node* b, Recorder* rec)> apply;
        std::vector<std::string> next;
    };
    const Case cases[] = {
        {"a raised above b",
         [](Node*, Node* a, Node*, Recorder*) { a->setLocalZOrder(5); },
         {"a:began", "b:began"}},
        {"b moved under a new parent in front",
         [](Node* scene, Node*, Node* b, Recorder*) {
             // Leaving the old parent drops its reference, so `b` is held by hand until the new
             // parent has it. Passing false for cleanup keeps its listener registered.
             b->retain();
             b->removeFromParentAndCleanup(false);
             // The new parent is only 1 x 1 and has no listener; the touch at (5, 5) is outside it
             // and still reaches `b`. The expected order equals the starting one, so this case
             // shows that `b` is still heard after the move.
             Node* top = box(scene, 0, 0, 1, 1, 9);
             top->addChild(b);
             b->release();
         },
         {"b:began", "a:began"}},
        {"a new node in front",
         [](Node* scene, Node*, Node*, Recorder* rec) {
             hitListener(box(scene, 0, 0, 100, 100, 7), "new", rec, false);
         },
         {"new:began", "b:began", "a:began"}},
        {"b removed", [](Node*, Node*, Node* b, Recorder*) { b->removeFromParent(); }, {"a:began"}},
        {"b's listener removed",
         [](Node*, Node*, Node* b, Recorder*) { b->getEventDispatcher()->removeEventListenersForTarget(b); },
         {"a:began"}},
        {"a child of a added in front of it",
         [](Node*, Node* a, Node*, Recorder* rec) {
             // The child comes before `a` but after `b`, since the whole subtree of `a` lies
             // behind its later sibling.
             hitListener(box(a, 0, 0, 100, 100, 0), "a.child", rec, false);
         },
         {"b:began", "a.child:began", "a:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Called again for each case, on top of the run the framework has already made, so every
        // change is applied to a new scene with only `a` and `b` in it.
        SetUp();
        Scene* scene = runScene();
        Recorder rec;
        Node* a = box(scene, 0, 0, 100, 100, 0);
        Node* b = box(scene, 0, 0, 100, 100, 0);
        hitListener(a, "a", &rec, false);
        hitListener(b, "b", &rec, false);
        // This touch makes the dispatcher work out an order before the change is applied. It is
        // also ended, so no claim is carried into the touch that follows.
        touches()->touchesBegan({{0, Vec2(5, 5)}});
        touches()->touchesEnded({{0, Vec2(5, 5)}});
        ASSERT_EQ(rec.calls, (std::vector<std::string>{"b:began", "a:began", "b:ended", "a:ended"}));
        c.apply(scene, a, b, &rec);
        rec.calls.clear();
        touches()->touchesBegan({{0, Vec2(5, 5)}});
        EXPECT_EQ(rec.calls, c.next);
        touches()->touchesEnded({{0, Vec2(5, 5)}});
    }
}
