#include "drive/carcollide.h"

#include "drive/RoadContact.h"
#include "drive/ScoreManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace vornask {
namespace {

// The active "WheelSmokes" below `root` (the car's own), depth-first.
GameObject* FindSmokes(GameObject& root) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        GameObject& child = root.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        if (child.Name() == "WheelSmokes") return &child;
        if (GameObject* found = FindSmokes(child)) return found;
    }
    return nullptr;
}

} // namespace

void carcollide::Start() {
    ReplaceSingleton(ins, *this);
    // The car's own smoke first, so that another car's "WheelSmokes" is never switched.
    GameObject* found = FindSmokes(GetGameObject());
    smokes = found ? found : GetEngine().Find("WheelSmokes");
    Log::Debug(smokes ? smokes->Name() : std::string("no WheelSmokes"));
}

void carcollide::OnCollisionEnter(const Collision& collision) {
    if (RoadContact::IsRoad(collision)) return; // kerbs and pavement edges are driven over, not struck
    if (ScoreManager* scorer = ScoreManager::instance->Get()) scorer->wastescore();
}

void carcollide::SetSmokes(bool on) {
    GameObject* holder = smokes.Get();
    if (!holder) return;
    for (std::size_t i = 0; i < holder->ChildCount() && i < 2; ++i) holder->Child(i).SetActive(on);
}

void carcollide::smokeon() { SetSmokes(true); }

void carcollide::smokeoff() { SetSmokes(false); }

} // namespace vornask
