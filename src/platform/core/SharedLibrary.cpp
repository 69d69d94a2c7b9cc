/*
 * Opens a library from a list of candidate names and looks functions up in the handle that
 * results. Both steps ask the replaceable loader first and use the system's dynamic loader when
 * none is set, so a handle has to be looked up under the loader that opened it.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace Engine {

namespace {
SharedLibrary::Loader& TestLoader() {
    static SharedLibrary::Loader loader;
    return loader;
}
} // namespace

SharedLibrary SharedLibrary::Open(std::initializer_list<const char*> names, std::string& error) {
    SharedLibrary library;
    error.clear();
    for (const char* name : names) {
        std::string why;
        if (TestLoader().Open) {
            library._handle = TestLoader().Open(name, why);
        } else {
            // Local: its symbols stay out of the way of everything else the process has loaded.
            library._handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (library._handle == nullptr) {
                const char* text = dlerror();
                why = text != nullptr ? text : "not found";
            }
        }
        if (library._handle != nullptr) {
            library._name = name;
            error.clear();
            return library;
        }
        // Reasons pile up over the names, so two failures read "first; second"; a later success
        // clears them.
        error += (error.empty() ? "" : "; ") + why;
    }
    return library;
}

void* SharedLibrary::Symbol(const char* symbol) const {
    if (_handle == nullptr) return nullptr;
    // A replaced loader's handle means nothing to dlsym, so without a Symbol function the answer
    // is null.
    if (TestLoader().Open) return TestLoader().Symbol ? TestLoader().Symbol(_handle, symbol) : nullptr;
    return dlsym(_handle, symbol);
}

void SharedLibrary::SetLoaderForTesting(Loader loader) {
    TestLoader() = std::move(loader);
}

} // namespace Engine
