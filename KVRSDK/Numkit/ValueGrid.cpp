/*
 * Spreads the scores over a square grid of nodes and fills the picture between them with splines.
 * interpolate first runs one spline along each node row, then one down each pixel column through
 * the row results, and toIndex turns the outcome into palette indices. Node spacings are rounded
 * up, so the curves always cover the full width and height.
 */
#include "KVRSDK/Numkit/ValueGrid.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Score index of every node, row by row, for the two grid sizes; consecutive
// scores sit a knight's move apart.
constexpr int kPlacement5[25] = {0, 13, 8,  19, 2, 23, 18, 1, 14, 9,  12, 7, 24,
                                 3, 20, 17, 22, 5, 10, 15, 6, 11, 16, 21, 4};
constexpr int kPlacement10[100] = {
    0,  33, 16, 51, 2,  35, 18, 53, 4,  37, 31, 50, 1,  34, 17, 52, 3,  36, 19, 54, 48, 15, 32, 67, 86,
    77, 94, 69, 38, 5,  65, 30, 49, 76, 93, 68, 87, 78, 55, 20, 14, 47, 66, 85, 74, 99, 70, 95, 6,  39,
    29, 64, 75, 92, 83, 96, 79, 88, 21, 56, 46, 13, 84, 73, 90, 81, 98, 71, 40, 7,  63, 28, 91, 82, 97,
    72, 89, 80, 57, 22, 12, 45, 26, 61, 10, 43, 24, 59, 8,  41, 27, 62, 11, 44, 25, 60, 9,  42, 23, 58};

// Evaluates the natural cubic spline through n equally spaced node values at
// every integer distance 0 .. (n-1)*spacing-1 from the first node.
class NaturalSpline {
public:
    NaturalSpline(const std::vector<double>& nodes, int spacing)
        : m_nodes(nodes), m_h(spacing), m_second(nodes.size(), 0.0) {
        solve();
    }

    void evaluate(std::vector<double>& out) const {
        const int n = static_cast<int>(m_nodes.size());
        // The last node itself is not produced: 5 nodes at spacing 3 give the 12 distances 0 to
        // 11.
        out.resize(static_cast<size_t>((n - 1) * m_h));
        for (int i = 0; i + 1 < n; ++i)
            for (int p = 0; p < m_h; ++p)
                out[static_cast<size_t>(i * m_h + p)] = at(i, p);
    }

private:
    // Solves the tridiagonal system 0.5 a + 2 b + 0.5 c = 3 d / h2 for the second derivatives at
    // the inner nodes, d being the second difference of the node values. The two end entries stay
    // 0, which makes the spline natural.
    void solve() {
        const int n = static_cast<int>(m_nodes.size());
        if (n < 3)
            return;
        const double h2 = static_cast<double>(m_h) * m_h;
        std::vector<double> diagonal(n, 2.0), rhs(n, 0.0);
        for (int i = 1; i <= n - 2; ++i)
            rhs[i] = 3.0 * (m_nodes[i + 1] - 2 * m_nodes[i] + m_nodes[i - 1]) / h2;
        // Forward elimination: the diagonal goes 2, 1.875 and so on, staying above 1.86, so no
        // division can hit zero.
        for (int i = 2; i <= n - 2; ++i) {
            diagonal[i] = 2.0 - 0.25 / diagonal[i - 1];
            rhs[i] -= 0.5 * rhs[i - 1] / diagonal[i - 1];
        }
        m_second[n - 2] = rhs[n - 2] / diagonal[n - 2];
        // Back substitution must run downward, since each value needs the one after it.
        for (int i = n - 3; i >= 1; --i)
            m_second[i] = (rhs[i] - 0.5 * m_second[i + 1]) / diagonal[i];
    }

    double at(int i, int p) const {
        const double h = m_h;
        const double q = h - p;
        // At p = 0 the curvature terms cancel and the result is the node value itself, so
        // neighbouring pieces join without a step.
        return q * q * q / (6 * h) * m_second[i] + double(p) * p * p / (6 * h) * m_second[i + 1] +
               (m_nodes[i] - m_second[i] * h * h / 6) * q / h +
               (m_nodes[i + 1] - m_second[i + 1] * h * h / 6) * p / h;
    }

    std::vector<double> m_nodes;
    int m_h;
    std::vector<double> m_second;
};

int ceilDiv(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

// A spline can overshoot its nodes, so both ends are limited before the fraction is cut off; a
// score of 50 scales to 639.5 and becomes 639.
uint16_t toIndex(double value) {
    if (!(value > 0)) // also a score that is not a number
        return 0;
    return static_cast<uint16_t>(std::min(value, double(kValueGridMaxIndex)));
}

void interpolate(const double* scores, int n, uint16_t* picture, int width, int height) {
    const int* placement = n == 10 ? kPlacement10 : kPlacement5;
    // A width of 10 on 5 nodes gives spacing 3, so the curve has 12 points and the last node lies
    // outside the picture.
    const int hx = ceilDiv(width, n - 1);
    const int hy = ceilDiv(height, n - 1);
    std::vector<std::vector<double>> rows(n);
    std::vector<double> nodes(n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            nodes[c] = scores[placement[r * n + c]] * kValueGridMaxIndex / 100;
        NaturalSpline(nodes, hx).evaluate(rows[r]);
    }
    std::vector<double> column;
    const int columns = (n - 1) * hx;
    for (int x = 0; x < columns; ++x) {
        for (int r = 0; r < n; ++r)
            nodes[r] = rows[r][x];
        NaturalSpline(nodes, hy).evaluate(column);
        // Rounding up the spacing can give more columns than the picture has; writing these would
        // run into the next row.
        if (x >= width)
            continue;
        for (int y = 0; y < height; ++y)
            picture[static_cast<size_t>(y) * width + x] = toIndex(column[y]);
    }
}

} // namespace

bool InterpolateValueGrid(const double* scores, int count, uint16_t* picture, int width, int height,
                          int gridSize) {
    const int n = gridSize == 10 ? 10 : 5;
    if (scores == nullptr || picture == nullptr || count < n * n || width < 1 || height < 1)
        return false;
    try {
        interpolate(scores, n, picture, width, height);
    } catch (const std::bad_alloc&) {
        // Memory can also run out during the column pass, when earlier columns are already in the
        // picture.
        return false;
    }
    return true;
}
