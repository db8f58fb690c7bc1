#pragma once

// The arithmetic blocks (1001-1008): memoryless three-input blocks. Most
// work on the signed sum S of their inputs; each range-tests its result
// (Finish), so an overflow, an infinity or a NaN turns the output invalid
// for the tick.

#include "controllogic/SLBaseXGModule.h"

// |S| (1001).
class CSLABSModule : public CSLBaseXGModule {
public:
    bool Calculate() override;
};

// (s1 U1) / (s2 U2) (1002); no U3. A zero divisor turns the output invalid.
class CSLDivisionModule : public CSLBaseXGModule {
public:
    CSLDivisionModule();
    bool Calculate() override;
    // U1 and U2 only: an open port takes its default; an invalid link keeps
    // the input's last value; a linked U2 of exactly 0 fails the tick.
    bool GetInputData() override;
};

// e^S (1003).
class CSLExpModule : public CSLBaseXGModule {
public:
    bool Calculate() override;
};

// s1 U1 U2 s2 U3 s3 (1004).
class CSLMultiplyModule : public CSLBaseXGModule {
public:
    CSLMultiplyModule();
    bool Calculate() override;
};

// -S (1005); its open inputs default to 1.
class CSLReverserModule : public CSLBaseXGModule {
public:
    CSLReverserModule();
    bool Calculate() override;
};

// The square root of S (1006); a negative S turns the output invalid.
class CSLSqrtModule : public CSLBaseXGModule {
public:
    bool Calculate() override;
};

// K S (1007).
class CSLSumPropModule : public CSLBaseXGModule {
public:
    bool Calculate() override;
    // The three-input part, then K.
    void Serialize(CArchive& ar) override;

    double GetK() const { return m_dK; }
    void SetK(double k) { m_dK = k; }

private:
    double m_dK = 1.0;
};

// s2 U2 while s1 U1 reaches the threshold a, else s3 U3 (1008). U1 must be
// linked: without it the block is disabled for the run.
class CSLSwitchModule : public CSLBaseXGModule {
public:
    bool Calculate() override;
    // The three-input binding; without a link on U1 it says so and
    // disables the block (false).
    bool InitConnections() override;
    // The three-input part, then the threshold.
    void Serialize(CArchive& ar) override;

    double GetThreshold() const { return m_dThreshold; }
    void SetThreshold(double threshold) { m_dThreshold = threshold; }

private:
    double m_dThreshold = 0.0;
};
