/*
 * Keeps key and value pairs in a linked list and finds a key by comparing from the front, so each
 * lookup costs time in proportion to the size. List elements don't move when others are added or
 * erased, which keeps references to values good. The other lookups, const ones included, go
 * through the one mutable Find.
 */
#pragma once

#include <algorithm>
#include <list>
#include <stdexcept>
#include <utility>

namespace engine {

/// A small map that is walked in insertion order. References to its values stay valid until they are erased.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    // Entries are taken as listed without comparing keys, so the keys must differ.
    OrderedMap(std::initializer_list<value_type> entries) : Entries(entries) {}

    /// Null when the key is absent.
    Value* Find(const Key& key) {
        for (auto& entry : Entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    Value& at(const Key& key) {
        if (Value* value = Find(key)) return *value;
        throw std::out_of_range("the map has no such key");
    }
    const Value& at(const Key& key) const { return const_cast<OrderedMap*>(this)->at(key); }

    Value& operator[](const Key& key) {
        Value* value = Find(key);
        // Even a mere read adds an absent key, at the end and with a default value. Use Find or at
        // to look without adding.
        return value ? *value : Entries.emplace_back(key, Value()).second;
    }

    bool contains(const Key& key) const { return Find(key) != nullptr; }
    size_t erase(const Key& key) {
        // The key is captured by copy because the argument may refer to the key inside the very
        // entry being erased.
        return Entries.remove_if([key](const value_type& entry) { return entry.first == key; });
    }
    void clear() { Entries.clear(); }
    size_t size() const { return Entries.size(); }
    bool empty() const { return Entries.empty(); }

    auto begin() { return Entries.begin(); }
    auto end() { return Entries.end(); }
    auto begin() const { return Entries.begin(); }
    auto end() const { return Entries.end(); }

    // Order counts: two maps with the same pairs inserted in a different order are unequal.
    bool operator==(const OrderedMap&) const = default;

private:
    std::list<value_type> Entries;
};

}  // namespace engine
