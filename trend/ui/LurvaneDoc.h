#pragma once

// The document of a trend window: it holds nothing (the module stores the
// trends with the project).

#include "platform/ui/Document.h"

class CLurvaneDoc : public CDocument {
    DECLARE_DYNCREATE(CLurvaneDoc)
};
