// The desktop's device bridge: facts from the machine, a device id kept in the
// preference store, links opened only with a safe argument vector.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/DesktopDeviceBridge.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::platform::DesktopDeviceBridge;

TEST(DesktopDeviceBridge, CountryAndLanguageFromTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // The rows spell out the parsing rules: an encoding after '.' and a modifier after '@' are
    // dropped, '_' and '-' both separate, and the country comes out in capitals. Each part falls
    // back by itself: "en_123" keeps "en" and takes "US", while "1234" gives both defaults.
    std::vector<Case> cases = {
        {"de_AT.UTF-8", "de", "AT"}, {"fr_FR", "fr", "FR"},
        {"pt-br", "pt", "BR"},       {"zh_CN.GB18030@pinyin", "zh", "CN"},
        {"ja", "ja", "US"},          {"C", "en", "US"},
        {"POSIX", "en", "US"},       {"", "en", "US"},
        {"C.UTF-8", "en", "US"},     {"1234", "en", "US"},
        {"en_123", "en", "US"},
    };
    for (auto& c : cases) {
        auto parts = DesktopDeviceBridge::ParseLocale(c.locale);
        EXPECT_EQ(parts.language, c.language) << c.locale;
        EXPECT_EQ(parts.country, c.country) << c.locale;
    }
}

TEST(DesktopDeviceBridge, DeviceIdIsMadeOnceAndKept) {
    testsupport::TempDir dir;
    std::string first;
    {
        // This store lives only to the end of the block, so the reopened one below has to find the
        // id in the directory and not in memory.
        engine::PrefStore store(dir.Path());
        engine::PlayerPrefs::Bind(&store);
        // Two bridges on one store: b must find the id that a has just made instead of making its
        // own.
        DesktopDeviceBridge a, b;
        first = a.DeviceId();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(b.DeviceId(), first);
        EXPECT_EQ(a.UniqueIdentifier(), first);
        // PlayerPrefs was given the address of a local store, so it is unbound before the block
        // ends and the store is destroyed.
        engine::PlayerPrefs::Bind(nullptr);
    }
    engine::PrefStore reopened(dir.Path());
    engine::PlayerPrefs::Bind(&reopened);
    EXPECT_EQ(DesktopDeviceBridge().DeviceId(), first) << "kept across runs";
    engine::PlayerPrefs::Bind(nullptr);
}

TEST(DesktopDeviceBridge, MachineFactsAndPhoneOnlyDefaults) {
    DesktopDeviceBridge b;
    EXPECT_FALSE(b.DeviceModel().empty());
    EXPECT_FALSE(b.OSTypeVersion().empty());
    // Offsets from UTC in use run from -12 to +14 hours, so the test passes wherever the machine
    // is.
    EXPECT_GE(b.TimeZone(), -12);
    EXPECT_LE(b.TimeZone(), 14);
    EXPECT_EQ(b.Carrier(), std::nullopt);
    EXPECT_EQ(b.LocalGroup(), "0");
    EXPECT_EQ(b.DeviceSavedUserName(), DesktopDeviceBridge::kSavedUserName);
    bool called = false;
    EXPECT_TRUE(b.RequestAdvertisingId([&](auto&, bool, auto&) { called = true; })) << "unsupported";
    EXPECT_FALSE(called);
}

TEST(DesktopDeviceBridge, OpensOnlyWebAndMailLinksWithAnArgumentVector) {
    DesktopDeviceBridge b;
    std::vector<std::vector<std::string>> launched;
    // Replaces the real launch, so the test opens nothing and can compare the exact arguments.
    b.SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    testsupport::LogCapture log;
    // The third link checks two things at once: a scheme in capitals is accepted, and the shell
    // syntax in the path reaches the launcher as plain text.
    for (const char* ok : {"mailto:help@game.invalid?subject=Hi%20there", "https://share.invalid/p?a=1&b=2",
                           "HTTP://x.invalid/$(reboot)"})
        b.OpenUrl(ok);
    // Each of these five is refused with one warning, which gives the 5 counted below. The https
    // link is refused although its scheme is allowed, because it holds a line break.
    for (const char* bad :
         {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://x.invalid/\nrm", ""})
        b.OpenUrl(bad);
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "mailto:help@game.invalid?subject=Hi%20there"}));
    EXPECT_EQ(launched[2][1], "HTTP://x.invalid/$(reboot)") << "one argument, never a shell line";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
}

TEST(DesktopDeviceBridge, ToastIsALogLineAndShareOpensTheLink) {
    engine::Engine eng(std::make_shared<engine::ManualClock>());
    DesktopDeviceBridge b;
    std::vector<std::string> opened;
    b.SetLauncher([&](const std::vector<std::string>& argv) {
        // Element 0 is the program, so element 1 is the link.
        opened.push_back(argv[1]);
        return true;
    });
    testsupport::LogCapture log;
    b.ShowToast("Net_tip");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Toast: Net_tip"));

    bool done = false;
    // Starts with values opposite to the expected ones, so the checks after the Tick pass only if
    // the callback really replaced the result.
    engine::platform::ShareResult result{true, "x", "y"};
    b.Share({"", "https://share.invalid/", "", "", "", ""}, [&](const engine::platform::ShareResult& r) {
        done = true;
        result = r;
    });
    EXPECT_EQ(opened, std::vector<std::string>{"https://share.invalid/"});
    EXPECT_FALSE(done) << "reported on a later frame";
    eng.Tick(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(result.error.empty());
    EXPECT_TRUE(result.postId.empty());

    b.Quit();
    EXPECT_TRUE(eng.QuitRequested());
}

TEST(RecordingDeviceBridge, AnswersWhatItWasTold) {
    engine::platform::RecordingDeviceBridge r;
    r.languageCode = "fr";
    EXPECT_EQ(r.LanguageCode(), "fr");
    bool shared = false;
    r.Share({"", "l", "", "", "", ""}, [&](const engine::platform::ShareResult&) { shared = true; });
    // The short form is called through the base class, as game code holding a DeviceBridge would
    // call it.
    engine::platform::DeviceBridge& base = r;
    base.Share({});  // the one-argument form still works
    EXPECT_EQ(r.CountOf("Share"), 2u);
    // The latest Share came without a callback; the answer must still reach the one given to the
    // first Share.
    r.AnswerShare({});
    EXPECT_TRUE(shared);
}

}  // namespace
