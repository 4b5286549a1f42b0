#include "platform/device/Device.h"

#include <cctype>

#include "platform/device/NullDevice.h"
#include "platform/device/SdlDevice.h"

namespace rwd {

bool isOpenableUrl(std::string_view url) {
  static constexpr std::string_view schemes[] = {"http://", "https://"};
  bool known = false;
  for (auto s : schemes) {
    if (url.size() <= s.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < s.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(url[i])) == s[i];
    }
    known = known || same;
  }
  if (!known) return false;
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    // The address goes to another program; whitespace or control characters could make it
    // read as more than one argument or a different address.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::unique_ptr<Device> createDevice(bool real) {
  if (real) return std::make_unique<SdlDevice>();
  return std::make_unique<NullDevice>();
}

}  // namespace rwd
