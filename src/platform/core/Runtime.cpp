#include "platform/core/Runtime.h"

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneStatics.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceCallbacks.h"
#include "platform/tweens/TweenManager.h"

namespace Engine {

namespace {
Runtime* g_current = nullptr;

std::map<std::string, Runtime::SceneBuilder>& SceneRegistry() {
    static std::map<std::string, Runtime::SceneBuilder> registry;
    return registry;
}

// A long stall (a debugger, a slow disk) must not make physics run hundreds of steps at once.
constexpr double MaxFixedStepsPerFrame = 5.0;
} // namespace

Runtime::Runtime() : _scene(std::make_unique<Scene>("Empty")) {
    g_current = this;
    // A new run starts as a new process would: no statics left from a run before, no input held.
    SceneStatics::ResetLaunch();
    Input::Reset();
    Time::Reset();
    TweenManager::Instance().Clear();
    MainThreadQueue::Clear();
    Scene::SetActive(_scene.get());
}

Runtime::~Runtime() {
    if (!_quit) {
        _scene->DestroyAll();
        TweenManager::Instance().Clear();
    }
    Scene::SetActive(nullptr);
    _scene.reset();
    SceneStatics::ResetLaunch();
    if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::Current() {
    return g_current;
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    SceneRegistry()[name] = std::move(builder);
}

bool Runtime::HasScene(const std::string& name) {
    return SceneRegistry().count(name) != 0;
}

bool Runtime::LoadScene(const std::string& name) {
    auto it = SceneRegistry().find(name);
    if (it == SceneRegistry().end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: no such scene is registered");
        return false;
    }
    // Inside a frame, or while a scene is being built (its Awake asking for the next scene), the
    // load waits until that is over.
    if (_inFrame || _building) {
        _pendingScene = name;
        return true;
    }
    DoLoad(name, it->second);
    return true;
}

void Runtime::LoadScene(const std::string& name, const SceneBuilder& builder) {
    DoLoad(name, builder);
}

void Runtime::DoLoad(const std::string& name, const SceneBuilder& builder) {
    // Unload: OnDisable, then OnDestroy, of every object, then the objects are freed. Their last
    // unsubscriptions and writes still see the run's statics.
    _scene->DestroyAll();
    TweenManager::Instance().Clear();
    // Only then do the scene's statics go back to their initial values, and only after that is
    // the new scene built, so its Awake and OnEnable never see what the old scene left.
    SceneStatics::ResetScene();
    _scene = std::make_unique<Scene>(name);
    Scene::SetActive(_scene.get());
    _building = true;
    {
        Scene::BuildScope scope(*_scene);
        builder();
    }
    _building = false;
    // A scene that hands over while it is built (a start-up scene with nothing to wait for) is
    // replaced at once, before any frame runs it.
    if (!_inFrame && !_pendingScene.empty()) {
        std::string next;
        next.swap(_pendingScene);
        LoadScene(next);
    }
}

void Runtime::Step(double unscaledDelta, double realDelta) {
    if (_quit) return;
    _inFrame = true;
    Time::BeginFrame(unscaledDelta, realDelta);
    Clock::Advance(unscaledDelta);
    // Outside services answer at the start of a frame, never inside the call that asked.
    ServiceCallbacks::RunPending();

    // 0. what worker threads (web requests) finished since the last frame
    MainThreadQueue::RunPending();
    // 1. fixed steps
    Time::ClampFixedAccumulator(MaxFixedStepsPerFrame);
    while (Time::FixedAccumulator() + 1e-9 >= Time::fixedDeltaTime()) {
        Time::ConsumeFixedStep();
        Time::SetInFixedStep(true);
        _scene->RunFixedUpdate();
        Time::SetInFixedStep(false);
    }
    // 2. input
    Input::BeginFrame();
    if (_hooks.sampleInput) _hooks.sampleInput();
    // 3. Start of everything new since the last frame
    _scene->RunPendingStarts();
    // 4. Update
    if (_hooks.beforeUpdate) _hooks.beforeUpdate();
    _scene->RunUpdate();
    // 5. coroutines
    _scene->Coroutines().ResumeAfterUpdate();
    // 6. tweens
    TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    // 7. LateUpdate and layout
    _scene->RunLateUpdate();
    if (_hooks.afterLate) _hooks.afterLate();
    // 8. render
    if (_hooks.render) _hooks.render();
    // 9. end of frame
    _scene->Coroutines().ResumeEndOfFrame();
    // 10. destruction, then a requested scene change
    _scene->FlushDestroyed();
    _inFrame = false;
    if (!_pendingScene.empty()) {
        std::string name;
        name.swap(_pendingScene);
        LoadScene(name);
    }
}

void Runtime::StepFrames(int frames, double delta) {
    for (int i = 0; i < frames && !_quit; ++i)
        Step(delta);
}

void Runtime::Quit() {
    if (_quit) return;
    _scene->RunApplicationQuit();
    TweenManager::Instance().Clear();
    _quit = true;
    if (_hooks.onQuit) _hooks.onQuit();
}

} // namespace Engine
