#pragma once
// Event<A...>: a list of subscribers called in subscription order. Subscribing or
// unsubscribing while the event is being emitted takes effect for the next emit.
#include <functional>
#include <utility>
#include <vector>

namespace vornask {

template <class... A> class Event {
public:
    using Token = int;

    Token Subscribe(std::function<void(A...)> handler) {
        mHandlers.push_back({++mNextToken, std::move(handler)});
        return mNextToken;
    }
    void Unsubscribe(Token token) {
        std::erase_if(mHandlers, [token](const Entry& e) { return e.token == token; });
    }
    void Emit(A... args) const {
        auto snapshot = mHandlers;
        for (const auto& entry : snapshot) entry.handler(args...);
    }
    std::size_t Count() const { return mHandlers.size(); }

private:
    struct Entry {
        Token token;
        std::function<void(A...)> handler;
    };
    std::vector<Entry> mHandlers;
    Token mNextToken = 0;
};

} // namespace vornask
