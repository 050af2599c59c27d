// The object model and the frame loop: hook order, activation, destruction, handles, routines,
// delayed calls and time.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/registry.h"
#include "engine/core/shared_library.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/platform/host_link.h"

using namespace engine;

namespace {

// Where recorders write. It is a global because the world creates the components itself; the
// fixture points it at the log of the running test, and null means nobody listens.
std::vector<std::string>* journal = nullptr;

// Writes a "tag:hook" line for each hook that runs, so a test can compare the order as a list of
// strings. On an active object Awake and OnEnable have already run when AddComponent returns, so a
// tag set afterwards appears only in later lines.
struct Recorder : Component {
  std::string tagName = "r";
  void Note(const std::string& what) {
    if (journal) journal->push_back(tagName + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class CoreTest : public ::testing::Test {
 protected:
  // The world is reset before the journal is connected, so hooks of leftover objects do not get
  // into the new log.
  void SetUp() override {
    World::Reset();
    journal = &log;
  }
  // The reset may run OnDisable and OnDestroy of what the test left, and these still write to the
  // log; the journal is let go only after that.
  void TearDown() override {
    World::Reset();
    journal = nullptr;
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) World::Instance().Frame(dt);
  }
  std::vector<std::string> log;
};

TEST_F(CoreTest, HooksRunInTheHouseOrder) {
  GameObject* g = World::Instance().CreateGameObject("A");
  g->AddComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  log.clear();
  // 0.02 s is exactly one physics step, so FixedUpdate runs once.
  Frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
  log.clear();
  World::Instance().Destroy(g);
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  // No Update or LateUpdate stands before OnDisable: an object marked for destruction gets no more
  // of them in the frame that removes it.
  Frames(1, 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* parent = World::Instance().CreateGameObject("P");
  parent->SetActive(false);
  // The child is active itself but lies under an inactive parent, so even Awake is held back until
  // the parent is activated. It then runs inside SetActive(), without waiting for a frame.
  GameObject* child = World::Instance().CreateGameObject("C", &parent->transform());
  child->AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable"}));
  // activeSelf is the object's own switch, while activeInHierarchy also needs its ancestors to be
  // active.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(CoreTest, HandlesReadEmptyOnceTheTargetIsGone) {
  GameObject* g = World::Instance().CreateGameObject("A");
  auto* r = g->AddComponent<Recorder>();
  // The raw pointers g and r dangle after the frame, while handles to the object, its component
  // and its transform can still be asked.
  Handle<GameObject> hg = g;
  Handle<Recorder> hr = r;
  Handle<Transform> ht = &g->transform();
  World::Instance().Destroy(g);
  EXPECT_TRUE(hg) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(hg);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(ht);
  EXPECT_EQ(World::Instance().Find("A"), nullptr);
}

TEST_F(CoreTest, DestroyingAParentTakesItsChildren) {
  GameObject* p = World::Instance().CreateGameObject("P");
  GameObject* c = World::Instance().CreateGameObject("C", &p->transform());
  // The tag is set after Awake, so the check below looks for a line from the end of the
  // component's life.
  c->AddComponent<Recorder>()->tagName = "child";
  Handle<GameObject> hc = c;
  World::Instance().Destroy(p);
  Frames(1);
  EXPECT_FALSE(hc);
  EXPECT_NE(std::find(log.begin(), log.end(), "child:OnDestroy"), log.end());
}

TEST_F(CoreTest, LookupsByTagNamePathAndType) {
  World& w = World::Instance();
  GameObject* boat = w.CreateGameObject("Boat");
  boat->tag = "PlayerBoat";
  GameObject* launcher = w.CreateGameObject("Launcher", &boat->transform());
  launcher->AddComponent<Recorder>();
  EXPECT_EQ(w.FindWithTag("PlayerBoat"), boat);
  EXPECT_EQ(w.Find("Launcher"), launcher);
  EXPECT_EQ(w.Find("Boat/Launcher"), launcher);
  EXPECT_EQ(boat->GetComponentInChildren<Recorder>(), launcher->GetComponent<Recorder>());
  EXPECT_EQ(w.FindObjectOfType<Recorder>(), launcher->GetComponent<Recorder>());
  // Look-ups pass over inactive objects; only FindObjectOfType with true as its argument includes
  // them.
  launcher->SetActive(false);
  EXPECT_EQ(w.Find("Launcher"), nullptr);
  EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(w.FindObjectOfType<Recorder>(true), nullptr);
}

// As<T> remembers per component type what dynamic_cast said; asked of every registered type (and
// of one the registry does not know), first and again, it must say the same thing every time.
template <typename T>
void ExpectCastsAgree(Component& c) {
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(c.As<T>(), dynamic_cast<T*>(&c)) << c.TypeName() << " as " << typeid(T).name() << ", ask " << ask;
  }
}

TEST_F(CoreTest, ComponentCastsAgreeWithTheLanguage) {
  // A dormant object runs no hooks, so one component of each kind can sit on it without starting
  // anything.
  GameObject* holder = World::Instance().CreateDormant("Holder", nullptr);
  std::vector<Component*> made;
  for (const ComponentType* type : ComponentRegistry::All()) {
    // A registered type without a create function cannot be made and is left out.
    if (type->create) made.push_back(holder->AddComponent(*type));
  }
  made.push_back(holder->AddComponent<Recorder>());
  // Guards against an empty registry, with which the loops below would pass without checking much.
  ASSERT_GT(made.size(), 10u);
  // The second round asks once more after other types have been asked about, so an answer
  // remembered under the wrong type would show.
  for (int round = 0; round < 2; ++round) {
    for (Component* c : made) {
      ExpectCastsAgree<Component>(*c);
      ExpectCastsAgree<Graphic>(*c);
      ExpectCastsAgree<Image>(*c);
      ExpectCastsAgree<Text>(*c);
      ExpectCastsAgree<CanvasGroup>(*c);
      ExpectCastsAgree<Button>(*c);
      ExpectCastsAgree<Camera>(*c);
      ExpectCastsAgree<Collider2D>(*c);
      ExpectCastsAgree<RendererComponent>(*c);
      ExpectCastsAgree<Recorder>(*c);
    }
  }
  // The object's look-ups find the first component of each kind, as a plain scan would.
  auto first = [&](auto* none) -> decltype(none) {
    // The components stand in made in the order in which they were added, so the first match here
    // is the one the object's look-up should return.
    for (Component* c : made) {
      if (auto* t = dynamic_cast<decltype(none)>(c)) return t;
    }
    return nullptr;
  };
  // The null pointers only carry the type for the generic lambda to deduce; they are never
  // dereferenced.
  EXPECT_EQ(holder->GetComponent<Graphic>(), first(static_cast<Graphic*>(nullptr)));
  EXPECT_EQ(holder->GetComponent<Collider2D>(), first(static_cast<Collider2D*>(nullptr)));
  EXPECT_EQ(holder->GetComponents<RendererComponent>().size(),
            static_cast<size_t>(std::count_if(made.begin(), made.end(),
                                              [](Component* c) { return dynamic_cast<RendererComponent*>(c); })));
}

TEST_F(CoreTest, SiblingOrderAndReparenting) {
  World& w = World::Instance();
  GameObject* canvas = w.CreateGameObject("Canvas");
  GameObject* a = w.CreateGameObject("A", &canvas->transform());
  GameObject* b = w.CreateGameObject("B", &canvas->transform());
  // Moves A behind B. Asking for a child past the last one gives null.
  a->transform().SetAsLastSibling();
  EXPECT_EQ(canvas->transform().GetChild(0), &b->transform());
  EXPECT_EQ(canvas->transform().GetChild(1), &a->transform());
  EXPECT_EQ(canvas->transform().GetChild(2), nullptr);
  canvas->transform().SetLocalPosition({10, 0});
  b->transform().SetLocalPosition({1, 2});
  EXPECT_EQ(b->transform().position(), Vec3(11, 2));
  // With true as the second argument the world position is kept, so the local position has to
  // change from (1, 2) to (11, 2).
  b->transform().SetParent(nullptr, true);
  EXPECT_EQ(b->transform().position(), Vec3(11, 2));
}

// Waits on a different condition at each co_await and notes every resumption, so the last entry in
// seen tells which wait the routine has reached.
struct Waiter : Component {
  std::vector<std::string> seen;
  bool flag = false;
  Routine Run() {
    seen.push_back("begin");
    co_await WaitSeconds(0.5f);
    seen.push_back("scaled");
    co_await WaitRealSeconds(0.5f);
    seen.push_back("real");
    co_await NextFrame();
    seen.push_back("frame");
    co_await WaitUntil([this] { return flag; });
    seen.push_back("until");
  }
};

TEST_F(CoreTest, RoutinesWaitOnTheirClocks) {
  GameObject* g = World::Instance().CreateGameObject("W");
  auto* w = g->AddComponent<Waiter>();
  w->StartCoroutine(w->Run());
  EXPECT_EQ(w->seen, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(w->seen.size(), 1u) << "scaled wait does not pass at time scale 0";
  Time::SetTimeScale(1);
  // 29 frames are 0.483 s of scaled time, just short of the wait; the next one completes 0.5 s.
  // The 60 frames at time scale 0 must have added nothing.
  Frames(29);
  EXPECT_EQ(w->seen.size(), 1u);
  Frames(1);
  EXPECT_EQ(w->seen.back(), "scaled");
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(w->seen.back(), "real") << "real-time wait passes while paused";
  // The time scale is still 0: waiting for the next frame depends on no clock.
  Frames(1);
  EXPECT_EQ(w->seen.back(), "frame");
  // The condition is asked again as frames pass, so the routine stays here until the flag is set
  // and goes on in the frame after that.
  Frames(5);
  EXPECT_EQ(w->seen.back(), "frame");
  w->flag = true;
  Frames(1);
  EXPECT_EQ(w->seen.back(), "until");
  EXPECT_EQ(w->RunningCoroutines(), 0u);
}

TEST_F(CoreTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
  GameObject* g = World::Instance().CreateGameObject("W");
  auto* w = g->AddComponent<Waiter>();
  w->StartCoroutine(w->Run());
  // Deactivation ends the routines for good, it does not pause them. The 120 frames after
  // reactivation are 2 s, far more than the 0.5 s wait, and still nothing resumes.
  g->SetActive(false);
  EXPECT_EQ(w->RunningCoroutines(), 0u);
  g->SetActive(true);
  Frames(120);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"begin"}));

  LogCapture capture;
  g->SetActive(false);
  // 0 is the answer to a routine that was refused, and the reason goes to the log.
  EXPECT_EQ(w->StartCoroutine(w->Run()), 0u);
  EXPECT_TRUE(capture.Contains("inactive"));
}

// Deactivates its own object from inside its routine. The running body cannot be torn down under
// its own feet: it goes on to its next co_await and ends there, which is why steps stops at 2.
struct SelfStopper : Component {
  int steps = 0;
  Routine Run() {
    ++steps;
    co_await NextFrame();
    ++steps;
    gameObject().SetActive(false);  // stops this very routine while it runs
    co_await NextFrame();
    ++steps;
  }
};

TEST_F(CoreTest, ARoutineMayDeactivateItsOwnObject) {
  GameObject* g = World::Instance().CreateGameObject("S");
  auto* s = g->AddComponent<SelfStopper>();
  s->StartCoroutine(s->Run());
  Frames(5);
  EXPECT_EQ(s->steps, 2);
  EXPECT_EQ(s->RunningCoroutines(), 0u);
}

// Notes the step counter at each wake-up, which tells waking once per physics step from waking
// once per rendered frame.
struct PhysicsWaiter : Component {
  std::vector<std::uint64_t> steps;
  Routine Run() {
    for (int i = 0; i < 3; ++i) {
      co_await NextPhysicsStep();
      steps.push_back(Time::physicsStepCount());
    }
  }
};

TEST_F(CoreTest, PhysicsStepsFollowScaledTimeAtFiftyHertz) {
  GameObject* g = World::Instance().CreateGameObject("P");
  auto* p = g->AddComponent<PhysicsWaiter>();
  p->StartCoroutine(p->Run());
  // 60 frames of 1/60 s are one second, or 50 steps of 0.02 s, so some frames have no step. The
  // steps noted must still be 1, 2 and 3 without a gap.
  Frames(60);
  EXPECT_EQ(Time::physicsStepCount(), 50u);
  EXPECT_EQ(p->steps, (std::vector<std::uint64_t>{1, 2, 3}));
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(Time::physicsStepCount(), 50u);
}

TEST_F(CoreTest, DelayedCallsRunOnScaledTimeAndCanBeCancelled) {
  GameObject* g = World::Instance().CreateGameObject("D");
  auto* r = g->AddComponent<Recorder>();
  int shown = 0, cancelled = 0;
  r->Invoke("ShowAd", 0.5f, [&] { ++shown; });
  // Uncancelled, this call would fall due after 6 frames, well inside the 29 that follow.
  r->Invoke("Other", 0.1f, [&] { ++cancelled; });
  EXPECT_TRUE(r->IsInvoking("ShowAd"));
  r->CancelInvoke("Other");
  Frames(29);
  EXPECT_EQ(shown, 0);
  // The 30th frame reaches 0.5 s. The 60 after it show that a call runs once and does not repeat.
  Frames(1);
  EXPECT_EQ(shown, 1);
  Frames(60);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(r->IsInvoking("ShowAd"));

  r->Invoke("ShowAd", 0.5f, [&] { ++shown; });
  World::Instance().Destroy(g);
  Frames(60);
  EXPECT_EQ(shown, 1) << "a destroyed component's calls never run";
}

TEST_F(CoreTest, TimeScaleScalesDeltaButNotUnscaledDelta) {
  // A frame of 0.1 s at scale 0.5 moves scaled time by 0.05 s and real time by the full 0.1 s.
  Time::SetTimeScale(0.5f);
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::time(), 0.05, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.1, 1e-6);
}

TEST_F(CoreTest, ObjectsKeptAcrossLoadsSurviveAnUnload) {
  World& w = World::Instance();
  GameObject* keep = w.CreateGameObject("Keep");
  GameObject* child = w.CreateGameObject("KeepChild", &keep->transform());
  w.DontDestroyOnLoad(child);  // marks the root
  GameObject* drop = w.CreateGameObject("Drop");
  Handle<GameObject> hk = keep, hd = drop;
  // Takes effect at once: the handles are read with no frame between. Keep survives although only
  // its child was named, because the mark goes to the root.
  w.UnloadSceneObjects();
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hd);
}

// ---------------------------------------------------------------- the error boundary

enum class Fault { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy, DelayedCall, Routine };

// Throws "broken <hook>" from the one hook it is told to, every time that hook runs.
struct Faulty : Component {
  // Can only be set once the component exists, so testing the Awake and OnEnable faults needs an
  // object that is still dormant when this is assigned.
  Fault fault = Fault::Update;
  void Fail(Fault f, const char* what) {
    if (fault == f) throw std::runtime_error(std::string("broken ") + what);
  }
  void Awake() override { Fail(Fault::Awake, "Awake"); }
  void OnEnable() override { Fail(Fault::OnEnable, "OnEnable"); }
  // A delayed call and a routine are not hooks, so Start has to launch them; their faults come
  // later, when the frame loop runs them.
  void Start() override {
    if (fault == Fault::DelayedCall) Invoke("Later", 0, [this] { Fail(Fault::DelayedCall, "call"); });
    if (fault == Fault::Routine) StartCoroutine(Broken());
    Fail(Fault::Start, "Start");
  }
  Routine Broken() {
    // The wait puts the throw into a later resumption by the frame loop. Without it the routine
    // would fail inside StartCoroutine(), during Start.
    co_await NextFrame();
    Fail(Fault::Routine, "routine");
  }
  void FixedUpdate() override { Fail(Fault::FixedUpdate, "FixedUpdate"); }
  void Update() override { Fail(Fault::Update, "Update"); }
  void LateUpdate() override { Fail(Fault::LateUpdate, "LateUpdate"); }
  void OnDisable() override { Fail(Fault::OnDisable, "OnDisable"); }
  void OnDestroy() override { Fail(Fault::OnDestroy, "OnDestroy"); }
};

// Counts its updates, as a witness that the loop got past the faulty component.
struct Ticker : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

// A fault in any hook is one error line naming the hook, the component and its object; the
// rest of the frame runs (the next component on the same object included) and so do later
// frames, however often the hook throws again.
TEST_F(CoreTest, AThrowingHookLogsOnceAndTheFramesGoOn) {
  struct Case {
    Fault fault;
    const char* line;
  };
  const Case cases[] = {
      {Fault::Awake, "Awake of Faulty on 'Deck/Bad' stopped by an exception: broken Awake"},
      {Fault::OnEnable, "OnEnable of Faulty on 'Deck/Bad' stopped by an exception: broken OnEnable"},
      {Fault::Start, "Start of Faulty on 'Deck/Bad' stopped by an exception: broken Start"},
      {Fault::FixedUpdate, "FixedUpdate of Faulty on 'Deck/Bad' stopped by an exception: broken FixedUpdate"},
      {Fault::Update, "Update of Faulty on 'Deck/Bad' stopped by an exception: broken Update"},
      {Fault::LateUpdate, "LateUpdate of Faulty on 'Deck/Bad' stopped by an exception: broken LateUpdate"},
      {Fault::OnDisable, "OnDisable of Faulty on 'Deck/Bad' stopped by an exception: broken OnDisable"},
      {Fault::OnDestroy, "OnDestroy of Faulty on 'Deck/Bad' stopped by an exception: broken OnDestroy"},
      {Fault::DelayedCall, "delayed call 'Later' of Faulty on 'Deck/Bad' stopped by an exception: broken call"},
      {Fault::Routine, "routine of Faulty on 'Deck/Bad' stopped by an exception: broken routine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    World::Reset();
    // Made anew for each case and after the reset, so the counts below cover only this case's
    // lines.
    LogCapture capture;
    World& world = World::Instance();
    GameObject* deck = world.CreateDormant("Deck", nullptr);
    GameObject* bad = world.CreateDormant("Bad", &deck->transform());
    bad->AddComponent<Faulty>()->fault = c.fault;
    Handle<Ticker> neighbour = bad->AddComponent<Ticker>();
    Ticker* other = world.CreateDormant("Other", nullptr)->AddComponent<Ticker>();
    // Activated last, when the fault is chosen and both components are in place, so that Awake and
    // OnEnable can fail too.
    world.Activate(std::vector<GameObject*>{deck, &other->gameObject()});
    Frames(3, 0.02f);
    // The three frames before reach the hooks of a living object. OnDisable and OnDestroy can only
    // fail now, as the object goes.
    world.Destroy(bad);
    Frames(2, 0.02f);
    // One line even for Update, which throws again in each frame while the object lives. The total
    // below also rules out a second error under another text.
    EXPECT_EQ(capture.Count(c.line), 1);
    int errors = 0;
    for (const LogLine& l : capture.Lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    // 3 frames before the destruction and 2 after it.
    EXPECT_EQ(other->updates, 5) << "every frame ran to its end";
    EXPECT_FALSE(neighbour) << "the faulty object still went";
  }
}

TEST_F(CoreTest, AFaultKeepsTheNextComponentOfItsObjectRunning) {
  LogCapture capture;
  GameObject* g = World::Instance().CreateDormant("Bad", nullptr);
  g->AddComponent<Faulty>()->fault = Fault::Update;
  // Added after the faulty component on the same object, so it would miss its updates if a throw
  // ended the pass over that object.
  Ticker* after = g->AddComponent<Ticker>();
  World::Instance().Activate(g);
  Frames(4);
  EXPECT_EQ(after->updates, 4);
  EXPECT_EQ(capture.Count("stopped by an exception"), 1) << "a fault that repeats is logged once";
  // A fresh run logs it again.
  ResetForTests();
  GameObject* again = World::Instance().CreateGameObject("Bad");
  again->AddComponent<Faulty>()->fault = Fault::Update;
  Frames(2);
  // The capture has lived through the reset, so the count takes in both runs: one line from the
  // first and one from the second, though the second threw in two frames.
  EXPECT_EQ(capture.Count("Update of Faulty on 'Bad' stopped by an exception: broken Update"), 2);
}

}  // namespace

TEST(HostLinkTest, SentCommandsKeepTheirNumbersWhileOnlyTheNewestAreHeld) {
  engine::ManualHostLink link;
  // Sends 10 commands more than are kept, so numbers 0 to 9 are dropped and the oldest one held is
  // number 10.
  const std::size_t extra = 10, total = engine::SentCommands::kKept + extra;
  for (std::size_t i = 0; i < total; ++i) link.Send("cmd", std::to_string(i));
  const auto& sent = link.sent();
  // size() counts what was ever sent, while iteration covers only what is still held. Indexing
  // uses the original numbers, so a dropped number throws just like one not yet sent.
  EXPECT_EQ(sent.size(), total);
  EXPECT_EQ(sent.firstKept(), extra);
  EXPECT_EQ(sent[extra].parameter, std::to_string(extra));
  EXPECT_EQ(sent.back().parameter, std::to_string(total - 1));
  EXPECT_THROW(sent[extra - 1], std::out_of_range);
  EXPECT_THROW(sent[total], std::out_of_range);
  EXPECT_EQ(static_cast<std::size_t>(std::distance(sent.begin(), sent.end())), engine::SentCommands::kKept);
}

// A library opened at run time: its functions work; a missing library or symbol is a reason, not a
// crash, and a library stays unusable once a symbol asked for was missing.
TEST(SharedLibraryTest, OpensFunctionsAndNamesWhatIsMissing) {
  // The C library of a glibc system, present wherever the test runs there, so opening it needs no
  // file of our own.
  SharedLibrary libc("libc.so.6");
  auto* length = libc.Function<std::size_t (*)(const char*)>("strlen");
  ASSERT_TRUE(libc.ok()) << libc.error();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("deckhand"), 8u);
  // A library that opened well turns unusable here, so a caller may fetch several functions and
  // ask ok() once at the end.
  EXPECT_EQ(libc.Symbol("no_such_function_in_libc"), nullptr);
  EXPECT_FALSE(libc.ok());
  EXPECT_NE(libc.error().find("has no no_such_function_in_libc"), std::string::npos) << libc.error();

  SharedLibrary missing("libdeckhand-no-such-library.so.0");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("libdeckhand-no-such-library.so.0"), std::string::npos) << missing.error();
  // Asking a library that never opened gives null and does not crash, though strlen exists
  // elsewhere in the process.
  EXPECT_EQ(missing.Symbol("strlen"), nullptr);
}
