#pragma once
// PlayerInventory: the player's persistent profile (cash, best score, owned cars, video
// counters, each car's looks and wheel settings, preferences). It is the only user of the
// encrypted store; nothing is cached: every operation reads or writes a store at once.
// One instance for the whole run; it survives scene loads.
#include <cstdint>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class PrefStorage;

class PlayerInventory : public Component {
    VORNASK_COMPONENT(PlayerInventory, DeleteAll, InitialCoins, CurrentHealthPoints, CurrentHUDColor)
public:
    enum class CarSettings : std::int32_t { Suspension = 0, Camber = 1, none = 2 };

    static constexpr const char* SCORE_KEY = "VQ_SKENC";
    static constexpr const char* COINS_KEY = "VQ_CKENC";
    static constexpr const char* WEAPONS_KEY = "VQ_WKENC";
    static constexpr const char* WEAPONS_BOUGHT_KEY = "VQ_WBKENC";
    static constexpr const char* MUSIC_KEY = "VQ_MUSICENC";
    static constexpr const char* SOUND_KEY = "VQ_SOUNDENC";
    static constexpr const char* LANG_KEY = "VQ_LKENC";
    static constexpr const char* LAST_WEAPON_KEY = "VQ_LWKENC";
    static constexpr const char* SHARE_CLAIMED_KEY = "VQ_SCK";
    static constexpr const char* PROMO_COUNT = "VQ_PCENC1";
    static constexpr const char* HDMode = "VQ_HDENC";
    static constexpr const char* VQ_COLOR = "VQ_CC";
    static constexpr const char* VQ_CAR_SETTING_SUSPENSION = "VQ_CSS";
    static constexpr const char* VQ_CAR_SETTING_CAMBER = "VQ_CSC";
    static constexpr const char* VQ_RIMS = "VQ_RIMS";
    static constexpr const char* VQ_COLOR_MATERIAL = "VQ_CM";
    static constexpr const char* VQ_SLOWMO = "VQ_SM";
    // The local leaderboard: the best drift total of each track, under this name
    // followed by the track's drive scene name ("VQ_TBENCMainGameScene").
    static constexpr const char* TRACK_BEST_KEY = "VQ_TBENC";
    // Personal bests beside it: the best lap time in milliseconds ("VQ_TLENC" + scene)
    // and the date it was driven, "YYYY-MM-DD" ("VQ_TDENC" + scene).
    static constexpr const char* TRACK_LAP_KEY = "VQ_TLENC";
    static constexpr const char* TRACK_DATE_KEY = "VQ_TDENC";

    static inline RunStatic<Ref<PlayerInventory>> _instance;
    static PlayerInventory* Instance() { return _instance->Get(); }

    bool DeleteAll = false;
    std::int32_t InitialCoins = 20;
    std::int32_t CurrentHealthPoints = 0; // not stored
    Color CurrentHUDColor;                // not stored

    void Awake() override;
    void Start() override;

    // Cash and score. The balance stays within [0, INT32_MAX]: additions saturate, and a
    // negative stored balance (a damaged store) reads as 0.
    std::int32_t GetCash();
    std::int32_t UpdateCash(std::int32_t _value);
    bool CanBuy(std::int32_t _value);
    void AddFreeCoin();
    void UpdateScore(std::int32_t _value);
    std::int32_t GetHeighestScore();

    // Cars (garage names end in "(Clone)"; BuyCar takes the template name).
    bool IsCarBought(const std::string& _carName);
    void BuyCarwith_coin(const std::string& _carName);
    void BuyCar(const std::string& _carName);
    std::int32_t GetRemainCarVideos(const std::string& _carName, std::int32_t defaultVideosCount);
    std::int32_t UpdateCarVideos(const std::string& _carName);
    void SetLastSelectedCar(std::int32_t _value);
    std::int32_t GetLastSelectedCar();

    // Per-car looks and wheel settings.
    void SetColor(const Color& color, const std::string& carName);
    Color GetColor(const std::string& carName);
    bool IsColorApplied(const std::string& carName);
    void SetColorMaterial(const std::string& _carName, std::int32_t _index);
    std::int32_t GetColorMaterial(const std::string& _carName);
    bool IsMaterialSaved(const std::string& _carName);
    void SetCarRims(const std::string& carName, std::int32_t rimIndex);
    std::int32_t GetCarRims(const std::string& carName);
    void SetCarSettings(CarSettings _settings, const std::string& _carName, float _value);
    float GetCarSettings(CarSettings _settings, const std::string& _carName);
    // The stored setting within [_min, _max] (the car's range): a value outside it is
    // brought to the nearer end, a missing or non-finite one is _fallback. What the
    // garage and the drive use, so an edited store cannot reach the car.
    float GetCarSettings(CarSettings _settings, const std::string& _carName, float _min, float _max, float _fallback);
    bool HasCarSettings(CarSettings _settings, const std::string& _carName);

    // Preferences and markers.
    std::int32_t GetSoundsPrefs();
    void SetSoundPrefs(std::int32_t _value);
    std::int32_t GetMusicPrefs();
    void SetMusicPrefs(std::int32_t _value);
    std::int32_t GetSlowMo();
    void SetSlowMo(std::int32_t _value);
    std::int32_t GetHDMode();
    void SetHDMode(std::int32_t _value);
    bool IsLanguageSelected();
    std::int32_t GetLanguageSelected();
    void SetLanguage(std::int32_t _value);
    void ShareRewardClaimed();
    bool IsShareClaimed();
    void SetIncPromoCount(std::int32_t _value);
    std::int32_t GetIncPromoCount();

    // The local leaderboard, by drive scene name: the best is kept only when beaten.
    void UpdateTrackBest(const std::string& _trackScene, std::int32_t _value);
    std::int32_t GetTrackBest(const std::string& _trackScene);
    bool HasTrackBest(const std::string& _trackScene);
    // The best lap, by drive scene name: kept (with `date`) only when faster or the first;
    // true when it was kept. A time that is not positive is refused.
    bool UpdateTrackLap(const std::string& _trackScene, std::int32_t milliseconds, const std::string& date);
    std::int32_t GetTrackLap(const std::string& _trackScene); // 0 when none
    bool HasTrackLap(const std::string& _trackScene);
    std::string GetTrackLapDate(const std::string& _trackScene);

private:
    // The stores of this run; null (logged) when the run has none.
    PrefStorage* Secure();
    PrefStorage* Plain();
    std::int32_t SecureInt(const std::string& key, std::int32_t defaultValue);
    std::int32_t StoredCash(std::int32_t defaultValue);
    void SetSecureInt(const std::string& key, std::int32_t value);
    static const char* SettingSuffix(CarSettings settings);
};

} // namespace vornask
