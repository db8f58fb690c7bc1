/*
 * Runs a page's console: page and section buttons, two lamps per page, alarm strip, clock and step
 * guide. Simulation steps come in through RefreshPageLamps, which turns the stored page statuses
 * into lamp states; the one-second timers flip the blinking lamps and check the strip again. Lamp
 * states share one array, which SetLamp and OnTimer both change through ShowLampState. The strip
 * keeps a copy of one record with its sequence number, which the acknowledge button sends back to
 * the store. Page and section buttons set the active numbers and leave the showing to the page
 * manager.
 */
#include "dcs/ui/ViewSwitchConsole.h"

#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSTimeTexts.h"
#include "dcs/HaldrinState.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/DCSAlarmRecordDlg.h"
#include "dcs/StepGuideManager.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/GuideConfgDlg.h"
#include "dcs/ui/GuideDlg.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/TextImgButton.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextFaces.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

IMPLEMENT_DYNCREATE(CViewSwitchConsole, CView)

namespace {

const QColor kConsoleGrey(0xC0, 0xC0, 0xC0);
// Page buttons stand in two rows of five. Slot 7 is column 7 % 5 = 2 of row 7 / 5 = 1, so its
// button lies at x 255, y 44 in template units.
constexpr int kPagesPerRow = 5;
constexpr int kPageButtonX[kPagesPerRow] = {9, 133, 255, 377, 499};
constexpr int kAlarmLampX[kPagesPerRow] = {90, 214, 336, 458, 580};
constexpr int kWarningLampX[kPagesPerRow] = {106, 229, 352, 474, 596};
constexpr int kPageRowY[2] = {24, 44};
// Two columns by three rows give room for six section buttons. The right column ends at 811 + 91 =
// 902, inside the template's width of 906.
constexpr int kSectionColumnX[2] = {718, 811};
constexpr int kSectionRowY[3] = {4, 24, 44};
// The template's width in its units (the section buttons' right edge and a
// margin), the pixel heights of its font and of the captions where the
// console has the room, and the smallest font it shrinks to.
constexpr int kTemplateWidth = 906;
constexpr int kTemplatePixels = 10;
constexpr int kCaptionPixels = 12;
constexpr int kSmallestTemplatePixels = 6;

QPushButton* PictureButton(QWidget* parent, const char* picture, const char* tip)
{
    auto* button = new QPushButton(parent);
    button->setIcon(CViewSwitchConsole::Picture(picture));
    button->setToolTip(QString::fromUtf8(tip));
    button->setFlat(true);
    return button;
}

} // namespace

// The strip of the newest unacknowledged record: red with white text for
// an alarm, yellow with black text for a warning; grey when empty.
class CViewSwitchConsole::AlarmStripWidget : public QWidget {
public:
    // Keeps a reference to the console, which is also its parent widget, and reads the record from
    // there at each painting; it has no copy of its own.
    AlarmStripWidget(const CViewSwitchConsole& console, QWidget* parent)
        : QWidget(parent), m_console(console), m_bell(CViewSwitchConsole::Picture("AlarmBell.png"))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = rect();
        const std::optional<StripRecord>& record = m_console.GetStripContents();
        if (!record) {
            painter.fillRect(area, kConsoleGrey);
            return;
        }
        // A record of another kind than alarm is painted as a warning.
        const bool alarm = record->kind == kDCSAlarmKind;
        painter.fillRect(area, alarm ? QColor(255, 0, 0) : QColor(255, 255, 0));
        QFont font = FontOfFace(QStringLiteral("Arial"));
        font.setPointSize(10);
        painter.setFont(font);
        painter.setPen(alarm ? Qt::white : Qt::black);
        const int top = area.top();
        // Each text may run from its offset to the strip's right edge; it is not cut at its
        // column, so a long tag runs on under what is painted later.
        auto text = [&](int x, const CString& value) {
            painter.drawText(QRect(area.left() + x, top, area.width() - x, area.height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(value));
        };
        text(10, record->date);
        text(100, record->tag);
        text(720, record->pageName);
        // The bell is centred in height: a strip 24 pixels high puts it (24 - 16) / 2 = 4 pixels
        // below the top.
        painter.drawPixmap(QRect(area.left() + 680, top + (area.height() - 16) / 2, 16, 16), m_bell);
        // The white column lines come last, over the texts. The offsets here are pixels, not
        // template units, and do not shrink with the console.
        for (const auto& [a, b] : {std::pair{90, 92}, {200, 202}, {250, 252}, {500, 502}, {774, 776}, {814, 816},
                                    {874, 876}, {914, 916}})
            painter.fillRect(QRect(area.left() + a, top, b - a, area.height()), Qt::white);
    }

private:
    const CViewSwitchConsole& m_console;
    QPixmap m_bell;
};

// A picture that cannot be loaded gives a null QPixmap and no error.
QPixmap CViewSwitchConsole::Picture(const char* name)
{
    return QPixmap(ToQString(FOGetProgramFile("pmdres/DCSController/Console", name)));
}

CViewSwitchConsole::CViewSwitchConsole()
    : m_records(PictureButton(this, "RecordButton.png", "报警记录")),
      m_warningSign(PictureButton(this, "WarningSign.png", "")),
      m_acknowledge(PictureButton(this, "AcknowledgeButton.png", "确认报警")),
      m_stepGuide(new QPushButton(QStringLiteral("操作步骤导航↓"), this)),
      m_stepGuideConfig(new QPushButton(QStringLiteral("配置"), this)), m_clock(new QLineEdit(this)),
      m_stripWidget(new AlarmStripWidget(*this, this)), m_separator(new QFrame(this)), m_yellowW(CViewSwitchConsole::Picture("LampWarning.png")),
      m_redA(CViewSwitchConsole::Picture("LampAlarm.png")), m_blank(CViewSwitchConsole::Picture("LampBlank.png")),
      m_greyW(CViewSwitchConsole::Picture("LampWarningDark.png")), m_greyA(CViewSwitchConsole::Picture("LampAlarmDark.png")),
      m_markedButton(CViewSwitchConsole::Picture("ButtonMarked.png")), m_plainButton(CViewSwitchConsole::Picture("ButtonPlain.png"))
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kConsoleGrey);
    setPalette(colours);
    for (std::size_t i = 0; i < m_pageButtons.size(); ++i) {
        m_pageButtons[i] = new CTextImgButton(this);
        // The index is captured by value and becomes the page's place in the section, so the
        // array's order is the order of the pages.
        connect(m_pageButtons[i], &QAbstractButton::clicked, this, [this, i] { OnPageButton(static_cast<int>(i)); });
        m_alarmLamps[i] = new QLabel(this);
        m_warningLamps[i] = new QLabel(this);
        for (QLabel* lamp : {m_alarmLamps[i], m_warningLamps[i]}) {
            // Lets the picture follow the label's size, which LayOut changes with the console's
            // width.
            lamp->setScaledContents(true);
            // Labels need a first picture here, because ShowLampState hands one over only when the
            // picture changes.
            lamp->setPixmap(m_blank);
        }
    }
    for (std::size_t s = 0; s < m_sectionButtons.size(); ++s) {
        m_sectionButtons[s] = new CTextImgButton(this);
        connect(m_sectionButtons[s], &QAbstractButton::clicked, this,
                [this, s] { OnSectionButton(static_cast<int>(s)); });
    }
    m_clock->setReadOnly(true);
    m_clock->setAlignment(Qt::AlignCenter);
    connect(m_acknowledge, &QPushButton::clicked, this, &CViewSwitchConsole::OnAcknowledgeAlarm);
    connect(m_records, &QPushButton::clicked, this, &CViewSwitchConsole::OnAlarmRecords);
    connect(m_stepGuide, &QPushButton::clicked, this, &CViewSwitchConsole::OnStepGuide);
    connect(m_stepGuideConfig, &QPushButton::clicked, this, &CViewSwitchConsole::OnStepGuideConfig);
    m_separator->setFrameShape(QFrame::VLine);
    LayOut();
}

CViewSwitchConsole::~CViewSwitchConsole() = default;

QWidget& CViewSwitchConsole::Strip() const { return *m_stripWidget; }

// Tries the template font from 10 pixels downward until the template fits the console's width,
// then places the widgets in units of that font. Sizes 10 to 7 are tested; 6 is taken untested
// when none of them fits, so a very narrow console can still cut off its right side.
void CViewSwitchConsole::LayOut()
{
    QFont templateFont = font();
    int pixels = kTemplatePixels;
    for (; pixels > kSmallestTemplatePixels; --pixels) {
        templateFont.setPixelSize(pixels);
        if (DialogUnits(templateFont).X(kTemplateWidth) <= width())
            break;
    }
    // Needed for that last case: the loop then ends with pixels at 6 while the font still has the
    // 7 it tried last.
    templateFont.setPixelSize(pixels);
    const DialogUnits units(templateFont);
    QFont captions = font();
    // Integer arithmetic keeps captions in proportion: 10 gives 12, 8 gives 9 (from 9.6) and 6
    // gives 7 (from 7.2).
    captions.setPixelSize(kCaptionPixels * pixels / kTemplatePixels);
    // Child widgets without a font of their own take this one. The next layout sets the pixel size
    // anew, so repeated resizing does not add up.
    setFont(captions);
    for (int i = 0; i < kDCSPagesPerSection; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const int column = i % kPagesPerRow;
        const int y = kPageRowY[i / kPagesPerRow];
        m_pageButtons[slot]->setGeometry(units.Rect(kPageButtonX[column], y, 77, 17));
        m_alarmLamps[slot]->setGeometry(units.Rect(kAlarmLampX[column], y, 14, 17));
        m_warningLamps[slot]->setGeometry(units.Rect(kWarningLampX[column], y, 14, 17));
    }
    // Sections fill the rows from left to right: index 3 is column 1 of row 1, at 811, 24.
    for (int s = 0; s < kDCSSectionCount; ++s)
        m_sectionButtons[static_cast<std::size_t>(s)]->setGeometry(
            units.Rect(kSectionColumnX[s % 2], kSectionRowY[s / 2], 91, 17));
    m_records->setGeometry(units.Rect(9, 4, 18, 16));
    m_warningSign->setGeometry(units.Rect(29, 4, 18, 16));
    m_stripWidget->setGeometry(units.Rect(49, 4, 540, 16));
    m_acknowledge->setGeometry(units.Rect(591, 4, 18, 16));
    m_clock->setGeometry(units.Rect(612, 5, 100, 14));
    m_stepGuide->setGeometry(units.Rect(630, 24, 82, 17));
    m_stepGuideConfig->setGeometry(units.Rect(630, 44, 82, 17));
    // An icon keeps its own size when its button is resized, so it is matched to the new one here.
    for (QPushButton* button : {m_records, m_warningSign, m_acknowledge})
        button->setIconSize(button->size());
    m_separator->setGeometry(units.Rect(714, 2, 2, 60));
}

void CViewSwitchConsole::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    LayOut();
}

CSimuDCSDoc* CViewSwitchConsole::GetPageDocument() const { return dynamic_cast<CSimuDCSDoc*>(GetDocument()); }

// The key of the console's own page, or the active page's while there is no page document or its
// key is still -1. Most methods here start from this key.
int CViewSwitchConsole::GetConsoleKey() const
{
    const CSimuDCSDoc* document = GetPageDocument();
    return document && document->GetPageKey() >= 0 ? document->GetPageKey() : CHaldrinState::GetActiveFormViewId();
}

// Guards the page and section handlers, which use the manager without testing it again.
bool CViewSwitchConsole::CanSwitchPages() const
{
    const CSimuDCSDoc* document = GetPageDocument();
    return document && document->GetHaldrin() && CHaldrin::GetDCSDocumentManager();
}

// Each built page has its own console, and this picks the one in front. A console that has no key
// of its own falls back to the active one and so counts as active.
bool CViewSwitchConsole::IsActiveConsole() const
{
    return GetConsoleKey() == CHaldrinState::GetActiveFormViewId();
}

void CViewSwitchConsole::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    const int key = GetConsoleKey();
    for (CTextImgButton* button : m_pageButtons)
        button->m_crText = 0;
    // Marks the buttons from the key alone; which of them are visible is settled by
    // UpdatePageButtons.
    MarkButtons(m_pageButtons, DCSPageIndexOf(key));
    MarkButtons(m_sectionButtons, DCSSectionIndexOf(key));
    // Both timers tick once a second. Blinking and clock have separate ids because blinking is
    // limited to the active console, while the clock runs in each.
    SetTimer(kBlinkTimer, 1000);
    SetTimer(kClockTimer, 1000);
    SetInitialCaptions();
    UpdateClock();
    DrawAlarmStrip();
}

// Gives the marked button one picture, which stands in for its other states, and the rest the
// plain one with the marked picture while pressed. An index outside the span leaves no button
// marked.
void CViewSwitchConsole::MarkButtons(std::span<CTextImgButton* const> buttons, int marked)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (static_cast<int>(i) == marked)
            buttons[i]->SetPictures(m_markedButton);
        else
            buttons[i]->SetPictures(m_plainButton, m_markedButton, m_plainButton, m_plainButton);
    }
}

void CViewSwitchConsole::OnPageButton(int index)
{
    if (!CanSwitchPages())
        return;
    // A page button keeps to the section of this console; its index is the place within that
    // section.
    const int section = DCSSectionIndexOf(GetConsoleKey());
    // Active section and page numbers are set before ShowPage, so code that runs during the switch
    // already finds the new ones.
    CHaldrinState::SetActiveSectionNumber(section);
    CHaldrinState::SetActiveDocNumber(index);
    CHaldrin::GetDCSDocumentManager()->ShowPage(DCSPageKey(section, index));
}

void CViewSwitchConsole::OnSectionButton(int index)
{
    if (!CanSwitchPages())
        return;
    CHaldrinState::SetActiveSectionNumber(index);
    // The page number is not set here, as the manager picks the section's first page.
    CHaldrin::GetDCSDocumentManager()->ShowFirstPageOfSection(index);
}

// Fits the console to the pages that exist: a missing page hides its button and both lamps, an
// empty section hides its button. Without a page or name manager the console stays as it was.
void CViewSwitchConsole::UpdatePageButtons(int key)
{
    const CDCSDocumentManager* pages = CHaldrin::GetDCSDocumentManager();
    if (pages == nullptr || CHaldrinState::GetUINameManager() == nullptr)
        return;
    const int section = DCSSectionIndexOf(key);
    for (int i = 0; i < kDCSPagesPerSection; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const bool present = pages->FindPage(DCSPageKey(section, i)) != nullptr;
        for (QWidget* widget : {static_cast<QWidget*>(m_pageButtons[slot]), static_cast<QWidget*>(m_alarmLamps[slot]),
                                static_cast<QWidget*>(m_warningLamps[slot])})
            widget->setVisible(present);
    }
    MarkButtons(m_pageButtons, DCSPageIndexOf(key));
    // HasPagesInSection counts from 1, while the section index here and in the other calls counts
    // from 0: button 0 asks for section 1.
    for (int s = 0; s < kDCSSectionCount; ++s)
        m_sectionButtons[static_cast<std::size_t>(s)]->setVisible(pages->HasPagesInSection(s + 1));
    MarkButtons(m_sectionButtons, section);
    UpdateButtonCaptions(key);
}

void CViewSwitchConsole::UpdateButtonCaptions(int key)
{
    const CUINameManager* names = CHaldrinState::GetUINameManager();
    if (names == nullptr)
        return;
    const int section = DCSSectionIndexOf(key);
    // Hidden buttons get their captions too; the names are fetched by key, whether or not the page
    // exists.
    for (int i = 0; i < kDCSPagesPerSection; ++i)
        m_pageButtons[static_cast<std::size_t>(i)]->setText(ToQString(names->GetUIName(DCSPageKey(section, i))));
    for (int s = 0; s < kDCSSectionCount; ++s)
        m_sectionButtons[static_cast<std::size_t>(s)]->setText(ToQString(names->GetSectionName(s)));
}

// First captions, from the names under the keys counted from 0 and not from the page's section.
// UpdateButtonCaptions replaces them with the section's own when GetOrBuildFrame calls
// UpdatePageButtons.
void CViewSwitchConsole::SetInitialCaptions()
{
    const CUINameManager* names = CHaldrinState::GetUINameManager();
    if (names == nullptr)
        return;
    for (int i = 0; i < kDCSPagesPerSection; ++i)
        m_pageButtons[static_cast<std::size_t>(i)]->setText(ToQString(names->GetUIName(i)));
}

void CViewSwitchConsole::RefreshPageLamps()
{
    const CDCSAlarmReacordManager* store = CHaldrinState::GetAlarmRecordManager();
    // Consoles of other pages are passed over; their lamps take the current statuses on the first
    // refresh after they become active.
    if (store == nullptr || !IsActiveConsole())
        return;
    const auto statuses = store->GetPageStatusList();
    const int section = DCSSectionIndexOf(GetConsoleKey());
    for (int i = 0; i < kDCSPagesPerSection; ++i) {
        const int key = DCSPageKey(section, i);
        // The status list is indexed by page key, so a key outside the valid range must not reach
        // it and gets a default status instead.
        const DCSPageStatus status = IsDCSPageKey(key) ? statuses[static_cast<std::size_t>(key)] : DCSPageStatus{};
        SetAlarmLamp(i, status.alarm);
        SetWarningLamp(i, status.warning);
    }
    DrawAlarmStrip();
}

void CViewSwitchConsole::SetAlarmLamp(int index, int status) { SetLamp(static_cast<std::size_t>(index), status); }

void CViewSwitchConsole::SetWarningLamp(int index, int status)
{
    // Warning lamps follow the ten alarm lamps in the shared array: the warning lamp of page 3 is
    // slot 13.
    SetLamp(static_cast<std::size_t>(index) + 10, status);
}

// Steady and lit share a picture. The result refers to a member, not to a copy, which lets
// ShowLampState compare pictures by address.
const QPixmap& CViewSwitchConsole::LampPicture(std::size_t slot, int state) const
{
    const bool alarm = slot < 10;
    switch (state) {
    case kLampSteady:
    case kLampBlinkLit: return alarm ? m_redA : m_yellowW;
    case kLampBlinkDark: return alarm ? m_greyA : m_greyW;
    default: return m_blank;
    }
}

void CViewSwitchConsole::ShowLampState(std::size_t slot, int state)
{
    int& shown = m_nLampState[slot];
    // A label repaints whenever it is handed a picture: only a lamp whose
    // picture changes gets one.
    if (&LampPicture(slot, state) != &LampPicture(slot, shown)) {
        QLabel& lamp = slot < 10 ? *m_alarmLamps[slot] : *m_warningLamps[slot - 10];
        lamp.setPixmap(LampPicture(slot, state));
    }
    // Recorded even when the picture stayed the same: from steady to blinking-lit nothing is
    // repainted, but the timer must now find a blinking lamp.
    shown = state;
}

// Status 0 is off, 1 blinking and 2 steady; with alarms disabled the lamp is off whatever the
// status. A lamp that already blinks keeps its phase: status 1 on a dark one leaves it dark, as
// relighting it at each step would spoil the rhythm set by OnTimer.
void CViewSwitchConsole::SetLamp(std::size_t slot, int status)
{
    const int state = m_nLampState[slot];
    if (CHaldrinState::GetAlarmEnable() == 0 || status == 0)
        ShowLampState(slot, kLampOff);
    else if (status == 2)
        ShowLampState(slot, kLampSteady);
    else if (status == 1 && (state == kLampOff || state == kLampSteady))
        ShowLampState(slot, kLampBlinkLit);
}

void CViewSwitchConsole::OnTimer(UINT id)
{
    if (id == kBlinkTimer && IsActiveConsole()) {
        // Out of a run a blinking lamp stands lit, as the instruments' do.
        const bool running = CHaldrinState::GetRunStatus() == 1;
        for (std::size_t i = 0; i < m_nLampState.size(); ++i) {
            // Going from dark to lit needs no run, so a lamp caught dark when the run ends is lit
            // at the next tick and then stays so. During a run it is lit for one second and dark
            // for one.
            if (m_nLampState[i] == kLampBlinkDark)
                ShowLampState(i, kLampBlinkLit);
            else if (m_nLampState[i] == kLampBlinkLit && running)
                ShowLampState(i, kLampBlinkDark);
        }
    }
    if (id == kClockTimer)
        UpdateClock();
    // Checked on both timers and on inactive consoles too, so the strip follows the store even
    // when no step arrives.
    DrawAlarmStrip();
}

void CViewSwitchConsole::UpdateClock() { m_clock->setText(ToQString(FormatConsoleClock(DCSLocalTimeNow()))); }

// Takes the newest pending record for this console's key, or none while alarms are disabled, and
// keeps a copy of the fields it shows. Painting then does not depend on the record still being in
// the store.
void CViewSwitchConsole::DrawAlarmStrip()
{
    const CDCSAlarmReacordManager* store = CHaldrinState::GetAlarmRecordManager();
    const CDCSAlarmRecord* record = store && CHaldrinState::GetAlarmEnable() != 0
                                        ? store->GetNewestPendingRecord(GetConsoleKey())
                                        : nullptr;
    std::optional<StripRecord> shown;
    if (record)
        shown = StripRecord{record->m_nKind, record->m_strDate, record->m_strTag, record->m_strPageName};
    // The value -1 means no record; OnAcknowledgeAlarm tests for it. Fields are compared besides
    // the number, so a change within the same record also repaints.
    const int sequence = record ? record->m_nSequence : -1;
    // Every step comes here: the strip repaints only when its record changes.
    if (sequence == m_nStripRecord && shown == m_strip)
        return;
    m_nStripRecord = sequence;
    m_strip = std::move(shown);
    m_stripWidget->update();
}

void CViewSwitchConsole::OnAlarmRecords()
{
    CDCSAlarmRecordDlg dialog(GetConsoleKey(), this);
    dialog.DoModal();
    // Brings the strip up to date as soon as the dialog closes, without waiting for a tick.
    DrawAlarmStrip();
}

// The button toggles the guide. The first press builds the dialog with this page's step list;
// later presses reuse it, hiding it when visible and showing it otherwise.
void CViewSwitchConsole::OnStepGuide()
{
    const int key = GetConsoleKey();
    CStepGuideManager* guides = CHaldrinState::GetStepGuideManager();
    if (!m_pGuideDlg) {
        m_pGuideDlg = std::make_unique<CGuideDlg>(guides ? guides->GetStepList(key) : nullptr);
        const QRect button(m_stepGuide->mapToGlobal(QPoint(0, 0)), m_stepGuide->size());
        // QRect::right() is the last pixel inside: a button at x 630 and 82 wide gives 711, so
        // adding 1 puts the anchor just outside its corner.
        m_pGuideDlg->SetAnchor(QPoint(button.right() + 1, button.bottom() + 1));
        m_pGuideDlg->Start();
    }
    if (m_pGuideDlg->isVisible()) {
        HideStepGuide();
        return;
    }
    // The list is refilled only if its steps changed since the last showing, and the mark is then
    // cleared so that the next showing does not refill again.
    if (guides && guides->IsChanged(key)) {
        m_pGuideDlg->Refill();
        guides->SetChanged(key, false);
    }
    m_pGuideDlg->show();
    m_stepGuide->setText(QStringLiteral("操作步骤导航↑"));
}

// Sets the arrow back to "closed" even if the guide is already hidden or was never built, so it
// can be called in any state.
void CViewSwitchConsole::HideStepGuide()
{
    if (m_pGuideDlg && m_pGuideDlg->isVisible())
        m_pGuideDlg->hide();
    m_stepGuide->setText(QStringLiteral("操作步骤导航↓"));
}

void CViewSwitchConsole::OnStepGuideConfig()
{
    // Steps are edited for this console's page; without a guide manager the dialog is given no
    // list.
    const int key = GetConsoleKey();
    CStepGuideManager* guides = CHaldrinState::GetStepGuideManager();
    CGuideConfgDlg dialog(guides ? guides->GetStepList(key) : nullptr, key, this);
    dialog.DoModal();
}

void CViewSwitchConsole::OnAcknowledgeAlarm()
{
    CDCSAlarmReacordManager* store = CHaldrinState::GetAlarmRecordManager();
    // Acknowledges the record the strip is showing, not the newest in the store: one that came in
    // since the last drawing stays pending. The redraw then moves on to the next pending record or
    // turns the strip grey.
    if (store && m_nStripRecord != -1)
        store->AcknowledgeAlarmRecord(m_nStripRecord, GetConsoleKey());
    DrawAlarmStrip();
}
