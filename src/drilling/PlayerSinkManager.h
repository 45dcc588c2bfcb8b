#pragma once
// The drill head: its contact shape, animation, bit looks, heat tint, smoke and falling-debris effects.
#include <string_view>
#include <vector>

#include "drilling/DRILLEDTYPE.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

class Animator;
class Collider2D;
class GameObject;
class ParticleSystem;
class PlayerManager;
class SpriteRenderer;
class Transform;
struct AnimationSet;

/// Sits on the drill head at the lower end of the drill string. Every trigger contact of the head goes to the
/// run controller's contact rules first, then sets the debris colour from the touched object's name.
class PlayerSinkManager : public Component {
public:
    /// Heat ratio above which the smoke plays.
    static constexpr float kSmokeRatio = 0.65f;

    /// The run controller; found on the first frame.
    Ref<drill::PlayerManager> PlayerManager;
    /// Scene value: look of the sharp bit.
    Ref<GameObject> drillSharp;
    /// Scene value: look of the square bit.
    Ref<GameObject> drillSquare;
    /// The head's animation player ("Animation", "None"); taken from the own object at creation.
    Ref<drill::Animator> Animator;
    /// The head's picture, tinted by heat; taken from the own object at creation.
    Ref<SpriteRenderer> imageTemp;
    /// Scene value: smoke of an overheating drill.
    Ref<ParticleSystem> effect_smoke;
    /// Scene value: debris falling from the drilled ground.
    Ref<ParticleSystem> effect_falling;
    /// Scene value: the renderer of `effect_falling`, whose material colour is the debris colour. When left
    /// unset it is `effect_falling` itself (the engine keeps the material colour on the effect).
    Ref<ParticleSystem> effect_falling_renderer;
    /// The heat tint; only green and blue change.
    Color tempDefault{1.f, 1.f, 1.f, 1.f};
    /// Scene value: debris colour per ground layer, entry n − 1 for "Layer-n" (10 entries).
    std::vector<Color> array_color_on_environments;
    /// The head's contact shape (trigger); taken from the own object at creation.
    Ref<Collider2D> collider;
    /// Heat ratio above which the tint starts.
    float start_change_color = 0.4f;
    /// Steepness of the tint.
    float scale_temper_color = 1.25f;
    /// Own transform, cached on first use of GetTransform.
    Transform* trans = nullptr;
    /// Bit shape of the loaded animation set.
    DRILLEDTYPE type = DRILLEDTYPE::NULL_;
    /// Debris colour of the ground layer last entered.
    Color save_color{0.f, 0.f, 0.f, 0.f};

    // --- hooks ---
    /// Takes the animation player, picture and contact shape of its object; stops smoke and debris.
    void Awake() override;
    /// Finds the run controller.
    void Start() override;
    /// Contact rules of the run controller, then the debris colour by layer and by stone.
    void OnTriggerEnter2D(GameObject& other) override;
    /// Leaving a stone gives the debris the layer colour back.
    void OnTriggerExit2D(GameObject& other) override;
    /// Solid contacts mean nothing to the head.
    void OnCollisionEnter2D(GameObject& other) override;

    // --- operations ---
    /// Plays the animation state "Animation".
    void ActiveAnimator();
    /// Plays the animation state "None".
    void UnactiveAnimator();
    /// Replaces the animation set (copied; nullptr leaves none).
    void InitializedAnimtor(const AnimationSet* set);
    /// Sets the bit shape.
    void SetTypeDrilled(DRILLEDTYPE drilledType);
    /// Hides both bit looks; with `isActive` shows the sharp one for SHARP, else the square one.
    void ActiveSinkonLand(bool isActive);
    /// Switches the contact shape on.
    void EnableCollder();
    /// Switches the contact shape off and stops the debris (with its children) if it plays.
    void DisableCollider();
    /// Heat tint and smoke for `temp` = heat ÷ heat limit (0 … 1). 0 gives a white head and no new smoke.
    void SetColorTempDrill(float temp);
    /// The head's own transform, cached on first use.
    Transform& GetTransform();

    /// Debris colour by the exact layer name ("Layer-1" starts the debris, "Oil" stops it).
    void CheckingLayerEnvironment(std::string_view objectName);
    /// Inside a stone the debris takes the stone's breaking colour.
    void CheckingStoneEnviroment(GameObject& other);
    /// Leaving a stone: the debris takes `save_color` again.
    void CheckingExitStoneEnvironment(std::string_view objectName);

private:
    /// The particle system whose material colour is the debris colour.
    [[nodiscard]] ParticleSystem* DebrisRenderer() const;
    void SetDebrisColor(Color color) const;
};

}  // namespace drill
