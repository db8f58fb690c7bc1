#include "engine/thermo/EquationSolvers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EquationSolversTest, TheLinearSolverAnswersKnownSystemsAndRefusesSingularOnes)
{
    struct Case {
        std::vector<double> M;
        std::vector<double> b;
        std::vector<double> x;
    };
    const Case cases[] = {
        {{2.0}, {4.0}, {2.0}},
        // A zero on the diagonal: only pivoting solves it.
        {{0.0, 1.0, 1.0, 0.0}, {3.0, 5.0}, {5.0, 3.0}},
        // The largest element off the diagonal, rows and columns swapped.
        {{1.0, 2.0, 3.0, 0.0, 1.0, 4.0, 5.0, 6.0, 0.0}, {14.0, 14.0, 17.0}, {1.0, 2.0, 3.0}},
    };
    for (const Case& each : cases) {
        std::vector<double> b = each.b;
        ASSERT_TRUE(SolveLinearEquations(each.M, b, static_cast<int>(each.x.size())));
        for (std::size_t i = 0; i < each.x.size(); ++i)
            EXPECT_NEAR(b[i], each.x[i], 1e-12) << i;
    }
    for (const std::vector<double>& singular : {std::vector<double>{1.0, 2.0, 2.0, 4.0}, std::vector<double>{0.0, 0.0, 0.0, 0.0},
                                                std::vector<double>{1e-300, 0.0, 0.0, 1.0}}) {
        std::vector<double> b{1.0, 1.0};
        EXPECT_FALSE(SolveLinearEquations(singular, b, 2));
    }
}

TEST(EquationSolversTest, TheNonlinearSolverFindsARootAndReportsWhyItStops)
{
    // x^2 = 4 and x y = 6 from (1, 1).
    std::vector<double> v{1.0, 1.0};
    const ResidualFunction F = [](const std::vector<double>& u) {
        return std::vector<double>{u[0] * u[0] - 4.0, u[0] * u[1] - 6.0};
    };
    EXPECT_GT(SolveNonlinearEquations(v, F, 1e-10, 0.1, 0.1), 0);
    EXPECT_NEAR(v[0], 2.0, 1e-9);
    EXPECT_NEAR(v[1], 3.0, 1e-9);
    // Already a root: no iteration.
    EXPECT_EQ(SolveNonlinearEquations(v, F, 1e-6, 0.1, 0.1), 0);
    // Residuals that do not depend on the unknowns: a singular matrix.
    std::vector<double> w{1.0, 1.0};
    EXPECT_EQ(SolveNonlinearEquations(w, [](const std::vector<double>&) { return std::vector<double>{1.0, 1.0}; },
                                      1e-6, 0.1, 0.1),
              -1);
}

} // namespace
