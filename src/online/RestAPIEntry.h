#pragma once

#include <string>
#include <vector>

#include "online/TextForm.h"

namespace game {

/// One text field of a REST form. A form is an ordered list of entries; its order is the order
/// of the fields on the wire.
struct RestAPIEntry {
    std::string key;
    std::string value;

    RestAPIEntry() = default;
    /// Stores the text forms of both values (see TextForm).
    template <class K, class V>
    RestAPIEntry(const K& k, const V& v) : key(TextForm(k)), value(TextForm(v)) {}
};

using RestAPIForm = std::vector<RestAPIEntry>;

}  // namespace game
