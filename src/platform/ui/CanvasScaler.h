#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine {

// Scales a canvas with the screen. Scale = 2^lerp(log2(W / refW), log2(H / refH), match);
// canvas units = pixels / scale.
//
// The default mode, FitReference, picks match by the limiting dimension: 0 (match the width) on
// screens narrower than the 9:16 reference — every phone taller than it — and 1 (match the height)
// on wider ones (tablets, landscape desktops). That is scale = min(W / 1080, H / 1920): the whole
// 1080×1920 reference area always fits on the screen, so a popup designed inside it is never cut
// off, and the spare room goes to the stretched edges (backgrounds, the tray). A fixed match of
// 0 would cut popups on a 3:4 tablet; a fixed 1 would cut them on every phone taller than 9:16.
// FixedMatch applies the formula with the given `match` as it stands.
class CanvasScaler : public Component {
public:
    enum class Mode { FitReference, FixedMatch };

    Vector2 referenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 r) { _reference = r; }
    Mode mode() const { return _mode; }
    void SetMode(Mode m) { _mode = m; }
    float match() const { return _match; }
    void SetMatch(float m);
    // Sprite pixels per canvas unit at which nine-slice borders show at their pixel size.
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { _referencePixelsPerUnit = v > 0 ? v : _referencePixelsPerUnit; }

    // The match value used for a screen of this size.
    float MatchFor(int width, int height) const;
    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFor(int width, int height) const;
    static float Scale(int width, int height, Vector2 reference, float match);

    std::string TypeName() const override { return "CanvasScaler"; }

private:
    Vector2 _reference{1080.0f, 1920.0f};
    Mode _mode = Mode::FitReference;
    float _match = 0.0f;
    float _referencePixelsPerUnit = 100.0f;
};

} // namespace Engine
