#include "game/save/save_json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <nlohmann/json.hpp>

#include "data/game_const.h"
#include "engine/core/strings.h"
#include "foundation/date_time.h"
#include "game/save/game_data.h"

namespace {

using Json = nlohmann::ordered_json;

template <class T>
concept Map = requires {
    typename T::mapped_type;
};

template <class T>
concept List = std::is_same_v<T, std::vector<typename T::value_type>>;

template <class T>
concept MapOfRecords = Map<T> && engine::Record<typename T::mapped_type>;

// ---- Writing

/// Writes the compact text that the JSON library would dump, straight into one string. The saved game is written after
/// every kill, and building the library's tree of it first cost more than all the rest of a save.
class Writer {
public:
    std::string Text;

    template <class T>
    void Put(const T& value) {
        static_assert(engine::NotAnUnnamedEnum<T>, "saved games spell members by name: see ENUM_DECLARATION");
        if constexpr (std::is_same_v<T, bool>) {
            Text += value ? std::string_view("true") : std::string_view("false");
        } else if constexpr (std::is_same_v<T, float>) {
            PutNumber(*engine::ParseNumber<double>(fmt::to_string(value)));  // 0.7 rather than 0.699999988079071.
        } else if constexpr (std::is_floating_point_v<T>) {
            PutNumber(value);
        } else if constexpr (std::is_integral_v<T>) {
            PutInteger(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.empty()) {
                Text += "null";
            } else {
                PutString(value);
            }
        } else if constexpr (std::is_same_v<T, DateTime>) {
            PutString(WriteTimestamp(value, value > GameConst::StandardTime));  // The two "never" instants have no zone.
        } else if constexpr (engine::NamedEnum<T>) {
            PutKey(value);
        } else if constexpr (MapOfRecords<T>) {
            PutMapOfRecords(value);
        } else if constexpr (Map<T>) {
            Text += '{';
            bool first = true;
            for (const auto& [key, item] : value) {
                Separate(first);
                PutEntry(key, item);
            }
            Text += '}';
        } else if constexpr (List<T>) {
            Text += '[';
            bool first = true;
            for (const typename T::value_type& item : value) {
                Separate(first);
                Put(item);
            }
            Text += ']';
        } else {
            PutRecord(value);
        }
    }

private:
    void PutNumber(double number) { Text += Json(number).dump(); }

    // A broken character in a peer's nickname must not keep the game from being saved.
    void PutString(std::string_view text) { engine::AppendJsonString(Text, text); }

    template <class Integer>
    void PutInteger(Integer value) {
        const fmt::format_int digits(value);
        Text.append(digits.data(), digits.size());
    }

    /// For names that the code gives, which never need an escape: those of computed members and enumeration members.
    void PutName(std::string_view name) {
        Text += '"';
        Text += name;
        Text += '"';
    }

    /// As engine::EnumName, by index rather than by a search of the members: a save spells some thousands of keys.
    template <engine::NamedEnum E>
    static std::string_view MemberName(E value) {
        // The first member of each value, as EnumName finds; values beyond the table's reach are looked up as before.
        constexpr int Reach = 4096;
        static const std::vector<std::string_view> names = [] {
            std::vector<std::string_view> byValue;
            std::vector<bool> named;
            for (const auto& member : engine::TableOf<E>().Members()) {
                if (member.Value < 0 || member.Value >= Reach) continue;
                const auto place = static_cast<size_t>(member.Value);
                if (place >= byValue.size()) {
                    byValue.resize(place + 1);
                    named.resize(place + 1);
                }
                if (!named[place]) byValue[place] = member.Name;
                named[place] = true;
            }
            return byValue;
        }();
        const int number = static_cast<int>(value);
        if (number < 0 || number >= Reach) return engine::EnumName(value);
        return static_cast<size_t>(number) < names.size() ? names[number] : std::string_view();
    }

    /// An enumeration member by name, or any key by number.
    template <class Key>
    void PutKey(Key key) {
        static_assert(engine::NotAnUnnamedEnum<Key>, "saved games spell members by name: see ENUM_DECLARATION");
        if constexpr (engine::NamedEnum<Key>) {
            if (const std::string_view name = MemberName(key); !name.empty()) return PutName(name);
        }
        Text += '"';
        PutInteger(static_cast<int>(key));
        Text += '"';
    }

    template <class Key, class Item>
    void PutEntry(const Key& key, const Item& item) {
        PutKey(key);
        Text += ':';
        Put(item);
    }

    /// A save after a kill changes a quest or two of a thousand: the text of each entry is kept, by its place, with
    /// what it was written from, and copied again while the two compare equal. That text depends on nothing but the
    /// key and the listed fields, from which the computed members are worked out too.
    template <MapOfRecords T>
    void PutMapOfRecords(const T& map) {
        struct Written {
            typename T::key_type Key;
            typename T::mapped_type Item;
            std::string Text;
        };
        thread_local std::vector<Written> last;
        Text += '{';
        size_t place = 0;
        for (const auto& [key, item] : map) {
            if (place > 0) Text += ',';
            if (place < last.size() && last[place].Key == key && engine::SameFields(last[place].Item, item)) {
                Text += last[place].Text;
            } else {
                const size_t start = Text.size();
                PutEntry(key, item);
                Written entry{key, item, Text.substr(start)};
                if (place < last.size()) {
                    last[place] = std::move(entry);
                } else {
                    last.push_back(std::move(entry));
                }
            }
            ++place;
        }
        last.erase(last.begin() + place, last.end());
        Text += '}';
    }

    void Separate(bool& first) {
        if (!std::exchange(first, false)) Text += ',';
    }

    void Member(bool& first, std::string_view name) {
        Separate(first);
        PutName(name);
        Text += ':';
    }

    template <class Record>
    void PutRecord(const Record& record) {
        // A kind of record's field names, quoted and with their colons, made once: a save writes some thousands, and
        // field names need no escapes.
        static const std::vector<std::string> names = [&] {
            std::vector<std::string> quoted;
            engine::ForEachField(record, [&](std::string_view name, const auto&) {
                quoted.push_back(fmt::format("\"{}\":", name));
            });
            return quoted;
        }();
        Text += '{';
        bool first = true;
        auto name = names.begin();
        engine::ForEachField(record, [&](std::string_view, const auto& field) {
            Separate(first);
            Text += *name++;
            Put(field);
        });
        // Computed members, which readers of the text may look at but which are never read back.
        if constexpr (std::is_same_v<Record, cAttendanceRecord>) {
            Member(first, "isAllCheck");
            Put(record.isAllCheck());
            Member(first, "isAllReceive");
            Put(record.isAllReceive());
        }
        if constexpr (std::is_base_of_v<cPurposeData, Record>) {
            Member(first, "isClear");
            Put(record.isClear());
        }
        if constexpr (std::is_same_v<Record, cGameData>) {
            const auto character = [&](std::string_view name, eCharacterType type) {
                Member(first, name);
                if (const cCharData* owned = record.CharDic.Find(type)) {
                    Put(*owned);
                } else {
                    Text += "null";
                }
            };
            character("PVEChar", record.PVECharType);
            character("PVPChar", record.PVPCharType);
            character("DEFChar", record.DEFCharType);
        }
        Text += '}';
    }
};

// ---- Reading

/// No saved record nests more than a few levels deep. A text nested far deeper is refused as it is read: the JSON
/// library copies and writes such a tree recursively, past the end of the stack.
constexpr int DeepestNesting = 32;

Json Parse(std::string_view text) {
    return Json::parse(text, [](int depth, Json::parse_event_t, const Json&) {
        if (depth > DeepestNesting) throw std::runtime_error("the record is nested too deeply");
        return true;
    });
}

void Require(bool holds, std::string_view expected) {
    if (!holds) throw std::runtime_error(fmt::format("the record holds something else where {} belongs", expected));
}

/// Reads a record from its JSON tree. A strict reading throws at the first value that does not fit. A lenient one,
/// which gives `Repairs`, brings each such value to the nearest that fits, or else to the value that a new record
/// holds there, and sets aside a row whose key nobody knows; it notes each change and reads on.
class Reader {
public:
    explicit Reader(SaveRepairs* repairs) : Repairs(repairs) {}

    template <class T>
    T Read(const Json& json) {
        static_assert(engine::NotAnUnnamedEnum<T>, "saved games spell members by name: see ENUM_DECLARATION");
        T value{};
        if constexpr (std::is_same_v<T, bool>) {
            value = json.get<bool>();
        } else if constexpr (std::is_same_v<T, int>) {
            value = ReadInteger(json);
        } else if constexpr (std::is_same_v<T, float>) {
            Require(json.is_number(), "a number");
            constexpr double largest = std::numeric_limits<float>::max();
            const double number = json.get<double>();
            if (std::abs(number) > largest) {
                Require(Repairs, "a number");
                Note(json, fmt::format("becomes {}", value = static_cast<float>(std::clamp(number, -largest, largest))));
            } else {
                value = static_cast<float>(number);
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_null()) value = json.get<std::string>();
        } else if constexpr (std::is_same_v<T, DateTime>) {
            const std::optional<DateTime> instant = ReadTimestamp(json.get<std::string>());
            Require(instant.has_value(), "a timestamp");
            value = *instant;
        } else if constexpr (engine::NamedEnum<T>) {
            const std::optional<T> member = json.is_string() ? ReadKey<T>(json.get<std::string>())
                                                             : KnownMember(static_cast<T>(ReadInteger(json)));
            Require(member.has_value(), "a known name");
            value = *member;
        } else if constexpr (Map<T>) {
            Require(json.is_object(), "a map");
            for (const auto& [name, item] : json.items()) {
                const Place place(*this, name);
                const auto key = ReadKey<typename T::key_type>(name);
                if (!key) {
                    Require(Repairs, "a known name");
                    Note(item, "is set aside: nothing has that name");
                    continue;
                }
                ReadInto(item, value[*key]);
            }
        } else if constexpr (List<T>) {
            Require(json.is_array(), "a list");
            for (size_t index = 0; index < json.size(); ++index) {
                const Place place(*this, fmt::to_string(index));
                if (!Repairs) {
                    value.push_back(Read<typename T::value_type>(json[index]));
                    continue;
                }
                try {
                    value.push_back(Read<typename T::value_type>(json[index]));
                } catch (const std::exception&) {
                    Note(json[index], "is set aside: it is not a row of this list");
                }
            }
        } else {
            Require(json.is_object(), "a record");
            engine::ForEachField(value, [&]<class Field>(std::string_view name, Field& field) {
                if (const auto member = json.find(std::string(name)); member != json.end()) {
                    const Place place(*this, name);
                    ReadInto(*member, field);
                }
            });
        }
        return value;
    }

private:
    /// The path of the value being read, such as "CharDic.CT_AR0.Level", kept only by a lenient reading.
    class Place {
    public:
        Place(Reader& reader, std::string_view step) : Owner(reader), Size(reader.Path.size()) {
            if (!Owner.Repairs) return;
            if (Size > 0) Owner.Path += '.';
            Owner.Path += step;
        }
        ~Place() { Owner.Path.resize(Size); }
        Place(const Place&) = delete;

    private:
        Reader& Owner;
        size_t Size;
    };

    template <class T>
    void ReadInto(const Json& json, T& target) {
        if (!Repairs) {
            target = Read<T>(json);
            return;
        }
        try {
            target = Read<T>(json);
        } catch (const std::exception&) {
            Writer writer;
            writer.Put(target);
            Note(json, fmt::format("becomes {}", Shortened(writer.Text)));
        }
    }

    /// A whole number out of range, or with a fraction, is brought to the nearest whole number in range.
    int ReadInteger(const Json& json) {
        if (json.is_number_integer() && json.get<double>() == json.get<int>()) return json.get<int>();
        Require(Repairs && json.is_number(), "a whole number");
        const double number = std::trunc(json.get<double>());
        constexpr int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
        const int nearest = number <= lowest ? lowest : number >= highest ? highest : static_cast<int>(number);
        Note(json, fmt::format("becomes {}", nearest));
        return nearest;
    }

    /// A strict reading takes a number for any member, as the writer gives one for a value without a name.
    template <class Enum>
    std::optional<Enum> KnownMember(Enum value) const {
        if (Repairs && engine::EnumName(value).empty()) return std::nullopt;
        return value;
    }

    /// Nothing for a name that is neither a member nor a number.
    template <class Key>
    std::optional<Key> ReadKey(const std::string& name) const {
        static_assert(engine::NotAnUnnamedEnum<Key>, "saved games spell members by name: see ENUM_DECLARATION");
        if constexpr (engine::NamedEnum<Key>) {
            if (const std::optional<Key> member = engine::ParseEnum<Key>(name)) return *member;
        }
        const std::optional<int> number = engine::ParseNumber<int>(name);
        if (!number) return std::nullopt;
        if constexpr (engine::NamedEnum<Key>) {
            return KnownMember(static_cast<Key>(*number));
        } else {
            return static_cast<Key>(*number);
        }
    }

    static std::string Shortened(std::string text) {
        constexpr size_t longest = 80;
        if (text.size() > longest) text = text.substr(0, longest) + "...";
        return text;
    }

    void Note(const Json& found, std::string_view change) {
        Repairs->push_back(fmt::format("{}: {} {}", Path, Shortened(found.dump()), change));
    }

    SaveRepairs* Repairs;
    std::string Path;
};

}  // namespace

template <class Record>
std::string ToJsonText(const Record& record) {
    // A little more than the last text of the kind took, as the next much resembles it, so that the text is not
    // copied as it grows.
    thread_local size_t expected = 0;
    Writer writer;
    writer.Text.reserve(expected);
    writer.Put(record);
    expected = writer.Text.size() + writer.Text.size() / 16;
    return std::move(writer.Text);
}

template <class Record>
Record FromJsonText(std::string_view text) {
    return Reader(nullptr).Read<Record>(Parse(text));
}

template <class Record>
Record FromJsonText(std::string_view text, SaveRepairs& repairs) {
    const Json json = Parse(text);
    Require(json.is_object(), "a record");
    return Reader(&repairs).Read<Record>(json);
}

bool IsRecordText(std::string_view text) {
    try {
        return Parse(text).is_object();
    } catch (const std::exception&) {
        return false;
    }
}

template std::string ToJsonText(const cGameData&);
template std::string ToJsonText(const cGameSetting&);
template std::string ToJsonText(const ItemAmounts&);
template cGameData FromJsonText(std::string_view);
template cGameSetting FromJsonText(std::string_view);
template ItemAmounts FromJsonText(std::string_view);
template cGameData FromJsonText(std::string_view, SaveRepairs&);
template cGameSetting FromJsonText(std::string_view, SaveRepairs&);
template ItemAmounts FromJsonText(std::string_view, SaveRepairs&);
template std::string ToJsonText(const ctest&);
template ctest FromJsonText(std::string_view);
