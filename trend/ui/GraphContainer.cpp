#include "trend/ui/GraphContainer.h"

#include "platform/diagramkit/QtBridge.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/Ruler.h"
#include "trend/ui/ShowWnd.h"

#include <QPainter>
#include <QPicture>

#include <algorithm>

namespace {

constexpr ValueScale kTimeRange{0.0, 50.0};
constexpr ValueScale kValueRange{0.0, 100.0};
// Legend rows take fifteenths of the height, four curves to a row.
constexpr int kHeightShares = 15;
// The lowest a legend row gets, where fifteenths would leave it too low for
// its titles: 18 pixels at 96 dpi.
constexpr double kLegendRowInches = 0.1875;

int LegendRows(int curves)
{
    return curves <= 0 ? 0 : (curves - 1) / CShowWnd::kColumns + 1;
}

} // namespace

GraphParts PartsIn(const QRect& rect, int rulersWidth, int timeRulerHeight)
{
    const int rulersHeight = std::max(0, rect.height() - timeRulerHeight);
    GraphParts parts;
    parts.valueRulers = QRect(rect.x(), rect.y(), rulersWidth, rulersHeight);
    parts.plot = QRect(rect.x() + rulersWidth, rect.y() + timeRulerHeight, std::max(0, rect.width() - rulersWidth),
                       std::max(0, rulersHeight - timeRulerHeight));
    parts.timeRuler = QRect(rect.x(), rect.y() + rulersHeight, rect.width(), timeRulerHeight);
    return parts;
}

CGraphContainer::CGraphContainer(QWidget* parent)
    : QWidget(parent), m_timeRuler(new FHRuler(this)), m_legend(new CShowWnd(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FVRuler* first = CreateValueRuler();
    m_rulers.Entries().push_back({first, nullptr});
    m_timeRuler->SetRange(kTimeRange, true);
    m_timeRuler->SetUnitText("S");
    m_timeRuler->SetTitleText("Time");
    first->SetRange(kValueRange, true);
    m_panel = new CGraphPanel(first, m_timeRuler, this);
    m_timeRuler->SetPanel(m_panel);
    m_legend->SetPanel(m_panel);
    first->SetPanel(m_panel);
}

FVRuler* CGraphContainer::CreateValueRuler()
{
    auto* ruler = new FVRuler(this);
    ruler->setGeometry(0, 0, 100, 100);
    ruler->show();
    return ruler;
}

FVRuler* CGraphContainer::RulerOf(const CGraphProps* curve)
{
    const VRulerGraphStruct* entry = curve ? m_rulers.FindByCurve(curve) : nullptr;
    return entry ? entry->ruler : nullptr;
}

void CGraphContainer::SetTitle(const CString& title, bool repaint)
{
    m_title = title;
    if (repaint)
        update(TitleBand());
}

QRect CGraphContainer::TitleBand() const
{
    const int left = m_rulers.TotalThickness(*this);
    return QRect(left, 0, width() - left, m_timeRuler->GetThickness(*this));
}

void CGraphContainer::AddCurveRuler(int slot, CGraphWnd* graph)
{
    CGraphProps* curve = graph->GetGraph(slot);
    VRulerGraphStruct* entry = nullptr;
    const bool firstWaits = m_rulers.GetCount() == 1 && !m_rulers.Entries().front().curve;
    if (firstWaits) {
        entry = &m_rulers.Entries().front();
    } else {
        m_rulers.Entries().push_back({CreateValueRuler(), nullptr});
        entry = &m_rulers.Entries().back();
    }
    entry->ruler->BindCurve(curve);
    entry->curve = curve;
    entry->ruler->SetUnitText(CString());
    entry->ruler->SetTitleText(curve->GetTitle());
    if (!firstWaits) {
        entry->ruler->SetRange(kValueRange, true);
        entry->ruler->SetPanel(m_panel);
    }
}

void CGraphContainer::RemoveCurveRuler(int slot, CGraphWnd* graph)
{
    CGraphProps* curve = graph->GetGraph(slot);
    std::vector<VRulerGraphStruct>& entries = m_rulers.Entries();
    if (entries.size() == 1) {
        entries.front().ruler->BindCurve(nullptr);
        entries.front().curve = nullptr;
        return;
    }
    FVRuler* current = m_panel->GetValueRuler();
    if (current && current->GetCurve() == curve) {
        const VRulerGraphStruct* currentEntry = m_rulers.FindByRuler(current);
        if (!currentEntry) {
            current->BindCurve(nullptr);
            return;
        }
        const auto index = static_cast<std::size_t>(currentEntry - entries.data());
        FVRuler* next = entries[(index + 1) % entries.size()].ruler;
        m_panel->SelectValueRuler(next);
        // The plot shows the new current curve on its own scale.
        const WorldWindow window = m_panel->GetWorldCoords();
        m_panel->SetWorldCoords({window.x1, window.x2, next->GetRange().minValue, next->GetRange().maxValue}, false);
    }
    const auto removed = std::find_if(entries.begin(), entries.end(),
                                      [curve](const VRulerGraphStruct& entry) { return entry.curve == curve; });
    if (removed == entries.end())
        return;
    FVRuler* ruler = removed->ruler;
    entries.erase(removed);
    delete ruler;
}

void CGraphContainer::SetLegendRows(int n)
{
    if (m_legend->SetItemCount(n) < 0)
        m_legend->SetCellCount(n);
    m_plotFraction = n == 0 ? 1.0 : static_cast<double>(kHeightShares - LegendRows(n)) / kHeightShares;
    if (m_layoutPosted)
        return;
    m_layoutPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutPosted = false;
            Layout();
        },
        Qt::QueuedConnection);
}

void CGraphContainer::UpdateRulerTitles()
{
    for (const VRulerGraphStruct& entry : m_rulers.Entries()) {
        if (entry.curve)
            entry.ruler->SetTitleText(entry.curve->GetTitle());
    }
}

void CGraphContainer::Layout()
{
    const int cx = width();
    const int cy = height();
    const int h = m_timeRuler->GetThickness(*this);
    const int w = m_rulers.TotalThickness(*this);
    // The plot's share ends where the time ruler starts; in a low window the
    // plot gives up height so that every legend row keeps room for its
    // titles.
    const int legendRoom =
        LegendRows(m_legend->GetItemCount()) * static_cast<int>(logicalDpiY() * kLegendRowInches);
    const int rulerTop = std::max(0, std::min(static_cast<int>(m_plotFraction * (cy - h)), cy - h - legendRoom));
    const GraphParts parts = PartsIn(QRect(0, 0, cx, rulerTop + h), w, h);
    m_timeRuler->SetLeftMargin(w);
    m_timeRuler->setGeometry(parts.timeRuler);
    m_rulers.Layout(w, parts.valueRulers.height());
    m_panel->setGeometry(parts.plot);
    m_legend->setGeometry(0, rulerTop + h, cx, std::max(0, cy - rulerTop - h));
    update();
}

void CGraphContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CGraphContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const FVRuler* current = m_panel->GetValueRuler();
    const CGraphProps* curve = current ? current->GetCurve() : nullptr;
    painter.setPen(curve ? ToQColor(curve->GetColor()) : QColor(Qt::black));
    painter.drawText(TitleBand(), Qt::AlignHCenter | Qt::AlignTop, ToQString(m_title));
}

void CGraphContainer::OnGraphNotify(int code, LPARAM record)
{
    if (code == GN_CURRENT_CURVE) {
        const auto* curve = reinterpret_cast<const CGraphProps*>(record);
        SetTitle(curve ? curve->GetTitle() : CString(), true);
    } else if (code == GN_READOUT) {
        SetTitle(*reinterpret_cast<const CString*>(record), true);
    }
}

void CGraphContainer::Print(QPainter& painter, const QRect& rect)
{
    // Drawn as on the screen, at the screen's resolution, into a picture,
    // which plays back scaled to the device's resolution: on paper the
    // lines, marks and texts keep the sizes they have on the screen instead
    // of shrinking to the printer's dots.
    QPicture picture;
    const QPaintDevice& device = *painter.device();
    const QSize onScreen(rect.width() * picture.logicalDpiX() / device.logicalDpiX(),
                         rect.height() * picture.logicalDpiY() / device.logicalDpiY());
    QPainter screen(&picture);
    // A picture records a pen only where it changes; a first pen equal to
    // the painter's default would play back as the device's own default, a
    // hairline on paper. Starting without a pen records every pen used.
    screen.setPen(Qt::NoPen);
    DrawForPrint(screen, QRect(QPoint(0, 0), onScreen));
    screen.end();
    painter.drawPicture(rect.topLeft(), picture);
}

void CGraphContainer::DrawForPrint(QPainter& painter, const QRect& rect)
{
    const QPaintDevice& device = *painter.device();
    const int w = m_rulers.TotalThickness(device);
    const GraphParts parts = PartsIn(rect, w, m_timeRuler->GetThickness(device));
    const int screenMargin = m_timeRuler->GetLeftMargin();
    m_timeRuler->SetLeftMargin(w);
    // The grid takes the counts the rulers draw with on paper; a value ruler
    // counts along its height, which every ruler of the cluster has.
    GridTickCounts ticks;
    ticks.time = m_timeRuler->GetTickCountIn(painter, parts.timeRuler);
    if (const FVRuler* current = m_panel->GetValueRuler())
        ticks.value = current->GetTickCountIn(painter, parts.valueRulers);
    m_panel->Render(painter, parts.plot, ticks);
    m_rulers.Draw(painter, parts.valueRulers);
    m_timeRuler->Draw(painter, parts.timeRuler);
    m_timeRuler->SetLeftMargin(screenMargin);
}
