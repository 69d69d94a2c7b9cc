/*
 * Stores a drawn canvas as a PNG, with a JSON sidecar when its settings are not the default.
 * Failures are collected rather than thrown, and the image is remembered either way.
 */
#include "AssetWriter.h"

#include <cstdio>
#include <fstream>

namespace Varnet::Art {

AssetWriter::AssetWriter(std::filesystem::path root) : _root(std::move(root)) {}

void AssetWriter::Save(const std::string& path, const std::shared_ptr<Canvas>& image,
                       const SpriteSettings& settings, const std::string& section) {
    const std::filesystem::path png = _root / (path + ".png");
    const std::filesystem::path sidecar = _root / (path + ".sprite.json");
    std::error_code ec;
    std::filesystem::create_directories(png.parent_path(), ec);
    if (!image->WritePng(png.string())) _failures.push_back(png.string());
    if (settings.IsDefault()) {
        // Clears a sidecar left by an earlier run; a missing one is no error.
        std::filesystem::remove(sidecar, ec);
    } else {
        const std::filesystem::path temporary = sidecar.string() + ".tmp";
        {
            std::ofstream file(temporary, std::ios::trunc);
            file << settings.ToJson();
            if (!file) _failures.push_back(sidecar.string());
        }
        // The stream's scope has ended, so its buffered text is flushed before the file takes its
        // final name.
        std::filesystem::rename(temporary, sidecar, ec);
        if (ec) _failures.push_back(sidecar.string());
    }
    _entries.push_back({path, section, image, settings});
}

} // namespace Varnet::Art
