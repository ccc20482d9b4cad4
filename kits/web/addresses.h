// Addresses the run was given from outside (the command line), by name, over the built-in
// ones. Set before the first scene starts; read when a feature first needs its address.
#pragma once

#include <string>
#include <string_view>

namespace web {

void SetAddress(std::string_view name, std::string url);
// The address given for `name`, or `fallback` when none was.
std::string Address(std::string_view name, std::string_view fallback);
void ClearAddresses();

}  // namespace web
