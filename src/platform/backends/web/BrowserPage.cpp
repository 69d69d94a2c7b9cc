#include "platform/backends/web/BrowserPage.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/PageArguments.h"
#include "platform/input/Pointer.h"
#include "platform/resources/Files.h"

#include <emscripten.h>

#include <memory>
#include <optional>

// The page's functions (web/page.js); each tolerates a page that lacks them.
EM_JS(int, prismory_storage_kept, (), { return Module["prismoryStorageKept"] ? 1 : 0; });
EM_JS(void, prismory_sync, (), {
    if (Module["prismorySync"]) Module["prismorySync"]();
});
EM_JS(void, prismory_notice, (const char* text), {
    if (Module["prismoryNotice"]) Module["prismoryNotice"](UTF8ToString(text));
});
// device: the pointer's device this frame (0 none, 1 touch, 2 mouse), so a test can tell that a
// phone's finger took the touch path.
EM_JS(void, prismory_frame, (int frames, int device), {
    if (Module["prismoryFrame"]) Module["prismoryFrame"](frames, [ "", "touch", "mouse" ][device] || "");
});
// 1 when the browser asks for reduced motion, 0 when it does not, -1 when it cannot say.
EM_JS(int, prismory_reduced_motion, (), {
    // Written without "!==": the formatter splits that token inside EM_JS.
    if (!window.matchMedia) return -1;
    return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
EM_JS(void, prismory_quit, (int code), {
    if (Module["prismoryQuit"]) Module["prismoryQuit"](code);
});

namespace Engine::Web {

namespace {
struct Loop {
    std::function<bool()> pass;
    std::function<int()> finish;
    int frames = 0;
};

void OnePass(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->pass()) {
        const PointerDevice device = Pointer::device();
        prismory_frame(++loop->frames, device == PointerDevice::Touch   ? 1
                                       : device == PointerDevice::Mouse ? 2
                                                                        : 0);
        return;
    }
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    prismory_sync();
    prismory_quit(code);
}
} // namespace

std::vector<std::string> BrowserPage::Arguments(const std::vector<std::string>& fromPage) {
    PageArguments::Result filtered = PageArguments::Filter(fromPage);
    if (!filtered.dropped.empty()) {
        std::string list;
        for (const std::string& token : filtered.dropped)
            list += (list.empty() ? "" : " ") + token;
        Debug::LogWarning("prismory: the page's arguments not used: " + list);
    }
    return filtered.kept;
}

void BrowserPage::Start() {
    Application::SetPlatform(RuntimePlatform::Web);
    Application::SetSystemReducedMotionQuery([]() -> std::optional<bool> {
        const int reduced = prismory_reduced_motion();
        if (reduced < 0) return std::nullopt;
        return reduced == 1;
    });
    if (!StorageKept()) {
        Debug::LogWarning(
            "prismory: this browser keeps no site data here; progress lasts until the tab closes");
        prismory_notice("Progress will not be kept in this browser (private mode?)");
        return;
    }
    Files::SetAfterWrite([](const std::string&) { prismory_sync(); });
}

void BrowserPage::Run(std::function<bool()> pass, std::function<int()> finish) {
    // Lives as long as the page: the browser calls back into it after main has gone.
    static std::unique_ptr<Loop> loop;
    loop = std::make_unique<Loop>(Loop{std::move(pass), std::move(finish)});
    emscripten_set_main_loop_arg(OnePass, loop.get(), 0, true);
}

bool BrowserPage::StorageKept() {
    return prismory_storage_kept() != 0;
}

void BrowserPage::SyncStorage() {
    prismory_sync();
}

} // namespace Engine::Web
