// 2D physics on the real frame loop: trigger enter / stay / exit for every way a collider moves,
// leaving zones by destruction and deactivation, handlers that change the world, queries against
// layer masks, shape geometry and body settings. One frame of 0.02 s is one physics step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <box2d/b2_body.h>

#include "engine/core/log.h"
#include "engine/core/object_builder.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Every contact event its object receives, as "step object event other".
struct ContactJournal : Component {
  // Borrowed pointer to the fixture's vector, not a copy. It stays null until a test sets it, and
  // a journal with a null pointer records nothing.
  std::vector<std::string>* lines = nullptr;
  // Lines have four words with single spaces, for example "15 Mover enter Zone", and the tests
  // search for pieces of that text. Changing the word order or the spacing would break their
  // expected strings and their substring counts.
  void Note(const char* what, Collider2D& other) {
    if (lines) {
      lines->push_back(std::to_string(Time::physicsStepCount()) + " " + gameObject().name + " " + what + " " +
                       other.gameObject().name);
    }
  }
  void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
  // Solid contacts are written with the word "collide" instead of "enter", so that
  // Without("collide") can split them from trigger events in the same list.
  void OnCollisionEnter2D(Collider2D& other) override { Note("collide", other); }
};

// Runs a callback on the first trigger entry its object sees.
struct OnEnter : Component {
  // Called on every entry, not just once; a callback that must act a single time keeps its own
  // flag, as `ran` does further down. An empty function is skipped, because calling one would
  // throw std::bad_function_call.
  std::function<void(Collider2D&)> action;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (action) action(other);
  }
};

// GoogleTest builds a new fixture for each TEST_F, so `lines` starts empty in each test. Tests
// that loop over cases stay inside one fixture and have to reset the world and clear `lines`
// themselves.
class PhysicsTest : public ::testing::Test {
 public:
  void SetUp() override {
    World::Reset();
    InstallPhysics();
  }
  // Journals point into this fixture's `lines`. TearDown runs before the fixture's members are
  // destroyed, so a journal that is told something during the reset still has a vector to write
  // to.
  void TearDown() override { World::Reset(); }

  World& world() { return World::Instance(); }
  // One frame of exactly one physics step.
  void Step(int n = 1) {
    // One frame per step, rather than one long frame, also runs the end-of-frame work after each
    // step. Destroyed objects are therefore gone before the next step begins. A test that needs
    // several steps inside one frame calls Frame itself.
    for (int i = 0; i < n; ++i) world().Frame(Time::fixedDeltaTime);
  }

  // The journal is attached before the caller adds colliders or bodies, so it is already there
  // when the first contact can happen. Pass false for scenery whose events would only clutter the
  // counts.
  GameObject* Object(const std::string& name, Vec2 position, bool journal = true) {
    GameObject* g = world().CreateGameObject(name);
    g->transform().SetPosition(position);
    if (journal) g->AddComponent<ContactJournal>()->lines = &lines;
    return g;
  }
  // A static trigger box: a zone on the deck.
  GameObject* Zone(const std::string& name, Vec2 position, Vec2 size) {
    GameObject* g = Object(name, position);
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return g;
  }
  // Gravity is off by default, so a moving body follows its velocity alone and its position can be
  // worked out by hand: speed 5 over a step of 0.02 s is 0.1.
  Rigidbody2D* Body(GameObject* g, RigidbodyType2D type, float gravityScale = 0) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    rb->gravityScale = gravityScale;
    return rb;
  }
  CircleCollider2D* Circle(GameObject* g, float radius, bool trigger = false) {
    auto* c = g->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  // Counts lines that contain the text anywhere. One meeting of two journaled objects writes a
  // line for each side, so Count("enter") gives 2 for it, while Count("Zone enter Fish") gives 1.
  int Count(const std::string& needle) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(needle) != std::string::npos;
    return n;
  }
  std::vector<std::string> Without(const std::string& needle) const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      if (l.find(needle) == std::string::npos) out.push_back(l);
    }
    return out;
  }

  std::vector<std::string> lines;
};

// A mover crossing a 2x2 zone at the origin from x = -3.05, 0.1 a step, radius 0.5: it first
// overlaps after step 16 (x = -1.45) and is out again after step 46 (x = 1.55).
TEST_F(PhysicsTest, EveryWayOfMovingEntersStaysAndExitsOnce) {
  // Each case supplies its own way of moving, and the loop below checks them all against one
  // timetable. The setup must therefore make the mover advance 0.1 along x per step with a radius
  // of 0.5.
  struct Case {
    const char* name;
    // Sets the mover up; returns what to do before each step (may be empty).
    std::function<std::function<void()>(PhysicsTest&, GameObject* mover, GameObject* zone)> setup;
    bool expectEvents = true;
  };
  // The extra 0.05 keeps the mover half a step away from the exact touching distance of 1.5. After
  // step 15 it is at -1.55 and clear, after step 16 at -1.45 and inside, so rounding cannot shift
  // the enter or exit by a step.
  const float start = -3.05f;
  const std::vector<Case> cases = {
      {"dynamic body driven by its velocity",
       [](PhysicsTest& t, GameObject* mover, GameObject*) {
         t.Body(mover, RigidbodyType2D::Dynamic)->SetVelocity({5, 0});
         t.Circle(mover, 0.5f);
         return std::function<void()>{};
       }},
      {"kinematic body driven by its velocity",
       [](PhysicsTest& t, GameObject* mover, GameObject*) {
         // Box2D makes contacts only where at least one of the two bodies is dynamic. A kinematic
         // mover over a static zone gets none from it, so the pair has to be found by other means.
         t.Body(mover, RigidbodyType2D::Kinematic)->SetVelocity({5, 0});
         t.Circle(mover, 0.5f);
         return std::function<void()>{};
       }},
      {"kinematic trigger set by position, as fish swim",
       [](PhysicsTest& t, GameObject* mover, GameObject*) {
         t.Body(mover, RigidbodyType2D::Kinematic);
         t.Circle(mover, 0.5f, true);
         return std::function<void()>([mover] { mover->transform().Translate({0.1f, 0, 0}); });
       }},
      {"collider without a body set by position, into a zone on a kinematic body",
       [](PhysicsTest& t, GameObject* mover, GameObject* zone) {
         t.Circle(mover, 0.5f);
         // The body goes onto the zone after its collider already exists, so that collider has to
         // change over to the new body. The mover has none and is moved purely through its
         // transform.
         t.Body(zone, RigidbodyType2D::Kinematic);
         return std::function<void()>([mover] { mover->transform().Translate({0.1f, 0, 0}); });
       }},
      {"trigger without a body set by position, over a solid kinematic body",
       [](PhysicsTest& t, GameObject* mover, GameObject* zone) {
         t.Circle(mover, 0.5f, true);
         // The roles are swapped here: the zone becomes solid and the mover is the trigger. One
         // trigger in the pair is enough for trigger events on both sides.
         zone->GetComponent<BoxCollider2D>()->isTrigger = false;
         t.Body(zone, RigidbodyType2D::Kinematic);
         return std::function<void()>([mover] { mover->transform().Translate({0.1f, 0, 0}); });
       }},
      {"dynamic body moved by MovePosition",
       [](PhysicsTest& t, GameObject* mover, GameObject*) {
         auto* rb = t.Body(mover, RigidbodyType2D::Dynamic);
         t.Circle(mover, 0.5f);
         // The target is taken from the body's current position before each step, so a body that
         // failed to arrive would fall behind and enter late.
         return std::function<void()>([rb] { rb->MovePosition(rb->position() + Vec2{0.1f, 0}); });
       }},
      {"layers that ignore each other",
       [](PhysicsTest& t, GameObject* mover, GameObject* zone) {
         // This case gives both objects layers of their own, while the other cases leave the
         // layers alone, so the ignored pair concerns this case only. The motion is the same as in
         // the kinematic velocity case; silence can only come from the layers.
         mover->layer = LayerMask::NameToLayer("Fish");
         zone->layer = LayerMask::NameToLayer("Station");
         Physics2D::IgnoreLayerCollision(mover->layer, zone->layer);
         t.Body(mover, RigidbodyType2D::Kinematic)->SetVelocity({5, 0});
         t.Circle(mover, 0.5f);
         return std::function<void()>{};
       },
       false},
  };
  // Both with few triggers about and with more than the pair finder holds a solid collider
  // against one by one (it looks them up in Box2D's tree then).
  for (int crowd : {0, 40})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (crowd ? ", a crowd of triggers elsewhere" : ""));
    World::Reset();
    // Cleared after the reset, so anything the old journals noted while their world was taken down
    // goes too.
    lines.clear();
    // The crowd stands at y = 50 from x = 100 to 217, far from the mover's path along y = 0, and
    // has no journals. It changes how many triggers exist without adding any expected line.
    for (int i = 0; i < crowd; ++i) {
      GameObject* far = Object("Far", {100.0f + 3 * i, 50}, false);
      far->AddComponent<BoxCollider2D>()->isTrigger = true;
    }
    GameObject* zone = Zone("Zone", {0, 0}, {2, 2});
    GameObject* mover = Object("Mover", {start, 0});
    std::function<void()> beforeStep = c.setup(*this, mover, zone);
    for (int step = 1; step <= 60; ++step) {
      // The transform is moved before the frame, so after n steps it has made n moves, in line
      // with the cases driven by velocity. Moving it afterwards would delay every event by a step.
      if (beforeStep) beforeStep();
      Step();
    }
    if (!c.expectEvents) {
      // GoogleTest evaluates the streamed message only when the check fails, which here means
      // `lines` is not empty and front() is valid.
      EXPECT_TRUE(lines.empty()) << lines.front();
      continue;
    }
    // Both objects hear the same story, each about the other. (Handlers of the n-th step see
    // n - 1 steps done.)
    std::vector<std::string> expected;
    // Steps 16 to 46 give one enter, 29 stays and one exit for each side, 62 lines in all. The
    // first reads "15 Mover enter Zone" and the last exit carries step count 45.
    for (int step = 16; step <= 46; ++step) {
      const char* what = step == 16 ? "enter" : step == 46 ? "exit" : "stay";
      for (const char* self : {"Mover", "Zone"}) {
        std::string other = std::string(self) == "Mover" ? "Zone" : "Mover";
        expected.push_back(std::to_string(step - 1) + " " + self + " " + what + " " + other);
      }
    }
    std::vector<std::string> mine = Without("collide");
    // Which side is told first within a step is left open, so both lists are sorted as text before
    // they are compared. Text order puts "2" after "15", which does no harm because both lists get
    // the same treatment. A duplicate or missing line still fails.
    std::sort(mine.begin(), mine.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(mine, expected);
  }
}

TEST_F(PhysicsTest, ACollidingPairIsReportedOnceWhenItMeets) {
  GameObject* floor = Object("Floor", {0, -1});
  // The floor has no rigidbody and stays put. It is 1 high and centred at y = -1, so its top is at
  // -0.5 and a ball of radius 0.5 comes to rest with its centre at y = 0.
  floor->AddComponent<BoxCollider2D>()->size = {10, 1};
  GameObject* ball = Object("Ball", {0, 1});
  Body(ball, RigidbodyType2D::Dynamic, 1);
  Circle(ball, 0.5f);
  // The ball has 1 unit to fall, which takes about 0.45 s. 100 steps are 2 s, so most of the run
  // has the ball resting on the floor, where a contact reported again on each step would push the
  // counts above 1.
  Step(100);
  EXPECT_EQ(Count("Ball collide Floor"), 1);
  EXPECT_EQ(Count("Floor collide Ball"), 1);
  EXPECT_EQ(Without("collide").size(), 0u) << "solid contacts are no triggers";
  EXPECT_NEAR(ball->transform().position().y, 0, 0.02f) << "resting on the floor";
}

TEST_F(PhysicsTest, AGrowingColliderEntersAZoneWithoutMoving) {
  Zone("Zone", {0, 0}, {2, 2});
  GameObject* fish = Object("Fish", {2, 0});
  Body(fish, RigidbodyType2D::Kinematic);
  Circle(fish, 0.5f, true);
  // The fish reaches from x = 1.5 to 2.5 and the zone ends at x = 1, so there is a clear gap of
  // 0.5 before the growth.
  Step(3);
  EXPECT_TRUE(lines.empty());
  fish->transform().SetLocalScale({3, 1, 1});  // radius 1.5 reaches past x = 1
  Step();
  EXPECT_EQ(Count("enter"), 2);
  // The scale of 3 is still in force, so 0.2 becomes 0.6 and the circle reaches only to x = 1.4.
  // The first change came through the transform and this one through the collider's own field;
  // each must be noticed without any movement.
  fish->GetComponent<CircleCollider2D>()->radius = 0.2f;  // 0.6: clear again
  Step();
  EXPECT_EQ(Count("exit"), 2);
}

// A fish inside a zone leaves it in one of several ways; the zone hears exactly one exit, at once
// for deactivation and at the end of the frame for destruction, and nothing afterwards.
TEST_F(PhysicsTest, LeavingByDestroyOrDeactivationSendsOneExit) {
  struct Case {
    const char* name;
    std::function<void(GameObject* fish)> leave;
    bool fishHearsExit;  // only while its object stays active
    int staysFirst;      // components go at the end of the frame and touch until then
  };
  // A destroyed object gets no stays while it waits for the end of the frame, but destroyed
  // components on a living object still do. In the last case the first step after the request
  // gives one stay to the fish and one to the zone, hence 2.
  const std::vector<Case> cases = {
      {"destroyed", [](GameObject* f) { World::Instance().Destroy(f); }, false, 0},
      {"deactivated", [](GameObject* f) { f->SetActive(false); }, false, 0},
      {"parent deactivated", [](GameObject* f) { f->transform().parent()->gameObject().SetActive(false); }, false, 0},
      {"collider disabled", [](GameObject* f) { f->GetComponent<Collider2D>()->SetEnabled(false); }, true, 0},
      {"body and collider destroyed", [](GameObject* f) {
         World::Instance().Destroy(f->GetComponent<Rigidbody2D>());
         World::Instance().Destroy(f->GetComponent<Collider2D>());
       }, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    lines.clear();
    Zone("Zone", {0, 0}, {4, 4});
    // The parent sits at the origin, so the fish created under it is at the origin as well, well
    // inside the 4x4 zone. It exists for the case that switches off the parent rather than the
    // fish.
    GameObject* school = Object("School", {0, 0}, false);
    GameObject* fish = world().CreateGameObject("Fish", &school->transform());
    fish->AddComponent<ContactJournal>()->lines = &lines;
    Body(fish, RigidbodyType2D::Kinematic);
    Circle(fish, 0.5f, true);
    Step(3);
    ASSERT_EQ(Count("Zone enter Fish"), 1);
    // The arrival has been checked by now; dropping its enter and stays means that everything
    // counted below was caused by the leaving.
    lines.clear();
    // Called between frames. A deactivation is therefore heard before the next step starts, while
    // a destruction is completed by the first of the three frames that follow.
    c.leave(fish);
    Step(3);
    EXPECT_EQ(Count("Zone exit Fish"), 1);
    EXPECT_EQ(Count("Fish exit Zone"), c.fishHearsExit ? 1 : 0);
    EXPECT_EQ(Count("stay"), c.staysFirst) << "nothing after the exit";
    EXPECT_EQ(lines.back().find("exit") != std::string::npos, true) << lines.back();
    EXPECT_EQ(Count("enter"), 0);
  }
}

TEST_F(PhysicsTest, DeactivationExitsAtOnceAndReactivationEntersAgain) {
  Zone("Zone", {0, 0}, {4, 4});
  GameObject* fish = Object("Fish", {0, 0});
  Body(fish, RigidbodyType2D::Kinematic);
  Circle(fish, 0.5f, true);
  Step();
  lines.clear();
  fish->SetActive(false);
  // The comparison covers the whole list: one step has been done, the zone hears the exit, and the
  // fish itself, inactive by then, hears nothing.
  EXPECT_EQ(lines, (std::vector<std::string>{"1 Zone exit Fish"})) << "heard when it happens, not a step later";
  Step(2);
  fish->SetActive(true);
  Step();
  // Two enters are one new meeting heard by both sides. Nothing was added during the two steps in
  // which the fish was inactive, and the exit is still the single one from the deactivation.
  EXPECT_EQ(Count("enter"), 2);
  EXPECT_EQ(Count("exit"), 1);
}

// A zone that destroys what enters it (a hook catching a fish): whichever side hears first, the
// destroyed fish hears nothing after the destroy request, and the zone hears one exit when the
// fish goes at the end of the frame, with no stays for a doomed fish in between.
TEST_F(PhysicsTest, AHandlerDestroyingTheOtherObjectEndsItsEvents) {
  // The creation order stands for which side is told of the meeting first. Both orders are legal,
  // and they differ in whether the fish hears its own entry.
  for (bool fishFirst : {true, false}) {
    SCOPED_TRACE(fishFirst ? "fish registered first" : "zone registered first");
    World::Reset();
    lines.clear();
    GameObject* fish = nullptr;
    // Captures `fish` by reference, so the same lambda can run before or after the zone is built
    // and the handle below still gets the right object.
    auto makeFish = [&] {
      fish = Object("Fish", {3, 0});
      Body(fish, RigidbodyType2D::Kinematic)->SetVelocity({-5, 0});
      Circle(fish, 0.5f, true);
    };
    if (fishFirst) makeFish();
    GameObject* zone = Zone("Zone", {0, 0}, {2, 2});
    zone->AddComponent<OnEnter>()->action = [](Collider2D& other) { World::Instance().Destroy(&other.gameObject()); };
    if (!fishFirst) makeFish();
    // Once the fish has been destroyed the raw pointer dangles. The handle turns false instead,
    // which lets the loop stop on it and the check after it ask whether the fish is gone.
    Handle<GameObject> fishHandle(fish);
    // Frames of three steps: the fish is destroyed in the middle of one.
    for (int i = 0; i < 10 && fishHandle; ++i) world().Frame(3 * Time::fixedDeltaTime);
    EXPECT_FALSE(fishHandle) << "destroyed at the end of its frame";
    EXPECT_EQ(Count("Zone enter Fish"), 1);
    EXPECT_EQ(Count("Zone exit Fish"), 1);
    EXPECT_EQ(Count("Zone stay Fish"), 0);
    EXPECT_EQ(Count("Fish enter Zone"), fishFirst ? 1 : 0) << "told only before its destroy request";
    EXPECT_EQ(Count("Fish stay"), 0);
    EXPECT_EQ(Count("Fish exit"), 0);
    Step(3);
    // With the fish first there are three lines: its own enter, then the zone's enter and exit.
    // With the zone first the fish's enter is missing and two remain. The three extra steps show
    // that nothing trickles in later.
    EXPECT_EQ(lines.size(), fishFirst ? 3u : 2u);
  }
}

// A handler that throws ends only itself: the next component of the zone still hears the entry,
// later events still come, and the fault is one line naming the handler and its object.
TEST_F(PhysicsTest, AThrowingTriggerHandlerLogsOnceAndTheOthersStillHear) {
  LogCapture capture;
  // Built by hand because Zone() would attach the journal first. Here the throwing component has
  // to stand before the journal, so that the journal's entry proves that delivery went on after
  // the exception.
  GameObject* zone = Object("Zone", {0, 0}, false);
  zone->AddComponent<OnEnter>()->action = [](Collider2D&) { throw std::runtime_error("net torn"); };
  zone->AddComponent<ContactJournal>()->lines = &lines;
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->size = {2, 2};
  box->isTrigger = true;
  GameObject* fish = Object("Fish", {-3.05f, 0});
  Body(fish, RigidbodyType2D::Kinematic)->SetVelocity({5, 0});
  Circle(fish, 0.5f);
  Step(60);
  EXPECT_EQ(Count("Zone enter Fish"), 1);
  EXPECT_EQ(Count("Fish enter Zone"), 1);
  EXPECT_GT(Count("Zone stay Fish"), 0);
  EXPECT_EQ(Count("Zone exit Fish"), 1);
  // OnEnter overrides only the enter handler and the zone is entered once, so exactly one line is
  // due. The stays and the exit give this component nothing to throw from.
  EXPECT_EQ(capture.Count("OnTriggerEnter2D of OnEnter on 'Zone' stopped by an exception: net torn"), 1);
}

// Events come after the step: the mover's transform already shows where the body went, Box2D is
// unlocked (a body can be created), and the handler may tear down and build objects at will.
TEST_F(PhysicsTest, HandlersRunAfterTheStepOnAConsistentWorld) {
  Zone("Zone", {0, 0}, {2, 2});
  GameObject* hook = Object("Hook", {-3.05f, 0});
  auto* rb = Body(hook, RigidbodyType2D::Dynamic);
  rb->SetVelocity({5, 0});
  Circle(hook, 0.5f, true);
  // The bystander lies inside the zone, so it is in live contact when the handler destroys it. The
  // hook does not reach it in 20 steps: at x = -1.05 the two are still more than their radii
  // apart.
  GameObject* bystander = Object("Bystander", {0, 0.5f});
  Body(bystander, RigidbodyType2D::Kinematic);
  Circle(bystander, 0.2f, true);

  bool ran = false;
  Vec2 transformSeen, bodySeen;
  bool touchingSeen = false, bodyCreated = false;
  hook->AddComponent<OnEnter>()->action = [&](Collider2D& other) {
    // The handler runs for each thing the hook enters, so the name check picks out the zone and
    // the flag keeps a second entry from spawning and destroying again.
    if (ran || other.gameObject().name != "Zone") return;
    ran = true;
    transformSeen = hook->transform().position().xy();
    bodySeen = rb->position();
    touchingSeen = other.IsTouching(*hook->GetComponent<Collider2D>());
    GameObject* spawned = World::Instance().CreateGameObject("Spawned");
    // This spot is inside the zone but clear of both the hook and the bystander, so the zone is
    // the one thing the new object can meet.
    spawned->transform().SetPosition({0, -0.5f});
    auto* srb = spawned->AddComponent<Rigidbody2D>();
    srb->bodyType = RigidbodyType2D::Kinematic;
    // Box2D refuses to create a body while its world is locked during a step. The body must exist
    // as soon as the component is added, and it has no fixtures yet because the collider is added
    // on the next line.
    bodyCreated = srb->box2dBody() != nullptr && srb->box2dBody()->GetFixtureList() == nullptr;
    spawned->AddComponent<CircleCollider2D>()->radius = 0.2f;
    World::Instance().Destroy(bystander);
  };
  // The hook enters at step 16, which leaves four more steps for the spawned circle to be found
  // and for the bystander's body to go.
  Step(20);
  ASSERT_TRUE(ran);
  EXPECT_EQ(transformSeen, bodySeen) << "the pose was written back before the handler ran";
  // The same path as in the first test: -3.05 plus 16 moves of 0.1. A handler run before the pose
  // was written back would see -1.55 in the transform.
  EXPECT_NEAR(transformSeen.x, -1.45f, 1e-4f);
  EXPECT_TRUE(touchingSeen);
  EXPECT_TRUE(bodyCreated) << "Box2D was not locked";
  EXPECT_EQ(Count("Zone enter Spawned"), 1) << "the spawned zone resident is found at the next step";
  EXPECT_EQ(PhysicsWorld::Instance().bodyCount(), 3) << "zone, hook, spawned and nothing of the bystander";
}

// A ray from the origin along +x passes a fish (trigger, layer Fish) at x = 2 and then an
// obstacle (layer Obstacle) spanning x = 4..5.
TEST_F(PhysicsTest, RaycastsHitOnlyTheLayersOfTheirMask) {
  struct Case {
    const char* name;
    LayerMask mask;
    float distance;
    bool hitTriggers;
    const char* expected;  // null: no hit
    float expectedDistance;
  };
  // The distances follow from the scene: the fish is centred at x = 2 with radius 0.5, so its near
  // side is at 1.5. The rock is 1 wide around 4.5, so its face is at 4. The lengths 3.9 and 4.1
  // bracket that face.
  const std::vector<Case> cases = {
      {"obstacles only", LayerMask::GetMask({"Obstacle"}), Physics2D::kInfinity, true, "Rock", 4},
      {"fish only", LayerMask::GetMask({"Fish"}), Physics2D::kInfinity, true, "Fish", 1.5f},
      {"both: the nearer wins", LayerMask::GetMask({"Obstacle", "Fish"}), Physics2D::kInfinity, true, "Fish", 1.5f},
      {"neither", LayerMask::GetMask({"Hook"}), Physics2D::kInfinity, true, nullptr, 0},
      {"too short to reach", LayerMask::GetMask({"Obstacle"}), 3.9f, true, nullptr, 0},
      {"just long enough", LayerMask::GetMask({"Obstacle"}), 4.1f, true, "Rock", 4},
      {"triggers left out", LayerMask::GetMask({"Obstacle", "Fish"}), Physics2D::kInfinity, false, "Rock", 4},
  };
  GameObject* fish = Object("Fish", {2, 0}, false);
  fish->layer = LayerMask::NameToLayer("Fish");
  Body(fish, RigidbodyType2D::Kinematic);
  Circle(fish, 0.5f, true);
  GameObject* rock = Object("Rock", {4.5f, 0}, false);
  rock->layer = LayerMask::NameToLayer("Obstacle");
  rock->AddComponent<BoxCollider2D>()->size = {1, 3};
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings are shared by all queries, so each case writes its own value and does not
    // depend on the case before it.
    Physics2D::settings().queriesHitTriggers = c.hitTriggers;
    // The direction has length 3, yet the expected distances are in world units: the rock is hit
    // at 4, not at 4/3. Raycast must therefore normalise the direction it is given.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {3, 0}, c.distance, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.expectedDistance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  }
  Physics2D::settings().queriesHitTriggers = true;
  // Unlike Raycast, this returns every hit, nearest first, and the order is part of what is
  // checked. ARayMatchesAPointQueryAndThenAPlainRayEverywhere relies on it when it takes front()
  // as the nearest.
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, LayerMask::Everything());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject().name, "Fish");
  EXPECT_EQ(all[1].collider->gameObject().name, "Rock");
  // A ray that starts inside the rock hits it at once, unless told not to.
  EXPECT_EQ(Physics2D::Raycast({4.5f, 0}, {1, 0}).distance, 0);
  Physics2D::settings().queriesStartInColliders = false;
  // With the setting off, the rock around the origin is skipped and nothing else lies to the
  // right, so there is no hit at all.
  EXPECT_FALSE(Physics2D::Raycast({4.5f, 0}, {1, 0}, 10));
}

// A ray that starts inside a collider of its mask hits that collider at once, at distance 0,
// facing back along the ray; one that starts in open water is cast as usual.
TEST_F(PhysicsTest, ARayStartingInsideAColliderHitsItAtOnce) {
  const LayerMask obstacles = LayerMask::GetMask({"Obstacle"});
  const LayerMask fishAndObstacles = LayerMask::GetMask({"Obstacle", "Fish"});
  struct Case {
    const char* name;
    Vec2 origin, direction;
    float distance;
    LayerMask mask;
    bool hitTriggers, startInColliders;
    const char* expected;  // null: no hit; "point query": whatever OverlapPoint finds there
    float expectedDistance;
  };
  const float far = Physics2D::kInfinity;
  // With inside starts switched off, the ray from x = 4.5 ignores the rock and meets the wall's
  // near face at 7.5, so the distance is 3. From the fish's centre at x = 2 the rock's face is 2
  // away.
  const std::vector<Case> cases = {
      {"open water: the rock ahead", {0, 0}, {1, 0}, far, obstacles, true, true, "Rock", 4},
      {"open water, too short", {0, 0}, {1, 0}, 3, obstacles, true, true, nullptr, 0},
      {"inside the rock", {4.5f, 1}, {1, 0}, far, obstacles, true, true, "Rock", 0},
      {"inside the rock, facing away and short", {4.5f, 1}, {-1, 0}, 0.1f, obstacles, true, true, "Rock", 0},
      {"inside the rock, no direction", {4.5f, 1}, {0, 0}, far, obstacles, true, true, "Rock", 0},
      {"inside the rock, no length", {4.5f, 1}, {1, 0}, 0, obstacles, true, true, "Rock", 0},
      {"inside the rock, left out by the mask", {4.5f, 1}, {1, 0}, far, LayerMask::GetMask({"Fish"}), true, true,
       nullptr, 0},
      {"inside a fish the mask leaves out: on to the rock", {2, 0}, {1, 0}, far, obstacles, true, true, "Rock", 2},
      {"inside a fish trigger", {2, 0}, {1, 0}, far, fishAndObstacles, true, true, "Fish", 0},
      {"inside a fish trigger, triggers left out", {2, 0}, {1, 0}, far, fishAndObstacles, false, true, "Rock", 2},
      {"start inside off: out of the rock to the wall", {4.5f, 1}, {1, 0}, far, obstacles, true, false, "Wall", 3},
      {"start inside off, no direction", {4.5f, 1}, {0, 0}, far, obstacles, true, false, nullptr, 0},
      {"inside the rock and the pebble", {4.5f, 0}, {0, 1}, far, obstacles, true, true, "point query", 0},
  };
  auto put = [&](const char* name, Vec2 at, Vec2 size) {
    GameObject* g = Object(name, at, false);
    g->layer = LayerMask::NameToLayer("Obstacle");
    g->AddComponent<BoxCollider2D>()->size = size;
  };
  put("Rock", {4.5f, 0}, {1, 3});
  // Rock and pebble share a centre, but the pebble ends at y = 0.25. The origins at y = 1 are thus
  // in the rock alone, and only the last case starts inside both.
  put("Pebble", {4.5f, 0}, {0.5f, 0.5f});
  put("Wall", {8, 0}, {1, 10});
  GameObject* fish = Object("Fish", {2, 0}, false);
  fish->layer = LayerMask::NameToLayer("Fish");
  Body(fish, RigidbodyType2D::Kinematic);
  Circle(fish, 0.5f, true);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics2D::settings().queriesHitTriggers = c.hitTriggers;
    Physics2D::settings().queriesStartInColliders = c.startInColliders;
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    if (std::string(c.expected) == "point query") {
      // Either collider would be a valid answer where two overlap. The rule kept here is that the
      // ray and the point query choose the same one.
      EXPECT_EQ(hit.collider, Physics2D::OverlapPoint(c.origin, c.mask));
    } else {
      EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    }
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
    if (c.expectedDistance == 0) {
      EXPECT_EQ(hit.point, c.origin);
      // The normal points back along the ray instead of out of the surface, since a start inside
      // has no surface point. A zero direction goes through the same Normalized call, so the rule
      // needs no exception.
      EXPECT_EQ(hit.normal, -c.direction.Normalized());
    }
  }
}

// Among many colliders of every kind, a ray gives exactly what a point query at its origin and
// then the nearest of every hit along it give.
TEST_F(PhysicsTest, ARayMatchesAPointQueryAndThenAPlainRayEverywhere) {
  // A fixed seed gives the same scene and rays on each run with the same standard library, so a
  // failing ray number can be reproduced.
  std::mt19937 random(17);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const int layers[] = {LayerMask::NameToLayer("Obstacle"), LayerMask::NameToLayer("Fish"), 0, 20};
  // The remainders spread the kinds over each other: four layers in turn, a kinematic body on
  // every third object, circles on even and boxes on odd numbers. Triggers are numbers ending in 0
  // or 1, which makes 16 of the 80.
  for (int i = 0; i < 80; ++i) {
    GameObject* g = Object("C" + std::to_string(i), {uniform(-10, 10), uniform(-10, 10)}, false);
    g->layer = layers[i % 4];
    g->transform().SetLocalEulerAngles({0, 0, uniform(0, 360)});
    if (i % 3 == 0) Body(g, RigidbodyType2D::Kinematic);
    if (i % 2 == 0) {
      Circle(g, uniform(0.2f, 2), i % 5 == 0);
    } else {
      auto* box = g->AddComponent<BoxCollider2D>();
      box->size = {uniform(0.2f, 4), uniform(0.2f, 4)};
      box->isTrigger = i % 5 == 1;
    }
  }
  Step();
  const LayerMask masks[] = {LayerMask::GetMask({"Obstacle"}), LayerMask::GetMask({"Obstacle", "Fish"}),
                             LayerMask::Everything(), LayerMask(1u << 20)};
  int startedInside = 0, hitAhead = 0;
  for (int i = 0; i < 3000; ++i) {
    Vec2 origin{uniform(-12, 12), uniform(-12, 12)};
    float angle = uniform(0, 360) * kDegToRad;
    // Every 97th ray has no direction and every 89th has no length; ray 0 has neither. These odd
    // inputs go through the same checks as the ordinary rays.
    Vec2 direction = i % 97 == 0 ? Vec2{} : Vec2{std::cos(angle), std::sin(angle)};
    float distance = i % 89 == 0 ? 0.0f : i % 7 == 0 ? Physics2D::kInfinity : uniform(0.1f, 8);
    LayerMask mask = masks[i % 4];
    bool triggers = i % 3 != 0;
    SCOPED_TRACE("ray " + std::to_string(i));
    Physics2D::settings().queriesHitTriggers = triggers;
    Physics2D::settings().queriesStartInColliders = true;
    RaycastHit2D hit = Physics2D::Raycast(origin, direction, distance, mask);
    // Uses the same mask and the same trigger setting as the ray above it. The two answers can be
    // compared only because both filters agree.
    Collider2D* inside = Physics2D::OverlapPoint(origin, mask);
    if (inside) {
      ++startedInside;
      EXPECT_EQ(hit.collider, inside);
      EXPECT_EQ(hit.distance, 0);
      continue;
    }
    // With inside starts off, RaycastAll reports just what lies ahead, which serves as the
    // reference. `hit` was taken with the setting on and the extra ray in the loop is taken with
    // it off; where no collider holds the origin, both must equal the nearest hit exactly.
    Physics2D::settings().queriesStartInColliders = false;
    std::vector<RaycastHit2D> all = Physics2D::RaycastAll(origin, direction, distance, mask);
    RaycastHit2D nearest = all.empty() ? RaycastHit2D{} : all.front();
    // Counted so that the test cannot pass on a scene in which nearly all rays miss.
    // `startedInside` does the same for the other branch.
    hitAhead += nearest.collider != nullptr;
    for (const RaycastHit2D& h : {hit, Physics2D::Raycast(origin, direction, distance, mask)}) {
      EXPECT_EQ(h.collider, nearest.collider);
      EXPECT_EQ(h.distance, nearest.distance);
      EXPECT_EQ(h.point, nearest.point);
      EXPECT_EQ(h.normal, nearest.normal);
    }
  }
  EXPECT_GT(startedInside, 100) << "the scene must give both kinds of ray";
  EXPECT_GT(hitAhead, 100);
}

// Queries sort fixtures out by Box2D's category bits. Layers 15 to 31 share one bit, so they
// are told apart by the collider's layer; a layer change counts from the next step on.
TEST_F(PhysicsTest, QueriesTellEveryLayerApartAndFollowALayerChange) {
  auto put = [&](const char* name, float x, int layer) {
    GameObject* g = Object(name, {x, 0}, false);
    g->layer = layer;
    g->AddComponent<BoxCollider2D>()->size = {1, 1};
    return g;
  };
  put("Low", 2, 3);
  GameObject* high = put("High", 4, 20);
  put("Higher", 6, 31);
  Step();
  struct Case {
    const char* name;
    LayerMask mask;
    const char* first;  // null: nothing
    size_t all;
  };
  // Layers 20, 25 and 31 look alike to Box2D's filter. A mask of layer 25 lets High and Higher
  // through that first filter, and only the comparison with the collider's own layer turns them
  // away.
  const std::vector<Case> cases = {
      {"layer 3", LayerMask(1u << 3), "Low", 1},
      {"layer 20 only", LayerMask(1u << 20), "High", 1},
      {"layer 31 only", LayerMask(1u << 31), "Higher", 1},
      {"layer 25: shares the bit, not the layer", LayerMask(1u << 25), nullptr, 0},
      {"layers 3 and 31", LayerMask(1u << 3 | 1u << 31), "Low", 2},
      {"every layer", LayerMask::Everything(), "Low", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, c.mask);
    if (c.first) {
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit.collider->gameObject().name, c.first);
    } else {
      EXPECT_FALSE(hit);
    }
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, c.mask).size(), c.all);
    // The box spans x = -1 to 9 and covers all three objects, so it must find as many as the ray
    // that crosses them all.
    EXPECT_EQ(Physics2D::OverlapBoxAll({4, 0}, {10, 2}, 0, c.mask).size(), c.all);
  }
  // The change goes from the shared bit to a layer with a bit of its own. If the fixture's filter
  // stayed as it was, the query for layer 3 below would miss the object, so both the old and the
  // new layer are asked.
  high->layer = 3;
  Step();
  EXPECT_FALSE(Physics2D::OverlapPoint({4, 0}, LayerMask(1u << 20)));
  Collider2D* moved = Physics2D::OverlapPoint({4, 0}, LayerMask(1u << 3));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->gameObject().name, "High");
}

// The fish's way of noticing the hook (a circle cast of no length) and a sweep that stops at a rock.
TEST_F(PhysicsTest, CircleCastsReportOverlapsAndTheFirstContactOfASweep) {
  GameObject* hook = Object("Hook", {2, 0}, false);
  hook->layer = LayerMask::NameToLayer("Hook");
  Body(hook, RigidbodyType2D::Dynamic);
  Circle(hook, 0.5f, true);
  GameObject* rock = Object("Rock", {4.5f, 0}, false);
  rock->layer = LayerMask::NameToLayer("Obstacle");
  rock->AddComponent<BoxCollider2D>()->size = {1, 3};
  Step();
  const LayerMask hookLayer = LayerMask::GetMask({"Hook"});
  // Without direction or length the cast is a plain overlap test at the starting place. The
  // centres are 0.8 apart here and 1.2 in the next check, on either side of the summed radii of 1.
  EXPECT_TRUE(Physics2D::CircleCast({2.8f, 0}, 0.5f, {}, 0, hookLayer)) << "0.8 apart, radii 1";
  EXPECT_FALSE(Physics2D::CircleCast({3.2f, 0}, 0.5f, {}, 0, hookLayer));
  // The sweep runs straight through the hook at x = 2, which the mask leaves out. The distance is
  // how far the centre travels: 4 minus the radius of 0.5. The tolerance is wider than for rays
  // because Box2D keeps a thin skin around polygons.
  RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10, LayerMask::GetMask({"Obstacle"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, rock->GetComponent<Collider2D>());
  EXPECT_NEAR(hit.distance, 3.5f, 0.02f) << "the circle's edge meets the rock's face at x = 4";
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4, 0.02f);
}

TEST_F(PhysicsTest, LayerMasksComeFromTheLayerFile) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 8);
  // An unknown name gives -1, which is not a layer number; it has to be checked before it is used
  // as a shift count.
  EXPECT_EQ(LayerMask::NameToLayer("Nothing such"), -1);
  EXPECT_EQ(LayerMask::LayerToName(7), "Fish");
  EXPECT_EQ(LayerMask::GetMask({"Obstacle", "Fish"}).value, (1u << 8) | (1u << 7));
  EXPECT_FALSE(LayerMask::DefaultRaycastLayers().Contains(LayerMask::NameToLayer("IgnoreRaycast")));
  LogCapture log;
  // In code, an unknown name is logged and left out while the rest of the mask survives. Read is
  // stricter and throws, as the last check of this test shows.
  EXPECT_EQ(LayerMask::GetMask({"Fish", "Fsh"}).value, 1u << 7);
  EXPECT_TRUE(log.Contains("no layer named 'Fsh'"));

  // In data a mask is a list of names; a misspelt name stops the load.
  LoadContext ctx("test.json", false);
  LayerMask mask;
  SettingCodec<LayerMask>::Read(Json::parse(R"(["Obstacle", "Fish"])"), mask, ctx);
  EXPECT_EQ(mask, LayerMask::GetMask({"Obstacle", "Fish"}));
  // Write lists the names by layer number, Fish (7) before Obstacle (8), whatever order they were
  // read in. Saved data therefore does not depend on how the mask was put together.
  EXPECT_EQ(SettingCodec<LayerMask>::Write(mask), Json::parse(R"(["Fish", "Obstacle"])"));
  EXPECT_THROW(SettingCodec<LayerMask>::Read(Json::parse(R"(["Obstacel"])"), mask, ctx), DataError);
}

// A circle of radius 1 at the origin and a 2x2 box spanning x = 2..4 (layer Obstacle).
TEST_F(PhysicsTest, CircleAndBoxOverlapsFindWhatTheyTouch) {
  struct Case {
    const char* name;
    // Held as a function because the table is filled before the ball and the crate exist; the
    // query has to run later, in the loop.
    std::function<std::vector<Collider2D*>()> query;
    std::vector<std::string> expected;
  };
  // The order in which an overlap query returns its finds is not part of the check, so the names
  // are sorted before they are compared.
  auto names = [](std::vector<Collider2D*> found) {
    std::vector<std::string> out;
    for (Collider2D* c : found) out.push_back(c->gameObject().name);
    std::sort(out.begin(), out.end());
    return out;
  };
  auto one = [](Collider2D* c) { return c ? std::vector<Collider2D*>{c} : std::vector<Collider2D*>{}; };
  const LayerMask all = LayerMask::Everything();
  // The gap between the ball and the crate runs from x = 1 to 2. The unit square at 1.6 covers 1.1
  // to 2.1 and touches only the crate. Turned by 45 degrees its half diagonal is 0.707, so it
  // covers about 0.89 to 2.31 and reaches both.
  const std::vector<Case> cases = {
      {"circle reaching the ball", [&] { return one(Physics2D::OverlapCircle({0, 1.4f}, 0.5f, all)); }, {"Ball"}},
      {"circle just short of the ball", [&] { return one(Physics2D::OverlapCircle({0, 1.6f}, 0.5f, all)); }, {}},
      {"circle between both", [&] { return Physics2D::OverlapCircleAll({1.5f, 0}, 1, all); }, {"Ball", "Crate"}},
      {"circle with the crate's layer only",
       [&] { return Physics2D::OverlapCircleAll({1.5f, 0}, 1, LayerMask::GetMask({"Obstacle"})); }, {"Crate"}},
      {"thin upright box in the gap", [&] { return Physics2D::OverlapBoxAll({1.5f, 0}, {0.2f, 4}, 0, all); }, {}},
      {"long flat box across both", [&] { return Physics2D::OverlapBoxAll({1.5f, 0}, {4, 0.2f}, 0, all); },
       {"Ball", "Crate"}},
      {"the same box turned upright", [&] { return Physics2D::OverlapBoxAll({1.5f, 0}, {4, 0.2f}, 90, all); }, {}},
      {"square in the gap reaching the crate", [&] { return Physics2D::OverlapBoxAll({1.6f, 0}, {1, 1}, 0, all); },
       {"Crate"}},
      {"the same square turned 45 degrees reaches both",
       [&] { return Physics2D::OverlapBoxAll({1.6f, 0}, {1, 1}, 45, all); }, {"Ball", "Crate"}},
      {"point in the crate", [&] { return one(Physics2D::OverlapPoint({3, 0.9f}, all)); }, {"Crate"}},
      {"point beside everything", [&] { return one(Physics2D::OverlapPoint({5, 0}, all)); }, {}},
  };
  GameObject* ball = Object("Ball", {0, 0}, false);
  Circle(ball, 1);
  GameObject* crate = Object("Crate", {3, 0}, false);
  crate->layer = LayerMask::NameToLayer("Obstacle");
  crate->AddComponent<BoxCollider2D>()->size = {2, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(names(c.query()), c.expected) << "queries see colliders enabled since the last step";
  }
}

// Bounds and nearest points follow the live transform: position, rotation, lossy scale, offset.
TEST_F(PhysicsTest, BoundsAndClosestPointFollowTheTransform) {
  // Each case builds one collider and lists its expected bounds as centre and half size, followed
  // by a probe point and the collider point nearest to it.
  struct Case {
    const char* name;
    std::function<Collider2D*(PhysicsTest&)> make;
    Vec2 center, extents;
    Vec2 probe, closest;
  };
  const std::vector<Case> cases = {
      {"circle under a stretched parent",
       [](PhysicsTest& t) {
         GameObject* parent = t.Object("Parent", {2, 1}, false);
         // The scale is uneven, but a circle stays a circle: the larger axis counts, so the radius
         // becomes 1 in both directions, not an ellipse of 1 by 0.5.
         parent->transform().SetLocalScale({2, 1, 1});
         GameObject* g = World::Instance().CreateGameObject("Ball", &parent->transform());
         return static_cast<Collider2D*>(t.Circle(g, 0.5f));
       },
       {2, 1}, {1, 1}, {5, 1}, {3, 1}},
      {"turned box with an offset",
       [](PhysicsTest& t) {
         GameObject* g = t.Object("Box", {0, 0}, false);
         // A quarter turn carries the offset (1, 0) to (0, 1) and swaps the sides, so the half
         // sizes become 0.5 and 1. Offset and size both have to go through the rotation.
         g->transform().SetLocalEulerAngles({0, 0, 90});
         auto* box = g->AddComponent<BoxCollider2D>();
         box->size = {2, 1};
         box->offset = {1, 0};
         return static_cast<Collider2D*>(box);
       },
       {0, 1}, {0.5f, 1}, {3, 1}, {0.5f, 1}},
      {"concave polygon, probed beside its notch",
       [](PhysicsTest& t) {
         GameObject* g = t.Object("L", {10, 0}, false);
         auto* poly = g->AddComponent<PolygonCollider2D>();
         // The probe at (12, 1.5) is 0.5 above the lower arm and 1 to the right of the upright
         // one, so (12, 1) is nearest. Treating the shape as its convex hull would give (11.75,
         // 1.25) instead.
         poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
         return static_cast<Collider2D*>(poly);
       },
       {11, 1}, {1, 1}, {12, 1.5f}, {12, 1}},
      {"edge line",
       [](PhysicsTest& t) {
         GameObject* g = t.Object("Floor", {0, -5}, false);
         // A line has no thickness, so its bounds must have a height of exactly 0 with no margin
         // added.
         g->AddComponent<EdgeCollider2D>()->points = {{0, 0}, {4, 0}};
         return static_cast<Collider2D*>(g->GetComponent<EdgeCollider2D>());
       },
       {2, -5}, {2, 0}, {2, -3}, {2, -5}},
      {"point inside is its own nearest point",
       [](PhysicsTest& t) { return static_cast<Collider2D*>(t.Circle(t.Object("Ball", {0, 0}, false), 1)); },
       {0, 0}, {1, 1}, {0.3f, -0.2f}, {0.3f, -0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    Collider2D* col = c.make(*this);
    // No step is run between building the collider and asking, so the answers have to come from
    // the transform and the settings as they are now.
    Bounds b = col->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f);
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f);
    Vec2 p = col->ClosestPoint(c.probe);
    EXPECT_NEAR(p.x, c.closest.x, 1e-4f);
    EXPECT_NEAR(p.y, c.closest.y, 1e-4f);
  }
  // The L's notch is outside it, for the shape and for the world's fixtures alike.
  World::Reset();
  GameObject* g = Object("L", {10, 0}, false);
  // Box2D's polygon shapes are convex, so this outline cannot be a single fixture. The checks
  // below ask both the collider and the world, because filling the notch in either one would go
  // unnoticed by the other.
  g->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  auto* poly = g->GetComponent<PolygonCollider2D>();
  EXPECT_FALSE(poly->OverlapPoint({11.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({10.5f, 1.5f}));
  EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 1.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 1.5f}), poly);
}

TEST_F(PhysicsTest, GravityScaleAndGravityDecideTheFall) {
  struct Case {
    const char* name;
    float gravityScale;
    Vec2 gravity;
    Vec2 velocity;
  };
  const std::vector<Case> cases = {
      {"falls under default gravity", 1, {0, -9.81f}, {}},
      {"gravity scale 0 keeps its height", 0, {0, -9.81f}, {}},
      {"gravity scale 0 keeps its velocity", 0, {0, -9.81f}, {3, 1}},
      {"half the pull", 0.5f, {0, -9.81f}, {}},
      {"no world gravity", 1, {0, 0}, {}},
  };
  // 50 steps are one second. The stepped fall is 9.81 x 0.0004 x 1275 = 5.003, against 4.905 from
  // the smooth formula, so with a tolerance of 0.001 the expected value has to follow Box2D's own
  // way of stepping.
  const int steps = 50;
  const float h = Time::fixedDeltaTime;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    InstallPhysics();
    // Set after the reset and the install, so the case's own gravity is the last value written
    // before the steps run.
    Physics2D::SetGravity(c.gravity);
    GameObject* g = Object("Body", {0, 0}, false);
    auto* rb = Body(g, RigidbodyType2D::Dynamic, c.gravityScale);
    rb->SetVelocity(c.velocity);
    Circle(g, 0.5f);
    Step(steps);
    // Box2D's semi-implicit Euler: after n steps the pull has moved it g h^2 n(n+1)/2.
    float pull = c.gravity.y * c.gravityScale * h * h * steps * (steps + 1) / 2;
    Vec3 p = g->transform().position();
    EXPECT_NEAR(p.x, c.velocity.x * h * steps, 1e-3f);
    EXPECT_NEAR(p.y, c.velocity.y * h * steps + pull, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, c.velocity.y + c.gravity.y * c.gravityScale * h * steps, 1e-3f);
  }
}

TEST_F(PhysicsTest, BodiesFollowTransformsAndTransformsFollowBodies) {
  GameObject* g = Object("Crate", {0, 0}, false);
  auto* rb = Body(g, RigidbodyType2D::Dynamic, 0);
  // Any angular drag would slow the spin, and the turn after one second would fall short of 90
  // degrees.
  rb->angularDrag = 0;
  g->AddComponent<BoxCollider2D>();
  rb->SetVelocity({1, 0});
  rb->SetAngularVelocity(90);
  Step(50);
  EXPECT_NEAR(g->transform().position().x, 1, 1e-3f);
  EXPECT_NEAR(g->transform().rotationZ(), 90, 1e-2f);
  // Game code moving the transform teleports the body.
  g->transform().SetPosition({-5, 2, 3});
  // A teleport keeps the velocities: the step after it still adds 0.02 along x and another 1.8
  // degrees of turn. Both show up in the expected values below.
  Step();
  EXPECT_NEAR(rb->position().x, -5 + 0.02f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 2, 1e-4f);
  EXPECT_EQ(g->transform().position().z, 3) << "depth is the transform's own";
  rb->freezeRotation = true;
  Step(10);
  EXPECT_NEAR(g->transform().rotationZ(), 90 + 1.8f, 1e-2f) << "frozen where the teleport step left it";
}

TEST_F(PhysicsTest, CollidersJoinTheNearestBodyAboveWhateverTheOrder) {
  // The collider is enabled before the body on the same object, and a child collider below it.
  GameObject* hook = Object("Hook", {0, 0}, false);
  // This collider is enabled while no body exists, so it first has to manage without one and then
  // move over when the body arrives. The body count below would show a leftover.
  hook->AddComponent<CircleCollider2D>();
  auto* rb = Body(hook, RigidbodyType2D::Dynamic);
  GameObject* tip = world().CreateGameObject("Tip", &hook->transform());
  tip->transform().SetLocalPosition({0, -1, 0});
  auto* tipBox = tip->AddComponent<BoxCollider2D>();
  Step();
  EXPECT_EQ(tipBox->attachedRigidbody(), rb);
  EXPECT_EQ(hook->GetComponent<Collider2D>()->attachedRigidbody(), rb);
  EXPECT_EQ(PhysicsWorld::Instance().bodyCount(), 1) << "no stray static bodies";
  // Ten steps at speed 5 move the body down by 1, which takes the tip from -1 to -2. The point
  // query then confirms that the fixture went along and not just the transform.
  rb->SetVelocity({0, -5});
  Step(10);
  EXPECT_NEAR(tip->transform().position().y, -2, 1e-3f) << "the child moves with its body";
  EXPECT_EQ(Physics2D::OverlapPoint({0, -2}), tipBox);
  // Without the body the collider stays where it is, static.
  World::Instance().Destroy(rb);
  // Destroying the body takes effect at the end of this frame; only after it can the colliders be
  // expected to stand alone.
  Step();
  EXPECT_EQ(tipBox->attachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -2}), tipBox);
  EXPECT_EQ(PhysicsWorld::Instance().bodyCount(), 2) << "each collider on a static body of its own";
  // The destroyed body was moving at 5 downwards. Further steps must not carry that motion on, so
  // the box still has to cover the same point.
  Step(5);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -2}), tipBox);
}

TEST_F(PhysicsTest, ShapesBoxTwoCannotHoldAreRefusedWithAWarning) {
  LogCapture log;
  GameObject* g = Object("Flat", {0, 0}, false);
  g->AddComponent<BoxCollider2D>()->size = {0, 1};
  // The zone covers the same point as the refused box. Finding exactly one collider there shows
  // that the query works and that the flat one is absent.
  Zone("Zone", {0, 0}, {4, 4});
  Step();
  EXPECT_TRUE(log.Contains("BoxCollider2D on 'Flat' has no usable shape"));
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, LayerMask::Everything()).size(), 1u) << "only the zone";
  EXPECT_EQ(g->GetComponent<Collider2D>()->bounds().size(), (Vec3{0, 0, 0}));
}

// A fish and a zone as templates describe them.
TEST_F(PhysicsTest, BodiesAndCollidersBuiltFromDataMeet) {
  // The fish lists its collider before its body, so the join has to work in that order from data
  // too. The net has no body and stays on layer 0.
  const Json def = Json::parse(R"({
    "name": "Water",
    "children": [
      {"name": "Fish", "layer": 7, "position": [0, 3], "components": [
        {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}]},
      {"name": "Net", "components": [
        {"type": "PolygonCollider2D", "points": [[-1, -1], [1, -1], [0, 1]], "isTrigger": true}]}
    ]})");
  LoadContext ctx("water.json", false);
  GameObject* root = ObjectBuilder::Build(def, nullptr, ctx);
  ctx.SetRoots({root});
  ctx.ResolveAll();
  world().Activate(root);
  GameObject* fish = world().Find("Water/Fish");
  ASSERT_NE(fish, nullptr);
  // Only the fish gets a journal, so the meeting is written once, from its side.
  fish->AddComponent<ContactJournal>()->lines = &lines;
  auto* rb = fish->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
  rb->SetVelocity({0, -5});
  // The fish sinks 0.1 a step from y = 3 and ends at the origin. It overlaps the net's tip at y =
  // 1 about halfway, and at the end (0, -0.8) lies in the net but outside the fish's radius of
  // 0.5.
  Step(30);
  EXPECT_EQ(Count("Fish enter Net"), 1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.8f}, LayerMask::GetMask({"Fish"})), nullptr) << "the net is on Default";
  EXPECT_NE(Physics2D::OverlapPoint({0, -0.8f}, LayerMask::GetMask({"Default"})), nullptr);
  // Fish and net both cover the origin by now, so the mask alone decides that the fish is
  // returned.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"Fish"})), fish->GetComponent<Collider2D>());
  EXPECT_EQ(PhysicsWorld::Instance().bodyCount(), 2) << "the fish's collider joined its body, enabled after it";
}

TEST_F(PhysicsTest, PhysicsSettingsAreRegisteredForData) {
  struct Case {
    std::string type;
    std::vector<std::string> settings;
  };
  // These are the names that data files write, so renaming a field's registration breaks existing
  // data even where the C++ code still compiles.
  const std::vector<Case> cases = {
      {"Rigidbody2D", {"bodyType", "mass", "gravityScale", "drag", "angularDrag", "freezeRotation"}},
      {"BoxCollider2D", {"size", "isTrigger", "offset"}},
      {"CircleCollider2D", {"radius", "isTrigger", "offset"}},
      {"PolygonCollider2D", {"points"}},
      {"EdgeCollider2D", {"points"}},
  };
  for (const Case& c : cases) {
    const ComponentType* t = ComponentRegistry::Find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    // Rigidbody2D is the one listed type that is not a collider. A collider registered without its
    // base type would fail here, even if all its settings were found.
    EXPECT_TRUE(t->IsA("Collider2D") || c.type == "Rigidbody2D");
    for (const std::string& s : c.settings) EXPECT_NE(t->FindSetting(s), nullptr) << c.type << "." << s;
  }
}

}  // namespace
}  // namespace engine
