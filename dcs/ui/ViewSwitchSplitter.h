#pragma once

// CViewSwitchSplitter: the two rows of a DCS page frame, the console above
// the page view. The panes are 1 pixel apart and the bar between them
// cannot be dragged.

#include <QSplitter>

class CViewSwitchSplitter : public QSplitter {
public:
    explicit CViewSwitchSplitter(QWidget* parent = nullptr);

    // The console row keeps this height.
    void SetTopRowHeight(int height);

protected:
    QSplitterHandle* createHandle() override;
};
