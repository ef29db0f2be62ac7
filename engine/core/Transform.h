#pragma once
// Position, rotation (about z, in degrees) and scale of an object relative to
// its parent, plus the hierarchy queries the engine offers on a transform.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}

    GameObject* gameObject() const { return m_owner; }

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) { m_localPosition = p; }
    float localEulerZ() const { return m_localEulerZ; }
    void SetLocalEulerZ(float degrees) { m_localEulerZ = degrees; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { m_localScale = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float eulerZ() const;
    void SetEulerZ(float degrees);
    Vector3 lossyScale() const;

    // Local point of this transform -> world, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

private:
    friend class GameObject;
    GameObject* m_owner;
    Vector3 m_localPosition{};
    float m_localEulerZ = 0;
    Vector3 m_localScale{1, 1, 1};
};

}  // namespace engine
