/*
 * Places objects in a tree by composing each one's local position, z rotation and scale with those
 * of its parents. Points and vectors go through a matrix built afresh by walking up the parent
 * links, and the world setters run the same walk backwards to find the local value to store.
 * Reparenting and reordering edit the parent's child list, or the scene's list of roots for an
 * object with no parent, and then tell the scene. An object must sit in exactly one of those lists
 * for sibling indices to hold.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// Parent and children are left out on purpose of the copy: it starts detached, since no child list
// holds it yet.
Transform::Transform(const Transform& other)
    : Component(other), _localPosition(other._localPosition), _localRotationZ(other._localRotationZ),
      _localScale(other._localScale) {}

// The product applies o first and then this matrix, so a parent goes on the left and its child on
// the right.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = sz * o.tz + tz;
    r.sz = sz * o.sz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    Affine r;
    float det = a * d - b * c;
    if (det == 0.0f) return r; // a zero scale cannot be undone; identity is the least surprising
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverse offset is the original offset sent through the already inverted axes and
    // negated, so a to d must be set first. With scale 2 and tx 10, r.a is 0.5 and r.tx is -5,
    // which takes 14 back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = sz != 0.0f ? 1.0f / sz : 1.0f;
    r.tz = -tz * r.sz;
    return r;
}

Transform::Affine Transform::LocalMatrix() const {
    float rad = _localRotationZ * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    // (a, b) is where the local x axis lands and (c, d) where the y axis does: at 90 degrees with
    // x scale 2, (1, 0) goes to about (0, 2).
    m.a = cs * _localScale.x;
    m.b = sn * _localScale.x;
    m.c = -sn * _localScale.y;
    m.d = cs * _localScale.y;
    m.tx = _localPosition.x;
    m.ty = _localPosition.y;
    m.tz = _localPosition.z;
    m.sz = _localScale.z;
    return m;
}

Transform::Affine Transform::LocalToWorld() const {
    Affine m = LocalMatrix();
    // Each ancestor multiplies from the left, so the root's matrix is applied last.
    for (const Transform* p = _parent; p != nullptr; p = p->_parent)
        m = p->LocalMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    if (_parent == nullptr) return _localPosition;
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 world) {
    _localPosition = _parent == nullptr ? world : _parent->InverseTransformPoint(world);
}

// Rotations about one axis simply add up, so no matrix is needed; the sum is wrapped into one
// turn.
float Transform::eulerZ() const {
    float z = _localRotationZ;
    for (const Transform* p = _parent; p != nullptr; p = p->_parent)
        z += p->_localRotationZ;
    return Mathf::Repeat(z, 360.0f);
}

void Transform::SetEulerZ(float degrees) {
    float parentZ = _parent != nullptr ? _parent->eulerZ() : 0.0f;
    // A world angle of 30 under a parent at 350 gives -320, stored as 40; reading it back gives
    // 390, wrapped to 30.
    _localRotationZ = Mathf::Repeat(degrees - parentZ, 360.0f);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p != nullptr; p = p->_parent)
        s = Vector3::Scale(s, p->_localScale);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorld().Apply(local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return LocalToWorld().Inverse().Apply(world);
}
Vector3 Transform::TransformVector(Vector3 local) const {
    return LocalToWorld().ApplyVector(local);
}
Vector3 Transform::InverseTransformVector(Vector3 world) const {
    return LocalToWorld().Inverse().ApplyVector(world);
}

// Uses the summed angle instead of the matrix, so scales along the chain don't change the length.
Vector3 Transform::TransformDirection(Vector3 local) const {
    float rad = eulerZ() * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y, local.z};
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent != nullptr)
        t = t->_parent;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // IsChildOf counts the object itself, so this also refuses making it its own parent.
    if (newParent != nullptr && newParent->IsChildOf(this)) return; // would make a cycle
    Vector3 worldPos, worldScale;
    float worldRot = 0.0f;
    // World values have to be read while the old parent is still linked, because they are computed
    // through it.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = eulerZ();
        worldScale = lossyScale();
    }

    Scene* scene = gameObject()->scene();
    Transform* oldParent = _parent;
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (scene != nullptr) {
        scene->RemoveRoot(gameObject());
    }
    _parent = newParent;
    if (_parent != nullptr) {
        // A new child goes to the end of the list, whatever its index was under the old parent.
        _parent->_children.push_back(this);
    } else if (scene != nullptr) {
        scene->AddRoot(gameObject());
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldRot);
        // Dividing by the new parent's world scale undoes it: a world scale of 2 under a parent of
        // 4 is stored as 0.5. On an axis where the parent's scale is zero the world scale is
        // stored as it is.
        Vector3 ps = _parent != nullptr ? _parent->lossyScale() : Vector3::One();
        _localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    // Told last, when links, lists and local values already describe the new place.
    if (scene != nullptr) scene->OnParentChanged(gameObject(), oldParent);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (_parent == nullptr) {
        Scene* scene = gameObject()->scene();
        return scene != nullptr ? scene->RootIndex(gameObject()) : 0;
    }
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        if (Scene* scene = gameObject()->scene()) scene->SetRootIndex(gameObject(), index);
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the upper bound is the slot behind the remaining siblings.
    // With three children, index 2 or anything larger puts this one last, which is what
    // SetAsLastSibling relies on.
    index = Mathf::Clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    if (Scene* scene = gameObject()->scene()) scene->OnSiblingOrderChanged(gameObject());
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Takes one path part per round: "A/B" finds child A, then looks for B among A's children. The
// first live match at each level is final, so a second child also called A is not tried when the
// first has no B.
Transform* Transform::Find(const std::string& nameOrPath) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current != nullptr) {
        std::size_t slash = nameOrPath.find('/', start);
        std::string part =
            nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (!child->gameObject()->_destroyed && child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        if (slash == std::string::npos) return const_cast<Transform*>(next);
        current = next;
        start = slash + 1;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

} // namespace Engine
