/*
 * Turns a scene into a JSON tree and writes it to disk as text. Build takes the draw order once,
 * walks the objects in scene order, fills the built-in fields of each entry and then hands that
 * entry to the matching describers. Those live in one list shared by the whole process, so a
 * registration affects each Build that starts after it, whichever scene is dumped.
 */
#include "platform/core/SceneDump.h"

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Files.h"

#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// `type` is only the key for replacing and removing. `matches` also accepts derived types, and it
// must return true before `describe` runs, because the registered wrapper casts without checking.
struct Entry {
    std::type_index type;
    bool (*matches)(const Component&);
    std::function<void(const Component&, nlohmann::json&)> describe;
};

// Built on first use, so a static initializer in another source file can register before this
// file's own statics are set up.
std::vector<Entry>& Describers() {
    static std::vector<Entry> describers;
    return describers;
}

nlohmann::json Vec3(Vector3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}
nlohmann::json Col(Color c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}
nlohmann::json RectJson(const Rect& r) {
    return nlohmann::json::array({r.x, r.y, r.width, r.height});
}

// Climbs from the object to its root, putting each parent's name in front: "Cell 0,0" under
// "Board" gives "Board/Cell 0,0". Siblings that share a name get the same path.
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const Transform* p = go->transform()->parent(); p != nullptr; p = p->parent())
        path = p->gameObject()->name() + "/" + path;
    return path;
}

} // namespace

void SceneDump::RegisterErased(std::type_index type, Matcher matches, ErasedDescriber describe) {
    for (Entry& e : Describers())
        if (e.type == type) {
            e.matches = matches;
            e.describe = std::move(describe);
            return;
        }
    Describers().push_back({type, matches, std::move(describe)});
}

void SceneDump::UnregisterErased(std::type_index type) {
    auto& d = Describers();
    for (auto it = d.begin(); it != d.end(); ++it)
        if (it->type == type) {
            // The erase invalidates `it`, so the loop has to end here; registration keeps at most
            // one entry per type.
            d.erase(it);
            return;
        }
}

nlohmann::json SceneDump::Build(const Scene& scene) {
    std::vector<SpriteRenderer*> order;
    RenderPipeline::CollectDrawOrder(order);
    // Inverts the list for quick lookup: an order of A, B becomes A to 0 and B to 1.
    std::unordered_map<const SpriteRenderer*, int> drawIndex;
    for (std::size_t i = 0; i < order.size(); ++i)
        drawIndex[order[i]] = static_cast<int>(i);

    nlohmann::json objects = nlohmann::json::array();
    // Describers may be registered from inside one another's callbacks; walk a copy.
    std::vector<Entry> describers = Describers();
    for (GameObject* go : scene.AllObjects(true)) {
        const Transform* t = go->transform();
        nlohmann::json e;
        e["path"] = PathOf(go);
        e["name"] = go->name();
        e["tag"] = go->tag();
        e["layer"] = go->layer();
        e["active"] = go->activeSelf();
        e["activeInHierarchy"] = go->activeInHierarchy();
        e["position"] = Vec3(t->position());
        e["scale"] = Vec3(t->lossyScale());
        e["rotation"] = t->eulerZ();
        if (const SpriteRenderer* r = go->GetComponent<SpriteRenderer>()) {
            nlohmann::json s;
            // A renderer without a sprite still gets the key, with a null value.
            s["name"] = r->sprite() ? nlohmann::json(r->sprite()->name()) : nlohmann::json(nullptr);
            s["color"] = Col(r->color());
            s["sortingOrder"] = r->sortingOrder();
            // Uses find because operator[] would insert 0 for a renderer that isn't drawn, making
            // it look like the first one.
            if (auto it = drawIndex.find(r); it != drawIndex.end()) s["drawIndex"] = it->second;
            s["enabled"] = r->enabled();
            s["drawMode"] = r->drawMode() == SpriteDrawMode::Sliced ? "Sliced" : "Simple";
            s["mask"] = r->maskInteraction() == SpriteMaskInteraction::VisibleInsideMask ? "VisibleInsideMask"
                                                                                         : "None";
            s["bounds"] = RectJson(r->bounds());
            e["sprite"] = std::move(s);
        }
        if (const SpriteMask* m = go->GetComponent<SpriteMask>())
            e["mask"] = {{"bounds", RectJson(m->bounds())}};
        if (const Camera* c = go->GetComponent<Camera>())
            e["camera"] = {{"orthographicSize", c->orthographicSize()},
                           {"backgroundColor", Col(c->backgroundColor())}};
        // Describers form the outer loop, so registration order decides over component order. If
        // two write the same key, the later value stays.
        for (const Entry& d : describers)
            for (const auto& c : go->Components())
                if (d.matches(*c)) d.describe(*c, e);
        objects.push_back(std::move(e));
    }
    nlohmann::json root;
    root["scene"] = scene.name();
    root["frame"] = Time::frameCount();
    root["screen"] = nlohmann::json::array({Screen::width(), Screen::height()});
    root["objects"] = std::move(objects);
    return root;
}

bool SceneDump::WriteFile(const Scene& scene, const std::string& path) {
    std::string text = Build(scene).dump(2) + "\n";
    return Files::WriteAtomic(path, text);
}

} // namespace Engine
