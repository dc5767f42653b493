#include "videoinfo_rules.hpp"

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
    return ALL;
}

std::string decimal(std::int64_t v) {
    return std::to_string(static_cast<long long>(v));
}

namespace {
// Whole-number division rounding towards negative infinity. The sum is
// formed in 128 bits, so no 64-bit rate overflows on the way.
std::int64_t floor_div(__int128 a, __int128 b) {
    __int128 q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return static_cast<std::int64_t>(q);
}
}  // namespace

std::string rate_suffix(bool progressive, std::int64_t rate) {
    const __int128 r = static_cast<__int128>(rate) + 499;
    if (progressive)
        return "p" + decimal(floor_div(r, 1000));
    return "i" + decimal(floor_div(r, 500));
}

std::string size_text(std::int64_t width, std::int64_t height) {
    return decimal(width) + "x" + decimal(height);
}

std::string size_rate_text(std::int64_t width, std::int64_t height, bool progressive,
                           std::int64_t rate) {
    return size_text(width, height) + rate_suffix(progressive, rate);
}

std::string height_rate_text(std::int64_t height, bool progressive, std::int64_t rate) {
    return decimal(height) + rate_suffix(progressive, rate);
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
    default:
        return "";
    }
}

std::string video_mode_text(std::string_view file_content) {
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
