/*
 * Draws a two-item combo box whose texts and colours come from two maps keyed by item index, not
 * from the items themselves. SetItemLabel fills the maps, and DrawItem paints from them for both
 * the closed box, through paintEvent, and the open list, through LabelDelegate. Both views
 * therefore look alike.
 */
#include "dcs/ui/DCSComboBox.h"

#include "platform/ui/QtText.h"
#include "platform/ui/TextFaces.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

constexpr int kItemCount = 2;

QColor ColourOf(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// Draws the items of the open list through the box.
class LabelDelegate : public QStyledItemDelegate {
public:
    // The box is the delegate's parent and deletes it, so the reference in m_box holds while items
    // are painted.
    explicit LabelDelegate(CDCSComboBox* box) : QStyledItemDelegate(box), m_box(*box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_box.DrawItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
    }

private:
    const CDCSComboBox& m_box;
};

} // namespace

CDCSComboBox::CDCSComboBox(QWidget* parent) : QComboBox(parent)
{
    // The items stay empty; they only give the list its two rows.
    for (int index = 0; index < kItemCount; ++index)
        addItem(QString());
    setItemDelegate(new LabelDelegate(this));
    setCurrentIndex(0);
}

void CDCSComboBox::SetItemLabel(int index, const CString& label, COLORREF colour)
{
    m_colours[index] = colour;
    m_labels[index] = label;
    update();
}

CString CDCSComboBox::GetItemLabel(int index) const
{
    // The bound is the number of labels set: with a single label, only index 0 gets past this
    // test.
    if (index < 0 || index >= static_cast<int>(m_labels.size()))
        return CString();
    const auto found = m_labels.find(index);
    return found == m_labels.end() ? CString() : found->second;
}

// The pointer leads into the map, so a later SetItemLabel for the same index changes the colour it
// shows.
const COLORREF* CDCSComboBox::GetItemColour(int index) const
{
    const auto found = m_colours.find(index);
    return found == m_colours.end() ? nullptr : &found->second;
}

void CDCSComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const
{
    const COLORREF* colour = GetItemColour(index);
    if (colour == nullptr)
        return;
    painter.save();
    // paintEvent passes the edit field shrunk by 2, so this enlargement makes the fill cover the
    // field exactly.
    const QRect area = rect.adjusted(-2, -2, 2, 2);
    painter.fillRect(area, ColourOf(*colour));
    if (selected) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // -1.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    QFont font = FontOfFace(QStringLiteral("Verdana"));
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, ToQString(GetItemLabel(index)));
    painter.restore();
}

void CDCSComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With no current item the index is -1, which has no colour, so the field stays as the style
    // drew it.
    DrawItem(painter, field.adjusted(2, 2, -2, -2), currentIndex(), false);
}
