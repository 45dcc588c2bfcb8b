// GAME: the drilling scene. The world (ground layers, grass, oil, the rig with its drill string and head), the
// camera, the per-scene services, and the in-game interface (GameHud.cpp).
#include <string>

#include "content/Art.h"
#include "content/DrillHead.h"
#include "content/GameContent.h"
#include "content/Layout.h"
#include "content/ScreenShake.h"
#include "content/Templates.h"
#include "drilling/AnimatorCache.h"
#include "drilling/CameraTracking.h"
#include "drilling/GameManager.h"
#include "drilling/PlayerManager.h"
#include "drilling/SoftLockGuard.h"
#include "frame/SceneInvocation.h"
#include "platform/contacts/BoxCollider2D.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "world/GeoControl.h"
#include "world/GroundDepth.h"
#include "world/PoolByID.h"
#include "world/PoolManager.h"

namespace drill::content {
namespace {
using namespace layout;

/// A strip of ground across the level, its picture repeated every `tile` units.
GameObject* Block(const std::string& name, Transform& parent, float top, float height, const std::string& picture,
                  float tile, int order) {
    GameObject* block = GameObject::Create(name, &parent);
    block->transform().SetPosition({kGroundCentreX, top - height * 0.5f, 0.f});
    auto* sprite = block->AddComponent<SpriteRenderer>();
    sprite->shape = Shape::Rectangle({kGroundWidth, height});
    sprite->sprite = picture;
    sprite->tileWidth = tile;
    sprite->sortingOrder = order;
    auto* shape = block->AddComponent<BoxCollider2D>();
    shape->SetSize({kGroundWidth, height});
    shape->isTrigger = true;
    return block;
}

GroundDepth* BuildGround() {
    GameObject* layers = GameObject::Create("Environment-Layer");
    auto* ground = layers->AddComponent<GroundDepth>();
    ground->grassLine = kGrassLine;
    const float layerHeight = (kGrassLine - kOilTop) / static_cast<float>(kLayerCount);
    for (int n = 1; n <= kLayerCount; ++n) {
        const float top = kGrassLine - layerHeight * static_cast<float>(n - 1);
        GameObject* layer = Block("Layer-" + std::to_string(n), layers->transform(), top, layerHeight,
                                  "world/layer-" + std::to_string(n), layerHeight, 0);
        auto* geo = layer->AddComponent<GeoControl>();
        geo->Sprite = layer->GetComponent<SpriteRenderer>();
        geo->index = n - 1;  // the first layer has divisor 1 at level 1; deeper layers are slower
        ground->layers.emplace_back(layer);
    }
    Block("Grass", layers->transform(), kGrassLine + kGrassThickness, kGrassThickness, "world/grass",
          kGrassThickness * 200.f / 60.f, 1);
    ground->oil = Block("Oil", layers->transform(), kOilTop, kOilThickness, "world/oil", kOilThickness, 1);
    ground->oilThickness = kOilThickness;
    ground->headReach = kHeadReach;
    GameObject::Create("Environment-Stone");
    GameObject::Create("Sinks");
    return ground;
}

GameObject* BuildRig() {
    GameObject* rig = GameObject::Create("Player");
    rig->transform().SetPosition({0.f, kRigY, 0.f});
    // The derrick stands on its base at the grass, its crown over the string's rest position.
    auto* tower = GameObject::Create("Tower", &rig->transform())->AddComponent<SpriteRenderer>();
    const float base = kGrassLine + kGrassThickness - kRigY;
    tower->shape = Shape::Polygon({{-3.4f, base}, {3.4f, base}, {3.4f, base + 15.f}, {-3.4f, base + 15.f}});
    tower->sprite = "rig/derrick";
    tower->sortingOrder = 4;

    GameObject* counterSink = GameObject::Create("CounterSink", &rig->transform());
    counterSink->transform().SetPosition({0.f, kCounterSinkY, 0.f});
    GameObject* pipe = GameObject::Create("Pipe", &counterSink->transform());
    pipe->transform().SetLocalPosition({0.f, -kHeadBelowString * 0.5f + 10.f, 0.f});
    auto* pipeSprite = pipe->AddComponent<SpriteRenderer>();
    pipeSprite->shape = Shape::Rectangle({0.5f, kHeadBelowString + 20.f});
    pipeSprite->sprite = "rig/string";
    pipeSprite->sortingOrder = 5;

    GameObject* head = BuildDrillHead("Sink", &counterSink->transform());
    head->transform().SetLocalPosition({0.f, -kHeadBelowString, 0.f});

    auto* player = rig->AddComponent<PlayerManager>();
    player->sink = head;
    player->counterSink = counterSink;
    return rig;
}

void BuildAnimatorCache() {
    auto* cache = GameObject::Create("AnimatorCache")->AddComponent<AnimatorCache>();
    // Four looks of the head by drill level: sharp bits for levels 1-3 and 7-9, square ones for 4-6 and 10-12.
    for (int i = 0; i < 4; ++i) {
        AnimatorCache::Data d;
        d.index = i;
        d.max_level = 3 * (i + 1);
        d.type = i % 2 == 0 ? DRILLEDTYPE::SHARP : DRILLEDTYPE::SQUARE;
        d.animator.name = "Drill-" + std::to_string(i + 1);
        d.animator.states = {{"Animation", 6, 0.3f - 0.05f * static_cast<float>(i), true}, {"None", 1, 1.f, true}};
        cache->animators.push_back(std::move(d));
    }
}

void BuildServices(GroundDepth& ground) {
    GameObject* pool = GameObject::Create("PoolManager");
    auto* pm = pool->AddComponent<PoolManager>();
    pm->stonePool = StonePoolTable();
    pm->playerPool = PlayerPoolTable();
    pm->otherPool = OtherPoolTable();
    pool->AddComponent<PoolByID>();

    GameObject* oil = GameObject::Create("PointOil");
    // The head's centre when its tip touches the oil: the depth shown reaches the full depth at the contact.
    oil->transform().SetPosition({0.f, kOilTop + kHeadReach, 0.f});
    GameObject* grass = GameObject::Create("PointGrass");
    grass->transform().SetPosition({0.f, kGrassLine, 0.f});
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->pointOil = oil;
    gm->pointGrass = grass;
    gm->ground = &ground;
    ground.pointOil = oil;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0.f, kCameraY, kCameraZ});
    auto* camera = cam->AddComponent<Camera>();
    camera->isMain = true;
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = art::kSky;
    camera->backgroundSprite = "world/sky";
    cam->AddComponent<CameraTracking>();
    cam->AddComponent<ScreenShake>();  // after the follower: it pushes the view only once the camera has moved
}

}  // namespace

void BuildGameScene(Scene&) {
    GroundDepth* ground = BuildGround();
    BuildRig();
    BuildAnimatorCache();
    BuildServices(*ground);
    BuildGameHud();
    GameObject::Create("SceneInvocation")->AddComponent<GameSceneInvocation>();
    GameObject::Create("SoftLockGuard")->AddComponent<SoftLockGuard>();
}

}  // namespace drill::content
