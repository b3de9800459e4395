#pragma once

#include <array>
#include <span>
#include <vector>

namespace velora::engine {

/// A dense row-major matrix. Operands must have matching dimensions; nothing checks them.
class Matrix {
public:
  /// Matrices of up to this many elements never allocate.
  static constexpr int kInlineElements = 35;

  Matrix() = default;
  /// A `cols` of 0 makes it square. Elements that `rowMajor` does not supply are zero.
  explicit Matrix(int rows, int cols = 0, std::span<const double> rowMajor = {});

  /// A column of zeros.
  static Matrix vector(int n);
  static Matrix diagonal(std::span<const double> values);
  static Matrix identity(int n);
  static Matrix identityRectangular(int rows, int cols);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  double& operator()(int row, int col) { return data()[row * cols_ + col]; }
  double operator()(int row, int col) const { return data()[row * cols_ + col]; }

  /// Every element is zero afterwards.
  void resize(int rows, int cols);
  /// Makes it 0 × 0.
  void free() { resize(0, 0); }

  Matrix operator-() const;
  Matrix operator*(double factor) const;
  Matrix operator+(const Matrix& other) const;
  Matrix operator-(const Matrix& other) const;
  Matrix operator*(const Matrix& other) const;
  Matrix transpose() const;
  /// The block that starts at (row, col), clipped at the edges.
  Matrix split(int row, int col, int rows, int cols) const;
  /// Inverts by blocks without pivoting, which suits covariances. A singular matrix yields infinities or NaN.
  Matrix invert() const;

  /// Appends the other's rows below.
  void joinRows(const Matrix& other);
  /// Appends the other's columns to the right.
  void joinColumns(const Matrix& other);

private:
  double* data() { return allocated_.empty() ? inline_.data() : allocated_.data(); }
  const double* data() const { return allocated_.empty() ? inline_.data() : allocated_.data(); }

  int rows_ = 0;
  int cols_ = 0;
  std::array<double, kInlineElements> inline_{};
  std::vector<double> allocated_;
};

}  // namespace velora::engine
