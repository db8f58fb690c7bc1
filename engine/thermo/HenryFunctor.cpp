/*
 * Looks up a solvent's cubic by ID and evaluates it, and stores the whole set of solvents in an
 * archive. The base class has no data and answers kAbsentValue, as does the regression class for a
 * solvent missing from its map. The regression record is six doubles, then a count and that many
 * entries; the version read back decides whether the second part is expected.
 */
#include "engine/thermo/HenryFunctor.h"

#include "engine/thermo/FunctorRecord.h"
#include "engine/thermo/Polynomial.h"
#include "engine/thermo/ThermoDialogService.h"

#include <cstdint>

IMPLEMENT_SERIAL(CHenryFunctor, CObject, 0)
IMPLEMENT_SERIAL(CHenryRegressionFunctor, CHenryFunctor, 1)

namespace {
// uint32 solvent ID and six doubles.
constexpr std::uint64_t kSolventEntryBytes = 4 + 6 * 8;
} // namespace

void CHenryFunctor::Serialize(CArchive& ar)
{
    SerializeFunctorRecord(ar, 0, {});
}

double CHenryFunctor::Calculate(double, double, UINT)
{
    return kAbsentValue;
}

void CHenryFunctor::GetCoefficients(HenryCoefficientMap&) const {}

void CHenryFunctor::SetCoefficients(HenryCoefficientMap) {}

void CHenryFunctor::DoConfigure() {}

void CHenryFunctor::CopyFrom(const CHenryFunctor&) {}

void CHenryRegressionFunctor::Serialize(CArchive& ar)
{
    const std::int32_t version = SerializeFunctorRecord(ar, 1, {&m_A, &m_B, &m_C, &m_D, &m_tmax, &m_tmin});
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_solvents.size());
        for (auto& [solventID, coefs] : m_solvents) {
            ar << static_cast<DWORD>(solventID);
            SerializeDoubles(ar, {&coefs.A, &coefs.B, &coefs.C, &coefs.D, &coefs.Tmax, &coefs.Tmin});
        }
        return;
    }
    // A version-0 record ends after the six doubles, so reading a count here would consume
    // whatever follows in the archive.
    if (version < 1) {
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    // An entry takes 4 + 6 * 8 = 52 bytes, so a count of 3 stands for 156.
    ar.CheckCount(count, kSolventEntryBytes);
    m_solvents.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        DWORD solventID = 0;
        HenryRegressionCoefs coefs;
        ar >> solventID;
        SerializeDoubles(ar, {&coefs.A, &coefs.B, &coefs.C, &coefs.D, &coefs.Tmax, &coefs.Tmin});
        // A repeated ID overwrites the earlier entry, so the map can end up smaller than count.
        m_solvents[solventID] = coefs;
    }
}

double CHenryRegressionFunctor::Calculate(double t, double, UINT solventID)
{
    const auto found = m_solvents.find(solventID);
    if (found == m_solvents.end()) {
        return kAbsentValue;
    }
    const HenryRegressionCoefs& c = found->second;
    // Coefficients go in from the constant term upwards; t is clamped to the solvent's own Tmin
    // and Tmax, not to m_tmin and m_tmax.
    return EvaluatePolynomial(std::array<double, 4>{c.A, c.B, c.C, c.D}, ClampTemperature(t, c.Tmin, c.Tmax));
}

void CHenryRegressionFunctor::GetCoefficients(HenryCoefficientMap& out) const
{
    out = m_solvents;
}

void CHenryRegressionFunctor::SetCoefficients(HenryCoefficientMap coefficients)
{
    m_solvents = std::move(coefficients);
}

void CHenryRegressionFunctor::DoConfigure()
{
    if (CThermoDialogHandler* handler = GetThermoDialogHandler()) {
        handler->EditHenry(*this);
    }
}

void CHenryRegressionFunctor::CopyFrom(const CHenryFunctor& other)
{
    if (const auto* source = dynamic_cast<const CHenryRegressionFunctor*>(&other)) {
        m_A = source->m_A;
        m_B = source->m_B;
        m_C = source->m_C;
        m_D = source->m_D;
        m_tmax = source->m_tmax;
        m_tmin = source->m_tmin;
    }
}
