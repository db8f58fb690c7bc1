/*
 * Lists curves, each item drawn as a colour swatch and a title. An item stores in Qt::UserRole
 * either a slot of the graph window or, in the derived list, the address of a record. The delegate
 * asks the virtual CurveOfItem at each paint, so it serves both lists and shows the curve's
 * present colour and title, not the text the item was created with.
 */
#include "trend/ui/GraphComboBox.h"

#include "platform/diagramkit/QtBridge.h"
#include "trend/GraphProps.h"
#include "trend/ui/GraphWnd.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws an item of a curve list: swatch and title on the window colour, or
// on the highlight when selected.
class CurveItemDelegate : public QStyledItemDelegate {
public:
    explicit CurveItemDelegate(CGraphComboBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), CGraphComboBox::kItemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CGraphProps* curve = m_list->CurveOfItem(index.row());
        // An item without a curve is left unpainted.
        if (!curve)
            return;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->save();
        QRect area = option.rect;
        painter->fillRect(area, selected ? palette.highlight() : palette.base());
        if (selected) {
            // The inset of one pixel keeps the swatch and the title inside the dotted frame.
            area.adjust(1, 1, -1, -1);
            painter->setPen(QPen(palette.highlightedText().color(), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        const QColor colour = ToQColor(curve->GetColor());
        // A QRect made from two points includes both: x + 2 to x + 21 is 20 pixels wide.
        const QRect swatch(QPoint(area.x() + 2, area.y() + 2), QPoint(area.x() + 21, area.bottom() - 2));
        painter->setPen(colour);
        painter->setBrush(colour);
        painter->drawRect(swatch);
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->drawText(QRect(QPoint(swatch.right() + 4, area.y() + 3), area.bottomRight()),
                          Qt::AlignLeft | Qt::AlignVCenter, ToQString(curve->GetTitle()));
        painter->restore();
    }

private:
    CGraphComboBox* m_list;
};

} // namespace

CGraphComboBox::CGraphComboBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new CurveItemDelegate(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CGraphComboBox::AddCurveItem(const QString& title, int slot)
{
    // Naming the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(title, this);
    item->setData(Qt::UserRole, slot);
}

const CGraphProps* CGraphComboBox::CurveOfItem(int row) const
{
    const QListWidgetItem* entry = item(row);
    const CGraphWnd* graph = GetGraphWnd();
    return entry && graph ? graph->GetGraph(entry->data(Qt::UserRole).toInt()) : nullptr;
}

void CGraphPropsComboBox::AddRecordItem(CGraphProps* record)
{
    auto* entry = new QListWidgetItem(ToQString(record->GetTitle()), this);
    // The item holds just the address and does not own the record. RecordOfItem must read it back
    // as the same type, quintptr.
    entry->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
}

CGraphProps* CGraphPropsComboBox::RecordOfItem(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? reinterpret_cast<CGraphProps*>(entry->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

const CGraphProps* CGraphPropsComboBox::CurveOfItem(int row) const
{
    return RecordOfItem(row);
}
