#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

/// A buffer of fixed size that writes and reads little-endian values at a moving index. A write that does not fit and a
/// read past the end throw std::out_of_range and leave buffer and index as they were.
class ByteData {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Source = std::span<const std::uint8_t>;
    using Target = std::span<std::uint8_t>;

    /// Room for `size` bytes after a header of `addLenth` bytes that the caller fills in later.
    ByteData(int size, int addLenth) : data(size + addLenth), DataIndex(addLenth) {}
    explicit ByteData(Bytes bytes) : data(std::move(bytes)) {}

    // At DataIndex

    /// Writes a bool, a number, a vector, or a text after its 4-byte length.
    template <class T>
    void InPutByte(const T& value) {
        InPutByte(data, DataIndex, value);
    }
    /// Writes a block after its 2-byte length.
    void InPutByte(const Bytes& block);

    template <class T>
    void OutPutVariable(T& value) {
        OutPutVariable(data, DataIndex, value);
    }
    void OutPutVariable(Bytes& block);
    /// Reads a text of `size` bytes that has no length before it.
    void OutPutVariable(int size, std::string& text);

    bool Getbool() { return Get<bool>(); }
    std::uint8_t Getbyte() { return Get<std::uint8_t>(); }
    std::int16_t Getshort() { return Get<std::int16_t>(); }
    std::uint16_t Getushort() { return Get<std::uint16_t>(); }
    std::int32_t Getint() { return Get<std::int32_t>(); }
    std::uint32_t Getuint() { return Get<std::uint32_t>(); }
    std::int64_t Getlong() { return Get<std::int64_t>(); }
    float Getfloat() { return Get<float>(); }
    double Getdouble() { return Get<double>(); }
    std::string Getstring() { return Get<std::string>(); }
    glm::vec3 GetVector3() { return Get<glm::vec3>(); }
    Bytes GetBytes() { return Get<Bytes>(); }
    ByteData GetByteArray() { return ByteData(GetBytes()); }

    /// What has been written, the header included.
    Bytes GetTrimByteData() const { return ArrayCopy(data, DataIndex); }

    // On any array, at an index that the caller holds

    template <class T>
    requires std::is_arithmetic_v<T> || std::is_same_v<T, glm::vec3>
    static void InPutByte(Target target, int& index, const T& value) {
        InPutByte(target, index, Source(reinterpret_cast<const std::uint8_t*>(&value), sizeof value));
    }
    static void InPutByte(Target target, int& index, std::string_view text);
    /// Copies the bytes, or the first `lenth` of them, with no length before them.
    static void InPutByte(Target target, int& index, Source bytes);
    static void InPutByte(Target target, int& index, Source bytes, std::int16_t lenth);

    template <class T>
    requires std::is_arithmetic_v<T> || std::is_same_v<T, glm::vec3>
    static void OutPutVariable(Source source, int& index, T& value) {
        Read(source, index, Target(reinterpret_cast<std::uint8_t*>(&value), sizeof value));
    }
    static void OutPutVariable(Source source, int& index, bool& value);
    static void OutPutVariable(Source source, int& index, std::string& text);

    static Bytes ArrayCopy(Source bytes, int count);
    /// The first `count` bytes after their 4-byte length.
    static Bytes ArrayCopyLenthAdd(Source bytes, int count);

    Bytes data;
    int DataIndex = 0;

private:
    template <class T>
    T Get() {
        T value{};
        OutPutVariable(value);
        return value;
    }

    static void Read(Source source, int& index, Target value);
};
