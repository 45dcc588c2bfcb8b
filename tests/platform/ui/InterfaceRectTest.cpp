// Interface rectangles and opacity groups.
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace drill {
namespace {

// Builds small object hierarchies under a fresh Engine and checks what rectangles and opacity
// groups report for them. RectTransform is tested as a view of its object's transform: an anchored
// position written through it appears in the local x and y, and moving, scaling or turning the
// transform changes what Contains answers. CanvasGroup is tested as a set of values gathered from
// an element up to the root. The Engine is constructed before the first GameObject in each test.
TEST(RectTransform, AnchoredPositionIsTheLocalPlaneAndKeepsDepth) {
    Engine engine;
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetPosition({100.f, 50.f, 0.f});
    GameObject* handle = GameObject::Create("Control", &panel->transform());
    handle->transform().SetLocalPosition({1.f, 2.f, -3.f});
    auto* rect = handle->AddComponent<RectTransform>();
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{1.f, 2.f}));
    rect->SetAnchoredPosition({0.f, -140.f});
    EXPECT_EQ(handle->transform().localPosition(), (Vec3{0.f, -140.f, -3.f}));
    EXPECT_EQ(handle->transform().position(), (Vec3{100.f, -90.f, -3.f})) << "relative to the parent's centre";
}

// The rectangle reaches 100 to each side and 50 up and down from its centre, edges included. At
// scale 0.15 that becomes 15 and 7.5, so (14, 7) is inside and (90, 0) is not, and the z scale of
// 0 in those rows must not matter. A quarter turn swaps the two reaches, so (0, 90) is inside.
TEST(RectTransform, ContainsFollowsSizePositionScaleAndRotation) {
    Engine engine;
    struct Case {
        const char* name;
        Vec2 position;
        Vec3 scale;
        float rotation;
        Vec2 point;
        bool inside;
    };
    // A 200 × 100 rectangle.
    const Case cases[] = {
        {"centre", {0.f, 0.f}, {1.f, 1.f, 1.f}, 0.f, {0.f, 0.f}, true},
        {"on the right edge", {0.f, 0.f}, {1.f, 1.f, 1.f}, 0.f, {100.f, 0.f}, true},
        {"just outside the top", {0.f, 0.f}, {1.f, 1.f, 1.f}, 0.f, {0.f, 50.5f}, false},
        {"moved away", {300.f, 0.f}, {1.f, 1.f, 1.f}, 0.f, {0.f, 0.f}, false},
        {"moved under the point", {300.f, 0.f}, {1.f, 1.f, 1.f}, 0.f, {390.f, 40.f}, true},
        {"shrunk", {0.f, 0.f}, {0.15f, 0.15f, 0.f}, 0.f, {90.f, 0.f}, false},
        {"shrunk, near the centre", {0.f, 0.f}, {0.15f, 0.15f, 0.f}, 0.f, {14.f, 7.f}, true},
        {"scaled to nothing", {0.f, 0.f}, {0.f, 0.f, 0.f}, 0.f, {0.f, 0.f}, false},
        {"turned upright", {0.f, 0.f}, {1.f, 1.f, 1.f}, 90.f, {0.f, 90.f}, true},
        {"turned away from the point", {0.f, 0.f}, {1.f, 1.f, 1.f}, 90.f, {90.f, 0.f}, false},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps the scale and rotation of one case out of the next.
        GameObject* go = GameObject::Create("Button");
        auto* rect = go->AddComponent<RectTransform>();
        rect->sizeDelta = {200.f, 100.f};
        rect->SetAnchoredPosition(c.position);
        go->transform().SetLocalScale(c.scale);
        go->transform().SetLocalEulerAngles({0.f, 0.f, c.rotation});
        EXPECT_EQ(rect->Contains(c.point), c.inside) << c.name;
        GameObject::Destroy(go);
    }
}

TEST(CanvasGroup, EffectiveValuesCombineTheEnabledGroupsUpTheHierarchy) {
    Engine engine;
    GameObject* root = GameObject::Create("Canvas");
    GameObject* popup = GameObject::Create("Popup", &root->transform());
    GameObject* button = GameObject::Create("BtnAds", &popup->transform());
    auto* rootGroup = root->AddComponent<CanvasGroup>();
    auto* popupGroup = popup->AddComponent<CanvasGroup>();
    auto* buttonGroup = button->AddComponent<CanvasGroup>();
    rootGroup->alpha = 0.5f;
    popupGroup->alpha = 0.4f;
    // The button's own alpha was never set, so 0.5 × 0.4 = 0.2 also shows that a group starts at
    // 1.
    EXPECT_FLOAT_EQ(buttonGroup->EffectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(popupGroup->EffectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(rootGroup->EffectiveAlpha(), 0.5f) << "children do not count";

    popupGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(buttonGroup->EffectiveAlpha(), 0.5f) << "a disabled group does not count";
    popupGroup->SetEnabled(true);
    // 1.7 counts as 1, which leaves the popup's 0.4 as the product.
    rootGroup->alpha = 1.7f;
    EXPECT_FLOAT_EQ(buttonGroup->EffectiveAlpha(), 0.4f) << "alpha is read within 0..1";

    EXPECT_TRUE(CanvasGroup::InteractableAt(*button));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(*button));
    // The flags are cleared on different ancestors, so the button must pick up one from its parent
    // and the other from the root, while the root ignores the popup below it.
    popupGroup->interactable = false;
    rootGroup->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(*button));
    EXPECT_TRUE(CanvasGroup::InteractableAt(*root));
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(*button));

    GameObject* plain = GameObject::Create("Label", &button->transform());
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*plain), 0.4f) << "an element without a group takes its ancestors'";
    // With no group on the object or above it there is nothing to multiply, and the result stays
    // 1.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*GameObject::Create("Loose")), 1.f);
}

}  // namespace
}  // namespace drill
