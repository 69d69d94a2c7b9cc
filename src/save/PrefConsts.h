#pragma once

namespace Varnet::Save {

// Names of the small flags and counters kept in the engine's preference store rather than in the
// save file. LEVELS_VERSION and LASTPLAYEDMODE are reserved names: nothing reads or writes them
// (the last played mode lives in the player record).
struct PrefConsts {
    static constexpr const char* PERSONALIZED_AD_CONSENT = "Personalized_Ad_Consent";
    static constexpr const char* TUTORIAL_INCORRECT_PLACEMENT = "Tutorial_Incorrect_Placement";
    static constexpr const char* TUTORIAL_INCORRECT_BOARD = "Tutorial_Incorrect_Board";
    // 1 plays the sound effects, 0 mutes them (SoundPreference).
    static constexpr const char* IS_SOUND = "isSound";
    static constexpr const char* HAS_ASKED_FOR_REVIEW_CONSENT_THIS_SESSION =
        "HasAskedForReviewConsentThisSession";
    static constexpr const char* HAS_ASKED_FOR_REVIEW_THIS_SESSION = "HasAskedForReviewThisSession";
    static constexpr const char* SESSION = "Session";
    static constexpr const char* PLAYER_AGREED_TO_REVIEW = "Player_Agreed_To_Review";
    static constexpr const char* MODE = "Mode";
    static constexpr const char* LEVELS_VERSION = "Levels_Version";
    static constexpr const char* LASTPLAYEDMODE = "LastPlayedMode";
    // "normal", "protan", "deutan" or "tritan" (ColorVisionPreference).
    static constexpr const char* COLOUR_VISION = "Colour_Vision";
    // 1 keeps the screen still (no confetti, fades instead of flights), 0 plays every motion
    // (MotionPreference); absent follows the system's own setting where there is one.
    static constexpr const char* REDUCED_MOTION = "Reduced_Motion";
    // 1 lets a tap lift a piece and a second tap drop it, 0 plays by drag only (TapToPlacePreference).
    static constexpr const char* TAP_TO_PLACE = "Tap_To_Place";
};

} // namespace Varnet::Save
