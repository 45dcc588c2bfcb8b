// Opacity groups read through a kept list must say what a walk up the parents says, as groups change, are
// switched off or destroyed after the list was taken, or made (a reader takes the list again when the structure
// moves, as a group made does).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace drill {
namespace {

TEST(CanvasGroup, AKeptListReadsAsTheWalkUpTheParents) {
    struct Change {
        std::string what;
        std::function<void(CanvasGroup& outer, CanvasGroup& inner, GameObject& leaf)> apply;
        bool structure;  // made or destroyed a group: the list is taken again, as its readers do
    };
    const std::vector<Change> changes = {
        {"nothing", [](CanvasGroup&, CanvasGroup&, GameObject&) {}, false},
        {"alphas moved", [](CanvasGroup& o, CanvasGroup& i, GameObject&) { o.alpha = 0.5f; i.alpha = 0.3f; }, false},
        {"an alpha out of range", [](CanvasGroup& o, CanvasGroup&, GameObject&) { o.alpha = 7.f; }, false},
        {"a group not interactable", [](CanvasGroup&, CanvasGroup& i, GameObject&) { i.interactable = false; }, false},
        {"a fading group switched off",
         [](CanvasGroup& o, CanvasGroup&, GameObject&) {
             o.alpha = 0.f;
             o.SetEnabled(false);
         },
         false},
        {"a group destroyed",
         [](CanvasGroup&, CanvasGroup& i, GameObject&) {
             i.alpha = 0.f;
             GameObject::Destroy(&i);
         },
         false},
        {"a group made on the leaf",
         [](CanvasGroup&, CanvasGroup&, GameObject& leaf) { leaf.AddComponent<CanvasGroup>()->alpha = 0.25f; },
         true},
    };
    for (const Change& change : changes) {
        Engine engine;
        GameObject* root = GameObject::Create("Root");
        auto* outer = root->AddComponent<CanvasGroup>();
        outer->alpha = 0.9f;
        GameObject* mid = GameObject::Create("Mid", &root->transform());
        auto* inner = mid->AddComponent<CanvasGroup>();
        inner->alpha = 0.8f;
        GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
        std::vector<Ref<CanvasGroup>> kept;
        CanvasGroup::CollectAt(*leaf, kept);
        change.apply(*outer, *inner, *leaf);
        if (change.structure) CanvasGroup::CollectAt(*leaf, kept);
        EXPECT_EQ(CanvasGroup::AlphaOf(kept), CanvasGroup::AlphaAt(*leaf)) << change.what;
        EXPECT_EQ(CanvasGroup::InteractableOf(kept), CanvasGroup::InteractableAt(*leaf)) << change.what;
    }
}

}  // namespace
}  // namespace drill
