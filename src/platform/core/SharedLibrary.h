#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace Engine {

// A shared library opened at run time rather than linked, so a run that never needs it never
// maps it (nor the libraries it brings). Native builds only: the browser build links what it
// uses. Once open it stays mapped until exit, because its threads and exit hooks may still run.
class SharedLibrary {
public:
    // The first of the names that opens; an empty library with the reason in error otherwise.
    static SharedLibrary Open(std::initializer_list<const char*> names, std::string& error);

    bool IsOpen() const { return _handle != nullptr; }
    const std::string& name() const { return _name; }

    // Points fn at the named function. False, with the name added to missing, when it is absent.
    template <class F> bool Bind(F*& fn, const char* symbol, std::string& missing) const {
        fn = reinterpret_cast<F*>(Symbol(symbol));
        if (fn != nullptr) return true;
        missing += (missing.empty() ? "" : ", ") + std::string(symbol);
        return false;
    }

    // What stands in for the dynamic loader in tests: open a name (null with the reason), look a
    // symbol up in what it opened.
    struct Loader {
        std::function<void*(const char* name, std::string& error)> Open;
        std::function<void*(void* handle, const char* symbol)> Symbol;
    };
    // An empty loader goes back to the system's.
    static void SetLoaderForTesting(Loader loader);

private:
    void* Symbol(const char* symbol) const;

    void* _handle = nullptr;
    std::string _name;
};

} // namespace Engine
