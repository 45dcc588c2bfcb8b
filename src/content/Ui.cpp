/*
 * Builds interface elements in layers, each builder starting from a simpler one. Panel makes the
 * placed rectangle, Box adds an image to it, and Card and Icon dress up a Box; Label adds text to
 * a Panel, and ButtonBox joins a Box, a Label and a Button. Most return the component the caller
 * is likely to adjust next, and no state is kept between calls.
 */
#include "content/Ui.h"

#include "content/Art.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace drill::content::ui {

// The root has no parent. Its width is fixed at 1080, while the height is read from the canvas,
// which is why the canvas is added first.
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
    // Set either way, so the result does not depend on the image's default.
    image->SetRaycastTarget(catchesTaps);
    return image;
}

Image* Card(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Color color, bool catchesTaps) {
    Image* card = Box(name, parent, at, size, color, catchesTaps);
    card->cornerRadius = art::kRadius;
    card->shadow = true;
    return card;
}

// Leaves `catchesTaps` at false, so an icon laid over a button does not block it.
Image* Icon(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& sprite) {
    Image* icon = Box(name, parent, at, size, Color::white());
    icon->sprite = sprite;
    return icon;
}

Text* Label(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& text, Color color,
            bool onScene) {
    auto* label = Panel(name, parent, at, size)->AddComponent<Text>();
    label->SetText(text);
    label->color = color;
    // This switches only the outline; the colour remains the one passed in, white by default.
    label->outline = onScene;
    return label;
}

Text* Caption(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& text, Color color) {
    Text* label = Label(name, parent, at, size, text, color);
    label->font = TextFont::Plain;
    return label;
}

Button* ButtonBox(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Look look, const std::string& caption) {
    Color face = art::kButton;
    Color text = Color::white();
    switch (look) {
        case Look::Primary: break;
        case Look::Video: face = art::kButtonAds; break;
        // The face is fully transparent but still exists, since the image is what catches the
        // taps.
        case Look::Link: face = {1.f, 1.f, 1.f, 0.f}; text = art::kTextMuted; break;
        case Look::Light: face = art::kPanelLight; text = art::kText; break;
    }
    Image* image = Box(name, parent, at, size, face, true);
    if (look != Look::Link) {
        // Half the height rounds the ends fully: a 96 by 96 light button gets radius 48, a circle.
        image->cornerRadius = look == Look::Light ? size.y * 0.5f : art::kRadius;
        image->edge = 12.f;
        image->shadow = look != Look::Light;
    }
    if (!caption.empty()) {
        // The text box is smaller than the face: a 400 by 120 button leaves 360 by 84. A captioned
        // button must be wider than 40 and taller than 36, or this size is not positive.
        Text* label = Label("Caption", image->transform(), {0.f, look == Look::Link ? 0.f : 6.f},
                            {size.x - 40.f, size.y - 36.f}, caption, text, look == Look::Primary || look == Look::Video);
        label->fontSize = 0.7f;
    }
    return image->gameObject().AddComponent<Button>();
}

}  // namespace drill::content::ui
