#include "content/Templates.h"

#include <array>
#include <string>

#include "content/Art.h"
#include "content/DrillHead.h"
#include "platform/draw/Animator.h"
#include "platform/Engine.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/core/Resources.h"
#include "platform/draw/SpriteRenderer.h"
#include "world/DrilledControl.h"
#include "world/PitControl.h"
#include "world/PoolName.h"
#include "world/StoneControl.h"
#include "world/StoneScriptable.h"

namespace drill::content {
namespace {

// Template names. Contacts classify by name: stones contain "Stone"; nothing else may contain "Stone",
// "Layer", "Grass" or "Oil" (the oil column is called "Crude" for that reason).
constexpr const char* kSink = "BrokenSink";
constexpr const char* kPit = "Pit";
constexpr const char* kCrude = "Crude";
constexpr const char* kHand = "Hand";
constexpr const char* kBreaking = "Breaking";
constexpr const char* kEruption = "Eruption";

std::string StoneName(int n) { return std::string("Stone-") + (n < 10 ? "0" : "") + std::to_string(n); }

struct Material {
    StoneScriptable::STONETYPE type;
    Color face;
    Color debris;
};
constexpr std::array<Material, 4> kMaterials{{
    {StoneScriptable::STONETYPE::BRONE, {0.55f, 0.38f, 0.30f, 1.f}, {0.70f, 0.50f, 0.38f, 1.f}},
    {StoneScriptable::STONETYPE::COAL, {0.16f, 0.16f, 0.18f, 1.f}, {0.10f, 0.10f, 0.10f, 1.f}},
    {StoneScriptable::STONETYPE::SLIVER, {0.75f, 0.77f, 0.80f, 1.f}, {0.86f, 0.88f, 0.90f, 1.f}},
    {StoneScriptable::STONETYPE::DIAMOND, {0.48f, 0.86f, 0.93f, 1.f}, {0.70f, 0.95f, 1.00f, 1.f}},
}};

const StoneScriptable& MaterialData(std::size_t m) {
    static const std::array<StoneScriptable, 4> data = [] {
        std::array<StoneScriptable, 4> d{};
        for (std::size_t i = 0; i < d.size(); ++i) d[i].NAME = kMaterials[i].type;
        return d;
    }();
    return data[m];
}

void RegisterStone(int n) {
    const std::size_t material = static_cast<std::size_t>(n - 1) / 5;
    const float size = 1.8f + 0.25f * static_cast<float>((n - 1) % 5);
    Resources::Register("Prefabs/Stone/" + StoneName(n),
                        {StoneName(n), [n, material, size](Transform* parent) {
                             GameObject* stone = GameObject::Create(StoneName(n), parent);
                             const std::vector<Vec2> outline = art::StoneOutline(n, size);
                             auto* sprite = stone->AddComponent<SpriteRenderer>();
                             sprite->shape = Shape::Polygon(outline);
                             sprite->color = kMaterials[material].face;
                             sprite->sortingOrder = 2;
                             auto* shape = stone->AddComponent<PolygonCollider2D>();
                             shape->SetPoints(outline);
                             shape->isTrigger = true;
                             auto* control = stone->AddComponent<StoneControl>();
                             control->Sprite = sprite;
                             control->color_breaking = kMaterials[material].debris;
                             control->Data = &MaterialData(material);
                             return stone;
                         }});
}

void RegisterEffect(const char* path, const char* name, float duration, bool loop, Vec3 scale) {
    Resources::Register(path, {name, [name, duration, loop, scale](Transform* parent) {
                                   GameObject* o = GameObject::Create(name, parent);
                                   o->transform().SetLocalScale(scale);
                                   auto* fx = o->AddComponent<ParticleSystem>();
                                   fx->duration = duration;
                                   fx->SetLooping(loop);
                                   fx->playOnAwake = true;
                                   return o;
                               }});
}

}  // namespace

void RegisterTemplates() {
    for (int n = 1; n <= 20; ++n) RegisterStone(n);

    // A broken drill head left in the ground: a copy of the head, whose contact parts the game removes.
    Resources::Register(std::string("Prefabs/Sink/") + kSink,
                        {kSink, [](Transform* parent) { return BuildDrillHead(kSink, parent); }});

    Resources::Register(std::string("Prefabs/Line/") + kPit, {kPit, [](Transform* parent) {
                                                                  GameObject* pit = GameObject::Create(kPit, parent);
                                                                  auto* line = pit->AddComponent<LineRenderer>();
                                                                  line->color = {0.18f, 0.12f, 0.08f, 1.f};
                                                                  line->sortingOrder = 1;
                                                                  pit->AddComponent<DrilledControl>();
                                                                  return pit;
                                                              }});

    // The oil column that rises up the hole at a victory: its picture hangs below the object's position.
    Resources::Register(std::string("Prefabs/Line/") + kCrude, {kCrude, [](Transform* parent) {
                                                                    GameObject* crude = GameObject::Create(kCrude, parent);
                                                                    GameObject* body = GameObject::Create("Column", &crude->transform());
                                                                    body->transform().SetLocalPosition({0.f, -60.f, 0.f});
                                                                    auto* sprite = body->AddComponent<SpriteRenderer>();
                                                                    sprite->shape = Shape::Rectangle({1.4f, 120.f});
                                                                    sprite->color = art::kOil;
                                                                    sprite->sortingOrder = 3;
                                                                    return crude;
                                                                }});

    Resources::Register(std::string("Prefabs/Tutorial/") + kHand, {kHand, [](Transform* parent) {
                                                                       GameObject* hand = GameObject::Create(kHand, parent);
                                                                       auto* sprite = hand->AddComponent<SpriteRenderer>();
                                                                       sprite->shape = Shape::Ellipse({1.2f, 1.6f});
                                                                       sprite->color = {1.f, 0.86f, 0.74f, 1.f};
                                                                       sprite->sortingOrder = 50;
                                                                       auto* animator = hand->AddComponent<Animator>();
                                                                       static const AnimationSet tap{"HandTap", {{"Animation", 8, 0.5f, true}}};
                                                                       animator->SetAnimationSet(&tap);
                                                                       return hand;
                                                                   }});

    RegisterEffect("Effect/Breaking", kBreaking, 0.65f, false, {1.f, 1.f, 1.f});
    RegisterEffect("Effect/Eruption", kEruption, 2.f, true, {1.f, 1.f, 1.f});
}

std::vector<PoolNameAndNamePrefab> StonePoolTable() {
    std::vector<PoolNameAndNamePrefab> table;
    for (std::size_t i = 0; i < kStonePoolNames.size(); ++i)
        table.emplace_back(kStonePoolNames[i], StoneName(static_cast<int>(i) + 1));
    return table;
}

std::vector<PoolNameAndNamePrefab> PlayerPoolTable() { return {{PoolName::SINK, kSink}}; }

std::vector<PoolNameAndNamePrefab> OtherPoolTable() {
    return {{PoolName::PIT, kPit},
            {PoolName::OIL, kCrude},
            {PoolName::HAND, kHand},
            {PoolName::EFFECT_BREAKING, kBreaking},
            {PoolName::EFFECT_ERUPTION, kEruption}};
}

}  // namespace drill::content
