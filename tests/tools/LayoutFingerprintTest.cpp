/*
 * Checks that a layout's hash depends on what the layout holds and not on the order its entries
 * are listed in. One sample layout is hashed as it is, reversed, and after a series of small
 * edits, and the edited ones must all differ from the first hash.
 */
#include "tools/LayoutFingerprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace bc;
using Entry = LayoutFingerprint::Entry;

namespace {

// The edits below pick entries by position, such as l[1] for the gate "x" with value 3, so
// reordering this list changes what they test.
std::vector<Entry> ALayout()
{
    return {{"step", 0, 0, -200, 0, 150, 390},
            {"x", 3, -40, -120, 0, 50, 10},
            {"-", 5, 40, -120, 0, 50, 10},
            {"breakable", 30, 0, -260, 0, 50, 10},
            {"bumper", 0, 12, -300, 45, 10, 10}};
}

} // namespace

TEST(LayoutFingerprint, TheSameLayoutInAnyOrderHashesAlikeAndAnyChangeShows)
{
    const std::string hash = LayoutFingerprint::Hash(ALayout());
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << hash;
    std::vector<Entry> shuffled = ALayout();
    std::reverse(shuffled.begin(), shuffled.end());
    EXPECT_EQ(LayoutFingerprint::Hash(shuffled), hash);

    // Each change a player would see gives another hash.
    struct Change {
        const char* what;
        void (*apply)(std::vector<Entry>&);
    };
    // Adding a copy of the last entry must change the hash too, so repeated entries may not be
    // merged.
    const Change changes[] = {
        {"a gate's number", [](std::vector<Entry>& l) { l[1].value = 4; }},
        {"a gate's kind", [](std::vector<Entry>& l) { l[2].kind = "-?"; }},
        {"a gate moved a tenth", [](std::vector<Entry>& l) { l[1].x += 1; }},
        {"a wall's goal", [](std::vector<Entry>& l) { l[3].value = 31; }},
        {"an obstacle turned", [](std::vector<Entry>& l) { l[4].turn = 46; }},
        {"a taller step", [](std::vector<Entry>& l) { l[0].height += 1; }},
        {"an obstacle more", [](std::vector<Entry>& l) { l.push_back(l[4]); }},
        {"an obstacle fewer", [](std::vector<Entry>& l) { l.pop_back(); }},
        {"the kinds' text run into the numbers",
         [](std::vector<Entry>& l) {
             // Moves the 3 from the value into the kind, so the boundary between text and number
             // has to count.
             l[1].kind = "x3";
             l[1].value = 0;
         }},
    };
    for (const Change& c : changes) {
        // A fresh copy for each edit, so edits don't add up or cancel out.
        std::vector<Entry> l = ALayout();
        c.apply(l);
        EXPECT_NE(LayoutFingerprint::Hash(l), hash) << c.what;
    }
}
