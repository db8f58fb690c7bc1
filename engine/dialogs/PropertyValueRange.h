#pragma once

// The values the models can use for a number typed into a property, as its
// unit tells them.

class CSimuProperty;

struct PropertyValueRange {
    double lowest;
    double highest;
};

// Pressures are absolute and lengths, areas, volumes, flow capacities and
// transfer coefficients are sizes, so none lies below 0; a temperature lies
// at or above absolute zero; a level or an efficiency in per cent within
// 0..100. Any other unit (ratios, indices, counts, none) and any other kind
// of property takes any number.
PropertyValueRange UsableRangeOf(CSimuProperty& property);
