#pragma once

// The student-station manager as a project plug-in: it keeps the station
// list windows it opened and stores two settings of its own.

#include "workbench/SimuFuncPlugIn.h"

#include <vector>

class CStudentStationView;

class CStudentStationManager : public CSimuFuncPlugIn {
    DECLARE_SERIAL(CStudentStationManager)

public:
    CStudentStationManager() = default;
    ~CStudentStationManager() override;

    // The station capacity, then the changed mark.
    void Serialize(CArchive& ar) override;
    // Opens a station list window from the student-station template when
    // none is open ("学生站管理" and the lowest free number), otherwise
    // shows the open ones.
    void DoConfig() override;
    void OnSaved() override { m_changed = 0; }

    const std::vector<CStudentStationView*>& GetViews() const { return m_views; }
    // A view that is going away.
    void RemoveView(CStudentStationView* view);

    int GetStationCapacity() const { return m_stationCapacity; }
    int GetChanged() const { return m_changed; }

private:
    std::vector<CStudentStationView*> m_views;
    int m_stationCapacity = 15;
    int m_changed = 1;
};
