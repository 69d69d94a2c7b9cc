#pragma once

#include "AssetWriter.h"
#include "PieceSet.h"

#include <memory>

namespace Varnet::Art {

// Two phone screens put together from the written sprites, for the contact sheet only: a level
// in play and the level-end popup over it. They show whether the set holds together as one look.
class MockScreen {
public:
    static std::shared_ptr<Canvas> Play(const AssetWriter& art, const PieceSet& pieces);
    static std::shared_ptr<Canvas> LevelEnd(const AssetWriter& art, const PieceSet& pieces);
};

} // namespace Varnet::Art
