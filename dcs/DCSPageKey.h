#pragma once

// DCS pages are numbered by section (6) and page within the section (10).
// A page key is sectionIndex x 10 + pageIndex, 0..59, with both indices
// 0-based.

constexpr int kDCSSectionCount = 6;
constexpr int kDCSPagesPerSection = 10;
constexpr int kDCSPageCount = kDCSSectionCount * kDCSPagesPerSection;

constexpr int DCSPageKey(int sectionIndex, int pageIndex)
{
    return sectionIndex * kDCSPagesPerSection + pageIndex;
}
// As the station has always computed them: a key of 60 or more wraps into
// the section numbers (key 73 is in section index 7 mod 10).
constexpr int DCSSectionIndexOf(int key) { return (key / kDCSPagesPerSection) % 10; }
constexpr int DCSPageIndexOf(int key) { return key % kDCSPagesPerSection; }
constexpr bool IsDCSPageKey(int key) { return key >= 0 && key < kDCSPageCount; }
