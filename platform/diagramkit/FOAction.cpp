/*
 * Supplies the run-time class definition for the abstract action base.
 */
#include "platform/diagramkit/FOAction.h"

IMPLEMENT_DYNAMIC(CFOAction, CObject)
