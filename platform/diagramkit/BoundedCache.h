#pragma once

// CBoundedCache: what was worked out for a key, kept for the next time it
// is asked for, up to a number of keys. Past that number everything kept is
// dropped and worked out again as it is asked for: what the shown diagrams
// ask at every paint comes back at once, values that went by do not pile up.

#include <cstddef>
#include <unordered_map>
#include <utility>

template <class Key, class Value, class Hash>
class CBoundedCache {
public:
    explicit CBoundedCache(std::size_t capacity) : m_capacity(capacity) {}

    // The value kept for the key, or the one make() gives, kept.
    template <class Make>
    const Value& Get(const Key& key, Make&& make)
    {
        if (const auto found = m_kept.find(key); found != m_kept.end())
            return found->second;
        if (m_kept.size() >= m_capacity)
            m_kept.clear();
        return m_kept.emplace(key, std::forward<Make>(make)()).first->second;
    }
    std::size_t Size() const { return m_kept.size(); }

private:
    std::unordered_map<Key, Value, Hash> m_kept;
    std::size_t m_capacity;
};
