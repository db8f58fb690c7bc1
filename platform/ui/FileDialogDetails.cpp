#include "platform/ui/FileDialogDetails.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

void ShowFileDetailsWhole(QFileDialog& dialog)
{
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        for (const int column : {1, 2, 3})
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}
