/*
 * Reacts to what the drill head touches and how hot it gets. A trigger contact goes through the
 * run controller first, then through the layer and stone checks, which recolour the debris by the
 * touched object's name. These checks share save_color: a ground layer writes it, a stone covers
 * it without changing it, and oil or leaving a stone brings it back. Heat takes a separate path
 * that sets the picture's tint and the smoke.
 */
#include "drilling/PlayerSinkManager.h"

#include <array>
#include <string>

#include "drilling/PlayerManager.h"
#include "frame/Services.h"
#include "platform/draw/Animator.h"
#include "platform/contacts/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/SpriteRenderer.h"
#include "world/StoneControl.h"

namespace drill {
namespace {

constexpr int kLayerCount = 10;

/// The layer number n of a name that is exactly "Layer-1" … "Layer-10"; 0 for any other name.
int ExactLayerNumber(std::string_view name) {
    // Built once, on the first call, so later contacts only compare strings. The whole name must
    // match: "Layer-10" is not taken for "Layer-1", and "Layer-1 (Clone)" gives 0.
    static const std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> n;
        for (int i = 0; i < kLayerCount; ++i) n[static_cast<std::size_t>(i)] = "Layer-" + std::to_string(i + 1);
        return n;
    }();
    for (int i = 0; i < kLayerCount; ++i)
        if (name == names[static_cast<std::size_t>(i)]) return i + 1;
    return 0;
}

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

}  // namespace

void PlayerSinkManager::Awake() {
    Animator = gameObject().GetComponent<drill::Animator>();
    imageTemp = gameObject().GetComponent<SpriteRenderer>();
    collider = gameObject().GetComponent<Collider2D>();
    if (effect_smoke && effect_smoke->isPlaying()) effect_smoke->Stop(true);
    if (effect_falling && effect_falling->isPlaying()) effect_falling->Stop(true);
}

void PlayerSinkManager::Start() { PlayerManager = &Services::Require<drill::PlayerManager>(); }

void PlayerSinkManager::OnTriggerEnter2D(GameObject& other) {
    // Hold the touched object: the contact rules may give it back to the pool or destroy it.
    const Ref<GameObject> touched = &other;
    // The name is copied before the controller runs, because the layer check below needs it even
    // when the object is gone by then.
    const std::string touchedName = other.name();
    if (drill::PlayerManager* controller = PlayerManager.get()) controller->OnTrigger(other);
    CheckingLayerEnvironment(touchedName);
    if (GameObject* still = touched.get()) CheckingStoneEnviroment(*still);
}

void PlayerSinkManager::OnTriggerExit2D(GameObject& other) { CheckingExitStoneEnvironment(other.name()); }

void PlayerSinkManager::OnCollisionEnter2D(GameObject& other) { (void)other; }

void PlayerSinkManager::ActiveAnimator() {
    if (Animator) Animator->Play("Animation");
}

void PlayerSinkManager::UnactiveAnimator() {
    if (Animator) Animator->Play("None");
}

void PlayerSinkManager::InitializedAnimtor(const AnimationSet* set) {
    if (Animator) Animator->SetAnimationSet(set);
}

void PlayerSinkManager::SetTypeDrilled(DRILLEDTYPE drilledType) { type = drilledType; }

void PlayerSinkManager::ActiveSinkonLand(bool isActive) {
    // Both looks are hidden first, so a changed bit type never leaves the old look showing beside
    // the new one.
    if (drillSharp) drillSharp->SetActive(false);
    if (drillSquare) drillSquare->SetActive(false);
    if (!isActive) return;
    // A type that was never set (NULL_) also falls to the square look.
    GameObject* look = type == DRILLEDTYPE::SHARP ? drillSharp.get() : drillSquare.get();
    if (look != nullptr) look->SetActive(true);
}

void PlayerSinkManager::EnableCollder() {
    if (collider) collider->SetEnabled(true);
}

void PlayerSinkManager::DisableCollider() {
    if (collider) collider->SetEnabled(false);
    if (effect_falling && effect_falling->isPlaying()) effect_falling->Stop(true);
}

void PlayerSinkManager::SetColorTempDrill(float temp) {
    float c = 1.f;
    if (temp > start_change_color)
        c = math::Clamp((temp - start_change_color) * -180.f * scale_temper_color + 255.f, 0.f, 255.f) / 255.f;
    tempDefault.g = c;
    tempDefault.b = c;
    if (effect_smoke) {
        // Smoke starts only when none is playing. The next call during that cycle takes the other
        // branch and switches looping off, so smoke lasts past a cycle only while the ratio stays
        // above kSmokeRatio.
        if (temp > kSmokeRatio && !effect_smoke->isPlaying()) {
            effect_smoke->SetLooping(true);
            if (!effect_smoke->isPlaying()) effect_smoke->Play(true);
        } else {
            // A running cycle finishes; while the heat stays high the next frame starts a new one.
            effect_smoke->SetLooping(false);
        }
    }
    if (imageTemp) imageTemp->color = tempDefault;
}

Transform& PlayerSinkManager::GetTransform() {
    if (trans == nullptr) trans = &transform();
    return *trans;
}

void PlayerSinkManager::CheckingLayerEnvironment(std::string_view objectName) {
    if (objectName == "Oil") {
        if (effect_falling && effect_falling->isPlaying()) effect_falling->Stop(true);
        // save_color is left alone here, so the debris returns to the colour of the last layer
        // entered.
        SetDebrisColor(save_color);
        return;
    }
    const int layer = ExactLayerNumber(objectName);
    if (layer == 0) return;
    // Only the first layer under the grass starts the debris.
    if (layer == 1 && effect_falling && !effect_falling->isPlaying()) effect_falling->Play(true);
    const auto entry = static_cast<std::size_t>(layer - 1);
    // With a table of four colours, "Layer-5" gives entry 4 and stops here, and save_color stays
    // that of the earlier layer.
    if (entry >= array_color_on_environments.size()) {
        // A short colour table is a scene set-up error; keep the colour rather than read past the table.
        Debug::LogWarning("PlayerSinkManager: no debris colour for " + std::string(objectName));
        return;
    }
    // Saved as well as shown, because leaving a stone later restores the debris from this field.
    save_color = array_color_on_environments[entry];
    SetDebrisColor(save_color);
}

void PlayerSinkManager::CheckingStoneEnviroment(GameObject& other) {
    // Unlike layers, stones match on any name containing "Stone"; the component check below then
    // filters out objects that merely share the word.
    if (!Contains(other.name(), "Stone")) return;
    const StoneControl* stone = other.GetComponent<StoneControl>();
    if (stone == nullptr) return;
    // Only the shown colour changes. Writing save_color here would lose the layer colour that the
    // exit handler needs.
    SetDebrisColor(stone->color_breaking);
}

void PlayerSinkManager::CheckingExitStoneEnvironment(std::string_view objectName) {
    if (Contains(objectName, "Stone")) SetDebrisColor(save_color);
}

ParticleSystem* PlayerSinkManager::DebrisRenderer() const {
    if (effect_falling_renderer) return effect_falling_renderer.get();
    return effect_falling.get();
}

void PlayerSinkManager::SetDebrisColor(Color color) const {
    if (ParticleSystem* renderer = DebrisRenderer()) renderer->materialColor = color;
}

}  // namespace drill
