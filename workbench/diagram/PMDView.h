#pragma once

// CPMDView: the canvas of a process diagram. Besides the kit's editing, a
// double-click opens the shape's own editor, a released left button runs
// the project's model verification, and copy and paste re-create shapes
// through the diagram's factory with their engine settings.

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

    // The kit's copy; the copied shapes (pipes included) are remembered.
    void OnEditCopy();
    // Each remembered shape again through the factory, 5 units right and
    // down of it, with its settings; a pipe is refused with a message.
    void OnEditPaste();
    BOOL HasCopiedShapes() const { return m_copySet.empty() ? FALSE : TRUE; }

    // Redraws the shapes that show live values.
    void UpdateIndicators();

    void OnFOPEditCopy() override { OnEditCopy(); }
    void OnFOPEditPaste() override { OnEditPaste(); }
    // The copy set forgets shapes that left the model for good.
    void OnModelChanged(int hint, CObject* object) override;
    void OnModelDestroyed(CFODataModel* model) override;

private:
    void MapDiagramCommands();
    void ForgetRemovedCopies();

    // The shapes of the last copy in this view.
    CFODrawShapeSet m_copySet;
};
