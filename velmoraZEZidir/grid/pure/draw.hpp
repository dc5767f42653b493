// The arithmetic of the grid's drawing: record marks, the layout of a row
// (channel cell, logo, programme boxes with their alternating pictures and
// title colours, genre bars), the time marks and the "now" marker over the
// grid, the minute timer's delay and the header's labels. No Python object
// is involved; the methods turn these answers into host objects.
#pragma once

#include "common/pynum.hpp"

#include <string>
#include <vector>

namespace kiv {
namespace draw {

// ---------------------------------------------------------------- record marks

enum class RecordMark { Record, Pre, Post, Nichts };

// "record", "pre", "post" or "nichts".
const char *record_mark_name(RecordMark m);

// How the same-channel timers of other programmes cover one programme: a
// timer running at its start that stops before its end sets the "pre" bit,
// one that starts inside it and runs past its end the "post" bit. Every
// comparison is strict.
class RecordCoverage {
public:
    static constexpr int kPre = 1;
    static constexpr int kPost = 2;

    RecordCoverage(Num begin, Num duration);
    void add_timer(Num timer_begin, Num timer_end);
    int mask() const { return mask_; }
    // 0 -> "record", 1 -> "pre", 2 -> "post", 3 -> "nichts"
    RecordMark key() const;

private:
    Num begin_;
    Num end_;
    int mask_ = 0;
};

// One record timer as the classification sees it.
struct TimerSpan {
    bool same_channel;  // its channel's reference string equals the row's
    bool same_event;    // its event id equals the programme's
    Num begin;
    Num end;
};

// The whole walk over a timer list: a same-channel timer made for this very
// programme answers "record" at once; otherwise the coverage decides.
RecordMark classify_record(Num begin, Num duration, const std::vector<TimerSpan> &timers);

// ---------------------------------------------------------------- the row

// A rectangle in row pixels (values as the host language computes them).
struct Box {
    Num x, y, w, h;
};

// Channel logo in the channel column: height, width, x, and the room the
// channel name gives up for it.
struct LogoGeometry {
    Num height;  // row height - 4
    Num width;   // int(height * 100 / 60)
    Num x;       // column width - width - 2 (2 pixels from the column's right edge)
    Num room;    // width + 6
};
LogoGeometry logo_geometry(Num row_height, Num column_width);

// The channel-name box: 1 pixel in, moved up by the font index, narrowed by
// the logo's room.
Box name_box(const Box &service_rect, int nfont, Num logo_room);
// The channel cell's overlay picture.
Box overlay_box(const Box &service_rect);
// The logo itself (2 pixels from the row's top).
Box logo_box(const LogoGeometry &g);

// A box wider than one pixel is drawn one pixel narrower.
Num drawn_width(Num ewidth);

enum class Kind { Recorded, Running, Normal };
enum class Picture { None, Rec, Now, Back, Back2 };
enum class TitleColour { Fore, Fore2, NowFore, Rec };
enum class Border { Lista, ListaRec, ListaNow };

struct ProgrammeInput {
    Num begin;
    Num duration;
    Num xpos;       // from the time-to-pixel mapping, in event-area pixels
    Num ewidth;
    bool recorded;  // the record timers hold this very programme
};

struct ProgrammePlan {
    Kind kind;
    Picture picture;      // the picture getter to ask (None: no getter)
    bool draw_picture;    // whether the picture is drawn
    Box picture_box;
    bool record_text;     // a record text box in place of the picture
    Box box;              // the programme box: origin and drawn size
    TitleColour title;
    Border border;
    Box genre_bar;
};

// Plans the programmes of one row in order: the normal programmes alternate
// between the first and the second background picture and title colour,
// starting afresh in every row; recorded and running programmes leave the
// alternation where it was.
class RowPlanner {
public:
    // `event_rect`: the event area; `now`: whole seconds; `pictures`: the
    // row pictures are drawn; `inset`: of the normal background picture.
    RowPlanner(const Box &event_rect, Num now, bool pictures, Num inset);
    ProgrammePlan next(const ProgrammeInput &in);

private:
    Box area_;
    Num now_;
    bool pictures_;
    Num inset_;
    bool odd_ = true;
};

// ---------------------------------------------------------------- time marks

struct TimeAxis {
    Num time_steps;  // minutes between two marks: 60 above 180 minutes, else 30
    Num num_lines;   // time_epoch / time_steps, fractional
    Num inc_width;   // width / num_lines, fractional
};
TimeAxis time_axis(Num time_epoch, Num width);

struct MarkPlan {
    Num x;            // the mark's x
    bool shown;       // mark 0 and the marks at or past num_lines are hidden
    Num mark_time;    // its header entry
    Num half_time;    // and the half step after it
    Num half_x;
};

// The first `count` marks, from the event area's left edge, each one
// increment further on.
std::vector<MarkPlan> mark_plans(Num time_epoch, Num left, Num width, Num time_base, std::size_t count);

// Whether a picture at (cx, cy) has to move to (tx, ty).
bool position_differs(Num cx, Num cy, Num tx, Num ty);

// Whether `now` lies in the window [time_base, time_base + time_epoch minutes).
bool window_holds(Num now, Num time_base, Num time_epoch);

// The now marker's x: centred on the current time, its offset in the event
// area cut towards zero.
Num now_marker_x(Num now, Num time_base, Num time_epoch, Num left, Num width, Num marker_width);

// Milliseconds to the next full minute: 1000 to 60000.
Num rearm_delay_ms(Num now);

// ---------------------------------------------------------------- header

// The x of a mark's label: 4 pixels right of its tick.
Num header_label_x(Num tick_x);

// Whether a label ("%H:%M") lies in the prime-time hour: its first two
// characters against the hour's decimal text. The header marks only the
// first such label of a row.
bool is_prime_label(const std::string &label, const std::string &prime_hour);

}  // namespace draw
}  // namespace kiv
