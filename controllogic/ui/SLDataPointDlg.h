#pragma once

// CSLDataPointDlg: what the dialogs of the data source and data output
// blocks share: the tag combo holding at most the chosen item's caption,
// "BROWSE", which asks the data center for an item, and the ID of the item
// chosen so far. OK stores the choice only while the combo shows one.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class CProcessDataItem;
class QComboBox;
class QPushButton;

class CSLDataPointDlg : public CDialog {
public:
    QComboBox& TagCombo() const { return *m_tag; }
    QPushButton& BrowseButton() const { return *m_browse; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

protected:
    CSLDataPointDlg(const char* title, QWidget* parent);

    // The item of that ID, if the data center has one, shown as the only
    // entry; it is the choice so far.
    void ShowItem(int itemID);
    // The picker's item, when one was picked, becomes the only entry and
    // the choice.
    void OnBrowse(CProcessDataItem* picked);
    // While the combo shows an entry: the chosen ID and the caption of its
    // item (empty when the data center has none). False with no entry.
    bool TakeChoice(int& itemID, CString& caption) const;

    QComboBox* m_tag;
    QPushButton* m_browse;
    QPushButton* m_ok;
    QPushButton* m_cancel;

private:
    int m_nChosenID = -1;
};
