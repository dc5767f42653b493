// The grid's arithmetic and decisions that need no host object: the time
// window, the grouping of the EPG cache's answer into rows, the mapping of
// a time span to a pixel span, the choice of the programme nearest in time
// and the step decision of the selection.
#pragma once

#include "common/pynum.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kiv {
namespace grid {

// Start of the visible window: time_base + offs * time_epoch * 60, the
// product first (as the host language evaluates it).
Num window_start(Num time_base, Num offs, Num time_epoch);

// End of a window of `time_epoch` minutes that starts at `start`.
Num window_end(Num start, Num time_epoch);

// One run of consecutive answer entries that carry the same reference
// string: entries [begin, end) of the answer.
struct RowRun {
    std::size_t begin;
    std::size_t end;
    bool operator==(const RowRun &o) const { return begin == o.begin && end == o.end; }
};

// Cuts the reference strings of the answer, in answer order, into runs of
// equal neighbours (exact byte equality). The first entry always starts a
// run; an empty answer gives no run.
std::vector<RowRun> group_runs(const std::vector<std::string> &refs);

// The same cut made while the answer is read: fed the reference strings one
// by one in answer order, it tells whether each starts a new run (the first
// always does; a later one when it differs from the run being built).
class RunCutter {
public:
    bool starts_run(const std::string &ref);

private:
    bool started_ = false;
    std::string current_;
};

// The pixel span of a programme inside a window [start, end) that is
// `width` pixels wide: (x, width), true division throughout. A box is one
// pixel wider than its scaled duration; a box that starts before the window
// is clipped to x = 0 (the whole number 0), one that ends after it to the
// window's width, the left clip first.
std::pair<Num, Num> entry_pos_and_width(Num stime, Num duration, Num start, Num end, Num width);

// The same span in row coordinates, for an event area with the given left
// edge and width and a window of `time_epoch` minutes from `time_base`.
std::pair<Num, Num> entry_pos_and_width_in_row(Num area_left, Num area_width, Num time_base, Num time_epoch,
                                               Num ev_start, Num ev_duration);

// A begin time raised to the window start when it lies before it.
Num raise_to_window(Num t, Num window_start);

// The index of the programme whose begin (raised to the window start) lies
// nearest to `last_time`; equal distances go to the earlier programme.
// `last_time` 0 means no reference: the first programme. `begins` is not
// empty.
std::size_t best_event(const std::vector<Num> &begins, Num window_start, Num last_time);

// The direction of a selection step, as its value compares.
enum class Dir { Zero, Next, Prev, PageNext, PagePrev, Other };

enum class StepAction {
    Stay,         // nothing moves
    StepNext,     // cur_event + 1
    StepPrev,     // cur_event - 1
    PageForward,  // offs + 1, then a refill
    PageBack      // offs - 1, then a refill
};

struct Step {
    StepAction action;
    bool update;  // the clip's update flag (before `visible` is applied)
};

// Whether the step needs the number of programmes of the row (only a
// forward step from a selected programme asks for it).
bool step_needs_count(Dir dir, bool valid_event);
// Whether the step needs the selected programme's index.
bool step_needs_index(Dir dir, bool valid_event);

// The decision of one selection step on a selected row. `cur_event` is read
// only when step_needs_index, `count` only when step_needs_count.
Step sel_step(Dir dir, bool valid_event, Num cur_event, Num count, Num offs);

}  // namespace grid
}  // namespace kiv
