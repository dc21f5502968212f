// Doubly linked lists whose members carry their own links as counted pointers, so being linked
// keeps a member alive. Used for display-node children and tween lists.
#pragma once
#include "core/RefCounter.h"

template <class T>
class intrusive_list;

template <class Ptr>
class intrusive_list_item;

template <class T>
class intrusive_list_item<intrusive_ptr<T>> {
public:
    intrusive_ptr<T> prev;
    intrusive_ptr<T> next;
    intrusive_list<T>* owner = nullptr;  // the list the member is in; null when unlinked
};

// Members are passed by value: an argument may alias head or tail, which the operations rewrite.
template <class T>
class intrusive_list {
public:
    using Ptr = intrusive_ptr<T>;
    intrusive_list() = default;
    intrusive_list(const intrusive_list&) = delete;
    intrusive_list& operator=(const intrusive_list&) = delete;
    ~intrusive_list() {
        clear();
        head.reset();
        tail.reset();
    }

    void push_front(Ptr m) {
        m->owner = this;
        if (head) {
            head->prev = m;
            m->next = head;
        } else {
            tail = m;
            m->next = nullptr;
        }
        head = m;
        m->prev = nullptr;
    }

    void push_back(Ptr m) {
        m->owner = this;
        if (head) {
            tail->next = m;
            m->prev = tail;
        } else {
            head = m;
            m->prev = nullptr;
        }
        tail = m;
        m->next = nullptr;
    }

    void insert_after(Ptr m, Ptr pos) {
        m->owner = this;
        if (pos->next)
            pos->next->prev = m;
        else
            tail = m;
        m->next = pos->next;
        m->prev = pos;
        pos->next = m;
    }

    void remove(Ptr m) {
        m->owner = nullptr;
        if (m->next)
            m->next->prev = m->prev;
        else
            tail = m->prev;
        if (m->prev)
            m->prev->next = m->next;
        else
            head = m->next;
        m->prev = nullptr;
        m->next = nullptr;
    }

    void clear() {
        Ptr cur = head;
        while (cur) {
            Ptr nxt = cur->next;
            cur->owner = nullptr;
            cur->next = nullptr;
            cur->prev = nullptr;
            cur = nxt;
        }
        head = nullptr;
        tail = nullptr;
    }

    bool empty() const { return !head; }

    // Safe walk: the current and the next member are held while `fn` runs, so `fn` may unlink
    // either or release them elsewhere. When the saved successor was unlinked meanwhile, the walk
    // resumes after the last visited member still in the list, so later members are still reached.
    template <class Fn>
    void for_each_safe(Fn&& fn) {
        // The held references are handed on by moves: a step costs one count up and one down.
        Ptr cur = head;
        Ptr lastLinked;
        while (cur) {
            Ptr nxt = cur->next;
            fn(cur);
            if (cur->owner == this) lastLinked = std::move(cur);
            if (nxt && nxt->owner != this) {
                if (lastLinked && lastLinked->owner == this)
                    nxt = lastLinked->next;
                else if (!lastLinked)
                    nxt = head;
                else
                    nxt = nullptr;
            }
            cur = std::move(nxt);
        }
    }

    Ptr head;
    Ptr tail;
};
