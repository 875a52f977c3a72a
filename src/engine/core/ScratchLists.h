#pragma once
// Reusable lists for work done every frame that may nest (a callback inside the work starting
// the same work again): each level of nesting borrows a list of its own, and every list keeps
// its storage for the next time, so the work needs no heap allocation once the lists have grown.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchLists {
public:
    /// One borrowed list, empty when borrowed and emptied again when the lease ends.
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Take()) {}
        ~Lease() {
            list_.clear();
            --owner_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() const { return list_; }
        std::vector<T>* operator->() const { return &list_; }

    private:
        ScratchLists& owner_;
        std::vector<T>& list_;
    };

    /// The list of the next nesting level; the lease must end before this object does.
    Lease Borrow() { return Lease(*this); }

    /// Makes the lists of the first `levels` nesting levels ready, each with room for
    /// `capacity` items, so that even the first borrows take nothing from the heap. Call it
    /// while nothing is borrowed.
    void Reserve(size_t levels, size_t capacity) {
        while (lists_.size() < levels) lists_.push_back(std::make_unique<std::vector<T>>());
        for (size_t i = 0; i < levels; ++i) lists_[i]->reserve(capacity);
    }

private:
    std::vector<T>& Take() {
        // Lists are held by pointer so that a deeper level growing the outer vector leaves the
        // lists already lent where they are.
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
        return *lists_[depth_++];
    }

    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    size_t depth_ = 0;
};

}  // namespace engine
