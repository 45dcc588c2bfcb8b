#pragma once
// A bare drilling-scene set-up for the pool tests: the two environment parents, templates registered by
// resource path, and a PoolManager built with its scene tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "world/PoolManager.h"
#include "world/StoneControl.h"

namespace drill::test {

inline constexpr float kDt = 1.f / 60.f;

/// A template whose root carries a StoneControl (as every stone template does) and one child.
inline ObjectTemplate StoneTemplate(std::string name) {
    return {name, [](Transform* parent) {
                GameObject* root = GameObject::Create("unnamed", parent);
                root->AddComponent<StoneControl>();
                GameObject::Create("Crack", &root->transform());
                return root;
            }};
}

class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        Resources::Clear();
        layer = GameObject::Create("Environment-Layer");
        stones = GameObject::Create("Environment-Stone");
        stones->transform().SetPosition({100.f, 0.f, 0.f});  // a parent away from the origin shows world placing
    }
    ~PoolFixture() override { Resources::Clear(); }

    /// Builds the pool as a scene does: tables set before its creation hook runs.
    PoolManager* MakePool(std::vector<PoolNameAndNamePrefab> stoneRows,
                          std::vector<PoolNameAndNamePrefab> otherRows = {},
                          std::vector<PoolNameAndNamePrefab> playerRows = {}) {
        BuildScope build;
        auto* made = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        made->stonePool = std::move(stoneRows);
        made->otherPool = std::move(otherRows);
        made->playerPool = std::move(playerRows);
        return made;
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }

    Engine engine;
    LogCapture log;
    GameObject* layer = nullptr;
    GameObject* stones = nullptr;
};

}  // namespace drill::test
