#pragma once

// CSimuDCSDoc: one DCS display page. It owns the page's data model and
// lives in its own frame with two views, the page console first and the
// page view second. Pages are saved only with the project: the module's
// page manager writes and reads them, and storing or reading a page leaves
// its design mode.

#include "platform/diagramkit/FODoc.h"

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

    // The first and the second view.
    CViewSwitchConsole* GetConsole() const;
    CSimuDCSLinkView* GetPageView() const;

    // Every page view's model leaves design mode (its observers hear of it).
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
