#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class LogLevel { Info, Warning, Error };

/// The engine's log. Messages go to stderr unless a LogCapture is alive, in which case
/// they are recorded (and still printed when the capture asks for it).
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// When false, plain Info messages are not printed (warnings and errors always are).
    static void SetVerbose(bool verbose);
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// Records every message written while it lives; captures nest (the innermost records).
class LogCapture {
public:
    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    /// True when some entry of this level contains the text.
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear() { m_entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> m_entries;
    bool m_alsoPrint;
    LogCapture* m_previous;
};

} // namespace bc
