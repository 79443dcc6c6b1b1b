#pragma once
// TuningOverrides: the measuring tools' `--set NAME=VALUE`, which changes for the run one
// strength of the assist level a car drives at (AssistStrengths), one of the car's
// drivetrain settings (VehicleTuning) or one of its tyres' settings (an axle's curve point,
// "rearSideways.asymptoteValue", or driveSlipWeight), so a candidate tuning is judged by
// numbers before it is written into the code. Parse reports an unknown name or a value that
// is not a number; Apply writes every override into a car's tuning, ApplyTyres into its wheels.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTuning.h"

namespace vornask::bench {

class TuningOverrides {
public:
    // "NAME=VALUE"; false (with the reason in error) for an unknown name or a bad number.
    bool Parse(const std::string& pair, std::string& error) {
        const std::size_t eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        const Field* found = nullptr;
        const CarField* car = nullptr;
        std::optional<TyreField> tyre = FindTyreField(name);
        for (const Field& f : kFields)
            if (name == f.name) found = &f;
        for (const CarField& f : kCarFields)
            if (name == f.name) car = &f;
        if ((!found && !car && !tyre) || eq == std::string::npos) {
            error = "--set " + pair + ": not NAME=VALUE with NAME one of";
            for (const Field& f : kFields) error += std::string(" ") + f.name;
            for (const CarField& f : kCarFields) error += std::string(" ") + f.name;
            error += " driveSlipWeight";
            for (const Axle& a : kAxles) error += std::string(" ") + a.name + ".{extremumSlip,extremumValue,asymptoteSlip,asymptoteValue}";
            return false;
        }
        const char* text = pair.c_str() + eq + 1;
        char* end = nullptr;
        const float value = std::strtof(text, &end);
        if (end == text || *end != '\0') {
            error = "--set " + pair + ": the value is not a number";
            return false;
        }
        if (found) mSet.emplace_back(found, value);
        else if (car) mCarSet.emplace_back(car, value);
        else mTyreSet.emplace_back(*tyre, value);
        return true;
    }

    // Writes the overrides into the car's settings and the strengths of one assist level.
    void Apply(VehicleTuning& tuning, DriftAssist level) const {
        AssistStrengths& strengths =
            level == DriftAssist::Off ? tuning.assistOff : level == DriftAssist::Low ? tuning.assistLow : tuning.assistHigh;
        for (const auto& [field, value] : mSet) strengths.*(field->member) = value;
        for (const auto& [field, value] : mCarSet) tuning.*(field->member) = value;
    }

    // Writes the tyre overrides into the car's wheels (the pair ahead of its centre are the fronts).
    void ApplyTyres(const VehicleController& car) const {
        if (mTyreSet.empty()) return;
        for (WheelCollider* wheel : car.GetGameObject().GetComponentsInChildren<WheelCollider>(true)) {
            const bool front = car.GetTransform().InverseTransformPoint(wheel->GetTransform().Position()).z > 0.0f;
            for (const auto& [field, value] : mTyreSet) {
                if (!field.axle) {
                    wheel->driveSlipWeight = value;
                    continue;
                }
                if (field.axle->front != front) continue;
                WheelFrictionCurve& curve = field.axle->forward ? wheel->forwardFriction : wheel->sidewaysFriction;
                curve.*(field.point) = value;
            }
        }
    }

    bool Empty() const { return mSet.empty() && mCarSet.empty() && mTyreSet.empty(); }

private:
    struct Axle {
        const char* name;
        bool front, forward; // which wheels, which curve
    };
    static constexpr Axle kAxles[] = {
        {"frontForward", true, true}, {"frontSideways", true, false}, {"rearForward", false, true}, {"rearSideways", false, false}};
    struct TyreField {
        const Axle* axle = nullptr;            // null: driveSlipWeight, on every wheel
        float WheelFrictionCurve::*point = nullptr;
    };
    // "rearSideways.asymptoteValue" and the like, or "driveSlipWeight".
    static std::optional<TyreField> FindTyreField(const std::string& name) {
        if (name == "driveSlipWeight") return TyreField{};
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos) return std::nullopt;
        const std::string axle = name.substr(0, dot), point = name.substr(dot + 1);
        static constexpr std::pair<const char*, float WheelFrictionCurve::*> kPoints[] = {
            {"extremumSlip", &WheelFrictionCurve::extremumSlip}, {"extremumValue", &WheelFrictionCurve::extremumValue},
            {"asymptoteSlip", &WheelFrictionCurve::asymptoteSlip}, {"asymptoteValue", &WheelFrictionCurve::asymptoteValue}};
        for (const Axle& a : kAxles)
            for (const auto& [pointName, member] : kPoints)
                if (axle == a.name && point == pointName) return TyreField{&a, member};
        return std::nullopt;
    }

    struct Field {
        const char* name;
        float AssistStrengths::*member;
    };
    static constexpr Field kFields[] = {
        {"counterSteer", &AssistStrengths::counterSteer},   {"counterSteerMax", &AssistStrengths::counterSteerMax},
        {"catchSteer", &AssistStrengths::catchSteer},       {"yawDamping", &AssistStrengths::yawDamping},
        {"gripDamping", &AssistStrengths::gripDamping},     {"askedRotation", &AssistStrengths::askedRotation},
        {"spinGuard", &AssistStrengths::spinGuard},         {"tractionControl", &AssistStrengths::tractionControl},
        {"throttleRate", &AssistStrengths::throttleRate},   {"slideSlip", &AssistStrengths::slideSlip},
        {"driftThrust", &AssistStrengths::driftThrust},     {"pedalMap", &AssistStrengths::pedalMap},
    };
    struct CarField {
        const char* name;
        float VehicleTuning::*member;
    };
    static constexpr CarField kCarFields[] = {
        {"throttleProgression", &VehicleTuning::throttleProgression}, {"lsdStiffness", &VehicleTuning::lsdStiffness},
        {"lsdPreload", &VehicleTuning::lsdPreload},                   {"lsdLock", &VehicleTuning::lsdLock},
        {"tractionSlip", &VehicleTuning::tractionSlip},               {"tractionBand", &VehicleTuning::tractionBand},
        {"engineInertia", &VehicleTuning::engineInertia},             {"maxYawAssist", &VehicleTuning::maxYawAssist},
        {"steerLock", &VehicleTuning::steerLock},                     {"yawInertiaScale", &VehicleTuning::yawInertiaScale},
    };
    std::vector<std::pair<const Field*, float>> mSet;
    std::vector<std::pair<const CarField*, float>> mCarSet;
    std::vector<std::pair<TyreField, float>> mTyreSet;
};

} // namespace vornask::bench
