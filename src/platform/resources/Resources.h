#pragma once

#include "platform/resources/Files.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

// Loads assets by resource path ("Scriptable Objects/Levels/A") from the tree under Root().
//
// Each asset type has one loader, registered with the file extension it reads: JSON data assets
// through RegisterJsonType, sprites, clips and fonts through RegisterLoader by the parts that
// know those formats. Loaded assets are cached per type and path and shared read-only; holders
// keep theirs alive past Unload. A missing or bad asset gives nullptr and one log line naming the
// file and the reason (once, until Unload), never a crash.
//
// Templates (a resource path building an object tree) are not assets read from files; they are
// registered beside the scene model, not here. Main thread only.
class Resources {
public:
    // Changing the root drops every cached asset. Default "assets".
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    // "<root>/<path>.<extension>"; the extension may be given with or without its dot, or empty.
    static std::string FullPath(std::string_view path, std::string_view extension);

    // Builds one asset from its file; on failure returns nullptr and says why in error.
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(const std::string& fullPath, std::string& error)>;

    // One loader per type; registering again replaces it and drops the cache.
    template <class T> static void RegisterLoader(std::string extension, Loader<T> loader) {
        RegisterErased(typeid(T), std::move(extension),
                       [loader = std::move(loader)](const std::string& fullPath, std::string& error)
                           -> std::shared_ptr<const void> { return loader(fullPath, error); });
    }

    template <class T> static bool HasLoader() { return HasLoaderErased(typeid(T)); }

    // A data asset read from "<path>.json". parse returns nothing (with a reason) for a document
    // of the wrong shape; json exceptions it lets through count as the same.
    template <class T>
    using JsonParser = std::function<std::optional<T>(const nlohmann::json& document, std::string& error)>;

    template <class T> static void RegisterJsonType(JsonParser<T> parse) {
        RegisterLoader<T>("json",
                          [parse = std::move(parse)](const std::string& fullPath,
                                                     std::string& error) -> std::shared_ptr<const T> {
                              nlohmann::json document;
                              if (!ReadJsonFile(fullPath, document, error)) return nullptr;
                              std::optional<T> value = parse(document, error);
                              if (!value) {
                                  if (error.empty()) error = "rejected by its parser";
                                  return nullptr;
                              }
                              return std::make_shared<const T>(std::move(*value));
                          });
    }

    // Reads and parses a whole JSON file; false with the reason (unreadable, not valid JSON).
    // For loaders of JSON assets that need more than RegisterJsonType gives them.
    static bool ReadJsonFile(const std::string& fullPath, nlohmann::json& document, std::string& error);

    // The cached asset, loading it on first use; nullptr when missing or bad.
    template <class T> static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path));
    }

    // Every asset of type T directly in folder (not in its subfolders), in file-name order (bytewise,
    // so the same on every machine). Bad ones are logged and left out; a missing folder is logged
    // and gives none.
    template <class T> static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (const std::string& path : ListPaths(typeid(T), folder))
            if (std::shared_ptr<const T> asset = Load<T>(path)) out.push_back(std::move(asset));
        return out;
    }

    // Drops the cache (and the memory of missing assets); loaders stay registered.
    static void Unload();
    // Drops the cache and the loaders, and restores the default root.
    static void ResetForTesting();

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(const std::string&, std::string&)>;
    static void RegisterErased(std::type_index type, std::string extension, ErasedLoader loader);
    static bool HasLoaderErased(std::type_index type);
    static std::shared_ptr<const void> LoadErased(std::type_index type, std::string_view path);
    // Resource paths of the files in folder with the extension of type's loader, sorted.
    static std::vector<std::string> ListPaths(std::type_index type, std::string_view folder);
};

} // namespace Engine
