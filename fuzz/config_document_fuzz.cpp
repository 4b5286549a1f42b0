// libFuzzer target for the remote configuration document reader: any text from the server
// must give a result (or a parse error), never a crash, a hang or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "remote/ConfigDocument.h"

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ConfigDocument d = ConfigDocument::read(text);
  if (!d.parsed() && (!d.pageCalls.empty() || d.promoRequire || d.admobTimer)) std::abort();
  if (d.promoRequire && (d.pageCalls.empty() || d.pageCalls.front().element != "promote")) std::abort();
  std::size_t parts = 0;
  for (const auto& c : d.pageCalls) parts += c.keys.size();
  if (parts > size + d.pageCalls.size()) std::abort();  // a key needs at least its separator
  // The helpers on raw text too.
  const auto split = ConfigDocument::split(text, '_');
  std::size_t joined = split.size() - 1;
  for (const auto& p : split) joined += p.size();
  if (joined != size) std::abort();  // splitting keeps every character and every empty part
  (void)ConfigDocument::parseInt(text);
  if (ConfigDocument::characters(text) > size) std::abort();
  return 0;
}
