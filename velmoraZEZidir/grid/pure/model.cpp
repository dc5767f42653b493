/*
 * Turns plain numbers and strings into window limits, row runs, pixel spans and selection
 * decisions. A span inside a row is found by closing the window with window_end, mapping the times
 * to pixels and then shifting by the area's left edge. sel_step only returns a decision, which its
 * caller has to carry out. Nothing is kept between calls except inside a RunCutter, which
 * remembers the run being built.
 */
#include "grid/pure/model.hpp"

namespace kiv {
namespace grid {

Num window_start(Num time_base, Num offs, Num time_epoch) {
    return time_base + offs * time_epoch * Num(60);
}

Num window_end(Num start, Num time_epoch) {
    return start + time_epoch * Num(60);
}

bool RunCutter::starts_run(const std::string &ref) {
    if (started_ && ref == current_)
        return false;
    started_ = true;
    current_ = ref;
    return true;
}

std::vector<RowRun> group_runs(const std::vector<std::string> &refs) {
    std::vector<RowRun> runs;
    RunCutter cutter;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (!cutter.starts_run(refs[i]))
            continue;
        // Each run is pushed with the end of the whole list and cut short when the next one opens,
        // so the last run needs no closing step. For a, a, b the first run is {0, 3}, then becomes
        // {0, 2} as {2, 3} is added.
        if (i > 0)
            runs.back().end = i;
        runs.push_back({i, refs.size()});
    }
    return runs;
}

std::pair<Num, Num> entry_pos_and_width(Num stime, Num duration, Num start, Num end, Num width) {
    Num span = end - start;
    Num xpos = (stime - start) * width / span;
    Num ewidth = (stime + duration - start) * width / span + Num(1) - xpos;
    // With a window of 0 to 7200 and a width of 720, a start of -600 and a duration of 1800 give
    // xpos -60 and ewidth 181. The clip leaves 0 and 121.
    if (xpos < Num(0)) {
        ewidth = ewidth + xpos;
        xpos = Num(0);
    }
    if (xpos + ewidth > width)
        ewidth = width - xpos;
    return {xpos, ewidth};
}

std::pair<Num, Num> entry_pos_and_width_in_row(Num area_left, Num area_width, Num time_base, Num time_epoch,
                                               Num ev_start, Num ev_duration) {
    Num end = window_end(time_base, time_epoch);
    auto span = entry_pos_and_width(ev_start, ev_duration, time_base, end, area_width);
    return {span.first + area_left, span.second};
}

Num raise_to_window(Num t, Num window_start) {
    return t < window_start ? window_start : t;
}

std::size_t best_event(const std::vector<Num> &begins, Num window_start, Num last_time) {
    if (last_time == Num(0))
        return 0;
    const std::size_t count = begins.size();
    Num best_diff(0);
    std::size_t best = count;
    std::size_t idx = 0;
    for (const Num &begin : begins) {
        Num diff = num_abs(raise_to_window(begin, window_start) - last_time);
        // best == count means that nothing is chosen yet. The strict comparison keeps the earlier
        // index on a tie.
        if (best == count || diff < best_diff) {
            best = idx;
            best_diff = diff;
        }
        ++idx;
    }
    return best;
}

bool step_needs_count(Dir dir, bool valid_event) {
    return dir == Dir::Next && valid_event;
}

bool step_needs_index(Dir dir, bool valid_event) {
    return valid_event && (dir == Dir::Next || dir == Dir::Prev);
}

Step sel_step(Dir dir, bool valid_event, Num cur_event, Num count, Num offs) {
    switch (dir) {
    case Dir::Zero:
        return {StepAction::Stay, false};
    case Dir::Next:
        // With count 3, index 1 steps to 2, while index 2 pages forward.
        if (valid_event && cur_event + Num(1) < count)
            return {StepAction::StepNext, true};
        return {StepAction::PageForward, true};
    case Dir::Prev:
        if (valid_event && cur_event - Num(1) >= Num(0))
            return {StepAction::StepPrev, true};
        if (offs > Num(0))
            return {StepAction::PageBack, true};
        return {StepAction::Stay, true};
    case Dir::PageNext:
        return {StepAction::PageForward, true};
    case Dir::PagePrev:
        if (offs > Num(0))
            return {StepAction::PageBack, true};
        return {StepAction::Stay, true};
    case Dir::Other:
        break;
    }
    return {StepAction::Stay, true};
}

}  // namespace grid
}  // namespace kiv
