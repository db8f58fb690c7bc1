/*
 * Gives the controller block base its runtime class information beneath CSLBaseShape.
 */
#include "controllogic/ui/SLBaseCtrlShape.h"

IMPLEMENT_DYNAMIC(CSLBaseCtrlShape, CSLBaseShape)
