#pragma once

// "参数选择": picks one name of a double set's or composition set's owner
// map. The caller gives one of the two maps and the title (the property's
// name) before DoModal; the rows list the names in ascending order (number,
// title, name). OK takes the name of the current row, or nothing on the
// header row.

#include "engine/core/SimuPropertyCompositionSet.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/dialogs/SimuGridPickDlg.h"
#include "platform/afx/String.h"

class CSimuParameterSelectDlg : public CSimuGridPickDlg {
public:
    static constexpr int IDD = 9109;

    explicit CSimuParameterSelectDlg(QWidget* parent = nullptr);

    // The names to offer; the double map is listed when both hold names.
    void SetDoubleMap(SimuNamedDoubles names) { m_doubles = std::move(names); }
    void SetCompositionMap(SimuNamedCompositions names) { m_compositions = std::move(names); }
    void SetTitle(CString title) { m_title = std::move(title); }

    // Empty until OK picks a row.
    const CString& GetChosenName() const { return m_chosenName; }

protected:
    void OnInitDialog() override;
    void OnChooseRow(int row) override;

private:
    template <typename Map>
    void FillGrid(const Map& names);

    SimuNamedDoubles m_doubles;
    SimuNamedCompositions m_compositions;
    CString m_title;
    CString m_chosenName;
};
