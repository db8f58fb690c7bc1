#pragma once

// CCtrlFacerDoc: the document of a controller's faceplate (the host's 8th
// template). It holds nothing and is never modified: the faceplate's view
// shows the controller block itself.

#include "platform/ui/Document.h"

class CCtrlFacerDoc : public CDocument {
    DECLARE_DYNCREATE(CCtrlFacerDoc)
};
