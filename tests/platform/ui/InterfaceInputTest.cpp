// Pointer input on the interface: hit testing, click, drag, leave, release, and scripted taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/draw/Screen.h"
#include "platform/ui/script/PointerScript.h"
#include "platform/ui/script/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace drill {
namespace {
constexpr float kDt = 1.f / 60.f;

struct Probe : Component, PointerHandler {
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
    void OnDrag(const PointerEventData&) override { events.push_back("drag"); }
};

class InterfaceInput : public testing::Test {
protected:
    InterfaceInput() {
        Screen::SetSize(540, 960);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({3.f, -40.f, -10.f});  // the canvas follows the camera wherever it is
        camera = cam->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = 10.f;
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    GameObject* Element(const std::string& name, Vec2 at, Vec2 size, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent != nullptr ? parent : &canvas->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }
    Button* MakeButton(const std::string& name, Vec2 at, int& clicks) {
        auto* b = Element(name, at, {200.f, 100.f})->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    Engine engine;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(InterfaceInput, TapOnAButtonClicksItOnce) {
    int clicks = 0;
    MakeButton("BtnPlay", {0.f, -300.f}, clicks);
    ASSERT_TRUE(PointerScript::Ready("BtnPlay"));
    PointerScript::Tap("BtnPlay");
    EXPECT_EQ(clicks, 0) << "input is delivered in the next frame's input phase";
    engine.Step(kDt);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceInput, AButtonIsDrawnPressedWhileHeldUntilReleasedLeftOrHidden) {
    int clicks = 0;
    Button* button = MakeButton("BtnPlay", {0.f, -300.f}, clicks);
    const auto pressFor = [&](const std::function<void()>& end) {
        PointerScript::Press("BtnPlay");
        engine.Step(kDt);
        EXPECT_TRUE(button->pressed());
        end();
        engine.Step(kDt);
        EXPECT_FALSE(button->pressed());
    };
    pressFor([] { PointerScript::Release(); });
    EXPECT_EQ(clicks, 1);
    pressFor([] { PointerScript::Drag("BtnPlay", {0.f, -400.f}); });  // the finger slides off
    PointerScript::Release();
    engine.Step(kDt);
    EXPECT_EQ(clicks, 1) << "released outside: no click";
    pressFor([&] { button->gameObject().SetActive(false); });  // hidden under the finger
}

TEST_F(InterfaceInput, FrontMostElementTakesThePressAndBlocksWhatIsBehind) {
    int behind = 0, front = 0;
    MakeButton("Behind", {0.f, 0.f}, behind);
    MakeButton("Front", {50.f, 0.f}, front);  // later sibling: drawn in front, overlapping
    PointerScript::Tap("Behind");  // the centre of Behind lies under Front
    engine.Step(kDt);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(front, 1);
    EXPECT_FALSE(PointerScript::Ready("Behind"));
    GameObject::Find("Front")->transform().SetAsFirstSibling();
    EXPECT_TRUE(PointerScript::Ready("Behind"));
}

TEST_F(InterfaceInput, ChildrenLieInFrontOfTheirParentAndAHiddenParentHidesItsWholeSubtree) {
    int clicks = 0;
    GameObject* panel = Element("Panel", {0.f, 0.f}, {400.f, 400.f});
    auto* button = Element("Button", {0.f, 0.f}, {100.f, 100.f}, &panel->transform())->AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    EXPECT_TRUE(PointerScript::Ready("Panel/Button")) << "a child is drawn over its parent";

    // A later container that catches nothing itself, with a cover two levels down.
    GameObject* overlay = GameObject::Create("Overlay", &canvas->transform());
    overlay->AddComponent<RectTransform>()->sizeDelta = {400.f, 400.f};
    GameObject* frame = GameObject::Create("Frame", &overlay->transform());
    frame->AddComponent<RectTransform>()->sizeDelta = {400.f, 400.f};
    GameObject* cover = Element("Cover", {0.f, 0.f}, {300.f, 300.f}, &frame->transform());
    EXPECT_FALSE(PointerScript::Ready("Panel/Button")) << "the cover lies in front";
    overlay->SetActive(false);
    EXPECT_TRUE(PointerScript::Ready("Panel/Button")) << "a hidden container hides all below it";
    overlay->SetActive(true);
    cover->SetActive(false);
    EXPECT_TRUE(PointerScript::Ready("Panel/Button")) << "the containers themselves catch nothing";
    cover->SetActive(true);
    cover->transform().SetParent(&button->transform(), false);
    EXPECT_TRUE(PointerScript::Ready("Panel/Button")) << "the cover, now the button's child, passes taps to it";
    PointerScript::Tap("Panel/Button");
    engine.Step(kDt);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceInput, HitTestsSeeWhatChangedSinceTheLastOne) {
    // What a hit test keeps between calls must follow every change of the interface made after it.
    int clicks = 0;
    MakeButton("Target", {0.f, 0.f}, clicks);
    ASSERT_TRUE(PointerScript::Ready("Target"));

    // A new element in front, then one that only gets its graphic afterwards.
    GameObject* cover = Element("Cover", {0.f, 0.f}, {400.f, 400.f});
    EXPECT_FALSE(PointerScript::Ready("Target")) << "a newer sibling covers it";
    GameObject::Destroy(cover);
    EXPECT_TRUE(PointerScript::Ready("Target")) << "the cover is gone";
    GameObject* late = GameObject::Create("Late", &canvas->transform());
    late->AddComponent<RectTransform>()->sizeDelta = {400.f, 400.f};
    EXPECT_TRUE(PointerScript::Ready("Target")) << "a rectangle alone catches nothing";
    late->AddComponent<Image>();
    EXPECT_FALSE(PointerScript::Ready("Target")) << "its graphic, added later, catches the tap";
    late->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(PointerScript::Ready("Target"));

    // A second canvas drawn in front, made after the first hit test; then the cover moves into it.
    auto* front = GameObject::Create("FrontCanvas")->AddComponent<Canvas>();
    front->sortingOrder = 5;
    GameObject* shield = Element("Shield", {0.f, 0.f}, {400.f, 400.f});
    EXPECT_FALSE(PointerScript::Ready("Target")) << "covered in the same canvas";
    shield->transform().SetParent(&front->transform(), false);
    EXPECT_FALSE(PointerScript::Ready("Target")) << "covered from the canvas in front";
    front->sortingOrder = -5;
    EXPECT_TRUE(PointerScript::Ready("Target")) << "that canvas now lies behind";
    front->gameObject().SetActive(false);
    front->sortingOrder = 5;
    EXPECT_TRUE(PointerScript::Ready("Target")) << "an inactive canvas catches nothing";
    front->gameObject().SetActive(true);
    EXPECT_FALSE(PointerScript::Ready("Target"));
}

TEST_F(InterfaceInput, AmongCanvasesOfOneOrderTheOneTheScenesHoldLaterWinsAsTheyMoveAndGo) {
    // The canvases are looked for again only when one may have come, gone or moved between scenes: each of
    // those must still be seen by the next hit test, as must changes made elsewhere between tests.
    const auto cover = [&](Canvas& on, const char* name) { return Element(name, {0.f, 0.f}, {400.f, 400.f}, &on.transform()); };
    GameObject* first = cover(*canvas, "First");
    auto* other = GameObject::Create("OtherCanvas")->AddComponent<Canvas>();
    GameObject* second = cover(*other, "Second");
    const Vec2 centre = EventSystem::ScreenPointOf(*first);
    EXPECT_EQ(EventSystem::Raycast(centre), second) << "the canvas the scene holds later";
    GameObject::Create("Stone")->AddComponent<Image>();  // the world changes: nothing here does
    EXPECT_EQ(EventSystem::Raycast(centre), second);
    GameObject::DontDestroyOnLoad(&canvas->gameObject());  // the persistent scene comes after the others
    EXPECT_EQ(EventSystem::Raycast(centre), first) << "moved to the scene held last";
    GameObject::Destroy(&canvas->gameObject());
    EXPECT_EQ(EventSystem::Raycast(centre), second) << "destroyed";
    auto* third = GameObject::Create("ThirdCanvas")->AddComponent<Canvas>();
    GameObject* late = cover(*third, "Late");
    EXPECT_EQ(EventSystem::Raycast(centre), late) << "made after the last test";
    GameObject::Destroy(third);
    EXPECT_EQ(EventSystem::Raycast(centre), second) << "a canvas removed from a live object";
}

/// The hit's nearest object (itself or an ancestor) with an active and enabled pointer handler.
const GameObject* HandlerFromScratch(const GameObject* hit) {
    for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c.get()) != nullptr) return &t->gameObject();
    return nullptr;
}

/// The hit test as the event system documents it, worked out from scratch on every call: the canvases on
/// active objects by sorting order (scene order among equals), each searched in drawing order, the last
/// element that catches the point winning.
const GameObject* HitFromScratch(const std::vector<Canvas*>& canvasesInSceneOrder, Vec2 screen) {
    std::vector<Canvas*> order;
    for (Canvas* c : canvasesInSceneOrder)
        if (c->gameObject().activeInHierarchy()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const auto catches = [](const GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (dynamic_cast<const PointerHandler*>(c.get()) != nullptr) return true;
            if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g != nullptr && g->raycastTarget()) return true;
        }
        return false;
    };
    const GameObject* hit = nullptr;
    for (Canvas* canvas : order) {
        canvas->SyncToCamera();
        const Vec3 world = canvas->ViewCamera()->ScreenToWorldPoint({screen.x, screen.y, 0.f});
        const GameObject* front = nullptr;
        std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
            const auto* rect = o.GetComponent<RectTransform>();
            if (o.activeInHierarchy() && rect != nullptr && catches(o) && CanvasGroup::BlocksRaycastsAt(o)) {
                const Vec3 centre = o.transform().position();
                const Vec3 scale = o.transform().lossyScale();
                if (std::fabs(world.x - centre.x) <= std::fabs(rect->sizeDelta.x * scale.x) * 0.5f &&
                    std::fabs(world.y - centre.y) <= std::fabs(rect->sizeDelta.y * scale.y) * 0.5f)
                    front = &o;
            }
            for (const Transform* child : o.transform().children()) visit(child->gameObject());
        };
        visit(canvas->gameObject());
        if (front != nullptr) hit = front;
    }
    return hit;
}

TEST_F(InterfaceInput, HitTestsGiveTheAnswerOfAFullSearchWhateverChangesBetweenThem) {
    // Two canvases of overlapping panels, buttons and labels, changed at random between hit tests in every way
    // that moves an answer, and objects made, shown and destroyed outside them; after each change every
    // element's centre and a few other points are tested.
    auto* second = GameObject::Create("SecondCanvas")->AddComponent<Canvas>();
    GameObject* world = GameObject::Create("World");  // objects of the world, under no canvas
    const std::vector<Canvas*> canvases{canvas, second};
    std::mt19937 random(1234);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto place = [&] { return Vec2{static_cast<float>(pick(9) - 4) * 120.f, static_cast<float>(pick(9) - 4) * 120.f}; };
    std::vector<GameObject*> elements;
    const auto make = [&](Transform& parent) {
        GameObject* o = Element("E" + std::to_string(elements.size()), place(), {static_cast<float>(100 + pick(4) * 100),
                                                                                static_cast<float>(100 + pick(4) * 100)},
                                &parent);
        if (pick(3) == 0) o->AddComponent<Probe>();
        if (pick(3) == 0) o->GetComponent<Image>()->SetRaycastTarget(false);
        if (pick(5) == 0) o->AddComponent<CanvasGroup>();
        elements.push_back(o);
    };
    for (int i = 0; i < 24; ++i) make(i < 4 || pick(2) == 0 ? canvases[static_cast<std::size_t>(i % 2)]->transform()
                                                             : elements[static_cast<std::size_t>(pick(static_cast<int>(elements.size())))]->transform());

    using Change = std::function<void(GameObject&)>;
    struct Kind {
        const char* name;
        Change change;
    };
    const Kind kinds[] = {
        {"moved", [&](GameObject& o) { o.GetComponent<RectTransform>()->SetAnchoredPosition(place()); }},
        {"resized", [&](GameObject& o) { o.GetComponent<RectTransform>()->sizeDelta = {float(pick(5)) * 100.f, 300.f}; }},
        {"scaled", [&](GameObject& o) { o.transform().SetLocalScale({0.5f * float(pick(4)), 1.f, 1.f}); }},
        {"shown or hidden", [&](GameObject& o) { o.SetActive(!o.activeSelf()); }},
        {"made see-through or not",
         [&](GameObject& o) { o.GetComponent<Image>()->SetRaycastTarget(!o.GetComponent<Image>()->raycastTarget()); }},
        {"its image switched", [&](GameObject& o) { o.GetComponent<Image>()->SetEnabled(!o.GetComponent<Image>()->enabled()); }},
        {"its handler switched",
         [&](GameObject& o) {
             if (auto* p = o.GetComponent<Probe>()) p->SetEnabled(!p->enabled());
         }},
        {"its group lets taps through or not",
         [&](GameObject& o) {
             if (auto* g = o.GetComponent<CanvasGroup>()) g->blocksRaycasts = !g->blocksRaycasts;
         }},
        {"brought to the back", [&](GameObject& o) { o.transform().SetAsFirstSibling(); }},
        {"moved under another",
         [&](GameObject& o) {
             GameObject* to = elements[static_cast<std::size_t>(pick(static_cast<int>(elements.size())))];
             o.transform().SetParent(to->transform().IsChildOf(o.transform()) ? &canvases[1]->transform() : &to->transform(), false);
         }},
        {"its canvas reordered", [&](GameObject&) { second->sortingOrder = pick(3) - 1; }},
        {"a canvas shown or hidden", [&](GameObject&) { second->gameObject().SetActive(!second->gameObject().activeSelf()); }},
        {"the camera moved", [&](GameObject&) { camera->transform().SetPosition({float(pick(3)), float(pick(3)) - 40.f, -10.f}); }},
        {"the camera zoomed", [&](GameObject&) { camera->orthographicSize = 5.f + 5.f * float(pick(3)); }},
        // Outside the canvases: kept lists stand through it, and must not hide a change that came with it.
        {"the world changed", [&](GameObject& o) {
             GameObject* thing = GameObject::Create("Thing", pick(2) == 0 ? &world->transform() : nullptr);
             thing->AddComponent<RectTransform>()->sizeDelta = {800.f, 800.f};
             thing->AddComponent<Image>();
             world->SetActive(!world->activeSelf());
             if (pick(2) == 0) GameObject::Destroy(thing);
             o.transform().SetLocalPosition(o.transform().localPosition() + Vec3{float(pick(3) - 1) * 60.f, 0.f, 0.f});
         }},
        {"destroyed and replaced",
         [&](GameObject& o) {
             std::erase(elements, &o);
             std::erase_if(elements, [&](GameObject* e) { return e->transform().IsChildOf(o.transform()); });
             GameObject::Destroy(&o);
             make(canvases[static_cast<std::size_t>(pick(2))]->transform());
         }},
    };
    for (int step = 0; step < 600; ++step) {
        const Kind& kind = kinds[pick(static_cast<int>(std::size(kinds)))];
        kind.change(*elements[static_cast<std::size_t>(pick(static_cast<int>(elements.size())))]);
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << kind.name);
        std::vector<Vec2> points;
        for (const GameObject* o : elements) points.push_back(EventSystem::ScreenPointOf(*o));
        for (int i = 0; i < 4; ++i) points.push_back({float(pick(540)), float(pick(960))});
        for (const Vec2 p : points) {
            const GameObject* expected = HitFromScratch(canvases, p);
            ASSERT_EQ(EventSystem::Raycast(p), expected)
                << "at " << p.x << ", " << p.y << ": " << (expected != nullptr ? expected->name() : "nothing");
        }
        for (const GameObject* o : elements) {
            const GameObject* receiver = HandlerFromScratch(HitFromScratch(canvases, EventSystem::ScreenPointOf(*o)));
            const bool expected = o->activeInHierarchy() && CanvasGroup::BlocksRaycastsAt(*o) &&
                                  CanvasGroup::InteractableAt(*o) && receiver != nullptr &&
                                  (receiver == o || receiver->transform().IsChildOf(o->transform()) ||
                                   o->transform().IsChildOf(receiver->transform()));
            ASSERT_EQ(EventSystem::AcceptsTaps(*o), expected) << o->name();
        }
    }
}

TEST_F(InterfaceInput, GroupsAndInteractableFlagsDecideWhoAcceptsTaps) {
    int clicks = 0;
    Button* b = MakeButton("Btn", {0.f, 0.f}, clicks);
    b->interactable = false;
    EXPECT_FALSE(PointerScript::Ready("Btn"));
    PointerScript::Tap("Btn");
    engine.Step(kDt);
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_FALSE(PointerScript::Ready("Btn"));
    group->blocksRaycasts = true;
    b->gameObject().SetActive(false);
    EXPECT_FALSE(PointerScript::Ready("Btn"));
    EXPECT_FALSE(PointerScript::Ready("Missing"));
}

TEST_F(InterfaceInput, DragsAndReleaseGoToThePressedElementAndLeavingIsReportedOnce) {
    GameObject* handle = Element("Control", {0.f, 0.f}, {100.f, 100.f});
    auto* probe = handle->AddComponent<Probe>();
    PointerScript::Press("Control");
    engine.Step(kDt);
    PointerScript::Drag("Control", {0.f, -20.f});  // still inside
    PointerScript::Drag("Control", {0.f, -300.f});  // outside: a drag and the leave
    PointerScript::Drag("Control", {0.f, -400.f});
    engine.Step(kDt);
    PointerScript::Release();
    engine.Step(kDt);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "drag", "drag", "exit", "drag", "up"}))
        << "released outside: no click";
}

TEST_F(InterfaceInput, DragOffsetsAreInInterfaceUnits) {
    GameObject* handle = Element("Control", {0.f, 0.f}, {100.f, 100.f});
    const Vec2 centre = EventSystem::ScreenPointOf(*handle);
    PointerScript::Press("Control");
    PointerScript::Drag("Control", {0.f, -192.f});  // 192 of 1920 units: a tenth of the screen height
    engine.Step(kDt);
    const Vec3 world = camera->ScreenToWorldPoint({centre.x, centre.y - 96.f, 0.f});
    EXPECT_NEAR(world.y, handle->transform().position().y - 2.f, 1e-3f);
}

TEST_F(InterfaceInput, ScriptRunsStepsOnGameTimeAndWaitsForObjects) {
    int clicks = 0;
    std::string error;
    auto runner = ScriptRunner::Parse("# comment\n0.5 tap Btn\n+0.5 await Later\n+0 quit\n", error);
    ASSERT_TRUE(runner) << error;
    MakeButton("Btn", {0.f, 0.f}, clicks);
    for (int i = 0; i < 30; ++i) {  // up to 29/60 s
        runner->Update(engine.time());
        engine.Step(kDt);
    }
    EXPECT_EQ(clicks, 0);
    runner->Update(engine.time());  // 0.5 s
    engine.Step(kDt);
    EXPECT_EQ(clicks, 1);
    for (int i = 0; i < 10; ++i) runner->Update(engine.time() + 0.5 * i);
    EXPECT_EQ(runner->status(), ScriptRunner::Status::Running) << "await holds the script";
    GameObject::Create("Later");
    EXPECT_EQ(runner->Update(engine.time() + 1.0), ScriptRunner::Status::Quit);
}

TEST_F(InterfaceInput, ScriptStepThatNeverBecomesReadyFailsAfterThirtySeconds) {
    std::string error;
    auto runner = ScriptRunner::Parse("1 tap Nowhere\n", error);
    ASSERT_TRUE(runner);
    runner->Update(1.0);
    EXPECT_EQ(runner->Update(30.9), ScriptRunner::Status::Running);
    EXPECT_EQ(runner->Update(31.1), ScriptRunner::Status::Failed);
    EXPECT_NE(runner->failure().find("line 1"), std::string::npos);
    EXPECT_NE(runner->failure().find("Nowhere"), std::string::npos);
}

TEST(ScriptParse, BadLinesNameTheLine) {
    const char* bad[] = {"abc tap X", "1 jump X", "1 tap", "1 drag X 5", "1 ads maybe", "1 release now"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(std::string("0 release\n") + text, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace drill
