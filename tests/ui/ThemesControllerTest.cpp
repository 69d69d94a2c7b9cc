/*
 * Checks that choosing a theme is written to disk, marks one button and changes the images on the
 * piece templates. The fixture builds a bare scene with a save record, a controller and one button
 * per theme, then runs a frame so that the controller has started before a test looks at it. Tests
 * act through SetCurrentTheme or a button press and read three results: the stored key, the scale
 * of the markers and the sprite on a piece freshly made from template 10.
 */
#include "ui/ThemesController.h"

#include "gameplay/level/BoardParameters.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "save/Game.h"
#include "save/Local.h"
#include "save/Persistent.h"
#include "save/PlayerData.h"
#include "scenes/PieceTemplates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using Varnet::ThemesController;
using Varnet::Scenes::PieceTemplates;

namespace {

class ThemesControllerTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::SetRoot(std::string(PRISMORY_BINARY_DIR) + "/assets");
        Engine::Sprite::RegisterLoader();
        Varnet::Gameplay::BoardParameters::RegisterAsset();
        PieceTemplates::Register();
        // The controller and its buttons are set up in the same callback, so ThemeButtons is
        // complete before the first frame runs.
        Rt->LoadScene("themes", [this] {
            game = Engine::GameObject::Create("Game")->AddComponent<Varnet::Save::Game>();
            Engine::GameObject* controllerObject = Engine::GameObject::Create("Themes");
            controller = controllerObject->AddComponent<ThemesController>();
            for (int i = 0; i < ThemesController::ThemeCount; ++i) {
                Engine::GameObject* button = Engine::GameObject::Create("Theme " + std::to_string(i + 1));
                button->AddComponent<Engine::RectTransform>();
                button->AddComponent<Engine::Button>();
                // UsingTheme is not filled in here; the tests read it after the first frame and
                // expect one marker per button.
                Engine::GameObject::Create("Theme_Using")->transform()->SetParent(button->transform(), false);
                controller->ThemeButtons[static_cast<std::size_t>(i)] = button;
            }
        });
        Frames(1);
    }
    // A marker counts as shown by its scale, exactly one, and not by its active flag.
    bool MarkerShown(int i) const {
        return controller->UsingTheme[static_cast<std::size_t>(i)]->transform()->localScale() ==
               Engine::Vector3::One();
    }
    // The resource path of the image on template 10's "Key Up" child (images are cached by
    // path, so the loaded sprite is the very one the template took).
    std::string KeyUpImageOfTemplate10() const {
        // A new piece on each call shows the template as it is now; a piece made before a theme
        // change would not do.
        Engine::GameObject* piece = Engine::Prefabs::Instantiate(PieceTemplates::PiecePath(10));
        auto* key = piece->transform()->Find("Key Up")->gameObject()->GetComponent<Engine::SpriteRenderer>();
        std::string path = "(none)";
        for (const char* theme : {"Theme 1", "Theme 2", "Theme 3", "Theme 4"}) {
            std::string candidate = std::string("Sprites/Pieces/") + theme + "/Keys/right";
            // The null check keeps a key without a sprite from counting as a match.
            if (key->sprite() && key->sprite() == Engine::Resources::Load<Engine::Sprite>(candidate))
                path = candidate;
        }
        Engine::Object::DestroyImmediate(piece);
        return path;
    }

    Varnet::Save::Game* game = nullptr;
    ThemesController* controller = nullptr;
};

} // namespace

TEST_F(ThemesControllerTest, ChoosingTheThirdThemeSavesItMarksItAndRetextsTheTemplates) {
    controller->SetCurrentTheme("theme3");
    // Saved means on disk: a fresh read of the save file gives the choice back.
    Varnet::Save::PlayerData stored;
    ASSERT_EQ(Varnet::Save::Local::LoadGame(stored), Varnet::Save::Local::LoadResult::Loaded);
    EXPECT_EQ(stored.CurrentTheme, "theme3");
    // Keys count from 1 and slots from 0, so "theme3" is slot 2.
    for (int i = 0; i < ThemesController::ThemeCount; ++i)
        EXPECT_EQ(MarkerShown(i), i == 2) << i;
    EXPECT_EQ(KeyUpImageOfTemplate10(), "Sprites/Pieces/Theme 3/Keys/right");
}

TEST_F(ThemesControllerTest, TheStoredThemeIsAppliedOnTheFirstFrameAndButtonsChooseTheirs) {
    EXPECT_TRUE(MarkerShown(0)) << "a new player wears theme 1";
    controller->ThemeButtons[3]->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(game->Data.CurrentTheme, "theme4");
    EXPECT_TRUE(MarkerShown(3));
    EXPECT_FALSE(MarkerShown(0));
    EXPECT_EQ(KeyUpImageOfTemplate10(), "Sprites/Pieces/Theme 4/Keys/right");
}

TEST_F(ThemesControllerTest, AnUnknownKeyIsStoredButChangesNoImageAndNoMarker) {
    // Starting from theme 2 tells "left unchanged" apart from a fall back to theme 1, which a new
    // player wears.
    controller->SetCurrentTheme("theme2");
    controller->SetCurrentTheme("sparkly");
    EXPECT_EQ(game->Data.CurrentTheme, "sparkly");
    EXPECT_TRUE(MarkerShown(1));
    EXPECT_EQ(KeyUpImageOfTemplate10(), "Sprites/Pieces/Theme 2/Keys/right");
}
