/*
 * Answers whether a selector holds a piece and passes on its input lock, choosing at compile time
 * between the selector's own members and a fallback.
 */
#include "gameplay/SelectorLink.h"

#include "gameplay/Piece.h"
#include "gameplay/Selector.h"
#include "platform/Scene.h"

namespace Varnet::Gameplay {

namespace {

bool AnyPieceSelected() {
    for (const Piece* piece : Engine::FindObjectsOfType<Piece>())
        if (piece->Selected) return true;
    return false;
}

template <typename S> bool HoldsPieceOf(const S& selector) {
    // The check has to depend on the template parameter S; on a plain Selector, naming an
    // undeclared member would be a compile error instead of choosing the other branch.
    if constexpr (requires { static_cast<bool>(selector.SelectedPiece); })
        return static_cast<bool>(selector.SelectedPiece);
    else
        return AnyPieceSelected();
}

template <typename S> void SetLockOf(S& selector, bool locked) {
    if constexpr (requires { selector.SetLock(locked); }) selector.SetLock(locked);
}

} // namespace

bool SelectorLink::HoldsPiece(const Selector* selector) {
    // Without a selector the answer is false, even if some piece is selected.
    return selector != nullptr && HoldsPieceOf(*selector);
}

void SelectorLink::SetLock(Selector* selector, bool locked) {
    if (selector != nullptr) SetLockOf(*selector, locked);
}

} // namespace Varnet::Gameplay
