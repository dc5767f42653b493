// The text rules of the video information converter: which type string
// selects which text, and how the texts are made from the numbers the
// service information gives. No Python object is involved here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// Type codes, as the converter's class constants hold them. There is no 2,
// 8 or 9; codes are only ever compared for equality.
enum TypeCode : int {
    VIDEOMODE = 0,
    VIDEOSIZE = 1,
    VIDEOSIZEWIDTH = 3,
    VIDEOSIZEHEIGHT = 4,
    VIDEOSIZESHORT = 5,
    VIDEOCODEC = 6,
    VIDEOFORMAT = 7,
    ALL = 10,
};

// The code of a skin's type string: exact, case-sensitive comparison with
// the seven names; anything else is ALL.
TypeCode type_code(std::string_view type);

// The message written for a type string the converter does not know, and
// the text it gives then.
extern const char *const kTypeMessage;
extern const char *const kTypeErrorText;

// "%d" of a whole number.
std::string decimal(std::int64_t v);

// The frame-rate suffix: "p" and (rate + 499) // 1000 for a progressive
// picture, else "i" and (rate + 499) // 500, the division flooring towards
// negative infinity.
std::string rate_suffix(bool progressive, std::int64_t rate);

// "%dx%d" of width and height.
std::string size_text(std::int64_t width, std::int64_t height);

// "%dx%d" followed by the rate suffix.
std::string size_rate_text(std::int64_t width, std::int64_t height, bool progressive,
                           std::int64_t rate);

// "%d" of the height followed by the rate suffix.
std::string height_rate_text(std::int64_t height, bool progressive, std::int64_t rate);

// How an aspect value is shown.
enum class AspectClass {
    FromString,    // -2: the service's own aspect string
    NotAvailable,  // -1: the translated "N/A"
    FourThree,     // 1, 2, 5, 6, 9, 10, 13, 14: "4:3"
    SixteenNine,   // anything else: "16:9"
};
AspectClass aspect_class(std::int64_t aspect);

// "4:3" or "16:9" for those two classes, "" for the others.
const char *aspect_fixed_text(AspectClass c);

// The video mode from what the driver's video-mode file holds: one
// trailing newline is dropped, then every newline that is left goes.
std::string video_mode_text(std::string_view file_content);

}  // namespace vorn
