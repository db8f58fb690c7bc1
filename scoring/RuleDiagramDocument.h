#pragma once

// A scoring rule diagram as the scoring module sees it: a document of the
// host's fifth template whose shapes own the operation network's modules
// and links. The rule diagram editor implements it; the module keeps the
// documents in creation order and scores the first one's network.

#include "platform/afx/String.h"

#include <vector>

class CArchive;
class COpeartionLink;
class COperationBaseModule;

// One shape of a diagram that takes part in the network: it owns either a
// module or a link. shapeName names the shape to the user.
struct OperationNetworkItem {
    CString shapeName;
    COperationBaseModule* module = nullptr;
    COpeartionLink* link = nullptr;
};

class CRuleDiagramDocument {
public:
    virtual ~CRuleDiagramDocument() = default;

    // The document's part of the project file.
    virtual void Serialize(CArchive& ar) = 0;
    // Every module and link shape in the diagram's shape order.
    virtual std::vector<OperationNetworkItem> GetNetworkItems() const = 0;
    // Leaving and entering design mode while scoring runs.
    virtual void OnStartRun() = 0;
    virtual void OnStopRun() = 0;
    // Redraws the step shapes, which show their rules' states.
    virtual void UpdateIndicators() = 0;
    virtual void DoAfterLoadFile() = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModifiedFlag(bool modified) = 0;
    // The document's frame: shown with the command (activated unless it is
    // SW_HIDE), and whether it is visible.
    virtual void ShowFrame(int cmdShow) = 0;
    virtual bool IsFrameVisible() const = 0;
};
