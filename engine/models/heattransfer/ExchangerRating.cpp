/*
 * Takes an exchanger from its side films to an overall coefficient, then from UA to transfer units
 * and the share of duty passed.
 */
#include "engine/models/heattransfer/ExchangerRating.h"

#include "engine/models/EquipmentConstants.h"

#include <algorithm>
#include <cmath>

namespace equipment {

namespace {

constexpr double kFilmAllowance = 0.1;
constexpr double kMaxTransferUnits = 5.0;
constexpr double kBalancedRatio = 1e-5;

} // namespace

double FilmCoefficient(double h, double flow)
{
    // A side at rest keeps 0.1, so its resistance stays finite and dominates U.
    return std::fabs(flow) < kNegligible ? kFilmAllowance : h + kFilmAllowance;
}

double OverallCoefficient(double tubeFilm, double shellFilm, double fouling, double conduction)
{
    if (std::fabs(tubeFilm) < kNegligible || std::fabs(shellFilm) < kNegligible)
        return 0.0;
    return 1.0 / (1.0 / tubeFilm + 1.0 / shellFilm + fouling + conduction);
}

double ClampedTransferUnits(double ua, double cMin)
{
    // With ua 1000 and cMin 100 the ratio 10 is cut to 5.
    return std::clamp(ua / cMin, 0.0, kMaxTransferUnits);
}

double ExchangerEffectiveness(double ntu, double cr, bool counterCurrent)
{
    double effectiveness = 0.0;
    if (!counterCurrent) {
        effectiveness = (1.0 - std::exp(-ntu * (1.0 + cr))) / (1.0 + cr);
    } else if (std::fabs(cr - 1.0) < kBalancedRatio) {
        // At cr = 1 the general formula becomes 0/0; this is its limit, 2/3 for ntu 2.
        effectiveness = ntu / (ntu + 1.0);
    } else {
        const double e = std::exp(-ntu * (1.0 - cr));
        effectiveness = (1.0 - e) / (1.0 - cr * e);
    }
    return std::clamp(effectiveness, 0.0, 1.0);
}

} // namespace equipment
