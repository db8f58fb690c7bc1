#pragma once

// CSLUtFunctionModule: the time-function block (703), y = K + A t +
// B sin(w t + phi) with t counting the block's successful ticks. t is kept
// with the project and across runs; only ResetTime ("信号归零") brings it
// back to 0.

#include "controllogic/SLBaseSourceModule.h"

class CSLUtFunctionModule : public CSLBaseSourceModule {
public:
    // Disabled: outputs invalid, false. Otherwise the function at t; t
    // advances only when the value is in range.
    bool Calculate() override;
    // Sources always have their inputs.
    bool GetInputData() override { return true; }
    // The links on its output port are outputs; true.
    bool InitConnections() override;
    // The base part, then A, B, phi, K, omega, t.
    void Serialize(CArchive& ar) override;

    double GetK() const { return m_dK; }
    double GetA() const { return m_dA; }
    double GetB() const { return m_dB; }
    double GetOmega() const { return m_dOmega; }
    double GetPhi() const { return m_dPhi; }
    double GetTime() const { return m_dTime; }
    void SetK(double k) { m_dK = k; }
    void SetA(double a) { m_dA = a; }
    void SetB(double b) { m_dB = b; }
    void SetOmega(double omega) { m_dOmega = omega; }
    void SetPhi(double phi) { m_dPhi = phi; }
    void ResetTime() { m_dTime = 0.0; }

private:
    double m_dK = 1.0;
    double m_dA = 0.0;
    double m_dB = 0.0;
    double m_dOmega = 1.0;
    double m_dPhi = 0.0;
    double m_dTime = 0.0;
};
