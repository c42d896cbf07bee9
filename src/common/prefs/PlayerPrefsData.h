#pragma once
// A snapshot of preferences by value type as six parallel arrays, key i
// belonging to value i. Kept as a record type of the store's vocabulary;
// nothing fills or reads one at present.
#include <cstdint>
#include <string>
#include <vector>

struct PlayerPrefsData {
    std::vector<std::string> floatKeys;
    std::vector<float> floatValues;
    std::vector<std::string> intKeys;
    std::vector<std::int32_t> intValues;
    std::vector<std::string> stringKeys;
    std::vector<std::string> stringValues;
};
