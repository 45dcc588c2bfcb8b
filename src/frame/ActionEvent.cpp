/*
 * Keeps the listeners in a shared list that is replaced and not edited. Subscribe and Unsubscribe
 * build a new list and swap it in, while Invoke holds on to the one it started with, which is
 * freed once nobody uses it.
 */
#include "frame/ActionEvent.h"

#include <algorithm>
#include <utility>

namespace drill {

ActionEvent::Token ActionEvent::Subscribe(std::function<void()> listener, const Object* owner) {
    // Token 0 tells the caller that nothing was added, and Unsubscribe ignores it.
    if (!listener) return 0;
    auto next = std::make_shared<List>();
    if (listeners_ != nullptr) {
        next->reserve(listeners_->size() + 1);
        // Copying is the moment to drop listeners whose owners are gone.
        for (const Entry& e : *listeners_)
            if (e.owner.IsNull() || ObjectIdPool::Instance().Lookup(e.owner) != nullptr) next->push_back(e);
    }
    const Token token = next_++;
    // A listener without an owner stores a null id, which the liveness checks treat as always
    // alive.
    next->push_back(Entry{token, owner != nullptr ? owner->id() : ObjectId{},
                          std::make_shared<const std::function<void()>>(std::move(listener))});
    listeners_ = std::move(next);
    return token;
}

void ActionEvent::Unsubscribe(Token token) {
    if (listeners_ == nullptr || token == 0) return;
    const auto found =
        std::find_if(listeners_->begin(), listeners_->end(), [token](const Entry& e) { return e.token == token; });
    if (found == listeners_->end()) return;
    auto next = std::make_shared<List>();
    next->reserve(listeners_->size() - 1);
    for (const Entry& e : *listeners_)
        if (e.token != token && (e.owner.IsNull() || ObjectIdPool::Instance().Lookup(e.owner) != nullptr))
            next->push_back(e);
    listeners_ = std::move(next);
}

void ActionEvent::Invoke() const {
    // Hold the list as it stands: listeners may replace `listeners_` while they run.
    const std::shared_ptr<const List> snapshot = listeners_;
    if (snapshot == nullptr) return;
    for (const Entry& e : *snapshot)
        if (e.owner.IsNull() || ObjectIdPool::Instance().Lookup(e.owner) != nullptr) (*e.call)();
}

}  // namespace drill
