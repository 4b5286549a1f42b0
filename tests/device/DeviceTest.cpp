/*
 * Tests which addresses may be opened and how both kinds of device from createDevice behave. The
 * rule is checked alone through isOpenableUrl, then through openUrl on each device. The real
 * device is watched through its log lines and the recording one through its own lists; the real
 * one is given only an address it must refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/NullDevice.h"
#include "support/LogCapture.h"

namespace rwd {
namespace {

TEST(Device, OnlyWebAddressesWithoutWhitespaceOrControlsAreOpenable) {
  struct Case {
    std::string url;
    bool ok;
  };
  // The address with a NUL needs its length spelled out: 20 characters, the NUL and the x make 22.
  // Built from the bare literal, the string would end at the NUL and be a valid address.
  const Case cases[] = {
      {"http://example.com/mg", true},
      {"https://example.com/a?b=c#d", true},
      {"market://details?id=com.example.game", false},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://例え.jp/", true},
      {"", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"/usr/bin/xterm", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\t", false},
      {"https://example.com/\n--new-window", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\x7f", false},
      {"httpsx://example.com", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(isOpenableUrl(c.url), c.ok);
  }
}

TEST(Device, RealDeviceVibratesAsALogLineAndRefusesBadAddressesWithOne) {
  LogCapture log;
  auto device = createDevice(true);
  device->vibrate();
  EXPECT_FALSE(device->openUrl("file:///etc/passwd\n"));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "vibrate");
  EXPECT_EQ(log.lines[1], "openUrl: refused \"file:///etc/passwd\\x0a\" (only http:// and https:// addresses)");
}

TEST(Device, NullDeviceRecordsEveryCall) {
  auto device = createDevice(false);
  auto* null = dynamic_cast<NullDevice*>(device.get());
  ASSERT_NE(null, nullptr);
  device->vibrate();
  device->vibrate();
  EXPECT_TRUE(device->openUrl("https://store.example/dev?id=x"));
  EXPECT_FALSE(device->openUrl("file:///x"));
  EXPECT_EQ(null->vibrations(), 2);
  // A refused address is recorded too, so the list shows what was asked for, not what was opened.
  EXPECT_EQ(null->requestedUrls(), (std::vector<std::string>{"https://store.example/dev?id=x", "file:///x"}));
}

}  // namespace
}  // namespace rwd
