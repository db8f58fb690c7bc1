#pragma once

// The nonlinear blocks (1201-1208): characteristics of the signed input
// sum u. The relays never refuse an output; the hysteresis relays hold
// their previous output between their thresholds, and the gear backlash
// follows its input at a distance.

#include "controllogic/SLBaseXGModule.h"

// M beyond +-D2, 0 within +-D1, the previous output in between (1201).
class CSLFailLagRingRelayModule : public CSLBaseXGModule {
public:
    bool Calculate() override;
    // The three-input part, then D1, D2, M.
    void Serialize(CArchive& ar) override;
    // The older record: the base part, then D1, D2, M (signs and U10-U30
    // were not kept).
    void SerializeWithoutInputs(CArchive& ar);

    double GetM() const { return m_dM; }
    void SetM(double m) { m_dM = m; }
    double GetD1() const { return m_dD1; }
    void SetD1(double d) { m_dD1 = d; }
    double GetD2() const { return m_dD2; }
    void SetD2(double d) { m_dD2 = d; }

private:
    void SerializeOwn(CArchive& ar);

    double m_dM = 1.0;
    double m_dD1 = 1.0;
    double m_dD2 = 2.0;
};

// The relays with a level M and a threshold D: M beyond +-D; within it 0
// (1202) or the previous output (1206).
class CSLRelayWithDeadBandModule : public CSLBaseXGModule {
public:
    explicit CSLRelayWithDeadBandModule(bool holds) : m_bHolds(holds) {}
    bool Calculate() override;
    // The three-input part, then D, M.
    void Serialize(CArchive& ar) override;

    double GetM() const { return m_dM; }
    void SetM(double m) { m_dM = m; }
    double GetD() const { return m_dD; }
    void SetD(double d) { m_dD = d; }

private:
    const bool m_bHolds;
    double m_dM = 1.0;
    double m_dD = 1.0;
};

class CSLFailRelayModule : public CSLRelayWithDeadBandModule {
public:
    CSLFailRelayModule() : CSLRelayWithDeadBandModule(false) {}
};

class CSLLagRingRelayModule : public CSLRelayWithDeadBandModule {
public:
    CSLLagRingRelayModule() : CSLRelayWithDeadBandModule(true) {}
};

// The blocks with one parameter after the three-input part.
class CSLOneParameterModule : public CSLBaseXGModule {
public:
    // The three-input part, then the parameter.
    void Serialize(CArchive& ar) override;

protected:
    double m_dParameter = 1.0;
};

// |u| beyond +-D, 0 within (1203): never negative.
class CSLFailModule : public CSLOneParameterModule {
public:
    bool Calculate() override;
    double GetD() const { return m_dParameter; }
    void SetD(double d) { m_dParameter = d; }
};

// u clipped to +-M (1207); a negative M turns the characteristic over.
class CSLLimitAmplitudeModule : public CSLOneParameterModule {
public:
    bool Calculate() override;
    double GetM() const { return m_dParameter; }
    void SetM(double m) { m_dParameter = m; }
};

// +M for u >= 0, -M below (1208).
class CSLRelayModule : public CSLOneParameterModule {
public:
    bool Calculate() override;
    double GetM() const { return m_dParameter; }
    void SetM(double m) { m_dParameter = m; }
};

// The output trails a rising input by D and a falling one by D, idle while
// the input turns within the gap (1204).
class CSLGearGapModule : public CSLBaseXGModule {
public:
    bool Calculate() override;
    // The three-input part, then D, the last input.
    void Serialize(CArchive& ar) override;

    double GetD() const { return m_dD; }
    void SetD(double d) { m_dD = d; }

private:
    double m_dD = 1.0;
    double m_dLastInput = 0.0;
};

// K1 u within +-K1, K2 u beyond (1205): it jumps at +-K1 unless K1 = K2.
class CSLKVariableModule : public CSLBaseXGModule {
public:
    bool Calculate() override;
    // The three-input part, then K1, K2.
    void Serialize(CArchive& ar) override;

    double GetK1() const { return m_dK1; }
    void SetK1(double k) { m_dK1 = k; }
    double GetK2() const { return m_dK2; }
    void SetK2(double k) { m_dK2 = k; }

private:
    double m_dK1 = 1.0;
    double m_dK2 = 0.5;
};
