#pragma once
// An event without arguments, with subscribe and unsubscribe.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace drill {

/// Frame-loop thread only. Listeners run in subscription order. A raise calls the list as it stood when the
/// raise began, so listeners may subscribe or unsubscribe while it runs. A listener given an owner is skipped
/// (and dropped) once its owner has been destroyed.
class ActionEvent {
public:
    /// Identifies one subscription, for Unsubscribe. 0 is never handed out.
    using Token = std::uint64_t;

    /// Adds `listener` (ignored when empty) and returns its token; with `owner` it lives only as long as it.
    Token Subscribe(std::function<void()> listener, const Object* owner = nullptr);
    /// Removes the subscription with this token; an unknown token changes nothing.
    void Unsubscribe(Token token);
    /// Calls every listener whose owner (if any) is alive.
    void Invoke() const;
    /// True when nobody is subscribed.
    [[nodiscard]] bool empty() const { return listeners_ == nullptr || listeners_->empty(); }
    /// Number of subscriptions, dead owners included until the next change.
    [[nodiscard]] std::size_t size() const { return listeners_ != nullptr ? listeners_->size() : 0; }

private:
    struct Entry {
        Token token = 0;
        ObjectId owner{};
        std::shared_ptr<const std::function<void()>> call;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> listeners_;
    Token next_ = 1;
};

}  // namespace drill
