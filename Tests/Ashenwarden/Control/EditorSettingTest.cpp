// The developers' cheat functions and editor settings: the mode masks, the calls that act at once,
// and what SpawnObject refuses.
#include <gtest/gtest.h>

#include "Ashenwarden/Editor/QVEditBlueprintLibrary.h"

#if AW_DEVELOPMENT_TOOLS

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/World.h"

namespace
{
	// Neither an actor nor a component, so SpawnObject has no reason to refuse it.
	class UEditorTestObject : public UObject
	{
		AW_CLASS(UEditorTestObject, UObject)
	};

	// The mode map is static and outlives each test. It is emptied on both sides, since a mode
	// left in it would break the checks that a mode is not there yet.
	class FEditorSettingTest : public ::testing::Test
	{
	protected:
		void SetUp() override { QVEditorSetting::ActiveEditeMap.Reset(); }
		void TearDown() override { QVEditorSetting::ActiveEditeMap.Reset(); }
	};
}

TEST_F(FEditorSettingTest, ModeMasksAreOrAndNotAndSetAndAModeOnceAddedStays)
{
	using Lib = UQVEditBlueprintLibrary;
	struct FStep
	{
		void (*Apply)();
		int32 Mask;
		bool bPresent;
	};
	// The steps build on each other and must keep their order. Clearing bit 2 of a missing mode
	// stores 0 and adds the entry; then 0 | 2 = 2, 2 | 4 = 6, and 6 without 2 is 4. The last step
	// sets the mask to 0 but keeps the key, so a mask of 0 does not mean that the mode is absent.
	const FStep Steps[] = {
		{[] { Lib::DeActiveEditorSubMode(EEditorMode::PlayerEquip, 2); }, 0, true},
		{[] { Lib::ActiveEditorMode(EEditorMode::PlayerEquip, 2); }, 2, true},
		{[] { Lib::ActiveEditorMode(EEditorMode::PlayerEquip, 4); }, 6, true},
		{[] { Lib::DeActiveEditorSubMode(EEditorMode::PlayerEquip, 2); }, 4, true},
		{[] { Lib::DeActiveEditorMode(EEditorMode::PlayerEquip); }, 0, true},
	};
	EXPECT_FALSE(QVEditorSetting::ActiveEditeMap.Contains(EEditorMode::PlayerEquip));
	for (const FStep& Step : Steps)
	{
		Step.Apply();
		EXPECT_EQ(QVEditorSetting::GetEditorMode(EEditorMode::PlayerEquip), Step.Mask);
		EXPECT_EQ(QVEditorSetting::ActiveEditeMap.Contains(EEditorMode::PlayerEquip), Step.bPresent);
	}
	// Working on one mode adds no entry for another.
	EXPECT_FALSE(QVEditorSetting::ActiveEditeMap.Contains(EEditorMode::MonsterSpawn));
}

TEST_F(FEditorSettingTest, TheStoredSettingsTakeCopies)
{
	TArray<int32> Ids = {3, 5};
	UQVEditBlueprintLibrary::MonsterSpawnChange(Ids);
	// Changes the caller's array after the call. The stored list must still be 3 and 5, which
	// would fail if it shared the array.
	Ids.Add(9);
	EXPECT_EQ(QVEditorSetting::MonsterData.CharacterTableIDs, (TArray<int32>{3, 5}));
	// Passes the stored list to its own setter. An assignment that emptied the target before
	// copying would lose both ids.
	QVEditorSetting::SetMonsterSpwanChange(QVEditorSetting::MonsterData.CharacterTableIDs);
	EXPECT_EQ(QVEditorSetting::MonsterData.CharacterTableIDs.Num(), 2);
	UQVEditBlueprintLibrary::MonsterSpawnLock(true);
	UQVEditBlueprintLibrary::PlayerEquipAttackSpd(1.5f);
	UQVEditBlueprintLibrary::ActiveCheatMode();
	EXPECT_TRUE(QVEditorSetting::GetMonsterDataRef().bSpawnLock);
	EXPECT_EQ(QVEditorSetting::GetPlayerDataRef().AttackSpeed, 1.5f);
	EXPECT_TRUE(QVEditorSetting::UseCheatMode);
	// These settings are static too and the fixture resets only the mode map, so the test switches
	// the cheat mode and the spawn lock off itself.
	UQVEditBlueprintLibrary::DeActiveCheatMode();
	UQVEditBlueprintLibrary::MonsterSpawnLock(false);
	EXPECT_FALSE(QVEditorSetting::UseCheatMode);
}

TEST_F(FEditorSettingTest, WithoutAGameNothingPlaysAndNoPlayerIsUpdated)
{
	// No harness is booted in this test, so there is no world to find; the update then reports 0
	// players instead of failing.
	EXPECT_FALSE(UQVEditBlueprintLibrary::IsGamePlaying());
	EXPECT_EQ(UQVEditBlueprintLibrary::UpdatePlayerEditSetting(), 0);
}

TEST_F(FEditorSettingTest, SpawnObjectMakesPlainObjectsAndRefusesActorsComponentsAndAMissingOuter)
{
	// Booted here and not in the fixture, because the test above needs to run without a game.
	FEngineTestHarness Harness;
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	ASSERT_TRUE(Harness.Boot());
	UWorld* World = Harness.GetWorld();
	UObject* Made = UQVEditBlueprintLibrary::SpawnObject(UEditorTestObject::StaticClass(), World);
	ASSERT_NE(Made, nullptr);
	EXPECT_EQ(Made->GetOuter(), World);
	EXPECT_EQ(UQVEditBlueprintLibrary::SpawnObject(UEditorTestObject::StaticClass(), nullptr), nullptr);
	// From here on the outer is valid, so each refusal comes from the class alone: first none,
	// then an actor, then a component.
	EXPECT_EQ(UQVEditBlueprintLibrary::SpawnObject(nullptr, World), nullptr);
	EXPECT_EQ(UQVEditBlueprintLibrary::SpawnObject(AActor::StaticClass(), World), nullptr);
	EXPECT_EQ(UQVEditBlueprintLibrary::SpawnObject(UActorComponent::StaticClass(), World), nullptr);
}

#endif
