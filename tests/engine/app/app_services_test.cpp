/*
 * Checks opening addresses, pause and vibration events, identity values and the internet check.
 * The fixture installs an opener that records the address and returns a result the test can set,
 * while a log capture collects messages, so a test can compare the return value, the opened
 * address and the log after a call. The identity and reachability tests build their own services
 * instead, since no address is opened there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app_services.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Services with an opener that records instead of launching anything.
class AppServicesTest : public ::testing::Test {
 protected:
  AppServicesTest() {
    // The lambda captures the fixture and reads opener_result when it is called, so a test can
    // still choose the outcome after construction.
    services.SetOpener([this](const std::string& address) {
      opened.push_back(address);
      return opener_result;
    });
  }

  AppServices services;
  std::vector<std::string> opened;
  bool opener_result = true;
  LogCapture log;
};

struct AddressCase {
  std::string address;
  bool accepted;
  std::string logged;  // expected in a warning for refusals, in the info line otherwise
};

TEST_F(AppServicesTest, OpenUrlAcceptsOnlyWebAndStoreSchemes) {
  const std::vector<AddressCase> cases = {
      {"https://velmor.example/inkway", true, "Open address: https://velmor.example/inkway"},
      {"HTTP://VELMOR.EXAMPLE/", true, "Open address: HTTP://VELMOR.EXAMPLE/"},
      {"market://details?id=com.velmor.inkway", true,
       "Open address: market://details?id=com.velmor.inkway"},
      {"javascript:alert(1)", false, "unsupported scheme: javascript"},
      {"file:///etc/passwd", false, "unsupported scheme: file"},
      {"ftp://velmor.example/x", false, "unsupported scheme: ftp"},
      {"", false, "unsupported scheme: (none)"},
      {"velmor.example/no-scheme", false, "unsupported scheme: (none)"},
      {"-https://velmor.example", false, "unsupported scheme: (none)"},
      {"https:", false, "nothing after the scheme: https"},
      {"https://velmor.example/a\nb", false, "whitespace or control characters, scheme: https"},
      {"https://velmor.example/a b", false, "whitespace or control characters, scheme: https"},
      {"https://velmor.example/" + std::string(9000, 'a'), false, "overlong address"},
  };
  for (const AddressCase& c : cases) {
    // Shortened because the overlong case holds more than 9000 characters, which would fill the
    // failure message.
    SCOPED_TRACE(c.address.substr(0, 60));
    // Both records are emptied per case, so the counts below belong to this address alone.
    opened.clear();
    log.Clear();
    EXPECT_EQ(services.OpenURL(c.address), c.accepted);
    EXPECT_TRUE(log.Contains(c.logged));
    if (c.accepted) {
      EXPECT_EQ(opened, std::vector<std::string>{c.address});
      EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
      EXPECT_EQ(log.CountLevel(LogLevel::Info), 0);
      // A refused address is named by its scheme only.
      if (!c.address.empty()) {
        // The empty address is skipped because an empty string is found in any text, so this check
        // would fail for it.
        EXPECT_FALSE(log.Contains(c.address));
      }
    }
  }
}

TEST_F(AppServicesTest, OpenUrlReportsOpenerFailure) {
  opener_result = false;
  EXPECT_FALSE(services.OpenURL("https://velmor.example/"));
  // The address did reach the opener, once and without a retry; the false result comes from the
  // opener itself.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(log.Contains("Could not open address: https://velmor.example/"));
}

TEST_F(AppServicesTest, PauseIsRaisedOncePerChange) {
  std::vector<bool> events;
  services.onApplicationPause.Subscribe([&](bool paused) { events.push_back(paused); });
  services.NotifyPause(false);  // already running: not a change
  services.NotifyPause(true);
  services.NotifyPause(true);  // minimised and focus lost at once
  services.NotifyPause(false);
  services.NotifyPause(false);
  services.NotifyPause(true);
  // Of the six calls, the second, fourth and sixth differ from the state before them; the others
  // repeat it and raise nothing.
  EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(services.Paused());
}

TEST_F(AppServicesTest, VibrateLogsAndRaises) {
  int vibrations = 0;
  services.onVibrate.Subscribe([&] { ++vibrations; });
  services.Vibrate();
  services.Vibrate();
  EXPECT_EQ(vibrations, 2);
  EXPECT_EQ(log.Count("Vibrate"), 2);
}

TEST(AppServicesIdentity, DefaultsAndConstructionValues) {
  const AppServices defaults;
  EXPECT_EQ(defaults.ApplicationIdentifier(), "com.velmor.inkway");
  EXPECT_EQ(defaults.Version(), "1.0.0");
  const AppServices custom(AppInfo{"com.velmor.inkway.beta", "1.2.3"});
  EXPECT_EQ(custom.ApplicationIdentifier(), "com.velmor.inkway.beta");
  EXPECT_EQ(custom.Version(), "1.2.3");
}

TEST(AppServicesReachability, OverrideWinsBothWaysThenAutoResumes) {
  AppServices services;
  int probes = 0;
  services.SetReachabilityProbe([&] {
    ++probes;
    return true;
  });
  services.SetReachabilityOverride(false);
  EXPECT_FALSE(services.InternetReachable());
  services.SetReachabilityOverride(true);
  EXPECT_TRUE(services.InternetReachable());
  // While an override is set, the answer comes from it and the probe is not asked.
  EXPECT_EQ(probes, 0);

  services.SetReachabilityOverride(std::nullopt);
  EXPECT_TRUE(services.InternetReachable());
  EXPECT_TRUE(services.InternetReachable());  // answered from the cache
  EXPECT_EQ(probes, 1);
}

TEST(AppServicesReachability, AutoModeChecksRealInterfaces) {
  AppServices services;
  // The real answer depends on the machine running the test, so only agreement between two calls
  // in a row is checked.
  const bool first = services.InternetReachable();
  EXPECT_EQ(services.InternetReachable(), first);  // within the cache window
}

}  // namespace
}  // namespace engine
