#pragma once
// TuningOverrides: the measuring tools' `--set NAME=VALUE`, which changes for the run one
// strength of the assist level a car drives at (AssistStrengths) or one of the car's
// drivetrain settings (VehicleTuning), so a candidate tuning is judged by numbers before it
// is written into the code. Parse reports an unknown name or a value that is not a number;
// Apply writes every override into a car's tuning.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
        for (const Field& f : kFields)
            if (name == f.name) found = &f;
        for (const CarField& f : kCarFields)
            if (name == f.name) car = &f;
        if ((!found && !car) || eq == std::string::npos) {
            error = "--set " + pair + ": not NAME=VALUE with NAME one of";
            for (const Field& f : kFields) error += std::string(" ") + f.name;
            for (const CarField& f : kCarFields) error += std::string(" ") + f.name;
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
        else mCarSet.emplace_back(car, value);
        return true;
    }

    // Writes the overrides into the car's settings and the strengths of one assist level.
    void Apply(VehicleTuning& tuning, DriftAssist level) const {
        AssistStrengths& strengths =
            level == DriftAssist::Off ? tuning.assistOff : level == DriftAssist::Low ? tuning.assistLow : tuning.assistHigh;
        for (const auto& [field, value] : mSet) strengths.*(field->member) = value;
        for (const auto& [field, value] : mCarSet) tuning.*(field->member) = value;
    }

    bool Empty() const { return mSet.empty() && mCarSet.empty(); }

private:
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
        {"steerLock", &VehicleTuning::steerLock},
    };
    std::vector<std::pair<const Field*, float>> mSet;
    std::vector<std::pair<const CarField*, float>> mCarSet;
};

} // namespace vornask::bench
