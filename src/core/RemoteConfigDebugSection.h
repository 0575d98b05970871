#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string_view>

namespace bc {

/// The debug panel's "Remote config" section: every record the loader holds, each field with its
/// current value, editable within the range a designer may set remotely. An edit changes the
/// loader's record at once; fields marked "(next level)" are read when a level is built, so they
/// show from the next level on. Registered while it lives.
class RemoteConfigDebugSection : public Component {
public:
    static constexpr const char* kSection = "Remote config";

    /// Whether the field of that record is read when a level is built (an edit shows from the
    /// next level on) rather than when it is used.
    [[nodiscard]] static bool ReadAtLevelBuild(std::string_view record, std::string_view field);

protected:
    void Awake() override;

private:
    Connection m_section;
};

} // namespace bc
