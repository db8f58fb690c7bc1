#pragma once

// CSLBaseXGModule: the base of every block with three inputs U1, U2, U3
// (the arithmetic, dynamic and nonlinear blocks). Each input has a sign
// (+1 or -1) and a default (U10, U20, U30) that it takes while its port has
// no link; most blocks work on the signed sum of the three. A block's
// Calculate runs Execute, computes its result from the inputs and its own
// state and hands it to Finish.

#include "controllogic/SLBaseModule.h"

#include <array>

class CSLBaseXGModule : public CSLBaseModule {
public:
    static constexpr int kInputCount = 3;

    CSLBaseXGModule();

    // Input i: the pipe's value when linked (false as soon as a linked pipe
    // is invalid), else U(i)0.
    bool GetInputData() override;
    // Input ports 0, 1, 2 take the first link on them as input; every link
    // on an output port is an output. Enabled; true. Throws for an input
    // port of another number or a port of another direction.
    bool InitConnections() override;
    // False while a linked input's pipe is not yet marked.
    bool IsInputReady() override;
    // The base part, then input and sign of U1, U2, U3 pair by pair, then
    // U10, U20, U30.
    void Serialize(CArchive& ar) override;

    // (sign2 U2 + sign1 U1) + sign3 U3 of the inputs last read, in
    // extended precision.
    double GetSignedSum() const;

    int GetSign(int input) const { return m_nSign.at(static_cast<std::size_t>(input)); }
    void SetSign(int input, int sign) { m_nSign.at(static_cast<std::size_t>(input)) = sign; }
    double GetDefault(int input) const { return m_dDefault.at(static_cast<std::size_t>(input)); }
    void SetDefault(int input, double value) { m_dDefault.at(static_cast<std::size_t>(input)) = value; }
    double GetInput(int input) const { return m_dInput.at(static_cast<std::size_t>(input)); }
    CSLBasePipe* GetInputPipe(int input) const { return m_pInPipe.at(static_cast<std::size_t>(input)); }

protected:
    std::array<int, kInputCount> m_nSign{1, 1, 1};
    std::array<double, kInputCount> m_dInput{};
    std::array<double, kInputCount> m_dDefault{};
    std::array<CSLBasePipe*, kInputCount> m_pInPipe{};
};
