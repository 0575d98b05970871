/*
 * Checks that the displayer writes the current rank's name into the UIText on its own object by
 * the end of one frame.
 */
#include "device/DeviceQualityDisplayer.h"
#include "device/AutoQuality.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

using namespace bc;
namespace q = bc::Tasbrin::Analysis::Optimization;

TEST(DeviceQualityDisplayer, ShowsTheCurrentRankAtStart)
{
    // The rank is static and outlives the engine, so it is put back for the tests that follow.
    const q::DeviceRank saved = q::AutoQuality::DeviceQuality;
    q::AutoQuality::DeviceQuality = q::DeviceRank::MID_END;
    Engine engine;
    GameObject& label = engine.CreateObject("QualityLabel");
    auto& text = label.AddComponent<UIText>();
    label.AddComponent<DeviceQualityDisplayer>();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(text.text(), "Device quality rank : MID_END");
    q::AutoQuality::DeviceQuality = saved;
}
