#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

// The frame loop of the engine. One Runtime exists per run (and per test); it owns the loaded
// scene and drives one frame at a time in this order:
//   0 what worker threads posted (MainThreadQueue: web request answers)
//   1 fixed steps  2 input  3 pending Start  4 Update (UI events first)  5 coroutines
//   6 tweens  7 LateUpdate, then UI layout  8 render  9 end-of-frame coroutines
//   10 destruction of marked objects, then a requested scene load.
// Backends plug in through the hooks; the core needs none of them.
// The statics of a run go back to their initial values by themselves: a SceneStatic when its
// scene is replaced, every one when a Runtime is created or destroyed (SceneStatics says when).
class Runtime {
public:
    using SceneBuilder = std::function<void()>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // Scenes are built by registered functions that create the scene's objects.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Replaces the current scene: the old one's OnDisable and OnDestroy, then the Scene statics
    // reset, then the new one is built. Inside a frame the load happens at the frame's end; asked
    // while a scene is built (from its Awake or OnEnable), right after that build.
    bool LoadScene(const std::string& name);
    // Builds a scene from a function directly (tests and tools).
    void LoadScene(const std::string& name, const SceneBuilder& builder);
    Scene& scene() { return *_scene; }

    // One frame of `unscaledDelta` seconds of game time; `realDelta` feeds realtimeSinceStartup.
    void Step(double unscaledDelta, double realDelta);
    void Step(double delta = 1.0 / 60.0) { Step(delta, delta); }
    void StepFrames(int frames, double delta = 1.0 / 60.0);
    bool InFrame() const { return _inFrame; }

    // Quit as the app does: OnApplicationQuit everywhere, then OnDisable and OnDestroy. The run's
    // statics keep their values until the Runtime is destroyed.
    void Quit();
    bool HasQuit() const { return _quit; }

    struct Hooks {
        std::function<void()> sampleInput;  // step 2
        std::function<void()> beforeUpdate; // step 4, before components (UI pointer events)
        std::function<void()> afterLate;    // step 7, after LateUpdate (UI layout)
        std::function<void()> render;       // step 8
        std::function<void()> onQuit;       // after the quit calls (save preferences, close files)
    };
    Hooks& hooks() { return _hooks; }

private:
    void DoLoad(const std::string& name, const SceneBuilder& builder);

    std::unique_ptr<Scene> _scene;
    Hooks _hooks;
    std::string _pendingScene;
    bool _inFrame = false;
    bool _building = false; // a scene is being built and woken
    bool _quit = false;
};

} // namespace Engine
