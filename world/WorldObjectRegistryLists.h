// The registry's lists (objects of a game entry, found, kill and delete lists, triggers and their
// targets): vectors that stay valid while they are walked and changed from inside the walk.
// A walk visits items appended while it runs; an item removed during a walk is emptied in place
// (never visited afterwards, never read again) and the holes are closed when the outermost walk
// ends. Items are pointer-like (`get()`, testable as bool); counted pointers keep their object
// alive for the step that visits it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class StableList {
public:
    using Key = decltype(std::declval<const T&>().get());

    // Number of live items.
    size_t size() const { return items_.size() - holes_; }
    bool empty() const { return size() == 0; }
    bool walking() const { return walking_ > 0; }
    // Raised by every change of the members (appends and removals).
    uint64_t version() const { return version_; }

    bool contains(Key key) const {
        if (!key) return false;
        for (const T& item : items_)
            if (item && item.get() == key) return true;
        return false;
    }
    // The first live item, null when there is none.
    Key front() const {
        for (const T& item : items_)
            if (item) return item.get();
        return Key{};
    }
    void push_back(T item) {
        if (!item) return;
        items_.push_back(std::move(item));
        ++version_;
    }
    // Appends unless an item with the same key is already there; true when appended.
    bool push_back_unique(T item) {
        if (!item || contains(item.get())) return false;
        items_.push_back(std::move(item));
        ++version_;
        return true;
    }
    // Removes the first item with that key; true when one was there. An item that dies with its
    // removal dies after the list is whole again (its destructor may reach the list).
    bool remove(Key key) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] && items_[i].get() == key) {
                T dying = take_at(i);
                return true;
            }
        return false;
    }
    // Removes every item with that key; answers how many.
    size_t remove_all(Key key) {
        return remove_if([key](const T& item) { return item.get() == key; });
    }
    // Removes the items the predicate chooses (it sees live items only).
    template <class Pred>
    size_t remove_if(Pred pred) {
        std::vector<T> dying;
        for (size_t i = 0; i < items_.size();) {
            if (items_[i] && pred(items_[i])) {
                dying.push_back(take_at(i));
                if (walking_) ++i;
            } else {
                ++i;
            }
        }
        return dying.size();
    }
    void clear() {
        std::vector<T> dying;
        ++version_;
        if (!walking_) {
            dying.swap(items_);
            holes_ = 0;
            return;
        }
        for (T& item : items_)
            if (item) {
                dying.push_back(std::move(item));
                item = T{};
                ++holes_;
            }
    }

    // Calls fn(T&) for every live item in order, including those appended meanwhile. The item is
    // copied before the call (a counted pointer stays alive through it); fn may change the list.
    // fn answering false stops the walk (fn may also answer nothing).
    template <class Fn>
    void walk(Fn&& fn) {
        ++walking_;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            T item = items_[i];
            if constexpr (std::is_same_v<decltype(fn(item)), bool>) {
                if (!fn(item)) break;
            } else {
                fn(item);
            }
        }
        if (--walking_ == 0) compact();
    }
    // Read-only visit of the live items; fn must not change the list.
    template <class Fn>
    void for_each(Fn&& fn) const {
        for (const T& item : items_)
            if (item) fn(item);
    }
    // The first live item the predicate accepts; null when none.
    template <class Pred>
    Key find_if(Pred pred) const {
        for (const T& item : items_)
            if (item && pred(item)) return item.get();
        return Key{};
    }
    // The keys of the live items, in order.
    std::vector<Key> keys() const {
        std::vector<Key> out;
        out.reserve(size());
        for (const T& item : items_)
            if (item) out.push_back(item.get());
        return out;
    }
    // Direct access to a live item by key (for flag changes in place); null when absent.
    T* slot(Key key) {
        for (T& item : items_)
            if (item && item.get() == key) return &item;
        return nullptr;
    }
    void reserve(size_t n) { items_.reserve(n); }

private:
    // Takes the item out: its slot is emptied during a walk, erased otherwise.
    T take_at(size_t i) {
        ++version_;
        T item = std::move(items_[i]);
        items_[i] = T{};
        if (walking_)
            ++holes_;
        else
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        return item;
    }
    void compact() {
        if (!holes_) return;
        items_.erase(std::remove_if(items_.begin(), items_.end(), [](const T& item) { return !item; }), items_.end());
        holes_ = 0;
    }

    std::vector<T> items_;
    size_t holes_ = 0;
    int walking_ = 0;
    uint64_t version_ = 0;
};
