#include "game/save/save_json.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/game_const.h"
#include "engine/core/strings.h"
#include "foundation/date_time.h"

namespace {

using Json = nlohmann::ordered_json;

template <class T>
concept Map = requires {
    typename T::mapped_type;
};

template <class T>
concept List = std::is_same_v<T, std::vector<typename T::value_type>>;

// ---- Writing

template <class T>
Json Write(const T& value);

/// Appends without the usual search for a member of the same name: the quest records alone are over a thousand.
void Append(Json& object, std::string_view name, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(std::string(name), std::move(value));
}

Json EmptyObject(size_t capacity) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(capacity);  // Growing would copy the members, deeply.
    return object;
}

template <class Key>
std::string KeyName(Key key) {
    if constexpr (engine::NamedEnum<Key>) {
        const std::string_view name = engine::EnumName(key);
        if (!name.empty()) return std::string(name);
    }
    return std::to_string(static_cast<int>(key));
}

constexpr size_t MaxComputedMembers = 3;

template <class Record>
void AppendComputed(Json& object, const Record& record) {
    if constexpr (std::is_same_v<Record, cAttendanceRecord>) {
        Append(object, "isAllCheck", record.isAllCheck());
        Append(object, "isAllReceive", record.isAllReceive());
    }
    if constexpr (std::is_base_of_v<cPurposeData, Record>) Append(object, "isClear", record.isClear());
    if constexpr (std::is_same_v<Record, cGameData>) {
        const auto character = [&](eCharacterType type) {
            const cCharData* owned = record.CharDic.Find(type);
            return owned ? Write(*owned) : Json();
        };
        Append(object, "PVEChar", character(record.PVECharType));
        Append(object, "PVPChar", character(record.PVPCharType));
        Append(object, "DEFChar", character(record.DEFCharType));
    }
}

template <class Record>
Json WriteRecord(const Record& record) {
    size_t fieldCount = 0;
    engine::ForEachField(record, [&](std::string_view, const auto&) { ++fieldCount; });
    Json object = EmptyObject(fieldCount + MaxComputedMembers);
    engine::ForEachField(record, [&](std::string_view name, const auto& field) { Append(object, name, Write(field)); });
    AppendComputed(object, record);
    return object;
}

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return *engine::ParseNumber<double>(fmt::to_string(value));  // 0.7 rather than 0.699999988079071.
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.empty() ? Json() : Json(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return WriteTimestamp(value, value > GameConst::StandardTime);  // The two "never" instants have no zone.
    } else if constexpr (engine::NamedEnum<T>) {
        return KeyName(value);
    } else if constexpr (Map<T>) {
        Json object = EmptyObject(value.size());
        for (const auto& [key, item] : value) Append(object, KeyName(key), Write(item));
        return object;
    } else if constexpr (List<T>) {
        Json array = Json::array();
        for (const typename T::value_type& item : value) array.push_back(Write(item));
        return array;
    } else {
        return WriteRecord(value);
    }
}

// ---- Reading

void Require(bool holds, std::string_view expected) {
    if (!holds) throw std::runtime_error(fmt::format("the record holds something else where {} belongs", expected));
}

template <class Key>
Key ReadKey(const std::string& name) {
    if constexpr (engine::NamedEnum<Key>) {
        if (const std::optional<Key> member = engine::ParseEnum<Key>(name)) return *member;
    }
    const std::optional<int> number = engine::ParseNumber<int>(name);
    Require(number.has_value(), "a known name");
    return static_cast<Key>(*number);
}

template <class T>
T Read(const Json& json) {
    T value{};
    if constexpr (std::is_same_v<T, bool>) {
        value = json.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        Require(json.is_number_integer() && json.get<double>() == json.get<int>(), "a whole number");
        value = json.get<int>();
    } else if constexpr (std::is_same_v<T, float>) {
        Require(json.is_number() && std::abs(json.get<double>()) <= std::numeric_limits<float>::max(), "a number");
        value = json.get<float>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_null()) value = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const std::optional<DateTime> instant = ReadTimestamp(json.get<std::string>());
        Require(instant.has_value(), "a timestamp");
        value = *instant;
    } else if constexpr (engine::NamedEnum<T>) {
        value = json.is_string() ? ReadKey<T>(json.get<std::string>()) : static_cast<T>(Read<int>(json));
    } else if constexpr (Map<T>) {
        Require(json.is_object(), "a map");
        for (const auto& [name, item] : json.items()) {
            value[ReadKey<typename T::key_type>(name)] = Read<typename T::mapped_type>(item);
        }
    } else if constexpr (List<T>) {
        Require(json.is_array(), "a list");
        for (const Json& item : json) value.push_back(Read<typename T::value_type>(item));
    } else {
        Require(json.is_object(), "a record");
        engine::ForEachField(value, [&]<class Field>(std::string_view name, Field& field) {
            if (const auto member = json.find(std::string(name)); member != json.end()) field = Read<Field>(*member);
        });
    }
    return value;
}

}  // namespace

template <class Record>
std::string ToJsonText(const Record& record) {
    // A broken character in a peer's nickname must not keep the game from being saved.
    return Write(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Record>
Record FromJsonText(std::string_view text) {
    return Read<Record>(Json::parse(text));
}

template std::string ToJsonText(const cGameData&);
template std::string ToJsonText(const cGameSetting&);
template std::string ToJsonText(const ItemAmounts&);
template cGameData FromJsonText(std::string_view);
template cGameSetting FromJsonText(std::string_view);
template ItemAmounts FromJsonText(std::string_view);
template std::string ToJsonText(const ctest&);
template ctest FromJsonText(std::string_view);
