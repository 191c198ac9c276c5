#pragma once
// The machinery shared by the image and font caches: entries that hold one loaded object with a
// reference count, counted references to them, and a locked map from (path, variant) keys to
// entries. Keys are upper-cased, so the caches ignore letter case. Unreferenced entries stay
// until a purge; every count change happens under the cache's lock.
#include "framework/StringUtil.h"
#include "kit/KLock.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Ember {

template <class T> struct CacheEntry {
    // Null until loaded, and for good when the load failed. Atomic because references read it
    // without the lock while a loading thread may be storing it.
    std::atomic<T*> object{nullptr};
    int32_t count = 0;
    KLock* lock = nullptr; // the lock of the cache that holds the entry
};

// A counted reference to a cache entry, or a holder of an object outside any cache. References
// are released by their holders (Release); they do not release themselves on destruction.
template <class T> class CountedRef {
public:
    CountedRef() = default;
    explicit CountedRef(CacheEntry<T>* entry) { Take(entry); }
    CountedRef(const CountedRef& other) : mDirect(other.mDirect) { Take(other.mEntry); }
    // The same as Assign.
    CountedRef& operator=(const CountedRef& other) {
        if (this != &other) Assign(other);
        return *this;
    }

    // Destroys an owned direct object, gives back the entry and forgets both. The owns flag stays
    // as it is, so a holder that owns what it holds keeps owning the next direct object too.
    void Release() {
        if (mOwns && mDirect) delete mDirect;
        mDirect = nullptr;
        if (mEntry) {
            KLockGuard guard(*mEntry->lock);
            --mEntry->count;
        }
        mEntry = nullptr;
    }
    // Takes the other reference's entry (not its direct object).
    void Assign(const CountedRef& other) {
        CacheEntry<T>* entry = other.mEntry;
        Release();
        Take(entry);
    }
    void AssignEntry(CacheEntry<T>* entry) {
        Release();
        Take(entry);
    }
    // Holds an object outside any cache; the holder sets SetOwns when the reference is to
    // destroy it.
    void AssignDirect(T* object) {
        Release();
        mDirect = object;
    }
    void SetOwns(bool owns) { mOwns = owns; }
    bool Owns() const { return mOwns; }

    T* Get() const { return mDirect ? mDirect : mEntry ? mEntry->object.load() : nullptr; }
    CacheEntry<T>* GetEntry() const { return mEntry; }

private:
    void Take(CacheEntry<T>* entry) {
        mEntry = entry;
        if (entry) {
            KLockGuard guard(*entry->lock);
            ++entry->count;
        }
    }

    CacheEntry<T>* mEntry = nullptr;
    T* mDirect = nullptr;
    bool mOwns = false;
};

template <class T> class CountedCache {
public:
    CountedCache() = default;
    ~CountedCache() { Purge(true); }
    CountedCache(const CountedCache&) = delete;
    CountedCache& operator=(const CountedCache&) = delete;

    // Points `out` at the entry of (path, variant), making it when missing; a new entry's object
    // comes from `load` (called outside the lock). `isNew` tells whether this call made it.
    template <class Load>
    CountedRef<T>& Get(CountedRef<T>& out, std::u16string_view path, std::u16string_view variant, bool* isNew,
                       Load&& load) {
        Key key{ToUpperWide(path), ToUpperWide(variant)};
        out.Release();
        CacheEntry<T>* entry = nullptr;
        bool inserted = false;
        {
            KLockGuard guard(mLock);
            auto [it, added] = mEntries.try_emplace(std::move(key));
            if (added) it->second.lock = &mLock;
            entry = &it->second;
            inserted = added;
            out.AssignEntry(entry);
        }
        if (isNew) *isNew = inserted;
        if (inserted) entry->object.store(load());
        return out;
    }

    // Destroys the objects of unreferenced entries (of every entry with all) and drops them.
    void Purge(bool all) {
        KLockGuard guard(mLock);
        for (auto it = mEntries.begin(); it != mEntries.end();) {
            if (all || it->second.count == 0) {
                delete it->second.object.load();
                it = mEntries.erase(it);
            } else {
                ++it;
            }
        }
    }

    size_t GetEntryCount() {
        KLockGuard guard(mLock);
        return mEntries.size();
    }

private:
    using Key = std::pair<std::u16string, std::u16string>;
    KLock mLock;
    std::map<Key, CacheEntry<T>> mEntries;
};

} // namespace Ember
