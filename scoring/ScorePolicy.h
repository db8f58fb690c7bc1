#pragma once

// Score policies: 1 "给分/不给分" (a met requirement earns its amount,
// an unmet one nothing) and 2 "不给分/减分" (a met requirement earns
// nothing, an unmet one costs its amount).

#include "platform/afx/String.h"

inline constexpr int kPolicyGive = 1;
inline constexpr int kPolicyDeduct = 2;
inline constexpr const char* kPolicyGiveText = "给分/不给分";
inline constexpr const char* kPolicyDeductText = "不给分/减分";
// The grid drop-down of the policy columns.
inline constexpr const char* kPolicyList = "给分/不给分|不给分/减分";
// The note every rule dialog shows beside its policy column.
inline constexpr const char* kPolicyNote =
    "*给分/不给分策略下，分数项为满足要求得到的分数，不满足要求不给分；"
    "不给分/减分策略下，分数项为不满足要求扣除的分数，满足要求不给分，也不扣分";

// The cell text of a policy: every policy but 1 reads as the second.
CString PolicyText(int policy);
// The policy a cell names: 1 for "给分/不给分", 2 for anything else.
int PolicyOf(const CString& text);
// What a requirement of that amount adds under the policy; every policy but
// 1 acts as 2.
double PolicyResult(int policy, bool met, double amount);
