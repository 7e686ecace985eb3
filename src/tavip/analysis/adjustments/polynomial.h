#pragma once

#include <memory>
#include <vector>

namespace Tavrenna {
struct XmlElement;
}

namespace Tavrenna::TavIp {

// A tone curve: it maps a sample, counted from 0 to 1, to its new value. The coefficients stand
// highest power first, so {-1, 2, 0} is 2x - x². One without coefficients fails when it is run.
class Polynomial {
 public:
  Polynomial() = default;
  explicit Polynomial(std::vector<double> coefficients) : m_Coefficients(std::move(coefficients)) {}

  // A new curve that changes nothing.
  static std::shared_ptr<Polynomial> UnityPolynomial();

  const std::vector<double>& GetCoefficients() const { return m_Coefficients; }
  // Whether the coefficients are exactly 1 and 0.
  bool IsUnity() const;

  bool Equals(const Polynomial& other) const { return *this == other; }
  bool operator==(const Polynomial&) const = default;
  int GetHashCode() const;

  void WriteXml(XmlElement& element) const;
  void ReadXml(const XmlElement& element);

 private:
  std::vector<double> m_Coefficients;
};

}  // namespace Tavrenna::TavIp
