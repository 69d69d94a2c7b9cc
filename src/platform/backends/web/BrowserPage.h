#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine::Web {

// The browser build's side of the page (web/index.html, web/page.js): the app loop handed to the
// browser's frame callback, the data folder kept in IndexedDB, the arguments from the address,
// and the page state shown when the game quits. Built only for the web.
class BrowserPage {
public:
    // The page's arguments, with whatever a link must not set dropped (one log line names them).
    static std::vector<std::string> Arguments(const std::vector<std::string>& fromPage);

    // Once the backends are up: reports the platform as web, syncs the data folder to IndexedDB
    // after every atomic write, and says once when progress cannot be kept (no IndexedDB).
    static void Start();

    // Hands `pass` to the browser, once a frame, paced by the page (no frame cap of ours); when it
    // returns false the loop stops, `finish` runs the quit path, the data folder is synced and
    // the page shows its quit state. Does not return to the caller: main's locals stay alive
    // for the callbacks.
    static void Run(std::function<bool()> pass, std::function<int()> finish);

    // False when the data folder lives in memory only (private mode, IndexedDB refused).
    static bool StorageKept();
    // Writes the data folder to IndexedDB now (coalesced with a sync already under way).
    static void SyncStorage();
};

} // namespace Engine::Web
