// The run's address table.
#include "kits/web/addresses.h"

#include <map>

namespace web {

namespace {
// The map is created on the first call, whichever function makes it, and std::less<> lets Address
// search by string_view without building a string.
std::map<std::string, std::string, std::less<>>& table() {
  static std::map<std::string, std::string, std::less<>> t;
  return t;
}
}  // namespace

// Setting a name again replaces its earlier address.
void SetAddress(std::string_view name, std::string url) { table()[std::string(name)] = std::move(url); }

std::string Address(std::string_view name, std::string_view fallback) {
  auto it = table().find(name);
  return it == table().end() ? std::string(fallback) : it->second;
}

void ClearAddresses() { table().clear(); }

}  // namespace web
