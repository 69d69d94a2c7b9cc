#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {

// Position, z rotation (degrees, counter-clockwise) and scale of a GameObject relative to its
// parent, and the ordered list of its children. World values are computed on demand through the
// chain of parents (boards are a few levels deep), so there is no cache to go stale.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    float localEulerZ() const { return _localRotationZ; }
    void SetLocalEulerZ(float degrees) { _localRotationZ = degrees; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float eulerZ() const;
    void SetEulerZ(float degrees);
    // Product of the scales up the chain (exact without rotation, the usual approximation with it).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const; // rotation only
    Vector3 TransformVector(Vector3 local) const;    // rotation and scale
    Vector3 InverseTransformVector(Vector3 world) const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Transform* parent() const { return _parent; }
    Transform* root() const;
    // With worldPositionStays the object keeps its world position, rotation and scale;
    // without, its local values are kept and it moves with the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path "Child/Grandchild"; null when absent.
    Transform* Find(const std::string& nameOrPath) const;
    bool IsChildOf(const Transform* ancestor) const;

    std::string TypeName() const override { return "Transform"; }

    // World matrix as a 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty) with z offset.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;
        Vector3 Apply(Vector3 p) const {
            return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * sz + tz};
        }
        Vector3 ApplyVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z * sz}; }
        Affine operator*(const Affine& o) const;
        Affine Inverse() const;
    };
    Affine LocalToWorld() const;
    Affine LocalMatrix() const;

private:
    friend class GameObject;
    friend class Scene;

    Vector3 _localPosition{};
    float _localRotationZ = 0.0f;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

} // namespace Engine

namespace Engine {

template <typename T> T* GameObject::GetComponentInParent() const {
    for (Transform* t = _transform; t != nullptr; t = t->parent()) {
        if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    }
    return nullptr;
}

} // namespace Engine
