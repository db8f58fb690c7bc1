#pragma once

// Small dense equation solvers: a linear system by Gaussian elimination with
// complete pivoting, and a nonlinear system by a secant iteration over
// m + 1 points with a shrinking difference step.

#include <functional>
#include <vector>

// Solves M z = b for the m x m matrix M (row-major, m * m entries): the
// largest remaining element in magnitude is brought to the diagonal (rows
// and columns swapped, the column order remembered) before each
// elimination. False, and b unspecified, when a pivot p is negligible
// (|p| + 1 == 1 in double arithmetic); otherwise b holds z in the original
// column order.
bool SolveLinearEquations(std::vector<double> M, std::vector<double>& b, int m);

// F(v) for the m unknowns of v.
using ResidualFunction = std::function<std::vector<double>(const std::vector<double>& v)>;

// Solves F(v) = 0 from the start v: each iteration takes the residuals at
// v + step e_j as the columns of a matrix, solves it against F(v), moves v
// by -(step / l) z (l = 1 - sum z) and shrinks the step by factor. Answers
// the iterations done (0 when the start already satisfies tol, v then
// unchanged), 0 after 499 iterations without success, -1 for a singular
// matrix, -2 when l is negligible; success when every |F_i| < tol.
int SolveNonlinearEquations(std::vector<double>& v, const ResidualFunction& residuals, double tol, double step,
                            double factor);
