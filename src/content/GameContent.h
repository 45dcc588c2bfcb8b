#pragma once
// What a phone engine keeps in scene and asset files: the five scenes built in code, and the object templates.
#include <string>

#include "platform/core/Math.h"

namespace drill {
class ButtonUpgrade;
class Engine;
class Scene;
class Transform;
}

namespace drill::content {

/// Puts INIT, MAIN, GAME, MODEL_1 and MODEL_2 in the build list at their `SceneName` indices and registers
/// every object template.
void InstallGameContent(Engine& engine);

void BuildInitScene(Scene& scene);
void BuildMainScene(Scene& scene);
void BuildGameScene(Scene& scene);
void BuildMapScene(Scene& scene);
/// The drilling scene's interface (part of BuildGameScene).
void BuildGameHud();
/// An upgrade button as a card: the part's icon and name, its level, and the price on a tag.
ButtonUpgrade* UpgradeCard(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& caption,
                           const std::string& icon);

}  // namespace drill::content
