// The host language's arithmetic as the pure functions compute it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/pynum.hpp"

using kiv::Num;

namespace {

void expect_int(Num n, long long v) {
    EXPECT_TRUE(n.is_int);
    EXPECT_EQ(n.i, v);
}

// NaN is unequal even to itself, so an expected NaN needs its own test.
void expect_float(Num n, double v) {
    EXPECT_FALSE(n.is_int);
    if (std::isnan(v))
        EXPECT_TRUE(std::isnan(n.f));
    else
        EXPECT_DOUBLE_EQ(n.f, v);
}

}  // namespace

// Quotient and remainder fit together as a = q * b + r, with r taking the sign of the divisor: -7
// = -4 * 2 + 1. C++ division would give -3 and -1 here.
TEST(PyNum, FloorDivisionAndModuloRoundTowardsNegativeInfinity) {
    struct Case { long long a, b, q, r; };
    for (Case c : {Case{7, 2, 3, 1}, Case{-7, 2, -4, 1}, Case{7, -2, -4, -1}, Case{-7, -2, 3, -1},
                   Case{-1000, 1000, -1, 0}, Case{-1, 1000, -1, 999}, Case{59, 60, 0, 59}}) {
        expect_int(kiv::floordiv(Num(c.a), Num(c.b)), c.q);
        expect_int(kiv::mod(Num(c.a), Num(c.b)), c.r);
    }
    // One float operand makes the result a float: -7.5 / 2 is -3.75, floored to -4.0, which leaves
    // 0.5.
    expect_float(kiv::floordiv(Num(-7.5), Num(2)), -4.0);
    expect_float(kiv::mod(Num(-7.5), Num(2)), 0.5);
    expect_float(kiv::mod(Num(7.5), Num(-2)), -0.5);
}

TEST(PyNum, TrueDivisionIsAlwaysFractional) {
    expect_float(Num(14400) / Num(4), 3600.0);
    expect_float(Num(1) / Num(3), 1.0 / 3.0);
    EXPECT_THROW(Num(1) / Num(0), kiv::ZeroDivision);
    EXPECT_THROW(kiv::floordiv(Num(1), Num(0)), kiv::ZeroDivision);
    EXPECT_THROW(kiv::mod(Num(1.0), Num(0.0)), kiv::ZeroDivision);
}

// Unlike floordiv, this drops the fraction: -2.5 becomes -2, not -3. NaN and infinity have no
// whole value and raise different exception types.
TEST(PyNum, IntTruncatesTowardsZero) {
    expect_int(kiv::trunc_int(Num(-2.5)), -2);
    expect_int(kiv::trunc_int(Num(2.9)), 2);
    expect_int(kiv::trunc_int(Num(900)), 900);
    EXPECT_THROW(kiv::trunc_int(Num(std::nan(""))), std::invalid_argument);
    EXPECT_THROW(kiv::trunc_int(Num(std::numeric_limits<double>::infinity())), std::overflow_error);
}

// Both failing cases would give 2^63, one more than long long can hold.
TEST(PyNum, WholeNumbersStayWholeAndDoNotWrap) {
    expect_int(Num(2) * Num(240) * Num(60), 28800);
    expect_float(Num(2) * Num(1.5), 3.0);
    EXPECT_THROW(Num(std::numeric_limits<long long>::max()) + Num(1), std::overflow_error);
    EXPECT_THROW(Num(std::numeric_limits<long long>::min()) * Num(-1), std::overflow_error);
}

// Only != is true for NaN. Between a whole number and a float, the value decides and not the kind.
TEST(PyNum, NaNComparesFalseEveryWay) {
    Num nan(std::nan(""));
    EXPECT_FALSE(nan < Num(1));
    EXPECT_FALSE(nan > Num(1));
    EXPECT_FALSE(nan <= Num(1));
    EXPECT_FALSE(nan >= Num(1));
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_TRUE(Num(1) <= Num(1.0));
    EXPECT_TRUE(Num(2) >= Num(1.5));
}
