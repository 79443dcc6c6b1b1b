/*
 * Turns each profile request into a key, often a fixed prefix or suffix joined to a car or track
 * name, and reads or writes it through Secure(). SecureInt and SetSecureInt carry most integer
 * traffic, so a run without the encrypted store reads defaults and drops writes. Cash reads pass
 * through StoredCash, which keeps negative balances from callers. Where a default could be
 * mistaken for a saved value, a HasKey test tells them apart. Plain() serves only the DeleteAll
 * erase.
 */
#include "flow/PlayerInventory.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flow/ColorText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SecurePrefStore.h"

namespace vornask {

void PlayerInventory::Awake() {
    // The erase comes before the duplicate test: a duplicate with DeleteAll erases too.
    if (DeleteAll) {
        // Each store is tested by itself, so a missing one does not keep the other from being
        // erased.
        if (PrefStorage* secure = Secure()) secure->DeleteAll();
        if (PrefStorage* plain = Plain()) plain->DeleteAll();
        Log::Info("Profile erased (DeleteAll)");
    }
    ClaimSingleton(_instance, *this);
}

void PlayerInventory::Start() { GetEngine().MarkPersistent(GetGameObject()); }

// The store is looked up again on each call, so a run without one logs an error at every access.
PrefStorage* PlayerInventory::Secure() {
    PrefStorage* store = GetEngine().GetServices().Get<SecurePrefStore>();
    if (!store) Log::Error("No encrypted preference store in this run; the profile reads defaults");
    return store;
}

PrefStorage* PlayerInventory::Plain() {
    PrefStorage* store = GetEngine().GetServices().Get<PrefStore>();
    if (!store) Log::Error("No preference store in this run");
    return store;
}

std::int32_t PlayerInventory::SecureInt(const std::string& key, std::int32_t defaultValue) {
    PrefStorage* store = Secure();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

// Without a store the write is dropped and the caller is not told; UpdateCash, for one, still
// returns the balance it worked out.
void PlayerInventory::SetSecureInt(const std::string& key, std::int32_t value) {
    if (PrefStorage* store = Secure()) store->SetInt(key, value);
}

// ---------------------------------------------------------------- cash and score

// The balance as stored, a negative one (a damaged or edited store) read as none.
std::int32_t PlayerInventory::StoredCash(std::int32_t defaultValue) {
    std::int32_t stored = SecureInt(COINS_KEY, defaultValue);
    if (stored < 0) {
        Log::Warning("Profile: a stored cash balance of ", stored, " reads as 0");
        return 0;
    }
    return stored;
}

std::int32_t PlayerInventory::GetCash() { return StoredCash(20); }

// A negative _value spends. The sum is taken in 64 bits so that the clamp sees the true result:
// 2147483000 plus 1000 is stored as 2147483647. A balance of 50 with -80 becomes 0, not a refusal;
// CanBuy is the test for whether a price is covered.
std::int32_t PlayerInventory::UpdateCash(std::int32_t _value) {
    // Saturating: the balance stays in [0, the largest 32-bit integer]; it never wraps.
    std::int64_t sum = std::int64_t{StoredCash(InitialCoins)} + _value;
    auto balance = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    SetSecureInt(COINS_KEY, balance);
    Log::Debug("UpdateCash");
    return balance;
}

bool PlayerInventory::CanBuy(std::int32_t _value) { return StoredCash(InitialCoins) >= _value; }

void PlayerInventory::AddFreeCoin() { SetSecureInt(COINS_KEY, 20000); }

void PlayerInventory::UpdateScore(std::int32_t _value) {
    // An equal or lower score writes nothing, and since a missing score reads as 0, a first score
    // of 0 leaves no key behind.
    if (_value > SecureInt(SCORE_KEY, 0)) SetSecureInt(SCORE_KEY, _value);
}

std::int32_t PlayerInventory::GetHeighestScore() { return SecureInt(SCORE_KEY, 0); }

// ---------------------------------------------------------------- cars

bool PlayerInventory::IsCarBought(const std::string& _carName) {
    // Only an exact 1 means owned, and the name must match the one the purchase was stored under,
    // "(Clone)" included.
    return SecureInt(WEAPONS_BOUGHT_KEY + _carName, 0) == 1;
}

void PlayerInventory::BuyCarwith_coin(const std::string& _carName) { SetSecureInt(WEAPONS_BOUGHT_KEY + _carName, 1); }

void PlayerInventory::BuyCar(const std::string& _carName) {
    Log::Debug(_carName);
    // The suffix makes the key match the garage name: a template "Abc" is stored as
    // "VQ_WBKENCAbc(Clone)", which IsCarBought finds when given "Abc(Clone)".
    SetSecureInt(WEAPONS_BOUGHT_KEY + _carName + "(Clone)", 1);
    Log::Debug(SecureInt(WEAPONS_BOUGHT_KEY + _carName, 0));
}

// The first call for a car stores the default, and later calls ignore theirs: asked with 5 and
// then with 3, it still returns 5 until UpdateCarVideos lowers the counter.
std::int32_t PlayerInventory::GetRemainCarVideos(const std::string& _carName, std::int32_t defaultVideosCount) {
    std::string key = WEAPONS_KEY + _carName;
    PrefStorage* store = Secure();
    if (store && store->HasKey(key)) return store->GetInt(key, 0);
    SetSecureInt(key, defaultVideosCount);
    return defaultVideosCount;
}

// Takes one off the counter and returns what is left, so 5 becomes 4. GetRemainCarVideos should
// have created the counter first, because a missing one counts as 0 here.
std::int32_t PlayerInventory::UpdateCarVideos(const std::string& _carName) {
    std::string key = WEAPONS_KEY + _carName;
    std::int32_t remaining = SecureInt(key, 0) - 1;
    SetSecureInt(key, remaining);
    return remaining;
}

void PlayerInventory::SetLastSelectedCar(std::int32_t _value) { SetSecureInt(LAST_WEAPON_KEY, _value); }
std::int32_t PlayerInventory::GetLastSelectedCar() { return SecureInt(LAST_WEAPON_KEY, 0); }

// ---------------------------------------------------------------- looks and wheel settings

void PlayerInventory::SetColor(const Color& color, const std::string& carName) {
    if (PrefStorage* store = Secure()) store->SetString(carName + VQ_COLOR, ColorText::ToText(color));
}

// Without a store this gives black, the same as a stored 000000, so ask IsColorApplied first when
// the difference matters.
Color PlayerInventory::GetColor(const std::string& carName) {
    PrefStorage* store = Secure();
    return ColorText::FromText(store ? store->GetString(carName + VQ_COLOR) : std::string());
}

bool PlayerInventory::IsColorApplied(const std::string& carName) {
    PrefStorage* store = Secure();
    return store && store->HasKey(carName + VQ_COLOR);
}

void PlayerInventory::SetColorMaterial(const std::string& _carName, std::int32_t _index) {
    SetSecureInt(_carName + VQ_COLOR_MATERIAL, _index);
}

std::int32_t PlayerInventory::GetColorMaterial(const std::string& _carName) {
    return SecureInt(_carName + VQ_COLOR_MATERIAL, 0);
}

// GetColorMaterial returns 0 both for a saved index 0 and for none; this tells the two apart.
bool PlayerInventory::IsMaterialSaved(const std::string& _carName) {
    PrefStorage* store = Secure();
    return store && store->HasKey(_carName + VQ_COLOR_MATERIAL);
}

void PlayerInventory::SetCarRims(const std::string& carName, std::int32_t rimIndex) {
    SetSecureInt(carName + VQ_RIMS, rimIndex);
}

std::int32_t PlayerInventory::GetCarRims(const std::string& carName) { return SecureInt(carName + VQ_RIMS, 0); }

// The suffix follows the car name, so the camber of "Abc" is under "AbcVQ_CSC". Null means the
// setting is not stored, and callers must test for it before joining it to a name.
const char* PlayerInventory::SettingSuffix(CarSettings settings) {
    switch (settings) {
    case CarSettings::Suspension: return VQ_CAR_SETTING_SUSPENSION;
    case CarSettings::Camber: return VQ_CAR_SETTING_CAMBER;
    default: return nullptr;
    }
}

void PlayerInventory::SetCarSettings(CarSettings _settings, const std::string& _carName, float _value) {
    const char* suffix = SettingSuffix(_settings);
    if (!suffix) return;
    if (PrefStorage* store = Secure()) store->SetFloat(_carName + suffix, _value);
}

float PlayerInventory::GetCarSettings(CarSettings _settings, const std::string& _carName) {
    const char* suffix = SettingSuffix(_settings);
    // -1 marks a setting that has no key at all; it is not a stored value.
    if (!suffix) return -1.0f;
    PrefStorage* store = Secure();
    return store ? store->GetFloat(_carName + suffix, 0.0f) : 0.0f;
}

float PlayerInventory::GetCarSettings(CarSettings _settings, const std::string& _carName, float _min, float _max,
                                      float _fallback) {
    // Tested first because the plain read would turn a missing setting into 0 and hide the
    // fallback. A setting without a suffix also leaves here, so the warnings below never print a
    // null one.
    if (!HasCarSettings(_settings, _carName)) return _fallback;
    float value = GetCarSettings(_settings, _carName);
    // NaN compares false with both limits and would slip through the range test below. An infinity
    // takes the fallback too, rather than the nearer end.
    if (!std::isfinite(value)) {
        Log::Warning("Profile: ", _carName, SettingSuffix(_settings), " is not a number; using ", _fallback);
        return _fallback;
    }
    if (value < _min || value > _max) {
        // With a range of -5 to 5, a stored 9 is returned as 5. The store keeps the 9, so the
        // warning comes back at each read. _min must not exceed _max.
        float clamped = std::clamp(value, _min, _max);
        Log::Warning("Profile: ", _carName, SettingSuffix(_settings), " = ", value, " is outside [", _min, ", ", _max,
                     "]; using ", clamped);
        return clamped;
    }
    return value;
}

bool PlayerInventory::HasCarSettings(CarSettings _settings, const std::string& _carName) {
    const char* suffix = SettingSuffix(_settings);
    // Without a suffix the store is not looked up, and the null result stops the expression below
    // before the suffix is used.
    PrefStorage* store = suffix ? Secure() : nullptr;
    return store && store->HasKey(_carName + suffix);
}

// ---------------------------------------------------------------- preferences and markers

std::int32_t PlayerInventory::GetSoundsPrefs() { return SecureInt(SOUND_KEY, 1); }
void PlayerInventory::SetSoundPrefs(std::int32_t _value) { SetSecureInt(SOUND_KEY, _value); }
std::int32_t PlayerInventory::GetMusicPrefs() { return SecureInt(MUSIC_KEY, 1); }
void PlayerInventory::SetMusicPrefs(std::int32_t _value) { SetSecureInt(MUSIC_KEY, _value); }
std::int32_t PlayerInventory::GetSlowMo() { return SecureInt(VQ_SLOWMO, 1); }
void PlayerInventory::SetSlowMo(std::int32_t _value) { SetSecureInt(VQ_SLOWMO, _value); }
std::int32_t PlayerInventory::GetHDMode() { return SecureInt(HDMode, 0); }
void PlayerInventory::SetHDMode(std::int32_t _value) { SetSecureInt(HDMode, _value); }

// Language 0 is also what GetLanguageSelected returns when nothing was chosen, so only the key's
// presence shows that a choice was made.
bool PlayerInventory::IsLanguageSelected() {
    PrefStorage* store = Secure();
    return store && store->HasKey(LANG_KEY);
}

std::int32_t PlayerInventory::GetLanguageSelected() { return SecureInt(LANG_KEY, 0); }
void PlayerInventory::SetLanguage(std::int32_t _value) { SetSecureInt(LANG_KEY, _value); }
void PlayerInventory::ShareRewardClaimed() { SetSecureInt(SHARE_CLAIMED_KEY, 1); }
bool PlayerInventory::IsShareClaimed() { return SecureInt(SHARE_CLAIMED_KEY, 0) == 1; }

void PlayerInventory::SetIncPromoCount(std::int32_t _value) {
    // The value is added, not assigned: a count of 3 with _value 2 is stored as 5.
    SetSecureInt(PROMO_COUNT, SecureInt(PROMO_COUNT, 0) + _value);
}

std::int32_t PlayerInventory::GetIncPromoCount() { return SecureInt(PROMO_COUNT, 0); }

// ---------------------------------------------------------------- local leaderboard

void PlayerInventory::UpdateTrackBest(const std::string& _trackScene, std::int32_t _value) {
    if (_trackScene.empty()) return;
    // The presence test lets a first result of 0 or below be kept, which a comparison with the
    // default 0 alone would reject.
    if (!HasTrackBest(_trackScene) || _value > GetTrackBest(_trackScene)) SetSecureInt(TRACK_BEST_KEY + _trackScene, _value);
}

std::int32_t PlayerInventory::GetTrackBest(const std::string& _trackScene) {
    return SecureInt(TRACK_BEST_KEY + _trackScene, 0);
}

bool PlayerInventory::HasTrackBest(const std::string& _trackScene) {
    PrefStorage* store = Secure();
    return store && store->HasKey(TRACK_BEST_KEY + _trackScene);
}

bool PlayerInventory::UpdateTrackLap(const std::string& _trackScene, std::int32_t milliseconds, const std::string& date) {
    if (_trackScene.empty() || milliseconds <= 0) return false;
    // An equal time is refused, so the earlier date stays: after 61500, a lap of 61000 is kept and
    // another 61500 is not.
    if (HasTrackLap(_trackScene) && milliseconds >= GetTrackLap(_trackScene)) return false;
    PrefStorage* store = Secure();
    // The store is fetched here rather than through SetSecureInt so that true is returned only
    // when there was a store to write to.
    if (!store) return false;
    // Time and date are written together, so that the date belongs to the lap beside it.
    store->SetInt(TRACK_LAP_KEY + _trackScene, milliseconds);
    store->SetString(TRACK_DATE_KEY + _trackScene, date);
    return true;
}

std::int32_t PlayerInventory::GetTrackLap(const std::string& _trackScene) { return SecureInt(TRACK_LAP_KEY + _trackScene, 0); }

bool PlayerInventory::HasTrackLap(const std::string& _trackScene) {
    PrefStorage* store = Secure();
    // A stored time of 0 or below counts as no lap, which lets UpdateTrackLap replace it with any
    // positive time.
    return store && store->HasKey(TRACK_LAP_KEY + _trackScene) && store->GetInt(TRACK_LAP_KEY + _trackScene) > 0;
}

// The date is returned as stored, without checking its form or whether HasTrackLap accepts the
// time beside it.
std::string PlayerInventory::GetTrackLapDate(const std::string& _trackScene) {
    PrefStorage* store = Secure();
    return store ? store->GetString(TRACK_DATE_KEY + _trackScene) : std::string();
}

} // namespace vornask
