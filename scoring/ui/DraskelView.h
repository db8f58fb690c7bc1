#pragma once

// CDraskelView: the canvas of a scoring rule diagram. Besides the kit's
// editing, a double-click opens the dialog of the node under the mouse
// (steps and connectors) and then shows the steps' states again, and paste
// runs only when the kit's clipboard holds what this view copied last:
// exactly as many rule-diagram shapes as it copied.

#include "platform/diagramkit/FODrawView.h"

class CDraskel;

class CDraskelView : public CFODrawView {
    DECLARE_DYNCREATE(CDraskelView)

public:
    // The tool bar's page set-up command.
    static constexpr UINT kPageSetupCommand = 32771;

    CDraskelView();

    void OnInitialUpdate() override;
    // A white page without grid, snapping or margins.
    void DoChangeModel(CFODataModel* model) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

    // Redraws the step shapes, whose colour follows their rules' states.
    void OnUpdateIndicators();

    void OnFOPEditCopy() override;
    void OnFOPEditPaste() override;
    // Forgets copied shapes that left the model for good.
    void OnModelChanged(int hint, CObject* object) override;
    void OnModelDestroyed(CFODataModel* model) override;

    // The scoring module of the diagram; kept, not used.
    void SetScoreViewOnwer(CDraskel* module) { m_owner = module; }

private:
    CFODrawShapeSet m_copySet;
    CDraskel* m_owner = nullptr;
};
