/*
 * Turns times and pixel sizes into drawing decisions that the caller carries out. A RowPlanner
 * serves one row and must be fed its programmes in order, because its alternation lasts between
 * calls; RecordCoverage likewise gathers timers before key() is asked. The other functions keep
 * nothing between calls: time_axis supplies the spacing that mark_plans walks along. Times are in
 * seconds, while time_epoch is in minutes and is multiplied by 60 where the two meet.
 */
#include "grid/pure/draw.hpp"

namespace kiv {
namespace draw {

// ---------------------------------------------------------------- record marks

const char *record_mark_name(RecordMark m) {
    switch (m) {
    case RecordMark::Record:
        return "record";
    case RecordMark::Pre:
        return "pre";
    case RecordMark::Post:
        return "post";
    case RecordMark::Nichts:
        return "nichts";
    }
    return "record";
}

RecordCoverage::RecordCoverage(Num begin, Num duration) : begin_(begin), end_(begin + duration) {}

// For a programme from 1000 to 1600, a timer 900 to 1300 sets kPre and one 1300 to 1800 sets
// kPost. A timer that spans the whole programme, lies inside it or shares an edge with it sets
// neither.
void RecordCoverage::add_timer(Num beg, Num end) {
    if (begin_ > beg && begin_ < end && end_ > end)
        mask_ |= kPre;
    else if (begin_ < beg && end_ > beg && end_ < end)
        mask_ |= kPost;
}

RecordMark RecordCoverage::key() const {
    switch (mask_) {
    case kPre:
        return RecordMark::Pre;
    case kPost:
        return RecordMark::Post;
    case kPre | kPost:
        return RecordMark::Nichts;
    // Mask 0 lands here, so Record is also the answer when no timer overlaps at all.
    default:
        return RecordMark::Record;
    }
}

RecordMark classify_record(Num begin, Num duration, const std::vector<TimerSpan> &timers) {
    RecordCoverage cov(begin, duration);
    for (const TimerSpan &t : timers) {
        if (!t.same_channel)
            continue;
        // Returning here overrides bits gathered from earlier timers, so the list's order does not
        // affect the result.
        if (t.same_event)
            return RecordMark::Record;
        cov.add_timer(t.begin, t.end);
    }
    return cov.key();
}

// ---------------------------------------------------------------- the row

LogoGeometry logo_geometry(Num row_height, Num column_width) {
    // A row height of 50 and a column of 200 give height 46, width 76 (76.67 cut), x 122 and room
    // 82.
    LogoGeometry g;
    g.height = row_height - Num(4);
    g.width = trunc_int(g.height * Num(100) / Num(60));
    g.x = column_width - g.width - Num(2);
    g.room = g.width + Num(6);
    return g;
}

Box name_box(const Box &r, int nfont, Num logo_room) {
    return Box{r.x + Num(1), r.y - Num(nfont), r.w - Num(1) - logo_room, r.h};
}

Box overlay_box(const Box &r) {
    return Box{r.x + Num(2), r.y, r.w - Num(1), r.h};
}

Box logo_box(const LogoGeometry &g) {
    return Box{g.x, Num(2), g.width, g.height};
}

Num drawn_width(Num ewidth) {
    // Widths of one or less stay as they are, so a one-pixel programme does not shrink to nothing.
    return ewidth > Num(1) ? ewidth - Num(1) : ewidth;
}

RowPlanner::RowPlanner(const Box &event_rect, Num now, bool pictures, Num inset)
    : area_(event_rect), now_(now), pictures_(pictures), inset_(inset) {}

ProgrammePlan RowPlanner::next(const ProgrammeInput &in) {
    ProgrammePlan p;
    Num rewidth = drawn_width(in.ewidth);
    Num x = area_.x + in.xpos;
    p.box = Box{x, area_.y, rewidth, area_.h};
    p.picture_box = p.box;
    p.record_text = false;
    p.border = Border::Lista;
    // Tested before the time, so a recorded programme that is also running keeps the recorded
    // look.
    if (in.recorded) {
        p.kind = Kind::Recorded;
        p.border = Border::ListaRec;
        p.picture = pictures_ ? Picture::Rec : Picture::None;
        p.draw_picture = pictures_;
        p.record_text = !pictures_;
        p.title = TitleColour::Rec;
    } else if (in.begin <= now_ && in.begin + in.duration > now_) {
        // The end is exclusive: a programme from 1000 lasting 600 is running at 1599 but not at
        // 1600.
        p.kind = Kind::Running;
        p.border = Border::ListaNow;
        p.picture = pictures_ ? Picture::Now : Picture::None;
        p.draw_picture = pictures_;
        p.title = TitleColour::NowFore;
    } else {
        p.kind = Kind::Normal;
        // the getter is asked whether or not the picture is drawn
        p.picture = odd_ ? Picture::Back : Picture::Back2;
        p.title = odd_ ? TitleColour::Fore : TitleColour::Fore2;
        p.draw_picture = pictures_;
        p.picture_box = Box{x + inset_, area_.y, rewidth - Num(2) * inset_, area_.h};
        // Flipped only after picture and title have both read it, which keeps the two in step.
        odd_ = !odd_;
    }
    p.genre_bar = Box{x + Num(1), area_.y + Num(1), rewidth - Num(2), Num(3)};
    return p;
}

// ---------------------------------------------------------------- time marks

TimeAxis time_axis(Num time_epoch, Num width) {
    TimeAxis a;
    a.time_steps = time_epoch > Num(180) ? Num(60) : Num(30);
    a.num_lines = time_epoch / a.time_steps;
    a.inc_width = width / a.num_lines;
    return a;
}

std::vector<MarkPlan> mark_plans(Num time_epoch, Num left, Num width, Num time_base, std::size_t count) {
    TimeAxis a = time_axis(time_epoch, width);
    std::vector<MarkPlan> plans;
    plans.reserve(count);
    Num pos = left;
    for (std::size_t i = 0; i < count; ++i) {
        Num x(static_cast<long long>(i));
        MarkPlan m;
        m.x = pos;
        // x >= num_lines as the host language has it: false against NaN
        bool past_last = a.num_lines < x || a.num_lines == x;
        // Hidden marks still get their times and positions, so a plan's index stays its mark
        // number. With 180 minutes there are 6 lines, so marks 0 and 6 are hidden.
        m.shown = !(i == 0 || past_last);
        m.mark_time = time_base + x * a.time_steps * Num(60);
        m.half_time = m.mark_time + a.time_steps * Num(30);
        m.half_x = pos + a.inc_width / Num(2);
        plans.push_back(m);
        pos = pos + a.inc_width;
    }
    return plans;
}

bool position_differs(Num cx, Num cy, Num tx, Num ty) {
    return cx != tx || cy != ty;
}

bool window_holds(Num now, Num time_base, Num time_epoch) {
    return time_base <= now && now < time_base + time_epoch * Num(60);
}

Num now_marker_x(Num now, Num time_base, Num time_epoch, Num left, Num width, Num marker_width) {
    Num span = time_epoch * Num(60);
    // The cut comes before left is added. Halfway through the window, width 900, marker width 10
    // and left 200 give 445 + 200 = 645.
    Num xpos = trunc_int((now - time_base) * width / span - marker_width / Num(2));
    return xpos + left;
}

Num rearm_delay_ms(Num now) {
    // At 125.7 the delay is 55000; on a full minute it is 60000, never zero.
    return (Num(60) - mod(trunc_int(now), Num(60))) * Num(1000);
}

// ---------------------------------------------------------------- header

namespace {
// The first `n` characters of a UTF-8 text.
std::string head_chars(const std::string &s, std::size_t n) {
    std::size_t i = 0, seen = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) {
            // Continuation bytes are not counted, so the cut falls before a character's first byte
            // and never inside one. A shorter text comes back whole.
            if (seen == n)
                break;
            ++seen;
        }
        ++i;
    }
    return s.substr(0, i);
}
}  // namespace

Num header_label_x(Num tick_x) {
    return tick_x + Num(4);
}

bool is_prime_label(const std::string &label, const std::string &prime_hour) {
    return head_chars(label, 2) == prime_hour;
}

}  // namespace draw
}  // namespace kiv
