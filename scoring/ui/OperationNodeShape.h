#pragma once

// COperationNodeShape: the base of the rule diagram's node shapes (steps,
// gates, the synchronisation bar and the connector pair). A node owns the
// module of the operation network it stands for; its outline and ports
// come from the box it is created in, each port a COperationPortShape
// whose direction and index the module's port list mirrors, port for port.
// Record: the kit's shape (ports included), then the module's record.
//
// Subclasses give the outline, the ports, the text they draw and where.

#include "platform/diagramkit/FODrawPortsShape.h"

#include <memory>
#include <vector>

class COperationBaseModule;

// A port of a node: its direction and index, and its place as fractions of
// the node's box.
struct OperationPortPlace {
    int direction;
    int index;
    double x;
    double y;
};

class COperationNodeShape : public CFODrawPortsShape {
public:
    ~COperationNodeShape() override;

    COperationBaseModule* GetModule() const { return m_module.get(); }

    // The outline from the box, the caption, then the ports in order.
    BOOL Create(CRect& rect, const CString& caption) override;
    void Serialize(CArchive& ar) override;
    // Steps and connectors open their module's dialog; a change marks the
    // diagram modified and redraws the node, grown to its new text.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    void OnDraw3d(CDC* dc) override;
    void OnDrawFlat(CDC* dc) override;

    // The module's port list anew from the ports and the links on them.
    void SyncPortList();
    // The module binds the first link of each port; false without a module.
    // Raises COperationPortError for a port the module has no place for.
    bool InitModuleConnections();

protected:
    // A node of the kit type; flat nodes are drawn without shadow.
    COperationNodeShape(UINT type, std::unique_ptr<COperationBaseModule> module, bool flat);
    // The kit's copy (ports included, no links) with a new module holding
    // the source module's record (a step's settings, a connector's index
    // and label), as a paste through the clipboard's archive would.
    COperationNodeShape(const COperationNodeShape& source, std::unique_ptr<COperationBaseModule> module);

    virtual std::vector<CPoint> Outline(const CRect& box) const = 0;
    virtual std::vector<OperationPortPlace> PortPlaces() const = 0;
    // The text drawn in the node; none by default.
    virtual CString CaptionText() const;
    // Where that text starts in the node's box: one line centred in height,
    // a thirteenth of the width in from the left.
    virtual CPoint CaptionOrigin(CDC* dc, const CString& text, const CRect& box) const;
    // Whether the text wraps within the node, keeping as much room on the
    // right as it has on the left; one unbroken line by default.
    virtual bool WrapsCaption() const { return false; }
    // Whether the text must end inside the outline, its font made smaller
    // where the node is too small for it; no by default.
    virtual bool KeepsCaptionInOutline() const { return false; }
    // The outline filled in the node's colours.
    virtual void DrawBody(CDC* dc);
    // The colour DrawBody fills with: the node's background.
    virtual COLORREF FillColour() const;
    // Whether a double-click opens the module's dialog.
    virtual bool IsConfigurable() const { return false; }

private:
    // The kit's caption drawing stays reachable beside the node's own.
    using CFODrawPortsShape::DrawCaption;
    void DrawCaption(CDC* dc);
    // A node grows right and down to show all of its text, keeping as much
    // room on the right of it as on the left.
    void GrowToCaption();
    // A node whose text wraps: as wide as the text's widest line (up to the
    // width a step of the usual size holds) and as high as the lines the
    // text wraps into.
    CRect BoxForWrappedCaption(CDC& dc, const CString& text) const;
    // A node of one line: as high as the line and as wide as the line ends
    // inside the outline drawn in that box.
    CRect BoxForOneLineCaption(CDC& dc, const CString& text) const;

    std::unique_ptr<COperationBaseModule> m_module;
};
