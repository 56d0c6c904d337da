// fft_checksum_test.cpp - FOUR2 pinned to the bit: the outputs of real and
// complex transforms of many sizes and shapes, for both signs, summarised by
// a 64-bit FNV-1a hash of their bit patterns.  The hashes were taken from
// the straightforward form of the transform; any rearrangement of its loops
// for speed must leave every output bit as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "numerics/fft.h"

namespace {

// One pinned case: the transform kind, the length of each dimension, the sign given to the first
// transform, and the hashes expected after it and, for real data, after the transform back.
struct ChecksumCase {
  // Only the exact string "real" selects real data in the test loop; any other kind runs as
  // complex data.
  const char* kind;  // "real": IFORM 0 then back with IFORM -1; "complex": IFORM 1
  std::vector<int> nn;
  int isign;
  std::uint64_t forward;  // hash after the transform
  // Only real cases compare this field; complex cases never read it.
  std::uint64_t back;     // real data: hash after the transform back (opposite sign)
};

// Hashes each float's bit pattern one byte at a time, least significant byte first. The byte order
// comes from the shifts, not from memory layout, so the host's endianness does not change the
// result. The hash follows bits rather than values: 0.0f and -0.0f hash differently.
std::uint64_t fnv1a(const std::vector<float>& v) {
  // The 64-bit FNV offset basis that every hash starts from.
  std::uint64_t h = 1469598103934665603ull;
  for (const float f : v) {
    std::uint32_t b = 0;
    // memcpy takes the float's bits without breaking aliasing rules.
    std::memcpy(&b, &f, sizeof b);
    for (int k = 0; k < 4; ++k) {
      h ^= (b >> (8 * k)) & 0xffu;
      // XOR first and then multiply by the 64-bit FNV prime; this order is what makes the hash
      // FNV-1a.
      h *= 1099511628211ull;
    }
  }
  return h;
}

// A fixed series in [-0.5, 0.5) from a xorshift generator.
void fill(std::vector<float>& d, std::size_t count) {
  // The state starts from the same seed on every call, so the first count values depend only on
  // count and not on which case ran before.
  std::uint32_t st = 2463534242u;
  for (std::size_t i = 0; i < count; ++i) {
    // A xorshift32 step with shifts 13, 17 and 5; its three lines run in this order.
    st ^= st << 13;
    st ^= st >> 17;
    st ^= st << 5;
    // The top 24 bits times 2^-24 lie in [0, 1), and every such value is exact in a float's 24-bit
    // significand. For example, 0 gives -0.5, and 2^24 - 1 gives 0.5 - 2^-24.
    d[i] = static_cast<float>(st >> 8) * 0x1.0p-24f - 0.5f;
  }
}

// Covers both signs for real lengths 2 through 2^20, complex lengths 1 through 2^18, and shapes of
// two or three dimensions, including one with a length-1 middle dimension. Each multi-dimensional
// shape appears as both complex and real data.
const ChecksumCase kCases[] = {
    {"real", {2}, 1, 0xdcb809c33f777032ull, 0x17e4792eb1c8dfffull},
    {"real", {2}, -1, 0xdcb809c33f777032ull, 0x17e4792eb1c8dfffull},
    {"real", {4}, 1, 0x86ad686533e09095ull, 0x1eb0c39b3575e013ull},
    {"real", {4}, -1, 0x3fb259556ed43b15ull, 0x1eb0c39b3575e013ull},
    {"real", {8}, 1, 0x3e0b98261e3543d4ull, 0xab8d1db39ca7e4dcull},
    {"real", {8}, -1, 0x6a5d0957544c1d54ull, 0xab8d1db39ca7e4dcull},
    {"real", {16}, 1, 0xd8489bbd450de62bull, 0xae8c41ceecd6cd2dull},
    {"real", {16}, -1, 0xd18d3c8c11a2639aull, 0xe45f8697d1c49a54ull},
    {"real", {32}, 1, 0xd4ebc34baceffe33ull, 0xa6f8435e3164a52bull},
    {"real", {32}, -1, 0xd8150430c3df0b2aull, 0xd98ee7e97f12f543ull},
    {"real", {64}, 1, 0x62a40d6b1d38dce8ull, 0x1ab45ce55270870bull},
    {"real", {64}, -1, 0xb32a481ca3704e56ull, 0xc370061c68045ea1ull},
    {"real", {128}, 1, 0x18e1ac03c3851601ull, 0x70517df947fb664aull},
    {"real", {128}, -1, 0x9441fdf3c48e4343ull, 0x58886eed906666c7ull},
    {"real", {256}, 1, 0xf24010007276e7c4ull, 0xa4205ff878f923e0ull},
    {"real", {256}, -1, 0xc4930acdf024e360ull, 0x98dfccd000b824c8ull},
    {"real", {512}, 1, 0x7b241e04cfddbaffull, 0x503856d4a9759632ull},
    {"real", {512}, -1, 0x13437edecfe98b0aull, 0x5eee6f90b5117937ull},
    {"real", {1024}, 1, 0x48adcb97fb990e53ull, 0x7bbc80f489f4f122ull},
    {"real", {1024}, -1, 0xcfecce6a19ced9ebull, 0x469c23031d29a59aull},
    {"real", {2048}, 1, 0x793490e621850572ull, 0x775487e3d455dde0ull},
    {"real", {2048}, -1, 0xd8299a81dd34cb91ull, 0x7628ee23c17f10f6ull},
    {"real", {4096}, 1, 0x1355d5395b9b8a45ull, 0x6c24ed9757e3eaa2ull},
    {"real", {4096}, -1, 0x026f916f58218a94ull, 0x4b1ea190ad442f1aull},
    {"real", {8192}, 1, 0x0242df3d5ffc8283ull, 0x131f90a41d3eea7dull},
    {"real", {8192}, -1, 0x8d3cfeed880156d2ull, 0x2ba2d2cd35f82715ull},
    {"real", {16384}, 1, 0xf956dfe7ce590b81ull, 0x7bfe3fa957ae9e02ull},
    {"real", {16384}, -1, 0xf320d76c8926464eull, 0x07fe0a2cecfe1b54ull},
    {"real", {32768}, 1, 0x8638669ed65f8616ull, 0xbf5854cede1fc2f4ull},
    {"real", {32768}, -1, 0xf2308c035890fb37ull, 0xb16af4c5205cf0a0ull},
    {"real", {65536}, 1, 0x380931a29604abceull, 0x2fa508e50f1b440full},
    {"real", {65536}, -1, 0x125b78c00d9fb79aull, 0x8abae613293ce6ebull},
    {"real", {131072}, 1, 0x20c41e4a9d4eb3baull, 0x9a76ef0969de5b13ull},
    {"real", {131072}, -1, 0x4ee76ba879135d79ull, 0x0e26afd6f5e6b1daull},
    {"real", {262144}, 1, 0x274946582543be48ull, 0xa9fa70e7557dc8a4ull},
    {"real", {262144}, -1, 0xf9d85ad1da498772ull, 0xcc7c22acf8d5b4a7ull},
    {"real", {524288}, 1, 0xd06193b9531d4dc4ull, 0x604a62e6aab97e47ull},
    {"real", {524288}, -1, 0xfd25208d15c0242full, 0x265ab5e2d8327ee1ull},
    {"real", {1048576}, 1, 0x251e96b3a57a60f7ull, 0x4e2bde2f6053df13ull},
    {"real", {1048576}, -1, 0xed3d6e8ae6733d2eull, 0x1b54ff4aea4ddde5ull},
    {"complex", {1}, 1, 0xbe547c16a17532b6ull, 0x0000000000000000ull},
    {"complex", {1}, -1, 0xbe547c16a17532b6ull, 0x0000000000000000ull},
    {"complex", {2}, 1, 0xf303023ade496e99ull, 0x0000000000000000ull},
    {"complex", {2}, -1, 0xf303023ade496e99ull, 0x0000000000000000ull},
    {"complex", {4}, 1, 0x8e037b339395f71full, 0x0000000000000000ull},
    {"complex", {4}, -1, 0xf31118bebe7088fbull, 0x0000000000000000ull},
    {"complex", {8}, 1, 0xa5cf1b81419fe832ull, 0x0000000000000000ull},
    {"complex", {8}, -1, 0x168cf9e87f98d54cull, 0x0000000000000000ull},
    {"complex", {16}, 1, 0x575eda491367eae3ull, 0x0000000000000000ull},
    {"complex", {16}, -1, 0x34b9a8305d8c8553ull, 0x0000000000000000ull},
    {"complex", {32}, 1, 0x78195e5b771e222full, 0x0000000000000000ull},
    {"complex", {32}, -1, 0x9d39daea38492514ull, 0x0000000000000000ull},
    {"complex", {64}, 1, 0x54e5bc2fe283a3c5ull, 0x0000000000000000ull},
    {"complex", {64}, -1, 0x0d99d687d7a333bdull, 0x0000000000000000ull},
    {"complex", {128}, 1, 0x778b2274ccbff6d9ull, 0x0000000000000000ull},
    {"complex", {128}, -1, 0x07cbe67310deb962ull, 0x0000000000000000ull},
    {"complex", {256}, 1, 0xf3ae64aee94a878full, 0x0000000000000000ull},
    {"complex", {256}, -1, 0x17939b214e131156ull, 0x0000000000000000ull},
    {"complex", {512}, 1, 0x9ebac9f83410fe03ull, 0x0000000000000000ull},
    {"complex", {512}, -1, 0xd976ec4d899e2d50ull, 0x0000000000000000ull},
    {"complex", {1024}, 1, 0xbb1e18c72702a55bull, 0x0000000000000000ull},
    {"complex", {1024}, -1, 0x816dfed11d7094a3ull, 0x0000000000000000ull},
    {"complex", {2048}, 1, 0xd7b7b7258571c9feull, 0x0000000000000000ull},
    {"complex", {2048}, -1, 0x83a62cab28c194f1ull, 0x0000000000000000ull},
    {"complex", {4096}, 1, 0x9f4a53838b45a0b9ull, 0x0000000000000000ull},
    {"complex", {4096}, -1, 0x676e840632123df4ull, 0x0000000000000000ull},
    {"complex", {8192}, 1, 0x109fb66be07e9d9cull, 0x0000000000000000ull},
    {"complex", {8192}, -1, 0x9239b22d29aefa25ull, 0x0000000000000000ull},
    {"complex", {16384}, 1, 0x2b967ceab55dc7a1ull, 0x0000000000000000ull},
    {"complex", {16384}, -1, 0x1d9736858af3cc2eull, 0x0000000000000000ull},
    {"complex", {32768}, 1, 0xdc4a3935c5b9e889ull, 0x0000000000000000ull},
    {"complex", {32768}, -1, 0xbfc4dd9486ac171bull, 0x0000000000000000ull},
    {"complex", {65536}, 1, 0x3f8e8ebe25a71d87ull, 0x0000000000000000ull},
    {"complex", {65536}, -1, 0x4e079e21c17f8909ull, 0x0000000000000000ull},
    {"complex", {131072}, 1, 0x5402d001624e14a7ull, 0x0000000000000000ull},
    {"complex", {131072}, -1, 0xba85b18ecc561159ull, 0x0000000000000000ull},
    {"complex", {262144}, 1, 0xd353558005c41a66ull, 0x0000000000000000ull},
    {"complex", {262144}, -1, 0x5160316b735cdb96ull, 0x0000000000000000ull},
    {"complex", {8, 16}, 1, 0x248d73f097227de6ull, 0x0000000000000000ull},
    {"real", {8, 16}, 1, 0x49530437370e1cdeull, 0x1bb41219e8fa09a6ull},
    {"complex", {8, 16}, -1, 0x3342deec68f4c15aull, 0x0000000000000000ull},
    {"real", {8, 16}, -1, 0x56d8a367146cf1deull, 0x643a06c2e619c9beull},
    {"complex", {32, 4}, 1, 0x3d275bab0868c169ull, 0x0000000000000000ull},
    {"real", {32, 4}, 1, 0xfc058ba3c21baf33ull, 0x18652cc7d5e0939aull},
    {"complex", {32, 4}, -1, 0x5c2fff6c3e0c1b9full, 0x0000000000000000ull},
    {"real", {32, 4}, -1, 0x93cb56c6456904c3ull, 0xde684139fe6e0f77ull},
    {"complex", {4, 8, 2}, 1, 0x3e47ddee0dabf6ebull, 0x0000000000000000ull},
    {"real", {4, 8, 2}, 1, 0xcf96b2e959008abdull, 0xc8da84384667a368ull},
    {"complex", {4, 8, 2}, -1, 0x6aa516a6ab469831ull, 0x0000000000000000ull},
    {"real", {4, 8, 2}, -1, 0x7d1109a8465284bdull, 0x33b5c3412d0eaec0ull},
    {"complex", {2, 1, 64}, 1, 0x5e373605ae356a29ull, 0x0000000000000000ull},
    {"real", {2, 1, 64}, 1, 0xb31fed3072486465ull, 0x048e379c363f3ec5ull},
    {"complex", {2, 1, 64}, -1, 0x9a6a5f875e5f5afaull, 0x0000000000000000ull},
    {"real", {2, 1, 64}, -1, 0x4939d3885787c365ull, 0xb7c9d1ef717cf65dull},
    {"complex", {256, 128}, 1, 0xc87d028670f8b9a3ull, 0x0000000000000000ull},
    {"real", {256, 128}, 1, 0x0aedb5e60d793cf3ull, 0x539b169803ab83e0ull},
    {"complex", {256, 128}, -1, 0xe3a08e51d14dac4full, 0x0000000000000000ull},
    {"real", {256, 128}, -1, 0xe7d8866f0ce74457ull, 0x6ae6f90955bc2ea5ull},
};

// Builds a label such as "real_8_16_minus" for failure messages; any isign that is not positive is
// labelled minus.
std::string case_name(const ChecksumCase& c) {
  std::string s = c.kind;
  for (const int n : c.nn) {
    s.push_back('_');
    s.append(std::to_string(n));
  }
  s.append(c.isign > 0 ? "_plus" : "_minus");
  return s;
}

// All cases run inside one test. EXPECT_EQ does not stop the loop, so every mismatching case is
// reported with its label.
TEST(Four2Checksums, OutputsKeepEveryBit) {
  for (const ChecksumCase& c : kCases) {
    const bool real = std::string(c.kind) == "real";
    std::size_t p = 1;
    // p is the number of points. For example, {4, 8, 2} gives 64.
    for (const int n : c.nn) p *= static_cast<std::size_t>(n);
    const std::size_t n1 = static_cast<std::size_t>(c.nn[0]);
    // Real data needs room for the half spectrum, so each of the p / n1 runs of n1 reals grows to
    // n1 + 2. For example, {8, 16} gives 128 / 8 * 10 = 160 reals, where complex data takes 2p =
    // 256. The zero fill makes the padding part of the fixed input.
    std::vector<float> d(real ? (p / n1) * (n1 + 2) : 2 * p, 0.0f);
    // Only the first p reals (or 2p for complex data) receive values; any padding stays zero and
    // is still hashed.
    fill(d, real ? p : 2 * p);
    const int ndim = static_cast<int>(c.nn.size());
    // IFORM 0 transforms real data and IFORM 1 complex data, in place. The hash then covers the
    // whole vector.
    FOUR2(d, c.nn, ndim, c.isign, real ? 0 : 1);
    EXPECT_EQ(fnv1a(d), c.forward) << case_name(c) << ", transform";
    if (real) {
      // Runs the half spectrum back to real data with the opposite sign (IFORM -1) on the buffer
      // the first transform left. Because of this, a change to the first transform also changes
      // the back hash.
      FOUR2(d, c.nn, ndim, -c.isign, -1);
      EXPECT_EQ(fnv1a(d), c.back) << case_name(c) << ", transform back";
    }
  }
}

}  // namespace
