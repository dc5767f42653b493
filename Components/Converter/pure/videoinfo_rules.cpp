/*
 * Turns the numbers a video service reports into display text, with no state kept between calls.
 * The texts are built up in layers: append_decimal writes the digits, append_rate_suffix adds the
 * scan letter and rounded rate, and the size functions join the two. Type strings and aspect
 * values are classified separately, with ALL and SixteenNine catching whatever matches no listed
 * value.
 */
#include "videoinfo_rules.hpp"

#include <charconv>
#include <cstdint>

namespace vorn {

const char *const kTypeMessage =
    "type must be {VideoMode, VideoSize, VideoSizeWidth, VideoSizeHeight, VideoSizeShort, "
    "VideoCodec, VideoFormat} for DalvonHDVideoInfo converter";
const char *const kTypeErrorText = "type-error";

TypeCode type_code(std::string_view type) {
    static const struct {
        std::string_view name;
        TypeCode code;
    } names[] = {
        {"VideoMode", VIDEOMODE},           {"VideoSize", VIDEOSIZE},
        {"VideoSizeWidth", VIDEOSIZEWIDTH}, {"VideoSizeHeight", VIDEOSIZEHEIGHT},
        {"VideoSizeShort", VIDEOSIZESHORT}, {"VideoCodec", VIDEOCODEC},
        {"VideoFormat", VIDEOFORMAT},
    };
    for (const auto &n : names)
        if (type == n.name)
            return n.code;
    // ALL equals none of the seven constants get_text compares with, so an unknown or empty type
    // string ends in its type-error text.
    return ALL;
}

namespace {
// The decimal digits of v appended to `out`.
void append_decimal(std::string &out, std::int64_t v) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars has room for any v.
    // It writes no terminator, hence the append up to res.ptr.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Whole-number division rounding towards negative infinity. The sum is
// formed in 128 bits, so no 64-bit rate overflows on the way; rates that
// fit in 64 bits with the sum take the 64-bit road.
std::int64_t floor_div(__int128 a, __int128 b) {
    if (a >= INT64_MIN && a <= INT64_MAX) {
        std::int64_t x = static_cast<std::int64_t>(a), y = static_cast<std::int64_t>(b);
        std::int64_t q = x / y;
        // C++ division truncates towards zero, so an inexact quotient of mixed signs is one too
        // high: -501 / 1000 gives 0 and is lowered to -1.
        if (x % y != 0 && ((x < 0) != (y < 0)))
            --q;
        return q;
    }
    __int128 q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return static_cast<std::int64_t>(q);
}

void append_rate_suffix(std::string &out, bool progressive, std::int64_t rate) {
    // Adding 499 before the floor rounds to the nearest step: progressive 23976 gives 24475 /
    // 1000, so p24, and interlaced 25000 gives 25499 / 500, so i50.
    const __int128 r = static_cast<__int128>(rate) + 499;
    out += progressive ? 'p' : 'i';
    append_decimal(out, floor_div(r, progressive ? 1000 : 500));
}
}  // namespace

std::string decimal(std::int64_t v) {
    std::string out;
    append_decimal(out, v);
    return out;
}

std::string rate_suffix(bool progressive, std::int64_t rate) {
    std::string out;
    append_rate_suffix(out, progressive, rate);
    return out;
}

std::string size_text(std::int64_t width, std::int64_t height) {
    std::string out;
    append_decimal(out, width);
    out += 'x';
    append_decimal(out, height);
    return out;
}

std::string size_rate_text(std::int64_t width, std::int64_t height, bool progressive,
                           std::int64_t rate) {
    std::string out = size_text(width, height);
    append_rate_suffix(out, progressive, rate);
    return out;
}

std::string height_rate_text(std::int64_t height, bool progressive, std::int64_t rate) {
    std::string out = decimal(height);
    append_rate_suffix(out, progressive, rate);
    return out;
}

AspectClass aspect_class(std::int64_t aspect) {
    if (aspect == -2)
        return AspectClass::FromString;
    if (aspect == -1)
        return AspectClass::NotAvailable;
    switch (aspect) {
    case 1: case 2: case 5: case 6: case 9: case 10: case 13: case 14:
        return AspectClass::FourThree;
    default:
        return AspectClass::SixteenNine;
    }
}

const char *aspect_fixed_text(AspectClass c) {
    switch (c) {
    case AspectClass::FourThree:
        return "4:3";
    case AspectClass::SixteenNine:
        return "16:9";
    // These classes have no fixed text; aspect_format gets theirs from the service or the
    // translation.
    default:
        return "";
    }
}

std::string video_mode_text(std::string_view file_content) {
    // back() on an empty view is undefined, so emptiness is tested first. Only newlines go:
    // "1080p\n50\n" becomes "1080p50", while spaces and carriage returns stay.
    if (!file_content.empty() && file_content.back() == '\n')
        file_content.remove_suffix(1);
    std::string out;
    out.reserve(file_content.size());
    for (char c : file_content)
        if (c != '\n')
            out.push_back(c);
    return out;
}

}  // namespace vorn
