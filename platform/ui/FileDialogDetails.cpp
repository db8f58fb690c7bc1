/*
 * Adjusts a QFileDialog so that its folder type text and its column widths suit Chinese content.
 */
#include "platform/ui/FileDialogDetails.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace {

class CChineseFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir() && !info.isRoot())
            return QStringLiteral("文件夹");
        return QFileIconProvider::type(info);
    }
};

} // namespace

void ShowFileDetailsWhole(QFileDialog& dialog)
{
    // The dialog doesn't take ownership of the provider, so one static object serves the dialogs
    // and outlives them.
    static CChineseFileTypes types;
    dialog.setIconProvider(&types);
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        for (const int column : {1, 2, 3})
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}
