#include "interface/TemperatureControl.h"

#include "platform/core/Transform.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/StaticVariable.h"

namespace drill {

void TemperatureControl::Awake() {
    const int n = transform().childCount();
    disableTempers.clear();
    disableTempers.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Transform* segment = transform().GetChild(n - 1 - i);
        const Transform* cover = segment != nullptr && segment->childCount() > 0 ? segment->GetChild(0) : nullptr;
        disableTempers.emplace_back(cover != nullptr ? &cover->gameObject() : nullptr);
    }
    Recompute();
}

void TemperatureControl::OnEnable() { Recompute(); }

void TemperatureControl::Recompute() {
    // The player record is read at app start; a scene built without it uses a new record's levels.
    const CountersinkLevel levels =
        RuntimeStorageData::PLAYER != nullptr ? RuntimeStorageData::PLAYER->countersink : CountersinkLevel{};
    maxTemper_ = StaticVariable::generalCooler(levels.coolerLevel, levels.drillLevel);
    const int n = static_cast<int>(disableTempers.size());
    rateOnceLevelTemper = n > 0 ? maxTemper_ / static_cast<float>(n) : 0.f;
}

bool TemperatureControl::Reaches(float temp, int segments) const {
    // temp ≥ segments × (max ÷ n), compared as temp × n ≥ segments × max in double: both products are exact,
    // so a heat equal to the maximum lights every segment whatever the count and levels.
    const double n = static_cast<double>(disableTempers.size());
    return static_cast<double>(temp) * n >= static_cast<double>(segments) * static_cast<double>(maxTemper_);
}

void TemperatureControl::UpdateTemperature(float temp, const std::function<void()>& action) {
    const int n = static_cast<int>(disableTempers.size());
    // With a maximum of 0 or more, the segments a heat reaches are the first `lit` ones (segments × maximum
    // grows with the segments, exactly): they are counted up to the first one not reached, not each tested.
    int lit = 0;
    const bool ordered = maxTemper_ >= 0.f;
    if (ordered)
        while (lit < n && Reaches(temp, lit + 1)) ++lit;
    // Most frames light the segments the frame before lit, and nothing anywhere was switched on or off since
    // this left the covers: they stand as they should, and only the overheat is due again (the covers are the
    // scene's, set when it is built; a rebuilt scene moves the structure version).
    const bool standing = ordered && lit == keptLit_ && keptActivation_ == GameObject::ActivationVersion() &&
                          keptStructure_ == GameObject::StructureVersion() && keptCovers_ == disableTempers.data() &&
                          keptCount_ == n;
    for (int i = standing ? n : 0; i < n; ++i) {
        GameObject* cover = disableTempers[static_cast<std::size_t>(i)].get();
        // Most frames change no segment: the covers' own flags are read before any is set.
        if (ordered ? i < lit : Reaches(temp, i + 1)) {
            if (cover != nullptr && cover->activeSelf()) cover->SetActive(false);
            if (action && i >= n - 1) action();
        } else if (cover != nullptr && !cover->activeSelf()) {
            cover->SetActive(true);
        }
    }
    if (standing && action && lit == n && n > 0) action();
    if (GameObject* marker = temper_limited.get()) {
        const bool limited = n > 0 && Reaches(temp, kLimitedFrom + 1);
        if (marker->activeSelf() != limited) marker->SetActive(limited);
    }
    keptLit_ = ordered ? lit : -1;
    keptActivation_ = GameObject::ActivationVersion();
    keptStructure_ = GameObject::StructureVersion();
    keptCovers_ = disableTempers.data();
    keptCount_ = n;
}

void TemperatureControl::RemoveTemp() {
    for (const Ref<GameObject>& cover : disableTempers)
        if (GameObject* c = cover.get()) c->SetActive(true);
    // The limit marker goes dark with the gauge: left lit, it would warn of a heat the next run does not have.
    if (GameObject* marker = temper_limited.get()) marker->SetActive(false);
}

}  // namespace drill
