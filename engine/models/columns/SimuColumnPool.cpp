/*
 * Turns an amount of liquid into a level in percent of the bottom's cylinder, and a level back
 * into the pressure at its foot.
 */
#include "engine/models/columns/SimuColumnPool.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"

#include <numbers>

IMPLEMENT_DYNAMIC(CSimuColumnPool, CSimuConnDevice)

CSimuColumnPool::CSimuColumnPool(const CString& caption) : m_gasUp(std::make_unique<CSimuStream>(0))
{
    SetCaption(caption);
}

CSimuColumnPool::~CSimuColumnPool() = default;

double CSimuColumnPool::GetBottomPressure() const
{
    // The level is a percentage: 50 in a 6 m bottom is 3 m of liquid head.
    return m_pressure + equipment::kGravity * m_density * m_level * m_bottomHeight / 100.0;
}

void CSimuColumnPool::ClearStreamLists()
{
    m_inlets.clear();
    m_outlets.clear();
}

double CSimuColumnPool::LevelOfMass(double kilograms) const
{
    return m_density > 0.0 ? LevelOfVolume(kilograms / m_density) : 0.0;
}

double CSimuColumnPool::LevelOfVolume(double cubicMetres) const
{
    const double area = std::numbers::pi * m_radius * m_radius;
    // Written as negated comparisons so that a NaN size gives 0 as well.
    if (!(area > 0.0) || !(m_bottomHeight > 0.0))
        return 0.0;
    return cubicMetres / area / m_bottomHeight * 100.0;
}
