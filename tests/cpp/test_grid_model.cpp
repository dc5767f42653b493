// The grid's window, row grouping, box geometry, nearest programme and
// selection steps, with the host language's number types.
#include "grid/pure/model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kiv;
using namespace kiv::grid;

// Same value and same kind (whole number or float).
::testing::AssertionResult Same(const char *, const char *, const Num &expected, const Num &actual) {
    // The kind is checked first, so Num(0) and Num(0.0) count as different although their values
    // are equal. Values are then compared in the field that is_int selects, so large whole numbers
    // are never rounded through a double before the comparison.
    if (expected.is_int != actual.is_int)
        return ::testing::AssertionFailure()
               << "expected " << (expected.is_int ? "an int " : "a float ") << expected.d() << ", got "
               << (actual.is_int ? "an int " : "a float ") << actual.d();
    if (expected.is_int ? expected.i != actual.i : expected.f != actual.f)
        return ::testing::AssertionFailure() << "expected " << expected.d() << ", got " << actual.d();
    return ::testing::AssertionSuccess();
}
// The expected value goes first, because the failure message words its two sides by position. The
// two strings the macro passes in front are the source texts of the arguments, which Same leaves
// out.
#define EXPECT_SAME(e, a) EXPECT_PRED_FORMAT2(Same, e, a)

// The second argument counts windows and the third is the window length in minutes, while the
// times are in seconds. Two windows of 240 minutes are 2 * 240 * 60 = 28800 s, the 8 * 3600 in the
// third check.
TEST(GridWindow, StartAndEnd) {
    EXPECT_SAME(Num(1000), window_start(Num(1000), Num(0), Num(240)));
    EXPECT_SAME(Num(1000 + 14400), window_start(Num(1000), Num(1), Num(240)));
    EXPECT_SAME(Num(1000 + 8 * 3600), window_start(Num(1000), Num(2), Num(240)));
    EXPECT_SAME(Num(1000 + 14400), window_end(Num(1000), Num(240)));
    // a fractional window length makes the times fractional
    EXPECT_SAME(Num(1000.0 + 90.0), window_start(Num(1000), Num(1), Num(1.5)));
    // the whole numbers do not lose precision at today's epoch times
    EXPECT_SAME(Num(1767222000LL + 3 * 14400), window_start(Num(1767222000LL), Num(3), Num(240)));
}

// A run is a pair of row indexes, the first included and the last excluded, so each run begins
// where the one before it ended. For b, b, a, c the runs are 0 to 2, 2 to 3 and 3 to 4.
TEST(GridRows, RunsOverReferenceStrings) {
    struct Case {
        const char *name;
        std::vector<std::string> refs;
        std::vector<RowRun> runs;
    } cases[] = {
        {"empty answer", {}, {}},
        {"one entry", {"a"}, {{0, 1}}},
        {"one channel, three programmes", {"a", "a", "a"}, {{0, 3}}},
        {"channels in answer order", {"b", "b", "a", "c"}, {{0, 2}, {2, 3}, {3, 4}}},
        {"the same channel apart gives two runs", {"a", "b", "a"}, {{0, 1}, {1, 2}, {2, 3}}},
        {"an empty reference string is a string like any other", {"", "", "a"}, {{0, 2}, {2, 3}}},
        {"exact text: case and trailing space count", {"1:0:1:A", "1:0:1:a", "1:0:1:a "},
         {{0, 1}, {1, 2}, {2, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.runs, group_runs(c.refs));
    }
}

// The cutter remembers the previous string between calls, so it must see the entries once each and
// in order. Its first call answers true even for an empty string, so an empty string cannot stand
// for "nothing read yet". The last "a" starts a run again because "b" came between.
TEST(GridRows, CutWhileTheAnswerIsRead) {
    RunCutter cutter;
    const char *refs[] = {"", "", "a", "a", "b", "a"};
    const bool starts[] = {true, false, true, false, true, true};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(starts[i], cutter.starts_run(refs[i]));
    }
}

struct SpanCase {
    const char *name;
    Num stime, duration;
    Num x, w;
};

// Positions scale by 1000 / 14400: a start at 3600 s gives x 250, and 1800 s gives a width of 125
// plus one pixel, 126. A start at -1800 s would lie at -125, so x becomes 0 and the width 250 + 1
// - 125 = 126. At the right edge the width is cut to what is left: 1000 - 937.5 = 62.5. An x that
// was clipped is the whole number 0, while a computed zero is the float 0.0.
TEST(GridGeometry, BoxOfAProgrammeInTheWindow) {
    // window 0 .. 14400 s, 1000 px wide
    const SpanCase cases[] = {
        {"inside", Num(3600), Num(1800), Num(250.0), Num(126.0)},
        {"started before the window", Num(-1800), Num(3600), Num(0), Num(126.0)},
        {"runs past the window", Num(14400 - 900), Num(3600), Num(937.5), Num(62.5)},
        {"before and after the window", Num(-600), Num(14400 + 1200), Num(0), Num(1000)},
        {"exactly the window", Num(0), Num(14400), Num(0.0), Num(1000.0)},
        {"ends where the window starts", Num(-3600), Num(3600), Num(0), Num(1.0)},
        {"begins where the window ends", Num(14400), Num(600), Num(1000.0), Num(0.0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto span = entry_pos_and_width(c.stime, c.duration, Num(0), Num(14400), Num(1000));
        EXPECT_SAME(c.x, span.first);
        EXPECT_SAME(c.w, span.second);
    }
}

// A window whose start equals its end has length zero, and the scaling divides by that length. The
// expected outcome is the ZeroDivision exception and not an empty box.
TEST(GridGeometry, FractionalInputsAndZeroWindow) {
    auto span = entry_pos_and_width(Num(900.5), Num(0), Num(0), Num(14400), Num(1000));
    EXPECT_SAME(Num(900.5 * 1000 / 14400), span.first);
    // one pixel for a programme without duration
    EXPECT_DOUBLE_EQ(1.0, span.second.d());
    EXPECT_THROW(entry_pos_and_width(Num(0), Num(60), Num(5), Num(5), Num(1000)), ZeroDivision);
}

// The row variant takes the window length in minutes and adds the left edge of the event area: 190
// + 250.0 = 440.0. A clipped box keeps x as the whole number 190, because whole plus whole stays
// whole. In the later window the programme begins exactly at the start, so its offset is the float
// 0.0 and x is 190.0.
TEST(GridGeometry, BoxInRowCoordinates) {
    // event area at x 190, 1000 px wide; window of 240 minutes from 0
    auto inside = entry_pos_and_width_in_row(Num(190), Num(1000), Num(0), Num(240), Num(3600), Num(1800));
    EXPECT_SAME(Num(440.0), inside.first);
    EXPECT_SAME(Num(126.0), inside.second);
    auto before = entry_pos_and_width_in_row(Num(190), Num(1000), Num(0), Num(240), Num(-1800), Num(3600));
    EXPECT_SAME(Num(190), before.first);
    EXPECT_SAME(Num(126.0), before.second);
    // a window that starts later shifts the box
    auto later = entry_pos_and_width_in_row(Num(190), Num(1000), Num(3600), Num(240), Num(3600), Num(1800));
    EXPECT_SAME(Num(190.0), later.first);
    EXPECT_SAME(Num(126.0), later.second);
}

// A begin before the window counts as the window start, and the smallest distance to the reference
// time wins. With the reference at 20:15, the begins 20:00 and 20:30 are both 900 s away, and the
// lower index is kept. The running programme from 19:30 counts as 20:00, distance 0, and beats
// 20:10; with its real begin it would be 1800 s away and lose to 600 s.
TEST(GridBestEvent, NearestBeginTiesToTheEarlier) {
    const long long h = 3600;
    struct Case {
        const char *name;
        std::vector<long long> begins;
        long long window_start, last_time;
        std::size_t best;
    } cases[] = {
        // window from 18:00; the old programme began 20:15
        {"tie between 20:00 and 20:30", {19 * h, 20 * h, 20 * h + 1800}, 18 * h, 20 * h + 900, 1},
        // window from 20:00; the reference is raised to 20:00 by the caller
        {"a running programme counts from the window start", {19 * h + 1800, 20 * h + 600}, 20 * h, 20 * h, 0},
        {"all begun before the window: the first", {17 * h, 18 * h, 19 * h}, 20 * h, 20 * h, 0},
        {"nothing at the reference: the next after it", {21 * h, 22 * h}, 20 * h, 20 * h, 0},
        {"a later reference picks a later programme", {20 * h, 21 * h, 22 * h}, 20 * h, 22 * h - 60, 2},
        {"no reference: the first programme", {20 * h, 21 * h}, 20 * h, 0, 0},
        {"one programme", {23 * h}, 20 * h, 20 * h, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Num> begins;
        for (long long b : c.begins)
            begins.emplace_back(b);
        EXPECT_EQ(c.best, best_event(begins, Num(c.window_start), Num(c.last_time)));
    }
}

// The result is the later of the two times, so a reference inside the window passes through
// unchanged.
TEST(GridBestEvent, ReferenceRaisedToWindowStart) {
    EXPECT_SAME(Num(100), raise_to_window(Num(50), Num(100)));
    EXPECT_SAME(Num(100), raise_to_window(Num(100), Num(100)));
    EXPECT_SAME(Num(150), raise_to_window(Num(150), Num(100)));
}

// The position in the row matters for single steps: index 2 of 3 is the last programme, since 2 +
// 1 reaches the count, so +1 pages. Page steps ignore the index. Going back stops at offs 0,
// whereas going forward has no such limit in these cases. The update flag is false for Dir::Zero
// alone, so a step that stays put still asks for an update.
TEST(GridSelEntry, StepDecision) {
    struct Case {
        const char *name;
        Dir dir;
        bool valid;
        long long cur, count, offs;
        StepAction action;
        bool update;
    } cases[] = {
        {"0 refreshes", Dir::Zero, true, 1, 3, 1, StepAction::Stay, false},
        {"+1 inside the row", Dir::Next, true, 0, 3, 0, StepAction::StepNext, true},
        {"+1 on the last programme pages", Dir::Next, true, 2, 3, 0, StepAction::PageForward, true},
        {"+1 without a programme pages", Dir::Next, false, 0, 0, 0, StepAction::PageForward, true},
        {"-1 inside the row", Dir::Prev, true, 2, 3, 0, StepAction::StepPrev, true},
        {"-1 on the first at offs 0 stays", Dir::Prev, true, 0, 3, 0, StepAction::Stay, true},
        {"-1 on the first at offs 1 pages back", Dir::Prev, true, 0, 3, 1, StepAction::PageBack, true},
        {"-1 without a programme at offs 0 stays", Dir::Prev, false, 0, 0, 0, StepAction::Stay, true},
        {"-1 without a programme at offs 2 pages back", Dir::Prev, false, 0, 0, 2, StepAction::PageBack, true},
        {"+2 always pages", Dir::PageNext, true, 0, 3, 7, StepAction::PageForward, true},
        {"+2 without a programme pages", Dir::PageNext, false, 0, 0, 0, StepAction::PageForward, true},
        {"-2 at offs 0 stays", Dir::PagePrev, true, 1, 3, 0, StepAction::Stay, true},
        {"-2 at offs 1 pages back", Dir::PagePrev, true, 1, 3, 1, StepAction::PageBack, true},
        {"another value stays with the update flag", Dir::Other, true, 1, 3, 1, StepAction::Stay, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Step s = sel_step(c.dir, c.valid, Num(c.cur), Num(c.count), Num(c.offs));
        EXPECT_EQ(c.action, s.action);
        EXPECT_EQ(c.update, s.update);
    }
}

// A caller can ask these two questions first and fetch the count or the index just for the steps
// that use it. Without a selected programme, Next pages whatever the count is.
TEST(GridSelEntry, WhatAStepReads) {
    // only a forward step from a selected programme needs the row's length
    EXPECT_TRUE(step_needs_count(Dir::Next, true));
    EXPECT_FALSE(step_needs_count(Dir::Next, false));
    EXPECT_FALSE(step_needs_count(Dir::Prev, true));
    EXPECT_FALSE(step_needs_count(Dir::PageNext, true));
    // A back step compares the index with 0 to find the row's first programme. PagePrev depends on
    // offs alone, and Zero on nothing.
    EXPECT_TRUE(step_needs_index(Dir::Prev, true));
    EXPECT_FALSE(step_needs_index(Dir::Prev, false));
    EXPECT_FALSE(step_needs_index(Dir::Zero, true));
    EXPECT_FALSE(step_needs_index(Dir::PagePrev, true));
}

}  // namespace
