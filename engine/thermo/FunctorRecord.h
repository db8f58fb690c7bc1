#pragma once

// Helpers shared by the property functors: temperature clamping and the
// archive record "int32 version, then doubles in a fixed order".

#include "platform/afx/Archive.h"

#include <cstdint>
#include <initializer_list>
#include <span>

// Clamps T to [lower, upper], testing the upper bound first, so with
// upper < lower every T above upper gives upper and every other T lower.
inline double ClampTemperature(double t, double lower, double upper)
{
    if (t > upper) {
        return upper;
    }
    if (t < lower) {
        return lower;
    }
    return t;
}

// Writes version and fields, or reads them back; returns the version read
// (the one written when storing).
std::int32_t SerializeFunctorRecord(CArchive& ar, std::int32_t version, std::initializer_list<double*> fields);

// Writes or reads the doubles in the given order.
void SerializeDoubles(CArchive& ar, std::span<double* const> fields);
void SerializeDoubles(CArchive& ar, std::initializer_list<double*> fields);
