/*
 * Assembles the drill head as one object tree: a parent carrying the collar picture, trigger
 * outline, body and animator, with children for the two bit looks and the two particle effects.
 * BuildDrillHead makes the parent first, since the children hang from its transform, then hands
 * each child to the PlayerSinkManager on that parent. Both looks start inactive, so a fresh head
 * shows no bit until one is switched on.
 */
#include "content/DrillHead.h"

#include "content/Art.h"
#include "drilling/PlayerSinkManager.h"
#include "platform/draw/Animator.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/contacts/PolygonCollider2D.h"
#include "platform/contacts/Rigidbody2D.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill::content {
namespace {
/// A box from `lo` to `hi` in the head's units: where a picture is drawn.
Shape Box(Vec2 lo, Vec2 hi) { return Shape::Polygon({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}); }

/// One of the two bit looks: three pictures of a turning bit, stepped by the head's animator.
GameObject* Look(const char* name, Transform& head, Shape shape, const char* picture) {
    GameObject* o = GameObject::Create(name, &head);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->shape = std::move(shape);
    sprite->sprite = picture;
    sprite->frames = 3;
    sprite->sortingOrder = 6;
    o->SetActive(false);
    return o;
}

ParticleSystem* Effect(const char* name, Transform& head, Vec3 at, float duration, ParticleMotion motion,
                       const char* picture, float size) {
    GameObject* o = GameObject::Create(name, &head);
    o->transform().SetLocalPosition(at);
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->duration = duration;
    fx->motion = motion;
    fx->sprite = picture;
    fx->particleSize = size;
    return fx;
}
}  // namespace

GameObject* BuildDrillHead(const std::string& name, Transform* parent) {
    GameObject* head = GameObject::Create(name, parent);
    auto* picture = head->AddComponent<SpriteRenderer>();
    picture->shape = Box({-0.6f, -0.3f}, {0.6f, 0.5f});  // the collar; the bit look hangs below it
    picture->sprite = "drill/head";
    picture->sortingOrder = 5;
    head->AddComponent<PolygonCollider2D>()->SetPoints(art::DrillHeadOutline());
    head->GetComponent<PolygonCollider2D>()->isTrigger = true;
    head->AddComponent<Rigidbody2D>();
    head->AddComponent<Animator>();

    auto* sinkManager = head->AddComponent<PlayerSinkManager>();
    // Both looks reach up to y = -0.25 while the collar ends at -0.3, so the pictures overlap by
    // 0.05 and leave no gap. The contact outline ends at -0.9, so the sharp picture runs 0.45
    // below it.
    sinkManager->drillSharp = Look("DrillSharp", head->transform(), Box({-0.45f, -1.35f}, {0.45f, -0.25f}), "drill/sharp");
    sinkManager->drillSquare = Look("DrillSquare", head->transform(), Box({-0.5f, -1.f}, {0.5f, -0.25f}), "drill/square");
    sinkManager->effect_smoke =
        Effect("Smoke", head->transform(), {0.f, 0.6f, 0.f}, 1.f, ParticleMotion::Smoke, "fx/puff", 0.9f);
    sinkManager->effect_smoke->startColor = {0.85f, 0.85f, 0.88f, 1.f};
    ParticleSystem* falling =
        Effect("Falling", head->transform(), {0.f, -0.8f, 0.f}, 0.8f, ParticleMotion::Fall, "fx/chip", 0.35f);
    falling->SetLooping(true);
    sinkManager->effect_falling = falling;
    sinkManager->effect_falling_renderer = falling;
    // Appended in layer order, starting at 1: DebrisColor raises (n - 1) / 9 to a fractional
    // power, which gives NaN for n = 0.
    for (int n = 1; n <= 10; ++n) sinkManager->array_color_on_environments.push_back(art::DebrisColor(n));
    return head;
}

}  // namespace drill::content
