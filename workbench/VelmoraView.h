#pragma once

// The view class of the project's template; the project document is never
// shown, so it draws nothing.

#include "platform/ui/View.h"

class CVelmoraView : public CView {
    DECLARE_DYNCREATE(CVelmoraView)
};
