#pragma once
// CarBodyMesher: builds a car's body from its CarShape: the lower body loft with its
// wheel arches, the greenhouse with a painted roof and pillars, lamps, bumpers, grille,
// plates, skirts, mirrors, exhausts and the style's extras (wing, scoops, bed, hoops,
// a cargo box, a roof sign).
// Pure geometry in the car's frame (X right, Y up, Z forward), safe on worker threads.
#include <vector>

#include <glm/vec3.hpp>

#include "content/cars/BodyLoft.h"
#include "content/cars/CarBodyParts.h"
#include "content/cars/CarShape.h"

namespace vornask {

// How finely a body's shells are drawn: the line-up's cars are seen up close; traffic
// passes at a distance, many at a time.
struct LoftDetail {
    float lowerStep = 0.05f;      // metres between the lower body's sections
    float greenhouseStep = 0.04f; // metres between the greenhouse's sections
    int corners = 3;              // steps round each corner of the lower body's section
    bool bevels = true;           // the small parts' edges rounded (else plain boxes)
    int maxStations = 0;          // at most this many sections a shell (0: as many as the steps give)
    static LoftDetail Coarse() { return {0.16f, 0.14f, 2, false, 30}; }
};

class CarBodyMesher {
public:
    // `wheelCentreY`: the wheel centres' height at rest (metres), where the arches are cut.
    CarBodyMesher(const CarShape& shape, float wheelCentreY, LoftDetail detail = {});

    CarBodyParts Build() const;

    // The body's outline, as the parts are placed (also used for the dents).
    float TopAt(float z) const;       // metres, the lower body's top
    float RoofAt(float z) const;      // metres, the greenhouse's top (the top of the body without one)
    float HalfWidthAt(float z) const; // metres
    float BottomAt(float z) const;    // metres, with the arches cut

private:
    float U(float z) const { return z / (0.5f * mShape.length); }
    float Z(float u) const { return u * 0.5f * mShape.length; }
    // Sections for a shell `steps` sections long at the detail's step, within its cap.
    int Stations(float steps, int least) const;
    std::vector<LoftStation> LowerStations() const;
    std::vector<LoftStation> GreenhouseStations(float fromZ, float toZ, bool roofPanel) const;
    void AddGreenhouse(CarBodyParts& parts) const;
    void AddPillars(CarBodyParts& parts) const;
    void AddCabin(CarBodyParts& parts) const;
    void AddLamps(CarBodyParts& parts) const;
    void AddBumpersAndTrim(CarBodyParts& parts) const;
    void AddExhausts(CarBodyParts& parts) const;
    void AddExtras(CarBodyParts& parts) const;
    void AddOpenCockpit(CarBodyParts& parts) const;
    void AddBed(CarBodyParts& parts) const;
    void AddCargoBox(CarBodyParts& parts) const;
    void AddRoofSign(CarBodyParts& parts) const;
    // A small part: a box of `size` at `at`, turned by `euler` (degrees), its edges rounded
    // by `bevel` metres when the detail has bevels.
    void Plain(MeshData& into, const glm::vec3& size, const glm::vec3& at, const glm::vec3& euler = glm::vec3(0.0f)) const;
    void Box(MeshData& into, const glm::vec3& size, const glm::vec3& at, const glm::vec3& euler = glm::vec3(0.0f),
             float bevel = 0.015f) const;
    // A box from `a` to `b` (its length), `size` across (x thickness, y depth of the bar).
    void Strut(MeshData& into, const glm::vec3& a, const glm::vec3& b, float thickness, float depth) const;

    CarShape mShape;
    LoftDetail mDetail;
    float mWheelY;
    float mArchRadius;
    float mRoofRearZ = 0.0f;  // the flat roof's ends (the greenhouse's second and last-but-one points)
    float mRoofFrontZ = 0.0f;
};

} // namespace vornask
