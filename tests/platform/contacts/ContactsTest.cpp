// Trigger and solid contacts: enter and exit once, shapes in world space, switching shapes off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/contacts/BoxCollider2D.h"
#include "platform/contacts/Contacts.h"
#include "platform/Engine.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/contacts/Rigidbody2D.h"

namespace drill {
namespace {
using Entries = std::vector<std::string>;
constexpr float kDt = 1.f / 60.f;

/// Records the contact hooks of its object as "<object>:<hook>:<other>".
class ContactLog : public Component {
public:
    explicit ContactLog(Entries& out) : out_(&out) {}
    void OnTriggerEnter2D(GameObject& other) override { Add("enter", other); }
    void OnTriggerExit2D(GameObject& other) override { Add("exit", other); }
    void OnCollisionEnter2D(GameObject& other) override { Add("hit", other); }

private:
    void Add(const char* hook, const GameObject& other) { out_->push_back(name() + ":" + hook + ":" + other.name()); }
    Entries* out_;
};

class Contacts : public ::testing::Test {
protected:
    /// A box shape at `position`; a body when `moving`; logs its hooks.
    BoxCollider2D* Box(const std::string& name, Vec2 position, Vec2 size, bool moving = false,
                       bool trigger = true) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({position.x, position.y, 0.f});
        if (moving) go->AddComponent<Rigidbody2D>();
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->isTrigger = trigger;
        go->AddComponent<ContactLog>(log);
        return box;
    }
    ContactWorld& world() { return engine->contacts(); }
    void Step() { engine->Step(kDt); }
    /// A new engine (one may exist at a time) and an empty log, for tables of cases.
    void Restart() {
        engine.reset();
        engine = std::make_unique<Engine>();
        log.clear();
    }

    Entries log;  // before the engine: its teardown still reports exits
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(Contacts, BodyCrossingABoxEntersAndExitsOnce) {
    BoxCollider2D* head = Box("Head", {-5.f, 0.f}, {1.f, 1.f}, true);
    Box("Stone", {0.f, 0.f}, {2.f, 2.f});
    std::vector<float> enteredAt, exitedAt;
    for (int i = 0; i <= 40; ++i) {
        const float x = -5.f + 0.25f * static_cast<float>(i);
        head->transform().SetPosition({x, 0.3f, 0.f});
        const std::size_t before = log.size();
        Step();
        for (std::size_t k = before; k < log.size(); ++k) {
            if (log[k] == "Head:enter:Stone") enteredAt.push_back(x);
            if (log[k] == "Head:exit:Stone") exitedAt.push_back(x);
        }
    }
    // Half extents 0.5 + 1 = 1.5: touching at |x| = 1.5 is not yet an overlap.
    EXPECT_EQ(enteredAt, (std::vector<float>{-1.25f}));
    EXPECT_EQ(exitedAt, (std::vector<float>{1.5f}));
    EXPECT_EQ(log, (Entries{"Head:enter:Stone", "Stone:enter:Head", "Head:exit:Stone", "Stone:exit:Head"}));
}

TEST_F(Contacts, PolygonAgainstBoxUsesTheRealOutline) {
    // A right triangle (0,0) (4,0) (0,4): its bounding box covers the corner near (3,3), the triangle does not.
    GameObject* rock = GameObject::Create("Rock");
    auto* poly = rock->AddComponent<PolygonCollider2D>();
    poly->isTrigger = true;
    poly->SetPoints({{0.f, 0.f}, {4.f, 0.f}, {0.f, 4.f}});
    rock->AddComponent<ContactLog>(log);
    BoxCollider2D* probe = Box("Probe", {0.f, 0.f}, {0.5f, 0.5f}, true);

    struct Case {
        Vec2 at;
        bool touching;
    };
    for (const Case c : {Case{{1.f, 1.f}, true}, Case{{3.2f, 3.2f}, false}, Case{{1.9f, 1.9f}, true},
                         Case{{2.4f, 2.4f}, false}, Case{{-0.1f, 2.f}, true}, Case{{-0.1f, 4.4f}, false},
                         Case{{5.f, 0.f}, false}}) {
        probe->transform().SetPosition({c.at.x, c.at.y, 0.f});
        Step();
        EXPECT_EQ(world().IsTouching(*probe, *poly), c.touching) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Contacts, ConcaveOutlineActsAsItsHull) {
    GameObject* rock = GameObject::Create("Rock");
    auto* poly = rock->AddComponent<PolygonCollider2D>();
    // A "U": the notch (1..3 wide, 1..4 high) belongs to the hull.
    poly->SetPoints({{0.f, 0.f}, {4.f, 0.f}, {4.f, 4.f}, {3.f, 4.f}, {3.f, 1.f}, {1.f, 1.f}, {1.f, 4.f}, {0.f, 4.f}});
    EXPECT_EQ(poly->hull().size(), 4u);
    BoxCollider2D* probe = Box("Probe", {2.f, 3.f}, {0.5f, 0.5f}, true);
    Step();
    EXPECT_TRUE(world().IsTouching(*probe, *poly));

    poly->SetPoints({{0.f, 0.f}, {1.f, 1.f}, {2.f, 2.f}});  // no area
    EXPECT_TRUE(poly->hull().empty());
    probe->transform().SetPosition({1.f, 1.f, 0.f});
    Step();
    EXPECT_FALSE(world().IsTouching(*probe, *poly));
}

TEST_F(Contacts, ShapesFollowRotationScaleAndParents) {
    // A static 6 × 0.4 bar under a parent, and a small moving probe.
    struct Case {
        const char* name;
        float rotation;
        Vec3 parentScale;
        float parentRotation;
        Vec2 probe;
        Vec2 probeSize;
        float probeRotation;
        bool touching;
    };
    const Vec3 one{1.f, 1.f, 1.f};
    const Vec2 small{0.2f, 0.2f};
    const Case cases[] = {
        {"flat bar misses", 0.f, one, 0.f, {1.5f, 1.5f}, small, 0.f, false},
        {"turned bar hits", 45.f, one, 0.f, {1.5f, 1.5f}, small, 0.f, true},
        {"turned bar misses the other diagonal", 45.f, one, 0.f, {-1.5f, 1.5f}, small, 0.f, false},
        {"turned by its parent", 0.f, one, 45.f, {1.5f, 1.5f}, small, 0.f, true},
        {"scaled past the probe by its parent", 0.f, {2.f, 1.f, 1.f}, 0.f, {5.f, 0.f}, small, 0.f, true},
        {"unscaled bar ends before the probe", 0.f, one, 0.f, {5.f, 0.f}, small, 0.f, false},
        {"scaled to nothing", 0.f, {0.f, 0.f, 1.f}, 0.f, {0.f, 0.f}, small, 0.f, false},
        // Only the turned probe's own edges separate it from the bar's corner at (3, 0.2).
        {"turned probe beside the corner", 0.f, one, 0.f, {3.6f, 0.8f}, {1.f, 1.f}, 45.f, false},
        {"turned probe on the corner", 0.f, one, 0.f, {3.2f, 0.4f}, {1.f, 1.f}, 45.f, true},
    };
    for (const Case& c : cases) {
        Restart();
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetLocalScale(c.parentScale);
        parent->transform().SetLocalEulerAngles({0.f, 0.f, c.parentRotation});
        GameObject* bar = GameObject::Create("Bar", &parent->transform());
        bar->transform().SetLocalEulerAngles({0.f, 0.f, c.rotation});
        auto* barBox = bar->AddComponent<BoxCollider2D>();
        barBox->SetSize({6.f, 0.4f});
        GameObject* probe = GameObject::Create("Probe");
        probe->AddComponent<Rigidbody2D>();
        probe->transform().SetPosition({c.probe.x, c.probe.y, 0.f});
        probe->transform().SetLocalEulerAngles({0.f, 0.f, c.probeRotation});
        auto* probeBox = probe->AddComponent<BoxCollider2D>();
        probeBox->SetSize(c.probeSize);
        Step();
        EXPECT_EQ(world().IsTouching(*barBox, *probeBox), c.touching) << c.name;
    }
}

TEST_F(Contacts, AStaticShapeFollowsEveryChangeMadeAfterItWasPlaced) {
    // Static shapes are placed once and kept: each way of moving one after that must still be seen.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* wall = GameObject::Create("Wall", &holder->transform());
    wall->transform().SetLocalPosition({10.f, 0.f, 0.f});
    auto* wallBox = wall->AddComponent<BoxCollider2D>();
    BoxCollider2D* probe = Box("Probe", {0.f, 0.f}, {1.f, 1.f}, true);
    Step();
    ASSERT_FALSE(world().IsTouching(*wallBox, *probe));

    holder->transform().SetPosition({-10.f, 0.f, 0.f});  // the parent moves it onto the probe
    Step();
    EXPECT_TRUE(world().IsTouching(*wallBox, *probe)) << "moved by its parent";

    holder->transform().SetLocalScale({0.f, 1.f, 1.f});  // the parent squashes it to nothing
    Step();
    EXPECT_FALSE(world().IsTouching(*wallBox, *probe)) << "scaled to nothing by its parent";

    holder->transform().SetLocalScale({1.f, 1.f, 1.f});
    wallBox->SetOffset({3.f, 0.f});  // its own offset moves it away
    Step();
    EXPECT_FALSE(world().IsTouching(*wallBox, *probe)) << "offset away";

    wallBox->SetSize({8.f, 1.f});  // and its own size brings it back
    Step();
    EXPECT_TRUE(world().IsTouching(*wallBox, *probe)) << "grown back";

    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform().SetPosition({50.f, 0.f, 0.f});
    wall->transform().SetParent(&elsewhere->transform(), false);  // a new parent, far away
    Step();
    EXPECT_FALSE(world().IsTouching(*wallBox, *probe)) << "re-parented";

    auto* triangle = GameObject::Create("Triangle")->AddComponent<PolygonCollider2D>();
    triangle->SetPoints({{20.f, 0.f}, {21.f, 0.f}, {20.f, 1.f}});
    Step();
    ASSERT_FALSE(world().IsTouching(*triangle, *probe));
    triangle->SetPoints({{-1.f, -1.f}, {1.f, -1.f}, {0.f, 1.f}});  // a new outline over the probe
    Step();
    EXPECT_TRUE(world().IsTouching(*triangle, *probe)) << "new polygon outline";
}

TEST_F(Contacts, AShapeBecomesMovingWhenItsParentGetsABody) {
    // Two static shapes never meet; once a body is added above one of them, they do.
    BoxCollider2D* a = Box("A", {0.f, 0.f}, {1.f, 1.f});
    GameObject* carrier = GameObject::Create("Carrier");
    GameObject* child = GameObject::Create("B", &carrier->transform());
    auto* b = child->AddComponent<BoxCollider2D>();
    b->isTrigger = true;
    Step();
    ASSERT_FALSE(world().IsTouching(*a, *b));
    auto* body = carrier->AddComponent<Rigidbody2D>();
    Step();
    EXPECT_TRUE(world().IsTouching(*a, *b));
    body->SetEnabled(false);  // a body switched off counts as none: the pair is no longer tested
    Step();
    EXPECT_FALSE(world().IsTouching(*a, *b));
    body->SetEnabled(true);
    Step();
    ASSERT_TRUE(world().IsTouching(*a, *b));
    child->transform().SetParent(nullptr);  // taken off its body, in place: it rests again
    Step();
    EXPECT_FALSE(world().IsTouching(*a, *b));
}

TEST_F(Contacts, SwitchingAShapeOffReportsExitAtOnce) {
    BoxCollider2D* head = Box("Head", {0.f, 0.f}, {1.f, 1.f}, true);
    Box("Layer-1", {0.f, 0.f}, {4.f, 4.f});
    Step();
    log.clear();

    head->SetEnabled(false);
    EXPECT_EQ(log, (Entries{"Head:exit:Layer-1", "Layer-1:exit:Head"})) << "before the next step";
    Step();
    EXPECT_EQ(log.size(), 2u) << "no second exit";

    log.clear();
    head->SetEnabled(true);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (Entries{"Head:enter:Layer-1", "Layer-1:enter:Head"})) << "switched back on: a new contact";
}

TEST_F(Contacts, DeactivatedOrDestroyedPartnerReportsExitToTheLiveSide) {
    for (const bool destroy : {false, true}) {
        Restart();
        BoxCollider2D* head = Box("Head", {0.f, 0.f}, {1.f, 1.f}, true);
        BoxCollider2D* stone = Box("Stone", {0.5f, 0.f}, {1.f, 1.f});
        Step();
        log.clear();

        if (destroy)
            GameObject::Destroy(&stone->gameObject());
        else
            stone->gameObject().SetActive(false);
        EXPECT_EQ(log, (Entries{"Head:exit:Stone"})) << (destroy ? "destroyed" : "deactivated");
        Step();
        Step();  // the destroyed object's memory is gone now
        EXPECT_EQ(log, (Entries{"Head:exit:Stone"}));
        EXPECT_EQ(world().contactCount(), 0u);
        (void)head;
    }
}

TEST_F(Contacts, DeactivatingTheParentOfAShapeEndsItsContacts) {
    Box("Head", {0.f, 0.f}, {1.f, 1.f}, true);
    GameObject* column = GameObject::Create("Column");
    GameObject* stone = GameObject::Create("Stone", &column->transform());
    stone->AddComponent<BoxCollider2D>()->isTrigger = true;
    stone->AddComponent<ContactLog>(log);
    Step();
    ASSERT_EQ(log, (Entries{"Head:enter:Stone", "Stone:enter:Head"}));
    log.clear();
    column->SetActive(false);
    EXPECT_EQ(log, (Entries{"Head:exit:Stone"}));
    column->SetActive(true);
    Step();
    EXPECT_EQ(log, (Entries{"Head:exit:Stone", "Head:enter:Stone", "Stone:enter:Head"}));
}

TEST_F(Contacts, StaticShapesNeverMeetEachOtherAndABodyIsComparedOnlyWithThoseNearIt) {
    for (int i = 0; i < 60; ++i) Box("Layer-" + std::to_string(i), {0.f, -0.5f * static_cast<float>(i)}, {8.f, 1.f});
    Step();
    EXPECT_TRUE(log.empty()) << "overlapping static layers report nothing";
    EXPECT_EQ(world().pairsTestedLastStep(), 0u);

    BoxCollider2D* head = Box("Head", {0.f, 100.f}, {1.f, 1.f}, true);
    GameObject* bit = GameObject::Create("Bit", &head->transform());
    bit->AddComponent<BoxCollider2D>()->isTrigger = true;  // a second shape of the same body
    bit->AddComponent<ContactLog>(log);
    Step();
    EXPECT_EQ(world().pairsTestedLastStep(), 0u) << "far above every static shape, nothing is compared";
    EXPECT_TRUE(log.empty()) << "shapes of one body never meet";

    // A second body meets the first one once per pair of shapes.
    Box("Other", {0.f, 100.f}, {1.f, 1.f}, true);
    Step();
    EXPECT_EQ(world().pairsTestedLastStep(), 2u);
    EXPECT_EQ(log, (Entries{"Head:enter:Other", "Other:enter:Head", "Bit:enter:Other", "Other:enter:Bit"}));

    // In the top layers: the two layers it overlaps are found (the third only touches its edge), and only the
    // layers near it are compared.
    log.clear();
    head->transform().SetPosition({0.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(log, (Entries{"Head:exit:Other", "Other:exit:Head", "Bit:exit:Other", "Other:exit:Bit",
                            "Layer-0:enter:Head", "Head:enter:Layer-0", "Layer-0:enter:Bit", "Bit:enter:Layer-0",
                            "Layer-1:enter:Head", "Head:enter:Layer-1", "Layer-1:enter:Bit", "Bit:enter:Layer-1"}));
    EXPECT_LT(world().pairsTestedLastStep(), 20u);
}

// Broken stones: a resting shape switched off leaves the index alone, while the others are still found and the
// index is built again when a shape comes back.
TEST_F(Contacts, RestingShapesSwitchedOffLeaveTheOthersFoundAndComeBack) {
    BoxCollider2D* head = Box("Head", {0.f, 0.f}, {1.f, 1.f}, true);
    BoxCollider2D* left = Box("Stone-L", {-0.6f, 0.f}, {1.f, 1.f});
    Box("Stone-R", {0.6f, 0.f}, {1.f, 1.f});
    BoxCollider2D* below = Box("Stone-B", {0.f, -3.f}, {1.f, 1.f});
    Step();
    ASSERT_EQ(log, (Entries{"Head:enter:Stone-L", "Stone-L:enter:Head", "Head:enter:Stone-R", "Stone-R:enter:Head"}));

    log.clear();
    left->gameObject().SetActive(false);
    below->SetEnabled(false);
    EXPECT_EQ(log, (Entries{"Head:exit:Stone-L"})) << "the switched-off side is inactive: only the head hears it";
    log.clear();
    Step();
    EXPECT_TRUE(log.empty()) << "the stone still standing stays in contact; the gone ones are not found";
    head->transform().SetPosition({0.f, -3.f, 0.f});
    Step();
    EXPECT_EQ(log, (Entries{"Head:exit:Stone-R", "Stone-R:exit:Head"})) << "nothing where the gone stone was";

    log.clear();
    below->SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Entries{"Head:enter:Stone-B", "Stone-B:enter:Head"})) << "switched back on: found again";
    log.clear();
    head->transform().SetPosition({0.f, 0.f, 0.f});
    left->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(log, (Entries{"Head:exit:Stone-B", "Stone-B:exit:Head", "Head:enter:Stone-L", "Stone-L:enter:Head",
                            "Head:enter:Stone-R", "Stone-R:enter:Head"}));
}

/// Takes its contact hooks from ContactLog without overriding them again.
class InheritedContactLog : public ContactLog {
public:
    using ContactLog::ContactLog;
};

/// A component without contact hooks beside one that has them.
class NoContactHooks : public Component {};

TEST_F(Contacts, ContactHooksTakenFromABaseAreHeard) {
    Box("Head", {0.f, 0.f}, {1.f, 1.f}, true);
    GameObject* layer = GameObject::Create("Layer");
    layer->AddComponent<NoContactHooks>();
    layer->AddComponent<BoxCollider2D>()->isTrigger = true;
    layer->AddComponent<InheritedContactLog>(log);
    Step();
    EXPECT_EQ(log, (Entries{"Head:enter:Layer", "Layer:enter:Head"}));
}

TEST_F(Contacts, TriggerAndSolidPairsUseTheirHooks) {
    struct Case {
        bool headTrigger;
        bool stoneTrigger;
        Entries expected;
    };
    const Case cases[] = {
        {true, false, {"Head:enter:Stone", "Stone:enter:Head", "Head:exit:Stone", "Stone:exit:Head"}},
        {false, true, {"Head:enter:Stone", "Stone:enter:Head", "Head:exit:Stone", "Stone:exit:Head"}},
        {false, false, {"Head:hit:Stone", "Stone:hit:Head"}},
    };
    for (const Case& c : cases) {
        Restart();
        BoxCollider2D* head = Box("Head", {0.f, 0.f}, {1.f, 1.f}, true, c.headTrigger);
        Box("Stone", {0.f, 0.f}, {1.f, 1.f}, false, c.stoneTrigger);
        Step();
        head->isTrigger = !c.headTrigger;  // a pair ends as the kind it began as
        Step();
        head->transform().SetPosition({10.f, 0.f, 0.f});
        Step();
        EXPECT_EQ(log, c.expected) << c.headTrigger << c.stoneTrigger;
    }
}

TEST_F(Contacts, OnlyActiveEnabledComponentsHearContacts) {
    BoxCollider2D* head = Box("Head", {0.f, 0.f}, {1.f, 1.f}, true);
    Box("Stone", {0.f, 0.f}, {1.f, 1.f});
    head->GetComponent<ContactLog>()->SetEnabled(false);
    Step();
    EXPECT_EQ(log, (Entries{"Stone:enter:Head"}));
}

TEST_F(Contacts, EventsOfAStepComeExitsFirstInShapeOrder) {
    BoxCollider2D* head = Box("Head", {0.f, 0.f}, {1.f, 1.f}, true);
    Box("A", {0.f, 0.f}, {1.f, 1.f});
    Box("C", {5.f, 0.f}, {1.f, 1.f});
    Box("B", {5.f, 0.f}, {1.f, 1.f});
    Step();
    log.clear();
    head->transform().SetPosition({5.f, 0.f, 0.f});  // leaves A, enters C and B in one step
    Step();
    EXPECT_EQ(log, (Entries{"Head:exit:A", "A:exit:Head", "Head:enter:C", "C:enter:Head", "Head:enter:B",
                            "B:enter:Head"}));
}

// The drill breaking a stone: the enter hook destroys the stone; the head still hears the exit.
TEST_F(Contacts, HookThatDestroysItsPartnerStillEndsTheContact) {
    class Breaker : public Component {
    public:
        void OnTriggerEnter2D(GameObject& other) override { GameObject::Destroy(&other); }
    };
    BoxCollider2D* head = Box("Head", {0.f, 0.f}, {1.f, 1.f}, true);
    head->gameObject().AddComponent<Breaker>();
    Box("Stone1", {0.f, 0.f}, {1.f, 1.f});
    Box("Stone2", {0.2f, 0.f}, {1.f, 1.f});
    Step();
    // Exits raised by the hooks follow the step's enters; the dead stones hear nothing.
    EXPECT_EQ(log, (Entries{"Head:enter:Stone1", "Head:enter:Stone2", "Head:exit:Stone1", "Head:exit:Stone2"}));
    EXPECT_EQ(world().contactCount(), 0u);
    Step();
    EXPECT_EQ(log.size(), 4u);
}

}  // namespace
}  // namespace drill
