#pragma once

// The numbered slots of the stand-alone trend API (trends of a block or a
// plot set, blocks of a manager): each holds one owned object or nothing,
// and additions take the lowest empty one.

#include <memory>
#include <vector>

template <class T>
using Slots = std::vector<std::unique_ptr<T>>;

// The first empty slot, or -1.
template <class T>
int FirstFreeSlot(const Slots<T>& held)
{
    for (std::size_t slot = 0; slot < held.size(); ++slot) {
        if (!held[slot])
            return static_cast<int>(slot);
    }
    return -1;
}

// The object of the slot; null for a slot outside the held or an empty one.
template <class T>
T* SlotContent(const Slots<T>& held, int slot)
{
    if (slot < 0 || slot >= static_cast<int>(held.size()))
        return nullptr;
    return held[static_cast<std::size_t>(slot)].get();
}

// Copies of every object, in the same held.
template <class T>
Slots<T> CopySlots(const Slots<T>& held)
{
    Slots<T> copies(held.size());
    for (std::size_t slot = 0; slot < held.size(); ++slot) {
        if (held[slot])
            copies[slot] = std::make_unique<T>(*held[slot]);
    }
    return copies;
}
