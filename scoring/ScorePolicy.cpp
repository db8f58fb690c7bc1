/*
 * Converts policies to and from their cell texts and computes what a met or unmet requirement
 * adds.
 */
#include "scoring/ScorePolicy.h"

CString PolicyText(int policy)
{
    return policy == kPolicyGive ? kPolicyGiveText : kPolicyDeductText;
}

int PolicyOf(const CString& text)
{
    return text == kPolicyGiveText ? kPolicyGive : kPolicyDeduct;
}

double PolicyResult(int policy, bool met, double amount)
{
    if (policy == kPolicyGive)
        return met ? amount : 0.0;
    // An unmet requirement of amount 5 gives -5.
    return met ? 0.0 : -amount;
}
