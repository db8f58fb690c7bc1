#pragma once

// The page "塔结构设置" of a column: the number of trays of each section
// (bottom section first) and where each feed and each discharge point is
// attached, a tray counted over the whole column ("12st Tray") or the
// bottom or top of a section ("2st Bot", "1st Top"). The section grid has
// its own 增加 (a section at the top), 删除 (the top section) and 应用,
// which takes the tray counts (at least one section, each a whole number of
// at least the model's minimum trays; otherwise nothing is taken) and offers
// the positions they give. A column of a fixed number of sections offers
// no 增加 and 删除. A discharge is offered only the places that hold
// material: each section's bottom and the column's top, where the
// discharges at the top stay when the sections change. The settings
// dialog's "应用" stores the chosen positions; none while a row names a
// place the column does not have with the tray counts taken, or a
// discharge names a tray or a lower section's top: the user is told why.
// "确定" first takes a section edit the page's 应用 has not taken, with
// the same checks.

#include "engine/dialogs/DeviceSettingPage.h"
#include "engine/thermo/ConnPointLocationSet.h"
#include "platform/afx/String.h"

#include <vector>

class CDataGrid;
class QPushButton;

class CTabTowerSetConfgDlg : public CDeviceSettingPage {
public:
    enum SectionColumn { kSectionNumber, kSectionName, kTrayCount, kSectionColumnCount };

    // Shows the sections of trayCounts and the points of locations (which
    // Apply edits); a section needs at least minTrayCount trays, and the
    // number of sections is fixed when fixedSections is set.
    CTabTowerSetConfgDlg(std::vector<int> trayCounts, ConnPointLocationSet& locations, int minTrayCount,
                         bool fixedSections = false, QWidget* parent = nullptr);

    std::vector<int> GetSectionTrayCounts() const { return m_trayCounts; }

    // The positions chosen in the feed and discharge grids go to their
    // points; nothing while the column has no section.
    bool Apply() override;
    // The section edit not yet taken (OnApplySections), then Apply.
    bool ApplyAll() override;
    // The points' positions as the location map holds them.
    void ShowStored() override;

    void OnAddSection();
    void OnDeleteSection();
    // Takes the section grid's tray counts; false (the user was told why)
    // when one is refused.
    bool OnApplySections();

    // "1st Tray", "2st Bot", "3st Top".
    static CString PositionText(const TowerPosition& position);

    CDataGrid& SectionGrid() const { return *m_sections; }
    CDataGrid& FeedGrid() const { return *m_feeds; }
    CDataGrid& DischargeGrid() const { return *m_discharges; }
    QPushButton& AddSectionButton() const { return *m_addSection; }
    QPushButton& ApplySectionsButton() const { return *m_applySections; }
    QPushButton& DeleteSectionButton() const { return *m_deleteSection; }

private:
    void SetUpSectionGrid();
    void SetSectionRow(int row, int trays);
    // The section grid shows the tray counts taken.
    void ShowTakenTrayCounts();
    // The position lists the tray counts give the feed and discharge grids.
    void OfferPositions();
    void ApplyPositions(const CDataGrid& grid);
    // The discharges at the column's old top (its text) go to its new top
    // when the sections change.
    void KeepDischargesAtTheTop(const CString& oldTop);
    // False, the user told why, when a row of the grid names a place the
    // column does not have; what names the grid's points in the message.
    bool AreRowsAtPlacesOfTheColumn(CDataGrid& grid, const char* what) const;
    // False, the user told why, when a discharge row names a place with no
    // holdup to draw from.
    bool AreDischargesAtHoldups() const;
    // Whether the section grid shows other tray counts than those taken.
    bool HasUntakenSectionEdit() const;

    std::vector<int> m_trayCounts;
    ConnPointLocationSet& m_locations;
    int m_minTrayCount;
    CDataGrid* m_sections;
    CDataGrid* m_feeds;
    CDataGrid* m_discharges;
    QPushButton* m_addSection;
    QPushButton* m_applySections;
    QPushButton* m_deleteSection;
};
