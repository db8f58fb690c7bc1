#pragma once

// The kit types of the scoring rule diagram's shapes.

#include "platform/afx/AfxTypes.h"

inline constexpr UINT kBasicalOperationType = 5000;
inline constexpr UINT kParallelType = 5001;
inline constexpr UINT kLogicAndType = 5002;
inline constexpr UINT kLogicOrType = 5003;
inline constexpr UINT kOperationActionSortType = 5004;
inline constexpr UINT kLogicSourceType = 5005;
inline constexpr UINT kLogicSinkType = 5006;
inline constexpr UINT kOperationPortType = 5100;
inline constexpr UINT kOperationLinkType = 5101;

// The seven node shapes.
inline bool IsRuleDiagramNodeType(UINT type)
{
    return type >= kBasicalOperationType && type <= kLogicSinkType;
}
