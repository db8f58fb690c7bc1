#pragma once

// One page of the device settings dialog: a child of the dialog's tab
// control that edits one of the dialog's containers and stores its edits
// when "应用" is pressed while its tab is current, or "确定" once its tab
// has been shown (with the edits its own buttons would take). Once a page
// has stored, the dialog has it show what it stored, which may differ from
// what was typed (normalised, clamped, a material listed twice once).

#include <QWidget>

class CDeviceSettingPage : public QWidget {
public:
    using QWidget::QWidget;

    // Writes the page's edits into the dialog's container; false when a
    // field was refused (the user was told why) and nothing was written.
    virtual bool Apply() = 0;
    // What "确定" stores: Apply, and first any edit that the page takes
    // with a button of its own and that is still pending.
    virtual bool ApplyAll() { return Apply(); }
    // Shows what the page's container holds where Apply stores.
    virtual void ShowStored() = 0;
};
