/*
 * Turns a control-logic diagram into a flat calculation order and runs it tick by tick.
 * EnsureCalcOrder rebuilds only when the dirty flag is set: the owner fills the graph, the blocks
 * are bound and sorted by kind, loops are cut by marking links, and the middle blocks are then
 * placed between sources and sinks. The visited flag on blocks and the mark on pipes are shared by
 * the loop walk and the placing, so the order of these steps matters. CalculateAll and
 * UpdateIndicators only run through the finished lists.
 */
#include "controllogic/BaseWendrel.h"

#include "controllogic/SLBaseModule.h"
#include "controllogic/SLBasePipe.h"
#include "controllogic/SLConnectionError.h"
#include "platform/afx/PromptService.h"

namespace {

const char* const kUnplacedWarning = "控制器组态初始化过程中，有部分模块未初始化成功。无法参与运算！";

void MarkOutputs(const CSLBaseModule& module)
{
    for (CSLBasePipe* pipe : module.GetOutputPipes()) pipe->SetMarked(true);
}

} // namespace

CBaseWendrel::CBaseWendrel(CWendrelGraphSource* owner) : m_pOwner(owner) {}

CBaseWendrel::~CBaseWendrel() = default;

// Only a CSLConnectionError is handled here; the block is disabled but stays in the build. The
// result of InitConnections is not used, so a block that refuses without throwing has to switch
// itself off, as CSLSwitchModule does.
void CBaseWendrel::InitializeBlock(CSLBaseModule& module)
{
    try {
        module.InitConnections();
    } catch (const CSLConnectionError& error) {
        const CString name = module.GetBlockName();
        CString text = error.GetText();
        if (!name.IsEmpty()) text.Format("控制组件“%s”：%s", name.GetString(), error.what());
        AfxMessageBox(text + "\n该组件不参与运算。", MB_OK | MB_ICONWARNING);
        module.Disable();
    }
}

bool CBaseWendrel::BuildCalcOrder()
{
    m_CalcOrder.clear();
    m_Indicators.clear();
    m_Graph.Clear();
    // Without an owner the graph stays empty, and the build succeeds with an empty order.
    if (m_pOwner != nullptr) m_pOwner->CollectWendrelGraph(m_Graph);

    std::vector<CSLBaseModule*> sources;
    std::vector<CSLBaseModule*> sinks;
    std::vector<CSLBaseModule*> middles;
    for (const CWendrelGraph::Item& item : m_Graph.GetItems()) {
        if (CSLBasePipe* pipe = item.pipe) {
            // Marks left from an earlier build must go before the loop walk, or old feedback links
            // would still count as marked.
            pipe->Reset();
            pipe->SetMarked(false);
            continue;
        }
        CSLBaseModule* module = item.module;
        if (module == nullptr) continue;
        InitializeBlock(*module);
        switch (module->GetKind()) {
        case SL_KIND_SOURCE:
            // Sources and sinks count as visited from the start, so a walk from one source enters
            // neither another source nor a sink.
            module->SetVisited(true);
            sources.push_back(module);
            break;
        case SL_KIND_SINK:
            module->SetVisited(true);
            sinks.push_back(module);
            break;
        default:
            module->SetVisited(false);
            middles.push_back(module);
            break;
        }
        if (module->HasIndicator()) m_Indicators.push_back(module);
    }

    for (CSLBaseModule* source : sources) MarkFeedbackLinks(source);
    for (const CSLBaseModule* source : sources) MarkOutputs(*source);
    // The walks left the middle blocks they reached visited; PlaceMiddles reads the same flag as
    // "already placed" and would skip them.
    for (CSLBaseModule* middle : middles) middle->SetVisited(false);

    std::vector<CSLBaseModule*> placed;
    if (!PlaceMiddles(middles, placed)) {
        AfxMessageBox(kUnplacedWarning, MB_OK | MB_ICONWARNING);
        return false;
    }
    m_CalcOrder.reserve(sources.size() + placed.size() + sinks.size());
    m_CalcOrder.insert(m_CalcOrder.end(), sources.begin(), sources.end());
    m_CalcOrder.insert(m_CalcOrder.end(), placed.begin(), placed.end());
    m_CalcOrder.insert(m_CalcOrder.end(), sinks.begin(), sinks.end());
    return true;
}

// Depth-first walk with its own stack instead of recursion. With links S to B, B to C and C to B,
// the path is S, B, C when C's link finds B on it, so that link is marked. Where two branches
// merely meet in D, D is visited but no longer on the path, and the second link stays unmarked.
void CBaseWendrel::MarkFeedbackLinks(CSLBaseModule* source)
{
    m_OnPath.clear();
    m_OnPath.reserve(static_cast<std::size_t>(m_Graph.GetShapeCount()) + 11);
    source->SetVisited(true);
    m_Path.assign(1, {source, 0});
    m_OnPath.insert(source);
    while (!m_Path.empty()) {
        CSLBaseModule* block = m_Path.back().first;
        const std::size_t next = m_Path.back().second;
        const std::vector<CSLBasePipe*>& pipes = block->GetOutputPipes();
        if (next >= pipes.size()) {
            m_OnPath.erase(block);
            m_Path.pop_back();
            continue;
        }
        // Advanced before the target is pushed, so the walk resumes at the following pipe when it
        // returns to this block.
        m_Path.back().second = next + 1;
        CSLBasePipe* pipe = pipes[next];
        CSLBaseModule* target = pipe->GetToModule();
        if (target == nullptr) continue;
        if (target->IsVisited()) {
            if (m_OnPath.count(target) != 0) pipe->SetMarked(true);
            continue;
        }
        target->SetVisited(true);
        m_OnPath.insert(target);
        m_Path.emplace_back(target, 0);
    }
    m_OnPath.clear();
}

bool CBaseWendrel::PlaceMiddles(const std::vector<CSLBaseModule*>& middles, std::vector<CSLBaseModule*>& placed) const
{
    placed.reserve(middles.size());
    while (placed.size() < middles.size()) {
        std::size_t placedInPass = 0;
        for (CSLBaseModule* middle : middles) {
            if (middle->IsVisited() || !middle->IsInputReady()) continue;
            MarkOutputs(*middle);
            middle->SetVisited(true);
            placed.push_back(middle);
            ++placedInPass;
        }
        // A pass that places nothing would repeat forever, so the blocks left over cannot be
        // ordered.
        if (placedInPass == 0) return false;
    }
    return true;
}

bool CBaseWendrel::CalculateAll()
{
    for (CSLBaseModule* module : m_CalcOrder) module->Calculate();
    return true;
}

bool CBaseWendrel::EnsureCalcOrder()
{
    if (m_bDirty == 0) return true;
    if (!BuildCalcOrder()) return false;
    m_bDirty = 0;
    return true;
}

void CBaseWendrel::UpdateIndicators()
{
    for (CSLBaseModule* module : m_Indicators) module->UpdateIndicator();
}

void CBaseWendrel::OnDiagramChanged()
{
    m_CalcOrder.clear();
    m_Indicators.clear();
    m_Graph.Clear();
    m_bDirty = 1;
}
