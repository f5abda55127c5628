/*
 * Drives GameObjects through creation, activation, frames and destruction, and checks which
 * callbacks the engine makes and in what order. Recorder and AppListener append a name per
 * callback to a list, and the tests compare whole lists, so an extra or misplaced call fails as
 * surely as a missing one. Frames from the fixture runs the loop; its second argument is the
 * length of a frame, and a length of 0.0 keeps fixed steps out of the expected list. Waking and
 * disabling happen inside the call that causes them, while Start and destruction wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by the Recorders of a test, so calls from several objects land in one order. It outlives
// each test, hence the clear in SetUp.
std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag = "R") : tag_(std::move(tag)) {}
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void FixedUpdate() override { calls.push_back(tag_ + ".FixedUpdate"); }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
    std::string tag_;
};

// Counts before it throws, so updates shows how often the engine came back after an exception.
class Thrower : public Behaviour {
public:
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
    int updates = 0;
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    calls.clear();
    Frames(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
    calls.clear();
    Destroy(go);
    EXPECT_TRUE(calls.empty());  // destruction waits for the end of the frame
    Frames(1, 0.0);
    // The object still gets its full last frame: Update and LateUpdate run first, then OnDisable
    // comes before OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // Neither Awake nor Start may run in these frames, because the component was added while its
    // object was inactive.
    Frames(2);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    // Awake happens once in a lifetime; each later activation brings OnEnable alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable"}));
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("C");
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag stays set while its parent is off, so the two queries must differ here.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(LifecycleTest, TemplateCopyWakesAfterItIsBuilt) {
    // The builder runs once for the prototype and once more for the copy, each time recording
    // "built". That entry standing before the first Awake proves that the whole tree exists before
    // any of its behaviours wakes, so an Awake may look for its children.
    Templates::Register("Thing", [](GameObject& root) {
        root.AddComponent<Recorder>("Root");
        auto* child = GameObject::Create("Child", root.transform());
        child->AddComponent<Recorder>("Child");
        calls.push_back("built");
    });
    auto* proto = Templates::Prototype("Thing");
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"built"}));  // a prototype never wakes
    calls.clear();
    auto* copy = Templates::Instantiate("Thing");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Thing");
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
    EXPECT_NE(copy->transform()->Find("Child"), nullptr);
    Frames(1);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "Child.Start") != calls.end());
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestruction) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> goRef = go;
    Ref<Recorder> rRef = r;
    // Converting a derived handle to a base handle must keep tracking the same object, so this one
    // has to read empty together with the others.
    Ref<Behaviour> baseRef = rRef;
    Destroy(go);
    EXPECT_TRUE(goRef);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(rRef);
    EXPECT_FALSE(baseRef);
    // Going through an empty handle throws instead of touching freed memory; the raw pointers go
    // and r offer no such check after the frame.
    EXPECT_THROW(rRef->Enabled(), NullReferenceError);
}

TEST_F(LifecycleTest, ComponentDestroyLeavesObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    Destroy(r);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    Log::Capture log;
    auto* go = GameObject::Create("bad");
    auto* t = go->AddComponent<Thrower>();
    auto* other = GameObject::Create("good");
    other->AddComponent<Recorder>();
    calls.clear();
    // Zero-length frames still call Update, so three frames give three throws and three good
    // updates. The object with the Recorder was created after the thrower, and must not lose its
    // turn.
    Frames(3, 0.0);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "R.Update"), 3);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdatesButKeepsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // Lets Start and the first Update pass, so that the list holds nothing but the effects of
    // SetEnabled.
    Frames(1, 0.0);
    calls.clear();
    r->SetEnabled(false);
    Frames(2, 0.0);
    // OnDisable comes once, and the two frames after it add nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"R.OnDisable"}));
}

TEST_F(LifecycleTest, MessagesReachHandlersAndUnhandledIsFine) {
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("b", go->transform());
    auto* r = child->AddComponent<Recorder>();
    std::string got;
    r->OnMessage("OnSpawned", [&](const MessageArg& a) { got = std::any_cast<std::string>(a); });
    // SendMessage asks the object itself, which has no handler, and returns false.
    // BroadcastMessage also goes down to the child, where the handler is, and returns true. The
    // any_cast needs the exact type, so the argument is passed as a std::string and not as a
    // literal.
    EXPECT_FALSE(go->SendMessage("OnSpawned", std::string("x")));
    EXPECT_TRUE(go->BroadcastMessage("OnSpawned", std::string("y")));
    EXPECT_EQ(got, "y");
    EXPECT_FALSE(go->BroadcastMessage("Nobody"));
}

}  // namespace

namespace {

class AppListener : public engine::Behaviour {
public:
    explicit AppListener(std::vector<std::string>* log) : log_(log) {}
    void OnApplicationPause(bool p) override { log_->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log_->push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { log_->push_back("quit"); }
    // Not owned: the list must outlive the last notification, including the quit sent by Shutdown.
    std::vector<std::string>* log_;
};

TEST_F(LifecycleTest, ApplicationNotificationsReachLiveBehavioursOnly) {
    std::vector<std::string> live, asleep;
    GameObject::Create("l")->AddComponent<AppListener>(&live);
    auto* inactive = GameObject::Create("i");
    inactive->AddComponent<AppListener>(&asleep);
    // This listener has already woken, so what keeps it from hearing anything is its inactive
    // object, not a missing Awake.
    inactive->SetActive(false);
    Frames(1);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(true);  // no change, no second call
    engine::Application::SetFocused(false);
    engine::Application::SetPaused(false);
    Engine::Shutdown();
    // Four entries for five calls: the repeated pause adds none, and losing focus is reported
    // apart from pausing.
    EXPECT_EQ(live, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(asleep.empty());
}

}  // namespace
