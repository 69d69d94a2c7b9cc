#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// How long a registered static keeps what a run wrote into it.
enum class StaticLifetime {
    Scene,  // until its scene is unloaded
    Launch, // until the Runtime ends: it survives loading another scene, as a per-launch count must
};

// The registry of the statics that belong to a run of the game (SceneStatic, LaunchStatic). Each
// registers itself once, when it is constructed, and is put back to its initial value here:
//
//   - LoadScene replacing a scene: once the old scene's objects have had OnDisable and OnDestroy
//     and have been freed (so their unsubscriptions and last writes still see the run's values),
//     every Scene static is reset; then the new scene is built, so its Awake sees initial values.
//   - a Runtime destroyed: after its scene's teardown (or after Quit's, which ran before), every
//     static of both lifetimes is reset. Quit alone resets nothing: the app still saves after it.
//   - a Runtime created: every static is reset too, so a run that follows code run with no
//     Runtime at all (a plain-logic test) starts clean.
//
// Static events are not registered: every subscription is a token that its component keeps, and
// the token disconnects when the component is freed with its scene. What is left on an event
// after an unload is held by something outside the scene (the autoplayer, a test), on purpose.
//
// Process-wide settings (the screen, the seed, the resource cache, registered loaders and
// templates) are plain statics: they describe the process, not a run.
class SceneStatics {
public:
    // The base of a registered static; it registers in its constructor and leaves in its
    // destructor, so a registered static may also live in a narrower scope.
    class Entry {
    public:
        explicit Entry(StaticLifetime lifetime);
        virtual ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        StaticLifetime Lifetime() const { return _lifetime; }
        // Back to the value it was constructed with.
        virtual void ResetToInitial() = 0;

    private:
        StaticLifetime _lifetime;
    };

    // Every Scene static back to its initial value (the Runtime calls it on a scene change).
    static void ResetScene();
    // Every static of both lifetimes (the Runtime calls it when it is created and destroyed).
    static void ResetLaunch();

    static std::size_t RegisteredCount();

private:
    static std::vector<Entry*>& Entries();
    static void Reset(bool launchToo);
};

} // namespace Engine
