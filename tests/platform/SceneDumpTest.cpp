/*
 * Builds small scenes, dumps them as JSON and checks the entries found by object path.
 * SceneDump::Build turns the fixture's scene into a document whose "objects" array Entry searches,
 * and WriteFile is checked by parsing its output back. Describers are registered per component
 * type rather than per scene, so what one test registers has to be taken out again when it ends.
 */
#include "platform/core/SceneDump.h"

#include "platform/RenderFixture.h"
#include "platform/TempFolder.h"
#include "platform/resources/Files.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTests::RenderFixture;

namespace {

// Stands in for a UI widget: what the UI's describer would add.
class Label : public Component {
public:
    std::string Text;
};
class FancyLabel : public Label {};

class SceneDumpTest : public RenderFixture {
public:
    // Runs after every test of the fixture, including those that registered no describer, and
    // before the base class takes its own state down.
    void TearDown() override {
        SceneDump::UnregisterDescriber<Label>();
        RenderFixture::TearDown();
    }
    // Returns the first entry with this path, or null when there is none. The pointer leads into
    // the dump, so the dump must outlive it. Each entry needs a "path" key, because operator[] on
    // a const json does not add a missing one.
    static const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path) {
        for (const auto& e : dump["objects"])
            if (e["path"] == path) return &e;
        return nullptr;
    }
};

} // namespace

TEST_F(SceneDumpTest, ListsEveryObjectByPathWithItsSpriteColourAndDrawOrder) {
    GameObject* board = GameObject::Create("Board");
    board->transform()->SetPosition({1, 2, 0});
    board->transform()->SetLocalScale({2, 2, 1});
    SpriteRenderer* piece = AddSprite("Piece 3", {0, 0, 0}, 60, board->transform());
    piece->transform()->SetLocalPosition({0.5f, 0, 0});
    piece->SetColor(Color(1, 0, 0, 0.5f));
    // Created after the piece but with order 10 against its 60, so the drawIndex checks below tell
    // sorting order from creation order.
    AddSprite("Cell 3", {0, 0, 0}, 10, board->transform());
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject::Create("Child")->transform()->SetParent(hidden->transform(), false);

    nlohmann::json dump = SceneDump::Build(Rt->scene());
    EXPECT_EQ(dump["scene"], "render");
    EXPECT_EQ(dump["screen"], nlohmann::json::array({1080, 1920}));

    const nlohmann::json* p = Entry(dump, "Board/Piece 3");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((*p)["sprite"]["name"], "Piece 3");
    EXPECT_EQ((*p)["sprite"]["sortingOrder"], 60);
    EXPECT_EQ((*p)["sprite"]["drawIndex"], 1); // drawn after the cell
    EXPECT_FLOAT_EQ((*p)["sprite"]["color"][3].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ((*p)["position"][0].get<float>(), 2.0f); // world: 1 + 2 × 0.5
    EXPECT_FLOAT_EQ((*p)["scale"][0].get<float>(), 2.0f);
    EXPECT_EQ(Entry(dump, "Board/Cell 3")->at("sprite")["drawIndex"], 0);

    // Inactive objects are listed too. Switching off the parent leaves the child's own flag true
    // and turns only activeInHierarchy false.
    const nlohmann::json* child = Entry(dump, "Hidden/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ((*child)["active"], true);
    EXPECT_EQ((*child)["activeInHierarchy"], false);
    EXPECT_FALSE(Entry(dump, "Board")->contains("sprite"));
    EXPECT_EQ(Entry(dump, "Main Camera")->at("camera")["orthographicSize"], 5.0f);
}

TEST_F(SceneDumpTest, DescribersAddTheirFieldsForTheirTypeAndDerivedTypes) {
    GameObject::Create("Title")->AddComponent<Label>()->Text = "Level 12";
    GameObject::Create("Banner")->AddComponent<FancyLabel>()->Text = "Well done!";
    GameObject::Create("Plain");
    SceneDump::RegisterDescriber<Label>([](const Label&, nlohmann::json& e) { e["text"] = "first version"; });
    // Registered second for the same type, so its text must be the one that ends up in the dump.
    SceneDump::RegisterDescriber<Label>([](const Label& l, nlohmann::json& e) { e["text"] = l.Text; });

    nlohmann::json dump = SceneDump::Build(Rt->scene());
    EXPECT_EQ(Entry(dump, "Title")->at("text"), "Level 12");
    EXPECT_EQ(Entry(dump, "Banner")->at("text"), "Well done!");
    EXPECT_FALSE(Entry(dump, "Plain")->contains("text"));
}

TEST_F(SceneDumpTest, WritesTheDumpAsAFile) {
    AddSprite("Square Piece", {0, 0, 0});
    EngineTests::TempFolder dir("dump");
    ASSERT_TRUE(SceneDump::WriteFile(Rt->scene(), dir / "scene.json"));
    std::string text;
    ASSERT_TRUE(Files::ReadAll(dir / "scene.json", text));
    nlohmann::json back = nlohmann::json::parse(text);
    EXPECT_EQ(Entry(back, "Square Piece")->at("sprite")["name"], "Square Piece");
    // The parent folder does not exist, and WriteFile must report that by returning false.
    EXPECT_FALSE(SceneDump::WriteFile(Rt->scene(), dir / "missing folder/scene.json"));
}
