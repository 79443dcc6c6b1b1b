#pragma once
// Transform: the pose of a GameObject relative to its parent, and the parent link.
// Conventions: Y up, Z forward, X right (left-handed, as the renderer draws it);
// Euler angles in degrees, applied Z, then X, then Y; getters return angles in [0, 360).
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace vornask {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}

    GameObject& GetGameObject() const { return *mOwner; }
    Transform* Parent() const;
    // Re-parents the object (null: scene root). worldPositionStays keeps the world pose;
    // otherwise the local pose is kept and the world pose follows the new parent.
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    glm::vec3 LocalPosition() const { return mLocalPosition; }        // metres
    void SetLocalPosition(const glm::vec3& position) { mLocalPosition = position; }
    glm::quat LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(const glm::vec3& scale) { mLocalScale = scale; }
    glm::vec3 LocalEulerAngles() const;                                 // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;                                         // metres, world
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;                                         // world
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;                                      // degrees, world
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    glm::vec3 Forward() const;   // +Z of this object in world space
    glm::vec3 Right() const;     // +X
    glm::vec3 Up() const;        // +Y
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Euler conversions in this engine's convention (degrees, Z then X then Y).
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

    // Copies the local pose (used by Instantiate).
    void CopyLocalPose(const Transform& other);

private:
    GameObject* mOwner;
    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
};

} // namespace vornask
