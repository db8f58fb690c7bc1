#pragma once

// The document, frame and view of a student-station list window.

#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/View.h"

class CStudentStationManager;
class QTableWidget;

class CStudentStationDoc : public CDocument {
    DECLARE_DYNCREATE(CStudentStationDoc)
};

class CStudentStationFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CStudentStationFrame)
};

// The station list: a caption, the list itself and a button to lock the
// exercise against stations joining or leaving (not offered).
class CStudentStationView : public CView {
    DECLARE_DYNCREATE(CStudentStationView)

public:
    CStudentStationView();
    // Leaves its manager.
    ~CStudentStationView() override;

    void SetManager(CStudentStationManager* manager) { m_manager = manager; }
    CStudentStationManager* GetManager() const { return m_manager; }

private:
    CStudentStationManager* m_manager = nullptr;
    QTableWidget* m_stations;
};
