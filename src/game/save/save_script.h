#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Typed access to the preferences, for small values outside the saved game.
///
/// A value is a bool, uint8_t, uint16_t, int, int64_t, uint64_t, float or std::string. A missing one reads as false, 0
/// or the empty text; one that is not of the type asked for throws std::invalid_argument.
class SAVE_Script {
public:
    template <class Value>
    static void SaveData(std::string_view key, const Value& value);

    template <class Value>
    static void LoadData(std::string_view key, Value& value);

    static bool LoadData_Get_Bool(std::string_view key) { return Get<bool>(key); }
    static uint8_t LoadData_Get_Byte(std::string_view key) { return Get<uint8_t>(key); }
    static uint16_t LoadData_Get_Ushort(std::string_view key) { return Get<uint16_t>(key); }
    static int LoadData_Get_Int(std::string_view key) { return Get<int>(key); }
    static int64_t LoadData_Get_Long(std::string_view key) { return Get<int64_t>(key); }
    static uint64_t LoadData_Get_Ulong(std::string_view key) { return Get<uint64_t>(key); }
    static float LoadData_Get_Float(std::string_view key) { return Get<float>(key); }
    static std::string LoadData_Get_String(std::string_view key) { return Get<std::string>(key); }

    /// Writes the preferences to disk now.
    static void SaveData_Record();
    static void SaveData_Delete(std::string_view key);
    /// Every entry, the saved game too.
    static void SaveData_Delete();

private:
    template <class Value>
    static Value Get(std::string_view key) {
        Value value{};
        LoadData(key, value);
        return value;
    }
};
