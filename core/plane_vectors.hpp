// The plane stream's loops over many bytes at once: flagging repeated elements, gathering one plane
// out of interleaved rows and interleaving planes back into rows. Each comes in a fast form, which
// uses SSE2 where the build targets it, and a scalar form that every build compiles, the
// definition the fast form must match.
#pragma once

#include <cstdint>
#include <span>

namespace plenthor::core {

// Bit b of `pairs[w]` is set where element 64w + b equals the next element, bit b of `triples[w]`
// where it also equals the one after that, for the `words` words of flags from `elements`. Reads
// 64 * words + 2 elements.
void FlagRepeats(const std::uint8_t* elements, std::size_t words, std::uint64_t* pairs, std::uint64_t* triples);
void FlagRepeatsScalar(const std::uint8_t* elements, std::size_t words, std::uint64_t* pairs,
                       std::uint64_t* triples);

// Copies the first `count` elements of one plane out of `rows`, whole rows of `plane_count` bytes
// (the last one may be cut short), taking byte `plane` of each row.
void GatherPlane(std::span<const std::uint8_t> rows, std::size_t plane_count, std::size_t plane, std::size_t count,
                 std::uint8_t* out);
void GatherPlaneScalar(std::span<const std::uint8_t> rows, std::size_t plane_count, std::size_t plane,
                       std::size_t count, std::uint8_t* out);

// Writes `rows` rows of `plane_count` bytes: byte k of row r is element r of stretch k, which
// starts at `stretches + k * stride`.
void InterleavePlanes(const std::uint8_t* stretches, std::size_t stride, std::size_t plane_count, std::size_t rows,
                      std::uint8_t* out);
void InterleavePlanesScalar(const std::uint8_t* stretches, std::size_t stride, std::size_t plane_count,
                            std::size_t rows, std::uint8_t* out);

}  // namespace plenthor::core
