/*
 * Formats limits with a sign and four decimals, such as "+5.0000", or as infinity from
 * kInfiniteLimit outward.
 */
#include "dcs/ValueLimitText.h"

namespace {

CString SignedText(double limit)
{
    CString text;
    // Zero gets a plus too.
    text.Format(limit >= 0 ? "+%0.4f" : "%0.4f", limit);
    return text;
}

} // namespace

CString HighLimitText(double limit)
{
    return limit >= kInfiniteLimit ? CString("+∞") : SignedText(limit);
}

CString LowLimitText(double limit)
{
    return limit <= -kInfiniteLimit ? CString("-∞") : SignedText(limit);
}
