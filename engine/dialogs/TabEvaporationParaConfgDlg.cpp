/*
 * Edits two coefficient maps, keyed by material, as one row of twelve numbers. The constructor
 * lists the materials found in the maps, and the four overrides read or change the entries of one
 * material at a time. They share one order of values, which the labels given to the base
 * constructor follow too, so a change of order or number has to be made in both places.
 */
#include "engine/dialogs/TabEvaporationParaConfgDlg.h"

#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/SimuMaterial.h"

#include <algorithm>
#include <iterator>
#include <set>

CTabEvaporationParaConfgDlg::CTabEvaporationParaConfgDlg(ActivitySet& activities, EquilPFacSet& antoine,
                                                         QWidget* parent)
    : CMaterialCoefficientPage({{"活度系数", {"系数1", "系数2", "系数3", "系数4", "系数5", "系数6", "系数7"}},
                                {"安托因方程 lgPs=A-B/(T+C)", {"A=", "B=", "C=", "Tmin=", "Tmax="}}},
                               parent),
      m_activities(activities), m_antoine(antoine)
{
    // A material in either map is listed once, in material ID order.
    std::set<CSimuMaterial*, CMaterialSortFunctor> listed;
    // The set drops the second mention of a material that stands in both maps.
    for (const auto& entry : m_activities)
        listed.insert(entry.first);
    for (const auto& entry : m_antoine)
        listed.insert(entry.first);
    ListMaterials({listed.begin(), listed.end()});
}

std::vector<double> CTabEvaporationParaConfgDlg::ValuesOf(CSimuMaterial& material) const
{
    // Places 0 to 6 hold the activity coefficients, 7 to 11 the Antoine ones; a material missing
    // from one map shows zeros there.
    std::vector<double> values(12, 0.0);
    if (const auto found = m_activities.find(&material); found != m_activities.end())
        std::copy(found->second.a.begin(), found->second.a.end(), values.begin());
    if (const auto found = m_antoine.find(&material); found != m_antoine.end()) {
        const EquilPFacs& c = found->second;
        const double antoine[] = {c.A, c.B, c.C, c.Tmin, c.Tmax};
        std::copy(std::begin(antoine), std::end(antoine), values.begin() + 7);
    }
    return values;
}

void CTabEvaporationParaConfgDlg::AddEntries(CSimuMaterial& material)
{
    // Without a functor the default-constructed record is entered, so the material gets an entry
    // in both maps either way.
    Activityies activity;
    if (const CActivtyFunctor* functor = material.GetActivityFunctor())
        functor->GetCoefficients(activity);
    m_activities[&material] = activity;
    EquilPFacs antoine;
    if (const CEquilPFunctor* functor = material.GetEquilPFunctor())
        functor->GetCoefficients(antoine);
    m_antoine[&material] = antoine;
}

void CTabEvaporationParaConfgDlg::RemoveEntries(CSimuMaterial& material)
{
    m_activities.erase(&material);
    m_antoine.erase(&material);
}

void CTabEvaporationParaConfgDlg::StoreValues(CSimuMaterial& material, const std::vector<double>& values)
{
    // operator[] creates a missing entry, so a material known to one map has entries in both
    // afterwards; values must hold twelve numbers.
    Activityies& activity = m_activities[&material];
    std::copy_n(values.begin(), activity.a.size(), activity.a.begin());
    m_antoine[&material] = {values[7], values[8], values[9], values[10], values[11]};
}
