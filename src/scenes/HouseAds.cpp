/*
 * Gives the local advert network its content for this game: four adverts, three about a play mode
 * and one about the piece themes, with the colours and sprite names they are drawn in. Configure
 * writes straight into the network it is given and keeps no state, so a second call just sets the
 * same values again.
 */
#include "scenes/HouseAds.h"

#include "platform/services/LocalAdNetwork.h"

namespace Varnet::Scenes {

void HouseAds::Configure(Engine::LocalAdNetwork& network) {
    network.Creatives = {
        {"Race the clock", "Time mode: every piece adds seconds. Finish with time to spare for three stars.",
         "Time mode: beat the clock", "Sprites/Ads/Time Mode"},
        {"Make every move count",
         "Moves mode: one budget for the whole board. Spend it well for three stars.",
         "Moves mode: plan every drop", "Sprites/Ads/Moves Mode"},
        {"Four piece themes",
         "Round knobs, classic tabs, square tabs or soft bubbles: dress the pieces your way.",
         "Four themes for your pieces", "Sprites/Ads/Themes"},
        {"Take your time", "Relax mode keeps every half-finished board, ready for whenever you come back.",
         "Relax mode: no clock, no limit", "Sprites/Ads/Relax Mode"},
    };
    // A reference, not a copy: the assignments below have to land in the network itself, and a
    // plain value here would leave its look unchanged.
    Engine::HouseAdLook& look = network.Look;
    // The palette's paper, ink, accent and track; the pictures bring the colour.
    look.Screen = {0.925f, 0.933f, 0.953f, 1.0f};
    look.Card = Engine::Color::White();
    look.Ink = {0.27f, 0.31f, 0.38f, 1.0f};
    look.Accent = Engine::Color::White(); // the fill sprite carries the accent itself
    look.AccentDark = {0.27f, 0.54f, 0.53f, 1.0f};
    look.Track = {0.918f, 0.902f, 0.878f, 1.0f};
    look.CardSprite = "Sprites/UI/Panel";
    look.BannerSprite = "Sprites/Ads/Banner";
    look.RoundButtonSprite = "Sprites/UI/Button Round";
    look.CloseIcon = "Sprites/UI/Icons/Close";
    look.TrackSprite = "Sprites/UI/Slider Track";
    look.FillSprite = "Sprites/UI/Slider Fill";
    look.TagSprite = "Sprites/Ads/Tag";
}

} // namespace Varnet::Scenes
