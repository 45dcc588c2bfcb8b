#include "content/DrillHead.h"

#include "content/Art.h"
#include "drilling/PlayerSinkManager.h"
#include "platform/draw/Animator.h"
#include "platform/Engine.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/contacts/Rigidbody2D.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill::content {
namespace {
GameObject* Look(const char* name, Transform& head, Shape shape, Color color) {
    GameObject* o = GameObject::Create(name, &head);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->shape = std::move(shape);
    sprite->color = color;
    sprite->sortingOrder = 6;
    o->SetActive(false);
    return o;
}

ParticleSystem* Effect(const char* name, Transform& head, Vec3 at, float duration) {
    GameObject* o = GameObject::Create(name, &head);
    o->transform().SetLocalPosition(at);
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->duration = duration;
    return fx;
}
}  // namespace

GameObject* BuildDrillHead(const std::string& name, Transform* parent) {
    GameObject* head = GameObject::Create(name, parent);
    auto* picture = head->AddComponent<SpriteRenderer>();
    picture->shape = Shape::Polygon(art::DrillHeadOutline());
    picture->color = art::kSteel;
    picture->sortingOrder = 5;
    head->AddComponent<PolygonCollider2D>()->SetPoints(art::DrillHeadOutline());
    head->GetComponent<PolygonCollider2D>()->isTrigger = true;
    head->AddComponent<Rigidbody2D>();
    head->AddComponent<Animator>();

    auto* sinkManager = head->AddComponent<PlayerSinkManager>();
    sinkManager->drillSharp = Look("DrillSharp", head->transform(), Shape::Polygon({{-0.3f, -0.6f}, {0.3f, -0.6f}, {0.f, -1.3f}}), art::kSteel);
    sinkManager->drillSquare = Look("DrillSquare", head->transform(), Shape::Rectangle({0.7f, 0.5f}), art::kSteel);
    sinkManager->effect_smoke = Effect("Smoke", head->transform(), {0.f, 0.6f, 0.f}, 1.f);
    ParticleSystem* falling = Effect("Falling", head->transform(), {0.f, -0.8f, 0.f}, 0.8f);
    falling->SetLooping(true);
    sinkManager->effect_falling = falling;
    sinkManager->effect_falling_renderer = falling;
    for (int n = 1; n <= 10; ++n) sinkManager->array_color_on_environments.push_back(art::DebrisColor(n));
    return head;
}

}  // namespace drill::content
