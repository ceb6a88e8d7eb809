// Values of the host database's package constants that the statements name
// (PASSPORT_TYPES.STUDNIA, element_types.SWIATLOWOD, ...). One place for all of them:
// the schema, the sample and synthetic data and the statement translation use these.
#pragma once

#include <map>
#include <string>

namespace StalePakietow {
// Passport types of the node tables read by the node descriptions.
constexpr int PASSPORT_TYPES_STUDNIA = 102;
constexpr int PASSPORT_TYPES_SZAFA_UL = 172;
constexpr int PASSPORT_TYPES_SLUP = 241;
// Element type of an optical cable (as in WEZEL_KABEL_V.ID_TYP_ELEMENTU).
constexpr int ELEMENT_TYPES_SWIATLOWOD = 101;

// Constant name in upper case ("PASSPORT_TYPES.STUDNIA") to its value.
inline const std::map<std::string, int>& Wszystkie() {
    static const std::map<std::string, int> stale = {
        {"PASSPORT_TYPES.STUDNIA", PASSPORT_TYPES_STUDNIA},
        {"PASSPORT_TYPES.SZAFA_UL", PASSPORT_TYPES_SZAFA_UL},
        {"PASSPORT_TYPES.SLUP", PASSPORT_TYPES_SLUP},
        {"ELEMENT_TYPES.SWIATLOWOD", ELEMENT_TYPES_SWIATLOWOD},
    };
    return stale;
}
} // namespace StalePakietow
