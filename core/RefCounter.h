// Intrusive reference counting: the count lives in the object (ref_counter) and counted
// pointers (intrusive_ptr) raise and lower it. Plain counts: main thread only.
#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

class ref_counter {
public:
    ref_counter() = default;
    ref_counter(const ref_counter&) : count(0), noCount(false) {}
    ref_counter& operator=(const ref_counter&) { return *this; }  // counts are never copied
    virtual ~ref_counter() = default;

    int32_t count = 0;     // counted references
    bool noCount = false;  // exempt: releases change nothing, the object is never deleted through them
};

inline void intrusive_ptr_add_ref(ref_counter* p) { ++p->count; }
inline void intrusive_ptr_release(ref_counter* p) {
    if (p->noCount) return;
    if (--p->count == 0) delete p;
}

template <class T>
class intrusive_ptr {
public:
    intrusive_ptr() = default;
    intrusive_ptr(std::nullptr_t) {}
    intrusive_ptr(T* p) : ptr_(p) { if (ptr_) intrusive_ptr_add_ref(ptr_); }
    intrusive_ptr(const intrusive_ptr& o) : intrusive_ptr(o.ptr_) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    intrusive_ptr(const intrusive_ptr<U>& o) : intrusive_ptr(o.get()) {}
    intrusive_ptr(intrusive_ptr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
    ~intrusive_ptr() { release(); }

    // The new target is acquired before the old one is released, so self-assignment is safe.
    intrusive_ptr& operator=(const intrusive_ptr& o) { assign(o.ptr_); return *this; }
    intrusive_ptr& operator=(T* p) { assign(p); return *this; }
    intrusive_ptr& operator=(intrusive_ptr&& o) noexcept {
        if (this != &o) {
            T* old = ptr_;
            ptr_ = o.ptr_;
            o.ptr_ = nullptr;
            if (old) intrusive_ptr_release(old);
        }
        return *this;
    }

    void reset() { assign(nullptr); }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const intrusive_ptr& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return ptr_ == p; }

private:
    void assign(T* p) {
        if (p) intrusive_ptr_add_ref(p);
        T* old = ptr_;
        ptr_ = p;
        if (old) intrusive_ptr_release(old);
    }
    void release() {
        if (ptr_) intrusive_ptr_release(ptr_);
        ptr_ = nullptr;
    }
    T* ptr_ = nullptr;
};
