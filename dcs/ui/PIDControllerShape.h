#pragma once

// CPIDControllerShape: the PID controller on a DCS page. It owns the
// controller's PIDModuleParameters record, through which the control-logic
// PID block of the same tag reads the trainee's settings and publishes its
// state; the record is filed in the parameter center under its tag once it
// has one, and leaves it with the shape. The shape draws a miniature
// faceplate (tag, SP, PV with its unit, OP, mode letter and alarm boxes)
// and evaluates the PV's alarms at each step of its page. A plain
// double-click opens the run-time faceplate, any other the tag dialog.

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/PIDModuleParameters.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOShownNumber.h"
#include "dcs/ui/DCSPictureShape.h"

#include <memory>

class CPIDControllerDlg;

constexpr UINT kDCSPIDControllerType = 6001;

class CPIDControllerShape : public CDCSPictureShape, public CBaseComponentWithAlarm, public CFOLiveShape {
    DECLARE_SERIAL(CPIDControllerShape)

public:
    CPIDControllerShape();
    // A copy owns a record of its own with the source's settings (ranges,
    // units, limits, tuning) but no tag (so it is filed nowhere) and none of
    // its live values (SP, PV and OP 0, manual), and has no faceplate open.
    CPIDControllerShape(const CPIDControllerShape& source);
    CPIDControllerShape& operator=(const CPIDControllerShape&) = delete;
    ~CPIDControllerShape() override;

    std::unique_ptr<CFODrawShape> Copy() const override;
    // The image shape's part, the alarm settings, then version 1, the record
    // and the display unit (absent in version 0, which shows PVUnit).
    // Loading files the record under its tag once the whole record was read.
    void Serialize(CArchive& ar) override;
    void OnDrawFlat(CDC* dc) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

    PIDModuleParameters& GetParameters() const { return *m_pParameters; }
    const CString& GetDisplayUnit() const { return m_strDisplayUnit; }
    void SetDisplayUnit(const CString& unit) { m_strDisplayUnit = unit; }
    // The open run-time faceplate, or null.
    CPIDControllerDlg* GetFaceplate() const { return m_pFaceplateDlg; }

    // A number on the face: "50." when it has no fraction, else two decimals.
    static CString FaceNumberText(double value);

protected:
    // The faceplate, the tag, the alarms (judged on the PV the face showed
    // before), then the PV shown and the page's name.
    void Step() override;
    // Tag, SP, PV, OP, unit, mode and the alarm boxes.
    CDrawnState DrawnState() const override;

private:
    // An open faceplate refreshed, the tag, the PV's text and the page's
    // name read from the record; the alarms judged in between when asked.
    void ReadRecord(bool judgeAlarms);
    bool IsAutomatic() const;
    void DrawFace(CDC* dc, const CRect& box);
    void DrawModeAndAlarmBoxes(CDC* dc, const CRect& box);

    std::unique_ptr<PIDModuleParameters> m_pParameters;
    CPIDControllerDlg* m_pFaceplateDlg = nullptr;
    CString m_strDisplayUnit;
    // The PV's text, two decimals.
    CFOShownNumber m_shownPV{2};
};
