/*
 * Gathers facts about a Linux machine by turning the text of /proc and /sys files into numbers and
 * names, with SDL calls and fixed defaults where a file is missing or unreadable. The parsers take
 * text and touch no files, while Read does the file access, feeds them and picks the fallbacks.
 * Graphics facts come in two steps: Read stores what the card's sysfs entries report, and
 * FillGraphicsFromRenderer later combines that with the system memory found by Read. The network
 * flag can be refreshed at any time, but an offline override set on the same object wins over the
 * probe.
 */
#include "platform/device/DeviceFacts.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace bc {

namespace {

// NUL counts as space because device-tree strings end in one, which would otherwise stay in the
// model name.
std::string_view Trim(std::string_view s)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

/// Calls f(key, value) for every "key : value" line.
template <typename F> void ForEachField(std::string_view text, F&& f)
{
    // Each pass takes one line off the front. A last line without a newline is still handled, and
    // then empties the text to end the loop.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // Only the first colon splits, so a value may contain more of them. Both views point into
        // the caller's text, so f has to copy whatever it keeps.
        f(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
}

// Reads the number at the start and ignores what follows, so "16384256 kB" gives 16384256. Text
// without a leading number, or one too large for long long, gives nullopt.
std::optional<long long> ParseLeadingInt(std::string_view s, int base = 10)
{
    s = Trim(s);
    // from_chars does not accept a 0x prefix: without this, "0xd08" would parse as 0 and stop at
    // the x.
    if (base == 16 && (s.starts_with("0x") || s.starts_with("0X"))) s.remove_prefix(2);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc{} || ptr == s.data()) return std::nullopt;
    return value;
}

// from_chars ignores the C locale, so "2394.454" reads the same on systems that write decimals
// with a comma.
std::optional<double> ParseLeadingDouble(std::string_view s)
{
    s = Trim(s);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || ptr == s.data()) return std::nullopt;
    return value;
}

// nullopt means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf(); // /proc files report size 0: read to the end instead
    return text.str();
}

/// ARM cores (implementer 0x41) by part number; kernels for 64-bit ARM print no model name.
std::string ArmCoreName(long long part)
{
    struct Core {
        long long part;
        const char* name;
    };
    static constexpr Core kCores[] = {
        {0xd03, "Cortex-A53"},  {0xd04, "Cortex-A35"},  {0xd05, "Cortex-A55"}, {0xd07, "Cortex-A57"},
        {0xd08, "Cortex-A72"},  {0xd09, "Cortex-A73"},  {0xd0a, "Cortex-A75"}, {0xd0b, "Cortex-A76"},
        {0xd0c, "Neoverse-N1"}, {0xd0d, "Cortex-A77"},  {0xd41, "Cortex-A78"}, {0xd44, "Cortex-X1"},
        {0xd46, "Cortex-A510"}, {0xd47, "Cortex-A710"}, {0xd48, "Cortex-X2"},  {0xd4d, "Cortex-A715"},
        {0xd4e, "Cortex-X3"},
    };
    // A part that is not in the table gives an empty string, which ParseCpuInfo takes as a cue to
    // try its next source for the name.
    for (const Core& core : kCores)
        if (core.part == part) return std::string("ARM ") + core.name;
    return {};
}

bool IsDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

// Collects every candidate for the name in one pass and chooses afterwards, since the order of the
// fields differs between kernels. For example, implementer 0x41 with part 0xd08 and no model name
// or hardware line gives "ARM Cortex-A72".
DeviceFacts::CpuInfo DeviceFacts::ParseCpuInfo(std::string_view cpuinfo)
{
    CpuInfo info;
    std::string modelName, hardware, legacyName;
    std::optional<long long> implementer, part;
    double highestMhz = 0.0;
    ForEachField(cpuinfo, [&](std::string_view key, std::string_view value) {
        // The digits test separates the numbered entry of each logical core from a line that
        // carries a name under the same key.
        if (key == "processor" && IsDigits(value)) {
            ++info.cores;
        } else if (key == "Processor" && !IsDigits(value)) {
            legacyName = value; // older 32-bit ARM kernels name the core here
        } else if (key == "model name" && modelName.empty()) {
            modelName = value;
        } else if (key == "Hardware" && hardware.empty()) {
            hardware = value;
        } else if (key == "cpu MHz") {
            if (auto mhz = ParseLeadingDouble(value)) highestMhz = std::max(highestMhz, *mhz);
        } else if (key == "CPU implementer" && !implementer) {
            implementer = ParseLeadingInt(value, 16);
        } else if (key == "CPU part" && !part) {
            // The first part that parses is kept, so a chip mixing core types is named after the
            // first one listed.
            part = ParseLeadingInt(value, 16);
        }
    });
    info.mhz = static_cast<int>(std::lround(highestMhz));
    if (!modelName.empty())
        info.name = modelName;
    else if (!hardware.empty())
        info.name = hardware;
    else if (implementer == 0x41 && part && !ArmCoreName(*part).empty())
        info.name = ArmCoreName(*part);
    else if (!legacyName.empty())
        info.name = legacyName;
    else
        info.name = "Unknown processor";
    return info;
}

std::optional<int> DeviceFacts::ParseMemInfo(std::string_view meminfo)
{
    std::optional<int> megabytes;
    ForEachField(meminfo, [&](std::string_view key, std::string_view value) {
        if (key != "MemTotal" || megabytes) return;
        // Whole megabytes, rounded down: 16384256 kB / 1024 gives 16000.
        if (auto kb = ParseLeadingInt(value); kb && *kb > 0) megabytes = static_cast<int>(*kb / 1024);
    });
    return megabytes;
}

std::optional<int> DeviceFacts::ParseSysfsMaxFreq(std::string_view text)
{
    const auto khz = ParseLeadingInt(text);
    if (!khz || *khz <= 0) return std::nullopt;
    return static_cast<int>(*khz / 1000);
}

// Compares the whole name in lower case, so "Default String" is dropped but a longer name
// containing it is kept. The result keeps its original capitals; new placeholders must be added in
// lower case to match.
std::string DeviceFacts::ParseDeviceModel(std::string_view productName)
{
    const std::string_view name = Trim(productName);
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Boards with unset firmware strings say these instead of a model.
    static constexpr std::string_view kPlaceholders[] = {
        "to be filled by o.e.m.",
        "system product name",
        "default string",
        "not applicable",
        "not specified",
        "none",
        "unknown",
        "system name",
        "o.e.m.",
        "type1productconfigid",
    };
    if (name.empty() ||
        std::find(std::begin(kPlaceholders), std::end(kPlaceholders), lower) != std::end(kPlaceholders))
        return {};
    return std::string(name);
}

std::optional<DeviceFacts::Locale> DeviceFacts::ParseLocale(std::string_view name)
{
    name = Trim(name);
    // Drops the encoding and modifier first, so "C.UTF-8" is recognised as "C" below.
    const auto cut = name.find_first_of(".@");
    name = name.substr(0, cut);
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    const auto sep = name.find_first_of("_-");
    const std::string_view language = name.substr(0, sep);
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c); }))
        return std::nullopt;
    Locale locale;
    for (char c : language)
        locale.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (sep != std::string_view::npos) {
        // The last part is the country ("zh_Hant_TW" style names carry a script in between).
        std::string_view rest = name.substr(sep + 1);
        const auto last = rest.find_last_of("_-");
        if (last != std::string_view::npos) rest = rest.substr(last + 1);
        // Anything but two letters leaves the country empty: "zh_Hant_TW" gives TW, while
        // "zh_Hant" and "es_419" give none.
        if (rest.size() == 2 &&
            std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isalpha(c); }))
            for (char c : rest)
                locale.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return locale;
}

DeviceFacts::Locale DeviceFacts::SystemLocale()
{
    // SDL_WasInit(0) returns the mask of all initialised subsystems, so zero means SDL is not
    // running and the environment decides.
    if (SDL_WasInit(0) != 0) {
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            std::optional<Locale> first;
            if (locales[0].language) {
                std::string name = locales[0].language;
                if (locales[0].country) name += std::string("_") + locales[0].country;
                first = ParseLocale(name);
            }
            // The locale parsed above owns its strings, so the list can be freed before it is
            // returned.
            SDL_free(locales);
            if (first) return *first;
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (!value || !*value) continue;
        // The first variable that is set decides, even when it says "C".
        if (auto locale = ParseLocale(value)) return *locale;
        // With LC_ALL=C and LANG=fr_FR the search ends here, and the result is "en" without a
        // country.
        break;
    }
    return {"en", ""};
}

// Looks only at local interface state and sends nothing, so true means that a link is up, not that
// the internet answers.
bool DeviceFacts::ProbeNetworkReachable()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        bool reachable = false;
        for (const ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
            // getifaddrs can list interfaces with a null address, so this check has to come before
            // the family is read.
            if (!ifa->ifa_addr || (ifa->ifa_flags & IFF_LOOPBACK)) continue;
            const bool running = (ifa->ifa_flags & IFF_UP) && (ifa->ifa_flags & IFF_RUNNING);
            const int family = ifa->ifa_addr->sa_family;
            if (running && (family == AF_INET || family == AF_INET6)) {
                reachable = true;
                // Leaves the loop instead of returning, so that the list is still freed.
                break;
            }
        }
        freeifaddrs(list);
        return reachable;
    }
    // No getifaddrs: fall back on the kernel's link states.
    std::error_code ec;
    // With the error code passed in, a missing directory gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        if (auto state = ReadTextFile(entry.path() / "operstate"); state && Trim(*state) == "up") return true;
    }
    return false;
}

DeviceFacts DeviceFacts::Read()
{
    DeviceFacts facts;
    const CpuInfo cpu = ParseCpuInfo(ReadTextFile("/proc/cpuinfo").value_or(""));
    facts.processorName = cpu.name;
    // Text without numbered processor entries leaves the count at 0; SDL's count then stands in,
    // and the result is at least 1.
    facts.processorCount = cpu.cores > 0 ? cpu.cores : std::max(1, SDL_GetCPUCount());

    const auto maxFreq = ReadTextFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // The maximum from cpufreq is preferred because "cpu MHz" can show the current, throttled
    // clock.
    facts.processorFrequency = (maxFreq ? ParseSysfsMaxFreq(*maxFreq) : std::nullopt).value_or(cpu.mhz);

    const auto meminfo = ReadTextFile("/proc/meminfo");
    facts.systemMemory = (meminfo ? ParseMemInfo(*meminfo) : std::nullopt).value_or(SDL_GetSystemRAM());

    if (auto id = ReadTextFile("/sys/class/drm/card0/device/device"))
        facts.graphicsDeviceId = static_cast<int>(ParseLeadingInt(*id, 16).value_or(0));
    // The division happens in long long before the cast, as the byte count may not fit an int:
    // 8589934592 bytes become 8192 MB.
    if (auto vram = ReadTextFile("/sys/class/drm/card0/device/mem_info_vram_total")) // amdgpu, bytes
        facts.graphicsMemoryReported = static_cast<int>(ParseLeadingInt(*vram).value_or(0) / (1024 * 1024));

    facts.deviceModel =
        ParseDeviceModel(ReadTextFile("/sys/devices/virtual/dmi/id/product_name").value_or(""));
    if (facts.deviceModel.empty()) // ARM boards name themselves in the device tree
        facts.deviceModel = ParseDeviceModel(ReadTextFile("/proc/device-tree/model").value_or(""));
    if (facts.deviceModel.empty()) facts.deviceModel = "Linux PC";

    const Locale locale = SystemLocale();
    facts.systemLanguage = locale.language;
    facts.systemCountry = locale.country;

    facts.networkReachable = ProbeNetworkReachable();
#ifdef BALLCASCADE_DEBUG_BUILD
    facts.debugBuild = true;
#endif
    return facts;
}

// Call it after Read, whose systemMemory and graphicsMemoryReported it uses. Without a reported
// size, 6000 MB of system memory gives 3000 MB, and 16000 MB is capped at 4096.
void DeviceFacts::FillGraphicsFromRenderer(std::string rendererName, bool accelerated)
{
    graphicsDeviceName = std::move(rendererName);
    if (accelerated) {
        graphicsShaderLevel = 50;
        graphicsMultiThreaded = true;
        graphicsMemory =
            graphicsMemoryReported > 0 ? graphicsMemoryReported : std::min(systemMemory / 2, 4096);
    } else {
        graphicsShaderLevel = 40;
        graphicsMultiThreaded = false;
        graphicsMemory = 512;
    }
}

// Lifting the override leaves networkReachable as it was; the next RefreshNetworkReachable call
// updates it. Read returns a new object without the override, so set it after reading.
void DeviceFacts::SetOffline(bool offline)
{
    forcedOffline = offline;
    if (offline) networkReachable = false;
}

bool DeviceFacts::RefreshNetworkReachable()
{
    // While the override is set, the probe is skipped altogether.
    networkReachable = !forcedOffline && ProbeNetworkReachable();
    return networkReachable;
}

} // namespace bc
