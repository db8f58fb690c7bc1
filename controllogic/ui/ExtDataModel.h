#pragma once

// corvane::CExtDataModel: the data model of a control-logic diagram. Its
// factory makes the block shapes by kit type from the block table (a
// default box around the drop point when no real rectangle was drawn) and
// names the data, output and controller blocks uniquely; it joins ports
// only from an output port to an input port with a block link. It lists
// its blocks and links for the solver, and tells its listener whenever the
// blocks or links change (an edit, an undo or redo, a load).
//
// Each library keeps its diagram model in a namespace of its own: another
// library's editor has a CExtDataModel of its own, and the kit types are
// this diagram's.

#include "platform/diagramkit/FODataModel.h"

#include <functional>

class CWendrelGraph;

namespace corvane {

class CExtDataModel : public CFODataModel {
    DECLARE_SERIAL(CExtDataModel)

public:
    CExtDataModel();

    // The kit's settings; landscape pages, no snapping, design mode.
    void DoInitData() override;

    // A block of the table's kinds; type 0 none; other types the kit's.
    std::unique_ptr<CFODrawShape> DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                     const CFOToolBoxItem* item) override;
    // For the data source, outputs and PID blocks their base text followed
    // by the smallest number no shape of the diagram has as name (without
    // regard to case), or as caption; the kit's otherwise.
    CString GetUniqueName(UINT type) override;
    CString GetUniqueCaption(UINT type) override;
    // A block link (for the block link's type and the kit's plain one) from
    // an output port to an input port, as one undoable step; refused with a
    // message the other way round. Other types: the kit's.
    CFOLinkShape* AddLinkShape(UINT type, const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to,
                               int flag) override;
    // Blocks of the table's kinds, block links and the kit's shapes.
    BOOL IsOwnShapeType(UINT type) const override;
    // A copy; a block copied in another project forgets the data item it
    // named there.
    std::unique_ptr<CFODrawShape> DoCreatePastedShape(const CFODrawShape& copy) override;
    // Inside a block the block is hit, also where a link runs to a port
    // within it (the data blocks' one port sits at their centre).
    CFODrawShape* HitTest(const CPoint& point) const override;

    // The blocks and links in shape order, each in step with the diagram.
    void CollectWendrelGraph(CWendrelGraph& graph) const;
    // Called whenever blocks or links came, went or were read.
    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

    void OnShapesInserted(const CFODrawShapeList& shapes) override;
    void OnShapesRemoved(const CFODrawShapeList& shapes) override;
    void ResetContent() override;
    void Serialize(CArchive& ar) override;

private:
    // The base text of a type's unique names, or null for the kit's.
    static const char* UniqueBase(UINT type);
    void NotifyChange() const;

    std::function<void()> m_onChange;
};

} // namespace corvane
