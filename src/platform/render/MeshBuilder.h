#pragma once
// MeshBuilder: procedural shapes for the game's content (cars, wheels, rims, props,
// roads, kerbs, barriers), with unit normals and UVs. Pure functions over MeshData, safe
// on worker threads. Axes follow Transform: Y up, Z forward, X right; sizes in metres.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace vornask {

class MeshBuilder {
public:
    // A box centred on the origin; `size` is the full edge lengths.
    static MeshData Box(const glm::vec3& size);
    // A box whose edges and corners are rounded with `bevel` metres, `segments` steps per
    // rounded edge (1 gives a chamfer). UVs run 0..1 over each face.
    static MeshData BevelledBox(const glm::vec3& size, float bevel, int segments);
    // A cylinder along Y, centred on the origin; caps give a closed shape.
    static MeshData Cylinder(float radius, float height, int segments, bool capped = true);
    // A ring around the Y axis: tube centres at `majorRadius`, tube radius `minorRadius`.
    static MeshData Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);
    static MeshData Sphere(float radius, int segments, int rings);
    // Revolves a profile of (radius, y) points around Y. The profile runs from bottom to
    // top with the outside on the +radius side; ends at radius 0 close the shape. Profile
    // corners sharper than `creaseDegrees` keep hard normals.
    static MeshData Lathe(const std::vector<glm::vec2>& profile, int segments, float creaseDegrees = 30.0f);
    // Sweeps a cross-section of (x right, y up) points along a path. The outside of the
    // cross-section lies to the left when walking it (a road's top runs from -x to +x).
    // UV x runs 0..1 across the profile; UV y is the distance along the path times
    // `vPerMetre`. A closed path joins its end to its start; a closed profile joins its
    // last point to its first. Every profile segment has hard edges.
    static MeshData Extrude(const std::vector<glm::vec2>& profile, const std::vector<glm::vec3>& path,
                            bool closedPath = false, bool closedProfile = false, float vPerMetre = 1.0f);
    // A flat ground in the XZ plane facing +Y, `subdivisions` cells a side, UVs 0..uvScale.
    static MeshData Plane(float width, float depth, int subdivisions = 1, float uvScale = 1.0f);
};

} // namespace vornask
