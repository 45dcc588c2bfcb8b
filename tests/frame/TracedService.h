#pragma once
// Services that write every service hook into a journal, for the lifecycle and start-up tests.
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "frame/DbSceneService.h"
#include "frame/DbSingletonService.h"
#include "frame/Services.h"

namespace drill::test {

struct Journal {
    std::vector<std::string> entries;
    void Add(std::string e) { entries.push_back(std::move(e)); }
    /// The entries that contain `fragment`, in order.
    [[nodiscard]] std::vector<std::string> With(const std::string& fragment) const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.find(fragment) != std::string::npos) out.push_back(e);
        return out;
    }
};

/// A service of kind `Base` that records "tag:Hook" lines. `onInit` runs inside OnInit, after the record.
template <class Base>
class Traced : public Base {
public:
    Traced(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

    std::function<void()> onInit;
    int setting = 0;  // a scene setting, assigned by the builder after AddComponent

    void OnRegisterServices() override {
        Add(Services::ContainsService(typeid(*this)) ? "OnRegisterServices(registered)" : "OnRegisterServices");
    }
    void OnAwake() override { Add("OnAwake(" + std::to_string(setting) + ")"); }
    void OnInit() override {
        Add("OnInit");
        if (onInit) onInit();
    }
    void OnObjectDestroyed() override {
        Add(Services::ContainsService(typeid(*this)) ? "OnObjectDestroyed(still registered)" : "OnObjectDestroyed");
    }

protected:
    void Add(const std::string& hook) { journal_->Add(tag_ + ":" + hook); }

private:
    Journal* journal_;
    std::string tag_;
};

/// Per-scene services; each N is its own concrete type, so each registers under its own key.
template <int N>
class SceneService final : public Traced<DbSceneService> {
public:
    using Traced::Traced;
};

/// A persistent service.
class Keeper final : public Traced<DbSingletonService> {
public:
    using Traced::Traced;
    void OnSetSingleton() override { Add("OnSetSingleton"); }
};

/// An interface a service can also be registered under.
class IKeyed {
public:
    virtual ~IKeyed() = default;
};

/// A per-scene service that adds the extra key IKeyed in its registration hook.
class KeyedService final : public Traced<DbSceneService>, public IKeyed {
public:
    using Traced::Traced;
    void OnRegisterServices() override {
        Traced::OnRegisterServices();
        Services::RegisterAs<IKeyed>(this);
    }
};

}  // namespace drill::test
