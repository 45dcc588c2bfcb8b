// Object templates: registering, loading, misses, and instantiating a tree whose hooks see it finished.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace drill {
namespace {

// Records, at creation, what the builder and Instantiate had set by then.
struct Probe : Component {
    int hardness = 0;  // set by the builder after AddComponent
    // Stays -1 if Awake never ran, which differs from the 0 seen if Awake ran before the builder
    // set hardness.
    int hardnessAtAwake = -1;
    std::string rootNameAtAwake;
    Vec3 positionAtAwake{};
    bool childExistedAtAwake = false;
    void Awake() override {
        hardnessAtAwake = hardness;
        rootNameAtAwake = gameObject().name();
        positionAtAwake = transform().position();
        childExistedAtAwake = transform().Find("Crack") != nullptr;
    }
};

ObjectTemplate StoneTemplate() {
    return {"Stone-1", [](Transform* parent) {
                // This name must not survive: Instantiate gives the root the template's name, and
                // does so before Awake reads it.
                GameObject* root = GameObject::Create("builder's own name", parent);
                // Set only after AddComponent returns, so Awake can see 3 only if creation hooks
                // are held back while the builder runs. The same goes for the Crack child made
                // below.
                root->AddComponent<Probe>()->hardness = 3;
                root->transform().SetLocalEulerAngles({0.f, 0.f, 15.f});
                GameObject::Create("Crack", &root->transform());
                return root;
            }};
}

struct Templates : ::testing::Test {
    Engine engine;
    LogCapture capture;
    // The registry is static and shared between tests, so it is emptied on both sides of each one.
    // The destructor body runs before the members are destroyed, so engine and capture still exist
    // then.
    Templates() { Resources::Clear(); }
    ~Templates() override { Resources::Clear(); }
};

TEST_F(Templates, LoadFindsRegisteredPathsAndWarnsOnMisses) {
    Resources::Register("Prefabs/Stone/Stone-1", StoneTemplate());
    const ObjectTemplate* found = Resources::Load("Prefabs/Stone/Stone-1");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Stone-1");
    EXPECT_FALSE(capture.Contains(LogKind::Warning, "Resource not found"));

    EXPECT_EQ(Resources::Load("Prefabs/Stone/Stone-9"), nullptr);
    EXPECT_TRUE(capture.Contains(LogKind::Warning, "Resource not found: Prefabs/Stone/Stone-9"));
    EXPECT_EQ(Resources::Load("Prefabs/Stone/"), nullptr);  // a prefix is not a path

    ObjectTemplate other = StoneTemplate();
    other.name = "Stone-2";
    // Registering a path again replaces the template in place: the pointer loaded earlier stays
    // valid and now reads the new name.
    Resources::Register("Prefabs/Stone/Stone-1", other);
    EXPECT_EQ(Resources::Load("Prefabs/Stone/Stone-1"), found);
    EXPECT_EQ(found->name, "Stone-2");
}

TEST_F(Templates, InstantiateNamesPlacesAndThenRunsCreationHooks) {
    GameObject* holder = GameObject::Create("Environment-Stone");
    holder->transform().SetPosition({10.f, -2.f, 0.f});
    // The position is in world space although a parent is given. With the holder at (10, -2, 0),
    // the stone's local position works out as (-16.5, -28, 0).
    GameObject* stone = Resources::Instantiate(StoneTemplate(), {-6.5f, -30.f, 0.f}, {}, &holder->transform());
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->name(), "Stone-1");
    EXPECT_EQ(stone->transform().parent(), &holder->transform());
    EXPECT_EQ(stone->transform().position(), Vec3(-6.5f, -30.f, 0.f));
    EXPECT_EQ(stone->transform().localEulerAngles().z, 15.f);  // the all-zero rotation keeps the template's own

    const Probe* probe = stone->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->hardnessAtAwake, 3);
    EXPECT_EQ(probe->rootNameAtAwake, "Stone-1");
    EXPECT_EQ(probe->positionAtAwake, Vec3(-6.5f, -30.f, 0.f));
    EXPECT_TRUE(probe->childExistedAtAwake);

    // A null parent leaves the new object at the top level, and a second build makes a separate
    // object.
    GameObject* second = Resources::Instantiate(StoneTemplate(), {}, {}, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, stone);
    EXPECT_EQ(second->transform().parent(), nullptr);
}

TEST_F(Templates, ARotationTurnsTheRootAboutZ) {
    // A quaternion holds the sine and cosine of half the angle, so 90 degrees needs 45 in radians,
    // about 0.785.
    const float half = 0.5f * 90.f * 3.14159265f / 180.f;
    GameObject* stone = Resources::Instantiate(StoneTemplate(), {}, {0.f, 0.f, std::sin(half), std::cos(half)});
    ASSERT_NE(stone, nullptr);
    // The given rotation replaces the template's own 15 degrees; adding them would give 105.
    EXPECT_NEAR(stone->transform().eulerAngles().z, 90.f, 1e-3f);
}

TEST_F(Templates, BrokenTemplatesFailWithAnError) {
    // Both failures return null and log an error with the template's name: one has no function to
    // call, the other has a function that returns null.
    EXPECT_EQ(Resources::Instantiate(ObjectTemplate{"Empty", {}}, {}), nullptr);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "\"Empty\" has no build function"));
    EXPECT_EQ(Resources::Instantiate(ObjectTemplate{"Null", [](Transform*) -> GameObject* { return nullptr; }}, {}),
              nullptr);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "\"Null\" built no object"));
}

}  // namespace
}  // namespace drill
