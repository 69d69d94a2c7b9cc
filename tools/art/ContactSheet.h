#pragma once

#include "AssetWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace Varnet::Art {

// One PNG with every sprite written, grouped by section and labelled, on a neutral grey so white
// art and dark shadows both read, followed by the assembled boards. For review, not for the game.
class ContactSheet {
public:
    struct Picture {
        std::string Label;
        std::shared_ptr<Canvas> Image;
    };

    static bool Write(const std::string& path, const std::vector<AssetWriter::Entry>& entries,
                      const std::vector<Picture>& pictures);
};

} // namespace Varnet::Art
