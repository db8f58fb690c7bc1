#pragma once

// "通用": the plot's current time and value windows and three display
// switches. Leaving the page (or OK) takes the typed numbers; a number that
// is not one, or a window whose start is not below its end, keeps the user
// on the page with a message.

#include "platform/propertygrid/PropertyPage.h"
#include "trend/GraphRecord.h"

class QCheckBox;
class QLineEdit;

class CGraphPropertyPage : public CPropertyPage {
public:
    CGraphPropertyPage();

    const WorldWindow& GetWindow() const { return m_window; }
    void SetWindow(const WorldWindow& window) { m_window = window; }
    bool GetShowPoints() const { return m_showPoints; }
    void SetShowPoints(bool on) { m_showPoints = on; }
    bool GetShowMousePosition() const { return m_showMousePosition; }
    void SetShowMousePosition(bool on) { m_showMousePosition = on; }
    bool GetShowGrid() const { return m_showGrid; }
    void SetShowGrid(bool on) { m_showGrid = on; }

    // 0 x1, 1 x2, 2 y1, 3 y2.
    QLineEdit& WindowEdit(int which) const { return *m_edits[which]; }
    QCheckBox& ShowPointsBox() const { return *m_showPointsBox; }
    QCheckBox& ShowMousePositionBox() const { return *m_showMousePositionBox; }
    QCheckBox& ShowGridBox() const { return *m_showGridBox; }

protected:
    void OnInitPage() override;
    bool OnKillActive() override;

private:
    WorldWindow m_window;
    bool m_showPoints = false;
    bool m_showMousePosition = false;
    bool m_showGrid = false;
    QLineEdit* m_edits[4];
    QCheckBox* m_showPointsBox;
    QCheckBox* m_showMousePositionBox;
    QCheckBox* m_showGridBox;
};
