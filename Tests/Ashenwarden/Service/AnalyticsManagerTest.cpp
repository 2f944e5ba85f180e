// The per-minute analytics interface: it takes every report and records none of them, except the
// kills of the minute.
#include <gtest/gtest.h>

#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Engine/Framework/Subsystem.h"

TEST(AnalyticsManagerTest, OnlyTheKillsOfTheMinuteAreKept)
{
	FSubsystemCollection<UGameInstanceSubsystem> Collection;
	UAnalyticsManager* Analytics = NewObject<UAnalyticsManager>();
	Analytics->Initialize(Collection);
	ASSERT_EQ(UAnalyticsManager::_Instance.Get(), Analytics);

	for (int32 Kill = 0; Kill < 5; ++Kill)
	{
		Analytics->AddDeadMonsters(1);
	}
	EXPECT_EQ(Analytics->GetKillsInMinute(), 5);
	// Nothing reads or resets the counter: a closed minute keeps it, and it never wraps.
	Analytics->RecordEventInMinute();
	EXPECT_EQ(Analytics->GetKillsInMinute(), 5);
	Analytics->AddDeadMonsters(MAX_int32);
	EXPECT_EQ(Analytics->GetKillsInMinute(), MAX_int32);

	// Every other report is taken and leaves nothing behind.
	const QVUnitCount Amount(int64(1000));
	Analytics->AddEarnMoneyInMinute(EMoneyKind::GOLD, TEXT("monster"), Amount);
	Analytics->AddSpendMoneyInMinute(EMoneyKind::GOLD, TEXT("enhance"), Amount);
	Analytics->AddItemInMinute(EItemCategory::WEAPON, TEXT("monster"), Amount);
	Analytics->AddEnhanceLevelInMinute(EEnhanceLevel::AttackPower, TEXT("enhance"), 10);
	Analytics->AddEquipLevelInMinute(TEXT("weapon"), TEXT("levelup"), 3);
	Analytics->RecordEventGA4(TEXT("level_up"), {{TEXT("level_number"), TEXT("5")}});
	Analytics->RecordHourPlay();
	Analytics->RecordRaidVictory(100101);
	Analytics->SummonItems(EGaEventAction::SummonWeapon, {{1001, 3}});
	EXPECT_TRUE(Analytics->EarnMoneyInMinute_.IsEmpty());
	EXPECT_TRUE(Analytics->SpendMoneyInMinute_.IsEmpty());
	EXPECT_TRUE(Analytics->ItemsInMinute_.IsEmpty());
	EXPECT_TRUE(Analytics->EnhancesInMinute_.IsEmpty());
	EXPECT_TRUE(Analytics->EquipLevelInMinute_.IsEmpty());

	EXPECT_EQ(EnumToString(EGaEventCategory::ENHANCE), FString(TEXT("ENHANCE")));
	EXPECT_EQ(int32(EGaEventCategory::Max), 6);

	Analytics->Deinitialize();
	EXPECT_EQ(UAnalyticsManager::_Instance.Get(), nullptr);
	Analytics->MarkAsGarbage();
}
