// Names no filter class, so a static link that dropped unused ones would show here.
#include <iostream>

#include <tavip/framework/bridge/ostrem_lib.h>
#include <tavip/kit/api/kit.h>
#include <tavip/tavip.h>

int main() {
  using Tavrenna::TavIp::TavIpFilter;
  const auto names = TavIpFilter::GetAvailableFilters();
  for (const std::string& name : names)
    std::cout << TavIpFilter::CreateFilter(name)->GetName() << '\n';

  const TavIpLib::KitUser kit;
  return names.size() == 29 && Ostrem::ZRM_NewBlankImage(8, 8) > 0 ? 0 : 1;
}
