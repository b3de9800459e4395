/*
 * Arithmetic, cutting and joining build their result as a new matrix, asking a callable for one
 * element at a time. The element count decides in resize where the storage lives, and the
 * accessors follow that choice. Inversion recurses on blocks, which split cuts out and the join
 * methods put together again.
 */
#include "engine/motion/matrix.h"

#include <algorithm>

namespace velora::engine {
namespace {

template <typename ElementAt>
Matrix generate(int rows, int cols, ElementAt elementAt) {
  Matrix result;
  result.resize(rows, cols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      result(r, c) = elementAt(r, c);
    }
  }
  return result;
}

}  // namespace

Matrix::Matrix(int rows, int cols, std::span<const double> rowMajor) {
  // Zeroes everything first, so a short span fills the leading elements in row order and the rest
  // stay 0; surplus values are ignored.
  resize(rows, cols == 0 ? rows : cols);
  std::copy_n(rowMajor.begin(), std::min<std::size_t>(rowMajor.size(), rows_ * cols_), data());
}

Matrix Matrix::vector(int n) {
  return Matrix(n, 1);
}

Matrix Matrix::diagonal(std::span<const double> values) {
  const int n = static_cast<int>(values.size());
  return generate(n, n, [&](int r, int c) { return r == c ? values[r] : 0.0; });
}

Matrix Matrix::identity(int n) {
  return identityRectangular(n, n);
}

Matrix Matrix::identityRectangular(int rows, int cols) {
  return generate(rows, cols, [](int r, int c) { return r == c ? 1.0 : 0.0; });
}

void Matrix::resize(int rows, int cols) {
  rows_ = std::max(rows, 0);
  cols_ = std::max(cols, 0);
  const int elements = rows_ * cols_;
  inline_.fill(0.0);
  // An empty vector is what tells data() to use the inline array, so 5 × 7 = 35 elements stay
  // inline and 6 × 6 = 36 move to the vector.
  allocated_ = std::vector<double>(elements > kInlineElements ? elements : 0);
}

Matrix Matrix::operator-() const {
  return *this * -1.0;
}

Matrix Matrix::operator*(double factor) const {
  return generate(rows_, cols_, [&](int r, int c) { return (*this)(r, c) * factor; });
}

Matrix Matrix::operator+(const Matrix& other) const {
  return generate(rows_, cols_, [&](int r, int c) { return (*this)(r, c) + other(r, c); });
}

Matrix Matrix::operator-(const Matrix& other) const {
  return generate(rows_, cols_, [&](int r, int c) { return (*this)(r, c) - other(r, c); });
}

Matrix Matrix::operator*(const Matrix& other) const {
  return generate(rows_, other.cols_, [&](int r, int c) {
    double sum = 0.0;
    for (int k = 0; k < other.rows_; ++k) {
      sum += (*this)(r, k) * other(k, c);
    }
    return sum;
  });
}

Matrix Matrix::transpose() const {
  return generate(cols_, rows_, [&](int r, int c) { return (*this)(c, r); });
}

// A start beyond the edge gives a negative size, which resize turns into 0.
Matrix Matrix::split(int row, int col, int rows, int cols) const {
  return generate(std::min(rows, rows_ - row), std::min(cols, cols_ - col),
                  [&](int r, int c) { return (*this)(row + r, col + c); });
}

Matrix Matrix::invert() const {
  const Matrix& a = *this;
  if (rows_ == 0) {
    return {};
  }
  if (rows_ == 1) {
    return Matrix(1, 1, std::array{1.0 / a(0, 0)});
  }
  if (rows_ == 2) {
    const double determinant = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    return Matrix(2, 2, std::array{a(1, 1), -a(0, 1), -a(1, 0), a(0, 0)}) * (1.0 / determinant);
  }

  // With the blocks [[P, Q], [R, S]], everything follows from the inverses of S and of its Schur complement.
  const int head = rows_ / 2 + 1;
  // From three rows up, both parts are at least 1 and smaller than the whole, so the recursion
  // ends: 3 splits into 2 + 1, 5 into 3 + 2.
  const int tail = rows_ - head;
  const Matrix q = split(0, head, head, tail);
  const Matrix r = split(head, 0, tail, head);
  const Matrix sInverse = split(head, head, tail, tail).invert();
  const Matrix pInverse = (split(0, 0, head, head) - q * sInverse * r).invert();

  // A copy, because pInverse is still needed for the other three blocks.
  Matrix result = pInverse;
  result.joinColumns(-pInverse * q * sInverse);
  Matrix bottom = -sInverse * r * pInverse;
  bottom.joinColumns(sInverse + sInverse * r * pInverse * q * sInverse);
  result.joinRows(bottom);
  return result;
}

// The new matrix is finished before the assignment replaces this one, so the callable still sees
// the old elements and the old row count.
void Matrix::joinRows(const Matrix& other) {
  *this = generate(rows_ + other.rows_, cols_,
                   [&](int r, int c) { return r < rows_ ? (*this)(r, c) : other(r - rows_, c); });
}

void Matrix::joinColumns(const Matrix& other) {
  *this = generate(rows_, cols_ + other.cols_,
                   [&](int r, int c) { return c < cols_ ? (*this)(r, c) : other(r, c - cols_); });
}

}  // namespace velora::engine
