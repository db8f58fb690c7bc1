#pragma once

// "曲线": the curves of a graph, where the user adds curves bound to
// process data items (at most 15 listed), deletes curves, changes their
// colour and hides or shows them. The page works on copies: existing curves
// as working copies that remember their slot, new curves of its own, and
// the slots of deleted curves; the graph applies them when the sheet closes
// with OK. In a stand-alone graph "添加" only asks for a tag name (at most
// 10 curves listed) and "修改" retitles the selected curve.

#include "platform/propertygrid/PropertyPage.h"
#include "trend/GraphProps.h"

#include <memory>
#include <vector>

class CGraphPropsComboBox;
class CGraphWnd;
class QPushButton;

class CGraphicsPropertyPage : public CPropertyPage {
public:
    static constexpr int kMostCurves = 15;
    static constexpr int kMostStandAloneCurves = 10;
    // The colours of added curves, by the number of curves listed.
    static COLORREF DefaultColour(int listed);

    explicit CGraphicsPropertyPage(CGraphWnd& graph);
    ~CGraphicsPropertyPage() override;

    const std::vector<std::unique_ptr<CGraphProps>>& GetCurves() const { return m_curves; }
    const std::vector<std::unique_ptr<CGraphProps>>& GetAddedCurves() const { return m_addedCurves; }
    const std::vector<int>& GetDeletedIndexes() const { return m_deletedIndexes; }

    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnDefineColour();
    void OnHideOrShow();
    void OnShowAll();

    CGraphPropsComboBox& CurveList() const { return *m_list; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& ModifyButton() const { return *m_modify; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QPushButton& ColourButton() const { return *m_colour; }
    QPushButton& HideButton() const { return *m_hide; }
    QPushButton& ShowAllButton() const { return *m_showAll; }

protected:
    void OnInitPage() override;

private:
    void UpdateButtons();
    CGraphProps* SelectedRecord() const;

    CGraphWnd& m_graph;
    std::vector<std::unique_ptr<CGraphProps>> m_curves;
    std::vector<std::unique_ptr<CGraphProps>> m_addedCurves;
    std::vector<int> m_deletedIndexes;
    bool m_deleteConfirmed = false;
    CGraphPropsComboBox* m_list;
    QPushButton* m_add;
    QPushButton* m_modify;
    QPushButton* m_delete;
    QPushButton* m_colour;
    QPushButton* m_hide;
    QPushButton* m_showAll;
};
