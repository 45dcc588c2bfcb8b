#pragma once
// Says why a result popup pays another amount than the run's pill showed ("level reward", "paid by the depth
// reached"), should they ever differ. Reads texts only.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {
class Text;
}

namespace drill::content {

class PayoutNote : public Component {
public:
    /// The popup's payout text, the note under it, and the pill's number it is compared with.
    Ref<Text> gold;
    Ref<Text> counter;
    Ref<Text> note;
    /// Why the payout differs, shown only when it does.
    std::string reason;

    void Update() override;
};

}  // namespace drill::content
