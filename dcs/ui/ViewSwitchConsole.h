#pragma once

// CViewSwitchConsole: the strip above a DCS page (the page document's first
// view): ten page buttons of the page's section and six section buttons,
// each page button followed by an alarm lamp and a warning lamp, a clock,
// the alarm strip showing the page's newest unacknowledged record, the
// acknowledge button, and the buttons of the page's operation step guide. It works for its own page: its lamps follow that
// page's section, its strip and acknowledge that page's records. While
// its page is the active one and the module runs, unacknowledged lamps
// blink on timer 1; timer 2 ticks the clock.

#include "dcs/DCSPageKey.h"
#include "platform/afx/String.h"
#include "platform/ui/View.h"

#include <QPixmap>

#include <array>
#include <memory>
#include <optional>
#include <span>

class CDCSAlarmRecord;
class CGuideDlg;
class CSimuDCSDoc;
class CTextImgButton;
class QFrame;
class QLabel;
class QLineEdit;
class QResizeEvent;
class QPushButton;

class CViewSwitchConsole : public CView {
    DECLARE_DYNCREATE(CViewSwitchConsole)

public:
    // Lamp states: off (blank), steady (lit), blinking with the dark or the
    // lit picture shown.
    static constexpr int kLampOff = 0;
    static constexpr int kLampSteady = 1;
    static constexpr int kLampBlinkDark = 2;
    static constexpr int kLampBlinkLit = 3;

    static constexpr UINT kBlinkTimer = 1;
    static constexpr UINT kClockTimer = 2;

    CViewSwitchConsole();
    ~CViewSwitchConsole() override;

    void OnInitialUpdate() override;
    void OnTimer(UINT id) override;

    // The key of the console's own page.
    int GetConsoleKey() const;

    // After every step, while the console's page is the active one: the
    // lamps take the alarm and warning statuses of its section's pages and
    // the strip the page's newest unacknowledged record, so what a step
    // raised or cleared shows with the step, not when the clock next ticks.
    void RefreshPageLamps();
    // Buttons and lamps of the pages and sections that exist, the marks of
    // the key's page and section, then the captions.
    void UpdatePageButtons(int key);
    void UpdateButtonCaptions(int key);
    void SetInitialCaptions();
    // The strip shows the page's newest unacknowledged record (nothing while
    // alarms are off or no record waits).
    void DrawAlarmStrip();
    void SetAlarmLamp(int index, int status);
    void SetWarningLamp(int index, int status);

    void OnPageButton(int index);
    void OnSectionButton(int index);
    void OnAcknowledgeAlarm();
    // The alarm record list of the console's page, modal.
    void OnAlarmRecords();
    // Shows the page's step guide beside the button (made on first use,
    // refilled when its list was applied meanwhile) or hides it.
    void OnStepGuide();
    // The page's step guide configuration, modal.
    void OnStepGuideConfig();
    // Hides the step guide (the page is no longer shown).
    void HideStepGuide();
    CGuideDlg* GetGuideDlg() const { return m_pGuideDlg.get(); }

    // A picture of the console (and its record list): pmdres/DCSController/
    // Console/<name> in the program folder.
    static QPixmap Picture(const char* name);

    int GetAlarmLampState(int index) const { return m_nLampState[static_cast<std::size_t>(index)]; }
    int GetWarningLampState(int index) const { return m_nLampState[static_cast<std::size_t>(index + 10)]; }
    // Sequence number of the record in the strip, -1 when none.
    int GetStripRecord() const { return m_nStripRecord; }
    // Kind, date, tag and page name of the record in the strip.
    struct StripRecord {
        int kind = 0;
        CString date;
        CString tag;
        CString pageName;
        bool operator==(const StripRecord&) const = default;
    };
    const std::optional<StripRecord>& GetStripContents() const { return m_strip; }

    CTextImgButton& PageButton(int index) const { return *m_pageButtons[static_cast<std::size_t>(index)]; }
    CTextImgButton& SectionButton(int index) const { return *m_sectionButtons[static_cast<std::size_t>(index)]; }
    QLabel& AlarmLamp(int index) const { return *m_alarmLamps[static_cast<std::size_t>(index)]; }
    QLabel& WarningLamp(int index) const { return *m_warningLamps[static_cast<std::size_t>(index)]; }
    QPushButton& AcknowledgeButton() const { return *m_acknowledge; }
    QPushButton& RecordsButton() const { return *m_records; }
    QPushButton& StepGuideButton() const { return *m_stepGuide; }
    QPushButton& StepGuideConfigButton() const { return *m_stepGuideConfig; }
    QLineEdit& Clock() const { return *m_clock; }
    QWidget& Strip() const;

private:
    class AlarmStripWidget;

    CSimuDCSDoc* GetPageDocument() const;
    // The page's module has its page manager: the buttons may act.
    bool CanSwitchPages() const;
    bool IsActiveConsole() const;
    // The template's units: its font 10 pixels high where the console has
    // the room (a 1366-pixel screen), smaller where it is narrower (the
    // page's tool box shown, a smaller screen), so that every button stays
    // on it; the captions shrink with it.
    void LayOut();
    void resizeEvent(QResizeEvent* event) override;
    // The marked button shows the cyan picture, the others grey ones.
    void MarkButtons(std::span<CTextImgButton* const> buttons, int marked);
    // The step of SetAlarmLamp and SetWarningLamp on lamp state slot.
    void SetLamp(std::size_t slot, int status);
    // The lamp of the slot (alarm lamps 0..9, warning lamps 10..19) in the
    // state, its picture given only when it changes.
    void ShowLampState(std::size_t slot, int state);
    const QPixmap& LampPicture(std::size_t slot, int state) const;
    void UpdateClock();

    std::array<CTextImgButton*, kDCSPagesPerSection> m_pageButtons{};
    std::array<CTextImgButton*, kDCSSectionCount> m_sectionButtons{};
    std::array<QLabel*, kDCSPagesPerSection> m_alarmLamps{};
    std::array<QLabel*, kDCSPagesPerSection> m_warningLamps{};
    QPushButton* m_records;
    QPushButton* m_warningSign;
    QPushButton* m_acknowledge;
    QPushButton* m_stepGuide;
    QPushButton* m_stepGuideConfig;
    QLineEdit* m_clock;
    AlarmStripWidget* m_stripWidget;
    QFrame* m_separator;

    QPixmap m_yellowW;
    QPixmap m_redA;
    QPixmap m_blank;
    QPixmap m_greyW;
    QPixmap m_greyA;
    QPixmap m_markedButton;
    QPixmap m_plainButton;

    std::array<int, 20> m_nLampState{};
    int m_nStripRecord = -1;
    std::optional<StripRecord> m_strip;
    std::unique_ptr<CGuideDlg> m_pGuideDlg;
};
