#include "content/Ui.h"

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace drill::content::ui {

GameObject* CanvasRoot(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<RectTransform>()->sizeDelta = {1080.f, canvas->referenceHeight};
    return root;
}

GameObject* Panel(const std::string& name, Transform& parent, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
    return o;
}

Image* Box(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Color color, bool catchesTaps) {
    auto* image = Panel(name, parent, at, size)->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = catchesTaps;
    return image;
}

Text* Label(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& text, Color color) {
    auto* label = Panel(name, parent, at, size)->AddComponent<Text>();
    label->SetText(text);
    label->color = color;
    return label;
}

Button* ButtonBox(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Color color,
                  const std::string& caption) {
    Image* face = Box(name, parent, at, size, color, true);
    if (!caption.empty()) Label("Caption", face->transform(), {0.f, 0.f}, size, caption);
    return face->gameObject().AddComponent<Button>();
}

}  // namespace drill::content::ui
