#pragma once

// What the windows of a graph share: they find their graph window among
// their parents, and each may add items to the plot's context menu, handle
// its commands, add pages to the graph's property sheet and hear how that
// sheet closed. NotifyGraphChain passes one such call from a window up
// through its parents, four windows in all, to each that takes part.

#include "platform/afx/AfxTypes.h"

#include <cstdint>

class CGraphWnd;
class CPropertySheet;
class QMenu;
class QWidget;

class CGraphBaseClass {
public:
    virtual ~CGraphBaseClass() = default;

    // The nearest graph window, starting at this window and going up
    // through its parents; null when there is none.
    virtual CGraphWnd* GetGraphWnd() const;
    virtual void AppendMenuItems(QMenu* menu);
    virtual void OnMenuCommand(UINT id);
    virtual void AddPropertyPages(CPropertySheet* sheet);
    virtual void OnPropertySheetClosed(int result);

protected:
    // The window the interface belongs to.
    virtual QWidget* GraphWidget() const = 0;
};

enum class GraphHook {
    AppendMenuItems,       // argument: QMenu*
    MenuCommand,           // argument: the command id
    AddPropertyPages,      // argument: CPropertySheet*
    PropertySheetClosed,   // argument: the sheet's result
};

// Calls the hook on the window and its parents, up to four windows, on each
// that carries the interface.
void NotifyGraphChain(QWidget* window, GraphHook hook, std::intptr_t argument);
