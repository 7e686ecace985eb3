// The checks of property setters. Each returns the value it was given, or throws an argument
// exception that names `paramName`. Not-a-number passes none of them.
//
//   void Threshold::SetContrast(int value) { SetLocked(m_Contrast, InRange(value, 0, 100)); }
#pragma once

#include <limits>
#include <memory>
#include <type_traits>

#include <tavip/framework/distance.h>
#include <tavip/platform/runtime/enum_names.h>
#include <tavip/platform/runtime/exceptions.h>

namespace Tavrenna::TavIp {

inline void RequireInRange(bool inRange, const char* paramName = "value") {
  if (!inRange) throw ArgumentOutOfRangeException(paramName);
}

// Both limits are allowed.
template <typename Number>
Number InRange(Number value, std::type_identity_t<Number> low, std::type_identity_t<Number> high,
               const char* paramName = "value") {
  RequireInRange(value >= low && value <= high, paramName);
  return value;
}

template <typename Number>
Number AtLeast(Number value, std::type_identity_t<Number> low, const char* paramName = "value") {
  return InRange(value, low, std::numeric_limits<Number>::max(), paramName);
}

// One of the enumeration's named members.
template <NamedEnum Enum>
Enum Defined(Enum value, const char* paramName = "value") {
  RequireInRange(IsDefined(value), paramName);
  return value;
}

inline TavIpDistance NotNegative(TavIpDistance value, const char* paramName = "value") {
  RequireInRange(value.GetValue() >= 0, paramName);
  return value;
}

inline TavIpDistance Positive(TavIpDistance value, const char* paramName = "value") {
  RequireInRange(value.GetValue() > 0, paramName);
  return value;
}

template <typename Object>
std::shared_ptr<Object> NotNull(std::shared_ptr<Object> value, const char* paramName = "value") {
  if (!value) throw ArgumentNullException(paramName);
  return value;
}

}  // namespace Tavrenna::TavIp
