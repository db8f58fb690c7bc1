#pragma once

// CDraskelDoc: the scoring rule diagram (the host's fifth template, titled
// "评分规则"). It owns the diagram's model (draskel::CExtDataModel) and is
// what the scoring module sees of it (CRuleDiagramDocument): its network,
// its part of the project file, its run mode and its frame. It never asks
// to save: the project file keeps it.

#include "platform/diagramkit/FODoc.h"
#include "scoring/RuleDiagramDocument.h"

namespace draskel {
class CExtDataModel;
}

class CDraskelDoc : public CFODoc, public CRuleDiagramDocument {
    DECLARE_DYNCREATE(CDraskelDoc)

public:
    CDraskelDoc();

    draskel::CExtDataModel* GetExtDataModel() const;

    // The model's record, then an int 0. A diagram read shows a white page
    // without grid or margins, in design mode.
    void Serialize(CArchive& ar) override;
    std::vector<OperationNetworkItem> GetNetworkItems() const override;
    // Design mode off while scoring runs, on again when it stops.
    void OnStartRun() override;
    void OnStopRun() override;
    // The step shapes of the first view show their rules' states again.
    void UpdateIndicators() override;
    void DoAfterLoadFile() override {}
    bool IsModified() const override { return CFODoc::IsModified(); }
    void SetModifiedFlag(bool modified = true) override { CFODoc::SetModifiedFlag(modified); }
    void ShowFrame(int cmdShow) override;
    bool IsFrameVisible() const override;
    bool SaveModified() override { return true; }
};

// The page of a rule diagram: white, no grid, no snapping, no margins.
void SetRuleDiagramPageLook(CFODataModel& model);
