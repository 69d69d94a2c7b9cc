#pragma once

#include <list>
#include <mutex>
#include <string>
#include <utility>

namespace Engine {

// The functions of a library opened at run time (see SharedLibrary), loaded by the first Get and
// kept for the run, or the reason they could not be. Thread-safe. Each table loaded keeps its
// address for good, so whoever holds one still reads it after a test's Reset.
template <class Functions> class LibraryTable {
public:
    // load fills the functions and returns an empty reason, or returns why it could not.
    template <class Load> const Functions* Get(Load&& load, std::string& error) {
        std::lock_guard lock(_mutex);
        if (_current == nullptr) {
            Entry& entry = _tables.emplace_back();
            entry.error = load(entry.functions);
            _current = &entry;
        }
        error = _current->error;
        return error.empty() ? &_current->functions : nullptr;
    }
    // The next Get loads again.
    void Reset() {
        std::lock_guard lock(_mutex);
        _current = nullptr;
    }

private:
    struct Entry {
        Functions functions;
        std::string error;
    };
    std::mutex _mutex;
    std::list<Entry> _tables;
    const Entry* _current = nullptr;
};

} // namespace Engine
