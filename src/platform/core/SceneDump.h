#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <typeindex>

namespace Engine {

class Component;
class Scene;

// Writes the live scene as JSON, for scripts ("dump FILE") and for tests that read what a run
// built:
//   {"scene": "Game", "frame": 120, "screen": [1080, 1920], "objects": [
//     {"path": "Board/Cell 0,0", "name": "Cell 0,0", "tag": "Untagged", "layer": 0,
//      "active": true, "activeInHierarchy": true,
//      "position": [x, y, z], "scale": [x, y, z], "rotation": z,
//      "sprite": {"name": "Square Piece", "color": [r, g, b, a], "sortingOrder": 3,
//                 "drawIndex": 17, "enabled": true, "drawMode": "Simple", "mask": "None",
//                 "bounds": [x, y, width, height]},
//      ... fields added by describers ...}, ...]}
// Objects come in scene order, inactive ones included. "position" and "scale" are world values;
// "drawIndex" is the renderer's place in the frame's world draw order (absent when not drawn).
//
// Extension point for the UI: RegisterDescriber. A describer is a callback for one component
// type (and the types derived from it) that adds fields to the entry of each object holding such
// a component, e.g. a widget's "screenRect" or a text's "text". Describers run in registration
// order, after the built-in fields; use keys named after the widget, not the built-in ones.
class SceneDump {
public:
    template <class T> using Describer = std::function<void(const T& component, nlohmann::json& entry)>;

    // Registering again for the same type replaces its describer (and keeps its place).
    template <class T> static void RegisterDescriber(Describer<T> describe) {
        RegisterErased(
            typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            [describe = std::move(describe)](const Component& c, nlohmann::json& entry) {
                describe(static_cast<const T&>(c), entry);
            });
    }
    template <class T> static void UnregisterDescriber() { UnregisterErased(typeid(T)); }

    static nlohmann::json Build(const Scene& scene);
    // Pretty-printed, written atomically; false with one log line on failure.
    static bool WriteFile(const Scene& scene, const std::string& path);

private:
    using Matcher = bool (*)(const Component&);
    using ErasedDescriber = std::function<void(const Component&, nlohmann::json&)>;
    static void RegisterErased(std::type_index type, Matcher matches, ErasedDescriber describe);
    static void UnregisterErased(std::type_index type);
};

} // namespace Engine
