/*
 * Turns an asset type and a resource path into a loaded, shared object. One state object holds the
 * root folder, the loaders and the cache, and every call works on it. A load tries the cache
 * first, then finds the type's loader, builds the file name, checks that the file exists and runs
 * the loader; the outcome is cached even when it is null. Loaders have to be registered before
 * their type is loaded or listed. Listing a folder gives paths without extension, ready to be
 * passed back to a load.
 */
#include "platform/resources/Resources.h"

#include "platform/core/Debug.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* DefaultRoot = "assets";

struct LoaderEntry {
    std::string extension; // without the dot
    std::function<std::shared_ptr<const void>(const std::string&, std::string&)> load;
};

struct ResourcesState {
    std::string root = DefaultRoot;
    std::map<std::type_index, LoaderEntry> loaders;
    // A null entry remembers a missing or bad asset, so asking again does not log again.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
ResourcesState& State() {
    static ResourcesState state;
    return state;
}

std::string_view WithoutDot(std::string_view extension) {
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    return extension;
}

std::string_view TrimSlashes(std::string_view path) {
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

} // namespace

void Resources::SetRoot(const std::string& dir) {
    ResourcesState& s = State();
    s.root = std::string(TrimSlashes(dir));
    // "/" trims down to nothing, which would otherwise mean the working directory; only an empty
    // dir leaves the root empty.
    if (s.root.empty() && !dir.empty()) s.root = "/";
    s.cache.clear();
}

// Refers to the live string, so a kept reference sees the next SetRoot.
const std::string& Resources::Root() {
    return State().root;
}

std::string Resources::FullPath(std::string_view path, std::string_view extension) {
    const std::string& root = State().root;
    std::string out;
    if (!root.empty()) {
        out = root;
        // With root "/" this gives "/Levels/A", not "//Levels/A".
        if (out.back() != '/') out += '/';
    }
    out += path;
    extension = WithoutDot(extension);
    if (!extension.empty()) {
        out += '.';
        out += extension;
    }
    return out;
}

void Resources::RegisterErased(std::type_index type, std::string extension, ErasedLoader loader) {
    ResourcesState& s = State();
    s.loaders[type] = LoaderEntry{std::string(WithoutDot(extension)), std::move(loader)};
    // Cached results came from the old loader, or are nulls kept because there was none.
    s.cache.clear();
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view path) {
    ResourcesState& s = State();
    // The type is part of the key, so one path can hold a separate asset for each type.
    auto key = std::make_pair(type, std::string(path));
    if (auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second;

    std::shared_ptr<const void> asset;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Debug::LogError("Resources: cannot load '" + std::string(path) +
                        "': no loader is registered for that type of asset");
    } else {
        std::string file = FullPath(path, loader->second.extension);
        std::string error;
        if (!Files::Exists(file)) {
            error = "no such file";
        } else {
            // An exception from a loader becomes an ordinary failure, so it is logged and cached
            // as null like the others.
            try {
                asset = loader->second.load(file, error);
            } catch (const std::exception& e) {
                asset = nullptr;
                error = e.what();
            }
            if (!asset && error.empty()) error = "its loader gave nothing";
        }
        if (!asset) Debug::LogError("Resources: cannot load '" + file + "': " + error);
    }
    s.cache.emplace(std::move(key), asset);
    return asset;
}

std::vector<std::string> Resources::ListPaths(std::type_index type, std::string_view folder) {
    ResourcesState& s = State();
    std::vector<std::string> paths;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Debug::LogError("Resources: cannot load the folder '" + std::string(folder) +
                        "': no loader is registered for that type of asset");
        return paths;
    }
    folder = TrimSlashes(folder);
    std::string dir = FullPath(folder, "");
    std::string suffix = "." + loader->second.extension;

    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        Debug::LogError("Resources: cannot list the folder '" + dir + "': " + ec.message());
        return paths;
    }
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        // Strictly longer, so a file named just ".json" is left out: its stem would be empty.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(std::move(name));
    }
    // The names gathered before the error are still returned.
    if (ec) Debug::LogError("Resources: stopped listing the folder '" + dir + "': " + ec.message());
    // Directory order is unspecified. The extension takes part in the comparison: "A-1.json" sorts
    // before "A.json", as '-' comes before '.'.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // "A.json" in "Levels" becomes "Levels/A"; loading adds the extension again.
        std::string stem = name.substr(0, name.size() - suffix.size());
        paths.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
    }
    return paths;
}

bool Resources::HasLoaderErased(std::type_index type) {
    return State().loaders.count(type) != 0;
}

void Resources::Unload() {
    State().cache.clear();
}

void Resources::ResetForTesting() {
    State() = ResourcesState{};
}

bool Resources::ReadJsonFile(const std::string& fullPath, nlohmann::json& document, std::string& error) {
    std::string text;
    if (!Files::ReadAll(fullPath, text, &error)) return false;
    // With exceptions switched off, bad text yields a discarded value instead of a throw.
    document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

} // namespace Engine
