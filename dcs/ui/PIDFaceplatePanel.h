#pragma once

// The part both PID faceplates show alike: the mode and set-point-source
// boxes, the SP, PV, MAN and OUT fields with their underlined labels and
// units, the bar graph of the alarm bands with PV and SP, and the bar graph
// of MAN and OUT with its scale. A click on a box or on the SP or MAN field
// opens the entry (the mouse wheel changes nothing); after an accepted entry
// the owner is told to show the values again.

#include "dcs/PIDFaceplateValues.h"

#include <QWidget>

#include <functional>

class CDCSComboBox;
class CFaceplatePaintArea;
class QLabel;
class QLineEdit;

class CPIDFaceplatePanel : public QWidget {
public:
    CPIDFaceplatePanel(CPIDFaceplateValues& values, std::function<void()> afterEntry, QWidget* parent = nullptr);

    // Puts the values into the controls and repaints the graphs.
    void ShowValues();

    // The entries behind the clicks.
    void OnModeBox();
    void OnSourceBox();
    void OnEntry(PIDEntry entry);

    CDCSComboBox& ModeBox() const { return *m_mode; }
    CDCSComboBox& SourceBox() const { return *m_source; }
    QLineEdit& SetPointEdit() const { return *m_sp; }
    QLineEdit& ValueEdit() const { return *m_pv; }
    QLineEdit& ManualEdit() const { return *m_manual; }
    QLineEdit& OutputEdit() const { return *m_output; }
    CFaceplatePaintArea& ValueGraph() const { return *m_valueGraph; }
    CFaceplatePaintArea& OutputGraph() const { return *m_outputGraph; }
    QLabel& ScaleLow() const { return *m_scaleLow; }
    QLabel& ScaleMiddle() const { return *m_scaleMiddle; }
    QLabel& ScaleHigh() const { return *m_scaleHigh; }

private:
    CPIDFaceplateValues& m_values;
    std::function<void()> m_afterEntry;
    CDCSComboBox* m_mode;
    CDCSComboBox* m_source;
    QLineEdit* m_sp;
    QLineEdit* m_pv;
    QLineEdit* m_manual;
    QLineEdit* m_output;
    QLabel* m_spUnit;
    QLabel* m_pvUnit;
    CFaceplatePaintArea* m_valueGraph;
    CFaceplatePaintArea* m_outputGraph;
    QLabel* m_scaleLow;
    QLabel* m_scaleMiddle;
    QLabel* m_scaleHigh;
};

// The alarm bands (L, H, LL, HH), PV and SP over the shape's bar range.
void DrawPIDValueGraph(QWidget& area, const CPIDFaceplateValues& values);
// The least width of that graph (its lanes and its scale labels).
int PIDValueGraphWidth();
// MAN and OUT over the output limits.
void DrawPIDOutputGraph(QWidget& area, const CPIDFaceplateValues& values);
// A silver faceplate with the PV fields green on black.
void SetFaceplateColours(QWidget& faceplate);
void SetValueFieldColours(QLineEdit& field);
// The entry for a field: false when the click is discarded or cancelled.
bool RunPIDEntry(CPIDFaceplateValues& values, PIDEntry entry, QWidget* parent);
