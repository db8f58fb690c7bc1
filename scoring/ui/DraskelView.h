#pragma once

// CDraskelView: the canvas of a scoring rule diagram. Besides the kit's
// editing, a double-click opens the dialog of the node under the mouse
// (steps and connectors) and then shows the steps' states again. A paste
// takes rule-diagram shapes only (the diagram model's IsOwnShapeType).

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

    // The step shapes take a step (their rules' states and texts); those
    // whose colour or text changed are repainted, each in its box.
    void OnUpdateIndicators();

    // The scoring module of the diagram; kept, not used.
    void SetScoreViewOnwer(CDraskel* module) { m_owner = module; }

private:
    CDraskel* m_owner = nullptr;
};
