#pragma once

// The names of the 60 DCS pages and the 6 sections: they label the page
// console's buttons, form the page titles and go into alarm records. A new
// store names them Unit1..Unit60 and Section1..Section6; names are not
// checked (empty names and duplicates are kept as given).

#include "dcs/DCSPageKey.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <array>

class CUINameManager : public CObject {
    DECLARE_SERIAL(CUINameManager)

public:
    CUINameManager();

    // "" for a key outside 0..59; writes outside it are ignored.
    CString GetUIName(int key) const;
    void SetUIName(const CString& name, int key);
    // "" for an index outside 0..5; writes outside it are ignored.
    CString GetSectionName(int index) const;
    void SetSectionName(const CString& name, int index);

    // The version of the record last read: 0 marks a project of the older
    // 10-page layout.
    int GetNameVersion() const { return m_nNameVersion; }

    // Version 1, 60 page names, 6 section names. A version 0 record holds
    // only the first 10 page names; the others keep their values. Loading
    // changes nothing unless the whole record was read.
    void Serialize(CArchive& ar) override;

private:
    std::array<CString, kDCSPageCount> m_strUINames;
    std::array<CString, kDCSSectionCount> m_strSectionNames;
    int m_nNameVersion = 0;
};
