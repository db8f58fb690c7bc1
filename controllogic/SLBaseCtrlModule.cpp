/*
 * Keeps a controller's set point both in engineering units and in percent, and links the block to
 * one open faceplate. The set-point and range setters update the percent themselves, while the
 * archive holds only the value in units. Faceplates come from one program-wide opener function,
 * which has to be installed before CreateCtrlFacer can open a new one.
 */
#include "controllogic/SLBaseCtrlModule.h"

#include "controllogic/SLCtrlFaceplate.h"
#include "platform/afx/Archive.h"

#include <cstdint>

namespace {

// A function-local static, so another file's static initialiser can install an opener without
// depending on initialisation order.
SLFaceplateOpener& InstalledOpener()
{
    static SLFaceplateOpener opener = nullptr;
    return opener;
}

} // namespace

void SetSLFaceplateOpener(SLFaceplateOpener opener) { InstalledOpener() = opener; }

SLFaceplateOpener GetSLFaceplateOpener() { return InstalledOpener(); }

CSLBaseCtrlModule::CSLBaseCtrlModule() : CSLBaseModule(SL_KIND_MIDDLE) { m_bHasIndicator = 1; }

CSLBaseCtrlModule::~CSLBaseCtrlModule()
{
    // Without this, a faceplate that outlives the block would keep a pointer to freed memory.
    if (m_pFaceplate != nullptr) m_pFaceplate->SetCtrlModule(nullptr);
}

bool CSLBaseCtrlModule::InitConnections() { return true; }

bool CSLBaseCtrlModule::CreateCtrlFacer()
{
    if (m_pFaceplate != nullptr) {
        m_pFaceplate->BringFaceplateToTop();
        return true;
    }
    // The faceplate the opener opens shows this controller, and so is its.
    if (const SLFaceplateOpener opener = GetSLFaceplateOpener()) opener(*this);
    // Success is read from the pointer the faceplate sets on attaching; with no opener installed
    // it stays null.
    return m_pFaceplate != nullptr;
}

void CSLBaseCtrlModule::UpdateIndicator()
{
    if (m_pFaceplate != nullptr) m_pFaceplate->RefreshFaceplate();
}

void CSLBaseCtrlModule::Serialize(CArchive& ar)
{
    CSLBaseModule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dPV << m_dSP << m_dOP << m_dPVHigh << m_dPVLow << m_dOPHigh << m_dOPLow
           << static_cast<std::int32_t>(m_nMode) << static_cast<std::int32_t>(m_nExtSPUnit)
           << static_cast<std::int32_t>(m_nIncrementOP);
        return;
    }
    std::int32_t mode = 0;
    std::int32_t unit = 0;
    std::int32_t increment = 0;
    ar >> m_dPV >> m_dSP >> m_dOP >> m_dPVHigh >> m_dPVLow >> m_dOPHigh >> m_dOPLow >> mode >> unit >> increment;
    m_nMode = mode;
    m_nExtSPUnit = unit;
    m_nIncrementOP = increment;
    // Must follow the loading of the range ends, because it clamps against them: a stored 120 in a
    // range 0..100 becomes 100, at 100 %.
    SetSP(m_dSP);
}

bool CSLBaseCtrlModule::IsInputReady() { return true; }

bool CSLBaseCtrlModule::IsSPInputLinked() { return false; }

double CSLBaseCtrlModule::PercentOfRange(double value) const
{
    const double span = m_dPVHigh - m_dPVLow;
    // In a range 50..250, the value 100 gives 50 * 100 / 200 = 25 %.
    return span != 0.0 ? (value - m_dPVLow) * 100.0 / span : 0.0;
}

void CSLBaseCtrlModule::SetSP(double value)
{
    if (value > m_dPVHigh) {
        m_dSP = m_dPVHigh;
        m_dSPPercent = 100.0;
    } else if (value < m_dPVLow) {
        m_dSP = m_dPVLow;
        m_dSPPercent = 0.0;
    } else {
        m_dSP = value;
        m_dSPPercent = PercentOfRange(value);
    }
}

void CSLBaseCtrlModule::SetSPPercent(double percent)
{
    if (percent > 100.0) percent = 100.0;
    else if (percent < 0.0) percent = 0.0;
    m_dSPPercent = percent;
    // The inverse of PercentOfRange: 25 % of 50..250 gives 50 + 25 * 200 / 100 = 100.
    m_dSP = m_dPVLow + percent * (m_dPVHigh - m_dPVLow) / 100.0;
}

void CSLBaseCtrlModule::SetOP(double value)
{
    // An increment is a change, not a position: clamped to 0..100, a step of -3 would be lost as
    // 0.
    if (m_nIncrementOP == 0) {
        if (value > m_dOPHigh) value = m_dOPHigh;
        else if (value < m_dOPLow) value = m_dOPLow;
    }
    m_dOP = value;
}

void CSLBaseCtrlModule::SetPVHigh(double high)
{
    m_dPVHigh = high;
    // The value in units stays put: 50 in 0..100 is 50 %, and raising the high end to 200 makes it
    // 25 %.
    RederiveSPPercent();
}

void CSLBaseCtrlModule::SetPVLow(double low)
{
    m_dPVLow = low;
    RederiveSPPercent();
}
