#pragma once

#include <tavip/filters/bitonal/bitonal_filter.h>
#include <tavip/framework/value_checks.h>

namespace Tavrenna::TavIp {

// The settings that dilation and erosion have in common.
template <typename Filter, typename Direction>
class SpreadingFilter : public InPlaceBitonalFilter<Filter> {
 public:
  // Horizontal and Vertical by default, which spreads a dot into a cross; all three flags make it a
  // square. Diagonal together with only one of the others does nothing.
  Direction GetDirection() const { return this->Locked(m_Direction); }
  void SetDirection(Direction value) { this->SetLocked(m_Direction, value); }

  // In pixels, 0 or more; 1 by default.
  int GetAmount() const { return this->Locked(m_Amount); }
  void SetAmount(int value) { this->SetLocked(m_Amount, AtLeast(value, 0)); }

 private:
  Direction m_Direction = Direction::Horizontal | Direction::Vertical;
  int m_Amount = 1;
};

}  // namespace Tavrenna::TavIp
