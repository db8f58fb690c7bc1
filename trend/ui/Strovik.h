#pragma once

// CStrovik: the trend module. It records process values once per
// simulation tick into its trend windows (documents of the host's 4th
// template, every one titled "趋势曲线"), each a graph whose curves are bound
// to data items of the project's data center by ID; it stores them with
// the project and clears them when the tick counter is reset. Closing a
// trend window only hides it: it goes on recording and comes back through
// DoConfig.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <vector>

class CLurvaneView;
class CProcessHoldane;

class CStrovik : public CObject {
    DECLARE_SERIAL(CStrovik)

public:
    // The host's 4th template (zero-based position 3) opens trend windows.
    static constexpr int kTrendTemplatePosition = 3;

    CStrovik();
    // The views stay with their frames; they only forget the module. The
    // data center is forgotten too.
    ~CStrovik() override;
    CStrovik(const CStrovik&) = delete;
    CStrovik& operator=(const CStrovik&) = delete;

    static void SetHoldane(CProcessHoldane* holdane) { m_pHoldane = holdane; }
    static CProcessHoldane* GetHoldane() { return m_pHoldane; }
    // Set when a graph's property sheet closed with OK; cleared when the
    // project was saved and when a module is made.
    static int GetModified() { return m_isModified; }
    // The main frame's title follows the mark.
    static void SetModifyFlag(int modified);
    // 1 after ShowView, 0 after a trend window was closed.
    static int GetIsVisiable() { return m_IsVisiable; }
    static void Set_IsVisiable(int visible) { m_IsVisiable = visible; }

    // A new trend window, registered; null when the template opened none.
    CLurvaneView* CreateNewTrendView();
    static CString GetUniqueTitle() { return "趋势曲线"; }
    // Null or listed: nothing.
    void RegisterTrendView(CLurvaneView* view);
    void UnRegisterTrendView(CLurvaneView* view);
    const std::vector<CLurvaneView*>& GetTrendViewList() const { return m_views; }
    // Every trend window shown and activated.
    void ShowView();

    virtual bool OnRunPause() { return true; }
    virtual bool OnRunStop() { return true; }
    // Every view empties its curves and its time window starts at 0.
    virtual bool OnResetSysTime();
    // Every view empties its curves and both windows start at 0.
    virtual bool Initialize();
    virtual void OnSaved();
    virtual int DoInitialize() { return 1; }
    // The first trend window when there is none, else every one shown.
    virtual void DoConfig();
    virtual void Begin() {}
    virtual void Pause() {}
    virtual void End() {}
    // One sample per curve of every view.
    virtual void RunItOnce();

    // The count of views, then per view its window's title and its graph
    // record. Loading reads the whole part first; a window that cannot be
    // opened raises CArchiveException and leaves no new window behind.
    void Serialize(CArchive& ar) override;

private:
    static CProcessHoldane* m_pHoldane;
    static int m_isModified;
    static int m_IsVisiable;

    std::vector<CLurvaneView*> m_views;
};
