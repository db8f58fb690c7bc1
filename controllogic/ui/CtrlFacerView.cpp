/*
 * Shows one controller and passes the operator's input back to it. Each refresh copies the
 * controller's mode, values and ranges into members, and painting reads those copies, not the
 * controller. Input goes the other way: a drag, a typed number or a chosen mode is written to the
 * controller and to the copy, so the display need not wait for the next refresh. The marker's
 * rectangle is derived from the copies and serves both painting and the hit test, so it is
 * recomputed whenever the set point or the range changes.
 */
#include "controllogic/ui/CtrlFacerView.h"

#include "controllogic/SLBaseCtrlModule.h"
#include "controllogic/SLBlockHost.h"
#include "controllogic/ui/CtrlFacerGeometry.h"
#include "controllogic/ui/HelpInputTextBox.h"
#include "platform/diagramkit/ShapeMixIns.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextFaces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <utility>

IMPLEMENT_DYNCREATE(CCtrlFacerView, CView)

namespace {

const QColor kOPBarColor(0, 0, 255);
const QColor kMarkerColor(255, 0, 0);
const QColor kPVBarColor(0, 255, 0);
const QColor kValueTextColor(125, 125, 125);

QString ValueText(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return ToQString(text);
}

// Mouse events pass through the frame to the view, which does the hit tests for dragging and
// double clicks itself.
QFrame* GreyFrame(QWidget* parent, const QRect& rect)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setStyleSheet(QStringLiteral("color: grey"));
    frame->setGeometry(rect);
    // The view paints the bars over the frame's place.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

} // namespace

CCtrlFacerView::CCtrlFacerView()
{
    QFont font = FontOfFace(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);
    // The dialog units are measured from the font, so the font has to be chosen before any control
    // is placed.
    const DialogUnits units(font);
    m_firstLine = new QLabel(QStringLiteral("Exec:Int"), this);
    m_firstLine->setGeometry(units.Rect(4, 3, 84, 9));
    m_pvFrame = GreyFrame(this, units.Rect(4, 14, 84, 16));
    m_opFrame = GreyFrame(this, units.Rect(4, 34, 84, 16));
    m_modeList = new QComboBox(this);
    // The order of the items is the controller's mode numbering: the index goes to SetMode as it
    // is, and GetMode selects the item.
    m_modeList->addItems({QStringLiteral("自动"), QStringLiteral("手动"), QStringLiteral("串级")});
    m_modeList->setGeometry(units.Rect(4, 53, 42, 13));
    m_configButton = new QPushButton(QStringLiteral("配置"), this);
    m_configButton->setGeometry(units.Rect(52, 53, 36, 13));
    (new QLabel(QStringLiteral("SP值："), this))->setGeometry(units.Rect(4, 69, 26, 9));
    m_spEdit = new QLineEdit(this);
    m_spEdit->setReadOnly(true);
    m_spEdit->setGeometry(units.Rect(30, 67, 58, 12));
    setFixedSize(units.X(92), units.Y(81));
    setFocusPolicy(Qt::ClickFocus);
    // activated comes from the user's choice alone, so selecting an item in UpdateIt does not
    // write the mode back to the controller.
    connect(m_modeList, &QComboBox::activated, this, [this](int index) { OnModeChosen(index); });
    connect(m_configButton, &QPushButton::clicked, this, [this] { OnTuneButton(); });
}

void CCtrlFacerView::BringFaceplateToTop()
{
    if (CFrameWnd* frame = GetParentFrame()) frame->ActivateFrame();
}

void CCtrlFacerView::CloseFaceplate()
{
    if (CDocument* document = GetDocument()) document->OnCloseDocument();
}

void CCtrlFacerView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The areas must be known before ShowFields, which places the marker within the PV area.
    GetShowRect();
    SetFirstLine("PV/SP/OP:");
    m_spEdit->clear();
    ShowFields();
}

void CCtrlFacerView::GetShowRect()
{
    // The inside of each frame, in the view's coordinates.
    const auto area = [](const QFrame& frame) { return frame.contentsRect().translated(frame.pos()); };
    m_rcPV = area(*m_pvFrame);
    m_rcOP = area(*m_opFrame);
}

void CCtrlFacerView::SetFirstLine(const CString& text) { m_firstLine->setText(ToQString(text)); }

void CCtrlFacerView::UpdateIt()
{
    if (GetCtrlModule() == nullptr) return;
    const CSLBaseCtrlModule& block = *GetCtrlModule();
    // While the drop-down list is open its selection is left alone, or a tick would move it under
    // the operator's hand.
    if (!m_modeList->view()->isVisible()) m_modeList->setCurrentIndex(block.GetMode());
    // During a drag the marker's own set point stands in for the controller's, so a tick does not
    // pull the marker back.
    const double sp = m_bDragSP ? m_dSP : block.GetSP();
    // Repainted only when something it shows changed.
    const bool same = m_bShown && m_nMode == block.GetMode() && m_dPV == block.GetPV() && m_dOP == block.GetOP() &&
                      m_dPVHigh == block.GetPVHigh() && m_dPVLow == block.GetPVLow() && m_dOPHigh == block.GetOPHigh() &&
                      m_dOPLow == block.GetOPLow() && m_dSP == sp;
    m_nMode = block.GetMode();
    m_dPV = block.GetPV();
    m_dOP = block.GetOP();
    m_dPVHigh = block.GetPVHigh();
    m_dPVLow = block.GetPVLow();
    m_dOPHigh = block.GetOPHigh();
    m_dOPLow = block.GetOPLow();
    m_dSP = sp;
    // Set before the early return, so a text given through SetFirstLine lasts until the next
    // refresh even when no value changes.
    SetFirstLine("PV/SP/OP:");
    if (same) return;
    ShowFields();
    // Until this is set a refresh counts as a change, even if the controller's values happen to
    // equal the members' defaults.
    m_bShown = true;
}

void CCtrlFacerView::ShowFields()
{
    m_spEdit->setText(ValueText("%4.3f", m_dSP));
    // With a PV area starting at 10 and 200 wide, a range of 0 to 50 and a set point of 25, the
    // centre is 110 and the rectangle runs from 102 for 16 pixels.
    m_rcSPMarker = FaceplateMarkerRect(m_rcPV, FaceplateMarkerX(m_rcPV, m_dSP, m_dPVLow, m_dPVHigh));
    update();
}

void CCtrlFacerView::OnDraw(QPainter* painter)
{
    if (m_rcPV.isNull()) GetShowRect();
    painter->setPen(Qt::black);
    painter->setBrush(kPVBarColor);
    painter->drawRect(FaceplateBar(m_rcPV, m_dPV, m_dPVLow, m_dPVHigh));
    painter->setBrush(kOPBarColor);
    painter->drawRect(FaceplateBar(m_rcOP, m_dOP, m_dOPLow, m_dOPHigh));

    painter->save();
    // At the top of the range the marker's centre stands at left + width, one pixel past the
    // area's last column. The clip is one pixel wider to keep that column; the half of the marker
    // beyond it is cut.
    painter->setClipRect(m_rcPV.adjusted(0, 0, 1, 0));
    painter->setBrush(kMarkerColor);
    painter->drawPolygon(FaceplateMarkerTriangle(m_rcPV, MarkerCentre()));
    painter->restore();

    // The numbers come last so that they stay readable over the bars and the marker.
    painter->setPen(kValueTextColor);
    painter->drawText(m_rcPV, Qt::AlignLeft | Qt::AlignTop, ValueText("PV: %4.3f", m_dPV));
    painter->drawText(m_rcOP, Qt::AlignLeft | Qt::AlignTop, ValueText("OP: %4.3f", m_dOP));
}

void CCtrlFacerView::OnModeChosen(int index)
{
    CSLBaseCtrlModule* block = GetCtrlModule();
    if (block == nullptr) {
        // The list already shows the new choice, so without a controller it goes back to the last
        // known mode.
        m_modeList->setCurrentIndex(m_nMode);
        return;
    }
    block->SetMode(index);
    // Kept at once because a double click on the OP area tests this copy, perhaps before the next
    // refresh.
    m_nMode = index;
}

void CCtrlFacerView::OnTuneButton()
{
    if (GetCtrlModule() == nullptr) return;
    auto* shape = dynamic_cast<CBaseWendrelShape*>(GetCtrlModule()->GetShape());
    // The dialog may have changed values or ranges, so the display is renewed at once when it
    // reports success.
    if (shape != nullptr && shape->ConfigWendrelModuleProperty()) UpdateIt();
}

void CCtrlFacerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    // A drag may start in any mode; the mode is tested on release. Grabbing the mouse keeps the
    // moves coming when the pointer leaves the small window.
    if (GetCtrlModule() != nullptr && m_rcSPMarker.contains(point)) {
        m_bDragSP = true;
        grabMouse();
    }
    m_bLButtonDown = true;
    m_lastPoint = point;
}

void CCtrlFacerView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_bDragSP && m_bLButtonDown) {
        // Each move adds just the travel since the last one: 10 pixels over an area 200 wide and a
        // range of 0 to 100 add 5. The clamp acts at every step, so travel beyond the end of the
        // range is not stored up.
        m_dSP = DraggedSetPoint(m_dSP, point.x() - m_lastPoint.x(), m_rcPV, m_dPVLow, m_dPVHigh);
        m_lastPoint = point;
        ShowFields();
    }
}

void CCtrlFacerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (m_bDragSP) {
        // From here on refreshes follow the controller again, so a marker released outside auto
        // mode returns to the controller's set point at the next one.
        m_bDragSP = false;
        CSLBaseCtrlModule* block = GetCtrlModule();
        if (block != nullptr && block->GetMode() == SL_MODE_AUTO) block->SetSP(m_dSP);
    }
    // The release that ends a double click leaves the box it opened.
    if (std::exchange(m_bBoxJustOpened, false)) {
        m_bLButtonDown = false;
        return;
    }
    EndMouse();
}

void CCtrlFacerView::EndMouse()
{
    if (m_bLButtonDown) releaseMouse();
    m_bLButtonDown = false;
    if (m_pInputBox != nullptr && m_pInputBox->isVisible()) m_pInputBox->hide();
}

void CCtrlFacerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (GetCtrlModule() == nullptr || event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    // The set point can be typed in any mode, the output in manual mode only.
    if (m_rcPV.contains(point)) OpenInputBox(m_rcPV, kEditSP);
    else if (m_rcOP.contains(point) && m_nMode == SL_MODE_MANUAL) OpenInputBox(m_rcOP, kEditOP);
}

void CCtrlFacerView::OpenInputBox(const QRect& area, EditTarget target)
{
    // The box is made on first use and then reused; as a child of the view it goes with it.
    if (m_pInputBox == nullptr) m_pInputBox = new CHelpInputTextBox(this);
    m_pInputBox->setGeometry(area);
    m_pInputBox->clear();
    m_pInputBox->show();
    m_pInputBox->setFocus();
    m_nEditTarget = target;
    // The release ending the double click is still to come and would hide the box through
    // EndMouse; this flag makes that one release spare it.
    m_bBoxJustOpened = true;
}

void CCtrlFacerView::focusOutEvent(QFocusEvent* event)
{
    CView::focusOutEvent(event);
    // The value box taking the focus leaves it open.
    if (m_pInputBox != nullptr && QApplication::focusWidget() == m_pInputBox) return;
    EndMouse();
}

void CCtrlFacerView::customEvent(QEvent* event)
{
    // The box reports the return key as a custom event, which is what takes the typed text over.
    if (event->type() == CHelpInputReturnEvent::EventType()) OnValueChange();
    else CView::customEvent(event);
}

void CCtrlFacerView::OnValueChange()
{
    CSLBaseCtrlModule* block = GetCtrlModule();
    if (block == nullptr || m_pInputBox == nullptr) return;
    // Any number is brought within the measuring span (SP) or the output's
    // limits (OP); a text that is no number is named with that range and
    // the box opens again with it.
    const bool setPoint = m_nEditTarget == kEditSP;
    const double low = setPoint ? m_dPVLow : m_dOPLow;
    const double high = setPoint ? m_dPVHigh : m_dOPHigh;
    const std::optional<double> typed = AcceptNumberClamped(setPoint ? "SP" : "OP", ToCString(m_pInputBox->text()),
                                                            std::min(low, high), std::max(low, high));
    if (!typed) {
        m_pInputBox->show();
        m_pInputBox->setFocus();
        return;
    }
    if (setPoint) {
        // The shown value is set along with the controller's, so ShowFields below already moves
        // the marker and the number.
        m_dSP = *typed;
        block->SetSP(m_dSP);
    } else {
        m_dOP = *typed;
        block->SetOP(m_dOP);
    }
    ShowFields();
    m_pInputBox->clear();
}
