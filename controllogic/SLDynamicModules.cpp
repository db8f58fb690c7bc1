/*
 * Computes one tick of the blocks that remember earlier ticks. Calculate lets Execute decide
 * whether the tick goes on, forms the signed input sum and derives the output from the updated
 * memory. Four blocks remember a single number, which TakeState range-tests and commits; the pure
 * lag shifts its sums through a delay line. Each Serialize handles the inherited part first and
 * reads its own fields in the order it writes them.
 */
#include "controllogic/SLDynamicModules.h"

#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <cmath>
#include <cstdint>

namespace {

// The length of one solver step in ticks.
constexpr double kStepH = 1.0;

// e^-a as the block has always computed it.
double Decay(double a) { return std::pow(2.718281828459045, -a); }

} // namespace

bool CSLStateModule::TakeState(double x)
{
    m_dResult = x;
    if (!IsResultInRange(x)) {
        SetOutputInvalid();
        return false;
    }
    m_dXn = x;
    return true;
}

bool CSL1OrderAdvLagModule::Calculate()
{
    if (!Execute()) return false;
    m_dStepH = kStepH;
    const double u = GetSignedSum();
    // The formulas have a step of 1 built in, so the decay is e^-A whatever step a record held.
    const double g = Decay(m_dA);
    // With A 1, K 1, u 1 and Xn 0, g is 0.368 and Xn becomes 0.632; with B 2 the output is then
    // 0.632 * (2 - 1) + 1 = 1.632. An A of 0 makes the quotient 0/0, which is not a number.
    if (!TakeState((1.0 - g) * m_dK * u / m_dA + g * m_dXn)) return false;
    return Finish(m_dXn * (m_dB - m_dA) + m_dK * u);
}

void CSL1OrderAdvLagModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dA << m_dB << m_dStepH << m_dK << m_dXn;
    else ar >> m_dA >> m_dB >> m_dStepH >> m_dK >> m_dXn;
}

bool CSL1OrderLagModule::Calculate()
{
    if (!Execute()) return false;
    m_dStepH = kStepH;
    const double u = GetSignedSum();
    const double g = Decay(m_dA);
    if (!TakeState((1.0 - g) * m_dK * u / m_dA + g * m_dXn)) return false;
    return Finish(m_dXn);
}

void CSL1OrderLagModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dA << m_dStepH << m_dK << m_dXn;
    else ar >> m_dA >> m_dStepH >> m_dK >> m_dXn;
}

bool CSLIntegrationModule::Calculate()
{
    if (!Execute()) return false;
    m_dStepH = kStepH;
    if (!TakeState(m_dK * GetSignedSum() + m_dXn)) return false;
    return Finish(m_dXn);
}

void CSLIntegrationModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dStepH << m_dK << m_dXn;
    else ar >> m_dStepH >> m_dK >> m_dXn;
}

bool CSLPropInteModule::Calculate()
{
    if (!Execute()) return false;
    m_dStepH = kStepH;
    const double u = GetSignedSum();
    if (!TakeState(m_dK * u + m_dXn)) return false;
    return Finish(m_dXn + (m_dB * m_dK) * u);
}

void CSLPropInteModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dB << m_dStepH << m_dK << m_dXn;
    else ar >> m_dB >> m_dStepH >> m_dK >> m_dXn;
}

// This 0 is what a lengthening line copies, so a new block with a delay of 5 puts out 0 for five
// ticks.
CSLPureLagModule::CSLPureLagModule() { m_DelayLine.push_back(0.0); }

int CSLPureLagModule::DelayTicks() const
{
    const double ticks = std::trunc(m_nLagSteps / UsableStep(m_dStepH));
    if (ticks < 0.0) return -1;
    // Capped before the cast, since converting a double too large for int is undefined.
    return ticks >= kMaxLagSteps ? kMaxLagSteps : static_cast<int>(ticks);
}

bool CSLPureLagModule::Calculate()
{
    if (!Execute()) return false;
    const int n = DelayTicks();
    const double u = GetSignedSum();
    // An out-of-range sum is not queued; the last accepted one enters the line again.
    if (IsResultInRange(u)) m_dResult = u;
    if (n < 0) {
        SetOutputInvalid();
        return false;
    }
    if (n != m_nLineLength) {
        if (n < m_nLineLength) {
            m_DelayLine.drop_front(static_cast<std::size_t>(m_nLineLength - n));
        } else {
            const double fill = m_DelayLine.empty() ? m_dResult : m_DelayLine.back();
            m_DelayLine.grow_to(static_cast<std::size_t>(n), fill);
        }
        m_nLineLength = n;
    }
    // With a delay of 2 and the line a, b, pushing c puts out a and leaves b, c.
    m_DelayLine.push_back(m_dResult);
    m_dOutput = m_DelayLine.front();
    m_DelayLine.pop_front();
    SetOutputData();
    return true;
}

void CSLPureLagModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) {
        // Length and value count are stored apart because they can differ: a block that has not
        // run has length 0 and one value.
        ar << m_dStepH << static_cast<std::int32_t>(m_nLineLength) << static_cast<std::int32_t>(m_nLagSteps)
           << static_cast<std::int32_t>(m_DelayLine.size());
        for (std::size_t i = 0; i < m_DelayLine.size(); ++i) ar << m_DelayLine[i];
        return;
    }
    std::int32_t length = 0;
    std::int32_t lag = 0;
    std::int32_t count = 0;
    ar >> m_dStepH >> length >> lag >> count;
    const auto inRange = [](std::int32_t v) { return v >= 0 && v <= kMaxLagSteps; };
    if (!inRange(length) || !inRange(lag))
        throw CArchiveException(CArchiveException::genericException, "a pure lag's delay is beyond 5000 ticks");
    ar.CheckCount(count, sizeof(double));
    // Filled apart from the block's own line, so a read that throws midway leaves its line, length
    // and tau as they were.
    CSLDelayLine line;
    for (std::int32_t i = 0; i < count; ++i) {
        double value = 0.0;
        ar >> value;
        line.push_back(value);
    }
    m_nLineLength = length;
    m_nLagSteps = lag;
    m_DelayLine = std::move(line);
}
