// runtime_edit_format_test.cpp - the edit-list writer: Ew.d, Fw.d, Iw.m and
// Aw editing, texts and nX, groups, slashes and reversion, against lines
// written by gfortran from the same edit lists and values; the correct
// rounding of the digits against the C library; program errors.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

// Denormal values must reach the writer as they are, whatever another test
// of this program did to the floating-point environment.
class DefaultFloatEnv {
 public:
  // Saves the caller's environment first so the destructor can put it back, then installs the
  // default one, in which denormal values are kept rather than flushed. Without it, a value like
  // 5e-324 could reach the writer as zero and its row would fail.
  DefaultFloatEnv() {
    std::fegetenv(&saved_);
    std::fesetenv(FE_DFL_ENV);
  }
  // Restores the saved environment when the guard leaves scope, so a test that creates one leaves
  // later tests in the state it found.
  ~DefaultFloatEnv() { std::fesetenv(&saved_); }

 private:
  // Filled by the constructor; the destructor relies on it holding the environment from before
  // FE_DFL_ENV was installed.
  std::fenv_t saved_;
};

// One row: the edit list, the value written as real*8, and the whole line expected, blanks
// included, with no brackets around it.
struct Real8Case {
  const char* fmt;
  double value;
  const char* expected;
};
struct Real4Case {
  const char* fmt;
  float value;
  const char* expected;
};

// Lines written by gfortran 12 with WRITE(*,'("[",Ew.d,"]")') value.
// gfortran writes a negative zero as "-.000000E+00"; this program writes
// it without sign (tested separately below), so no negative zero is here.
const Real8Case kReal8Exp[] = {
      {"(E12.6)", 1.0, "0.100000E+01"},
      {"(E12.6)", 123.456, "0.123456E+03"},
      {"(E12.6)", 0.1, "0.100000E+00"},
      {"(E12.6)", 3.14159265358979, "0.314159E+01"},
      {"(E12.6)", -1.0, "-.100000E+01"},
      {"(E12.6)", -123.456, "-.123456E+03"},
      {"(E12.6)", -0.001234, "-.123400E-02"},
      {"(E12.6)", 1e-30, "0.100000E-29"},
      {"(E12.6)", 2.2250738585072014e-308, "0.222507-307"},
      {"(E12.6)", 1e-5, "0.100000E-04"},
      {"(E12.6)", 1e30, "0.100000E+31"},
      {"(E12.6)", 1.7976931348623157e308, "0.179769+309"},
      {"(E12.6)", 9.99996, "0.999996E+01"},
      {"(E12.6)", 0.99999995, "0.100000E+01"},
      {"(E12.6)", 9.99999996e99, "0.100000+101"},
      {"(E12.6)", 999999.5, "0.100000E+07"},
      {"(E12.6)", 0.125, "0.125000E+00"},
      {"(E12.6)", 0.375, "0.375000E+00"},
      {"(E12.6)", 1e100, "0.100000+101"},
      {"(E12.6)", 1e-100, "0.100000E-99"},
      {"(E12.6)", 1e-120, "0.100000-119"},
      {"(E12.6)", 1e300, "0.100000+301"},
      {"(E12.6)", -1e-200, "-.100000-199"},
      {"(E12.6)", -9.99996, "-.999996E+01"},
      {"(E12.6)", 0.0, "0.000000E+00"},
      {"(E12.6)", 5e-324, "0.494066-323"},
      {"(E12.6)", -0.15, "-.150000E+00"},
      {"(E12.6)", 12345.675, "0.123457E+05"},
      {"(E12.6)", 0.999999949999, "0.100000E+01"},
      {"(E12.6)", 9.9995, "0.999950E+01"},
      {"(E10.4)", 1.0, "0.1000E+01"},
      {"(E10.4)", 123.456, "0.1235E+03"},
      {"(E10.4)", 0.1, "0.1000E+00"},
      {"(E10.4)", 3.14159265358979, "0.3142E+01"},
      {"(E10.4)", -1.0, "-.1000E+01"},
      {"(E10.4)", -123.456, "-.1235E+03"},
      {"(E10.4)", -0.001234, "-.1234E-02"},
      {"(E10.4)", 1e-30, "0.1000E-29"},
      {"(E10.4)", 2.2250738585072014e-308, "0.2225-307"},
      {"(E10.4)", 1e-5, "0.1000E-04"},
      {"(E10.4)", 1e30, "0.1000E+31"},
      {"(E10.4)", 1.7976931348623157e308, "0.1798+309"},
      {"(E10.4)", 9.99996, "0.1000E+02"},
      {"(E10.4)", 0.99999995, "0.1000E+01"},
      {"(E10.4)", 9.99999996e99, "0.1000+101"},
      {"(E10.4)", 999999.5, "0.1000E+07"},
      {"(E10.4)", 0.125, "0.1250E+00"},
      {"(E10.4)", 0.375, "0.3750E+00"},
      {"(E10.4)", 1e100, "0.1000+101"},
      {"(E10.4)", 1e-100, "0.1000E-99"},
      {"(E10.4)", 1e-120, "0.1000-119"},
      {"(E10.4)", 1e300, "0.1000+301"},
      {"(E10.4)", -1e-200, "-.1000-199"},
      {"(E10.4)", -9.99996, "-.1000E+02"},
      {"(E10.4)", 0.0, "0.0000E+00"},
      {"(E10.4)", 5e-324, "0.4941-323"},
      {"(E10.4)", -0.15, "-.1500E+00"},
      {"(E10.4)", 12345.675, "0.1235E+05"},
      {"(E10.4)", 0.999999949999, "0.1000E+01"},
      {"(E10.4)", 9.9995, "0.9999E+01"},
      {"(E12.4)", 1.0, "  0.1000E+01"},
      {"(E12.4)", 123.456, "  0.1235E+03"},
      {"(E12.4)", 0.1, "  0.1000E+00"},
      {"(E12.4)", 3.14159265358979, "  0.3142E+01"},
      {"(E12.4)", -1.0, " -0.1000E+01"},
      {"(E12.4)", -123.456, " -0.1235E+03"},
      {"(E12.4)", -0.001234, " -0.1234E-02"},
      {"(E12.4)", 1e-30, "  0.1000E-29"},
      {"(E12.4)", 2.2250738585072014e-308, "  0.2225-307"},
      {"(E12.4)", 1e-5, "  0.1000E-04"},
      {"(E12.4)", 1e30, "  0.1000E+31"},
      {"(E12.4)", 1.7976931348623157e308, "  0.1798+309"},
      {"(E12.4)", 9.99996, "  0.1000E+02"},
      {"(E12.4)", 0.99999995, "  0.1000E+01"},
      {"(E12.4)", 9.99999996e99, "  0.1000+101"},
      {"(E12.4)", 999999.5, "  0.1000E+07"},
      {"(E12.4)", 0.125, "  0.1250E+00"},
      {"(E12.4)", 0.375, "  0.3750E+00"},
      {"(E12.4)", 1e100, "  0.1000+101"},
      {"(E12.4)", 1e-100, "  0.1000E-99"},
      {"(E12.4)", 1e-120, "  0.1000-119"},
      {"(E12.4)", 1e300, "  0.1000+301"},
      {"(E12.4)", -1e-200, " -0.1000-199"},
      {"(E12.4)", -9.99996, " -0.1000E+02"},
      {"(E12.4)", 0.0, "  0.0000E+00"},
      {"(E12.4)", 5e-324, "  0.4941-323"},
      {"(E12.4)", -0.15, " -0.1500E+00"},
      {"(E12.4)", 12345.675, "  0.1235E+05"},
      {"(E12.4)", 0.999999949999, "  0.1000E+01"},
      {"(E12.4)", 9.9995, "  0.9999E+01"},
      {"(E16.8)", 1.0, "  0.10000000E+01"},
      {"(E16.8)", 123.456, "  0.12345600E+03"},
      {"(E16.8)", 0.1, "  0.10000000E+00"},
      {"(E16.8)", 3.14159265358979, "  0.31415927E+01"},
      {"(E16.8)", -1.0, " -0.10000000E+01"},
      {"(E16.8)", -123.456, " -0.12345600E+03"},
      {"(E16.8)", -0.001234, " -0.12340000E-02"},
      {"(E16.8)", 1e-30, "  0.10000000E-29"},
      {"(E16.8)", 2.2250738585072014e-308, "  0.22250739-307"},
      {"(E16.8)", 1e-5, "  0.10000000E-04"},
      {"(E16.8)", 1e30, "  0.10000000E+31"},
      {"(E16.8)", 1.7976931348623157e308, "  0.17976931+309"},
      {"(E16.8)", 9.99996, "  0.99999600E+01"},
      {"(E16.8)", 0.99999995, "  0.99999995E+00"},
      {"(E16.8)", 9.99999996e99, "  0.10000000+101"},
      {"(E16.8)", 999999.5, "  0.99999950E+06"},
      {"(E16.8)", 0.125, "  0.12500000E+00"},
      {"(E16.8)", 0.375, "  0.37500000E+00"},
      {"(E16.8)", 1e100, "  0.10000000+101"},
      {"(E16.8)", 1e-100, "  0.10000000E-99"},
      {"(E16.8)", 1e-120, "  0.10000000-119"},
      {"(E16.8)", 1e300, "  0.10000000+301"},
      {"(E16.8)", -1e-200, " -0.10000000-199"},
      {"(E16.8)", -9.99996, " -0.99999600E+01"},
      {"(E16.8)", 0.0, "  0.00000000E+00"},
      {"(E16.8)", 5e-324, "  0.49406565-323"},
      {"(E16.8)", -0.15, " -0.15000000E+00"},
      {"(E16.8)", 12345.675, "  0.12345675E+05"},
      {"(E16.8)", 0.999999949999, "  0.99999995E+00"},
      {"(E16.8)", 9.9995, "  0.99995000E+01"},
};

const Real4Case kReal4Exp[] = {
      {"(E12.6)", 1.0f, "0.100000E+01"},
      {"(E12.6)", 123.456f, "0.123456E+03"},
      {"(E12.6)", 0.1f, "0.100000E+00"},
      {"(E12.6)", 3.14159265f, "0.314159E+01"},
      {"(E12.6)", -1.0f, "-.100000E+01"},
      {"(E12.6)", -123.456f, "-.123456E+03"},
      {"(E12.6)", -0.001234f, "-.123400E-02"},
      {"(E12.6)", 1e-30f, "0.100000E-29"},
      {"(E12.6)", 1.17549435e-38f, "0.117549E-37"},
      {"(E12.6)", 1e-5f, "0.100000E-04"},
      {"(E12.6)", 1e30f, "0.100000E+31"},
      {"(E12.6)", 3.40282347e38f, "0.340282E+39"},
      {"(E12.6)", 9.99996f, "0.999996E+01"},
      {"(E12.6)", 0.99999995f, "0.100000E+01"},
      {"(E12.6)", 999999.5f, "0.100000E+07"},
      {"(E12.6)", 0.125f, "0.125000E+00"},
      {"(E12.6)", 0.375f, "0.375000E+00"},
      {"(E12.6)", -9.99996f, "-.999996E+01"},
      {"(E12.6)", 0.0f, "0.000000E+00"},
      {"(E12.6)", 1e-40f, "0.999995E-40"},
      {"(E12.6)", -0.15f, "-.150000E+00"},
      {"(E12.6)", 12345.675f, "0.123457E+05"},
      {"(E12.6)", 9.9995f, "0.999950E+01"},
      {"(E12.6)", 0.33333334f, "0.333333E+00"},
      {"(E10.4)", 1.0f, "0.1000E+01"},
      {"(E10.4)", 123.456f, "0.1235E+03"},
      {"(E10.4)", 0.1f, "0.1000E+00"},
      {"(E10.4)", 3.14159265f, "0.3142E+01"},
      {"(E10.4)", -1.0f, "-.1000E+01"},
      {"(E10.4)", -123.456f, "-.1235E+03"},
      {"(E10.4)", -0.001234f, "-.1234E-02"},
      {"(E10.4)", 1e-30f, "0.1000E-29"},
      {"(E10.4)", 1.17549435e-38f, "0.1175E-37"},
      {"(E10.4)", 1e-5f, "0.1000E-04"},
      {"(E10.4)", 1e30f, "0.1000E+31"},
      {"(E10.4)", 3.40282347e38f, "0.3403E+39"},
      {"(E10.4)", 9.99996f, "0.1000E+02"},
      {"(E10.4)", 0.99999995f, "0.1000E+01"},
      {"(E10.4)", 999999.5f, "0.1000E+07"},
      {"(E10.4)", 0.125f, "0.1250E+00"},
      {"(E10.4)", 0.375f, "0.3750E+00"},
      {"(E10.4)", -9.99996f, "-.1000E+02"},
      {"(E10.4)", 0.0f, "0.0000E+00"},
      {"(E10.4)", 1e-40f, "0.1000E-39"},
      {"(E10.4)", -0.15f, "-.1500E+00"},
      {"(E10.4)", 12345.675f, "0.1235E+05"},
      {"(E10.4)", 9.9995f, "0.1000E+02"},
      {"(E10.4)", 0.33333334f, "0.3333E+00"},
      {"(E12.4)", 1.0f, "  0.1000E+01"},
      {"(E12.4)", 123.456f, "  0.1235E+03"},
      {"(E12.4)", 0.1f, "  0.1000E+00"},
      {"(E12.4)", 3.14159265f, "  0.3142E+01"},
      {"(E12.4)", -1.0f, " -0.1000E+01"},
      {"(E12.4)", -123.456f, " -0.1235E+03"},
      {"(E12.4)", -0.001234f, " -0.1234E-02"},
      {"(E12.4)", 1e-30f, "  0.1000E-29"},
      {"(E12.4)", 1.17549435e-38f, "  0.1175E-37"},
      {"(E12.4)", 1e-5f, "  0.1000E-04"},
      {"(E12.4)", 1e30f, "  0.1000E+31"},
      {"(E12.4)", 3.40282347e38f, "  0.3403E+39"},
      {"(E12.4)", 9.99996f, "  0.1000E+02"},
      {"(E12.4)", 0.99999995f, "  0.1000E+01"},
      {"(E12.4)", 999999.5f, "  0.1000E+07"},
      {"(E12.4)", 0.125f, "  0.1250E+00"},
      {"(E12.4)", 0.375f, "  0.3750E+00"},
      {"(E12.4)", -9.99996f, " -0.1000E+02"},
      {"(E12.4)", 0.0f, "  0.0000E+00"},
      {"(E12.4)", 1e-40f, "  0.1000E-39"},
      {"(E12.4)", -0.15f, " -0.1500E+00"},
      {"(E12.4)", 12345.675f, "  0.1235E+05"},
      {"(E12.4)", 9.9995f, "  0.1000E+02"},
      {"(E12.4)", 0.33333334f, "  0.3333E+00"},
      {"(E16.8)", 1.0f, "  0.10000000E+01"},
      {"(E16.8)", 123.456f, "  0.12345600E+03"},
      {"(E16.8)", 0.1f, "  0.10000000E+00"},
      {"(E16.8)", 3.14159265f, "  0.31415927E+01"},
      {"(E16.8)", -1.0f, " -0.10000000E+01"},
      {"(E16.8)", -123.456f, " -0.12345600E+03"},
      {"(E16.8)", -0.001234f, " -0.12340000E-02"},
      {"(E16.8)", 1e-30f, "  0.10000000E-29"},
      {"(E16.8)", 1.17549435e-38f, "  0.11754944E-37"},
      {"(E16.8)", 1e-5f, "  0.99999997E-05"},
      {"(E16.8)", 1e30f, "  0.10000000E+31"},
      {"(E16.8)", 3.40282347e38f, "  0.34028235E+39"},
      {"(E16.8)", 9.99996f, "  0.99999599E+01"},
      {"(E16.8)", 0.99999995f, "  0.99999994E+00"},
      {"(E16.8)", 999999.5f, "  0.99999950E+06"},
      {"(E16.8)", 0.125f, "  0.12500000E+00"},
      {"(E16.8)", 0.375f, "  0.37500000E+00"},
      {"(E16.8)", -9.99996f, " -0.99999599E+01"},
      {"(E16.8)", 0.0f, "  0.00000000E+00"},
      {"(E16.8)", 1e-40f, "  0.99999461E-40"},
      {"(E16.8)", -0.15f, " -0.15000001E+00"},
      {"(E16.8)", 12345.675f, "  0.12345675E+05"},
      {"(E16.8)", 9.9995f, "  0.99995003E+01"},
      {"(E16.8)", 0.33333334f, "  0.33333334E+00"},
};

// The rows show the width rules. In E12.6 a negative value has no room for the leading 0 (1 sign +
// 1 point + 6 digits + 4 exponent columns = 12), so -1.0 gives -.100000E+01, while E12.4 has two
// spare columns and writes " -0.1000E+01". An exponent beyond 99 drops the letter to stay in four
// columns, as in 0.179769+309.
TEST(EditFormatExp, Real8MatchesGfortran) {
  // Needed because the table holds subnormals such as 5e-324, whose digits 0.494066-323 appear
  // only if the value is not flushed to zero.
  DefaultFloatEnv env;
  // The streamed edit list and value name the failing row, since EXPECT lets the loop report every
  // mismatch rather than stopping at the first.
  for (const auto& c : kReal8Exp) EXPECT_EQ(rt::format(c.fmt, c.value), c.expected) << c.fmt << " " << c.value;
}

// Same check over the float table; the float overload must be chosen so the digits come from the
// float's own value.
TEST(EditFormatExp, Real4MatchesGfortran) {
  DefaultFloatEnv env;
  for (const auto& c : kReal4Exp) EXPECT_EQ(rt::format(c.fmt, c.value), c.expected) << c.fmt << " " << c.value;
}

// A real*4 is edited from its own value, not from a double rounded
// again: 0.1f is 0.100000001490116..., so 9 digits show its tail.
TEST(EditFormatExp, Real4EditedFromItsExactValue) {
  // Width 16 is 1 blank + "0." + 9 digits + 4 exponent columns. The ninth digit is where the
  // float's tail (...01490116) rounds to 1, while the double 0.1 still has 0 there.
  EXPECT_EQ(rt::format("(E16.9)", 0.1f), " 0.100000001E+00");
  EXPECT_EQ(rt::format("(E16.9)", 0.1), " 0.100000000E+00");
}

// Decisions of this program where gfortran writes otherwise.
TEST(EditFormatExp, NegativeZeroHasNoSign) {
  EXPECT_EQ(rt::format("(E12.6)", -0.0), "0.000000E+00");   // gfortran: "-.000000E+00"
  EXPECT_EQ(rt::format("(E10.4)", -0.0f), "0.0000E+00");    // gfortran: "-.0000E+00"
  // The F form keeps the same rule: -0.0 in F5.2 gives " 0.00". By contrast, -0.001 keeps its
  // minus as "-0.00" in FixedIntegerAndText, because that value is not zero.
  EXPECT_EQ(rt::format("(F5.2)", -0.0), " 0.00");           // gfortran: "-0.00"
}

// Digits are the exact binary value correctly rounded, ties to even: the C
// library's %e does the same, so random values of every magnitude must
// give the same digits and exponent.
TEST(EditFormatExp, DigitsAgreeWithCLibrary) {
  // The random bit patterns include subnormals, so the default environment is needed to keep them
  // from being flushed before both the writer and %e see them.
  DefaultFloatEnv env;
  // A fixed seed makes each run draw the same 20000 patterns, so a failure can be reproduced from
  // the value and d shown.
  std::mt19937_64 gen(12345);
  std::uniform_int_distribution<std::uint64_t> bits;
  char buf[64];
  for (int i = 0; i < 20000; ++i) {
    double v;
    // Copying random bits into a double spreads the values over every exponent, subnormals
    // included, instead of clustering them near 1 as a uniform real distribution would.
    std::uint64_t b = bits(gen);
    std::memcpy(&v, &b, sizeof v);
    // Infinities and NaNs are written as words, and zero has no exponent %e could agree on, so
    // these are left to other tests.
    if (!std::isfinite(v) || v == 0) continue;
    // d runs through 1 to 17, 17 being enough significant digits to tell any two doubles apart, so
    // every length of rounding is exercised.
    const int d = 1 + i % 17;
    // Width 40 is never too narrow: the longest form is 1 sign + "0." + 17 digits + 4 exponent
    // columns = 24, so no row falls into asterisks.
    std::string got = rt::format("(E40." + std::to_string(d) + ")", v);
    // %.*e gives d.ddd e+xx with d digits; our form is 0.ddd with the
    // exponent one higher.
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(v));
    // %e of the absolute value starts with the leading digit, and its fraction digits follow the
    // point at buf[2]. For d = 1 the precision is 0 and %e writes no point, so only buf[0] is
    // taken.
    std::string digits(1, buf[0]);
    if (d > 1) digits += std::string(buf + 2, static_cast<std::size_t>(d - 1));
    // The exponent after 'e' belongs to the d.ddd form; moving the point left one place adds one,
    // so 1.234e+02 becomes 0.1234E+03.
    int e10 = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    char exp[16];
    // Matches the writer's four exponent columns: E and two digits up to 99, otherwise the sign
    // and three digits with no letter, so e10 = -307 gives "-307".
    if (std::abs(e10) <= 99) std::snprintf(exp, sizeof exp, "E%c%02d", e10 < 0 ? '-' : '+', std::abs(e10));
    else std::snprintf(exp, sizeof exp, "%c%03d", e10 < 0 ? '-' : '+', std::abs(e10));
    // The sign comes from v because %e was given fabs(v). A negative value keeps "0." after its
    // "-" here, since width 40 leaves room for the zero.
    std::string want = std::string(v < 0 ? "-" : "") + "0." + digits + exp;
    // Pads on the left to 40 columns, as the writer right-aligns its fields.
    want = std::string(40 - want.size(), ' ') + want;
    // ASSERT stops the loop at the first mismatch instead of reporting up to 20000 of them.
    ASSERT_EQ(got, want) << v << " d=" << d;
  }
}

// In each case the even neighbour wins: 0.125 to two digits goes down to 0.12, 0.375 goes up to
// 0.38, and under F5.0 both 1.5 and 2.5 give 2.
TEST(EditFormatExp, TiesRoundToEven) {
  // 0.125 and 0.375 are exact binary values halfway between two results.
  EXPECT_EQ(rt::format("(E10.2)", 0.125), "  0.12E+00");
  EXPECT_EQ(rt::format("(E10.2)", 0.375), "  0.38E+00");
  // 0.25 to one digit lies halfway between 0.2 and 0.3, so it goes down to the even 0.2.
  EXPECT_EQ(rt::format("(E10.1)", 0.25), "   0.2E+00");
  EXPECT_EQ(rt::format("(F5.2)", 0.125), " 0.12");
  EXPECT_EQ(rt::format("(F5.0)", 2.5), "   2.");
  EXPECT_EQ(rt::format("(F5.0)", 1.5), "   2.");
}

// NaN and infinities, right-aligned; words shortened as gfortran does
// when the field is narrow (checked with gfortran for widths 1 to 10).
TEST(EditFormatExp, NonFiniteValues) {
  // The rows show the fallbacks by width. The full word is written when it fits, as Infinity in
  // E8.1. Otherwise Inf is used, as -Inf in E8.1 or Inf in E3.1. Otherwise the field is asterisks,
  // as for -Inf in E3.1 (which needs 4 columns) and for inf in E2.1.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* fmt;
    double v;
    const char* expected;
  } cases[] = {
      {"(E12.6)", inf, "    Infinity"}, {"(E12.6)", -inf, "   -Infinity"}, {"(E12.6)", nan, "         NaN"},
      {"(E2.1)", inf, "**"},              {"(E3.1)", inf, "Inf"},           {"(E3.1)", -inf, "***"},
      {"(E3.1)", nan, "NaN"},             {"(E4.1)", -inf, "-Inf"},         {"(E7.1)", inf, "    Inf"},
      {"(E8.1)", inf, "Infinity"},        {"(E8.1)", -inf, "    -Inf"},     {"(E9.2)", -inf, "-Infinity"},
      {"(F8.2)", nan, "     NaN"},        {"(F10.2)", -inf, " -Infinity"},  {"(F4.1)", inf, " Inf"},
  };
  // F fields behave like E fields here: the digit count d plays no part in how a word fits.
  for (const auto& c : cases) EXPECT_EQ(rt::format(c.fmt, c.v), c.expected) << c.fmt << " " << c.v;
  // A float infinity takes the same form as a double one.
  EXPECT_EQ(rt::format("(E12.6)", std::numeric_limits<float>::infinity()), "    Infinity");
}

// Fixed form, integers and texts (expected lines from gfortran).
TEST(EditFormatFields, FixedIntegerAndText) {
  // Each got is computed when the array is built, and one call writes several fields. In F3.2, 0.5
  // becomes .50 without its leading zero, but -0.5 needs 4 columns and 1.0 needs 1.00, so both
  // become asterisks. I3.0 writes a zero as blanks only. A3 keeps the first 3 characters of
  // abcdef, and A6 right-aligns xy in 6.
  struct Case {
    std::string got;
    const char* expected;
  } cases[] = {
      {rt::format("(5(\"[\",F5.2,\"]\"))", 0.5, -0.5, -0.001, 0.125, 2.675), "[ 0.50][-0.50][-0.00][ 0.12][ 2.67]"},
      {rt::format("(4(\"[\",F4.2,\"]\"))", 0.5, -0.5, -0.001, 0.375), "[0.50][-.50][-.00][0.38]"},
      {rt::format("(3(\"[\",F3.2,\"]\"))", 0.5, -0.5, 1.0), "[.50][***][***]"},
      {rt::format("(5(\"[\",F5.0,\"]\"))", 0.5, -0.5, 1.5, 2.5, 123456.0), "[   0.][  -0.][   2.][   2.][*****]"},
      {rt::format("(5(\"[\",F2.0,\"]\"))", 0.4, -0.4, 1.0, 0.0, 9.6), "[0.][**][1.][0.][**]"},
      {rt::format("(3F9.3)", 12345.678, 123456.789f, -1234.5678), "12345.678*********-1234.568"},
      {rt::format("(F8.3)", 1e300), "********"},
      {rt::format("(5(\"[\",F0.2,\"]\"))", 7.0, -7.0, 0.0, 0.5, -0.5), "[7.00][-7.00][.00][.50][-.50]"},
      {rt::format("(F10.3)", 3.14159265f), "     3.142"},
      {rt::format("(5(\"[\",I5.3,\"]\"))", 7, -7, 0, 12345, -1234), "[  007][ -007][  000][12345][-1234]"},
      {rt::format("(5(\"[\",I3.0,\"]\"))", 7, -7, 0, 123, -12), "[  7][ -7][   ][123][-12]"},
      {rt::format("(5(\"[\",I0,\"]\"))", 7, -7, 0, 123, -12), "[7][-7][0][123][-12]"},
      {rt::format("(4I3)", 999, 1000, -99, -100), "999***-99***"},
      {rt::format("(I8)", -2147483647 - 1), "********"},
      {rt::format("(I12)", -2147483647 - 1), " -2147483648"},
      {rt::format("(A,A3,A6,A)", "abc", "abcdef", "xy", ""), "abcabc    xy"},
      {rt::format("(2X,A12,'|')", "Layer"), "         Layer|"},
      {rt::format("(5X,'It''s',1X,\"say \"\"hi\"\"\",I3)", 5), "     It's say \"hi\"  5"},
      {rt::format("(a,i4,e12.6,f6.2)", "x", 12, 1.5, 2.25), "x  120.150000E+01  2.25"},
  };
  // The rows need the exact line, blanks included. F9.3 shows an overflowing field leaving its
  // neighbours as they are: 123456.789f needs 10 columns and becomes nine asterisks between the
  // other two numbers.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// Layout of lines: groups, repeat counts, slashes, reversion and the end
// of a write (expected lines from gfortran).
TEST(EditFormatLayout, GroupsSlashesAndReversion) {
  // The five values bring a three-digit exponent (1e120) and rounding at the sixth digit (9.99996)
  // into grouped fields.
  const std::vector<double> five = {1.0, -2.5, 3e-5, 1e120, 9.99996};
  // Seven items make the lists run out partway through a pass, which exercises reversion: (3I5)
  // writes three per line and ends after 7 on a third line.
  const std::vector<int> seven = {1, 2, 3, 4, 5, 6, 7};
  struct Case {
    std::string got;
    const char* expected;
  } cases[] = {
      // The list outlasted by the items: new line from the last group.
      {rt::format("10(5X,E12.6,2X)", five),
       "     0.100000E+01       -.250000E+01       0.300000E-04       0.100000+121       0.999996E+01"},
      {rt::format("(2(5X,E12.6,2X))", five),
       "     0.100000E+01       -.250000E+01\n     0.300000E-04       0.100000+121\n     0.999996E+01"},
      {rt::format("(3I5)", seven), "    1    2    3\n    4    5    6\n    7"},
      {rt::format("(1X,'Row',2(I3),'|')", seven), " Row  1  2|\n  3  4|\n  5  6|\n  7"},
      {rt::format("('Head',I4,2(I3,'.'),' tail',I2)", seven), "Head   1  2.  3. tail 4\n  5.  6. tail 7"},
      {rt::format("(I2,3(1X,2I2))", seven), " 1  2 3  4 5  6 7"},
      {rt::format("(I2,(1X,2I2),'#')", seven), " 1  2 3#\n  4 5#\n  6 7#"},
      // Slashes: a list that begins with one starts with an empty line.
      {rt::format("(/5X,A)", "Title"), "\n     Title"},
      {rt::format("(//I3)", 4), "\n\n  4"},
      {rt::format("(I5/)", 3), "    3\n"},
      {rt::format("(I3,2/I3)", 1, 2), "  1\n\n  2"},
      // No items: texts before the first data descriptor, at least a line.
      {rt::format("(5X,'Total:',I5,' end')"), "     Total:"},
      {rt::format("('a'/'b'/F5.1)"), "a\nb\n"},
      {rt::format("()"), ""},
      {rt::format("(5X)"), ""},
      {rt::format("(I5)"), ""},
      // The output ends at the first data descriptor without an item.
      {rt::format("(I3,' x',I3,' y')", 1), "  1 x"},
      {rt::format("(I3,' x')", 1), "  1 x"},
      {rt::format("(3(I2,'x'))", 1), " 1x"},
      // nX writes its blanks only when something follows on the line.
      {rt::format("(5X,'a',5X)"), "     a"},
      {rt::format("(I5,5X)", 3), "    3"},
      {rt::format("(I5,5X,'b')", 3), "    3     b"},
      // Outer parentheses are optional, blanks and lower case are allowed.
      {rt::format("5X, A6, 2(1X, i2)", "ab", 1, 2), "         ab  1  2"},
      {rt::format("( 6X, I4, 6X, A20, 5(5X, E12.6))", 3, "name", 1.0, 2.0),
       "         3                      name     0.100000E+01     0.200000E+01"},
  };
  // Reversion goes back to the last top-level group, with its repeat count. In
  // (1X,'Row',2(I3),'|') only the first line has Row, and later lines restart at 2(I3). The write
  // stops before '|' because after item 7 the next I3 has no item.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(EditFormatLayout, ArraysAreItemsInOrder) {
  std::vector<float> f = {1.5f, 2.5f};
  std::vector<std::string> t = {"a ", "bb"};  // character*2
  std::vector<int> empty;
  // Each array gives its elements as separate items in order. The two floats fill 2F5.1, and the
  // two texts fill 2A3 right-aligned as " a " and " bb". The empty span gives no item, so 4 goes
  // to I3.
  EXPECT_EQ(rt::format("(A,2F5.1,2A3,I3)", "x", f, t, std::span<const int>(empty), 4), "x  1.5  2.5 a  bb  4");
}

// A buffer refilled with another list at the same address is parsed anew.
TEST(EditFormatLayout, CacheFollowsTheTextNotTheAddress) {
  // Uses the same buffer and address with different text. A parser that reused its result by
  // address would write the second 7 with I4 as "   7" instead of " 7".
  char buf[16];
  std::snprintf(buf, sizeof buf, "(I4)");
  EXPECT_EQ(rt::format(std::string_view(buf), 7), "   7");
  std::snprintf(buf, sizeof buf, "(I2)");
  EXPECT_EQ(rt::format(std::string_view(buf), 7), " 7");
}

using EditFormatDeathTest = ::testing::Test;

TEST_F(EditFormatDeathTest, ProgramErrorsAbort) {
  // The threadsafe style re-runs the test binary for each death statement instead of forking the
  // current process as it is.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The message is a regular expression, so the * of real*8 is escaped.
  EXPECT_DEATH(rt::format("(I5)", 1.5), "I descriptor given a real\\*8 item");
  EXPECT_DEATH(rt::format("(E12.6)", 3), "E descriptor given an integer item");
  EXPECT_DEATH(rt::format("(A)", 2.0f), "A descriptor given a real\\*4 item");
  EXPECT_DEATH(rt::format("(F8.3)", "x"), "F descriptor given a text item");
  // Q is not a descriptor the parser accepts, so the list is refused as a whole.
  EXPECT_DEATH(rt::format("(5X,Q3)", 1), "does not parse");
  // An unclosed parenthesis, then an unclosed quote, then E without its digit count: each fails to
  // parse.
  EXPECT_DEATH(rt::format("(I5", 1), "does not parse");
  EXPECT_DEATH(rt::format("('abc)", 1), "does not parse");
  EXPECT_DEATH(rt::format("(E12)", 1.0), "does not parse");
  // An item with no data descriptor anywhere in the list is a program error. A list with no items,
  // by contrast, just writes its texts.
  EXPECT_DEATH(rt::format("('no data')", 1), "no data descriptor");
  // The first item uses I3; reversion then goes to the group ('x'), which holds no data
  // descriptor, so the second item has nowhere to go.
  EXPECT_DEATH(rt::format("(I3,('x'))", 1, 2), "no data descriptor");
}

}  // namespace
