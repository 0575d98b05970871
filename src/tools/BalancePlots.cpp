/*
 * Draws win rate, score and duration pictures for each cohort by laying out UI boxes and texts in
 * a small engine and saving a screenshot of it. DrawBalancePlots groups the summaries by cohort
 * and lends one headless display to the charts in turn. Each chart function sets up its Axes
 * first, since these turn level indexes and values into canvas positions, then draws the frame,
 * the legend and the data, and saves last. A chart that cannot be saved is reported through the
 * error text while the others still go ahead.
 */
#include "tools/BalancePlots.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace bc {

namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 800;
// The plot area inside the picture, canvas units (y up).
constexpr float kLeft = 120, kRight = 50, kTop = 165, kBottom = 100;
// Beside the score chart's plot area: the goals' labels, clear of the data.
constexpr float kGoalGutter = 110;
const Color kInk = Color::Hex(0x1F2430);
const Color kGrid = Color::Hex(0xE3E6EB);
const Color kMuted = Color::Hex(0x6B7280);
// Indexed by the number of stars, 0 to 3.
const Color kStarColours[4] = {Color::Hex(0xD5D9E0), Color::Hex(0x9CD0F0), Color::Hex(0x3D93DB),
                               Color::Hex(0x1A4A96)};
// Indexed by goal, lowest first; the last one also marks runs that never ended in the win rate
// chart.
const Color kGoalColours[3] = {Color::Hex(0x2FA36B), Color::Hex(0xE39B21), Color::Hex(0xD5483A)};

/// A picture drawn on a canvas of kWidth × kHeight units, then saved.
class Chart {
public:
    // The display is borrowed and must outlive the chart, whereas the engine and its objects
    // belong to the chart.
    explicit Chart(Display& display) : m_renderer(m_engine.AddModule<Renderer>(m_engine, display))
    {
        m_engine.Build([this] {
            GameObject& camera = m_engine.CreateObject("Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<Camera>().backgroundColor = Color::White();
            GameObject& root = m_engine.CreateObject("Chart");
            // The same size DrawBalancePlots asks of the display, so canvas units match the
            // picture's pixels.
            root.AddComponent<Canvas>().referenceResolution = {float(kWidth), float(kHeight)};
            m_root = &root;
        });
    }

    /// A filled shape with its lower-left corner at (x, y).
    UIImage& Box(float x, float y, float w, float h, Color c, SpriteShape shape = SpriteShape::Rect)
    {
        UIImage* image = nullptr;
        // Relies on Build running its callback before it returns: image is set inside it and
        // dereferenced right after.
        m_engine.Build([&] {
            GameObject& o = m_engine.CreateObject("Box", m_root);
            Place(o, x, y, w, h);
            image = &o.AddComponent<UIImage>();
            image->SetShape(shape);
            image->SetColor(c);
        });
        return *image;
    }

    void Text(const std::string& s, float x, float y, float w, float h, float size, Color c,
              TextAlignment align = TextAlignment::MiddleCenter, FontStyle style = FontStyle::Normal)
    {
        m_engine.Build([&] {
            GameObject& o = m_engine.CreateObject("Text", m_root);
            Place(o, x, y, w, h);
            auto& t = o.AddComponent<UIText>();
            t.SetText(s);
            t.SetFontSize(size);
            t.SetColor(c);
            t.SetAlignment(align);
            t.SetFontStyle(style);
            // Keeps each label on one line, even where it is wider than the box it was given.
            t.wordWrapping = false;
        });
    }

    // Renders the chart and returns whether the file was written. The result arrives through the
    // renderer's callback, so saved stays false if no screenshot is reported while the frames
    // below run.
    bool Save(const std::filesystem::path& path)
    {
        bool saved = false;
        Connection done =
            m_renderer.OnScreenshot.Subscribe([&](const std::filesystem::path&, bool ok) { saved = ok; });
        // Asks for the next frame, as nothing has to be drawn before it; the request must be made
        // before the loop, which runs only while a screenshot is pending.
        m_renderer.ScheduleScreenshot(path, m_renderer.stats().frames + 1);
        // Three frames at most, so a screenshot that never completes ends in a false result
        // instead of an endless loop.
        for (int i = 0; i < 3 && m_renderer.ScreenshotPending(); ++i)
            m_engine.Frame(1.0f / 60.0f);
        return saved;
    }

private:
    // With both anchors and the pivot at the lower-left corner, the position is that of the
    // shape's own lower-left corner and the size delta is its full size.
    static void Place(GameObject& o, float x, float y, float w, float h)
    {
        auto& r = o.AddComponent<UIRect>();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition({x, y});
        r.SetSizeDelta({w, h});
    }

    // Must stay declared before m_renderer: members are initialised in declaration order, and that
    // reference comes from a module added to this engine.
    Engine m_engine;
    Renderer& m_renderer;
    GameObject* m_root = nullptr;
};

/// A round upper bound for an axis: 1, 2 or 5 times a power of ten, at least `value`.
double NiceCeiling(double value)
{
    // Zero and negative values have no logarithm; 1 still gives an axis that can be divided by.
    if (value <= 0) return 1;
    // The power of ten at or below value. For 315 it is 100, so the loop passes over 100 and 200
    // and returns 500.
    const double p = std::pow(10.0, std::floor(std::log10(value)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= value) return m * p;
    // A last resort for rounding that leaves even 10 * p below value.
    return 10 * p;
}

std::string Format(double v, const char* unit = "")
{
    char buf[32];
    // Whole numbers lose their decimals and others keep one: 25 gives "25" and 12.5 gives "12.5".
    // The unit goes in as an argument, so a "%" prints as itself.
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f%s", v, unit);
    else
        std::snprintf(buf, sizeof buf, "%.1f%s", v, unit);
    return buf;
}

/// The frame every chart shares: title, subtitle, horizontal grid with its values, level axis.
struct Axes {
    int count = 0;   ///< levels
    // Must be above zero on a linear axis, where Y divides by it.
    double yMax = 1; ///< value at the top of the plot area
    /// A logarithmic value axis from 1 (what lies below, 0 among it, sits on the bottom line).
    bool log = false;
    // Slot and X follow this width, so a chart that narrows it has to do so before placing
    // anything.
    float plotW = kWidth - kLeft - kRight;
    float plotH = kHeight - kTop - kBottom;
    // Width given to one level. Counting at least one avoids a division by zero when there are no
    // levels; 50 levels over the full 1230 units get 24.6 each.
    [[nodiscard]] float Slot() const { return plotW / float(std::max(count, 1)); }
    [[nodiscard]] float X(int i) const { return kLeft + Slot() * (float(i) + 0.5f); }
    [[nodiscard]] float Y(double v) const
    {
        // On a logarithmic axis up to 1000, the value 100 lies at 2/3 of the height: 100 + 535 *
        // 2/3, about 457. Raising yMax to at least 10 keeps the divisor from reaching zero.
        const double t = log ? std::log10(std::max(v, 1.0)) / std::log10(std::max(yMax, 10.0)) : v / yMax;
        // Values beyond the axis are held at its edge, so no shape leaves the plot area
        // vertically.
        return kBottom + plotH * float(std::clamp(t, 0.0, 1.0));
    }
    /// The values the grid marks: quarters, or each power of ten on a logarithmic axis.
    [[nodiscard]] std::vector<double> Ticks() const
    {
        std::vector<double> ticks;
        // The slack keeps the top power of ten among the ticks should yMax come out a shade low
        // from rounding.
        if (log)
            for (double v = 1; v <= yMax * 1.0001; v *= 10)
                ticks.push_back(v);
        else
            for (int i = 0; i <= 4; ++i)
                ticks.push_back(yMax * i / 4);
        return ticks;
    }
};

// yScale changes only the printed tick values, not their positions: a win rate of 0.25 with a
// scale of 100 reads 25%. levels must hold at least a.count entries, as the level axis indexes it.
void DrawFrame(Chart& c, const Axes& a, const std::vector<BalanceLevelSummary>& levels,
               const std::string& title, const std::string& subtitle, const std::string& yTitle,
               const char* unit, double yScale = 1)
{
    c.Text(title, kLeft, kHeight - 62, kWidth - kLeft - kRight, 50, 34, kInk, TextAlignment::MiddleLeft,
           FontStyle::Bold);
    c.Text(subtitle, kLeft, kHeight - 100, kWidth - kLeft - kRight, 34, 22, kMuted,
           TextAlignment::MiddleLeft);
    for (const double v : a.Ticks()) {
        // Each line is 2 units thick and centred on its value; the one on the bottom edge is
        // darker and serves as the axis.
        c.Box(kLeft, a.Y(v) - 1, a.plotW, 2, a.Y(v) <= kBottom ? kInk : kGrid);
        c.Text(Format(v * yScale, unit), 0, a.Y(v) - 15, kLeft - 14, 30, 20, kMuted,
               TextAlignment::MiddleRight);
    }
    c.Text(yTitle, 8, kHeight - kTop + 38, 600, 30, 20, kMuted, TextAlignment::MiddleLeft);
    // Thins the labels by index, not level number. With 60 levels, every fifth entry from the
    // first is labelled, and the last one as well.
    const int every = a.count <= 40 ? 1 : a.count <= 100 ? 5 : 10;
    for (int i = 0; i < a.count; ++i)
        if (i % every == 0 || i == a.count - 1)
            c.Text(std::to_string(levels[size_t(i)].level), a.X(i) - 30, kBottom - 38, 60, 30, 19, kMuted);
    c.Text("level", kLeft, 10, a.plotW, 34, 22, kMuted);
}

/// Entries from x rightwards, on the title's line (the subtitle below may run the whole width).
void Legend(Chart& c, float x, const std::vector<std::pair<std::string, Color>>& entries)
{
    for (const auto& [label, colour] : entries) {
        c.Box(x, kHeight - 47, 20, 20, colour, SpriteShape::RoundedRect);
        c.Text(label, x + 28, kHeight - 52, 300, 30, 20, kInk, TextAlignment::MiddleLeft);
        // Estimates the label's width at 12.5 units a character instead of measuring it: "1 star"
        // advances x by 28 + 75 + 34 = 137.
        x += 28 + 12.5f * float(label.size()) + 34;
    }
}

bool WinRateChart(Display& display, const std::vector<BalanceLevelSummary>& levels, const std::string& sub,
                  const std::filesystem::path& path)
{
    Chart c(display);
    Axes a;
    a.count = int(levels.size());
    a.yMax = 1;
    DrawFrame(c, a, levels, "Win rate and stars per level", sub + ", win rate above each bar",
              "share of runs", "%", 100);
    Legend(c, kWidth - kRight - 560,
           {{"0 stars", kStarColours[0]},
            {"1 star", kStarColours[1]},
            {"2 stars", kStarColours[2]},
            {"3 stars", kStarColours[3]}});
    const float bar = a.Slot() * 0.72f;
    for (int i = 0; i < a.count; ++i) {
        const BalanceLevelSummary& s = levels[size_t(i)];
        double from = 0;
        // Three stars at the bottom: the stack reads as "how far the players got".
        for (int stars = 3; stars >= 0; --stars) {
            const double to = from + s.starShare[stars];
            // Shares of zero draw nothing. With 0.5 for three stars and 0.25 for two, the first
            // box spans 0 to 0.5 and the next 0.5 to 0.75.
            if (to > from) c.Box(a.X(i) - bar / 2, a.Y(from), bar, a.Y(to) - a.Y(from), kStarColours[stars]);
            from = to;
        }
        // Without a finished run there is no win rate to print, and a 0% would read as a lost
        // level.
        if (s.runs > s.neverEnded)
            c.Text(Format(std::round(s.winRate * 100), "%"), a.X(i) - a.Slot() / 2, a.Y(1) + 2, a.Slot(), 24,
                   a.count > 30   ? 12
                   : a.count > 20 ? 15
                                  : 17,
                   kInk);
        // Shows at the foot of the bar how many runs never ended, for example "2 !".
        if (s.neverEnded > 0)
            c.Text(Format(s.neverEnded, " !"), a.X(i) - a.Slot() / 2, a.Y(0) + 4, a.Slot(), 24, 16,
                   kGoalColours[2], TextAlignment::MiddleCenter, FontStyle::Bold);
    }
    return c.Save(path);
}

/// Bars (or dots) per level with a whisker from the lowest to the highest run.
bool RangeChart(Display& display, const std::vector<BalanceLevelSummary>& levels, const std::string& title,
                const std::string& sub, const std::string& yTitle, const std::filesystem::path& path,
                bool score)
{
    Chart c(display);
    Axes a;
    a.count = int(levels.size());
    // Starting from 1 keeps the logarithm and the axis bound valid with no levels or only zeros.
    // The third goal takes part so that its line fits even when no run reached it.
    double top = 1;
    for (const BalanceLevelSummary& s : levels)
        top = std::max({top, score ? s.maxScore : s.maxSeconds, score ? double(s.goal3) : 0.0});
    // Scores run from nothing to thousands: on a linear axis the goals and most medians would
    // share the bottom few pixels.
    a.log = score;
    // Has to come before DrawFrame, so that the grid, the level labels and the data all share the
    // narrower plot.
    if (score) a.plotW -= kGoalGutter;
    // Leaves 5% of headroom. A score axis ends on a power of ten, so its last tick is the top
    // edge: 950 gives 997.5 and an axis to 1000, while 980 gives 1029 and one to 10000. A top of
    // 48 seconds gives 50.4 and an axis to 100.
    a.yMax = score ? std::pow(10.0, std::ceil(std::log10(top * 1.05))) : NiceCeiling(top * 1.05);
    DrawFrame(c, a, levels, title, sub, yTitle, "");
    const Color accent = Color::Hex(0x3D93DB);
    if (score && !levels.empty()) {
        // Goals are the cohort's: the same for every level.
        const BalanceLevelSummary& g = levels.front();
        const int goals[3] = {g.goal1, g.goal2, g.goal3};
        float labelY = 0; // each label level with its line, or above the one below it
        for (int k = 0; k < 3; ++k) {
            // A goal of zero or less gets neither line nor label; the logarithmic axis could only
            // put it on the bottom line.
            if (goals[k] <= 0) continue;
            c.Box(kLeft, a.Y(goals[k]) - 1.5f, a.plotW, 3, kGoalColours[k].WithAlpha(0.8f));
            char label[48];
            std::snprintf(label, sizeof label, "%d %s %d", k + 1, k ? "stars" : "star", goals[k]);
            // Labels are 22 units high, so each starts at least that far above the previous one.
            // Lines at 300 and 310 put their labels at 289 and 311, not 299. This suits goals
            // given in rising order.
            labelY = std::max(a.Y(goals[k]) - 11, labelY + 22);
            c.Text(label, kLeft + a.plotW + 8, labelY, kGoalGutter + kRight - 8, 22, 18, kGoalColours[k],
                   TextAlignment::MiddleLeft, FontStyle::Bold);
        }
        Legend(c, kWidth - kRight - 460, {{"median score", accent}, {"lowest to highest", kMuted}});
    } else {
        Legend(c, kWidth - kRight - 420, {{"median", accent}, {"lowest to highest", kInk.WithAlpha(0.55f)}});
    }
    const float bar = a.Slot() * 0.6f;
    for (int i = 0; i < a.count; ++i) {
        const BalanceLevelSummary& s = levels[size_t(i)];
        // Skips levels where no run ended, or that had no runs at all, as they have no range to
        // show. The slot stays empty, so the other levels keep their places.
        if (s.runs == s.neverEnded) continue;
        const double lo = score ? s.minScore : s.minSeconds, hi = score ? s.maxScore : s.maxSeconds;
        const double mid = score ? s.medianScore : s.medianSeconds;
        // At least 2 units tall, so the whisker remains visible when the lowest and highest runs
        // are equal.
        c.Box(a.X(i) - 2, a.Y(lo), 4, std::max(2.0f, a.Y(hi) - a.Y(lo)), kMuted.WithAlpha(0.8f));
        if (score) {
            // A dot marks the median because a bar's length means little on a logarithmic axis.
            // Its size follows the slot within limits: 50 levels give 22.4 * 0.6, about 13.4, and
            // 10 levels stop at 18.
            const float d = std::clamp(bar, 8.0f, 18.0f);
            c.Box(a.X(i) - d / 2, a.Y(mid) - d / 2, d, d, accent, SpriteShape::Circle);
        } else {
            // Durations have a linear axis from zero, so the bar's height is proportional to the
            // median.
            c.Box(a.X(i) - bar / 2, a.Y(0), bar, a.Y(mid) - a.Y(0), accent.WithAlpha(0.85f));
            c.Box(a.X(i) - 2, a.Y(lo), 4, std::max(2.0f, a.Y(hi) - a.Y(lo)), kInk.WithAlpha(0.55f));
        }
    }
    return c.Save(path);
}

} // namespace

// Returns the paths of the pictures that were written, which may be only some of them when error
// is set. error is not cleared here, so it should come in empty: text already in it keeps a failed
// chart from being recorded.
std::vector<std::filesystem::path> DrawBalancePlots(const std::vector<BalanceLevelSummary>& levels, int seeds,
                                                    double aimError, const std::filesystem::path& dir,
                                                    std::string& error)
{
    std::vector<std::filesystem::path> written;
    DisplayOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    std::unique_ptr<Display> display = Display::Create(options);
    if (!display) {
        error = "cannot open a picture to draw the plots";
        return written;
    }
    // Cohorts are kept in order of first appearance, which is also the order of the returned
    // paths.
    std::vector<std::string> cohorts;
    for (const BalanceLevelSummary& s : levels)
        if (std::find(cohorts.begin(), cohorts.end(), s.cohort) == cohorts.end()) cohorts.push_back(s.cohort);
    for (const std::string& cohort : cohorts) {
        std::vector<BalanceLevelSummary> mine;
        for (const BalanceLevelSummary& s : levels)
            if (s.cohort == cohort) mine.push_back(s);
        // The default cohort gets the plain names, such as winrate.png; the others add theirs, so
        // the cohorts do not overwrite each other's pictures.
        const std::string suffix = cohort == "default" ? "" : std::string("-") + cohort;
        char sub[256];
        // mine cannot be empty, since each cohort name was taken from an entry of levels. The
        // range quotes the first and last entries, so it is right only when they come in level
        // order.
        std::snprintf(sub, sizeof sub, "cohort %s, %d seeds per level, levels %d to %d", cohort.c_str(),
                      seeds, mine.front().level, mine.back().level);
        if (aimError > 0) {
            // Appends after the text already there; the remaining size is passed on, so a long
            // cohort name cuts the subtitle short instead of overrunning the buffer.
            const size_t used = std::strlen(sub);
            std::snprintf(sub + used, sizeof sub - used, ", aim error %s", Format(aimError).c_str());
        }
        // The callbacks hold references to mine, sub and the display, so they must run within this
        // pass of the loop, as they do below.
        const std::pair<std::filesystem::path, std::function<bool(const std::filesystem::path&)>> charts[] = {
            {dir / (std::string("winrate") + suffix + ".png"),
             [&](const std::filesystem::path& p) { return WinRateChart(*display, mine, sub, p); }},
            {dir / (std::string("score") + suffix + ".png"),
             [&](const std::filesystem::path& p) {
                 return RangeChart(*display, mine, "Score against the goals", sub,
                                   "balls in the final bucket", p, true);
             }},
            {dir / (std::string("duration") + suffix + ".png"),
             [&](const std::filesystem::path& p) {
                 return RangeChart(*display, mine, "Level duration", sub, "seconds of game time", p, false);
             }},
        };
        for (const auto& [path, draw] : charts) {
            if (!draw(path)) {
                // Keeps the first failure only, and carries on with the remaining charts.
                if (error.empty()) error = "could not write " + path.string();
                continue;
            }
            written.push_back(path);
        }
    }
    return written;
}

} // namespace bc
