/*
 * Checks the life of scene objects and their components: hooks, hierarchy, copying, destruction,
 * scene changes, timers, coroutines and frame hooks. Recorder components append to one shared
 * event list, and tests compare that list with the exact order they expect. Time moves only
 * through Step, at 1/60 s a frame, so delays turn into frame counts. Many tests clear the list
 * just before the action under study, because adding, hiding and enabling components run hooks at
 * once, outside any frame.
 */
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Shared by the component classes and the tests; the order of entries is the order of the calls.
std::vector<std::string> g_events;

class Recorder : public Cloneable<Recorder> {
public:
    // Read when a hook runs. AddComponent on an active object has already run Awake and OnEnable
    // before the caller can set a tag, so those two are logged with the default "r".
    std::string tag = "r";
    WeakPtr<SceneObject> buddy; // a reference that Instantiate must remap
    const char* TypeName() const override { return "Recorder"; }
    // Called for a copy: a target inside the copied tree becomes its copy, while one outside it is
    // kept.
    void RemapReferences(const CloneMap& map) override { buddy = map.Remap(buddy); }

protected:
    void Awake() override { g_events.push_back(tag + ":Awake"); }
    void OnEnable() override { g_events.push_back(tag + ":OnEnable"); }
    void Start() override { g_events.push_back(tag + ":Start"); }
    void Update() override { g_events.push_back(tag + ":Update"); }
    void LateUpdate() override { g_events.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ":OnDestroy"); }
};

class Plain : public Component {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        // Cleared after the reset, so that hooks run by objects the reset removes leave nothing
        // behind.
        g_events.clear();
    }
    void TearDown() override { SceneManager::Instance().Reset(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) SceneManager::Instance().Frame(1.0f / 60);
    }
};

TEST_F(SceneTest, HooksRunInFrameOrder) {
    auto* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    // Both hooks ran inside AddComponent, before any frame. Start waits for the first frame and
    // runs once, ahead of the first Update.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Step();
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
                                                  "r:Update", "r:LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectsAndTheirChildrenGetNoUpdates) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", parent);
    child->AddComponent<Recorder>()->tag = "c";
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    g_events.clear();
    Step(2);
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    Step();
    // OnEnable comes from SetActive itself and the rest from the frame. Start appears only now
    // because the object was hidden before its first frame, and Awake is not repeated.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(SceneTest, AwakeWaitsUntilTheObjectIsActive) {
    auto* o = SceneObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    o->SetActive(true);
    // No frame has been stepped: SetActive runs the postponed Awake itself.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(SceneTest, ReparentingKeepsTheLocalTransformAndOrder) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    a->SetLocalPosition({100, 0, 0});
    auto* c = SceneObject::Create("c", a);
    c->SetLocalPosition({5, 6, 0});
    c->SetParent(b);
    EXPECT_EQ(c->parent(), b);
    // The local position is kept, not the world one: c stood at x = 100 + 5 = 105 under a and
    // stands at 5 under b.
    EXPECT_EQ(c->localPosition(), (Vec3{5, 6, 0}));
    EXPECT_EQ(a->childCount(), 0u);

    auto* d = SceneObject::Create("d", b);
    auto* e = SceneObject::Create("e", b);
    // The children of b go from c, d, e to e, c, d.
    e->SetAsFirstSibling();
    EXPECT_EQ(b->GetChild(0), e);
    EXPECT_EQ(b->GetChild(1), c);
    // The index counts places in the resulting order, which is now e, d, c.
    d->SetSiblingIndex(1);
    EXPECT_EQ(b->GetChild(1), d);
    EXPECT_EQ(d->GetSiblingIndex(), 1);
    // Goes through c, e, d and back to e, d, c, so the move to the end starts from the front.
    c->SetAsFirstSibling();
    c->SetAsLastSibling();
    EXPECT_EQ(b->GetChild(2), c);

    // A cycle is refused.
    b->SetParent(c);
    // c is a child of b, so the call leaves b where it was, as a root.
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(SceneTest, FindsByNameAndPathAndByComponentType) {
    auto* root = SceneObject::Create("root");
    auto* win = SceneObject::Create("Window", root);
    auto* body = SceneObject::Create("Body", win);
    auto* text = SceneObject::Create("Text", body);
    EXPECT_EQ(root->Find("Window/Body/Text"), text);
    EXPECT_EQ(root->Find("Window/Nope"), nullptr);
    EXPECT_EQ(win->FindChild("Body"), body);
    auto* r = text->AddComponent<Recorder>();
    EXPECT_EQ(SceneManager::Instance().FindObjectOfType<Recorder>(), r);
    // Hides text through its ancestor. The plain search then passes over its component, and only a
    // search given true finds it.
    win->SetActive(false);
    EXPECT_EQ(SceneManager::Instance().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(SceneManager::Instance().FindObjectOfType<Recorder>(true), r);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    // Returns the component already there, even though the object is inactive.
    EXPECT_EQ(text->GetOrAddComponent<Recorder>(), r);
}

TEST_F(SceneTest, WorldTransformComposesParents) {
    auto* p = SceneObject::Create("p");
    p->SetLocalPosition({10, 20, 1});
    p->SetLocalScale({2, 2, 1});
    p->SetLocalRotation(90);
    auto* c = SceneObject::Create("c", p);
    c->SetLocalPosition({1, 0, 2});
    // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
    // 20) to (10, 22). For z, 2 * 1 + 1 = 3.
    Vec3 w = c->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 22, 1e-4);
    EXPECT_NEAR(w.z, 3, 1e-6);
    // Takes world coordinates, so the parent's move, turn and scale have to be undone to get the
    // local position.
    c->SetPosition({0, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-4);
    EXPECT_NEAR(c->position().y, 0, 1e-4);
}

TEST_F(SceneTest, InstantiateCopiesDeeplyAndRemapsInnerReferences) {
    auto* orig = SceneObject::Create("Row");
    auto* label = SceneObject::Create("Label", orig);
    auto* outside = SceneObject::Create("Outside");
    auto* rec = orig->AddComponent<Recorder>();
    rec->tag = "row";
    // One reference points into the copied tree and one, below, out of it, to cover both outcomes
    // of the remapping.
    rec->buddy = label;
    auto* rec2 = label->AddComponent<Recorder>();
    rec2->tag = "label";
    rec2->buddy = outside;
    orig->AddComponent<Plain>(); // not copyable: skipped with a log line
    g_events.clear();

    SceneObject* copy = SceneObject::Instantiate(*orig);
    ASSERT_NE(copy, orig);
    EXPECT_EQ(copy->name(), "Row");
    SceneObject* copyLabel = copy->FindChild("Label");
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_NE(copyLabel, label);
    EXPECT_EQ(copy->GetComponent<Recorder>()->buddy.Get(), copyLabel);
    EXPECT_EQ(copyLabel->GetComponent<Recorder>()->buddy.Get(), outside);
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    // The copy wakes only once complete: both Awakes after construction.
    EXPECT_EQ(g_events, (std::vector<std::string>{"row:Awake", "row:OnEnable", "label:Awake", "label:OnEnable"}));

    SceneObject* dup = label->Duplicate();
    EXPECT_EQ(dup->parent(), orig);
    // Label is at index 0, so its duplicate comes right after it under the same parent.
    EXPECT_EQ(dup->GetSiblingIndex(), 1);
}

TEST_F(SceneTest, DestroyHappensAtTheEndOfTheFrameAndHandlesReadNull) {
    auto* o = SceneObject::Create("o");
    auto* child = SceneObject::Create("child", o);
    child->AddComponent<Recorder>();
    WeakPtr<SceneObject> weak(o);
    WeakPtr<Recorder> weakComp(child->GetComponent<Recorder>());
    Step();
    g_events.clear();
    SceneObject::Destroy(o);
    // Handles read null as soon as destruction is asked for, while the object still exists and its
    // hooks have yet to run.
    EXPECT_FALSE(weak);
    EXPECT_FALSE(weakComp);
    EXPECT_TRUE(g_events.empty());
    Step();
    // There is no Update here: an object already marked for destruction is left out of the frame
    // that removes it.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(SceneManager::Instance().activeScene()->rootCount(), 0u);
}

TEST_F(SceneTest, DestroyImmediateAndComponentDestroy) {
    auto* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    WeakPtr<Recorder> weak(r);
    SceneObject::Destroy(r);
    EXPECT_FALSE(weak);
    Step();
    // The component is gone after the frame, but its object stays. From here r must not be
    // followed.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    auto* p = SceneObject::Create("p");
    SceneObject::DestroyImmediate(p);
    EXPECT_EQ(SceneManager::Instance().activeScene()->FindRoot("p"), nullptr);
}

// A component that asks its object for its first Plain as it goes.
class Asker : public Cloneable<Asker, Plain> {
public:
    // Static, so it outlasts a test and is cleared before use. The components are gone by the time
    // the entries are read: compare the addresses, never follow them.
    static inline std::vector<Plain*> seen;

protected:
    void OnDestroy() override { seen.push_back(gameObject()->GetComponent<Plain>()); }
};

TEST_F(SceneTest, ComponentLookupsFollowEveryAddAndDestroy) {
    // The answers are kept between lookups: each step below must show
    // through a lookup that was answered before it.
    auto* o = SceneObject::Create("o");
    // Asked while the object is empty, so that a remembered null has to give way when a component
    // is added.
    EXPECT_EQ(o->GetComponent<Plain>(), nullptr);
    EXPECT_FALSE(o->HasSeveralComponents<Plain>());
    auto* first = o->AddComponent<Asker>();
    // Asker derives from Plain through the second argument of Cloneable, which makes it copyable
    // and also findable as a Plain.
    EXPECT_EQ(o->GetComponent<Plain>(), first); // by a base type
    EXPECT_EQ(o->GetComponent<Asker>(), first);
    EXPECT_FALSE(o->HasSeveralComponents<Plain>());
    auto* second = o->AddComponent<Asker>();
    EXPECT_EQ(o->GetComponent<Plain>(), first);
    EXPECT_TRUE(o->HasSeveralComponents<Plain>());

    // A copy answers with its own components, not the original's.
    SceneObject* copy = SceneObject::Instantiate(*o);
    auto* copyFirst = copy->GetComponent<Asker>();
    ASSERT_NE(copyFirst, nullptr);
    EXPECT_NE(copyFirst, first);
    EXPECT_TRUE(copy->HasSeveralComponents<Plain>());

    SceneObject::DestroyImmediate(first);
    EXPECT_EQ(o->GetComponent<Plain>(), second);
    EXPECT_FALSE(o->HasSeveralComponents<Plain>());
    SceneObject::Destroy(second);
    Step();
    EXPECT_EQ(o->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(o->GetComponent<Asker>(), nullptr);

    // Destroying a whole object: once the first is gone, the second's
    // OnDestroy finds itself.
    Asker::seen.clear();
    SceneObject::DestroyImmediate(copy);
    ASSERT_EQ(Asker::seen.size(), 2u);
    // The first component still finds itself during its own OnDestroy; it leaves the lookup only
    // afterwards.
    EXPECT_EQ(Asker::seen[0], copyFirst);
    EXPECT_NE(Asker::seen[1], copyFirst);
    EXPECT_NE(Asker::seen[1], nullptr);
}

TEST_F(SceneTest, DelayedDestroy) {
    auto* o = SceneObject::Create("o");
    WeakPtr<SceneObject> weak(o);
    SceneObject::Destroy(o, 0.1f); // 6 frames at 60 fps
    // Five frames make 0.083 s, short of the delay, and seven make 0.117 s, past it. The sixth
    // falls on the limit, where rounding could decide either way, so it is not tested.
    Step(5);
    EXPECT_TRUE(weak);
    Step(2);
    EXPECT_FALSE(weak);
}

TEST_F(SceneTest, ScenesReplaceEachOtherAndKeptObjectsSurvive) {
    auto& sm = SceneManager::Instance();
    // The function registered under a name fills the scene when it is loaded. The tag is set after
    // Awake, so only later hooks, such as OnDestroy, are logged as "A".
    sm.Register("A", [](Scene&) { SceneObject::Create("inA")->AddComponent<Recorder>()->tag = "A"; });
    sm.Register("B", [](Scene&) { SceneObject::Create("inB"); });
    ASSERT_TRUE(sm.LoadScene("A"));
    Step();
    ASSERT_EQ(sm.activeScene()->name(), "A");
    auto* kept = SceneObject::Create("Pad");
    kept->DontDestroyOnLoad();
    WeakPtr<SceneObject> keptWeak(kept);
    g_events.clear();
    auto load = sm.LoadSceneAsync("B");
    EXPECT_FALSE(load->isDone());
    // The change takes two frames: after the first, the old scene is still active and the request
    // is open.
    Step();
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(sm.activeScene()->name(), "A");
    Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(sm.activeScene()->name(), "B");
    EXPECT_NE(sm.activeScene()->FindRoot("inB"), nullptr);
    EXPECT_TRUE(keptWeak);
    // The list was cleared after A was built, so this entry can only come from A being replaced.
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "A:OnDestroy"), g_events.end());
    EXPECT_FALSE(sm.LoadScene("Nowhere"));
}

TEST_F(SceneTest, InvokeRunsAfterItsDelayAndDiesWithItsObject) {
    auto* o = SceneObject::Create("o");
    auto* c = o->AddComponent<Plain>();
    int calls = 0;
    c->Invoke([&] { ++calls; }, 0.05f); // 3 frames
    EXPECT_TRUE(c->IsInvoking());
    // The delay of 0.05 s is 3 frames, so the checks fall after 2 and 4 frames, on either side of
    // it.
    Step(2);
    EXPECT_EQ(calls, 0);
    Step(2);
    EXPECT_EQ(calls, 1);
    c->Invoke([&] { ++calls; }, 0.05f);
    // Destroying the object drops the waiting call; the 10 frames below would otherwise reach it.
    SceneObject::Destroy(o);
    Step(10);
    EXPECT_EQ(calls, 1);
}

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    // The least that WaitDone needs here is a shared pointer to something with isDone(). The test
    // sets done by hand to choose the frame of completion.
    struct Request {
        bool done = false;
        bool isDone() const { return done; }
    };
    std::shared_ptr<Request> request = std::make_shared<Request>();

    Routine Child() {
        log.push_back("child start");
        co_await NextFrame{};
        log.push_back("child end");
    }
    // Passes through each kind of wait in turn and logs the frame in which it resumed, so a wait
    // that ends early or late shows as a wrong number.
    Routine Main() {
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitSeconds{0.1f};
        log.push_back("seconds@" + std::to_string(Time::frameCount()));
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag@" + std::to_string(Time::frameCount()));
        co_await WaitDone{request};
        log.push_back("loaded@" + std::to_string(Time::frameCount()));
        co_await Child();
        log.push_back("after child@" + std::to_string(Time::frameCount()));
    }
};

TEST_F(SceneTest, RoutinesWaitForFramesSecondsPredicatesLoadsAndChildren) {
    auto* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Runner>();
    // Runs the body at once up to its first wait, which is why the log begins with "start@0"
    // before any frame.
    r->StartRoutine(r->Main());
    Step(1);  // frame 1
    Step(6);  // frames 2..7: 0.1 s after frame 1 is frame 7
    r->flag = true;
    Step(1);  // frame 8
    r->request->done = true;
    // Frames 9 to 11. Main resumes from the load in frame 9 and from Child in frame 11, two frames
    // later although Child waits for only one.
    Step(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"start@0", "next@1", "seconds@7", "flag@8", "loaded@9",
                                                "child start", "child end", "after child@11"}));
    EXPECT_FALSE(r->HasRoutines());
}

TEST_F(SceneTest, RoutinesEndWithTheirOwnerAndCanBeStopped) {
    auto* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Runner>();
    r->StartRoutine(r->Main());
    // A second, separate run of the same body. Stopping it by its id must leave the first one
    // running.
    auto id = r->StartRoutine(r->Main());
    r->StopRoutine(id);
    Step(2);
    EXPECT_TRUE(r->HasRoutines());
    SceneObject::Destroy(o);
    Step(20); // the suspended coroutine frames are freed, not resumed
    // The component went with its object, so the pointer is dropped.
    r = nullptr;
}

class Ticker : public Component {
public:
    std::string name;
    // Owned by the test. It must be set before the first frame, since Tick writes through it after
    // its first wait.
    std::vector<std::string>* log = nullptr;
    Routine Tick() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame{};
            log->push_back(name + std::to_string(i));
        }
    }
};

TEST_F(SceneTest, TheFrameVisitsOnlyComponentsThatUpdateOrHoldRoutines) {
    auto* o = SceneObject::Create("o");
    for (int i = 0; i < 200; ++i) o->AddComponent<Plain>();
    auto* r = o->AddComponent<Recorder>();
    Step(2);
    // The plain ones are called once and then left out; the recorder is
    // still updated every frame.
    EXPECT_EQ(SceneManager::Instance().updatedCount(), 1u);
    g_events.clear();
    Step(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Update", "r:LateUpdate"}));
    SceneObject::DestroyImmediate(r);
    EXPECT_EQ(SceneManager::Instance().updatedCount(), 0u);

    // Routines step in the order the components were made, whichever
    // started first, and their holders are let go once they end.
    std::vector<std::string> log;
    auto* a = o->AddComponent<Ticker>();
    auto* b = o->AddComponent<Ticker>();
    a->name = "a";
    b->name = "b";
    // Both tickers share one list, so the order of their steps can be compared.
    a->log = b->log = &log;
    b->StartRoutine(b->Tick());
    a->StartRoutine(a->Tick());
    EXPECT_EQ(SceneManager::Instance().routineHolderCount(), 2u);
    Step(1);
    SceneObject::DestroyImmediate(b);
    EXPECT_EQ(SceneManager::Instance().routineHolderCount(), 1u);
    Step(4);
    // b started first, but a was added first, so a0 precedes b0. Destroying b after one frame
    // leaves no b1, and a ends with its third step.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "a2"}));
    EXPECT_EQ(SceneManager::Instance().routineHolderCount(), 0u);
}

// The update passes pass over components that are not enabled and active
// without looking at them: every way of switching one on or off must reach
// the passes, including switches made by a component's own Update.
TEST_F(SceneTest, UpdatesFollowEveryWayOfSwitchingComponentsOnAndOff) {
    auto* root = SceneObject::Create("root");
    auto* parent = SceneObject::Create("p", root);
    auto* a = parent->AddComponent<Recorder>();
    a->tag = "a";
    auto* other = SceneObject::Create("other");
    auto* b = other->AddComponent<Recorder>();
    b->tag = "b";
    auto* hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    Step();
    // A change to the scene and what the frame after it should update. The cases build on each
    // other: each starts from the state the one before left, so their order matters.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> updated; // Update calls of the next frame
    };
    std::vector<Case> cases = {
        {"both running", [] {}, {"a:Update", "b:Update"}},
        {"a disabled", [&] { a->SetEnabled(false); }, {"b:Update"}},
        {"a enabled again", [&] { a->SetEnabled(true); }, {"a:Update", "b:Update"}},
        {"a's parent hidden", [&] { parent->SetActive(false); }, {"b:Update"}},
        {"a disabled while hidden, then shown", [&] {
             // Showing the parent must not bring a back: a component runs only if it is enabled
             // itself and its object is active too.
             a->SetEnabled(false);
             parent->SetActive(true);
         },
         {"b:Update"}},
        {"a enabled while shown", [&] { a->SetEnabled(true); }, {"a:Update", "b:Update"}},
        {"b moved under a hidden object", [&] { other->SetParent(hidden); }, {"a:Update"}},
        {"b moved back out", [&] { other->SetParent(nullptr); }, {"a:Update", "b:Update"}},
        {"the root hidden and shown", [&] {
             root->SetActive(false);
             root->SetActive(true);
         },
         {"a:Update", "b:Update"}},
        {"a destroyed", [&] { SceneObject::DestroyImmediate(a); }, {"b:Update"}},
    };
    for (const Case& c : cases) {
        c.change();
        // Drops the OnEnable and OnDisable entries that the change itself logged.
        g_events.clear();
        Step();
        std::vector<std::string> updated;
        // The colon in the suffix matters: "a:LateUpdate" ends in "Update" but not in ":Update".
        for (const std::string& e : g_events)
            if (e.ends_with(":Update")) updated.push_back(e);
        EXPECT_EQ(updated, c.updated) << c.what;
    }
}

class Switcher : public Cloneable<Switcher> {
public:
    // Must be set before the first frame, as Update follows it unchecked.
    Component* target = nullptr;
    const char* TypeName() const override { return "Switcher"; }

protected:
    void Update() override {
        g_events.push_back("switch");
        target->SetEnabled(!target->enabled());
    }
};

TEST_F(SceneTest, AComponentSwitchedByAnotherInTheSamePassIsUpdatedAsItNowStands) {
    auto* o = SceneObject::Create("o");
    // Added before the recorder, so its Update comes first in the pass and can still affect the
    // recorder's turn.
    auto* s = o->AddComponent<Switcher>();
    auto* r = o->AddComponent<Recorder>();
    s->target = r;
    Step();
    // The first frame's switch turned the recorder off before its turn.
    // The next turns it on before its turn, so it is updated at once, and
    // the one after off again.
    g_events.clear();
    Step();
    // There is no r:Start because Start already ran in the first frame, before the switch turned
    // the recorder off.
    EXPECT_EQ(g_events, (std::vector<std::string>{"switch", "r:OnEnable", "r:Update", "r:LateUpdate"}));
    g_events.clear();
    Step();
    // Switched off before its turn, the recorder misses both Update and LateUpdate of this frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"switch", "r:OnDisable"}));
}

TEST_F(SceneTest, FrameHooksMayRemoveThemselvesAndAddOthersAsTheyRun) {
    std::vector<std::string> log;
    SceneManager& m = SceneManager::Instance();
    SceneManager::HookId self = 0;
    // Adding many hooks from inside one moves the list it runs from.
    self = m.AddFrameHook(FramePhase::BeforeUpdate, [&] {
        log.push_back("first");
        // self is captured by reference because the id is known only once AddFrameHook has
        // returned. The body goes on using its captures after this call, so a hook being removed
        // has to stay alive until it returns.
        m.RemoveFrameHook(self);
        // Only the last of the 64 logs. It was added before this frame reached its end, so it runs
        // in both frames and gives "added" twice, while "first" appears once. i is copied because
        // the loop variable is gone by then.
        for (int i = 0; i < 64; ++i) m.AddFrameHook(FramePhase::EndOfFrame, [&log, i] {
                if (i == 63) log.push_back("added");
            });
    });
    // An empty hook is accepted, and the frames run past it.
    m.AddFrameHook(FramePhase::BeforeUpdate, {});
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added", "added"}));
}

TEST_F(SceneTest, ClockAdvancesPerFrame) {
    Step(60);
    // An exact 60 needs the count to start at 0 with the test, and SetUp resets only the scene
    // manager and the event list.
    EXPECT_EQ(Time::frameCount(), 60);
    // Adding 1/60 sixty times in floating point need not give exactly 1, hence the tolerance.
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
}

} // namespace
