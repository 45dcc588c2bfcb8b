#pragma once
// A first-in first-out queue in one growing ring buffer: once it has held its largest number of items it
// never allocates again (a deque frees and allocates blocks as items cycle through it).
#include <cstddef>
#include <utility>
#include <vector>

namespace drill {

template <class T>
class RingQueue {
public:
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] T& front() { return items_[head_]; }
    [[nodiscard]] const T& front() const { return items_[head_]; }
    /// The item `i` places behind the front.
    [[nodiscard]] const T& operator[](std::size_t i) const { return items_[(head_ + i) % items_.size()]; }

    /// Iterates from the front (oldest) to the back.
    class const_iterator {
    public:
        const_iterator(const RingQueue* q, std::size_t i) : q_(q), i_(i) {}
        const T& operator*() const { return (*q_)[i_]; }
        const T* operator->() const { return &(*q_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const RingQueue* q_;
        std::size_t i_;
    };
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size_}; }

    void push_back(T item) {
        if (size_ == items_.size()) Grow();
        items_[(head_ + size_) % items_.size()] = std::move(item);
        ++size_;
    }
    /// Makes room for `capacity` items, so that the queue allocates nothing until it holds more.
    void reserve(std::size_t capacity) {
        if (capacity > items_.size()) Resize(capacity);
    }
    [[nodiscard]] std::size_t capacity() const { return items_.size(); }
    void pop_front() {
        items_[head_] = T{};
        head_ = (head_ + 1) % items_.size();
        --size_;
    }

private:
    void Grow() { Resize(items_.empty() ? 8 : items_.size() * 2); }
    void Resize(std::size_t capacity) {
        std::vector<T> bigger(capacity);
        for (std::size_t i = 0; i < size_; ++i) bigger[i] = std::move(items_[(head_ + i) % items_.size()]);
        items_ = std::move(bigger);
        head_ = 0;
    }
    std::vector<T> items_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace drill
