#pragma once

#include "Canvas.h"
#include "SpriteSettings.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Varnet::Art {

// Writes sprites under their resource paths ("Sprites/UI/Panel" becomes
// "<root>/Sprites/UI/Panel.png" and, when it has settings, "Panel.sprite.json" beside it) and
// keeps every one for the contact sheet.
class AssetWriter {
public:
    struct Entry {
        std::string Path;
        std::string Section;
        std::shared_ptr<Canvas> Image;
        SpriteSettings Settings;
    };

    explicit AssetWriter(std::filesystem::path root);

    void Save(const std::string& path, const std::shared_ptr<Canvas>& image, const SpriteSettings& settings,
              const std::string& section);
    // False once any file could not be written; Failures says which.
    bool Ok() const { return _failures.empty(); }
    const std::vector<std::string>& Failures() const { return _failures; }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::filesystem::path _root;
    std::vector<Entry> _entries;
    std::vector<std::string> _failures;
};

} // namespace Varnet::Art
