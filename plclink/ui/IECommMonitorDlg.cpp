/*
 * Shows one of the agent's two data areas, to or from the PLC, as a point list and a byte dump.
 * LayOutView sizes the grids and writes names, addresses, types and limits; OnTimer then fills in
 * values, bytes, status text and lamp at each tick. Both go to the agent for its current
 * configuration, and rows are matched by position, digital points first and analog points after
 * them. Closing through reject or closeEvent leaves the destruction to the agent.
 */
#include "plclink/ui/IECommMonitorDlg.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/QtText.h"
#include "plclink/EthernetCommAgent.h"
#include "plclink/ui/TemplateLayout.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Code below relies on the column order by number: LayOutView writes columns 1 to 3, 5 and 6,
// OnTimer column 4, the value.
constexpr int kDetailTwips[] = {480, 2505, 1305, 960, 960, 900, 900};
constexpr const char* kDetailHeaders[] = {"", "位号", "(相对)地址", "数据类型", "数值", "下限", "上限"};
constexpr int kBufferTwips[] = {510, 1155, 900};
constexpr const char* kBufferHeaders[] = {"", "字节", "数据(HEX)"};
constexpr int kLampPixels = 32;

QPixmap Lamp(const QColor& color)
{
    QPixmap pixmap(kLampPixels, kLampPixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shine(QPointF(12, 11), 18);
    shine.setColorAt(0, color.lighter(170));
    shine.setColorAt(1, color.darker(130));
    painter.setBrush(shine);
    painter.setPen(QPen(color.darker(200), 1.5));
    painter.drawEllipse(QRectF(2, 2, kLampPixels - 4, kLampPixels - 4));
    return pixmap;
}

// N is deduced from both arrays, so widths and headers of different lengths do not compile.
template <std::size_t N>
void SetUpGrid(CDataGrid& grid, const int (&twips)[N], const char* const (&headers)[N])
{
    grid.SetCols(static_cast<int>(N));
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetEditable(GridEditable::None);
    for (std::size_t col = 0; col < N; ++col) {
        grid.SetColWidth(static_cast<int>(col), twips[col]);
        grid.SetColAlignment(static_cast<int>(col), GridAlignment::CenterCenter);
        grid.SetTextMatrix(0, static_cast<int>(col), headers[col]);
    }
}

CString Formatted(const char* format, int a, int b = 0, int c = 0)
{
    CString text;
    text.Format(format, a, b, c);
    return text;
}

CString Fixed2(double value)
{
    CString text;
    text.Format("%.2f", value);
    return text;
}

} // namespace

CIECommMonitorDlg::CIECommMonitorDlg(CEthernetCommAgent& agent)
    : CDialog(nullptr), m_pAgent(agent), m_detail(new CDataGrid(this)), m_buffer(new CDataGrid(this)),
      m_lamp(new QPushButton(this)), m_close(new QPushButton(QStringLiteral("CLOSE"), this)), m_status(new QLabel(this)),
      m_greenLamp(Lamp(QColor(0x20, 0xC0, 0x30))), m_redLamp(Lamp(QColor(0xE0, 0x20, 0x20))),
      m_timers([this](UINT id) { OnTimer(id); })
{
    setWindowTitle(QStringLiteral("Ethernet Communication Monitor"));
    const TemplateLayout layout(*this);
    layout.Group("Data Detail:", 7, 4, 330, 240);
    layout.Place(m_detail, 14, 16, 316, 200);
    layout.Place(m_status, 14, 220, 316, 20);
    layout.Group("Data in Buffer:", 343, 4, 133, 164);
    layout.Place(m_buffer, 350, 16, 119, 146);
    layout.Group("Switch View:", 343, 172, 133, 40);
    auto* views = new QButtonGroup(this);
    const char* const viewTexts[2] = {"Data to PLC", "Data from PLC"};
    for (int view = 0; view < 2; ++view) {
        m_viewRadio[view] = new QRadioButton(QString::fromUtf8(viewTexts[view]), this);
        layout.Place(m_viewRadio[view], 350, 184 + 13 * view, 120, 11);
        views->addButton(m_viewRadio[view], view);
    }
    layout.Place(m_lamp, 350, 220, 24, 24);
    layout.Place(m_close, 414, 226, 62, 16);
    layout.FixSize(483, 251);

    SetUpGrid(*m_detail, kDetailTwips, kDetailHeaders);
    SetUpGrid(*m_buffer, kBufferTwips, kBufferHeaders);
    m_lamp->setFlat(true);
    m_lamp->setFocusPolicy(Qt::NoFocus);
    m_lamp->setIconSize(QSize(kLampPixels, kLampPixels));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setWordWrap(true);
    m_viewRadio[kViewToPlc]->setChecked(true);
    // idClicked reports user clicks only; a button checked by code is noticed by OnTimer, which
    // compares it with m_nView.
    connect(views, &QButtonGroup::idClicked, this, [this](int view) { LayOutView(view); });
    // CLOSE only hides: the timer keeps refreshing and Show brings the same window back.
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);

    // The rows have to exist before the first tick, since OnTimer writes into them and sizes the
    // grids only when the view changes.
    LayOutView(kViewToPlc);
    SetLamp();
    m_timers.Set(kRefreshTimerId, kRefreshPeriodMs);
}

CIECommMonitorDlg::~CIECommMonitorDlg()
{
    m_timers.Kill(kRefreshTimerId);
}

// raise and activateWindow matter when the window is already open behind others.
void CIECommMonitorDlg::Show()
{
    show();
    raise();
    activateWindow();
}

void CIECommMonitorDlg::LayOutView(int view)
{
    m_nView = view;
    const CPlcLinkConfig& config = m_pAgent.GetConfig();
    const bool toPlc = view == kViewToPlc;
    const CDataSourceList& digital = toPlc ? config.m_DigitalToPlc : config.m_DigitalFromPlc;
    const CDataSourceList& analog = toPlc ? config.m_AnalogToPlc : config.m_AnalogFromPlc;
    const int db = toPlc ? config.m_nDBToPlc : config.m_nDBFromPlc;
    const int format = config.m_nDataFormat;
    const int d = static_cast<int>(digital.size());
    const int a = static_cast<int>(analog.size());

    m_detail->SetRows(d + a + 1);
    // Leaves nothing of the previous view. Values stay blank until the next tick, and an analog
    // point of an unknown format gets no address or type.
    for (int row = 1; row <= d + a; ++row) {
        for (int col = 1; col < 7; ++col)
            m_detail->SetTextMatrix(row, col, CString());
    }
    for (int j = 0; j < d; ++j) {
        const CDataSource& point = digital[static_cast<std::size_t>(j)];
        m_detail->SetTextMatrix(j + 1, 1, point.m_strTagName);
        // Eight points share a byte: in DB 5, point 10 becomes DB5.DBX1.2. The configured start
        // offset is not added, so addresses count from the start of the area.
        m_detail->SetTextMatrix(j + 1, 2, Formatted("DB%d.DBX%d.%d", db, j / 8, j % 8));
        m_detail->SetTextMatrix(j + 1, 3, "Bool");
        m_detail->SetTextMatrix(j + 1, 5, Fixed2(point.m_dLowLimit));
        m_detail->SetTextMatrix(j + 1, 6, Fixed2(point.m_dHighLimit));
    }
    for (int k = 0; k < a; ++k) {
        const CDataSource& point = analog[static_cast<std::size_t>(k)];
        // With 10 digital points, the first analog point lands in row 11, as row 0 holds the
        // headers.
        const int row = d + k + 1;
        m_detail->SetTextMatrix(row, 1, point.m_strTagName);
        if (format == kFormatWord || format == kFormatReal) {
            const int offset = AnalogOffset(format, d, k);
            m_detail->SetTextMatrix(row, 2, Formatted(format == kFormatWord ? "DB%d.DBW%d" : "DB%d.DBD%d", db, offset));
            m_detail->SetTextMatrix(row, 3, format == kFormatWord ? "Word" : "Real");
        }
        m_detail->SetTextMatrix(row, 5, Fixed2(point.m_dLowLimit));
        m_detail->SetTextMatrix(row, 6, Fixed2(point.m_dHighLimit));
    }
    const int size = CalcDataSize(format, d, a);
    m_buffer->SetRows(size + 1);
    for (int i = 1; i <= size; ++i) {
        m_buffer->SetTextMatrix(i, 1, Formatted("DB%d.DBB%d", db, i - 1));
        m_buffer->SetTextMatrix(i, 2, CString());
    }
    m_detail->WidenToContents(1, 6);
}

void CIECommMonitorDlg::OnTimer(UINT id)
{
    if (id != kRefreshTimerId)
        return;
    const int view = m_viewRadio[kViewFromPlc]->isChecked() ? kViewFromPlc : kViewToPlc;
    if (view != m_nView)
        LayOutView(view);
    const CPlcLinkConfig& config = m_pAgent.GetConfig();
    const bool toPlc = view == kViewToPlc;
    const CDataSourceList& digital = toPlc ? config.m_DigitalToPlc : config.m_DigitalFromPlc;
    const CDataSourceList& analog = toPlc ? config.m_AnalogToPlc : config.m_AnalogFromPlc;
    int row = 1;
    for (const CDataSource& point : digital)
        m_detail->SetTextMatrix(row++, 4, point.m_dValue > 0 ? "TRUE" : "FALSE");
    for (const CDataSource& point : analog)
        m_detail->SetTextMatrix(row++, 4, Fixed2(point.m_dValue));
    const CEthernetCommAgent::AreaBuffer& bytes = toPlc ? m_pAgent.GetWriteBuffer() : m_pAgent.GetReadBuffer();
    const int size = toPlc ? config.WriteAreaSize() : config.ReadAreaSize();
    // The second bound keeps the index below kDataAreaSize even if the configured area is larger.
    for (int i = 1; i <= size && i <= kDataAreaSize; ++i)
        m_buffer->SetTextMatrix(i, 2, Formatted("%02X", bytes[static_cast<std::size_t>(i - 1)]));
    m_status->setText(ToQString(m_pAgent.GetStatusText()));
    SetLamp();
}

void CIECommMonitorDlg::SetLamp()
{
    m_lampGreen = m_pAgent.IsRunning();
    m_lamp->setIcon(m_lampGreen ? m_greenLamp : m_redLamp);
}

void CIECommMonitorDlg::reject()
{
    hide();
    RequestDestruction();
}

// Does not pass the event to QDialog, whose handler would call reject and so request the
// destruction a second time.
void CIECommMonitorDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
    RequestDestruction();
}

// Runs inside one of the window's own event handlers, so the agent is called only from the event
// loop, after that handler has returned. With this as context, Qt drops the call if the window is
// gone by then. The lambda holds the agent rather than the dialog, which it must not need while
// being destroyed.
void CIECommMonitorDlg::RequestDestruction()
{
    m_timers.Kill(kRefreshTimerId);
    CEthernetCommAgent* agent = &m_pAgent;
    QTimer::singleShot(0, this, [agent] { agent->DestroyMonitor(); });
}
