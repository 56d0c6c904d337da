// runtime_list_directed_test.cpp - list-directed output against lines
// written by gfortran's list-directed WRITE, and list-directed input:
// separators, repeat counts, null values, "/", conversions and errors,
// from texts and from the records of a unit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

// Same guard as in the edit-list tests: it saves the caller's environment and installs the default
// one for its scope, so subnormals read or written here are not flushed by a state another test
// left.
class DefaultFloatEnv {
 public:
  DefaultFloatEnv() {
    std::fegetenv(&saved_);
    std::fesetenv(FE_DFL_ENV);
  }
  // Puts back whatever environment the test found.
  ~DefaultFloatEnv() { std::fesetenv(&saved_); }

 private:
  // Set once in the constructor and read only by the destructor.
  std::fenv_t saved_;
};

// Each line as gfortran 12 writes it with WRITE(*,*) and the same items
// (real*4 items as REAL, real*8 as DOUBLE PRECISION).
TEST(ListWrite, MatchesGfortran) {
  DefaultFloatEnv env;  // 1e-40f and 2.5e-310 are subnormal
  // The rows show the list-directed widths. Integers take 12 columns. A real*4 takes 17 columns
  // with 9 significant digits, in F form from 0.1 up to below 1e9 with blanks where the exponent
  // would be, otherwise in E form: 1e8f is 100000000., 1e9f is 1.00000000E+09 and 0.099999994f is
  // 9.99999940E-02. A real*8 takes 17 digits and a three-digit exponent, switching to E at 1e17.
  struct Case {
    std::string got;
    const char* expected;
  } cases[] = {
      {rt::format_list(0), "           0"},
      {rt::format_list(1), "           1"},
      {rt::format_list(-1), "          -1"},
      {rt::format_list(42), "          42"},
      {rt::format_list(-42), "         -42"},
      {rt::format_list(2147483647), "  2147483647"},
      {rt::format_list(-2147483647), " -2147483647"},
      {rt::format_list(123456789), "   123456789"},
      {rt::format_list(1000000000), "  1000000000"},
      {rt::format_list(-2147483647 - 1), " -2147483648"},
      {rt::format_list(0.0f), "   0.00000000    "},
      {rt::format_list(1.0f), "   1.00000000    "},
      {rt::format_list(-1.0f), "  -1.00000000    "},
      {rt::format_list(1e-5f), "   9.99999975E-06"},
      {rt::format_list(1e15f), "   9.99999987E+14"},
      {rt::format_list(0.1f), "  0.100000001    "},
      {rt::format_list(123.456f), "   123.456001    "},
      {rt::format_list(3.14159265f), "   3.14159274    "},
      {rt::format_list(1e7f), "   10000000.0    "},
      {rt::format_list(1e8f), "   100000000.    "},
      {rt::format_list(1e9f), "   1.00000000E+09"},
      {rt::format_list(99999999.0f), "   100000000.    "},
      {rt::format_list(0.099999994f), "   9.99999940E-02"},
      {rt::format_list(1e38f), "   9.99999968E+37"},
      {rt::format_list(-2.5e-20f), "  -2.49999992E-20"},
      {rt::format_list(1e-40f), "   9.99994610E-41"},
      {rt::format_list(0.5f), "  0.500000000    "},
      {rt::format_list(12345678.0f), "   12345678.0    "},
      {rt::format_list(-0.001f), "  -1.00000005E-03"},
      {rt::format_list(6.02214076e23f), "   6.02214064E+23"},
      {rt::format_list(-7.25f), "  -7.25000000    "},
      {rt::format_list(100.0f), "   100.000000    "},
      {rt::format_list(0.2f), "  0.200000003    "},
      {rt::format_list(0.0), "   0.0000000000000000     "},
      {rt::format_list(1.0), "   1.0000000000000000     "},
      {rt::format_list(-1.0), "  -1.0000000000000000     "},
      {rt::format_list(1e-5), "   1.0000000000000001E-005"},
      {rt::format_list(1e15), "   1000000000000000.0     "},
      {rt::format_list(1e16), "   10000000000000000.     "},
      {rt::format_list(1e17), "   1.0000000000000000E+017"},
      {rt::format_list(0.1), "  0.10000000000000001     "},
      {rt::format_list(123.456), "   123.45600000000000     "},
      {rt::format_list(3.141592653589793), "   3.1415926535897931     "},
      {rt::format_list(0.6666666666666666), "  0.66666666666666663     "},
      {rt::format_list(1e-100), "   1.0000000000000000E-100"},
      {rt::format_list(-1e300), "  -1.0000000000000001E+300"},
      {rt::format_list(1.7976931348623157e308), "   1.7976931348623157E+308"},
      {rt::format_list(0.09999999999999999), "   9.9999999999999992E-002"},
      {rt::format_list(99999999999999984.0), "   99999999999999984.     "},
      {rt::format_list(2.5e-310), "   2.5000000000000171E-310"},
      {rt::format_list(-0.001), "  -1.0000000000000000E-003"},
      {rt::format_list(100.0), "   100.00000000000000     "},
      {rt::format_list(0.2), "  0.20000000000000001     "},
      {rt::format_list(-7.25), "  -7.2500000000000000     "},
      {rt::format_list(12345678.9), "   12345678.900000000     "},
      {rt::format_list("abc"), " abc"},
      {rt::format_list(" "), "  "},
      {rt::format_list("a b"), " a b"},
      {rt::format_list("abc", 1, 2.0f, "def", "ghi", 3.0, "x"), " abc           1   2.00000000     defghi   3.0000000000000000      x"},
      {rt::format_list(1, "a", 2), "           1 a           2"},
      {rt::format_list(1.0f, "a", 2.0, "b"), "   1.00000000     a   2.0000000000000000      b"},
      {rt::format_list("Time:", 1.5, "s"), " Time:   1.5000000000000000      s"},
      {rt::format_list(-3, -1.5f, -1.5), "          -3  -1.50000000      -1.5000000000000000     "},
      {rt::format_list("a", "b", " ", "c"), " ab c"},
      {rt::format_list(std::vector<int>{1, 2, 3}), "           1           2           3"},
      {rt::format_list(std::vector<float>{1.5f, -2.0f}, "z"), "   1.50000000      -2.00000000     z"},
      {rt::format_list(std::vector<double>{1.5, 1e20}), "   1.5000000000000000        1.0000000000000000E+020"},
  };
  // The text rows show the spacing rule. A text starts with one blank when it opens the line or
  // follows a number, and texts in a row are joined, so "def","ghi" give defghi and "a","b","
  // ","c" give " ab c".
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(ListWrite, SpecialValuesAndEmptyList) {
  // One infinity serves both the double and, cast, the float items.
  const double inf = std::numeric_limits<double>::infinity();
  // gfortran: NaN and infinities right-aligned in the whole field.
  EXPECT_EQ(rt::format_list(std::numeric_limits<double>::quiet_NaN(), -inf,
                            std::numeric_limits<float>::quiet_NaN(), static_cast<float>(-inf)),
            "                       NaN                 -Infinity              NaN        -Infinity");
  // A real*4 infinity fills the same 17 columns a real*4 number takes; the double NaN above fills
  // 26.
  EXPECT_EQ(rt::format_list(static_cast<float>(inf)), "         Infinity");
  // A write without items is an empty line (gfortran too).
  EXPECT_EQ(rt::format_list(), "");
  // A negative zero is written without sign (gfortran: "-0.00000000").
  EXPECT_EQ(rt::format_list(-0.0f, -0.0), "   0.00000000       0.0000000000000000     ");
  // Integers beyond integer*4 take the integer*8 width, as gfortran's.
  EXPECT_EQ(rt::format_list(9223372036854775807LL, 1), "  9223372036854775807           1");
  // In an integer*8 array even the element 1 takes 21 columns, so the width follows the element
  // type; the int 1 in the row above keeps 12.
  std::vector<std::int64_t> big = {9223372036854775807LL, 1};
  EXPECT_EQ(rt::format_list(std::span<const std::int64_t>(big)), "  9223372036854775807                    1");
}

// Values from random bit patterns (every magnitude, ties of F12.3 among
// the multiples of 1/8), written by gfortran list-directed and with
// "(E12.6,'|',E10.4,'|',E16.8,'|',F12.3,'|',F8.4)".  The same check was run
// offline on 400000 such values without a difference.
TEST(ListWrite, RandomValuesMatchGfortran) {
  // The values come from fixed bit patterns, and the default environment keeps any subnormal among
  // them as it is.
  DefaultFloatEnv env;
  // One edit list writes the same value five times, once per width. F8.4 overflows from 1000 up,
  // since 4914.0000 needs 9 columns, and tiny negatives keep their minus in F, as -0.000.
  const char* fmt = "(E12.6,\"|\",E10.4,\"|\",E16.8,\"|\",F12.3,\"|\",F8.4)";
  struct Case8 {
    std::uint64_t bits;
    const char* list;
    const char* edit;
  } cases8[] = {
      {0x79690975fbde15b0u, "   6.9346982451126944E+276", "0.693470+277|0.6935+277|  0.69346982+277|************|********"},
      {0x2a337357ae2cc59bu, "   2.1201840400810927E-105", "0.212018-104|0.2120-104|  0.21201840-104|       0.000|  0.0000"},
      {0x40b3320000000000u, "   4914.0000000000000     ", "0.491400E+04|0.4914E+04|  0.49140000E+04|    4914.000|********"},
      {0xe4093df8432a8be5u, "  -7.8039139586272442E+173", "-.780391+174|-.7804+174| -0.78039140+174|************|********"},
      {0x71dd0913271687b2u, "   3.0251373381551392E+240", "0.302514+241|0.3025+241|  0.30251373+241|************|********"},
      {0xc0ac30c000000000u, "  -3608.3750000000000     ", "-.360838E+04|-.3608E+04| -0.36083750E+04|   -3608.375|********"},
      {0x61b97bcd4b21c371u, "   5.7324262666541849E+162", "0.573243+163|0.5732+163|  0.57324263+163|************|********"},
      {0xe845105ed8c77cb7u, "  -1.9220601697635259E+194", "-.192206+195|-.1922+195| -0.19220602+195|************|********"},
      {0xc0b5fa4000000000u, "  -5626.2500000000000     ", "-.562625E+04|-.5626E+04| -0.56262500E+04|   -5626.250|********"},
      {0xc9ddc8f042775a71u, "  -6.8016724383802016E+047", "-.680167E+48|-.6802E+48| -0.68016724E+48|************|********"},
      {0xfe5defe9c5610885u, "  -5.0121758570900460E+300", "-.501218+301|-.5012+301| -0.50121759+301|************|********"},
      {0x40b77a8000000000u, "   6010.5000000000000     ", "0.601050E+04|0.6010E+04|  0.60105000E+04|    6010.500|********"},
      {0xa3a03fe4de4f1c43u, "  -4.3665082231147242E-137", "-.436651-136|-.4367-136| -0.43665082-136|      -0.000| -0.0000"},
      {0x9fded21c82caf2bbu, "  -3.5917443243463321E-155", "-.359174-154|-.3592-154| -0.35917443-154|      -0.000| -0.0000"},
      {0xc0a8008000000000u, "  -3072.2500000000000     ", "-.307225E+04|-.3072E+04| -0.30722500E+04|   -3072.250|********"},
      {0x955753b579933f4du, "  -7.2657698561222534E-206", "-.726577-205|-.7266-205| -0.72657699-205|      -0.000| -0.0000"},
      {0x1239ff2c4a06a73u, "   3.5771699383255836E-303", "0.357717-302|0.3577-302|  0.35771699-302|       0.000|  0.0000"},
      {0xc0b2572000000000u, "  -4695.1250000000000     ", "-.469512E+04|-.4695E+04| -0.46951250E+04|   -4695.125|********"},
      {0x2e6f66b049cdc80bu, "   5.0512222469415840E-085", "0.505122E-84|0.5051E-84|  0.50512222E-84|       0.000|  0.0000"},
      {0xf991db0c819b315bu, "  -3.9565068048801790E+277", "-.395651+278|-.3957+278| -0.39565068+278|************|********"},
      {0xc0a121c000000000u, "  -2192.8750000000000     ", "-.219288E+04|-.2193E+04| -0.21928750E+04|   -2192.875|********"},
      {0xbe1edefcfabd75dau, "  -1.7969314742435888E-009", "-.179693E-08|-.1797E-08| -0.17969315E-08|      -0.000| -0.0000"},
      {0xe35ac67471cc39b1u, "  -4.0419461077529872E+170", "-.404195+171|-.4042+171| -0.40419461+171|************|********"},
      {0x40c7622000000000u, "   11972.250000000000     ", "0.119722E+05|0.1197E+05|  0.11972250E+05|   11972.250|********"},
  };
  // Ties appear in rows such as -4695.125, whose 7 digits 4695125 round to 6 as 469512, and
  // -2192.875, where 2192875 becomes 219288. In each case the even digit is kept.
  for (const auto& c : cases8) {
    double v;
    // Copying the bits gives exactly the value the expected lines were written from, with no
    // decimal conversion on the way.
    std::memcpy(&v, &c.bits, sizeof v);
    EXPECT_EQ(rt::format_list(v), c.list) << v;
    EXPECT_EQ(rt::format(fmt, v, v, v, v, v), c.edit) << v;
  }
  struct Case4 {
    std::uint32_t bits;
    const char* list;
    const char* edit;
  } cases4[] = {
      {0x7bde15b0u, "   2.30625955E+36", "0.230626E+37|0.2306E+37|  0.23062596E+37|************|********"},
      {0x2e2cc59bu, "   3.92837811E-11", "0.392838E-10|0.3928E-10|  0.39283781E-10|       0.000|  0.0000"},
      {0xa7529ad0u, "  -2.92272784E-15", "-.292273E-14|-.2923E-14| -0.29227278E-14|      -0.000| -0.0000"},
      {0xc32a8be5u, "  -170.546463    ", "-.170546E+03|-.1705E+03| -0.17054646E+03|    -170.546|********"},
      {0xa71687b2u, "  -2.08902423E-15", "-.208902E-14|-.2089E-14| -0.20890242E-14|      -0.000| -0.0000"},
      {0x9875063du, "  -3.16686574E-24", "-.316687E-23|-.3167E-23| -0.31668657E-23|      -0.000| -0.0000"},
      {0xcb21c371u, "  -10601329.0    ", "-.106013E+08|-.1060E+08| -0.10601329E+08|************|********"},
      {0x58c77cb7u, "   1.75470768E+15", "0.175471E+16|0.1755E+16|  0.17547077E+16|************|********"},
      {0x44233f8eu, "   652.993042    ", "0.652993E+03|0.6530E+03|  0.65299304E+03|     652.993|652.9930"},
      {0xc2775a71u, "  -61.8383217    ", "-.618383E+02|-.6184E+02| -0.61838322E+02|     -61.838|-61.8383"},
      {0x45610885u, "   3600.53247    ", "0.360053E+04|0.3601E+04|  0.36005325E+04|    3600.532|********"},
      {0x78114bd4u, "   1.17878285E+34", "0.117878E+35|0.1179E+35|  0.11787828E+35|************|********"},
      {0x5e4f1c43u, "   3.73096923E+18", "0.373097E+19|0.3731E+19|  0.37309692E+19|************|********"},
      {0x2caf2bbu, "   2.98205528E-37", "0.298206E-36|0.2982E-36|  0.29820553E-36|       0.000|  0.0000"},
      {0x8418a99eu, "  -1.79453985E-36", "-.179454E-35|-.1795E-35| -0.17945399E-35|      -0.000| -0.0000"},
      {0xf9933f4du, "  -9.55689413E+34", "-.955689E+35|-.9557E+35| -0.95568941E+35|************|********"},
      {0x44a06a73u, "   1283.32654    ", "0.128333E+04|0.1283E+04|  0.12833265E+04|    1283.327|********"},
      {0x28b3d667u, "   1.99659743E-14", "0.199660E-13|0.1997E-13|  0.19965974E-13|       0.000|  0.0000"},
      {0xc9cdc80bu, "  -1685761.38    ", "-.168576E+07|-.1686E+07| -0.16857614E+07|-1685761.375|********"},
      {0x19b315bu, "   5.70088292E-38", "0.570088E-37|0.5701E-37|  0.57008829E-37|       0.000|  0.0000"},
      {0x7b8d31f9u, "   1.46625485E+36", "0.146625E+37|0.1466E+37|  0.14662548E+37|************|********"},
      {0x7abd75dau, "   4.91867210E+35", "0.491867E+36|0.4919E+36|  0.49186721E+36|************|********"},
      {0xf1cc39b1u, "  -2.02254997E+30", "-.202255E+31|-.2023E+31| -0.20225500E+31|************|********"},
      {0x3613ed82u, "   2.20429547E-06", "0.220430E-05|0.2204E-05|  0.22042955E-05|       0.000|  0.0000"},
  };
  // The same checks for real*4: the list form shows 9 digits against 8 in E16.8, and F12.3 fills
  // all 12 columns with -1685761.375.
  for (const auto& c : cases4) {
    float v;
    std::memcpy(&v, &c.bits, sizeof v);
    EXPECT_EQ(rt::format_list(v), c.list) << v;
    EXPECT_EQ(rt::format(fmt, v, v, v, v, v), c.edit) << v;
  }
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------
constexpr int U = -9;  // the value of a target that receives nothing

// Each row gives the input, the iostat, the count of targets that received a value, and the three
// targets afterwards. A null value, or a target after "/", keeps U and is not counted, so "1,,3"
// gives 2.
TEST(ListRead, IntegerTargets) {
  struct Case {
    const char* input;
    int iostat;
    int values;
    int a, b, c;
  } cases[] = {
      {"1 2 3", 0, 3, 1, 2, 3},
      {"1,2,3", 0, 3, 1, 2, 3},
      {"1\t2\t3", 0, 3, 1, 2, 3},
      {"  1 ,  2 ,3  ", 0, 3, 1, 2, 3},
      {"1, 2, 3, 4 5", 0, 3, 1, 2, 3},        // values beyond the list are left
      {"-4 +5 0", 0, 3, -4, 5, 0},
      {"3*7", 0, 3, 7, 7, 7},
      {"2*5 9", 0, 3, 5, 5, 9},
      {"5*1", 0, 3, 1, 1, 1},
      {"1,,3", 0, 2, 1, U, 3},                // null value keeps the target
      {",2", 0, 1, U, 2, U},
      {",,", 0, 0, U, U, U},
      {"1 , , 3", 0, 2, 1, U, 3},
      {"2* 8", 0, 1, U, U, 8},                // r* gives r null values
      {"2*,8", 0, 1, U, U, 8},
      {"1 / 5 6", 0, 1, 1, U, U},             // "/" ends the list
      {"1,2/", 0, 2, 1, 2, U},
      {"/", 0, 0, U, U, U},
      {"1 2", 0, 2, 1, 2, U},                 // fewer values: no error
      {"", 0, 0, U, U, U},
      {"   ", 0, 0, U, U, U},
      {"-2147483648 2147483647", 0, 2, -2147483647 - 1, 2147483647, U},
      {"2147483648", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"1.0", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"5 1.", rt::IOERR_INPUT_CONVERSION, 1, 5, U, U},
      {"1e3", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"1D3", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"nan", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"inf", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"0x10", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"5 abc", rt::IOERR_INPUT_CONVERSION, 1, 5, U, U},
      {"'5'", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"+", rt::IOERR_INPUT_CONVERSION, 0, U, U, U},
      {"0*5", rt::IOERR_LIST_SYNTAX, 0, U, U, U},
      {"1 'abc", rt::IOERR_LIST_SYNTAX, 1, 1, U, U},
  };
  for (const auto& c : cases) {
    // Resetting to U before each row makes a target the read left alone visible.
    int a = U, b = U, x = U;
    // Targets fill in list order, so on an error the count shows how far the read got. In "5 abc",
    // a gets 5 and then abc fails, so values is 1 and b stays U.
    rt::ListRead r = rt::read_list(c.input, a, b, x);
    // A repeat count of 0 and an unclosed quote are syntax errors rather than conversion errors,
    // so the table keeps the two codes apart.
    EXPECT_EQ(r.iostat, c.iostat) << '"' << c.input << '"';
    EXPECT_EQ(r.values, c.values) << '"' << c.input << '"';
    EXPECT_EQ(a, c.a) << '"' << c.input << '"';
    EXPECT_EQ(b, c.b) << '"' << c.input << '"';
    EXPECT_EQ(x, c.c) << '"' << c.input << '"';
  }
}

// Real targets accept an integer, and an exponent with E, D, Q or no letter as in 1.0+5. Tiny
// values round to zero or to a subnormal without error, while 1e400 and words such as nan and inf
// are conversion errors.
TEST(ListRead, Real8Targets) {
  struct Case {
    const char* input;
    int iostat;
    int values;
    double a, b;
  } cases[] = {
      {"1.5 -2", 0, 2, 1.5, -2.0},
      {"5 7", 0, 2, 5.0, 7.0},                 // no point, no exponent
      {"1.5e3 2.5D-2", 0, 2, 1.5e3, 2.5e-2},
      {"1.5E+3,2.5d-2", 0, 2, 1.5e3, 2.5e-2},
      {"1d2 .5", 0, 2, 100.0, 0.5},
      {"5. +.25", 0, 2, 5.0, 0.25},
      {"1.0+5 2.5q1", 0, 2, 1e5, 25.0},        // exponent without letter; Q
      {"0.1 0.3", 0, 2, 0.1, 0.3},
      {"3.141592653589793238462643 2.718281828459045235360287", 0, 2, 3.141592653589793, 2.718281828459045},
      {"2*0.0", 0, 2, 0.0, 0.0},
      {"1e-400 4.9e-324", 0, 2, 0.0, 4.9e-324},  // below the range: rounded
      {"1.7976931348623157e308", 0, 1, 1.7976931348623157e308, U},
      {"1e400", rt::IOERR_INPUT_CONVERSION, 0, U, U},   // gfortran gives Infinity
      {"nan", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {"2 NaN", rt::IOERR_INPUT_CONVERSION, 1, 2.0, U},
      {"inf", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {"-Infinity", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {"0x1p3", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {"1e", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {"1.5e+", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {"e5", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {"1.5.2", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {".", rt::IOERR_INPUT_CONVERSION, 0, U, U},
      {"1.5 / 7", 0, 1, 1.5, U},
      {",7", 0, 1, U, 7.0},
  };
  // Created after the table, which is plain data. 4.9e-324 must be read into a subnormal that the
  // default environment keeps.
  DefaultFloatEnv env;
  for (const auto& c : cases) {
    // U converts to -9.0, so the untouched targets still compare equal to the table's U.
    double a = U, b = U;
    rt::ListRead r = rt::read_list(c.input, a, b);
    EXPECT_EQ(r.iostat, c.iostat) << '"' << c.input << '"';
    EXPECT_EQ(r.values, c.values) << '"' << c.input << '"';
    EXPECT_EQ(a, c.a) << '"' << c.input << '"';
    EXPECT_EQ(b, c.b) << '"' << c.input << '"';
  }
}

// The decimal text is rounded to float in one step, so the 1.0000001788...74999 row lands on the
// neighbour nearest the decimal itself. Past the float range, as with 3.5e38, the read is a
// conversion error.
TEST(ListRead, Real4TargetsRoundTheDecimalDirectly) {
  struct Case {
    const char* input;
    int iostat;
    float value;
  } cases[] = {
      {"0.1", 0, 0.1f},
      {"-1.25E-3", 0, -1.25e-3f},
      {"3.4028235e38", 0, 3.4028235e38f},
      // Just below the midpoint between 1+2^-23 and 1+2^-22: a double
      // rounds it to the midpoint, which then rounds to even (1+2^-22).
      {"1.000000178813934326171874999", 0, 0x1.000002p+0f},
      {"1e-50", 0, 0.0f},
      {"1e-40", 0, 1e-40f},
      {"3.5e38", rt::IOERR_INPUT_CONVERSION, U},
      {"nan", rt::IOERR_INPUT_CONVERSION, U},
      {"INF", rt::IOERR_INPUT_CONVERSION, U},
      {"0X1P0", rt::IOERR_INPUT_CONVERSION, U},
  };
  // Keeps 1e-40 as the float subnormal the row expects.
  DefaultFloatEnv env;
  for (const auto& c : cases) {
    // A float from U is -9.0f, matching the value expected for each failing row.
    float v = U;
    rt::ListRead r = rt::read_list(c.input, v);
    EXPECT_EQ(r.iostat, c.iostat) << c.input;
    EXPECT_EQ(v, c.value) << c.input;
  }
}

// With the single-precision range, a number of either target type must
// round to a normal single (FLT_MAX = 3.40282347e38 and the midpoint to the
// next power 3.40282357e38; FLT_MIN = 1.17549435e-38 and the subnormal
// below it 1.17549421e-38); a number refused for its range, and a NaN or
// an infinity spelt as a word, are named in beyond_range, other errors
// are not.
TEST(ListRead, SingleRangeRefusesAndNamesNumbersBeyondIt) {
  // Each row reads into a double and then a float under the single range. values is 2 when both
  // pass; otherwise it counts the targets filled before the refusal.
  struct Case {
    const char* input;
    int values;          // of the targets (double, float)
    const char* beyond;  // the value named, or "" (an error or none)
  } cases[] = {
      {"3.4028235e38 -3.4028235E+38", 2, ""},
      {"3.40282356e38 0", 2, ""},  // below the midpoint: rounds to the largest single
      {"3.40282358e38 0", 0, "3.40282358e38"},  // above it: to infinity
      {"1.17549435e-38 -1.17549435e-38", 2, ""},
      {"0 -0.0", 2, ""},
      {"0.0e-400 1", 2, ""},  // a zero written with any exponent is zero
      {"1e38 2e-38", 2, ""},
      {"0 1e-38", 1, "1e-38"},  // below the smallest normal single
      {"3.5e38 0", 0, "3.5e38"},
      {"0 -3.5E38", 1, "-3.5E38"},
      {"1e300 0", 0, "1e300"},
      {"1.0D-300 0", 0, "1.0D-300"},
      {"0 1e-40", 1, "1e-40"},  // subnormal as a single
      {"1.1754942e-38 0", 0, "1.1754942e-38"},
      {"1e-400 0", 0, "1e-400"},  // no double either
      {"1e400 0", 0, "1e400"},
      {"2*1e39", 0, "1e39"},
      {"NaN 0", 0, "NaN"},
      {"0 -inf", 1, "-inf"},
      {"+Infinity 0", 0, "+Infinity"},
      {"nanx 0", 0, ""},  // no number, no NaN: a plain conversion error
      {"'1e300' 0", 0, ""},
  };
  DefaultFloatEnv env;
  for (const auto& c : cases) {
    double a = U;
    float b = U;
    // RealRange::Single applies the float limits to the double target too, so 1e300 is refused
    // although a double could hold it.
    const rt::ListRead r = rt::read_list(rt::RealRange::Single, c.input, a, b);
    EXPECT_EQ(r.values, c.values) << c.input;
    // Every row either reads both values or stops with a conversion error, so the expected iostat
    // follows from values.
    EXPECT_EQ(r.iostat, c.values == 2 ? 0 : rt::IOERR_INPUT_CONVERSION) << c.input;
    // beyond_range keeps the text as it was spelt, sign and exponent letter included ("1.0D-300",
    // "-3.5E38"). For a repeated value it keeps only the part after the star ("1e39" from
    // "2*1e39").
    EXPECT_EQ(r.beyond_range, c.beyond) << c.input;
  }
  // The values read are the numbers written.
  double a = U;
  float b = U;
  // Both numbers sit exactly on the single limits, so the read must pass.
  ASSERT_TRUE(rt::read_list(rt::RealRange::Single, "-3.4028235e38 1.17549435e-38", a, b).ok());
  EXPECT_EQ(a, -3.4028235e38);
  // b equals FLT_MIN exactly: 1.17549435e-38 rounds to the smallest normal, not to the subnormal
  // below it.
  EXPECT_EQ(b, std::numeric_limits<float>::min());

  // A read in the targets' own range names only what overflows the type,
  // and NaN or infinity words.
  EXPECT_EQ(rt::read_list("1e300 0", a, b).beyond_range, "");
  // 3.5e38 overflows only the float target, and that is the value named.
  EXPECT_EQ(rt::read_list("1e300 3.5e38", a, b).beyond_range, "3.5e38");
  EXPECT_EQ(rt::read_list("1e400", a).beyond_range, "1e400");
  // An underflow is not named: 1e-50 is read into the float as zero, as the next check confirms.
  EXPECT_EQ(rt::read_list("0 1e-50", a, b).beyond_range, "");
  EXPECT_EQ(b, 0.0f);
  // The word inf is named even in the float's own range.
  EXPECT_EQ(rt::read_list("inf", b).beyond_range, "inf");
  int n = 0;
  // 1e300 into an int target fails as a conversion, but no real target is involved, so nothing is
  // named.
  EXPECT_EQ(rt::read_list("1e300", n).beyond_range, "");  // an integer target: no real
}

// An unquoted text ends at a blank or a comma.
TEST(ListRead, TextsArraysAndMixedTargets) {
  int n = U;
  std::string s, t;
  rt::ListRead r = rt::read_list("abc 12", s, n);
  EXPECT_EQ(r.values, 2);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(n, 12);

  // Quoted texts may hold blanks and the other quote mark. 'don''t' is a third value with no
  // target left, so values stays 2.
  r = rt::read_list("'a b', \"it's\" 'don''t'", s, t);
  EXPECT_EQ(r.values, 2);
  EXPECT_EQ(s, "a b");
  EXPECT_EQ(t, "it's");

  // A comma ends an unquoted text just as a blank does.
  r = rt::read_list("x,y", s, t);
  EXPECT_EQ(s, "x");
  EXPECT_EQ(t, "y");

  std::vector<double> xs(3, U);
  std::vector<int> is(2, U);
  float f = U;
  // n takes 2, and 3*1.5 fills the three elements of xs. The blank before the first comma joins it
  // as one separator, so the second comma gives a null to is[0]. Then 7 goes to is[1] and 2.5 to
  // f: 6 values, with the null not counted.
  r = rt::read_list("2 3*1.5 ,, 7 2.5", n, xs, is, f);
  EXPECT_EQ(r.iostat, 0);
  EXPECT_EQ(r.values, 6);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(xs, (std::vector<double>{1.5, 1.5, 1.5}));
  EXPECT_EQ(is, (std::vector<int>{U, 7}));  // a null value, then 7
  EXPECT_EQ(f, 2.5f);
}

// The repeat's first copy goes into x. The second copy, 1.5, cannot go into an int target, so
// values is 1 and i stays U.
TEST(ListRead, RepeatedValueCrossingTargetTypes) {
  // "2*1.5" gives 1.5 to a real and then to an integer target: an error.
  double x = U;
  int i = U;
  rt::ListRead r = rt::read_list("2*1.5", x, i);
  EXPECT_EQ(r.iostat, rt::IOERR_INPUT_CONVERSION);
  EXPECT_EQ(r.values, 1);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(i, U);
}

// Reads from a unit go on to further records; the rest of the record after
// the last value is skipped.
class ListReadUnit : public ::testing::Test {
 protected:
  // Joins the process id and the test name so that tests running in parallel processes never share
  // a file.
  void SetUp() override {
    // A name of this process and test alone: the tests of a suite run in
    // processes of their own at the same time.
    path_ = (std::filesystem::temp_directory_path() /
             ("tavrin_listread_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                .string();
  }
  // Closes kUnit first so the next test can open that number again, then deletes the file.
  void TearDown() override {
    rt::close(kUnit);
    std::filesystem::remove(path_);
  }
  // Writes the content in binary mode so "\r\n" reaches the reader as written, then opens the file
  // on kUnit as an existing one. Each test calls this once before reading.
  void file_with(const char* content) {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    std::fputs(content, f);
    std::fclose(f);
    ASSERT_EQ(rt::open(kUnit, path_, {.status = rt::OpenStatus::Old}), 0);
  }
  // Unit number shared by the fixture's tests; each test opens it through file_with and TearDown
  // closes it.
  static constexpr int kUnit = 77;
  // Set in SetUp, then used by file_with and TearDown.
  std::string path_;
};

TEST_F(ListReadUnit, ValuesSpanRecords) {
  // The records are "1 2", a blank, "\t3 99", "4, 5 /" and "6". The first read takes 1 and 2,
  // skips the blank record, takes 3 and drops 99 with the rest of its record.
  file_with("1 2\r\n\r\n\t3 99\n4, 5 /\n6\n");
  int a = U, b = U, c = U;
  rt::ListRead r = rt::read_list(kUnit, a, b, c);
  EXPECT_EQ(r.iostat, 0);
  EXPECT_EQ(r.values, 3);
  EXPECT_EQ(c, 3);  // blank record skipped; 99 is dropped with its record
  int d = U, e = U, f = U;
  // This read starts at the record after the one the previous read ended in.
  r = rt::read_list(kUnit, d, e, f);  // "/" ends the list before f
  EXPECT_EQ(r.values, 2);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(e, 5);
  EXPECT_EQ(f, U);
  r = rt::read_list(kUnit, a);
  EXPECT_EQ(a, 6);
  // No record is left, so the read reports IOSTAT_END with no values.
  r = rt::read_list(kUnit, a);
  EXPECT_EQ(r.iostat, rt::IOSTAT_END);
  EXPECT_EQ(r.values, 0);
}

TEST_F(ListReadUnit, EndOfFileAfterSomeValues) {
  // The file has no final newline. Two values and then end of file is not an error: iostat is 0,
  // values is 2 and c is untouched.
  file_with("1 2");
  int a = U, b = U, c = U;
  rt::ListRead r = rt::read_list(kUnit, a, b, c);
  EXPECT_EQ(r.iostat, 0);
  EXPECT_EQ(r.values, 2);
  EXPECT_EQ(c, U);
}

TEST_F(ListReadUnit, EndOfFileBeforeAnyValue) {
  // Only blank records, so the end comes before any value and is reported as IOSTAT_END.
  file_with("\n  \n");
  int a = U;
  EXPECT_EQ(rt::read_list(kUnit, a).iostat, rt::IOSTAT_END);
  EXPECT_EQ(a, U);
}

TEST_F(ListReadUnit, ConversionErrorAndUnitErrors) {
  // a gets 1 before x fails the integer conversion.
  file_with("1 x\n");
  int a = U, b = U;
  rt::ListRead r = rt::read_list(kUnit, a, b);
  EXPECT_EQ(r.iostat, rt::IOERR_INPUT_CONVERSION);
  EXPECT_EQ(a, 1);
  // Unit 4242 was never opened, so the read fails with IOERR_OPEN_REQUIRED rather than an end or
  // conversion code.
  EXPECT_EQ(rt::read_list(4242, a).iostat, rt::IOERR_OPEN_REQUIRED);
}

}  // namespace
