/*
 * Turns requests and notices into bytes and back, choosing the layout of each type at compile
 * time. Writer and Reader walk a message with matching branches, so a change to one must be made
 * in the other. Decoding checks as it goes but gives its verdict at the end, when the whole input
 * must have been used up. Calls have a shorter path: ReadCall checks the bytes in place through
 * Skimmer, and MakeCallNotice then writes the seat over them, so that a call becomes a notice
 * without being rebuilt.
 */
#include "server/rooms/messages.h"

#include <bit>

// A message is its fields in order: 32-bit numbers with the low byte first, a count before each text, list and map, and
// the index of the alternative before each variant.
namespace rooms {
namespace {

template <class T>
concept Choice = requires {
    std::variant_size<T>::value;
};

// Written as bare components with no count before them, since their number is fixed by the type.
template <class T>
concept Floats = std::is_same_v<T, engine::Vec3> || std::is_same_v<T, engine::Quat>;

class Writer {
public:
    // The order of the branches matters: a bool is arithmetic and a string is a range, so each
    // must be caught before the more general case. An empty struct writes nothing.
    template <class T>
    void Put(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            Bytes += static_cast<char>(value);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            // The cast compiles only for types of exactly four bytes, which keeps wider or
            // narrower numbers out of the format. 258 is written as 2, 1, 0, 0.
            const auto number = std::bit_cast<uint32_t>(value);
            const char bytes[] = {static_cast<char>(number), static_cast<char>(number >> 8),
                                  static_cast<char>(number >> 16), static_cast<char>(number >> 24)};
            Bytes.append(bytes, sizeof bytes);
        } else if constexpr (Floats<T>) {
            for (int i = 0; i < T::length(); ++i) Put(value[i]);
        } else if constexpr (Choice<T>) {
            Bytes += static_cast<char>(value.index());
            std::visit([this](const auto& chosen) { Put(chosen); }, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Put(static_cast<uint32_t>(value.size()));
            Bytes += value;
        } else if constexpr (std::ranges::range<T>) {
            Put(static_cast<uint32_t>(value.size()));
            for (const auto& item : value) Put(item);
        } else if constexpr (std::is_same_v<T, Properties::value_type>) {
            Put(value.first);
            Put(value.second);
        } else if constexpr (!std::is_empty_v<T>) {
            engine::ForEachField(value, [this](std::string_view, const auto& field) { Put(field); });
        }
    }

    std::string Bytes;
};

/// After a fault it reads zeros, so that callers need test only once, at the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : Rest(bytes) {}

    // Bytes left over are a fault too, so a valid message with something appended is refused.
    bool ReadAllSoundly() const { return Sound && Rest.empty(); }

    template <class T>
    T Get() {
        T value{};
        if constexpr (std::is_same_v<T, bool>) {
            value = Unsigned(1) != 0;
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            value = std::bit_cast<T>(Unsigned(4));
            // Infinities and NaN are refused here, for vectors and quaternions as well, as their
            // components are read through this branch.
            if constexpr (std::is_same_v<T, float>) Sound &= std::isfinite(value);
        } else if constexpr (Floats<T>) {
            for (int i = 0; i < T::length(); ++i) value[i] = Get<float>();
        } else if constexpr (Choice<T>) {
            Choose(value, Unsigned(1));
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = Take(Unsigned(4));
            Sound &= value.size() <= LongestText;
        } else if constexpr (std::is_same_v<T, Properties>) {
            // Written in order, so that each entry goes at the end in one step; a later duplicate wins.
            for (uint32_t count = Unsigned(4); count > 0 && Sound; --count) {
                // Read in a statement of its own, because the order in which a call's arguments
                // are evaluated is not fixed and the key comes first in the bytes.
                auto key = Get<std::string>();
                value.insert_or_assign(value.end(), std::move(key), Get<Value>());
            }
        } else if constexpr (std::ranges::range<T>) {
            // The count is not trusted for reserving memory: a huge one ends at the first item
            // that the remaining bytes cannot fill.
            for (uint32_t count = Unsigned(4); count > 0 && Sound; --count)
                value.push_back(Get<typename T::value_type>());
        } else if constexpr (!std::is_empty_v<T>) {
            engine::ForEachField(value, [this]<class F>(std::string_view, F& field) { field = Get<F>(); });
        }
        return value;
    }

private:
    // Turns an index known at run time into a type: the fold compares it with each alternative's
    // position and reads the one that matches. An index past the end reads nothing and leaves the
    // value at its default.
    template <class... Alternatives>
    void Choose(std::variant<Alternatives...>& value, size_t index) {
        Sound &= index < sizeof...(Alternatives);
        size_t candidate = 0;
        ((candidate++ == index ? void(value = Get<Alternatives>()) : void()), ...);
    }

    // Asked for 10 bytes with 3 left, it clears Sound and returns nothing. Sound is not set again,
    // so each later read comes out empty as well.
    std::string_view Take(size_t count) {
        Sound &= count <= Rest.size();
        const std::string_view taken = Rest.substr(0, Sound ? count : 0);
        Rest.remove_prefix(taken.size());
        return taken;
    }

    uint32_t Unsigned(size_t width) {
        uint32_t number = 0;
        int shift = 0;
        // The bytes are taken as unsigned so that one above 127 does not spread its sign into the
        // higher bits. After a failed Take the loop does not run and the result is 0.
        for (const unsigned char byte : Take(width)) number |= uint32_t{byte} << (8 * shift++);
        return number;
    }

    std::string_view Rest;
    bool Sound = true;

    friend class Skimmer;
};

/// Reads as `Reader` does, and as soundly, without keeping what it reads; it also finds fault with what would not be
/// written again as it came.
class Skimmer {
public:
    explicit Skimmer(std::string_view bytes) : Reading(bytes) {}

    bool ReadAllSoundly() const { return Canonical && Reading.ReadAllSoundly(); }

    // The results of these methods mean something only once ReadAllSoundly has returned true.
    uint32_t Number() { return Reading.Unsigned(4); }
    /// A text's length.
    size_t Text() {
        const size_t size = Reading.Take(Reading.Unsigned(4)).size();
        Reading.Sound &= size <= LongestText;
        return size;
    }
    /// The count of values.
    size_t List() {
        size_t count = 0;
        for (uint32_t left = Reading.Unsigned(4); left > 0 && Reading.Sound; --left, ++count) Skip();
        return count;
    }

private:
    void Skip() {
        switch (Reading.Unsigned(1)) {
            case 0: return void(Number());
            case 1: return void(Reading.Get<float>());
            // Reader takes any nonzero byte as true, but Writer would put 1 for it. A 2 here would
            // thus change on the way through, so it is refused.
            case 2: return void(Canonical &= Reading.Unsigned(1) <= 1);
            case 3: return void(Text());
            case 4: return void(Reading.Get<engine::Vec3>());
            case 5: return void(Reading.Get<engine::Quat>());
            default: Reading.Sound = false;
        }
    }

    Reader Reading;
    bool Canonical = true;
};

// Counts up from the first alternative until the type matches; a type that the variant lacks fails
// to compile.
template <class Variant, class T, size_t Index = 0>
constexpr size_t IndexOf() {
    if constexpr (std::is_same_v<std::variant_alternative_t<Index, Variant>, T>) {
        return Index;
    } else {
        return IndexOf<Variant, T, Index + 1>();
    }
}

// Being the same in both variants, the first byte of a call can stay as it is when the request
// becomes a notice.
constexpr size_t CallIndex = IndexOf<Request, RemoteCall>();
static_assert(CallIndex == IndexOf<Notice, RemoteCall>(), "a call's notice must be written as its request is");
static_assert(std::is_same_v<Value, std::variant<int, float, bool, std::string, engine::Vec3, engine::Quat>>,
              "the skimmer reads values by these alternatives");

std::string Encode(const auto& message) {
    constexpr size_t UsualSize = 256;
    Writer writer;
    writer.Bytes.reserve(UsualSize);
    writer.Put(message);
    // A member of a local is not moved on return by itself; without the move the text would be
    // copied.
    return std::move(writer.Bytes);
}

template <class Message>
std::optional<Message> Decode(std::string_view bytes) {
    Reader reader(bytes);
    Message message = reader.Get<Message>();
    return reader.ReadAllSoundly() ? std::optional(std::move(message)) : std::nullopt;
}

}  // namespace

std::string EncodeRequest(const Request& request) {
    return Encode(request);
}

std::string EncodeNotice(const Notice& notice) {
    return Encode(notice);
}

std::optional<Request> DecodeRequest(std::string_view bytes) {
    // The size is tested first, so an oversized request costs no decoding.
    return bytes.size() <= LargestRequest ? Decode<Request>(bytes) : std::nullopt;
}

std::optional<Notice> DecodeNotice(std::string_view bytes) {
    return Decode<Notice>(bytes);
}

// Goes by position: index at byte 0, seat at 1, object at 5, the name's length at 9 and its text
// from 13. A call named "Go" without arguments takes 19 bytes. A change to the fields of
// RemoteCall must be followed here.
std::optional<CallHeading> ReadCall(std::string_view bytes) {
    if (bytes.size() > LargestRequest || bytes.empty() || static_cast<unsigned char>(bytes.front()) != CallIndex)
        return std::nullopt;
    Skimmer skimmer(bytes.substr(1));
    CallHeading call;
    skimmer.Number();  // The seat, which the relay fills in.
    call.Object = static_cast<int>(skimmer.Number());
    call.NameSize = skimmer.Text();
    call.ArgumentCount = skimmer.List();
    return skimmer.ReadAllSoundly() ? std::optional(call) : std::nullopt;
}

// Needs at least five bytes that hold a call, as ReadCall accepts. Seat 3 puts 3, 0, 0, 0 into
// bytes 1 to 4, in the order that Writer uses, and the length stays the same.
void MakeCallNotice(std::string& bytes, int seat) {
    const auto number = static_cast<uint32_t>(seat);
    for (int index = 0; index < 4; ++index) bytes[1 + index] = static_cast<char>(number >> (8 * index));
}

}  // namespace rooms
