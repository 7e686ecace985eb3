/*
 * Compares and hashes tone curves and stores them in XML as a list element with one item per
 * coefficient, in the order they are held.
 */
#include <cmath>

#include <tavip/analysis/adjustments/polynomial.h>
#include <tavip/framework/xml_values.h>
#include <tavip/platform/runtime/rounding.h>

namespace Tavrenna::TavIp {
namespace {

constexpr std::string_view kListElement = "ArrayOfDouble";
constexpr std::string_view kItemElement = "double";

}  // namespace

std::shared_ptr<Polynomial> Polynomial::UnityPolynomial() {
  // Each call makes a separate object, so a later ReadXml on one curve does not alter another.
  return std::make_shared<Polynomial>(std::vector{1.0, 0.0});
}

bool Polynomial::IsUnity() const {
  return m_Coefficients == std::vector{1.0, 0.0};
}

int Polynomial::GetHashCode() const {
  int hash = 1;
  // Fractions are cut off, so 0.2 and 0.7 hash alike; equal curves still get equal hashes.
  for (const double coefficient : m_Coefficients) hash ^= RoundHalfToEven(std::trunc(coefficient));
  return hash;
}

void Polynomial::WriteXml(XmlElement& element) const {
  XmlElement& list = element.Add(kListElement);
  for (const double coefficient : m_Coefficients) AddXmlValue(list, kItemElement, coefficient);
}

void Polynomial::ReadXml(const XmlElement& element) {
  XmlSequence content(element);
  XmlSequence items(content.Next(kListElement));
  content.End();
  // Collected apart and moved in last, so a failed read leaves the old coefficients.
  std::vector<double> coefficients;
  while (!items.AtEnd()) coefficients.push_back(XmlValue<double>(items.Next(kItemElement)));
  m_Coefficients = std::move(coefficients);
}

}  // namespace Tavrenna::TavIp
