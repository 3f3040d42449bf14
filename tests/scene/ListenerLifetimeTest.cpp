// Listeners that belong to nodes: paused while the node is off the running
// scene, gone with the node; keyboard and custom events.
#include <cstring>
#include <string>

#include "SceneFixture.h"
#include "engine/base/EventListener.h"

using namespace tin;

namespace {

class ListenerLifetime : public SceneTest {};

int keyListener(Node* node, int* count) {
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [count](KeyCode key, Event*) {
        if (key == KeyCode::Back) ++*count;
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return 0;
}

void pressBack() {
    EventKeyboard down(KeyCode::Back, true), up(KeyCode::Back, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&down);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&up);
}

TEST_F(ListenerLifetime, PausedWhileTheNodeIsNotRunning) {
    Scene* scene = runScene();
    RefPtr<Node> node(Node::create());
    int backs = 0;
    keyListener(node.get(), &backs);  // registered before the node is in the scene
    pressBack();
    EXPECT_EQ(backs, 0);
    scene->addChild(node.get());
    pressBack();
    EXPECT_EQ(backs, 1);
    node->removeFromParentAndCleanup(false);  // kept alive by the RefPtr
    pressBack();
    EXPECT_EQ(backs, 1);
    scene->addChild(node.get());
    pressBack();
    EXPECT_EQ(backs, 2);
}

TEST_F(ListenerLifetime, RemovedWithTheNode) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    Node* child = Node::create();
    node->addChild(child);
    int backs = 0;
    keyListener(child, &backs);
    EXPECT_EQ(dispatcher()->getListenerCount(EventListener::Type::Keyboard), 1u);
    node->removeFromParent();
    director()->mainLoop();  // drains the pool: the nodes are gone
    EXPECT_EQ(dispatcher()->getListenerCount(EventListener::Type::Keyboard), 0u);
    pressBack();
    EXPECT_EQ(backs, 0);
}

// A node that registers a listener of its own, as widgets do, and removes it
// when it is destroyed; it notes whether the listener was still registered.
class ListeningNode : public Node {
public:
    static ListeningNode* create(bool* registeredAtDestruction) {
        auto* node = createAndInit<ListeningNode>();
        node->m_seen = registeredAtDestruction;
        return node;
    }
    bool init() override {
        if (!Node::init()) return false;
        m_listener = EventListenerKeyboard::create();  // autoreleased before the node
        getEventDispatcher()->addEventListenerWithFixedPriority(m_listener, 1);
        m_listener->retain();
        return true;
    }
    ~ListeningNode() override {
        *m_seen = m_listener->isRegistered();
        getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }

private:
    EventListenerKeyboard* m_listener = nullptr;
    bool* m_seen = nullptr;
};

TEST_F(ListenerLifetime, ResetDestroysWhatThePoolHoldsBeforeDroppingListeners) {
    Scene* scene = runScene();
    bool registered = false;
    scene->addChild(ListeningNode::create(&registered));
    director()->reset();  // the scene and the node are still in the pool
    EXPECT_TRUE(registered);
    EXPECT_EQ(dispatcher()->getListenerCount(EventListener::Type::Keyboard), 0u);
}

TEST_F(ListenerLifetime, ListenersOfAReplacedSceneGoWithIt) {
    Scene* first = runScene();
    int backs = 0;
    keyListener(first, &backs);
    director()->replaceScene(Scene::create());
    pressBack();  // the old scene still runs until the end of the frame
    EXPECT_EQ(backs, 1);
    director()->mainLoop();
    pressBack();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(dispatcher()->getListenerCount(EventListener::Type::Keyboard), 0u);
}

TEST_F(ListenerLifetime, CustomEventCarriesUserDataAndStopsPropagation) {
    Scene* scene = runScene();
    std::string name;
    int numbers[3] = {0, 0, 0};
    auto* l = EventListenerCustom::create(
        "event_start_turning", [&](EventCustom* e) { name = static_cast<const char*>(e->getUserData()); });
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    int late = 0;
    dispatcher()->addCustomEventListener("event_end_turning", [&](EventCustom* e) {
        std::memcpy(numbers, e->getUserData(), sizeof(numbers));
        e->stopPropagation();
    });
    dispatcher()->addCustomEventListener("event_end_turning", [&](EventCustom*) { ++late; });

    char book[] = "book-5.png";
    dispatcher()->dispatchCustomEvent("event_start_turning", book);
    int data[3] = {5, 6, 0};
    dispatcher()->dispatchCustomEvent("event_end_turning", data);
    dispatcher()->dispatchCustomEvent("event_other", data);
    EXPECT_EQ(name, "book-5.png");
    EXPECT_EQ(numbers[0], 5);
    EXPECT_EQ(numbers[1], 6);
    EXPECT_EQ(numbers[2], 0);
    EXPECT_EQ(late, 0);
}

TEST_F(ListenerLifetime, AfterVisitEventEveryFrame) {
    Scene* scene = runScene();
    int frames = 0;
    auto* l = EventListenerCustom::create(Director::EVENT_AFTER_VISIT, [&](EventCustom*) { ++frames; });
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    director()->stepFrames(3);
    EXPECT_EQ(frames, 3);
}

}  // namespace
