/*
 * Tests the player's profile (cash, scores, laps, cars, looks and preferences) and the colour text
 * it stores. Most tests call a profile method and then read the value back, through the profile or
 * straight from the encrypted store, which pins down both the behaviour and the key names. The
 * profile keeps no copy of its own, so a value written directly to the store shows up in its next
 * read. The last groups cover what happens to the profile across restarts, scene loads and a full
 * wipe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "FlowFixture.h"
#include "flow/ColorText.h"
#include "flow/PlayerInventory.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SecurePrefStore.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

class PlayerInventoryTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        inv = &MakeProfile();
    }
    // Also used after Restart, where the test goes on with a newly made profile instead of inv.
    PlayerInventory& MakeProfile() { return E().CreateObject("PlayerInventory").AddComponent<PlayerInventory>(); }
    SecurePrefStore& Secure() { return *E().GetServices().Get<SecurePrefStore>(); }
    PrefStore& Plain() { return *E().GetServices().Get<PrefStore>(); }

    PlayerInventory* inv = nullptr;
};

// With nothing stored the balance reads as 20, and a price equal to the balance is affordable.
// Taking 600 would give -580, which is stored as 0. From then on the stored 0 counts, so GetCash
// returns 0 and not the starting 20.
TEST_F(PlayerInventoryTest, CashOnAFreshProfile) {
    EXPECT_EQ(inv->GetCash(), 20);
    EXPECT_TRUE(inv->CanBuy(20));
    EXPECT_FALSE(inv->CanBuy(21));
    EXPECT_EQ(inv->UpdateCash(-600), 0); // a balance never goes below nothing
    // The fallback of -1 tells a stored zero from a missing entry.
    EXPECT_EQ(Secure().GetInt("VQ_CKENC", -1), 0);
    EXPECT_EQ(inv->GetCash(), 0);
    EXPECT_TRUE(inv->CanBuy(0));
    EXPECT_FALSE(inv->CanBuy(1));
}

// The stored balance saturates instead of wrapping, and a negative one (an edited or
// damaged store) counts as nothing.
struct CashCase {
    std::string name;
    // The amount added may be negative, as for a purchase; balance is what must be stored
    // afterwards.
    std::int32_t stored, added, balance;
};

class StoredCash : public PlayerInventoryTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(StoredCash, StaysBetweenNothingAndTheLargestBalance) {
    const CashCase& c = GetParam();
    Secure().SetInt("VQ_CKENC", c.stored);
    // Reading already hides a negative entry, before any update has rewritten it.
    EXPECT_EQ(inv->GetCash(), std::max(c.stored, 0));
    EXPECT_EQ(inv->UpdateCash(c.added), c.balance);
    EXPECT_EQ(inv->GetCash(), c.balance);
    EXPECT_EQ(Secure().GetInt("VQ_CKENC", -1), c.balance);
}

constexpr std::int32_t kMaxCash = std::numeric_limits<std::int32_t>::max();

// 2147483640 + 24 would pass the largest value by 17, so it stops at the maximum. A stored -500
// counts as 0 before the addition, so adding 10 gives 10 and not -490. The smallest value with -1
// added would underflow if it were not raised to 0 first.
INSTANTIATE_TEST_SUITE_P(Table, StoredCash,
                         ::testing::Values(CashCase{"Ordinary", 1000, 24, 1024},
                                           CashCase{"ALapAtTheTop", 2147483640, 24, kMaxCash},
                                           CashCase{"TheLargestAddition", kMaxCash, kMaxCash, kMaxCash},
                                           CashCase{"NegativeStoredIsNothing", -500, 10, 10},
                                           CashCase{"TheSmallestStored", std::numeric_limits<std::int32_t>::min(), -1, 0},
                                           CashCase{"APriceAboveTheBalance", 100, -600, 0}),
                         CaseName());

TEST_F(PlayerInventoryTest, NegativeStoredCashBuysNothing) {
    Secure().SetInt("VQ_CKENC", -2000000000);
    EXPECT_FALSE(inv->CanBuy(1));
    EXPECT_TRUE(inv->CanBuy(0));
}

// CanBuy and UpdateCash fall back to InitialCoins when no balance is stored, while GetCash falls
// back to 20. The two reads must not store their fallback: if GetCash did, the update would give
// 25 instead of 500 + 5 = 505. Once 505 is stored, changing InitialCoins has no effect.
TEST_F(PlayerInventoryTest, InitialCoinsOnlyCountWhileNoBalanceIsStored) {
    inv->InitialCoins = 500;
    EXPECT_EQ(inv->GetCash(), 20);     // GetCash has its own default
    EXPECT_TRUE(inv->CanBuy(500));
    EXPECT_EQ(inv->UpdateCash(5), 505);
    inv->InitialCoins = 0;
    EXPECT_EQ(inv->UpdateCash(5), 510); // the stored balance wins now
}

// AddFreeCoin sets the balance to 20000 whatever it was: first down from 30020, then up from 10.
TEST_F(PlayerInventoryTest, FreeCoinsReplaceTheBalance) {
    inv->UpdateCash(30000);
    inv->AddFreeCoin();
    EXPECT_EQ(inv->GetCash(), 20000);
    inv->UpdateCash(-19990);
    inv->AddFreeCoin();
    EXPECT_EQ(inv->GetCash(), 20000);
}

// An equal or lower score leaves the stored best alone; 301 is the first to beat 300.
TEST_F(PlayerInventoryTest, BestScoreOnlyRises) {
    inv->UpdateScore(300);
    inv->UpdateScore(300);
    inv->UpdateScore(120);
    EXPECT_EQ(inv->GetHeighestScore(), 300);
    inv->UpdateScore(301);
    EXPECT_EQ(inv->GetHeighestScore(), 301);
}

// A lower time is better, and 0 stands for no lap, which is why times of 0 or less are refused.
// The date moves only together with an accepted time: the tie and the slower 95000 both leave the
// first date in place, and 80000 replaces time and date.
TEST_F(PlayerInventoryTest, BestLapOnlyFallsAndKeepsItsDateEncrypted) {
    EXPECT_FALSE(inv->HasTrackLap("MainGameScene"));
    EXPECT_EQ(inv->GetTrackLap("MainGameScene"), 0);
    EXPECT_FALSE(inv->UpdateTrackLap("MainGameScene", 0, "2026-12-01"));  // not a time
    EXPECT_FALSE(inv->UpdateTrackLap("MainGameScene", -5, "2026-12-01"));
    EXPECT_FALSE(inv->UpdateTrackLap("", 90000, "2026-12-01"));            // no track
    EXPECT_TRUE(inv->UpdateTrackLap("MainGameScene", 90000, "2026-12-01"));
    EXPECT_FALSE(inv->UpdateTrackLap("MainGameScene", 90000, "2026-12-02")); // a tie is not a best
    EXPECT_FALSE(inv->UpdateTrackLap("MainGameScene", 95000, "2026-12-03"));
    EXPECT_EQ(inv->GetTrackLapDate("MainGameScene"), "2026-12-01");
    EXPECT_TRUE(inv->UpdateTrackLap("MainGameScene", 80000, "2026-12-04"));
    EXPECT_EQ(inv->GetTrackLap("MainGameScene"), 80000);
    EXPECT_EQ(inv->GetTrackLapDate("MainGameScene"), "2026-12-04");
    // This name begins with the recorded track's name, so the check also shows that keys are
    // matched whole.
    EXPECT_FALSE(inv->HasTrackLap("MainGameSceneCity")); // per track
    EXPECT_EQ(Secure().GetInt("VQ_TLENCMainGameScene", 0), 80000);
    // The time must not appear in the unencrypted store under the same key.
    EXPECT_FALSE(Plain().HasKey("VQ_TLENCMainGameScene"));
}

// BuyCar appends "(Clone)" to the name it is given, while BuyCarwith_coin and IsCarBought use the
// name unchanged. Passing a template name to IsCarBought therefore finds nothing, even after
// BuyCar was called with that same name.
TEST_F(PlayerInventoryTest, CarOwnershipKeysUseGarageNames) {
    inv->BuyCar("Car_10");
    EXPECT_TRUE(inv->IsCarBought("Car_10(Clone)"));
    EXPECT_FALSE(inv->IsCarBought("Car_10"));
    EXPECT_EQ(Secure().GetInt("VQ_WBKENCCar_10(Clone)"), 1);

    inv->BuyCarwith_coin("Car_3(Clone)");
    EXPECT_TRUE(inv->IsCarBought("Car_3(Clone)"));
    EXPECT_FALSE(inv->IsCarBought("Car_4(Clone)"));
}

TEST_F(PlayerInventoryTest, CarVideoCounters) {
    // UpdateCarVideos takes one off the stored count and returns the result, with no floor at
    // zero. Calling it before GetRemainCarVideos has stored a starting count therefore yields a
    // negative number.
    EXPECT_EQ(inv->UpdateCarVideos("Car_5(Clone)"), -1); // no stored count: 0 - 1
    EXPECT_EQ(inv->GetRemainCarVideos("Car_6(Clone)", 3), 3);
    // The second argument is a starting count that is stored only when the car has none, so the 9
    // is ignored here.
    EXPECT_EQ(inv->GetRemainCarVideos("Car_6(Clone)", 9), 3); // stored once, then read
    EXPECT_EQ(inv->UpdateCarVideos("Car_6(Clone)"), 2);
    EXPECT_EQ(inv->UpdateCarVideos("Car_6(Clone)"), 1);
    EXPECT_EQ(inv->UpdateCarVideos("Car_6(Clone)"), 0);
    EXPECT_EQ(Secure().GetInt("VQ_WKENCCar_6(Clone)"), 0);
}

// Each setting has its own key, made of the car name followed by a suffix. An unset value reads as
// 0, so HasCarSettings is needed to tell it from a stored 0. The value none has no key: it reads
// as -1, and writing it must leave the other settings as they were.
TEST_F(PlayerInventoryTest, WheelSettingsPerCar) {
    using S = PlayerInventory::CarSettings;
    const std::string car = "Car_2(Clone)";
    EXPECT_FALSE(inv->HasCarSettings(S::Suspension, car));
    EXPECT_FLOAT_EQ(inv->GetCarSettings(S::Suspension, car), 0.0f);
    inv->SetCarSettings(S::Suspension, car, 0.35f);
    inv->SetCarSettings(S::Camber, car, -4.5f);
    EXPECT_FLOAT_EQ(Secure().GetFloat(car + "VQ_CSS"), 0.35f);
    EXPECT_FLOAT_EQ(inv->GetCarSettings(S::Camber, car), -4.5f);
    EXPECT_TRUE(inv->HasCarSettings(S::Camber, car));

    inv->SetCarSettings(S::none, car, 9.0f); // writes nothing
    EXPECT_FLOAT_EQ(inv->GetCarSettings(S::none, car), -1.0f);
    EXPECT_FALSE(inv->HasCarSettings(S::none, car));
    EXPECT_FLOAT_EQ(inv->GetCarSettings(S::Suspension, car), 0.35f);
    EXPECT_FLOAT_EQ(inv->GetCarSettings(S::Camber, car), -4.5f);
}

TEST_F(PlayerInventoryTest, LooksPerCar) {
    const std::string car = "Car_1(Clone)";
    EXPECT_FALSE(inv->IsColorApplied(car));
    // 0.5 becomes 127.5 of 255 and is stored as 128 (hex 80), so the colour read back has a green
    // of 128/255, slightly above the 0.5 that was set.
    inv->SetColor({1.0f, 0.5f, 0.0f, 1.0f}, car);
    EXPECT_EQ(Secure().GetString(car + "VQ_CC"), "FF8000");
    Color back = inv->GetColor(car);
    EXPECT_FLOAT_EQ(back.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(back.a, 1.0f);

    EXPECT_FALSE(inv->IsMaterialSaved(car));
    inv->SetColorMaterial(car, 2);
    EXPECT_TRUE(inv->IsMaterialSaved(car));
    EXPECT_EQ(inv->GetColorMaterial(car), 2);
    EXPECT_EQ(inv->GetCarRims(car), 0);
    inv->SetCarRims(car, 4);
    EXPECT_EQ(Secure().GetInt(car + "VQ_RIMS"), 4);
}

// Each row pairs a getter and setter with their key and the value an untouched profile returns.
// Writing 7 shows that the number is kept as given, even for switches whose default is 0 or 1.
TEST_F(PlayerInventoryTest, PreferenceDefaultsAndMarkers) {
    PlayerInventory& p = *inv;
    struct Case {
        std::function<std::int32_t()> get;
        std::function<void(std::int32_t)> set;
        const char* key;
        std::int32_t fresh;
    };
    const Case cases[] = {
        {[&] { return p.GetSoundsPrefs(); }, [&](std::int32_t v) { p.SetSoundPrefs(v); }, "VQ_SOUNDENC", 1},
        {[&] { return p.GetMusicPrefs(); }, [&](std::int32_t v) { p.SetMusicPrefs(v); }, "VQ_MUSICENC", 1},
        {[&] { return p.GetSlowMo(); }, [&](std::int32_t v) { p.SetSlowMo(v); }, "VQ_SM", 1},
        {[&] { return p.GetHDMode(); }, [&](std::int32_t v) { p.SetHDMode(v); }, "VQ_HDENC", 0},
        {[&] { return p.GetLanguageSelected(); }, [&](std::int32_t v) { p.SetLanguage(v); }, "VQ_LKENC", 0},
        {[&] { return p.GetLastSelectedCar(); }, [&](std::int32_t v) { p.SetLastSelectedCar(v); }, "VQ_LWKENC", 0}};
    for (const Case& c : cases) {
        // Must come before the set call, while the key is still missing and the default applies.
        EXPECT_EQ(c.get(), c.fresh) << c.key;
        c.set(7);
        EXPECT_EQ(Secure().GetInt(c.key), 7) << c.key;
        EXPECT_EQ(c.get(), 7) << c.key;
    }
    // True by now because the loop above stored a language.
    EXPECT_TRUE(inv->IsLanguageSelected());

    EXPECT_FALSE(inv->IsShareClaimed());
    inv->ShareRewardClaimed();
    EXPECT_TRUE(inv->IsShareClaimed());
    // Despite its name this adds to the stored count: 2 and then 3 give 5.
    inv->SetIncPromoCount(2);
    inv->SetIncPromoCount(3);
    EXPECT_EQ(inv->GetIncPromoCount(), 5);
}

// The starting 20 plus 100 makes the 120 expected after the restart. The car was bought by its
// template name and is found under the copy name.
TEST_F(PlayerInventoryTest, NothingIsCachedAndTheProfileOutlivesTheRun) {
    inv->UpdateCash(100);
    inv->BuyCar("Car_4");
    inv->SetColor({0.0f, 0.0f, 1.0f, 1.0f}, "Car_4(Clone)");
    Secure().SetInt("VQ_SKENC", 999); // written behind the profile's back
    EXPECT_EQ(inv->GetHeighestScore(), 999);

    Restart();
    PlayerInventory& again = MakeProfile();
    EXPECT_EQ(again.GetCash(), 120);
    EXPECT_TRUE(again.IsCarBought("Car_4(Clone)"));
    EXPECT_EQ(ColorText::ToText(again.GetColor("Car_4(Clone)")), "0000FF");
}

// The first profile registers itself as the instance and persists through scene loads. The loaded
// scene brings its own, which has to give way, or two objects would work on the same stored data.
TEST_F(PlayerInventoryTest, FirstProfileWinsAndSurvivesLoads) {
    run->AddScene("Next", [](Scene& s) { s.CreateObject("PlayerInventory").AddComponent<PlayerInventory>(); });
    run->Step();
    EXPECT_EQ(PlayerInventory::Instance(), inv);
    run->LoadNow("Next");
    run->Step();
    EXPECT_EQ(PlayerInventory::Instance(), inv); // the persistent one lives on
    int profiles = 0;
    E().ForEachObject([&](GameObject& o) { profiles += o.GetComponent<PlayerInventory>() ? 1 : 0; });
    EXPECT_EQ(profiles, 1); // the scene's duplicate destroyed itself
}

// The flag is set while the scene is being built, and the stores are checked right after the load
// without another step. The wipe must therefore happen during the load itself, although the
// component carrying the flag is a duplicate about to be removed.
TEST_F(PlayerInventoryTest, DeleteAllErasesBothStoresEvenOnADuplicate) {
    inv->UpdateCash(50);
    Plain().SetInt("PolicyAgreed", 1);
    Plain().SetString("trackb", "unlocked");
    Plain().SetInt("sound", 1);
    run->AddScene("Wipe", [](Scene& s) {
        GameObject& object = s.CreateObject("PlayerInventory");
        object.AddComponent<PlayerInventory>().DeleteAll = true;
    });
    run->Step();
    run->LoadNow("Wipe");
    for (const char* key : {"PolicyAgreed", "trackb", "sound"}) EXPECT_FALSE(Plain().HasKey(key)) << key;
    EXPECT_FALSE(Secure().HasKey("VQ_CKENC"));
    EXPECT_EQ(PlayerInventory::Instance(), inv); // the duplicate still lost
}

struct ColorCase {
    Color color;
    const char* text;
};

TEST(ColorText, TextForm) {
    const ColorCase cases[] = {{{1.0f, 0.5f, 0.0f, 1.0f}, "FF8000"}, // 127.5 rounds to even 128
                               {{0.0f, 0.0f, 0.0f, 0.3f}, "000000"},
                               {{2.0f, -1.0f, 0.0039215f, 1.0f}, "FF0001"}, // clamped; 0.99999 rounds to 1
                               {{0.25f, 0.75f, 0.5f, 1.0f}, "40BF80"}};
    for (const auto& c : cases) EXPECT_EQ(ColorText::ToText(c.color), c.text);
}

// Only the first six digits are read, and alpha comes back as 1 because the text does not hold it.
TEST(ColorText, ParsesEitherCaseAndIgnoresTheRest) {
    Color c = ColorText::FromText("ff8000EXTRA");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    Color bad = ColorText::FromText("F"); // damaged text reads as black, no crash
    EXPECT_FLOAT_EQ(bad.r, 0.0f);
}

} // namespace
} // namespace vornask::test
