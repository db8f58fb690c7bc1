/*
 * Joins a kit shape and a calculation module into one block. The constructor makes the module from
 * the block table's row, Create lays out the ports from the same row, and AddToWendrelGraph
 * rebuilds the module's port list before the module joins the graph. Shape and module point at
 * each other, so both pointers are set in each constructor.
 */
#include "controllogic/ui/SLBlockShape.h"

#include "controllogic/SLBaseModule.h"
#include "controllogic/SLBlockTable.h"
#include "controllogic/WendrelDataCenter.h"
#include "controllogic/WendrelGraph.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/WendrelPortShape.h"
#include "platform/afx/StoredRecordCopy.h"

#include <stdexcept>

namespace {

const SLBlockRow& RowOf(UINT type)
{
    const SLBlockRow* row = FindSLBlockRow(type);
    // A shape cannot exist without a module, so an unknown type throws instead of leaving it null.
    if (row == nullptr) throw std::logic_error("a block shape of a kind the block table lacks");
    return *row;
}

// A new module of the same kind holding the source's record.
std::unique_ptr<CSLBaseModule> CopyOfModule(UINT type, CSLBaseModule& source)
{
    std::unique_ptr<CSLBaseModule> copy = RowOf(type).makeModule();
    CopyStoredRecord(source, *copy);
    return copy;
}

} // namespace

void CSLBlockPart::Unbind() { GetModule()->UnbindItem(); }

const CProcessHoldane* CSLBlockPart::GetBindingCenter() const { return GetWendrelHoldane(); }

void CSLBlockPart::Step()
{
    m_bStepEnabled = GetModule()->IsEnabled();
    m_bStepOutputValid = GetModule()->IsOutputValid();
}

CDrawnState CSLBlockPart::DrawnState() const
{
    CDrawnState state;
    state << (m_bStepEnabled ? 1 : 0) << (m_bStepOutputValid ? 1 : 0);
    return state;
}

template <typename KitShape>
CSLBlockShape<KitShape>::CSLBlockShape(UINT type) : m_nBlockType(type), m_module(RowOf(type).makeModule())
{
    this->SetType(type);
    this->m_pModule = m_module.get();
    m_module->SetShape(this);
}

template <typename KitShape>
CSLBlockShape<KitShape>::CSLBlockShape(const CSLBlockShape& source)
    : KitShape(source), CSLBlockPart(source), m_nBlockType(source.m_nBlockType),
      m_module(CopyOfModule(source.m_nBlockType, *source.m_module))
{
    // The copy must point at its own module, and that module at the copy, not at the source's
    // pair.
    this->m_pModule = m_module.get();
    m_module->SetShape(this);
}

// Defined here because destroying the module needs its full class, which the header only declares.
template <typename KitShape>
CSLBlockShape<KitShape>::~CSLBlockShape() = default;

template <typename KitShape>
BOOL CSLBlockShape<KitShape>::Create(CRect& rect, const CString& caption)
{
    if (!KitShape::Create(rect, caption)) return FALSE;
    // Ports are added only once the kit shape exists, and UpdateComp follows when all are in
    // place.
    for (const SLPortPlace& place : RowOf(m_nBlockType).ports)
        this->CreatePortWithClass(std::make_unique<CWendrelPortShape>(place.direction, place.index), place.x, place.y);
    this->UpdateComp();
    return TRUE;
}

template <typename KitShape>
void CSLBlockShape<KitShape>::Serialize(CArchive& ar)
{
    KitShape::Serialize(ar);
    // Reading and writing share this order, so changing it would break stored diagrams.
    m_module->Serialize(ar);
}

template <typename KitShape>
void CSLBlockShape<KitShape>::SyncModulePorts()
{
    std::vector<CSLPort>& ports = m_module->GetPorts();
    // Rebuilt from nothing, so pipes of removed links do not linger.
    ports.clear();
    for (int i = 0; i < this->GetPortsCount(); ++i) {
        const CFOPortShape* kitPort = this->GetPortAt(i);
        const auto* blockPort = dynamic_cast<const CWendrelPortShape*>(kitPort);
        // A port of another class still gets an entry, which keeps positions equal to the kit's
        // port indexes.
        CSLPort port{blockPort ? blockPort->GetDirection() : -1, blockPort ? blockPort->GetIndex() : -1, {}};
        for (CFOLinkShape* link : kitPort->GetLinks()) {
            if (const auto* blockLink = dynamic_cast<const CSLBaseLink*>(link)) port.m_Pipes.push_back(blockLink->GetPipe());
        }
        ports.push_back(std::move(port));
    }
}

template <typename KitShape>
void CSLBlockShape<KitShape>::AddToWendrelGraph(CWendrelGraph& graph)
{
    SyncModulePorts();
    graph.AddBlock(m_module.get());
}

template <typename KitShape>
void CSLBlockShape<KitShape>::DrawSymbol(CDC* /*dc*/)
{
}

// The template bodies live in this file, so another kit shape needs its own instantiation here.
template class CSLBlockShape<CFODrawPortsShape>;
template class CSLBlockShape<CFOEllipseShape>;
