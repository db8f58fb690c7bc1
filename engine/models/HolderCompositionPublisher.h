#pragma once

// The composition properties of a vessel that shows its contents (its phase
// list, as a list composition) and a gas composition of its own. Binding
// rebuilds a property's children, so it is done only when a phase or a
// component came or went: between resets entries are only ever added, so
// the listed phases and the counts of the compositions tell a change.

#include "engine/thermo/MaterialSet.h"

#include <array>
#include <cstddef>

class CSimuConnDevice;
class CSimuProperty;

class CHolderCompositionPublisher {
public:
    // The next Publish binds whatever the layout.
    void Invalidate() { m_published = false; }
    // Binds the contents property to the device's phase list and the gas
    // property to the gas composition when their layout changed.
    void Publish(CSimuConnDevice& device, CSimuProperty* contents, CSimuProperty* gas, MaterialSet* gasComposition);

private:
    using Layout = std::array<std::size_t, 5>;
    static Layout LayoutOf(const CSimuConnDevice& device, const MaterialSet& gasComposition);

    Layout m_layout{};
    bool m_published = false;
};
