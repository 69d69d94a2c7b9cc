/*
 * Turns a held arrow button into scrolling of the tray strip. A press locks both the deck and the
 * selector, each held frame sends the deck a unit direction, and the release undoes both locks, so
 * every press needs its matching release. The deck and selector are looked up again at each level
 * start.
 */
#include "gameplay/deck/DeckButton.h"

#include "gameplay/board/Board.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/pieces/Selector.h"
#include "gameplay/pieces/SelectorLink.h"
#include "platform/core/Scene.h"
#include "platform/tweens/SpriteTweens.h"

namespace Varnet::Gameplay {

namespace {

constexpr float FadeTime = 0.25f;
constexpr float HeldAlpha = 0.7f;
constexpr float RestingAlpha = 0.5f;

} // namespace

void DeckButton::Awake() {
    if (!Sprite) Sprite = GetComponent<Engine::SpriteRenderer>();
}

void DeckButton::OnEnable() {
    _LevelStart = Board::LevelStart.Subscribe([this](int) { GetDependencies(); });
}

// Dropping the subscription matters because its callback captures this button.
void DeckButton::OnDisable() {
    _LevelStart.Reset();
}

void DeckButton::GetDependencies() {
    Deck = Engine::FindObjectOfType<Gameplay::Deck>();
    Selecter = Engine::FindObjectOfType<Selector>();
}

bool DeckButton::Acts() const {
    return ButtonPosition == DeckButtonPosition::Left || ButtonPosition == DeckButtonPosition::Right;
}

void DeckButton::OnButtonDown() {
    if (!Acts()) return;
    if (Deck) Deck->SetLock(true);
    SelectorLink::SetLock(Selecter.Get(), true);
    if (Sprite) Engine::SpriteTweens::Fade(Sprite.Get(), HeldAlpha, FadeTime);
}

void DeckButton::OnButton() {
    // Until a level start has found a deck, holding the button changes its look but scrolls
    // nothing.
    if (!Acts() || !Deck) return;
    Deck->Move(ButtonPosition == DeckButtonPosition::Left ? Engine::Vector3(-1.0f, 0.0f, 0.0f)
                                                          : Engine::Vector3(1.0f, 0.0f, 0.0f));
}

void DeckButton::OnButtonUp() {
    if (!Acts()) return;
    if (Deck) Deck->SetLock(false);
    SelectorLink::SetLock(Selecter.Get(), false);
    if (Sprite) Engine::SpriteTweens::Fade(Sprite.Get(), RestingAlpha, FadeTime);
}

} // namespace Varnet::Gameplay
