#pragma once
// RenderList<T>: the enabled components of one kind that the renderer draws, and
// RenderListEntry<T>: a component's place in such a list. Components join in OnEnable
// and leave in OnDisable (or when freed); a copied component starts outside any list.
#include <algorithm>
#include <vector>

namespace vornask {

template <class T> class RenderList {
public:
    void Add(T* item) {
        if (std::find(mItems.begin(), mItems.end(), item) == mItems.end()) mItems.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(mItems.begin(), mItems.end(), item);
        if (it != mItems.end()) mItems.erase(it);
    }
    const std::vector<T*>& Items() const { return mItems; }
    bool Empty() const { return mItems.empty(); }

private:
    std::vector<T*> mItems; // in the order they were enabled
};

template <class T> class RenderListEntry {
public:
    RenderListEntry() = default;
    RenderListEntry(const RenderListEntry&) {}
    RenderListEntry& operator=(const RenderListEntry&) { return *this; }
    ~RenderListEntry() { Leave(); }

    void Join(RenderList<T>& list, T* self) {
        Leave();
        mList = &list;
        mSelf = self;
        list.Add(self);
    }
    void Leave() {
        if (mList) mList->Remove(mSelf);
        mList = nullptr;
    }

private:
    RenderList<T>* mList = nullptr;
    T* mSelf = nullptr;
};

} // namespace vornask
