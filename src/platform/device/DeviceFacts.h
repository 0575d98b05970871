#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bc {

/// What the game knows about the machine it runs on: the inputs of the device rating, the system
/// language and whether any network is reachable. Read() gathers them on Linux; the parsing
/// functions take the text of the system files so they can be tested on fixtures.
struct DeviceFacts {
    std::string processorName;
    int processorCount = 0;     ///< logical cores
    int processorFrequency = 0; ///< MHz, 0 when unknown
    int systemMemory = 0;       ///< MB

    int graphicsDeviceId = 0; ///< PCI device id of the first display card, 0 when unknown
    std::string graphicsDeviceName;
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 0;    ///< e.g. 45 for 4.5
    int graphicsMemory = 0;         ///< MB
    int graphicsMemoryReported = 0; ///< MB as the driver reports it (amdgpu only), 0 when unknown

    std::string deviceModel;
    std::string systemLanguage = "en"; ///< ISO 639 code, lower case ("fr", "zh")
    std::string systemCountry;         ///< ISO 3166 code, upper case ("TW"), empty when unknown

    bool networkReachable = false; ///< some interface other than loopback is up
    bool forcedOffline = false;    ///< set by --offline: networkReachable then stays false
    bool debugBuild = false;

    struct CpuInfo {
        std::string name; ///< "Unknown processor" when the text names none
        int cores = 0;    ///< "processor" entries
        int mhz = 0;      ///< highest "cpu MHz", 0 when absent
    };
    struct Locale {
        std::string language; ///< lower case
        std::string country;  ///< upper case, may be empty
    };

    /// Text of /proc/cpuinfo (x86 or ARM layouts).
    [[nodiscard]] static CpuInfo ParseCpuInfo(std::string_view cpuinfo);
    /// Text of /proc/meminfo → MemTotal in MB.
    [[nodiscard]] static std::optional<int> ParseMemInfo(std::string_view meminfo);
    /// Text of cpufreq/cpuinfo_max_freq (kHz) → MHz.
    [[nodiscard]] static std::optional<int> ParseSysfsMaxFreq(std::string_view text);
    /// Text of the DMI product name → the model, or empty when it is a firmware placeholder.
    [[nodiscard]] static std::string ParseDeviceModel(std::string_view productName);
    /// A POSIX locale name ("fr_FR.UTF-8", "pt-BR", "de") → language and country; none for "C",
    /// "POSIX" or anything that does not start with a language code.
    [[nodiscard]] static std::optional<Locale> ParseLocale(std::string_view name);

    /// SDL's preferred locales when SDL is initialised, else LC_ALL, LC_MESSAGES, LANG; "en" when
    /// none of them names a language.
    [[nodiscard]] static Locale SystemLocale();
    /// Live check: an interface other than loopback is up and running with an address.
    [[nodiscard]] static bool ProbeNetworkReachable();

    /// Reads the real machine. Graphics facts stay unset until FillGraphicsFromRenderer, except the
    /// card's PCI id and, where the driver reports it, its memory.
    [[nodiscard]] static DeviceFacts Read();

    /// Fills the graphics facts from the renderer SDL gave us. Linux does not tell us shader level,
    /// driver threading or (mostly) graphics memory, so these stand-ins are used:
    /// - accelerated: shader level 50, multi-threaded, graphicsMemoryReported when the driver gave
    ///   it, else half the system memory capped at 4096 MB;
    /// - software: shader level 40, single-threaded, 512 MB (it draws on the processor).
    void FillGraphicsFromRenderer(std::string rendererName, bool accelerated);

    /// --offline: forces networkReachable to false from now on (false lifts it again).
    void SetOffline(bool offline);
    /// Probes the network again (honouring SetOffline); returns the new networkReachable.
    bool RefreshNetworkReachable();
};

} // namespace bc
