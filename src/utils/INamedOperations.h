#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Varnet::Utils {

// What a component offers to the by-name delayed calls of Executer: its callable operations by
// name. The game itself schedules with callbacks; this exists for tools and scripts.
class INamedOperations {
public:
    using Parameters = std::vector<std::any>;
    using Operation = std::function<void(const Parameters&)>;
    using Table = std::vector<std::pair<std::string, Operation>>;

    virtual ~INamedOperations() = default;

    // Built on each request, so a copied component hands out operations bound to itself. Names may
    // repeat; a lookup takes the first entry with the exact name.
    virtual Table NamedOperations() = 0;
};

} // namespace Varnet::Utils
