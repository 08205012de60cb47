/*
 * Copies values between variables and byte spans at an index that moves past what was copied.
 * Slice checks the range before any byte is copied or the index moves, which is how a failed call
 * leaves both alone. WriteCounted and ReadCounted put a length before the data, 2 bytes wide for a
 * Bytes block and 4 for a text.
 */
#include "foundation/byte_data.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

static_assert(std::endian::native == std::endian::little, "values are copied as they lie in memory");

namespace {

template <class Span>
Span Slice(Span bytes, int index, std::ptrdiff_t count) {
    // Subtracting the index instead of adding the count avoids overflow. With 10 bytes and index
    // 8, a count of 3 is refused because 3 > 2.
    if (index < 0 || count < 0 || count > std::ssize(bytes) - index) throw std::out_of_range("ByteData: out of range");
    return bytes.subspan(index, count);
}

ByteData::Source Take(ByteData::Source source, int& index, std::ptrdiff_t count) {
    const ByteData::Source bytes = Slice(source, index, count);
    index += static_cast<int>(count);
    return bytes;
}

template <class Count>
void WriteCounted(ByteData::Target target, int& index, ByteData::Source bytes) {
    if (std::ssize(bytes) > std::numeric_limits<Count>::max()) throw std::out_of_range("ByteData: block too long");
    // Called for its check alone: length and block must fit together, or the length would be
    // written before the block failed.
    Slice(target, index, sizeof(Count) + bytes.size());
    ByteData::InPutByte(target, index, static_cast<Count>(bytes.size()));
    ByteData::InPutByte(target, index, bytes);
}

template <class Count, class Result>
Result ReadCounted(ByteData::Source source, int& index) {
    // Reads on a copy of the index, so a block cut short leaves the caller's index before the
    // length. Slice refuses a negative length.
    int next = index;
    Count count = 0;
    ByteData::OutPutVariable(source, next, count);
    const ByteData::Source bytes = Take(source, next, count);
    index = next;
    return Result(bytes.begin(), bytes.end());
}

}  // namespace

void ByteData::InPutByte(const Bytes& block) {
    WriteCounted<std::int16_t>(data, DataIndex, block);
}

void ByteData::OutPutVariable(Bytes& block) {
    block = ReadCounted<std::int16_t, Bytes>(data, DataIndex);
}

void ByteData::OutPutVariable(int size, std::string& text) {
    const Source bytes = Take(data, DataIndex, size);
    text.assign(bytes.begin(), bytes.end());
}

void ByteData::InPutByte(Target target, int& index, std::string_view text) {
    WriteCounted<std::int32_t>(target, index, Source(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ByteData::InPutByte(Target target, int& index, Source bytes) {
    std::ranges::copy(bytes, Slice(target, index, std::ssize(bytes)).begin());
    index += static_cast<int>(bytes.size());
}

void ByteData::InPutByte(Target target, int& index, Source bytes, std::int16_t lenth) {
    InPutByte(target, index, Slice(bytes, 0, lenth));
}

void ByteData::OutPutVariable(Source source, int& index, bool& value) {
    // Compared instead of copied, since a bool may not hold a byte other than 0 or 1.
    value = Take(source, index, 1).front() != 0;
}

void ByteData::OutPutVariable(Source source, int& index, std::string& text) {
    text = ReadCounted<std::int32_t, std::string>(source, index);
}

ByteData::Bytes ByteData::ArrayCopy(Source bytes, int count) {
    const Source first = Slice(bytes, 0, count);
    return Bytes(first.begin(), first.end());
}

ByteData::Bytes ByteData::ArrayCopyLenthAdd(Source bytes, int count) {
    const Source first = Slice(bytes, 0, count);
    // Sized exactly: 3 bytes make a frame of 7.
    Bytes frame(sizeof(std::int32_t) + first.size());
    int index = 0;
    WriteCounted<std::int32_t>(frame, index, first);
    return frame;
}

void ByteData::Read(Source source, int& index, Target value) {
    std::ranges::copy(Take(source, index, std::ssize(value)), value.begin());
}
