// The converter's text rules: type codes, size texts with the frame-rate
// suffix, aspect classes and the video-mode text.
#include "pure/videoinfo_rules.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace vorn;

// The whole string has to match, including case and length; a prefix, an extra space or an empty
// string falls back to ALL. The last check passes the length 10 explicitly, because a plain C
// string would end at the NUL and match VideoMode.
TEST(VideoInfoTypeCode, NamesAndEverythingElse) {
    struct Case {
        const char *type;
        TypeCode code;
    } cases[] = {
        {"VideoMode", VIDEOMODE},
        {"VideoSize", VIDEOSIZE},
        {"VideoSizeWidth", VIDEOSIZEWIDTH},
        {"VideoSizeHeight", VIDEOSIZEHEIGHT},
        {"VideoSizeShort", VIDEOSIZESHORT},
        {"VideoCodec", VIDEOCODEC},
        {"VideoFormat", VIDEOFORMAT},
        {"videomode", ALL},
        {"VIDEOMODE", ALL},
        {"VideoMode ", ALL},
        {" VideoSize", ALL},
        {"VideoSizeW", ALL},
        {"", ALL},
        {"Video", ALL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(type_code(c.type), c.code) << '"' << c.type << '"';
    // a string that carries a NUL after a name is not that name
    EXPECT_EQ(type_code(std::string_view("VideoMode\0", 10)), ALL);
}

// The expected numbers are (rate + 499) // 1000 for progressive and (rate + 499) // 500 for
// interlaced, both floored. So 23976 gives 24475, hence p24 and i48. The interlaced number is not
// simply twice the progressive one: 500 gives 999, hence p0 and i1. Below zero, -1000 gives -501,
// hence p-1 and i-2.
TEST(VideoInfoRate, SuffixFloorsTowardsNegativeInfinity) {
    struct Case {
        std::int64_t rate;
        const char *progressive;
        const char *interlaced;
    } cases[] = {
        {25000, "p25", "i50"},
        {29970, "p30", "i60"},
        {23976, "p24", "i48"},
        {50000, "p50", "i100"},
        {0, "p0", "i0"},
        {499, "p0", "i1"},
        {500, "p0", "i1"},
        {501, "p1", "i2"},
        {-1, "p0", "i0"},
        {-499, "p0", "i0"},
        {-500, "p-1", "i-1"},
        {-1000, "p-1", "i-2"},
        {-1001, "p-1", "i-2"},
        {-1500, "p-2", "i-3"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rate_suffix(true, c.rate), c.progressive) << c.rate;
        EXPECT_EQ(rate_suffix(false, c.rate), c.interlaced) << c.rate;
    }
}

// Near the upper limit, adding 499 no longer fits in 64 bits, so the quotient has to be found
// without forming that sum in an int64.
TEST(VideoInfoRate, ExtremeRatesDoNotOverflow) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // (max + 499) // 1000 and // 500, worked out by hand
    EXPECT_EQ(rate_suffix(true, max), "p9223372036854776");
    EXPECT_EQ(rate_suffix(false, max), "i18446744073709552");
    EXPECT_EQ(rate_suffix(true, min), "p-9223372036854776");
    EXPECT_EQ(rate_suffix(false, min), "i-18446744073709551");
}

// Zero and negative sizes are written as they are, with no special text. The smallest int64 is
// tested because its positive counterpart does not fit the type, so negating it before printing
// would overflow.
TEST(VideoInfoSize, Texts) {
    EXPECT_EQ(size_rate_text(1920, 1080, true, 25000), "1920x1080p25");
    EXPECT_EQ(size_rate_text(1920, 1080, false, 25000), "1920x1080i50");
    EXPECT_EQ(height_rate_text(576, false, 25000), "576i50");
    EXPECT_EQ(height_rate_text(720, true, 50000), "720p50");
    EXPECT_EQ(size_text(720, 576), "720x576");
    EXPECT_EQ(size_text(-3, 0), "-3x0");
    EXPECT_EQ(decimal(720), "720");
    EXPECT_EQ(decimal(-42), "-42");
    EXPECT_EQ(decimal(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// The class comes from a fixed set of values, not from a range: 2 is 4:3, 3 is 16:9 and 5 is 4:3
// again. Of the negative values only -1 and -2 stand apart; -3 is 16:9 like any other unlisted
// number. Both special classes have an empty fixed text, so a caller must look at the class to
// tell them apart.
TEST(VideoInfoAspect, Classes) {
    for (std::int64_t a : {1, 2, 5, 6, 9, 10, 13, 14}) {
        EXPECT_EQ(aspect_class(a), AspectClass::FourThree) << a;
        EXPECT_STREQ(aspect_fixed_text(aspect_class(a)), "4:3");
    }
    for (std::int64_t a : {0, 3, 4, 7, 8, 11, 12, 15, 16, -3, 1000}) {
        EXPECT_EQ(aspect_class(a), AspectClass::SixteenNine) << a;
        EXPECT_STREQ(aspect_fixed_text(aspect_class(a)), "16:9");
    }
    EXPECT_EQ(aspect_class(-1), AspectClass::NotAvailable);
    EXPECT_EQ(aspect_class(-2), AspectClass::FromString);
    EXPECT_STREQ(aspect_fixed_text(AspectClass::NotAvailable), "");
    EXPECT_STREQ(aspect_fixed_text(AspectClass::FromString), "");
}

// Each newline is removed, not just the last, so "576i\n50\n" joins to 576i50. A carriage return
// stays in the text.
TEST(VideoInfoMode, FileContents) {
    struct Case {
        std::string content;
        const char *text;
    } cases[] = {
        {"1080i50\n", "1080i50"},
        {"576i\n50\n", "576i50"},
        {"720p50", "720p50"},
        {"", ""},
        {"\n", ""},
        {"\n\n", ""},
        {"1080p\n", "1080p"},
        {"1080p\r\n", "1080p\r"},
        {"a\nb\nc", "abc"},
        {"2160p50\n\n", "2160p50"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(video_mode_text(c.content), c.text) << '"' << c.content << '"';
}

}  // namespace
