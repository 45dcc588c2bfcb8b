#pragma once
// What a phone engine keeps in scene and asset files: the five scenes built in code, and the object templates.
namespace drill {
class Engine;
class Scene;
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

}  // namespace drill::content
