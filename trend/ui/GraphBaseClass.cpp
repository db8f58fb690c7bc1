/*
 * Finds the graph window above a widget and passes menu and property sheet calls up through its
 * parents. The hooks do nothing by default, so a window overrides just those it needs.
 */
#include "trend/ui/GraphBaseClass.h"

#include "trend/ui/GraphWnd.h"

#include <QWidget>

namespace {

constexpr int kChainLength = 4;

} // namespace

CGraphWnd* CGraphBaseClass::GetGraphWnd() const
{
    for (QWidget* window = GraphWidget(); window; window = window->parentWidget()) {
        if (auto* graph = dynamic_cast<CGraphWnd*>(window))
            return graph;
    }
    return nullptr;
}

void CGraphBaseClass::AppendMenuItems(QMenu*) {}

void CGraphBaseClass::OnMenuCommand(UINT) {}

void CGraphBaseClass::AddPropertyPages(CPropertySheet*) {}

void CGraphBaseClass::OnPropertySheetClosed(int) {}

void NotifyGraphChain(QWidget* window, GraphHook hook, std::intptr_t argument)
{
    // The window itself is the first step, and one without the interface uses up a step too, so
    // the walk ends at the third parent at the latest.
    for (int step = 0; window && step < kChainLength; ++step, window = window->parentWidget()) {
        auto* member = dynamic_cast<CGraphBaseClass*>(window);
        if (!member)
            continue;
        switch (hook) {
        case GraphHook::AppendMenuItems: member->AppendMenuItems(reinterpret_cast<QMenu*>(argument)); break;
        case GraphHook::MenuCommand: member->OnMenuCommand(static_cast<UINT>(argument)); break;
        case GraphHook::AddPropertyPages: member->AddPropertyPages(reinterpret_cast<CPropertySheet*>(argument)); break;
        case GraphHook::PropertySheetClosed: member->OnPropertySheetClosed(static_cast<int>(argument)); break;
        }
    }
}
