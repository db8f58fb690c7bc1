#pragma once

// CSLBlockShape<KitShape>: what every block shape of a control-logic
// diagram adds to the kit shape it is drawn as. It holds the block's
// calculation module (made from its kind's row of the block table by the
// constructor, owned, reached through the kit's GetSLModule), creates the
// ports of its kind's layout, writes the module's record after the kit's
// shape data, and keeps the module's port list in step with its kit ports
// before the solver binds it. A copy (paste) carries the module's settings.
// Its name names the block in messages. At every tick it takes a step (its
// module enabled or not, its output valid or not: the state its pen shows),
// so the view repaints it only when that changed.

#include "controllogic/SLBlockHost.h"
#include "controllogic/ui/WendrelGraphMember.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FOEllipseShape.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "processdata/ProcessDataBinder.h"

#include <memory>

class CSLBaseModule;
class QWidget;

// What the editor reaches of any block shape, whatever kit shape it is. A
// block whose module names a process data item by ID binds it in the
// control logic's data center: a copy pasted into another project forgets
// the item (CProcessDataBinder).
class CSLBlockPart : public CSLBlockHost, public CWendrelGraphMember, public CProcessDataBinder, public CFOLiveShape {
public:
    virtual CSLBaseModule* GetModule() const = 0;

    // The module's item gone (UnbindItem).
    void Unbind() override;

    // The window the block's dialogs open over (the view); not owned.
    QWidget* GetParentWnd() const { return m_pParentWnd; }
    void SetParentWnd(QWidget* parent) { m_pParentWnd = parent; }

protected:
    // The control logic's data center.
    const CProcessHoldane* GetBindingCenter() const override;
    void Step() override;
    CDrawnState DrawnState() const override;

private:
    QWidget* m_pParentWnd = nullptr;
    bool m_bStepEnabled = false;
    bool m_bStepOutputValid = false;
};

template <typename KitShape>
class CSLBlockShape : public KitShape, public CSLBlockPart {
public:
    explicit CSLBlockShape(UINT type);
    // The kit's copy; the module is a new one of the kind with the source
    // module's record.
    CSLBlockShape(const CSLBlockShape& source);
    CSLBlockShape& operator=(const CSLBlockShape&) = delete;
    ~CSLBlockShape() override;

    CSLBaseModule* GetModule() const override { return m_module.get(); }

    // The outline (the box's corners unless the shape allocated another)
    // and the ports of the kind's layout.
    BOOL Create(CRect& rect, const CString& caption = CString()) override;
    // The kit's shape data, then the module's record.
    void Serialize(CArchive& ar) override;
    // The module's port list takes the kit ports in order (direction and
    // number of each, and the pipes of the block links on it; a port of
    // another class reads as direction -1) and the block joins the graph.
    void AddToWendrelGraph(CWendrelGraph& graph) override;

    CString GetBlockName() const override { return this->GetObjectName(); }

    // The block's own symbol, drawn over its body; nothing here.
    virtual void DrawSymbol(CDC* dc);

private:
    void SyncModulePorts();

    const UINT m_nBlockType;
    std::unique_ptr<CSLBaseModule> m_module;
};

extern template class CSLBlockShape<CFODrawPortsShape>;
extern template class CSLBlockShape<CFOEllipseShape>;
