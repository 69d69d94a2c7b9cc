#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

#include <string>

namespace Testing {

// The art and sound the build generated, read through the engine's own loaders from the build
// tree's assets.
class GeneratedAssets : public EngineFixture {
public:
    static std::string Root() { return std::string(PRISMORY_BINARY_DIR) + "/assets"; }

    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::SetRoot(Root());
        Engine::Sprite::RegisterLoader();
    }
    void TearDown() override {
        Engine::Resources::ResetForTesting();
        EngineFixture::TearDown();
    }

    static std::shared_ptr<const Engine::Sprite> Sprite(const std::string& path) {
        return Engine::Resources::Load<Engine::Sprite>(path);
    }
};

} // namespace Testing
