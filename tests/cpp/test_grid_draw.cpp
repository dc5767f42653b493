// The grid's drawing arithmetic: record marks, row layout, time marks, the
// now marker, the minute timer's delay and the header's labels.
#include "grid/pure/draw.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using kiv::Num;
using namespace kiv::draw;

namespace {

// An exact value of the host language: type and value.
::testing::AssertionResult Same(const Num &got, const Num &want) {
    // The type is compared before the value, so Num(40) and Num(40.0) count as different here even
    // though they are numerically equal. Every expectation in these tests that goes through Same
    // therefore also pins whether the arithmetic yields an int or a float.
    if (got.is_int != want.is_int)
        return ::testing::AssertionFailure()
               << "type differs: got " << (got.is_int ? "int " : "float ") << got.d() << ", want "
               << (want.is_int ? "int " : "float ") << want.d();
    // There is no tolerance: floats must match exactly, which lets the tests pin rounding errors.
    // A NaN on either side fails, since NaN is unequal to itself.
    if (got.is_int ? got.i != want.i : got.f != want.f)
        return ::testing::AssertionFailure() << "got " << got.d() << ", want " << want.d();
    return ::testing::AssertionSuccess();
}

// The two flags are same channel and same event, in that order, so this builds a timer on the
// programme's own channel that belongs to another event.
TimerSpan same(long long b, long long e) { return TimerSpan{true, false, Num(b), Num(e)}; }

}  // namespace

// Programme 1000..1600 against same-channel timers of other programmes.
TEST(RecordMarks, CoverageTable) {
    struct Case {
        const char *what;
        std::vector<TimerSpan> timers;
        const char *want;
    };
    // All bounds are strict. A timer gives "pre" when it begins before 1000 and ends between 1000
    // and 1600, and "post" when it begins inside and ends after 1600. Touching a bound is not
    // enough: 900..1600 stays "record". The two kinds add up to "nichts", while a repeat of one
    // kind changes nothing. A same-event timer on the same channel forces "record", whether it
    // stands before or after the covering timers.
    const std::vector<Case> cases = {
        {"no timers", {}, "record"},
        {"other channel over the start", {{false, false, Num(900), Num(1300)}}, "record"},
        {"covers the start only", {same(900, 1300)}, "pre"},
        {"covers the end only", {same(1300, 1700)}, "post"},
        {"one of each", {same(900, 1300), same(1300, 1700)}, "nichts"},
        {"two of the start", {same(900, 1300), same(950, 1200)}, "pre"},
        {"two of the end", {same(1300, 1700), same(1500, 2000)}, "post"},
        {"begins exactly at the begin", {same(1000, 1300)}, "record"},
        {"ends exactly at the begin", {same(900, 1000)}, "record"},
        {"ends exactly at the end", {same(1300, 1600)}, "record"},
        {"begins before, ends exactly at the end", {same(900, 1600)}, "record"},
        {"begins exactly at the end", {same(1600, 1700)}, "record"},
        {"spans the whole programme", {same(900, 1700)}, "record"},
        {"lies inside", {same(1100, 1300)}, "record"},
        {"same event after a start cover", {same(900, 1300), {true, true, Num(0), Num(0)}}, "record"},
        {"same event id on another channel", {same(900, 1300), {false, true, Num(0), Num(0)}}, "pre"},
        {"same event first, then covers", {{true, true, Num(0), Num(0)}, same(900, 1300), same(1300, 1700)},
         "record"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The programme is passed as begin and duration, so its end of 1600 is derived.
        // EXPECT_STREQ compares the text of the names, not their pointers.
        EXPECT_STREQ(record_mark_name(classify_record(Num(1000), Num(600), c.timers)), c.want);
    }
}

TEST(RecordMarks, FractionalTimesCompareByValue) {
    // The timer begins half a second before the programme, which is enough for "pre". Cutting
    // 1000.5 to a whole number would make the begins equal and give "record".
    EXPECT_STREQ(record_mark_name(classify_record(Num(1000.5), Num(600), {same(1000, 1300)})), "pre");
    // The float duration makes the programme's end a float, and it must still equal the timer's
    // integer end of 1600, so nothing is covered.
    EXPECT_STREQ(record_mark_name(classify_record(Num(1000), Num(600.0), {same(1300, 1600)})), "record");
    // Coverage builds up over calls: the first timer overlaps the start by a thousandth of a
    // second, the second overlaps the end by half a second. Each sets its own bit, and both bits
    // together give Nichts.
    RecordCoverage cov(Num(1000), Num(600));
    cov.add_timer(Num(999.999), Num(1300));
    cov.add_timer(Num(1599.5), Num(1600.5));
    EXPECT_EQ(cov.mask(), RecordCoverage::kPre | RecordCoverage::kPost);
    EXPECT_EQ(cov.key(), RecordMark::Nichts);
}

TEST(RowLayout, LogoGeometry) {
    // The arguments are row height and channel column width. The expected figures fit a margin of
    // 2 above and below (40 - 4 = 36), a 5:3 shape (36 * 5 / 3 = 60), a gap of 2 at the right (220
    // - 60 - 2 = 158) and 6 pixels of room beyond the logo's width.
    LogoGeometry g = logo_geometry(Num(40), Num(220));
    EXPECT_TRUE(Same(g.height, Num(36)));
    EXPECT_TRUE(Same(g.width, Num(60)));
    EXPECT_TRUE(Same(g.x, Num(158)));
    EXPECT_TRUE(Same(g.room, Num(66)));
    // a scaled row height: the width is cut to a whole number, the height stays as given
    g = logo_geometry(Num(48.0), Num(330));
    EXPECT_TRUE(Same(g.height, Num(44.0)));
    // 44 * 5 / 3 is 73.33, cut to 73. The result is an int although the height is a float, so x
    // and room, which follow from it, are ints as well.
    EXPECT_TRUE(Same(g.width, Num(73)));
    EXPECT_TRUE(Same(g.x, Num(255)));
    EXPECT_TRUE(Same(g.room, Num(79)));
    Box b = logo_box(g);
    EXPECT_TRUE(Same(b.x, Num(255)));
    EXPECT_TRUE(Same(b.y, Num(2)));
}

TEST(RowLayout, ChannelCell) {
    Box cell{Num(0), Num(0), Num(220), Num(40)};
    // With no shift and no logo room, only the left inset of 1 applies: x moves to 1 and the width
    // drops from 220 to 219.
    Box plain = name_box(cell, 0, Num(0));
    EXPECT_TRUE(Same(plain.x, Num(1)));
    EXPECT_TRUE(Same(plain.y, Num(0)));
    EXPECT_TRUE(Same(plain.w, Num(219)));
    EXPECT_TRUE(Same(plain.h, Num(40)));
    // The second argument moves the text up, giving y = 0 - 1, and the third takes the logo's room
    // off the width: 219 - 66 = 153. The 66 is the room that logo_geometry gives for a cell of
    // this size.
    Box logo = name_box(cell, 1, Num(66));
    EXPECT_TRUE(Same(logo.y, Num(-1)));
    EXPECT_TRUE(Same(logo.w, Num(153)));
    Box ov = overlay_box(cell);
    EXPECT_TRUE(Same(ov.x, Num(2)));
    EXPECT_TRUE(Same(ov.w, Num(219)));
}

TEST(RowLayout, DrawnWidth) {
    // One pixel is taken off only when the width is greater than 1, so 1.5 becomes 0.5 while 1.0
    // and anything narrower pass unchanged. The int or float type is kept too.
    EXPECT_TRUE(Same(drawn_width(Num(126.0)), Num(125.0)));
    EXPECT_TRUE(Same(drawn_width(Num(1.5)), Num(0.5)));
    EXPECT_TRUE(Same(drawn_width(Num(1.0)), Num(1.0)));
    EXPECT_TRUE(Same(drawn_width(Num(1)), Num(1)));
    EXPECT_TRUE(Same(drawn_width(Num(0.25)), Num(0.25)));
    EXPECT_TRUE(Same(drawn_width(Num(0)), Num(0)));
}

namespace {
// Position and width go through double parameters, so they become float Nums even when a caller
// writes 0 or 1. A test that needs an int position has to build ProgrammeInput itself.
ProgrammeInput at(long long begin, long long duration, double xpos, double ewidth, bool recorded = false) {
    return ProgrammeInput{Num(begin), Num(duration), Num(xpos), Num(ewidth), recorded};
}
}  // namespace

// Three normal programmes, one running now, two normal ones.
TEST(RowLayout, AlternationSkipsTheRunningProgramme) {
    // The arguments after the event area are the current time, whether pictures are in use, and
    // the genre bar's height. The planner carries the alternation from one next() call to the
    // next, so programmes must be fed in row order.
    RowPlanner row(Box{Num(190), Num(0), Num(1000), Num(40)}, Num(5000), true, Num(0));
    // With a duration of 1000 each, only the programme at 4500 spans the current time of 5000; the
    // one at 3000 has ended by 4000.
    const long long begins[] = {1000, 2000, 3000, 4500, 6000, 7000};
    std::vector<Picture> pics;
    std::vector<TitleColour> titles;
    std::vector<Border> borders;
    for (long long b : begins) {
        ProgrammePlan p = row.next(at(b, 1000, 10.0, 50.0));
        pics.push_back(p.picture);
        titles.push_back(p.title);
        borders.push_back(p.border);
        EXPECT_TRUE(p.draw_picture);
    }
    // The running programme does not use up a turn: the third gets Back, the fourth Now, and the
    // fifth carries on with Back2. Titles follow the same sequence.
    EXPECT_EQ(pics, (std::vector<Picture>{Picture::Back, Picture::Back2, Picture::Back, Picture::Now,
                                          Picture::Back2, Picture::Back}));
    EXPECT_EQ(titles, (std::vector<TitleColour>{TitleColour::Fore, TitleColour::Fore2, TitleColour::Fore,
                                                TitleColour::NowFore, TitleColour::Fore2, TitleColour::Fore}));
    EXPECT_EQ(borders[3], Border::ListaNow);
    EXPECT_EQ(borders[0], Border::Lista);
}

TEST(RowLayout, RecordedProgramme) {
    // recorded before running: a recorded programme running now is drawn as recorded
    RowPlanner row(Box{Num(190), Num(0), Num(1000), Num(40)}, Num(5000), true, Num(0));
    // This programme runs from 4500 to 5500 around the current time of 5000, so it qualifies as
    // both recorded and running.
    ProgrammePlan a = row.next(at(4500, 1000, 0.0, 60.0, true));
    EXPECT_EQ(a.kind, Kind::Recorded);
    EXPECT_EQ(a.picture, Picture::Rec);
    EXPECT_TRUE(a.draw_picture);
    EXPECT_FALSE(a.record_text);
    EXPECT_EQ(a.title, TitleColour::Rec);
    EXPECT_EQ(a.border, Border::ListaRec);
    // the alternation is untouched by it
    EXPECT_EQ(row.next(at(6000, 600, 100.0, 10.0)).picture, Picture::Back);

    // without pictures: a record text box, no picture getter
    RowPlanner bare(Box{Num(190), Num(0), Num(1000), Num(40)}, Num(5000), false, Num(0));
    // This one ended at 200, long before 5000, so the recorded flag alone decides the outcome.
    ProgrammePlan b = bare.next(at(100, 100, 0.0, 60.0, true));
    EXPECT_EQ(b.picture, Picture::None);
    EXPECT_FALSE(b.draw_picture);
    EXPECT_TRUE(b.record_text);
}

TEST(RowLayout, WithoutPicturesTheAlternationGoesOn) {
    RowPlanner row(Box{Num(190), Num(0), Num(1000), Num(40)}, Num(0), false, Num(0));
    ProgrammePlan a = row.next(at(100, 100, 0.0, 10.0));
    ProgrammePlan b = row.next(at(200, 100, 10.0, 10.0));
    // A normal programme still names its picture when pictures are off; draw_picture is what says
    // not to paint it. The turn is used all the same, so the second title gets Fore2.
    EXPECT_EQ(a.picture, Picture::Back);
    EXPECT_FALSE(a.draw_picture);
    EXPECT_EQ(b.title, TitleColour::Fore2);
    // running now, no pictures: nothing to ask for
    RowPlanner now(Box{Num(190), Num(0), Num(1000), Num(40)}, Num(150), false, Num(0));
    EXPECT_EQ(now.next(at(100, 100, 0.0, 10.0)).picture, Picture::None);
}

TEST(RowLayout, RunningBoundaries) {
    Box area{Num(0), Num(0), Num(100), Num(10)};
    // The running interval is half open: a programme of 1000 plus 60 runs at 1000 and at 1059, but
    // no longer at 1060. Back-to-back programmes are thus not both running at the moment of
    // change.
    EXPECT_EQ(RowPlanner(area, Num(1000), true, Num(0)).next(at(1000, 60, 0, 1)).kind, Kind::Running);
    EXPECT_EQ(RowPlanner(area, Num(1059), true, Num(0)).next(at(1000, 60, 0, 1)).kind, Kind::Running);
    EXPECT_EQ(RowPlanner(area, Num(1060), true, Num(0)).next(at(1000, 60, 0, 1)).kind, Kind::Normal);
    EXPECT_EQ(RowPlanner(area, Num(999), true, Num(0)).next(at(1000, 60, 0, 1)).kind, Kind::Normal);
}

TEST(RowLayout, BoxesAndGenreBar) {
    RowPlanner row(Box{Num(190), Num(0), Num(1000), Num(40)}, Num(0), true, Num(3));
    ProgrammePlan p = row.next(at(3600, 1800, 250.0, 126.0));
    // The position is relative to the event area, so x is 190 + 250.0, and the width loses one
    // pixel as in drawn_width. The float inputs make both results floats, while y and height keep
    // the area's ints.
    EXPECT_TRUE(Same(p.box.x, Num(440.0)));
    EXPECT_TRUE(Same(p.box.y, Num(0)));
    EXPECT_TRUE(Same(p.box.w, Num(125.0)));
    EXPECT_TRUE(Same(p.box.h, Num(40)));
    // the normal picture is inset on both sides
    EXPECT_TRUE(Same(p.picture_box.x, Num(443.0)));
    // The inset equals the bar height of 3 given to the planner, taken from both sides: 125 - 2 *
    // 3 = 119.
    EXPECT_TRUE(Same(p.picture_box.w, Num(119.0)));
    // The genre bar sits one pixel inside the box at the left, right and top, so its width is 125
    // - 2 = 123.
    EXPECT_TRUE(Same(p.genre_bar.x, Num(441.0)));
    EXPECT_TRUE(Same(p.genre_bar.y, Num(1)));
    EXPECT_TRUE(Same(p.genre_bar.w, Num(123.0)));
    EXPECT_TRUE(Same(p.genre_bar.h, Num(3)));
    // clipped at the window's left edge: x stays the whole event-area left
    ProgrammePlan q = row.next(ProgrammeInput{Num(0), Num(10), Num(0), Num(1.0), false});
    // The input was built directly with an int 0, because at() would have turned it into 0.0 and
    // made the sum a float. The width of 1.0 is not above 1, so nothing is taken off.
    EXPECT_TRUE(Same(q.box.x, Num(190)));
    EXPECT_TRUE(Same(q.box.w, Num(1.0)));
}

TEST(TimeMarks, WindowsTable) {
    struct Case {
        long long epoch;
        long long steps;
        double lines;
        std::vector<bool> shown;
    };
    // Windows of up to 180 minutes step by 30, longer ones by 60. The line count is minutes
    // divided by step, as a float even when it comes out whole. A mark shows if its index is at
    // least 1 and below that count: at 240 minutes the count is 4.0 and mark 4 is hidden, while at
    // 181 it is about 3.02 and mark 3 still shows.
    const std::vector<Case> cases = {
        {240, 60, 4.0, {false, true, true, true, false, false}},
        {181, 60, 181.0 / 60, {false, true, true, true, false, false}},
        {180, 30, 6.0, {false, true, true, true, true, true}},
        {120, 30, 4.0, {false, true, true, true, false, false}},
        {100, 30, 100.0 / 30, {false, true, true, true, false, false}},
        {420, 60, 7.0, {false, true, true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.epoch);
        TimeAxis a = time_axis(Num(c.epoch), Num(1000));
        EXPECT_TRUE(Same(a.time_steps, Num(c.steps)));
        EXPECT_TRUE(Same(a.num_lines, Num(c.lines)));
        std::vector<MarkPlan> m = mark_plans(Num(c.epoch), Num(190), Num(1000), Num(0), 6);
        ASSERT_EQ(m.size(), 6u);
        std::vector<bool> shown;
        for (const MarkPlan &p : m)
            shown.push_back(p.shown);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(TimeMarks, GuideWindowPositionsAndEntries) {
    // Four hours over 1000 pixels give 250.0 per step and 125.0 per half step. Mark 0 keeps the
    // int 190 it was given; later marks turn into floats once the increment is added.
    std::vector<MarkPlan> m = mark_plans(Num(240), Num(190), Num(1000), Num(72000), 6);
    EXPECT_TRUE(Same(m[0].x, Num(190)));
    EXPECT_TRUE(Same(m[0].mark_time, Num(72000)));
    EXPECT_TRUE(Same(m[0].half_time, Num(73800)));
    EXPECT_TRUE(Same(m[0].half_x, Num(315.0)));
    const double xs[] = {440.0, 690.0, 940.0};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Same(m[i].x, Num(xs[i - 1])));
        // Times move on in whole seconds and stay ints, unlike the positions.
        EXPECT_TRUE(Same(m[i].mark_time, Num(72000 + i * 3600)));
        EXPECT_TRUE(Same(m[i].half_x, Num(xs[i - 1] + 125.0)));
    }
}

TEST(TimeMarks, PositionsAccumulateStepByStep) {
    // 420 minutes over 1000 pixels: each mark is the previous one plus the
    // increment, with the rounding that brings
    std::vector<MarkPlan> m = mark_plans(Num(420), Num(190), Num(1000), Num(0), 6);
    EXPECT_TRUE(Same(m[2].x, Num(475.7142857142858)));
    // The exact result would be 190 + 3.5 * 1000 / 7 = 690, so the trailing digit is the rounding
    // gathered on the way. Multiplying the index by the increment instead could end on different
    // digits and fail these exact checks.
    EXPECT_TRUE(Same(m[3].half_x, Num(690.0000000000001)));
    EXPECT_TRUE(Same(m[5].x, Num(904.2857142857144)));
    // 100 minutes: the last half step of mark 3 lies past the window's end
    std::vector<MarkPlan> h = mark_plans(Num(100), Num(190), Num(1000), Num(0), 6);
    // Steps of 30 minutes are 300 pixels wide here, so mark 3 lies at 190 + 900 and its half step
    // 150 further on, beyond the right edge at 1190.
    EXPECT_TRUE(Same(h[3].x, Num(1090.0)));
    EXPECT_TRUE(Same(h[3].half_x, Num(1240.0)));
    EXPECT_TRUE(Same(h[3].half_time, Num(3 * 1800 + 900)));
}

TEST(TimeMarks, WindowOfNoLengthComparesAsTheHostLanguage) {
    // NaN minutes: no mark index reaches num_lines, so marks 1 to 5 show
    std::vector<MarkPlan> m = mark_plans(Num(std::nan("")), Num(190), Num(1000), Num(0), 6);
    std::vector<bool> shown;
    for (const MarkPlan &p : m)
        shown.push_back(p.shown);
    // Mark 0 stays hidden even here, so hiding it does not depend on the line count.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true, true}));
}

TEST(TimeMarks, PositionComparison) {
    // Positions compare by value, so int 440 and float 440.0 are the same place, unlike in Same.
    // Fractions are not cut off, and a change in either coordinate is enough.
    EXPECT_FALSE(position_differs(Num(440), Num(95), Num(440.0), Num(95)));
    EXPECT_TRUE(position_differs(Num(442), Num(95), Num(442.5), Num(95)));
    EXPECT_TRUE(position_differs(Num(440), Num(95), Num(440), Num(96)));
}

TEST(NowMarker, InsideAndOutside) {
    Num base(72000);
    // The window length is in minutes and the times in seconds, so the window ends at 72000 + 240
    // * 60. The start belongs to it, the end does not.
    EXPECT_TRUE(window_holds(Num(72000), base, Num(240)));
    EXPECT_TRUE(window_holds(Num(72000 + 14399.5), base, Num(240)));
    EXPECT_FALSE(window_holds(Num(72000 + 14400), base, Num(240)));
    EXPECT_FALSE(window_holds(Num(71999.9), base, Num(240)));
    // 234 s into a 4-hour window over 1000 px, marker 10 px wide: int(16.25 - 5)
    EXPECT_TRUE(Same(now_marker_x(Num(72234), base, Num(240), Num(190), Num(1000), Num(10)), Num(201)));
    // at the window start: -2.5 is cut towards zero
    EXPECT_TRUE(Same(now_marker_x(Num(72000), base, Num(240), Num(190), Num(1000), Num(5)), Num(188)));
    // fractional now
    EXPECT_TRUE(Same(now_marker_x(Num(72000 + 7200.9), base, Num(240), Num(190), Num(1000), Num(10)),
                     Num(185 + 500)));
}

TEST(MinuteTimer, DelayToTheNextFullMinute) {
    struct Case {
        Num now;
        long long want;
    };
    // 1700000040 is a full minute
    const std::vector<Case> cases = {
        {Num(1700000040), 60000}, {Num(1700000040 + 56), 4000},  {Num(1700000040.0 + 56.9), 4000},
        {Num(1700000040.0 + 59.99), 1000}, {Num(1700000040.0 + 0.5), 60000}, {Num(1700000040 + 1), 59000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.d());
        EXPECT_TRUE(Same(rearm_delay_ms(c.now), Num(c.want)));
    }
}

TEST(Header, PrimeTimeLabel) {
    // The hour at the front of the label is compared with the given text and the minutes are
    // ignored, so both 22:00 and 22:30 match.
    EXPECT_FALSE(is_prime_label("21:30", "22"));
    EXPECT_TRUE(is_prime_label("22:00", "22"));
    EXPECT_TRUE(is_prime_label("22:30", "22"));
    EXPECT_FALSE(is_prime_label("02:00", "22"));
    // The label starts 4 pixels to the right of its mark, and the type of the position carries
    // through.
    EXPECT_TRUE(Same(header_label_x(Num(190)), Num(194)));
    EXPECT_TRUE(Same(header_label_x(Num(315.0)), Num(319.0)));

    // a one-digit hour never matches a two-digit label
    EXPECT_FALSE(is_prime_label("09:00", "9"));
    EXPECT_FALSE(is_prime_label("19:00", "9"));
}
