#pragma once
// AssistOverrides: the measuring tools' `--set NAME=VALUE`, which changes one strength of
// the assist level a car drives at (AssistStrengths) for the run, so a candidate tuning is
// judged by numbers before it is written into VehicleTuning. Parse reports an unknown name
// or a value that is not a number; Apply writes every override into a car's tuning.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/vehicle/VehicleTuning.h"

namespace vornask::bench {

class AssistOverrides {
public:
    // "NAME=VALUE"; false (with the reason in error) for an unknown name or a bad number.
    bool Parse(const std::string& pair, std::string& error) {
        const std::size_t eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        const Field* found = nullptr;
        for (const Field& f : kFields)
            if (name == f.name) found = &f;
        if (!found || eq == std::string::npos) {
            error = "--set " + pair + ": not NAME=VALUE with NAME one of";
            for (const Field& f : kFields) error += std::string(" ") + f.name;
            return false;
        }
        const char* text = pair.c_str() + eq + 1;
        char* end = nullptr;
        const float value = std::strtof(text, &end);
        if (end == text || *end != '\0') {
            error = "--set " + pair + ": the value is not a number";
            return false;
        }
        mSet.emplace_back(found, value);
        return true;
    }

    // Writes the overrides into the strengths of one assist level.
    void Apply(VehicleTuning& tuning, DriftAssist level) const {
        AssistStrengths& strengths =
            level == DriftAssist::Off ? tuning.assistOff : level == DriftAssist::Low ? tuning.assistLow : tuning.assistHigh;
        for (const auto& [field, value] : mSet) strengths.*(field->member) = value;
    }

    bool Empty() const { return mSet.empty(); }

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
    std::vector<std::pair<const Field*, float>> mSet;
};

} // namespace vornask::bench
