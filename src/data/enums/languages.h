#pragma once

// The languages of a device and those the texts come in. Sheets and saved games spell members by name, so no member is
// ever renamed, not even a misspelt one.

#include "engine/core/reflect.h"

namespace nDataTables {

// Declared before the members, as headers that only hold these values declare them (see ENUM_DECLARATION).
ENUM_DECLARATION(eLanguageType)
ENUM_DECLARATION(eSupportLanguageType)

// clang-format off

/// The languages a device can report; the settings save this value.
ENUM(eLanguageType, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
     Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese,
     Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
     Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown)

ENUM(eSupportLanguageType, SLT_None, SLT_KR, SLT_US, SLT_JP, SLT_CN, SLT_TW, SLT_DE, SLT_PT, SLT_RU, SLT_ES, SLT_TH,
     SLT_ID, SLT_VN, SLT_IT, SLT_FR, SLT_TR)

// clang-format on

}  // namespace nDataTables

// The game's classes are global and name these types on nearly every line.
using namespace nDataTables;
