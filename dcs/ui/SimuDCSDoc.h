#pragma once

// CSimuDCSDoc: one DCS display page. It owns the page's data model (no
// grid, no border or margin, page and canvas grey 0xDADADA) and is shown in
// its own frame with two views, the page console first and the page view
// second. The frame is built the first time the page is shown: until then
// the page has no views, and whatever reads or steps the page goes to its
// model. Pages are saved only with the project: the module's page manager
// writes and reads them, and storing or reading a page leaves its design
// mode.

#include "platform/diagramkit/FODoc.h"

class CFrameWnd;
class CHaldrin;
class CSimuDCSDataModel;
class CSimuDCSLinkView;
class CViewSwitchConsole;

class CSimuDCSDoc : public CFODoc {
    DECLARE_DYNCREATE(CSimuDCSDoc)

public:
    CSimuDCSDoc();
    // Leaves the page manager of its module.
    ~CSimuDCSDoc() override;

    CSimuDCSDataModel* GetDataModel() const;
    CHaldrin* GetHaldrin() const { return m_pHaldrin; }
    void SetHaldrin(CHaldrin* haldrin) { m_pHaldrin = haldrin; }
    // The page's key, set by the page manager that made it; -1 until then.
    // Its model hands it to the shapes on the page.
    int GetPageKey() const { return m_nPageKey; }
    void SetPageKey(int key);

    // The first and the second view; null while the frame is not built.
    CViewSwitchConsole* GetConsole() const;
    CSimuDCSLinkView* GetPageView() const;
    // The page's frame, built (hidden, its console showing the pages as
    // they are) when there is none yet; null when it could not be made.
    CFrameWnd* GetOrBuildFrame();

    // The page's model leaves design mode (its views hear of it).
    bool OnRunStart();
    // The same after the page was read with the project; the page is
    // unmodified. (Saving only clears the mark: a page being designed stays
    // in design mode.)
    void OnProjectOpened();
    // The console's lamps, then the page view's live shapes.
    void UpdateIndicatorsAndAlarmStatus();

    // The data model's record; the shapes read take the page's key, then
    // OnProjectOpened. Writing the record changes nothing (a dialog's
    // changes are found by comparing records).
    void Serialize(CArchive& ar) override;
    // Pages are saved with the project: never asks.
    bool SaveModified() override { return true; }

private:
    void LeaveDesignMode();

    CHaldrin* m_pHaldrin = nullptr;
    int m_nPageKey = -1;
};
