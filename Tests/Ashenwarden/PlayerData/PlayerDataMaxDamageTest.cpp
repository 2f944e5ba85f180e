// The biggest-hit record: a hit is kept with its parameters and incoming damage only when it beats
// the stored one.
#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

TEST(PlayerDataMaxDamageTest, OnlyABiggerHitReplacesTheRecord)
{
	UQVPlayerDataManager* Player = NewObject<UQVPlayerDataManager>();
	EXPECT_EQ(Player->GetMaxDamageParam(), nullptr);
	struct FCase
	{
		int64 Damage;
		int32 HitUID;
		int64 ExpectedDamage;
		int32 ExpectedUID;
	};
	const FCase Cases[] = {
		{0, 1, 0, 1},      // the first hit is kept, even a zero one
		{100, 2, 100, 2},
		{50, 3, 100, 2},   // smaller: kept the record
		{100, 4, 100, 2},  // equal: kept the first
		{250, 5, 250, 5},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "damage " << Case.Damage);
		FDamageParam Param;
		Param.HitUID = Case.HitUID;
		Player->SetMaxDamageIfGreat(QVUnitInt::FromInt64(Case.Damage), Param, QVUnitInt::FromInt64(7));
		EXPECT_EQ(Player->GetMaxDamage(), QVUnitInt::FromInt64(Case.ExpectedDamage));
		ASSERT_NE(Player->GetMaxDamageParam(), nullptr);
		EXPECT_EQ(Player->GetMaxDamageParam()->HitUID, Case.ExpectedUID);
	}
	Player->MarkAsGarbage();
}
