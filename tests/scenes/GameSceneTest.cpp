/*
 * Checks that a theme stored in the save survives a relaunch and reaches the pieces on the board.
 * The test saves the theme, relaunches, obtains a board whichever screen the launch opened on, and
 * compares each piece's sprite with those loaded from the theme's folder. The comparison is by
 * address, so it relies on the resource cache returning the same object for the same path.
 */
#include "gameplay/board/Board.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Varnet::Gameplay::Board;

class GameSceneTest : public Testing::GameSceneFixture {
public:
    // The board of this launch; a launch that opens on a menu opens the newest level.
    Board* TheBoard() {
        if (Board* board = Engine::FindObjectOfType<Board>()) return board;
        auto* manager = Engine::FindObjectOfType<Varnet::Gameplay::LevelManager>();
        if (manager == nullptr) return nullptr;
        // Level indices start at zero, so with one level unlocked this builds index 0. The
        // coroutine needs frames to run, hence the wait before searching again; the result can
        // still be null.
        manager->StartCoroutine(
            manager->ConstructLevel(Varnet::Utils::Persistent::Game()->Data.LevelsUnlocked - 1));
        Frames(60);
        return Engine::FindObjectOfType<Board>();
    }
    // The four piece bodies of a theme folder (images are cached by path, so a piece that took
    // one holds the very same sprite).
    static std::set<const Engine::Sprite*> Bodies(const std::string& folder) {
        // A failed load goes in as nullptr, which the caller must rule out before trusting the
        // set.
        std::set<const Engine::Sprite*> bodies;
        for (int k = 1; k <= 4; ++k)
            bodies.insert(Engine::Resources::Load<Engine::Sprite>("Sprites/Pieces/" + folder + "/Pieces/" +
                                                                  std::to_string(k))
                              .get());
        return bodies;
    }
};

TEST_F(GameSceneTest, ARelaunchWithTheThirdThemeStoredBuildsTheBoardInIt) {
    LoadGame();
    Frames(60);
    ASSERT_NE(Varnet::Utils::Persistent::Game(), nullptr);
    Varnet::Utils::Persistent::Game()->Data.CurrentTheme = "theme3";
    // Changing the field alone alters only memory; the save has to come before the relaunch for
    // the theme to be read back.
    Varnet::Utils::Persistent::Game()->Save();

    Relaunch(7);
    Frames(4 * 60);
    EXPECT_EQ(Varnet::Utils::Persistent::Game()->Data.CurrentTheme, "theme3");
    Board* board = TheBoard();
    ASSERT_NE(board, nullptr);
    // With no pieces the loop below would pass without checking anything.
    ASSERT_FALSE(board->Pieces.empty());
    const std::set<const Engine::Sprite*> theme3 = Bodies("Theme 3");
    // Otherwise a piece with no sprite would match a missing image and pass.
    ASSERT_EQ(theme3.count(nullptr), 0u) << "the build tree has theme 3's art";
    for (const auto& piece : board->Pieces) {
        ASSERT_TRUE(piece);
        Engine::Transform* main = piece->transform()->Find("Main");
        ASSERT_NE(main, nullptr);
        const auto* renderer = main->gameObject()->GetComponent<Engine::SpriteRenderer>();
        EXPECT_EQ(theme3.count(renderer->sprite().get()), 1u) << "piece " << piece->ID;
    }
}

} // namespace
