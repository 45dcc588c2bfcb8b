#pragma once
// Four reference points of the drilling scene's interface, configured with the scene.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace drill {

class PointConvert : public Component {
public:
    Ref<GameObject> pointMax;
    Ref<GameObject> pointMin;
    Ref<GameObject> PointCenter;
    Ref<GameObject> pointLand;

    /// Does nothing; the interface calls it at the end of its start-up.
    void OnInitialize() {}
};

}  // namespace drill
