#pragma once

namespace Engine {

// Placeholder until the tween engine lands: advances every live tween once per frame.
class TweenManager {
public:
    static TweenManager& Instance();
    void Update(float deltaTime, float unscaledDeltaTime);
    void Clear();
};

} // namespace Engine
