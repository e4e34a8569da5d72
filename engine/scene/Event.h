#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace sd {

// A multicast callback. Subscribers are keyed by an owner pointer so they can remove themselves
// (`onScoreChange.remove(this)`), even while the event is being raised: a removed subscriber is not
// called again, one added during a raise is called from the next raise on.
template <typename... Args> class Event {
public:
    void add(const void* owner, std::function<void(Args...)> fn) {
        subscribers_.push_back(Subscriber{owner, std::move(fn), true});
    }
    void remove(const void* owner) {
        for (Subscriber& s : subscribers_)
            if (s.owner == owner) s.live = false;
        if (raising_ == 0) compact();
    }
    void clear() {
        for (Subscriber& s : subscribers_)
            s.live = false;
        if (raising_ == 0) compact();
    }
    std::size_t size() const {
        return std::size_t(
            std::count_if(subscribers_.begin(), subscribers_.end(), [](auto& s) { return s.live; }));
    }

    void operator()(Args... args) {
        ++raising_;
        std::size_t n = subscribers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!subscribers_[i].live) continue;
            auto fn = subscribers_[i].fn; // the vector may grow during the call
            fn(args...);
        }
        if (--raising_ == 0) compact();
    }

private:
    struct Subscriber {
        const void* owner;
        std::function<void(Args...)> fn;
        bool live;
    };
    void compact() {
        std::erase_if(subscribers_, [](const Subscriber& s) { return !s.live; });
    }

    std::vector<Subscriber> subscribers_;
    int raising_ = 0;
};

} // namespace sd
