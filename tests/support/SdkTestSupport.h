#pragma once
// Small helpers shared by the publishing-SDK, remote-configuration and offline-gate tests.
#include "core/RemoteConfigRecords.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bc::test {

constexpr float kFrame = 1.0f / 60.0f;

/// Runs frames of 1/60 s until `seconds` of real time have passed.
inline void RunFor(Engine& engine, double seconds)
{
    const double end = engine.time().realtimeSinceStartup() + seconds - 1e-6;
    while (engine.time().realtimeSinceStartup() < end)
        engine.Frame(kFrame);
}

/// Runs frames until the predicate holds or `maxSeconds` pass; returns whether it held.
template <class P> bool RunUntil(Engine& engine, P predicate, double maxSeconds)
{
    const double end = engine.time().realtimeSinceStartup() + maxSeconds;
    while (!predicate()) {
        if (engine.time().realtimeSinceStartup() > end) return false;
        engine.Frame(kFrame);
    }
    return true;
}

/// A file in the temp folder named after the running test, removed afterwards.
class TempFile {
public:
    explicit TempFile(const std::string& suffix, const std::string& content = {})
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_path = std::filesystem::temp_directory_path() /
                 ("ballcascade-" + std::to_string(getpid()) + "-" + name + suffix);
        std::filesystem::remove(m_path);
        if (!content.empty()) std::ofstream(m_path) << content;
    }
    ~TempFile()
    {
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// Desktop SDK options as a headless run has them, with the game's record kinds.
inline DesktopSdkOptions HeadlessSdkOptions()
{
    DesktopSdkOptions o;
    o.recordKinds = AllRemoteRecordKinds();
    return o;
}

inline DesktopPublishingSdk& AddSdk(Engine& engine, DesktopSdkOptions options = HeadlessSdkOptions())
{
    return engine.AddModuleAs<PublishingSdk, DesktopPublishingSdk>(engine, std::move(options));
}

} // namespace bc::test
