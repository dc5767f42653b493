// A number with the host language's arithmetic: a whole number or a float,
// `/` always fractional, `//` and `%` rounding towards negative infinity,
// int() truncating towards zero. Used by the pure geometry and time
// functions, which therefore give exactly the values (and types) the host
// language would. No Python object is involved here.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kiv {

// Raised where the host language raises ZeroDivisionError; the module
// translates it into that exception.
struct ZeroDivision : std::runtime_error {
    explicit ZeroDivision(const char *m) : std::runtime_error(m) {}
};

struct Num {
    bool is_int = true;
    long long i = 0;
    double f = 0.0;

    constexpr Num() = default;
    constexpr Num(int v) : is_int(true), i(v) {}
    constexpr Num(long v) : is_int(true), i(v) {}
    constexpr Num(long long v) : is_int(true), i(v) {}
    constexpr Num(double v) : is_int(false), f(v) {}

    static constexpr Num I(long long v) { return Num(v); }
    static constexpr Num F(double v) { return Num(v); }

    double d() const { return is_int ? static_cast<double>(i) : f; }
    bool zero() const { return is_int ? i == 0 : f == 0.0; }
};

namespace detail {
inline long long add_ll(long long a, long long b) {
    long long r;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("integer result too large");
    return r;
}
inline long long sub_ll(long long a, long long b) {
    long long r;
    if (__builtin_sub_overflow(a, b, &r))
        throw std::overflow_error("integer result too large");
    return r;
}
inline long long mul_ll(long long a, long long b) {
    long long r;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("integer result too large");
    return r;
}
// Correctly rounded quotient of two whole numbers, as the host language's
// int / int gives it.
inline double int_truediv(long long a, long long b) {
    const long long lim = 1LL << 53;
    if (a > -lim && a < lim && b > -lim && b < lim)
        return static_cast<double>(a) / static_cast<double>(b);
    return static_cast<double>(static_cast<long double>(a) / static_cast<long double>(b));
}
}  // namespace detail

inline Num operator+(Num a, Num b) {
    if (a.is_int && b.is_int)
        return Num(detail::add_ll(a.i, b.i));
    return Num(a.d() + b.d());
}
inline Num operator-(Num a, Num b) {
    if (a.is_int && b.is_int)
        return Num(detail::sub_ll(a.i, b.i));
    return Num(a.d() - b.d());
}
inline Num operator-(Num a) {
    if (a.is_int)
        return Num(detail::sub_ll(0, a.i));
    return Num(-a.f);
}
inline Num operator*(Num a, Num b) {
    if (a.is_int && b.is_int)
        return Num(detail::mul_ll(a.i, b.i));
    return Num(a.d() * b.d());
}
// True division: always a float.
inline Num operator/(Num a, Num b) {
    if (b.zero())
        throw ZeroDivision(a.is_int && b.is_int ? "division by zero" : "float division by zero");
    if (a.is_int && b.is_int)
        return Num(detail::int_truediv(a.i, b.i));
    return Num(a.d() / b.d());
}
// Floor division, rounding towards negative infinity.
inline Num floordiv(Num a, Num b) {
    if (b.zero())
        throw ZeroDivision(a.is_int && b.is_int ? "integer division or modulo by zero"
                                                : "float floor division by zero");
    if (a.is_int && b.is_int) {
        if (a.i == LLONG_MIN && b.i == -1)
            throw std::overflow_error("integer result too large");
        long long q = a.i / b.i;
        if ((a.i % b.i != 0) && ((a.i < 0) != (b.i < 0)))
            --q;
        return Num(q);
    }
    double x = a.d(), y = b.d();
    double m = std::fmod(x, y);
    double q = (x - m) / y;
    if (m != 0.0 && ((y < 0) != (m < 0)))
        q -= 1.0;
    double fq;
    if (q != 0.0) {
        fq = std::floor(q);
        if (q - fq > 0.5)
            fq += 1.0;
    } else {
        fq = std::copysign(0.0, x / y);
    }
    return Num(fq);
}
// Modulo with the sign of the divisor.
inline Num mod(Num a, Num b) {
    if (b.zero())
        throw ZeroDivision(a.is_int && b.is_int ? "integer division or modulo by zero"
                                                : "float modulo");
    if (a.is_int && b.is_int) {
        if (b.i == -1)
            return Num(0LL);
        long long r = a.i % b.i;
        if (r != 0 && ((r < 0) != (b.i < 0)))
            r += b.i;
        return Num(r);
    }
    double x = a.d(), y = b.d();
    double m = std::fmod(x, y);
    if (m != 0.0) {
        if ((y < 0) != (m < 0))
            m += y;
    } else {
        m = std::copysign(0.0, y);
    }
    return Num(m);
}

// Comparisons by value, as the host language compares an int and a float.
inline bool num_lt(Num a, Num b) {
    if (a.is_int && b.is_int)
        return a.i < b.i;
    return a.d() < b.d();
}
inline bool num_le(Num a, Num b) {
    if (a.is_int && b.is_int)
        return a.i <= b.i;
    return a.d() <= b.d();
}
// Each comparison on its own, so that NaN compares false every way.
inline bool operator<(Num a, Num b) { return num_lt(a, b); }
inline bool operator>(Num a, Num b) { return num_lt(b, a); }
inline bool operator<=(Num a, Num b) { return num_le(a, b); }
inline bool operator>=(Num a, Num b) { return num_le(b, a); }
inline bool operator==(Num a, Num b) {
    if (a.is_int && b.is_int)
        return a.i == b.i;
    return a.d() == b.d();
}
inline bool operator!=(Num a, Num b) { return !(a == b); }

inline Num num_abs(Num a) { return num_lt(a, Num(0)) ? -a : a; }

// int(x): truncation towards zero.
inline Num trunc_int(Num a) {
    if (a.is_int)
        return a;
    if (std::isnan(a.f))
        throw std::invalid_argument("cannot convert float NaN to integer");
    if (std::isinf(a.f))
        throw std::overflow_error("cannot convert float infinity to integer");
    double t = std::trunc(a.f);
    if (t >= 9.2233720368547758e18 || t < -9.2233720368547758e18)
        throw std::overflow_error("integer result too large");
    return Num(static_cast<long long>(t));
}

}  // namespace kiv
