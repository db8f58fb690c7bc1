#pragma once

// CSimuDCSLinkView: the canvas of a DCS page (the second view of the page
// document, under the console). It shows the page's model on a grey page,
// steps the live instruments it shows after every step of the simulation
// and repaints those whose drawing changed, hands double-clicks to the
// shape under the mouse, and carries the page's commands: rename the page
// or its section, switch the edit state, show or hide the tool box, delete
// the page. They are offered by its right-click menu.

#include "platform/diagramkit/FODrawView.h"

class CSimuDCSChildFrame;
class CSimuDCSDoc;

class CSimuDCSLinkView : public CFODrawView {
    DECLARE_DYNCREATE(CSimuDCSLinkView)

public:
    CSimuDCSLinkView();
    ~CSimuDCSLinkView() override;

    CSimuDCSDoc* GetPageDocument() const;

    void OnInitialUpdate() override;
    // Nothing with Shift held; else the shape under the point gets the
    // flags and the point on the screen, then the live shapes step.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    // While the page is shown: one step of each live shape (data, level,
    // switch-indicator and PID) in the part of the page in view, and a
    // repaint of those whose drawing changed.
    void OnUpdateIndicators();

    // The page's commands, then (while editable) the kit's editing items.
    void OnCanvasContextMenu(const QPoint& globalPosition) override;

    void OnModifyUIName();
    void OnModifySectionName();
    // Offers the choice between operation and editing; refused while the
    // simulation runs (a run starts every page in operation).
    void OnSwitchEditState();
    static bool CanSwitchEditState();
    void OnDeleteCurrentView();

    // The types of the live shapes (a check that spares a cast on every
    // other shape of the page at every step).
    static bool IsLiveShapeType(UINT type);

private:
    void MapPageCommands();
    CSimuDCSChildFrame* GetPageFrame() const;
    // Renames the page (section false) or its section through the name
    // dialog; titles and captions follow.
    void RenameThroughDialog(bool section);
};
