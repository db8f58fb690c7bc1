/*
 * Lets the framework create the document from its runtime class.
 */
#include "trend/ui/LurvaneDoc.h"

IMPLEMENT_DYNCREATE(CLurvaneDoc, CDocument)
