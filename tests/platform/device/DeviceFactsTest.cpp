#include "platform/device/DeviceFacts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bc {
namespace {

// Reads a whole fixture into a string. EXPECT_TRUE doesn't stop the test, so a missing file is
// reported by name and the parser then gets an empty string.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(BALLCASCADE_TEST_DATA) + "/device/" + name);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DeviceFactsTest, ParsesCpuInfoLayouts)
{
    struct Case {
        const char* file;
        const char* name;
        int cores;
        int mhz;
    };
    const Case cases[] = {
        {"cpuinfo_x86.txt", "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", 4, 3900}, // the fastest core's MHz
        {"cpuinfo_arm64.txt", "ARM Cortex-A55", 6, 0},                            // no model name line
        {"cpuinfo_armv7.txt", "Freescale i.MX 6Quad SABRE Smart Device Board", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto info = DeviceFacts::ParseCpuInfo(Fixture(c.file));
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.cores, c.cores);
        EXPECT_EQ(info.mhz, c.mhz);
    }
    // Empty input still gives a usable record: a placeholder name and zero cores, with no failure
    // to handle.
    const auto empty = DeviceFacts::ParseCpuInfo("");
    EXPECT_EQ(empty.name, "Unknown processor");
    EXPECT_EQ(empty.cores, 0);
}

TEST(DeviceFactsTest, ParsesMemoryAndFrequency)
{
    // Kilobytes are divided by 1024 and the fraction dropped: 7989012 / 1024 = 7801.8, giving
    // 7801.
    EXPECT_EQ(DeviceFacts::ParseMemInfo(Fixture("meminfo.txt")), 7801); // 7989012 kB
    EXPECT_EQ(DeviceFacts::ParseMemInfo("MemFree: 100 kB\n"), std::nullopt);
    // The text is in kHz and the result in MHz, so 3600000 becomes 3600; the trailing newline is
    // tolerated.
    EXPECT_EQ(DeviceFacts::ParseSysfsMaxFreq("3600000\n"), 3600);
    EXPECT_EQ(DeviceFacts::ParseSysfsMaxFreq("n/a"), std::nullopt);
    // Zero counts as no reading, just like text that isn't a number.
    EXPECT_EQ(DeviceFacts::ParseSysfsMaxFreq("0"), std::nullopt);
}

TEST(DeviceFactsTest, DeviceModelIgnoresFirmwarePlaceholders)
{
    EXPECT_EQ(DeviceFacts::ParseDeviceModel("ThinkPad X1 Carbon 6th\n"), "ThinkPad X1 Carbon 6th");
    EXPECT_EQ(DeviceFacts::ParseDeviceModel("To Be Filled By O.E.M.\n"), "");
    EXPECT_EQ(DeviceFacts::ParseDeviceModel("System Product Name"), "");
    // The length 23 takes in the 22 visible characters plus the trailing NUL. Without it the view
    // would stop at the NUL, and its removal would go untested.
    EXPECT_EQ(DeviceFacts::ParseDeviceModel(std::string_view("Raspberry Pi 4 Model B\0", 23)),
              "Raspberry Pi 4 Model B");
}

TEST(DeviceFactsTest, ParsesLocaleNames)
{
    struct Case {
        const char* name;
        const char* language; // nullptr: no language
        const char* country;
    };
    // Encoding (".UTF-8") and modifier ("@valencia") are dropped, and both '_' and '-' separate
    // the parts. In "zh_Hant_HK" the middle part is skipped, so the country is HK and not Hant.
    const Case cases[] = {
        {"fr_FR.UTF-8", "fr", "FR"}, {"pt-BR", "pt", "BR"},      {"de", "de", ""},
        {"zh_TW.Big5", "zh", "TW"},  {"zh_Hant_HK", "zh", "HK"}, {"ca_ES@valencia", "ca", "ES"},
        {"C.UTF-8", nullptr, ""},    {"POSIX", nullptr, ""},     {"", nullptr, ""},
        {"1234", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto locale = DeviceFacts::ParseLocale(c.name);
        if (!c.language) {
            EXPECT_FALSE(locale.has_value());
            continue;
        }
        // Must be ASSERT: the next lines dereference the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(locale.has_value());
        EXPECT_EQ(locale->language, c.language);
        EXPECT_EQ(locale->country, c.country);
    }
}

TEST(DeviceFactsTest, SystemLocaleFollowsTheEnvironment)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("LC_ALL", "es_MX.UTF-8", 1);
    EXPECT_EQ(DeviceFacts::SystemLocale().language, "es");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(DeviceFacts::SystemLocale().language, "en") << "no language named: English";
    // An unset variable differs from an empty one, so it is removed again instead of being set to
    // "".
    if (saved)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(DeviceFactsTest, GraphicsStandIns)
{
    DeviceFacts facts;
    facts.systemMemory = 16000;
    facts.FillGraphicsFromRenderer("opengl", true);
    EXPECT_EQ(facts.graphicsDeviceName, "opengl");
    EXPECT_EQ(facts.graphicsShaderLevel, 50);
    EXPECT_TRUE(facts.graphicsMultiThreaded);
    EXPECT_EQ(facts.graphicsMemory, 4096);

    facts.systemMemory = 3000;
    facts.FillGraphicsFromRenderer("opengl", true);
    EXPECT_EQ(facts.graphicsMemory, 1500);

    // A reported size replaces the estimate and isn't held to 4096.
    facts.graphicsMemoryReported = 8192;
    facts.FillGraphicsFromRenderer("opengl", true);
    EXPECT_EQ(facts.graphicsMemory, 8192);

    // The reported 8192 is still set here, yet the software renderer gets 512.
    facts.FillGraphicsFromRenderer("software", false);
    EXPECT_EQ(facts.graphicsShaderLevel, 40);
    EXPECT_FALSE(facts.graphicsMultiThreaded);
    EXPECT_EQ(facts.graphicsMemory, 512);
}

TEST(DeviceFactsTest, ReadsThisMachineAndOfflineForcesNoNetwork)
{
    DeviceFacts facts = DeviceFacts::Read();
    EXPECT_GE(facts.processorCount, 1);
    EXPECT_GT(facts.systemMemory, 0);
    EXPECT_FALSE(facts.processorName.empty());
    EXPECT_FALSE(facts.deviceModel.empty());
    EXPECT_FALSE(facts.systemLanguage.empty());
#ifdef BALLCASCADE_DEBUG_BUILD
    EXPECT_TRUE(facts.debugBuild);
#endif
    facts.SetOffline(true);
    EXPECT_FALSE(facts.networkReachable);
    EXPECT_FALSE(facts.RefreshNetworkReachable());
    facts.SetOffline(false);
    // The machine may or may not have a network, so the result is compared with a fresh probe, not
    // with a fixed answer.
    EXPECT_EQ(facts.RefreshNetworkReachable(), DeviceFacts::ProbeNetworkReachable());
}

} // namespace
} // namespace bc
