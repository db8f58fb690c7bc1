#pragma once

// CPMDView: the canvas of a process diagram. Besides the kit's editing, a
// double-click opens the shape's own editor, a released left button runs
// the project's model verification (a double-click steps the document's
// live shapes, so an edited setting shows), and a paste re-creates the shapes
// through the diagram's factory with their engine settings
// (CPMDDataModel::DoCreatePastedShape), every paste at the same place.

#include "platform/diagramkit/FODrawView.h"

class CPMDDataModel;

class CPMDView : public CFODrawView {
    DECLARE_DYNCREATE(CPMDView)

public:
    CPMDView();
    ~CPMDView() override;

    CPMDDataModel* GetPMDDataModel() const;

    void OnInitialUpdate() override;
    // A white page without grid, border or margin.
    void DoChangeModel(CFODataModel* model) override;

    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    void OnLButtonUp(UINT flags, const CPoint& point) override;

    // 5 units right and down of the shapes copied, however often pasted.
    CSize GetPasteOffset(int paste) const override;
};
