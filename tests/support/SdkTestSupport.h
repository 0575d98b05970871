#pragma once
// Small helpers shared by the publishing-SDK, remote-configuration and offline-gate tests. The SDK
// stand-in and the frame runners they use are in TestScene.h.
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bc::test {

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

} // namespace bc::test
