/*
 * Registers the object templates, then gives the engine its ordered list of scene names and
 * builder functions; MODEL_1 and MODEL_2 share one builder.
 */
#include "content/GameContent.h"

#include "content/Templates.h"

#include "platform/Engine.h"
#include "scenes/SceneName.h"

namespace drill::content {

void InstallGameContent(Engine& engine) {
    RegisterTemplates();
    // The order must match the SceneName values.
    engine.SetBuildList({
        {"INIT", BuildInitScene},
        {"MAIN", BuildMainScene},
        {"GAME", BuildGameScene},
        {"MODEL_1", BuildMapScene},
        {"MODEL_2", BuildMapScene},
    });
}

}  // namespace drill::content
