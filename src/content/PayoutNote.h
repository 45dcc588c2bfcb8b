#pragma once
// Says why a result popup pays another amount than the run's counter showed ("level reward", "paid by the depth
// reached"): the payout follows the run's outcome, the counter the stones broken. Reads texts only.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {
class Text;
}

namespace drill::content {

class PayoutNote : public Component {
public:
    /// The popup's payout text, and the note under it.
    Ref<Text> gold;
    Ref<Text> note;
    /// Why the payout differs, shown only when it does.
    std::string reason;

    void Update() override;
};

}  // namespace drill::content
