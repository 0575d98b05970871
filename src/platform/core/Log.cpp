/*
 * Routes log messages either to stderr or to the innermost live capture. Captures form a stack
 * through m_previous, so they must be destroyed in the reverse order of their creation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace bc {

namespace {
// The log is process-wide by nature, like stderr itself.
LogCapture* g_capture = nullptr;
bool g_verbose = true;

void Print(LogLevel level, std::string_view message)
{
    // Verbosity is tested only when printing, so a capture still records Info messages while
    // verbose is off.
    if (level == LogLevel::Info && !g_verbose) return;
    const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    // A string_view need not end in a null character, so its length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    if (g_capture) {
        g_capture->m_entries.push_back({level, std::string(message)});
        // Goes straight to stderr; an outer capture does not see the message.
        if (g_capture->m_alsoPrint) Print(level, message);
        return;
    }
    Print(level, message);
}

void Log::SetVerbose(bool verbose)
{
    g_verbose = verbose;
}

LogCapture::LogCapture(bool alsoPrint) : m_alsoPrint(alsoPrint), m_previous(g_capture)
{
    g_capture = this;
}

LogCapture::~LogCapture()
{
    g_capture = m_previous;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    for (const auto& e : m_entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const
{
    int n = 0;
    for (const auto& e : m_entries)
        n += e.level == level;
    return n;
}

} // namespace bc
