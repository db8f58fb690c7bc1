/*
 * Registers the view class so that it can be created dynamically.
 */
#include "workbench/VelmoraView.h"

IMPLEMENT_DYNCREATE(CVelmoraView, CView)
