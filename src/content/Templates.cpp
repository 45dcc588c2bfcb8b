/*
 * Builds the drilling scene's spawnable objects in code and pairs pool names with them.
 * RegisterTemplates stores one factory for each resource path; a factory takes a parent, creates a
 * new object under it, adds its components and returns the root. The pool table functions then
 * list the same template names, taken from the same constants or from StoneName, so that a pool
 * entry and its template agree. Stone outlines, sprites and colliders are made inside the
 * factories, each time one runs, while the material data is shared between stones.
 */
#include "content/Templates.h"

#include <array>
#include <string>

#include "content/Art.h"
#include "content/DrillHead.h"
#include "content/HandPicture.h"
#include "content/Layout.h"
#include "content/OilFountain.h"
#include "content/StoneBurst.h"
#include "platform/draw/Animator.h"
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
// The paths "Effect/Breaking" and "Effect/Eruption" are written out where they are registered, so
// changing this constant or the next leaves the path as it was.
constexpr const char* kBreaking = "Breaking";
constexpr const char* kEruption = "Eruption";

// Pads to two digits: 7 gives "Stone-07" and 12 gives "Stone-12". The result serves as object
// name, end of the resource path, sprite name and pool table entry, so a change of format reaches
// all four, picture names included.
std::string StoneName(int n) { return std::string("Stone-") + (n < 10 ? "0" : "") + std::to_string(n); }

// The four materials, five templates each: red clay, coal, grey rock and crystal, with the colour of the chips
// the drill throws while it is inside one.
struct Material {
    StoneScriptable::STONETYPE type;
    // Copied to each stone's color_breaking, from which StoneBurst also tints the chips when the
    // stone breaks.
    Color debris;
};
// The row order is a rule: RegisterStone picks a row by stone number, so stones 1 to 5 take the
// first row and 16 to 20 the last.
constexpr std::array<Material, 4> kMaterials{{
    {StoneScriptable::STONETYPE::BRONE, art::Hex(0xC8694F)},
    {StoneScriptable::STONETYPE::COAL, art::Hex(0x2E2E36)},
    {StoneScriptable::STONETYPE::SLIVER, art::Hex(0xB9C0C8)},
    {StoneScriptable::STONETYPE::DIAMOND, art::Hex(0x9FF0F8)},
}};

// The table is built on the first call and lives until the program exits, so stones can hold plain
// pointers into it. `m` must be below 4; the index is not checked.
const StoneScriptable& MaterialData(std::size_t m) {
    static const std::array<StoneScriptable, 4> data = [] {
        std::array<StoneScriptable, 4> d{};
        // Only NAME is set here; the other fields keep the values StoneScriptable starts with.
        for (std::size_t i = 0; i < d.size(); ++i) d[i].NAME = kMaterials[i].type;
        return d;
    }();
    return data[m];
}

// Numbers run from 1, and each group of five shares a material while growing in size. Stone 8
// gives material 7 / 5 = 1 (coal) and size 1.8 + 0.25 * 2 = 2.3. Keep `n` within 1 to 20: 21 would
// give material 4, past the end of kMaterials.
void RegisterStone(int n) {
    const std::size_t material = static_cast<std::size_t>(n - 1) / 5;
    const float size = 1.8f + 0.25f * static_cast<float>((n - 1) % 5);
    // The factory outlives this call, so the lambda captures its three numbers by value.
    Resources::Register("Prefabs/Stone/" + StoneName(n),
                        {StoneName(n), [n, material, size](Transform* parent) {
                             GameObject* stone = GameObject::Create(StoneName(n), parent);
                             // One outline feeds both the drawn shape and the collider, so what
                             // the drill touches matches what is seen.
                             const std::vector<Vec2> outline = art::StoneOutline(n, size);
                             auto* sprite = stone->AddComponent<SpriteRenderer>();
                             sprite->shape = Shape::Polygon(outline);
                             sprite->sprite = "stone/" + StoneName(n);  // drawn over the outline's box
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

// Callers fill this by position in braces, so reordering the fields changes what their values
// mean.
struct EffectLook {
    float duration;
    bool loop;
    ParticleMotion motion;
    const char* particle;
    float particleSize;
    Color color;
};

// Puts the particle system on the root object and returns that object, so the caller can add
// children and further components to it.
GameObject* MakeEffect(const char* name, Transform* parent, const EffectLook& look) {
    GameObject* o = GameObject::Create(name, parent);
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->duration = look.duration;
    fx->SetLooping(look.loop);
    fx->playOnAwake = true;
    fx->motion = look.motion;
    fx->sprite = look.particle;
    fx->particleSize = look.particleSize;
    // For the breaking effect this is only the starting colour: StoneBurst replaces it with the
    // stone's own once it has found the stone.
    fx->startColor = look.color;
    return o;
}

}  // namespace

void RegisterTemplates() {
    // Twenty stones are four materials times five sizes. StonePoolTable counts by kStonePoolNames
    // instead, so a longer list there would name stones that this loop does not register.
    for (int n = 1; n <= 20; ++n) RegisterStone(n);

    // A broken drill head left in the ground: a copy of the head, whose contact parts the game removes.
    Resources::Register(std::string("Prefabs/Sink/") + kSink,
                        {kSink, [](Transform* parent) { return BuildDrillHead(kSink, parent); }});

    Resources::Register(std::string("Prefabs/Line/") + kPit, {kPit, [](Transform* parent) {
                                                                  GameObject* pit = GameObject::Create(kPit, parent);
                                                                  auto* line = pit->AddComponent<LineRenderer>();
                                                                  line->sprite = "world/pit";  // darker than any layer
                                                                  line->tileLength = 4.f;
                                                                  line->sortingOrder = 1;
                                                                  pit->AddComponent<DrilledControl>();
                                                                  return pit;
                                                              }});

    // The oil column that rises up the hole at a victory: its picture hangs below the object's position.
    Resources::Register(std::string("Prefabs/Line/") + kCrude, {kCrude, [](Transform* parent) {
                                                                    GameObject* crude = GameObject::Create(kCrude, parent);
                                                                    GameObject* body = GameObject::Create("Column", &crude->transform());
                                                                    // The rectangle is 120 tall and its centre lies 60
                                                                    // below the root, so its top edge is at -60 + 60 =
                                                                    // 0, the root's own position. Moving the root
                                                                    // therefore moves the column's head, and the spray,
                                                                    // a child left at the root, stays with it. Change
                                                                    // the height and this offset together.
                                                                    body->transform().SetLocalPosition({0.f, -60.f, 0.f});
                                                                    auto* sprite = body->AddComponent<SpriteRenderer>();
                                                                    sprite->shape = Shape::Rectangle({1.4f, 120.f});
                                                                    sprite->sprite = "world/crude";
                                                                    sprite->sortingOrder = 3;
                                                                    // oil spraying from the column's head as it surges up
                                                                    MakeEffect("Spray", &crude->transform(),
                                                                               {0.8f, true, ParticleMotion::Gusher, "fx/drop", 0.45f,
                                                                                Color::white()});
                                                                    return crude;
                                                                }});

    Resources::Register(std::string("Prefabs/Tutorial/") + kHand, {kHand, [](Transform* parent) {
                                                                       GameObject* hand = GameObject::Create(kHand, parent);
                                                                       auto* sprite = hand->AddComponent<SpriteRenderer>();
                                                                       sprite->shape = Shape::Rectangle({1.6f, 2.55f});
                                                                       sprite->sprite = "ui/hand";
                                                                       sprite->sortingOrder = 50;
                                                                       auto* animator = hand->AddComponent<Animator>();
                                                                       // Static because the animator is given a pointer:
                                                                       // the set has to outlive this call, and all hands
                                                                       // share it.
                                                                       static const AnimationSet tap{"HandTap", {{"Animation", 8, 0.5f, true}}};
                                                                       animator->SetAnimationSet(&tap);
                                                                       hand->AddComponent<HandPicture>();
                                                                       return hand;
                                                                   }});

    // Breaking: the stone cracks and chips fly for the 0.65 s it takes to break.
    Resources::Register("Effect/Breaking", {kBreaking, [](Transform* parent) {
                            // Not looping, so the chips burst once for each time the effect plays.
                            GameObject* o = MakeEffect(kBreaking, parent,
                                                       {0.65f, false, ParticleMotion::Burst, "fx/chip", 0.45f,
                                                        {0.92f, 0.9f, 0.86f, 1.f}});
                            // A child of the effect, so the cracks follow when the pool places it
                            // on a stone.
                            auto* cracks = GameObject::Create("Cracks", &o->transform())->AddComponent<SpriteRenderer>();
                            cracks->shape = Shape::Rectangle({2.2f, 2.2f});
                            cracks->sprite = "fx/cracks";
                            cracks->sortingOrder = 3;
                            // Must sit on the same object as the particle system, because
                            // StoneBurst looks that component up on its own object to colour the
                            // chips.
                            o->AddComponent<StoneBurst>();
                            return o;
                        }});
    // The eruption: a gusher of oil drops over the hole, from the moment the oil is reached.
    Resources::Register("Effect/Eruption", {kEruption, [](Transform* parent) {
                            GameObject* o = MakeEffect(kEruption, parent,
                                                       {2.f, true, ParticleMotion::Gusher, "fx/drop", 0.7f, Color::white()});
                            // the fountain in front of the derrick: from the hole's mouth to two thirds up, clear of the top bar
                            auto* fountain = o->AddComponent<OilFountain>();
                            // Both ends are derived from the grass line, so moving the ground
                            // moves the whole fountain and keeps its height at kGrassThickness +
                            // 7.5.
                            fountain->mouth = layout::kGrassLine;
                            fountain->top = layout::kGrassLine + layout::kGrassThickness + 7.5f;
                            return o;
                        }});
}

// Pairs by position: the first pool name gets "Stone-01", the twelfth "Stone-12". Reordering
// kStonePoolNames therefore changes which size and material a pool name yields.
std::vector<PoolNameAndNamePrefab> StonePoolTable() {
    std::vector<PoolNameAndNamePrefab> table;
    for (std::size_t i = 0; i < kStonePoolNames.size(); ++i)
        table.emplace_back(kStonePoolNames[i], StoneName(static_cast<int>(i) + 1));
    return table;
}

std::vector<PoolNameAndNamePrefab> PlayerPoolTable() { return {{PoolName::SINK, kSink}}; }

// The pool name OIL maps to "Crude" because the object's own name must not contain "Oil", by the
// contact rule at the top.
std::vector<PoolNameAndNamePrefab> OtherPoolTable() {
    return {{PoolName::PIT, kPit},
            {PoolName::OIL, kCrude},
            {PoolName::HAND, kHand},
            {PoolName::EFFECT_BREAKING, kBreaking},
            {PoolName::EFFECT_ERUPTION, kEruption}};
}

}  // namespace drill::content
