/*
 * Solves small dense linear systems directly and nonlinear ones by repeated linear solves.
 * SolveNonlinearEquations samples the residuals at the current point and at one shifted point per
 * unknown, passes them to SolveLinearEquations and turns the solution into a move of v. Both
 * overwrite the caller's vector, so v holds the last point reached even when the solve fails.
 */
#include "engine/thermo/EquationSolvers.h"

#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

namespace {

constexpr int kEquationSolversMaxIterations = 499;

bool Negligible(double p)
{
    // An absolute test that ignores the scale of the matrix: 1e-17 added to 1 rounds back to 1 and
    // counts as negligible.
    return std::fabs(p) + 1.0 == 1.0;
}

} // namespace

bool SolveLinearEquations(std::vector<double> M, std::vector<double>& b, int m)
{
    const auto n = static_cast<std::size_t>(m);
    if (m <= 0 || M.size() < n * n || b.size() < n)
        return false;
    const auto at = [&](std::size_t row, std::size_t column) -> double& { return M[row * n + column]; };
    // Records which unknown each column stands for, as column swaps reorder the unknowns.
    std::vector<std::size_t> columns(n);
    std::iota(columns.begin(), columns.end(), std::size_t{0});
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivotRow = k;
        std::size_t pivotColumn = k;
        for (std::size_t i = k; i < n; ++i)
            for (std::size_t j = k; j < n; ++j)
                if (std::fabs(at(i, j)) > std::fabs(at(pivotRow, pivotColumn))) {
                    pivotRow = i;
                    pivotColumn = j;
                }
        if (Negligible(at(pivotRow, pivotColumn)))
            return false;
        if (pivotRow != k) {
            for (std::size_t j = 0; j < n; ++j)
                std::swap(at(k, j), at(pivotRow, j));
            // A row swap must carry its right-hand side along, while a column swap leaves b alone
            // and changes columns instead.
            std::swap(b[k], b[pivotRow]);
        }
        if (pivotColumn != k) {
            for (std::size_t i = 0; i < n; ++i)
                std::swap(at(i, k), at(i, pivotColumn));
            std::swap(columns[k], columns[pivotColumn]);
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = at(i, k) / at(k, k);
            if (f == 0.0)
                continue;
            for (std::size_t j = k; j < n; ++j)
                at(i, j) -= f * at(k, j);
            b[i] -= f * b[k];
        }
    }
    std::vector<double> z(n);
    // Back substitution from the last row up; testing before the decrement stops the unsigned
    // index at 0 without wrapping.
    for (std::size_t k = n; k-- > 0;) {
        double sum = b[k];
        for (std::size_t j = k + 1; j < n; ++j)
            sum -= at(k, j) * z[j];
        z[k] = sum / at(k, k);
    }
    // Puts the values back in the original order: if columns[0] is 2, z[0] is the value of unknown
    // 2.
    for (std::size_t k = 0; k < n; ++k)
        b[columns[k]] = z[k];
    return true;
}

int SolveNonlinearEquations(std::vector<double>& v, const ResidualFunction& residuals, double tol, double step,
                            double factor)
{
    const std::size_t m = v.size();
    for (int iteration = 0;; ++iteration) {
        std::vector<double> F = residuals(v);
        bool solved = F.size() == m;
        // A NaN residual fails this comparison, so it cannot pass as solved.
        for (double f : F)
            solved = solved && std::fabs(f) < tol;
        if (solved)
            return iteration;
        if (iteration >= kEquationSolversMaxIterations || F.size() != m)
            return 0;
        std::vector<double> M(m * m);
        for (std::size_t j = 0; j < m; ++j) {
            std::vector<double> shifted = v;
            shifted[j] += step;
            const std::vector<double> column = residuals(shifted);
            if (column.size() != m)
                return 0;
            // The columns hold the residuals themselves, not differences from F; the division by l
            // below accounts for that.
            for (std::size_t i = 0; i < m; ++i)
                M[i * m + j] = column[i];
        }
        // F goes in as the right-hand side and comes back as the solution z.
        if (!SolveLinearEquations(std::move(M), F, static_cast<int>(m)))
            return -1;
        const double l = 1.0 - std::accumulate(F.begin(), F.end(), 0.0);
        if (Negligible(l))
            return -2;
        // For F(v) = 2v - 4 at v = 0 with step 1, F is -4 and the shifted residual -2, so z = 2, l
        // = -1 and v moves by +2 to the root.
        for (std::size_t j = 0; j < m; ++j)
            v[j] -= step / l * F[j];
        step *= factor;
    }
}
