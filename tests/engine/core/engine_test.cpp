/*
 * Runs whole frames of the engine under a controlled clock and checks which hooks ran and in what
 * order. Most components and services here append a word to a shared journal; a test clears it,
 * runs some frames and compares it with the expected list. The remaining tests cover object
 * lifetime, scenes, lookup, sibling order and transform arithmetic. Time moves only through the
 * frames a test asks for, so the number of fixed steps is exact.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Records every hook it receives into a shared journal.
class Recorder : public Component {
 public:
  // The journal is borrowed and must outlive the component, since OnDestroy writes to it too.
  explicit Recorder(std::vector<std::string>* journal, std::string id = "r")
      : journal_(journal), id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Writes entries such as "child.OnDisable", so several recorders can share one journal.
  void Note(const char* hook) { journal_->push_back(id_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string id_;
};

// A service that notes where its hooks fall in the frame.
class PhaseProbe : public EngineService {
 public:
  explicit PhaseProbe(std::vector<std::string>* journal) : journal_(journal) {}
  void PollInput(Engine&) override { journal_->push_back("input"); }
  void PhysicsStep(Engine&, float) override { journal_->push_back("physics"); }
  void AdvanceTweens(Engine&) override { journal_->push_back("tweens"); }
  void Render(Engine&) override { journal_->push_back("render"); }

 protected:
  // Lets a derived probe write to the same journal while the pointer itself stays private.
  std::vector<std::string>* journal() const { return journal_; }

 private:
  std::vector<std::string>* journal_;
};

class RoutineNoter : public Component {
 public:
  explicit RoutineNoter(std::vector<std::string>* journal) : journal_(journal) {}
  void Start() override { StartRoutine(Loop()); }
  // Waits before it writes, so the frame that starts the routine adds no entry. The co_await in
  // every turn is also what hands control back; without it the loop would never return to the
  // engine.
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      journal_->push_back("routine");
    }
  }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(EngineTest, FrameRunsPhasesInOrder) {
  std::vector<std::string>& journal = journal_;
  engine_.AddService(std::make_unique<PhaseProbe>(&journal));
  GameObject* o = engine_.CreateObject("o");
  o->AddComponent<Recorder>(&journal);
  // On an active object both hooks run inside AddComponent. Start is held back until the next
  // frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

  journal.clear();
  RunFrames(1, 0.02);  // exactly one fixed step
  // Start comes after input but before the first fixed step, so a component is never stepped
  // before it has started.
  EXPECT_EQ(journal, (std::vector<std::string>{"input", "r.Start", "r.FixedUpdate", "physics",
                                               "r.Update", "tweens", "r.LateUpdate", "render"}));

  o->AddComponent<RoutineNoter>(&journal);
  RunFrames(1, 0.02);  // the routine starts this frame
  journal.clear();
  RunFrames(1, 0.02);
  // Start is gone, having run once. The routine resumes between Update and the tweens.
  EXPECT_EQ(journal, (std::vector<std::string>{"input", "r.FixedUpdate", "physics", "r.Update",
                                               "routine", "tweens", "r.LateUpdate", "render"}));
}

// Services of each phase, told apart by type: the engine looks services up by type.
template <ServicePhase Phase, int Tag = 0>
class PhasedProbe : public EngineService {
 public:
  explicit PhasedProbe(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  ServicePhase phase() const override { return Phase; }
  void PollInput(Engine&) override { journal_->push_back(name_); }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

TEST_F(EngineTest, ServicesRunInPhaseOrderWhateverOrderTheyWereAddedIn) {
  std::vector<std::string>& journal = journal_;
  // Added last phase first, so running services in the order of adding would give game, ui, input,
  // ui 2 and fail.
  engine_.AddService(std::make_unique<PhasedProbe<ServicePhase::kGame>>(&journal, "game"));
  engine_.AddService(std::make_unique<PhasedProbe<ServicePhase::kUi>>(&journal, "ui"));
  engine_.AddService(std::make_unique<PhasedProbe<ServicePhase::kInput>>(&journal, "input"));
  // The tag makes this a different type from the other kUi service; with lookup by type the two
  // could not be told apart otherwise.
  engine_.AddService(std::make_unique<PhasedProbe<ServicePhase::kUi, 1>>(&journal, "ui 2"));
  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"input", "ui", "ui 2", "game"}))
      << "one phase keeps the order its services were added in";
}

// A service added through a base that has none of the hooks still gets its own type's.
class QuietBase : public EngineService {};
class LoudService : public QuietBase {
 public:
  explicit LoudService(std::vector<std::string>* journal) : journal_(journal) {}
  void BeginFixedStep(Engine&) override { journal_->push_back("begin step"); }
  void EndFrame(Engine&) override { journal_->push_back("end frame"); }

 private:
  std::vector<std::string>* journal_;
};
// Overrides one hook of the probe it extends.
class LouderProbe : public PhaseProbe {
 public:
  using PhaseProbe::PhaseProbe;
  void Render(Engine&) override { journal()->push_back("louder render"); }
};

TEST_F(EngineTest, ServicesGetTheHooksOfWhatTheyAreNotOfWhatTheyWereAddedAs) {
  std::vector<std::string>& journal = journal_;
  // The engine sees the static type QuietBase here, which overrides nothing, so the hooks must be
  // found from the object itself.
  engine_.AddService<QuietBase>(std::make_unique<LoudService>(&journal));
  engine_.AddService(std::make_unique<LouderProbe>(&journal));
  RunFrames(1, 0.02);
  // The derived probe keeps the input, physics and tween hooks it inherits, and its own Render
  // replaces the base one: no plain "render" appears.
  EXPECT_EQ(journal, (std::vector<std::string>{"input", "begin step", "physics", "tweens",
                                               "louder render", "end frame"}));
}

TEST_F(EngineTest, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
  int steps = 0;
  class Counter : public Component {
   public:
    explicit Counter(int* n) : n_(n) {}
    void FixedUpdate() override { ++*n_; }
    int* n_;
  };
  engine_.CreateObject("c")->AddComponent<Counter>(&steps);
  RunSeconds(1.0);
  EXPECT_EQ(steps, 50);  // 0.02 s steps over one second of 1/60 s frames

  engine_.time().set_time_scale(0.f);
  RunSeconds(1.0);
  EXPECT_EQ(steps, 50);

  engine_.time().set_time_scale(2.f);
  RunSeconds(0.5);
  // Half a second at double speed is one second of game time, which adds another 50 steps.
  EXPECT_EQ(steps, 100);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadNull) {
  std::vector<std::string>& journal = journal_;
  GameObject* parent = engine_.CreateObject("parent");
  GameObject* child = engine_.CreateObject("child", parent);
  child->AddComponent<Recorder>(&journal, "child");
  // Handles to the parent and to a component on its child. Both must read null after the frame,
  // though only the parent is destroyed directly.
  Ref<GameObject> parent_ref = parent;
  Ref<Recorder> child_component = child->GetComponent<Recorder>();

  class DestroyOnUpdate : public Component {
   public:
    void Update() override {
      // Destroys its own object from inside Update. The object must stay usable until the hook
      // returns, which the check on destroyPending depends on.
      if (!done_) engine().Destroy(&gameObject());
      done_ = true;
      EXPECT_TRUE(gameObject().destroyPending());  // still answers this frame
    }
    bool done_ = false;
  };
  parent->AddComponent<DestroyOnUpdate>();
  // Drops the child's Awake and OnEnable, so what remains belongs to the frame under test.
  journal.clear();
  RunFrames(1);
  EXPECT_FALSE(parent_ref);
  EXPECT_FALSE(child_component);
  EXPECT_EQ(journal.back(), "child.OnDestroy");
  // OnDisable comes right before OnDestroy, and both reach the child of the destroyed parent.
  EXPECT_EQ(journal[journal.size() - 2], "child.OnDisable");
  EXPECT_EQ(engine_.Find("parent"), nullptr);
  EXPECT_TRUE(engine_.roots().empty());
}

TEST_F(EngineTest, DelayedDestroyWaitsForGameTime) {
  GameObject* o = engine_.CreateObject("o");
  Ref<GameObject> ref = o;
  engine_.Destroy(o, 0.5f);
  RunSeconds(0.45);
  // The delay is 0.5 s: at 0.45 s the object is still there, and at 0.55 s it is gone.
  EXPECT_TRUE(ref);
  RunSeconds(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, ActivationDrivesEnableDisableAndDefersAwake) {
  std::vector<std::string>& journal = journal_;
  GameObject* root = engine_.CreateObject("root");
  // Switched off before the child exists, so the child is inactive in the hierarchy from the start
  // although its own flag is on.
  root->SetActive(false);
  GameObject* child = engine_.CreateObject("child", root);
  child->AddComponent<Recorder>(&journal);
  EXPECT_TRUE(journal.empty());  // Awake waits for the object to become active
  RunFrames(1);
  EXPECT_TRUE(journal.empty());

  root->SetActive(true);
  // Activating the root reaches the child at once, without a frame in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  child->SetActive(false);
  root->SetActive(false);  // already inactive below: no second OnDisable
  EXPECT_EQ(journal.back(), "r.OnDisable");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnDisable"), 1);
  // The child's own flag is on again, but it counts as active only when all its parents are, so no
  // OnEnable yet.
  child->SetActive(true);  // parent still inactive
  EXPECT_EQ(journal.back(), "r.OnDisable");
  root->SetActive(true);
  EXPECT_EQ(journal.back(), "r.OnEnable");
  // Awake runs once in a component's life, while OnEnable comes again with each activation.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Awake"), 1);
}

// The frame's passes skip types that keep the empty hooks; every way of overriding one must
// still be heard, in the order the components went live.
struct HookJournal : Component {
  // Set by the test before the component is attached, as any hook that runs would write through
  // it.
  std::vector<std::string>* journal = nullptr;
  void Note(const char* what) const { journal->push_back(what); }
};
// The override sits in a class between the base and the component, so a derived type that declares
// nothing must still be found to have an Update.
struct UpdatesInMiddleBase : HookJournal {
  void Update() override { Note("inherited Update"); }
};
struct KeepsMiddleUpdate : UpdatesInMiddleBase {};
// The override is private. Access does not affect a virtual call, so it must be heard like a
// public one.
class PrivateLateUpdate : public HookJournal {
  void LateUpdate() override { Note("private LateUpdate"); }
};
struct FixedOnly : HookJournal {
  void FixedUpdate() override { Note("FixedUpdate"); }
};

TEST_F(EngineTest, EveryOverriddenFrameHookRunsInLiveOrder) {
  GameObject* o = engine_.CreateObject("o");
  // Takes the component through its base type, so AddComponent cannot tell from the static type
  // which hooks are overridden. What is known of them has to come from MakeComponent.
  auto add = [&](std::unique_ptr<HookJournal> c) {
    c->journal = &journal_;
    o->AddComponent(std::move(c));
  };
  add(MakeComponent<KeepsMiddleUpdate>());
  add(MakeComponent<HookJournal>());  // no hooks of its own
  add(MakeComponent<PrivateLateUpdate>());
  add(MakeComponent<FixedOnly>());
  // Built without MakeComponent: nothing is known of its hooks, so all are called.
  add(std::make_unique<UpdatesInMiddleBase>());
  RunFrames(1, Time::kFixedDeltaTime);
  // Phases come before live order: FixedOnly was added fourth, yet its hook is first. Within
  // Update the two entries come from the first and the last component added.
  EXPECT_EQ(journal_, (std::vector<std::string>{"FixedUpdate", "inherited Update",
                                                "inherited Update", "private LateUpdate"}));
}

TEST_F(EngineTest, DisablingStillFindsComponentsAfterOthersLeftTheLiveList) {
  std::vector<Recorder*> r;
  for (const char* id : {"a", "b", "c"}) {
    r.push_back(engine_.CreateObject(id)->AddComponent<Recorder>(&journal_, id));
  }
  RunFrames(1, Time::kFixedDeltaTime);
  r[0]->SetEnabled(false);  // its slot goes at the end of the frame: b and c move up
  RunFrames(1, Time::kFixedDeltaTime);
  // By now c sits one place further forward than when it was added. Removing it by its old
  // position would miss it or hit another component.
  r[2]->SetEnabled(false);
  journal_.clear();
  RunFrames(1, Time::kFixedDeltaTime);
  // Only b is left. An entry from c would mean it was not taken out, and a missing b that the
  // wrong one was.
  EXPECT_EQ(journal_, (std::vector<std::string>{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

// Start runs in the order components first went live, also for one that was switched off
// before its Start and comes back later, and for what a Start switches on.
TEST_F(EngineTest, StartFollowsTheOrderComponentsFirstWentLive) {
  struct Starter : Component {
    std::vector<std::string>* journal = nullptr;
    std::string id;
    std::function<void()> on_start;
    // Writes its id before running on_start, so whatever that switches on appears after it in the
    // journal.
    void Start() override {
      journal->push_back(id);
      if (on_start) on_start();
    }
  };
  auto add = [&](const char* id, GameObject* o = nullptr) {
    // The fields are filled after AddComponent has returned. That is early enough because Start
    // waits for the next frame.
    Starter* s = (o ? o : engine_.CreateObject(id))->AddComponent<Starter>();
    s->journal = &journal_;
    s->id = id;
    return s;
  };
  // Switched off before any Start: p and d wait through the frame that starts a.
  Starter* p = add("p");
  // One is switched off through its object and the other through its own flag, so both ways of
  // holding back a Start are covered.
  p->gameObject().SetActive(false);
  Starter* d = add("d");
  d->SetEnabled(false);
  add("a");
  RunFrames(1, Time::kFixedDeltaTime);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a"}));

  // p comes back after e went live: p went live first, so it starts first. d is destroyed
  // while waiting.
  journal_.clear();
  add("e");
  p->gameObject().SetActive(true);
  // A component destroyed before its Start must drop out of the waiting ones: d may not appear
  // below.
  engine_.Destroy(d);
  RunFrames(1, Time::kFixedDeltaTime);
  EXPECT_EQ(journal_, (std::vector<std::string>{"p", "e"}));

  // x's Start switches on p2 (live before x, so it starts after what is queued), makes n,
  // then switches on q, which went live after x and so starts at its place.
  journal_.clear();
  // Added while active and then switched off: it has its place in the live order, but its Start is
  // still owed.
  Starter* p2 = add("p2");
  p2->SetEnabled(false);
  RunFrames(1, Time::kFixedDeltaTime);  // p2 waits
  Starter* x = add("x");
  Starter* q = add("q");
  q->SetEnabled(false);
  // The lambda holds p2 and q by reference, so both must still be in scope when the frame below
  // runs it.
  x->on_start = [&] {
    p2->SetEnabled(true);
    add("n");
    q->SetEnabled(true);
  };
  RunFrames(1, Time::kFixedDeltaTime);
  // The live order is p2, x, q, n. While x starts, q still lies ahead and takes its turn; p2 lies
  // behind, so it follows q, and it comes before n, which went live last.
  EXPECT_EQ(journal_, (std::vector<std::string>{"x", "q", "p2", "n"}));
}

TEST_F(EngineTest, ConstructionBatchWakesComponentsAfterAllAreAdded) {
  struct Peer : Component {
    Peer* other = nullptr;
    bool saw_other_on_awake = false;
    void Awake() override { saw_other_on_awake = other != nullptr; }
  };
  // Awake is held back until EndConstruction. Without the batch, a's Awake would run inside
  // AddComponent, before other is set, and would see null.
  engine_.BeginConstruction();
  auto* a = engine_.CreateObject("a")->AddComponent<Peer>();
  auto* b = engine_.CreateObject("b")->AddComponent<Peer>();
  a->other = b;
  b->other = a;
  engine_.EndConstruction();
  EXPECT_TRUE(a->saw_other_on_awake);
  EXPECT_TRUE(b->saw_other_on_awake);
}

TEST_F(EngineTest, SceneLoadKeepsPersistentObjectsOnly) {
  // A scene is a name and a function that fills the engine with its objects. The function runs
  // when the scene is loaded, not when it is registered.
  engine_.RegisterScene("A", [](Engine& e) { e.CreateObject("from A"); });
  engine_.RegisterScene("B", [](Engine& e) { e.CreateObject("from B"); });
  ASSERT_TRUE(engine_.LoadSceneNow("A"));
  // Made while A is the loaded scene, so without DontDestroyOnLoad it would go away together with
  // A's objects.
  GameObject* keeper = engine_.CreateObject("keeper");
  engine_.DontDestroyOnLoad(keeper);
  Ref<GameObject> from_a = engine_.Find("from A");
  ASSERT_TRUE(from_a);

  // True means that the load is accepted, not that it has happened.
  EXPECT_TRUE(engine_.LoadScene("B"));
  EXPECT_TRUE(from_a);  // loading happens at the end of the frame
  RunFrames(1);
  EXPECT_FALSE(from_a);
  EXPECT_NE(engine_.Find("keeper"), nullptr);
  EXPECT_NE(engine_.Find("from B"), nullptr);
  // The active name changes along with the objects, at the end of the frame.
  EXPECT_EQ(engine_.activeSceneName(), "B");

  LogCapture log;
  // An unknown name is refused at once, with a log entry, instead of failing later at the end of
  // the frame.
  EXPECT_FALSE(engine_.LoadScene("missing"));
  EXPECT_TRUE(log.Contains("Scene 'missing' is not registered"));
}

TEST_F(EngineTest, FindsByNameTagAndType) {
  GameObject* a = engine_.CreateObject("a");
  GameObject* hidden = engine_.CreateObject("hidden", a);
  hidden->set_tag("Line");
  hidden->AddComponent<Component>();
  EXPECT_EQ(engine_.Find("hidden"), hidden);
  EXPECT_EQ(engine_.FindObjectOfType<Component>(), hidden->GetComponent<Component>());
  EXPECT_EQ(engine_.FindObjectsWithTag("Line").size(), 1u);
  hidden->SetActive(false);
  // Inactive objects are passed over in lookups by name and by type. For the type lookup this can
  // be turned off, as the last check does.
  EXPECT_EQ(engine_.Find("hidden"), nullptr);
  EXPECT_EQ(engine_.FindObjectOfType<Component>(), nullptr);
  EXPECT_NE(engine_.FindObjectOfType<Component>(/*include_inactive=*/true), nullptr);
}

TEST(Transform, WorldPoseComposesThroughParents) {
  ManualClock clock;
  Engine engine(clock);
  GameObject* parent = engine.CreateObject("p");
  parent->transform().SetLocalPosition({2.f, 1.f});
  parent->transform().SetLocalEulerZ(90.f);
  parent->transform().SetLocalScale({2.f, 2.f, 1.f});
  GameObject* child = engine.CreateObject("c", parent);
  child->transform().SetLocalPosition({1.f, 0.f});
  const Vec3 p = child->transform().position();
  // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (2,
  // 1), which gives (2, 3).
  EXPECT_NEAR(p.x, 2.f, 1e-5f);
  EXPECT_NEAR(p.y, 3.f, 1e-5f);
  EXPECT_NEAR(child->transform().eulerZ(), 90.f, 1e-5f);

  // With no parent left, the local values must take over the world ones: position (2, 3) and scale
  // 2.
  child->SetParent(nullptr);  // world pose kept
  EXPECT_NEAR(child->transform().localPosition().y, 3.f, 1e-5f);
  EXPECT_NEAR(child->transform().localScale().x, 2.f, 1e-5f);
  child->transform().SetPosition({5.f, 5.f});
  // The world position stays at (5, 5), so the local one has to become (2, -1.5): scaled to (4,
  // -3), turned to (3, 4), moved by (2, 1).
  child->SetParent(parent);
  EXPECT_NEAR(child->transform().position().x, 5.f, 1e-5f);
  EXPECT_NEAR(child->transform().position().y, 5.f, 1e-5f);
}

TEST(GameObject, SiblingIndexMovesAnObjectAmongItsParentsChildrenOrTheRoots) {
  ManualClock clock;
  Engine engine(clock);
  GameObject* parent = engine.CreateObject("p");
  for (const char* name : {"a", "b", "c", "d"}) engine.CreateObject(name, parent);
  auto order = [](const std::vector<std::unique_ptr<GameObject>>& list) {
    std::string names;
    for (const auto& o : list) names += o->name();
    return names;
  };
  // Moves are applied one after another to the same list, so each expected order is the starting
  // point of the next move.
  struct Move {
    const char* name;
    std::size_t to;
    const char* after;
  };
  for (const Move& m : {Move{"d", 1, "adbc"}, Move{"a", 2, "dbac"}, Move{"b", 99, "dacb"},
                        Move{"c", 2, "dacb"}, Move{"d", 0, "dacb"}}) {
    GameObject* o = parent->FindChild(m.name);
    // The index is the place in the list after the object has been taken out. Moving a to 2 in
    // "adbc" leaves "dbc" and gives "dbac"; 99 is past the end and means last.
    o->SetSiblingIndex(m.to);
    EXPECT_EQ(order(parent->children()), m.after) << m.name << " to " << m.to;
    // The index an object reports must agree with the parent's list after every move, also where
    // the requested one was too large.
    EXPECT_EQ(parent->child(o->siblingIndex()), o);
  }
  GameObject* other = engine.CreateObject("q");
  other->SetSiblingIndex(0);
  EXPECT_EQ(order(engine.roots()), "qp");
  // Roots are numbered in the same way as children, so moving q to the front pushes p from 0 to 1.
  EXPECT_EQ(parent->siblingIndex(), 1u);
}

TEST(Transform, WorldPositionComposesEveryLevelOfTheChain) {
  ManualClock clock;
  Engine engine(clock);
  GameObject* root = engine.CreateObject("root");
  root->transform().SetLocalPosition({1.f, 2.f, 1.f});
  root->transform().SetLocalEulerZ(90.f);
  root->transform().SetLocalScale({2.f, 2.f, 1.f});
  GameObject* mid = engine.CreateObject("mid", root);
  mid->transform().SetLocalPosition({1.f, 0.f, 2.f});
  mid->transform().SetLocalEulerZ(90.f);
  GameObject* leaf = engine.CreateObject("leaf", mid);
  leaf->transform().SetLocalPosition({1.f, 1.f, 3.f});
  // mid sits at (1, 4, 3) turned 180 degrees at scale 2, so the leaf's (1, 1) lands at (-1, 2).
  const Vec3 p = leaf->transform().position();
  EXPECT_NEAR(p.x, -1.f, 1e-5f);
  EXPECT_NEAR(p.y, 2.f, 1e-5f);
  // Depth adds up along the chain, as the z scales are 1 and the turns are about z: 1 + 2 + 3 = 6.
  EXPECT_NEAR(p.z, 6.f, 1e-5f);
  // The point passes through the same chain: (0.5, 0) at scale 2 turned by 180 degrees is (-1, 0),
  // added to the leaf's (-1, 2).
  const Vec2 q = leaf->transform().TransformPoint({0.5f, 0.f});
  EXPECT_NEAR(q.x, -2.f, 1e-5f);
  EXPECT_NEAR(q.y, 2.f, 1e-5f);
}

}  // namespace
}  // namespace engine
