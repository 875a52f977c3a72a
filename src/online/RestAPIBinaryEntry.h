#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "online/TextForm.h"

namespace game {

/// One binary field of a REST form; no request sends one.
struct RestAPIBinaryEntry {
    std::string key;
    std::vector<std::byte> value;

    RestAPIBinaryEntry() = default;
    /// Stores the text form of the key and the bytes unchanged.
    template <class K>
    RestAPIBinaryEntry(const K& k, std::vector<std::byte> bytes)
        : key(TextForm(k)), value(std::move(bytes)) {}
};

}  // namespace game
