/*
 * Lets the empty faceplate document be created by its runtime class.
 */
#include "controllogic/ui/CtrlFacerDoc.h"

IMPLEMENT_DYNCREATE(CCtrlFacerDoc, CDocument)
