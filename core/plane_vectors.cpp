// SSE2 forms of the plane stream's byte loops, each finishing with the scalar form what does not
// fill a whole vector; without SSE2 the fast forms are the scalar ones.
#include "core/plane_vectors.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plenthor::core {
namespace {

#if defined(__SSE2__)
// Unaligned access, since callers pass any element offset, such as `at + 1` in FlagRepeats.
__m128i Load(const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
void Store(std::uint8_t* at, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value); }

// The 16 flags of one compare mask as bits `part * 16` on of a 64-bit word.
std::uint64_t MaskBits(__m128i mask, std::size_t part) {
  // The mask is widened to 64 bits before the shift, because part 3 shifts it by 48, more than a
  // 32-bit value allows.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(mask))) << (part * 16);
}

// The first elements of the plane, sixteen at a time from whole rows of 2 or 4 bytes: the plane's
// byte shifted down in each lane, then packed. Returns how many it gathered.
std::size_t GatherVectors(std::span<const std::uint8_t> rows, std::size_t plane_count, std::size_t plane,
                          std::size_t count, std::uint8_t* out) {
  // Counts whole rows only, so no load runs into a last row that is cut short. With 4 planes, 135
  // bytes and 34 elements of plane 0 there are 33 whole rows, so 32 elements are gathered here and
  // 2 are left to the scalar form.
  const std::size_t vector_count = std::min(count, rows.size() / plane_count) / 16 * 16;
  // Lanes are little-endian, so byte `plane` of a row starts at bit 8 * plane: plane 2 is shifted
  // down by 16.
  const __m128i shift = _mm_cvtsi32_si128(static_cast<int>(8 * plane));
  std::size_t done = 0;
  if (plane_count == 4) {
    const __m128i low_byte = _mm_set1_epi32(0xFF);
    const auto lane = [&](const std::uint8_t* at) {
      // Clearing the bytes of the higher planes keeps each lane within 0 to 255, which both
      // saturating packs below pass through unchanged; a larger value would be clamped.
      return _mm_and_si128(_mm_srl_epi32(Load(at), shift), low_byte);
    };
    for (; done < vector_count; done += 16) {
      const std::uint8_t* row = rows.data() + done * 4;
      const __m128i low = _mm_packs_epi32(lane(row), lane(row + 16));
      const __m128i high = _mm_packs_epi32(lane(row + 32), lane(row + 48));
      Store(out + done, _mm_packus_epi16(low, high));
    }
  } else if (plane_count == 2) {
    // Rows of 2 bytes fill 16-bit lanes, so a single pack brings two vectors down to sixteen
    // elements.
    const __m128i low_byte = _mm_set1_epi16(0xFF);
    const auto lane = [&](const std::uint8_t* at) {
      return _mm_and_si128(_mm_srl_epi16(Load(at), shift), low_byte);
    };
    for (; done < vector_count; done += 16) {
      const std::uint8_t* row = rows.data() + done * 2;
      Store(out + done, _mm_packus_epi16(lane(row), lane(row + 16)));
    }
  }
  // Still 0 for any other plane count, which leaves the whole plane to the scalar loop.
  return done;
}

// The first rows, sixteen of each plane at a time, for 2 or 4 planes. Returns how many it wrote.
std::size_t InterleaveVectors(const std::uint8_t* stretches, std::size_t stride, std::size_t plane_count,
                              std::size_t rows, std::uint8_t* out) {
  std::size_t row = 0;
  const auto load = [stretches, stride](std::size_t plane, std::size_t at) {
    return Load(stretches + plane * stride + at);
  };
  if (plane_count == 2) {
    for (; row + 16 <= rows; row += 16) {
      const __m128i a = load(0, row);
      const __m128i b = load(1, row);
      // The low halves give a0 b0 to a7 b7, rows 0 to 7 of the sixteen, and the high halves rows 8
      // to 15.
      Store(out + 2 * row, _mm_unpacklo_epi8(a, b));
      Store(out + 2 * row + 16, _mm_unpackhi_epi8(a, b));
    }
  } else if (plane_count == 4) {
    for (; row + 16 <= rows; row += 16) {
      const __m128i a = load(0, row);
      const __m128i b = load(1, row);
      const __m128i c = load(2, row);
      const __m128i d = load(3, row);
      // Pairing bytes first and then 16-bit pairs puts a0 b0 beside c0 d0, a finished row. Each
      // store below holds four rows, in order.
      const __m128i ab_low = _mm_unpacklo_epi8(a, b);
      const __m128i ab_high = _mm_unpackhi_epi8(a, b);
      const __m128i cd_low = _mm_unpacklo_epi8(c, d);
      const __m128i cd_high = _mm_unpackhi_epi8(c, d);
      Store(out + 4 * row, _mm_unpacklo_epi16(ab_low, cd_low));
      Store(out + 4 * row + 16, _mm_unpackhi_epi16(ab_low, cd_low));
      Store(out + 4 * row + 32, _mm_unpacklo_epi16(ab_high, cd_high));
      Store(out + 4 * row + 48, _mm_unpackhi_epi16(ab_high, cd_high));
    }
  }
  return row;
}
#endif

}  // namespace

// A triple is flagged only where a pair is, so `triples` is a subset of `pairs`. For the elements
// 5 5 5 7 8 the pair bits are 0 and 1 and the only triple bit is 0.
void FlagRepeatsScalar(const std::uint8_t* elements, std::size_t words, std::uint64_t* pairs,
                       std::uint64_t* triples) {
  for (std::size_t word = 0; word < words; ++word) {
    std::uint64_t word_pairs = 0;
    std::uint64_t word_triples = 0;
    for (std::size_t bit = 0; bit < 64; ++bit) {
      const std::uint8_t* at = elements + word * 64 + bit;
      const bool pair = at[0] == at[1];
      word_pairs |= static_cast<std::uint64_t>(pair) << bit;
      word_triples |= static_cast<std::uint64_t>(pair && at[0] == at[2]) << bit;
    }
    pairs[word] = word_pairs;
    triples[word] = word_triples;
  }
}

void FlagRepeats(const std::uint8_t* elements, std::size_t words, std::uint64_t* pairs, std::uint64_t* triples) {
#if defined(__SSE2__)
  for (std::size_t word = 0; word < words; ++word) {
    std::uint64_t word_pairs = 0;
    std::uint64_t word_triples = 0;
    for (std::size_t part = 0; part < 4; ++part) {
      const std::uint8_t* at = elements + word * 64 + part * 16;
      const __m128i here = Load(at);
      const __m128i next = _mm_cmpeq_epi8(here, Load(at + 1));
      // In the last part of the last word this load ends at element 64 * words + 1, the furthest
      // one read.
      const __m128i after = _mm_cmpeq_epi8(here, Load(at + 2));
      word_pairs |= MaskBits(next, part);
      // `after` alone would also flag 5 7 5, where the middle element differs.
      word_triples |= MaskBits(_mm_and_si128(next, after), part);
    }
    pairs[word] = word_pairs;
    triples[word] = word_triples;
  }
#else
  FlagRepeatsScalar(elements, words, pairs, triples);
#endif
}

void GatherPlaneScalar(std::span<const std::uint8_t> rows, std::size_t plane_count, std::size_t plane,
                       std::size_t count, std::uint8_t* out) {
  // The last element may lie in a row cut short, as long as that row still has its byte `plane`;
  // the index is not checked.
  for (std::size_t element = 0; element < count; ++element) out[element] = rows[element * plane_count + plane];
}

void GatherPlane(std::span<const std::uint8_t> rows, std::size_t plane_count, std::size_t plane, std::size_t count,
                 std::uint8_t* out) {
  // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
  if (count == 0) return;
  if (plane_count == 1) {
    std::memcpy(out, rows.data(), count);
    return;
  }
  std::size_t done = 0;
#if defined(__SSE2__)
  done = GatherVectors(rows, plane_count, plane, count, out);
#endif
  // `done` never exceeds the number of whole rows, so the subspan starts inside `rows` or at its
  // end.
  GatherPlaneScalar(rows.subspan(done * plane_count), plane_count, plane, count - done, out + done);
}

void InterleavePlanesScalar(const std::uint8_t* stretches, std::size_t stride, std::size_t plane_count,
                            std::size_t rows, std::uint8_t* out) {
  // Reads just the first `rows` elements of each stretch, so whatever the decoder's whole steps
  // wrote into the slack behind them never reaches the output.
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t plane = 0; plane < plane_count; ++plane) out[row * plane_count + plane] = stretches[plane * stride + row];
  }
}

void InterleavePlanes(const std::uint8_t* stretches, std::size_t stride, std::size_t plane_count, std::size_t rows,
                      std::uint8_t* out) {
  std::size_t done = 0;
#if defined(__SSE2__)
  done = InterleaveVectors(stretches, stride, plane_count, rows, out);
#endif
  // Moving the base by `done` moves the start of every stretch, as the stride stays the same. With
  // 4 planes and 37 rows the vectors write 32 rows, and the last 5 go from byte 128 on.
  InterleavePlanesScalar(stretches + done, stride, plane_count, rows - done, out + done * plane_count);
}

}  // namespace plenthor::core
