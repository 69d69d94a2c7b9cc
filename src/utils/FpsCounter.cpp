#include "utils/FpsCounter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <cmath>
#include <limits>

namespace Varnet::Utils {

int FpsCounter::FpsOf(float frameSeconds) {
    if (!(frameSeconds > 0.0f)) return 0;
    // The frame time arrives as a float: 1/60 s reads back as a hair over, and a steady 60 would
    // truncate to 59. A millionth of a frame of slack keeps whole rates whole.
    const double fps = std::floor(1.0 / static_cast<double>(frameSeconds) + 1e-6 * 60.0);
    return fps >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(fps);
}

void FpsCounter::Awake() {
    if (!Text) Text = GetComponent<Engine::Text>();
}

void FpsCounter::Start() {
    if (Testing && Testing()) StartCoroutine(SetFPSText());
}

Engine::Routine FpsCounter::SetFPSText() {
    for (;;) {
        Fps = FpsOf(Engine::Time::unscaledDeltaTime());
        if (Text) Text->SetText("FPS: " + std::to_string(Fps));
        co_await Engine::WaitForSecondsRealtime(RefreshTime);
    }
}

} // namespace Varnet::Utils
