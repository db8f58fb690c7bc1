#pragma once

// The vacuum pump: its head follows its speed by the affinity law, rated
// head · f² / rated frequency², the frequency "频率" (Hz) clamped to the
// rated one. Its outlet is its first point, on the left of the picture.
// Under fault "无法启动" it blocks its line even when switched on.

#include "engine/flow/SimuPumpBase.h"

class CSimuPumpOfVacuum : public CSimuPumpBase {
    DECLARE_SERIAL(CSimuPumpOfVacuum)

public:
    static constexpr UINT kFrequencyBindIndex = 2;
    static constexpr UINT kRatedFrequencyBindIndex = 3;
    static constexpr UINT kRatedHeadBindIndex = 4;
    static constexpr UINT kSwitchBindIndex = 5;
    static constexpr UINT kPressureBindIndex = 6;

    CSimuPumpOfVacuum();
    explicit CSimuPumpOfVacuum(DWORD id);

    // The device part, version 0, frequency, rated frequency, rated head,
    // running, outlet pressure and the properties.
    void Serialize(CArchive& ar) override;
    // By the affinity law; no head at a rated frequency of 0 or below.
    double GetHead() override;

    // Rated head and rated frequency of the source; the caption becomes the
    // source's followed by "新的复制".
    CSimuPumpOfVacuum& CopyParameters(CSimuPumpOfVacuum& source);

    void SetFrequency(double frequency) { m_frequency = frequency; }
    double GetFrequency() const { return m_frequency; }
    void SetRated(double ratedHead, double ratedFrequency);

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    double m_ratedHead = 6.0;
    double m_ratedFrequency = 50.0;
    double m_frequency = 0.0;
};
