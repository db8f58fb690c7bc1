#pragma once

// The document of a trend window: it holds nothing (the module stores the
// trends with the project). It is modified from a change the user makes to
// its graph until the project is saved, so the window's title shows " *"
// meanwhile; closing the window never asks to save it.

#include "platform/ui/Document.h"

class CLurvaneDoc : public CDocument {
    DECLARE_DYNCREATE(CLurvaneDoc)

public:
    bool SaveModified() override { return true; }
};
