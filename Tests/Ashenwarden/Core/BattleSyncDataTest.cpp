// The battle sync batch: its "unchanged" markers, Reset, and the merge rule of every operation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "FakeRecordServices.h"

namespace
{
	using FSpend = TMap<int32, FBigInteger>;

	// Builds the cost map that the level-up calls take. The money kind is cast to int32 because
	// the spend maps are keyed by plain integers, so checks look amounts up with the same cast.
	// Amounts enter as int64; a larger cost has to be built by hand from a decimal string.
	FSpend Spend(std::initializer_list<TPair<EMoneyKind, int64>> Entries)
	{
		FSpend Out;
		for (const auto& Entry : Entries)
		{
			Out.Add(int32(Entry.Key), FBigInteger(Entry.Value));
		}
		return Out;
	}

	// Expected level-up record. Mind the order: the awaken step comes before the level here, while
	// most level-up calls take the level first. LevelUp_Glove(12001, 1, 2, 3, Cost) is therefore
	// matched by Steps(12001, 2, 1, 3).
	FLevelUpInfo Steps(int32 ID, int32 AwakeLevel, int32 Level, int32 Upgrade)
	{
		return FLevelUpInfo{ID, AwakeLevel, Level, Upgrade};
	}

	// A status component is only tested for null by the batch.
	UCharacterStatusComponent* SomeStatusComponent()
	{
		// The address of a static gives a non-null pointer that stays valid for the whole run. It
		// must never be dereferenced, as no component lives there; the figures of a snapshot come
		// from Services.Stats instead.
		static int32 Storage = 0;
		return reinterpret_cast<UCharacterStatusComponent*>(&Storage);
	}

	// Checks the "unchanged" value of each field listed. The marker is -1 where 0 is a real
	// choice, such as group 0 or a switch turned off, and 0 for ids and counts. The pvp skill
	// slot, worn belt and glove, and combat power are left out because Reset keeps them, so a
	// batch that has been used may hold other values there.
	void ExpectMarkers(const FBattleSyncData& Batch)
	{
		EXPECT_EQ(Batch.AutoSkillOn, -1);
		EXPECT_EQ(Batch.OccupationOn, -1);
		EXPECT_EQ(Batch.EquipPetID, -1);
		EXPECT_EQ(Batch.SelectSkillSlot, -1);
		EXPECT_EQ(Batch.SkillAddAbility.SelectGroup, -1);
		EXPECT_EQ(Batch.AdvancementAddAbility.SelectGroup, -1);
		EXPECT_EQ(Batch.PacketID, 0);
		EXPECT_EQ(Batch.StageID, 0);
		EXPECT_EQ(Batch.EquipWeaponItemID, 0);
		EXPECT_EQ(Batch.EquipClassGrade, 0);
		EXPECT_EQ(Batch.EquipCostumeBodyID, 0);
		EXPECT_EQ(Batch.GuideQuestID, 0);
		EXPECT_EQ(Batch.MoneyInfo.Level, 0);
		EXPECT_EQ(Batch.MoneyInfo.MoneyKindCount_.Num(), 0);
		EXPECT_FALSE(Batch.PlayerStatus.bChange);
		EXPECT_FLOAT_EQ(Batch.PlayerStatus.MinDamage, 0.8f);
		EXPECT_FLOAT_EQ(Batch.PlayerStatus.MaxDamage, 1.2f);
		EXPECT_FALSE(Batch.LimitedTimeProduct_Change);
		EXPECT_FALSE(Batch.Achievements_TakeAll);
		EXPECT_EQ(Batch.RatingComplete, 0);
	}

	// Gives each test a fake record service with one item per category and an initialised player
	// record. Tests change Services directly to play the part of the game state around the batch.
	class BattleSyncDataTest : public testing::Test
	{
	protected:
		// Declared before Scope so that it is destroyed after it: members go in reverse order, and
		// the scope was built on this object.
		FFakeRecordServices Services;
		TUniquePtr<FScopedRecordServices> Scope;

		void SetUp() override
		{
			// Puts the fake services in place for the batch to find. They stay until the scope is
			// destroyed or reset by hand, as the test without tables does.
			Scope = MakeUnique<FScopedRecordServices>(Services);
			Services.bHasPlayerData = true;
			Services.GameData.Init();
			// Ids and categories that the drop tests rely on. The last six are known items that
			// the batch accepts without recording.
			const TPair<int32, EItemCategory> Items[] = {
				{1001, EItemCategory::WEAPON}, {2305, EItemCategory::SOUL}, {3001, EItemCategory::EXPENDABLE},
				{6001, EItemCategory::BOOTY}, {7003, EItemCategory::ARMOR}, {11002, EItemCategory::ACCESSORY},
				{12001, EItemCategory::GLOVE}, {13001, EItemCategory::BELT}, {50101, EItemCategory::TREASURE},
				{801, EItemCategory::PET}, {901, EItemCategory::RUNE}, {951, EItemCategory::ARTIFACT},
				{961, EItemCategory::WING}, {971, EItemCategory::STORE}, {981, EItemCategory::EVENT_STORE},
			};
			for (const auto& Item : Items)
			{
				Services.Items.Add(Item.Key, FQVItemRowInfo{Item.Key, Item.Value, EMoneyKind::None});
			}
			// Money items also carry a money kind, and a drop is booked under that kind rather
			// than under the item id: a drop of item 5 counts as GOLD.
			Services.Items.Add(5, FQVItemRowInfo{5, EItemCategory::MONEY, EMoneyKind::GOLD});
			Services.Items.Add(6, FQVItemRowInfo{6, EItemCategory::MONEY, EMoneyKind::AD_VIDEO30});
			// An empty skill table is enough to make soul 2305 known. Soul 2404 has no entry, and
			// one merge case depends on that.
			Services.SoulSkills.Add(2305, TMap<int32, int32>{});
		}
	};

	// Dirties one batch and resets it, then compares it with an untouched one, so the constructor
	// and Reset cannot drift apart on what an empty batch looks like.
	TEST_F(BattleSyncDataTest, NewBatchEqualsAResetOne)
	{
		FBattleSyncData Batch;
		ExpectMarkers(Batch);
		FBattleSyncData Reset;
		Reset.AddKillMonster(3);
		Reset.Reset();
		EXPECT_EQ(Batch, Reset);
		// Reset leaves the pvp slot and the combat power alone, so their starting values are
		// checked here rather than in ExpectMarkers.
		EXPECT_EQ(Batch.PvpSkillSlot, 0);
		EXPECT_TRUE(Batch.PlayerStatus.CombatPower.isZero());
	}

	// One merge scenario: what the player data manager does, and what the batch must hold after.
	struct FMergeCase
	{
		const char* Name;
		// Receives the services as well, so a case can change the owned records between two calls
		// and show at which moment the batch reads them.
		TFunction<void(FBattleSyncData&, FFakeRecordServices&)> Act;
		TFunction<void(const FBattleSyncData&)> Check;
	};

	// Runs each scenario on a new batch. To add a rule, add a row: Act makes the calls, Check
	// looks at the result, and the name appears in the failure trace.
	TEST_F(BattleSyncDataTest, MergeRules)
	{
		const FMergeCase Cases[] = {
			{"two drops of one weapon sum into one entry",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					EXPECT_TRUE(B.AddDropItem(1001, QVUnitCount(3)));
					EXPECT_TRUE(B.AddDropItem(1001, QVUnitCount(4)));
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.AddWeapons.Num(), 1);
					EXPECT_EQ(B.AddWeapons.FindRef(1001), 7);
				}},
			{"a big-form drop count is read with its value",
				[](FBattleSyncData& B, FFakeRecordServices&) { B.AddDropItem(6001, QVUnitCount(FBigInteger(12))); },
				[](const FBattleSyncData& B) { EXPECT_EQ(B.AddBooties.FindRef(6001), 12); }},
			{"dropped money goes to the money record",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					EXPECT_TRUE(B.AddDropItem(5, QVUnitCount(250)));
					EXPECT_TRUE(B.AddDropItem(5, QVUnitCount(50)));
					// The ad kind is accepted, since the call returns true, yet it leaves no
					// amount behind.
					EXPECT_TRUE(B.AddDropItem(6, QVUnitCount(1)));
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.GetMoney(EMoneyKind::GOLD), QVUnitCount(300));
					EXPECT_FALSE(B.IsMoneyZero(EMoneyKind::GOLD));
					EXPECT_TRUE(B.IsMoneyZero(EMoneyKind::AD_VIDEO30));
					// A sum of zero proves that the money drops were not filed as ordinary items
					// too.
					EXPECT_EQ(B.AddWeapons.Num() + B.AddBooties.Num() + B.AddExpendableItems.Num(), 0);
				}},
			{"money: negative sums floor at zero, the ad kind is ignored",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					EXPECT_TRUE(B.AddMoney(EMoneyKind::ABRASIVE, QVUnitCount(10)));
					// 10 - 30 would be -20; the stored amount stops at 0.
					EXPECT_TRUE(B.AddMoney(EMoneyKind::ABRASIVE, QVUnitCount(-30)));
					EXPECT_TRUE(B.AddMoney(EMoneyKind::AD_VIDEO30, QVUnitCount(5)));
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_TRUE(B.IsMoneyZero(EMoneyKind::ABRASIVE));
					// The floored kind keeps its entry with amount 0, whereas the ad kind never
					// gets one. Code that walks the map can therefore meet zero amounts.
					EXPECT_TRUE(B.MoneyInfo.MoneyKindCount_.Contains(EMoneyKind::ABRASIVE));
					EXPECT_FALSE(B.MoneyInfo.MoneyKindCount_.Contains(EMoneyKind::AD_VIDEO30));
				}},
			{"monster kills count per id",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					B.AddKillMonster(501);
					B.AddKillMonster(501);
					B.AddKillMonster(502);
					// The id is cut to 32 bits.
					B.AddKillMonster((int64(1) << 32) + 501);
				},
				[](const FBattleSyncData& B)
				{
					// Two plain kills plus the wide id, which loses its upper half and becomes 501
					// again, make 3.
					EXPECT_EQ(B.GetKillMonsterInfo().FindRef(501), 3);
					EXPECT_EQ(B.GetKillMonsterInfo().FindRef(502), 1);
				}},
			{"two weapon level-ups sum their steps and spends",
				[](FBattleSyncData& B, FFakeRecordServices& S)
				{
					// The owned record is set before each call because the batch copies the state
					// at the moment of the call. A level of 5 and then 6 leaves 6 in the info map.
					S.GameData.WeaponInfos_.FindOrAdd(1001).Level = 5;
					B.LevelUp_Weapon(1001, 1, 0, 0, Spend({{EMoneyKind::GOLD, 100}}));
					S.GameData.WeaponInfos_.FindOrAdd(1001).Level = 6;
					S.GameData.WeaponInfos_.FindOrAdd(1001).AwakenLevel = 2;
					B.LevelUp_Weapon(1001, 1, 0, 0, Spend({{EMoneyKind::GOLD, 100}}));
				},
				[](const FBattleSyncData& B)
				{
					// The sums hold the steps passed in, 1 + 1 = 2 levels, and ignore the awaken
					// level 2 of the record, which shows up in the info map alone.
					EXPECT_EQ(B.LevelUpWeapons.FindRef(1001), Steps(1001, 0, 2, 0));
					EXPECT_EQ(B.LevelUpWeapons_Spend.FindRef(int32(EMoneyKind::GOLD)), FBigInteger(200));
					// The current state after the second call; its upgrade stays 0.
					EXPECT_EQ(B.LevelUpWeaponsInfo.FindRef(1001), Steps(1001, 2, 6, 0));
				}},
			{"every equipment kind sums into its own maps",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					// One cost is shared by all the calls below, and the steps 1, 2 and 3 differ
					// so that swapped fields would show.
					const FSpend Cost = Spend({{EMoneyKind::GROWTH_STONE, 3}});
					B.LevelUp_Accessory(2, 1, 2, 3, Cost);
					B.LevelUp_Class(3, 1, 2, 3, Cost);
					B.LevelUp_Glove(12001, 1, 2, 3, Cost);
					B.LevelUp_Belt(13001, 1, 2, 3, Cost);
					B.LevelUp_Soul(2305, 1, 2, 3, Cost);
					B.LevelUp_Skill(11, 1, 2, Cost);
					B.LevelUp_Rune(901, 1, 2, Cost);
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.LevelUpAccessories.FindRef(2), Steps(2, 2, 1, 3));
					EXPECT_EQ(B.LevelUpClasses.FindRef(3), Steps(3, 2, 1, 3));
					EXPECT_EQ(B.LevelUpGloves.FindRef(12001), Steps(12001, 2, 1, 3));
					EXPECT_EQ(B.LevelUpBelts.FindRef(13001), Steps(13001, 2, 1, 3));
					EXPECT_EQ(B.LevelUpSouls.FindRef(2305), Steps(2305, 2, 1, 3));
					// Skills and runes have no upgrade step.
					EXPECT_EQ(B.LevelUpSkills.FindRef(11), Steps(11, 2, 1, 0));
					EXPECT_EQ(B.LevelUpRunes.FindRef(901), Steps(901, 2, 1, 0));
					// Each map must hold exactly 3; two kinds sharing one map would give 6. The
					// class level-up spends into the armor map, although its steps are kept under
					// LevelUpClasses.
					for (const FSpend* Map : {&B.LevelUpAccessories_Spend, &B.LevelUpArmors_Spend, &B.LevelUpGloves_Spend,
							 &B.LevelUpBelts_Spend, &B.LevelUpSouls_Spend, &B.LevelUpSkills_Spend, &B.LevelUpRunes_Spend})
					{
						EXPECT_EQ(Map->FindRef(int32(EMoneyKind::GROWTH_STONE)), FBigInteger(3));
					}
					// The current state comes from the owned records (created when missing).
					EXPECT_EQ(B.LevelUpAccessoriesInfo.FindRef(2), Steps(2, 0, 0, 0));
					// A skill record created on demand starts at awaken level 1 and level 1,
					// unlike the accessory above, which starts at 0.
					EXPECT_EQ(B.LevelUpSkillsInfo.FindRef(11), Steps(11, 1, 1, 0));
					EXPECT_TRUE(B.LevelUpSoulsInfo.Contains(2305));
					EXPECT_TRUE(B.LevelUpRunesInfo.Contains(901));
					EXPECT_EQ(B.LevelUpWeapons.Num(), 0);
				}},
			{"a soul the tables do not know has no current state",
				[](FBattleSyncData& B, FFakeRecordServices&) { B.LevelUp_Soul(2404, 1, 0, 0, {}); },
				[](const FBattleSyncData& B)
				{
					// The step is still counted for an unknown soul; what is missing is the copy
					// of its current state.
					EXPECT_EQ(B.LevelUpSouls.FindRef(2404), Steps(2404, 0, 1, 0));
					EXPECT_FALSE(B.LevelUpSoulsInfo.Contains(2404));
				}},
			{"spends of money kind None are skipped",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					B.LevelUp_Weapon(1001, 1, 0, 0, Spend({{EMoneyKind::None, 999}, {EMoneyKind::GOLD, 5}}));
					B.LevelUp_Awaken(1, Spend({{EMoneyKind::None, 1}, {EMoneyKind::AWAKEN_STONE, 2}}));
				},
				[](const FBattleSyncData& B)
				{
					// Key 0 is what None casts to. The entry is dropped while the gold beside it
					// is kept, which leaves one kind in the map.
					EXPECT_FALSE(B.LevelUpWeapons_Spend.Contains(0));
					EXPECT_EQ(B.LevelUpWeapons_Spend.Num(), 1);
					EXPECT_FALSE(B.Awaken_LevelUp_Spend.Contains(0));
					EXPECT_EQ(B.Awaken_LevelUp_Spend.FindRef(int32(EMoneyKind::AWAKEN_STONE)), FBigInteger(2));
				}},
			{"spends are big integers",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					// Filled by hand because 9 x 10^19 does not fit the int64 that Spend takes.
					// Two such costs add up to 1.8 x 10^20, which even an unsigned 64-bit sum
					// could not hold.
					FSpend Huge;
					Huge.Add(int32(EMoneyKind::GOLD), FBigInteger("90000000000000000000"));
					B.LevelUp_Stat(EEnhanceLevel::HP, 1, Huge);
					B.LevelUp_Stat(EEnhanceLevel::HP, 1, Huge);
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.LevelUpStats_Spend.FindRef(int32(EMoneyKind::GOLD)), FBigInteger("180000000000000000000"));
				}},
			{"a treasure level-up never carries an upgrade",
				[](FBattleSyncData& B, FFakeRecordServices& S)
				{
					// Seeded in the necklace map on purpose: if the batch looked in the map of
					// another treasure type, level 4 would not come back.
					S.GameData.TreasureNecklaceInfos_.FindOrAdd(50201).Level = 4;
					B.LevelUp_Treasure(50201, 1, 1, Spend({{EMoneyKind::SHINING_STONE, 7}}));
					B.LevelUp_Treasure(50201, 2, 0, {});
				},
				[](const FBattleSyncData& B)
				{
					// Levels 1 + 2 = 3 and awaken steps 1 + 0 = 1. The call has no upgrade
					// argument, so the last field stays 0.
					EXPECT_EQ(B.LevelUpTreasures.FindRef(50201), Steps(50201, 1, 3, 0));
					// The owned record is found by the treasure's type, here a necklace.
					EXPECT_EQ(B.LevelUpTreasuresInfo.FindRef(50201), Steps(50201, 0, 4, 0));
					EXPECT_EQ(B.LevelUpTreasures_Spend.FindRef(int32(EMoneyKind::SHINING_STONE)), FBigInteger(7));
				}},
			{"a pet level-up never writes a current state",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					B.LevelUp_Pet(801, 1, 0, Spend({{EMoneyKind::GOLD, 1}}));
					B.LevelUp_Pet(801, 1, 1, {});
				},
				[](const FBattleSyncData& B)
				{
					// Levels 1 + 1 = 2 and awaken steps 0 + 1 = 1, summed as for other kinds
					// although the info map stays empty.
					EXPECT_EQ(B.LevelUpPets.FindRef(801), Steps(801, 1, 2, 0));
					EXPECT_EQ(B.LevelUpPetsInfo.Num(), 0);
					EXPECT_EQ(B.LevelUpPets_Spend.FindRef(int32(EMoneyKind::GOLD)), FBigInteger(1));
				}},
			{"stat training sums levels and keeps the level after",
				[](FBattleSyncData& B, FFakeRecordServices& S)
				{
					S.EnhanceLevels.Add(EEnhanceLevel::AttackPower, 10);
					B.LevelUp_Stat(EEnhanceLevel::AttackPower, 3, Spend({{EMoneyKind::GOLD, 30}}));
					// Moves the trained level on before the second call. The steps add up to 3 + 2
					// = 5, while the info map takes the latest level, 12, and does not sum.
					S.EnhanceLevels.Add(EEnhanceLevel::AttackPower, 12);
					B.LevelUp_Stat(EEnhanceLevel::AttackPower, 2, Spend({{EMoneyKind::GOLD, 20}}));
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.LevelUpStats.FindRef(EEnhanceLevel::AttackPower), 5);
					EXPECT_EQ(B.LevelUpStatsInfo.FindRef(EEnhanceLevel::AttackPower), 12);
					EXPECT_EQ(B.LevelUpStats_Spend.FindRef(int32(EMoneyKind::GOLD)), FBigInteger(50));
				}},
			{"player awakening sums its levels",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					B.LevelUp_Awaken(1, {});
					B.LevelUp_Awaken(2, {});
				},
				[](const FBattleSyncData& B) { EXPECT_EQ(B.Awaken_AddLevelUp, 3); }},
			{"the last skill loadout replaces the earlier ones",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					EXPECT_TRUE(B.EquipSkill(1, {1001, 1002, 11}));
					EXPECT_TRUE(B.EquipSkill(2, {1003, 11}));
				},
				[](const FBattleSyncData& B)
				{
					// Each entry holds the slot, the skill id and the position in the loadout. The
					// entries of slot 1 are gone although the second call named slot 2: a new
					// loadout replaces the whole list, not just its own slot.
					EXPECT_EQ(B.EquipSkills, (TArray<FEquipSkillInfo>{{2, 1003, 0}, {2, 11, 1}}));
				}},
			{"a loadout of several slots, in the map's order",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					B.EquipSkill(1, {5});
					TMap<int32, TArray<int32>> Slots;
					// Slot 3 is added before slot 0 so that a batch which sorted the slots would
					// fail the check below. Positions start again at 0 for each slot.
					Slots.Add(3, {7, 8});
					Slots.Add(0, {9});
					EXPECT_TRUE(B.EquipSkill(Slots));
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.EquipSkills, (TArray<FEquipSkillInfo>{{3, 7, 0}, {3, 8, 1}, {0, 9, 0}}));
				}},
			{"a mission-pass take replaces the state of the same track",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					EXPECT_TRUE(B.MissionPass_TakeItem(5, true, EMissionState::Complete));
					EXPECT_TRUE(B.MissionPass_TakeItem(5, true, EMissionState::Finish));
					EXPECT_TRUE(B.MissionPass_TakeItem(5, false, EMissionState::Complete));
					B.MissionPass_Achievements_TakeAll();
				},
				[](const FBattleSyncData& B)
				{
					// Entries are matched by pass id and track together. Finish overwrites
					// Complete for (5, true) in place, and (5, false) keeps an entry of its own.
					EXPECT_EQ(B.MissionPassInfos,
						(TArray<FMissionPassInfo>{{5, true, EMissionState::Finish}, {5, false, EMissionState::Complete}}));
					EXPECT_TRUE(B.Achievements_TakeAll);
				}},
			{"added-ability rerolls take the record's selected group",
				[](FBattleSyncData& B, FFakeRecordServices& S)
				{
					// A reroll copies the selected group from the owned record, so the index has
					// to be set before the calls.
					S.GameData.SkillAddAbilityGroups_.SelectGroupIndex = 2;
					B.Skill_AddAbility_Reset(0, 1, EAddAbilityKind::HP, 5.0f, 3, false);
					B.Skill_AddAbility_Reset(0, 2, EAddAbilityKind::MP, 1.0f, 1, true);
					// Same group and slot as the first reroll, so it overwrites that entry where
					// it stands: the list keeps two entries, with this one still ahead of (0, 2).
					B.Skill_AddAbility_Reset(0, 1, EAddAbilityKind::AttackPower, 9.0f, 4, true);
					B.Skill_AddAbility_UsedDice(2);
					B.Skill_AddAbility_UsedDice(3);
					S.GameData.AdvancementFAddAbilityGroups_.SelectGroupIndex = 1;
					// Selects group 0 directly. The reroll that follows reads group 1 from the
					// record and replaces it, which is why the check expects 1.
					B.Advancement_AddAbility_SelectGroup(0);
					B.Advancement_AddAbility_Reset(1, 0, EAddAbilityKind::AddGold, 2.5f, 0, false);
					B.Advancement_AddAbility_UsedDice(1);
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.SkillAddAbility.SelectGroup, 2);
					EXPECT_EQ(B.SkillAddAbility.AddAbilityInfos,
						(TArray<FAddAbilityInfo>{{0, 1, EAddAbilityKind::AttackPower, 9.0f, 4, true},
							{0, 2, EAddAbilityKind::MP, 1.0f, 1, true}}));
					// Dice are summed over the calls, 2 + 3 = 5, and are counted apart from the
					// rerolls.
					EXPECT_EQ(B.SkillAddAbility.UsedDice, 5);
					EXPECT_EQ(B.AdvancementAddAbility.SelectGroup, 1);
					EXPECT_EQ(B.AdvancementAddAbility.AddAbilityInfos.Num(), 1);
					EXPECT_EQ(B.AdvancementAddAbility.UsedDice, 1);
				}},
			{"selecting a group sets it directly",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					B.Skill_AddAbility_SelectGroup(1);
					B.Advancement_AddAbility_SelectGroup(2);
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.SkillAddAbility.SelectGroup, 1);
					EXPECT_EQ(B.AdvancementAddAbility.SelectGroup, 2);
				}},
			{"limited-time products are copied whole and flagged",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					TMap<int32, FLimitedTimeProductInfo> Open;
					Open.Add(70001, FLimitedTimeProductInfo{FDateTime(2024, 5, 1)});
					B.LimitedTimeProductShowing_Set(Open, {1, 2}, {3}, 40);
					// A copy onto itself keeps the contents.
					B.LimitedTimeProductShowing_Set(B.LimitedTimeProductOpen, B.LimitedTimeProductIndex,
						B.LimitedTimeProductReserved, 41);
				},
				[](const FBattleSyncData& B)
				{
					// In the second call source and target are the same containers. A setter that
					// emptied the target before copying would lose the entries checked here.
					EXPECT_EQ(B.LimitedTimeProductOpen.Num(), 1);
					EXPECT_EQ(B.LimitedTimeProductOpen.FindRef(70001).EndTime, FDateTime(2024, 5, 1));
					EXPECT_EQ(B.LimitedTimeProductIndex, (TArray<int32>{1, 2}));
					EXPECT_EQ(B.LimitedTimeProductReserved, (TArray<int32>{3}));
					// The 41 comes from the second call and proves that the self-copy ran to its
					// end rather than being skipped.
					EXPECT_EQ(B.LimitedTimeLastPurchaseLevel, 41);
					EXPECT_TRUE(B.LimitedTimeProduct_Change);
				}},
			{"sums saturate instead of overflowing",
				[](FBattleSyncData& B, FFakeRecordServices&)
				{
					// The total already stands at the int64 maximum, so adding 5 must leave it
					// there instead of wrapping to a negative count.
					B.AddDropItem(3001, QVUnitCount(std::numeric_limits<int64>::max()));
					B.AddDropItem(3001, QVUnitCount(5));
					B.LevelUp_Weapon(1001, std::numeric_limits<int32>::max(), 0, 0, {});
					// Pushes both ends: the level is at its maximum and gets 1 more, and the
					// awaken step drops to the int32 minimum. The next call takes 1 off that
					// minimum, which must hold as well.
					B.LevelUp_Weapon(1001, 1, std::numeric_limits<int32>::min(), 0, {});
					B.LevelUp_Weapon(1001, 0, -1, 0, {});
					B.LevelUp_Awaken(std::numeric_limits<int32>::max(), {});
					B.LevelUp_Awaken(1, {});
				},
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.AddExpendableItems.FindRef(3001), std::numeric_limits<int64>::max());
					EXPECT_EQ(B.LevelUpWeapons.FindRef(1001).Level, std::numeric_limits<int32>::max());
					EXPECT_EQ(B.LevelUpWeapons.FindRef(1001).AwakeLevel, std::numeric_limits<int32>::min());
					EXPECT_EQ(B.Awaken_AddLevelUp, std::numeric_limits<int32>::max());
				}},
		};
		for (const FMergeCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			// Player records and trained levels are rebuilt for each case; otherwise weapon 1001
			// would keep the level an earlier case gave it. The item and soul tables from SetUp
			// stay, as the cases do not change them.
			Services.GameData = FGameData();
			Services.GameData.Init();
			Services.EnhanceLevels.Empty();
			FBattleSyncData Batch;
			C.Act(Batch, Services);
			C.Check(Batch);
		}
	}

	struct FDropCase
	{
		int32 ItemID;
		// Pointer to a member map, so one loop can check the target map of each row by name.
		TMap<int32, int64> FBattleSyncData::*Map;
	};

	TEST_F(BattleSyncDataTest, DropsAreFiledByCategory)
	{
		// Armor items land in AddClasses; in the other rows the map is named after the category.
		const FDropCase Cases[] = {
			{1001, &FBattleSyncData::AddWeapons},
			{2305, &FBattleSyncData::AddSouls},
			{3001, &FBattleSyncData::AddExpendableItems},
			{6001, &FBattleSyncData::AddBooties},
			{7003, &FBattleSyncData::AddClasses},
			{11002, &FBattleSyncData::AddAccessories},
			{12001, &FBattleSyncData::AddGloves},
			{13001, &FBattleSyncData::AddBelts},
			{50101, &FBattleSyncData::AddTreasure},
		};
		for (const FDropCase& C : Cases)
		{
			SCOPED_TRACE(C.ItemID);
			FBattleSyncData Batch;
			EXPECT_TRUE(Batch.AddDropItem(C.ItemID, QVUnitCount(2)));
			EXPECT_EQ((Batch.*C.Map).FindRef(C.ItemID), 2);
			// Comparing with a batch that holds just this one entry proves that the drop touched
			// no other compared field.
			FBattleSyncData Expected;
			(Expected.*C.Map).Add(C.ItemID, 2);
			EXPECT_EQ(Batch, Expected);
		}
		// Unknown items are refused; pets, runes, artifacts, wings and store items are not recorded.
		const FBattleSyncData Fresh;
		// The return value tells whether the item is known, not whether it was recorded: 801 gives
		// true and 424242 gives false, yet both leave the batch as new.
		for (int32 ItemID : {424242, 801, 901, 951, 961, 971, 981})
		{
			SCOPED_TRACE(ItemID);
			FBattleSyncData Batch;
			EXPECT_EQ(Batch.AddDropItem(ItemID, QVUnitCount(1)), ItemID != 424242);
			EXPECT_EQ(Batch, Fresh);
		}
	}

	TEST_F(BattleSyncDataTest, WithoutTablesEveryDropIsRefused)
	{
		// Takes the fake services away. Item 1001 is a recorded weapon in the other tests, so the
		// refusal comes from the missing tables and not from the id.
		Scope.reset();
		FBattleSyncData Batch;
		EXPECT_FALSE(Batch.AddDropItem(1001, QVUnitCount(1)));
		EXPECT_EQ(Batch, FBattleSyncData());
	}

	// Step sums need nothing but the arguments of the call. Copies of the current state need
	// player data, and are skipped without it.
	TEST_F(BattleSyncDataTest, WithoutPlayerDataNoCurrentStateIsWritten)
	{
		Services.bHasPlayerData = false;
		FBattleSyncData Batch;
		Batch.LevelUp_Weapon(1001, 1, 0, 0, Spend({{EMoneyKind::GOLD, 4}}));
		Batch.LevelUp_Stat(EEnhanceLevel::HP, 1, {});
		Batch.Skill_AddAbility_Reset(0, 0, EAddAbilityKind::HP, 1.0f, 0, false);
		EXPECT_EQ(Batch.LevelUpWeapons.FindRef(1001), Steps(1001, 0, 1, 0));
		EXPECT_EQ(Batch.LevelUpWeaponsInfo.Num(), 0);
		EXPECT_EQ(Batch.LevelUpStatsInfo.Num(), 0);
		EXPECT_EQ(Batch.LevelUpStats.FindRef(EEnhanceLevel::HP), 1);
		// With no record to read, the group keeps its -1 marker, while the reroll itself is still
		// stored.
		EXPECT_EQ(Batch.SkillAddAbility.SelectGroup, -1);
		EXPECT_EQ(Batch.SkillAddAbility.AddAbilityInfos.Num(), 1);
	}

	TEST_F(BattleSyncDataTest, StatSnapshot)
	{
		FBattleSyncData Batch;
		// A null component is ignored altogether: not even the change flag goes up.
		Batch.PlayerStatus_Change(nullptr);
		EXPECT_FALSE(Batch.PlayerStatus.bChange);

		Services.bHasStats = true;
		FQVPlayerStats& S = Services.Stats;
		// Has 24 digits, beyond both int64 and the exact range of a double, so it arrives intact
		// only if it is carried as a big integer.
		S.MaxHP = FBigInteger("123456789012345678901234");
		S.MaxMP = 500;
		S.HPRegen = 1.5;
		S.MPRegen = 0.25f;
		S.AttackPower = QVUnitInt::FromInt64(987654321);
		S.MagicPower = QVUnitInt::FromInt64(1234);
		S.AttackSpeed = 1.1;
		S.CriticalChance = 0.3;
		S.CriticalDamage = 2.0;
		S.Accuracy = 9;
		S.Dodge = 8;
		// Negative with a fraction, to tell the roundings apart: truncation gives -77, rounding
		// down would give -78.
		S.Armor = -77.9;
		S.MagicResist = 6;
		S.CombatPower = QVUnitInt::FromInt64(4444);
		// Converting NaN or an oversized double straight to an integer is undefined in C++, so the
		// snapshot has to handle both cases itself.
		S.PenetrationArmor = NAN;
		S.PenetrationMagicResist = 1e300;
		S.PenetrationDamage = 1.25;
		S.AttackSpeed = 1e300;
		Batch.PlayerStatus_Change(SomeStatusComponent());
		const FPlayerStatus& P = Batch.PlayerStatus;
		EXPECT_TRUE(P.bChange);
		EXPECT_EQ(P.HP, FBigInteger("123456789012345678901234"));
		EXPECT_EQ(P.MP, 500);
		EXPECT_DOUBLE_EQ(P.HPRegen, 1.5);
		EXPECT_DOUBLE_EQ(P.MPRegen, 0.25);
		EXPECT_EQ(P.AttackPower, FBigInteger(987654321));
		EXPECT_EQ(P.MagicPower, FBigInteger(1234));
		EXPECT_FLOAT_EQ(P.CriticalChance, 0.3f);
		EXPECT_EQ(P.Accuracy, 9);
		EXPECT_EQ(P.Dodge, 8);
		// Truncated toward zero; NaN gives 0 and values beyond the range saturate.
		EXPECT_EQ(P.Armor, -77);
		EXPECT_EQ(P.PenetrationArmor, 0);
		EXPECT_EQ(P.PenetrationMagicResist, std::numeric_limits<int64>::max());
		// 1e300 is finite as a double but too large for a float, so it becomes infinity when
		// narrowed. Real fields are not clamped as the integer ones are.
		EXPECT_TRUE(std::isinf(P.AttackSpeed));
		EXPECT_EQ(P.CombatPower, FBigInteger(4444));
		EXPECT_DOUBLE_EQ(P.PenetrationDamage, 1.25);
		// Not set by the snapshot.
		EXPECT_FLOAT_EQ(P.MinDamage, 0.8f);
		EXPECT_FLOAT_EQ(P.MaxDamage, 1.2f);
	}

	TEST_F(BattleSyncDataTest, StatSnapshotWithoutPlayerDataOnlyFlags)
	{
		Services.bHasPlayerData = false;
		FBattleSyncData Batch;
		Batch.PlayerStatus_Change(SomeStatusComponent());
		// The flag follows from the non-null component, not from the figures being available, so
		// it can be set while the stats still hold their defaults.
		EXPECT_TRUE(Batch.PlayerStatus.bChange);
		EXPECT_TRUE(Batch.PlayerStatus.HP.isZero());
	}

	struct FPresetCase
	{
		EBattleKind Kind;
		// Group expected in the owned player record after the snapshot, not in the batch.
		int32 ExpectedSkillGroup;
		int32 ExpectedAdvancementGroup;
	};

	// Taking a snapshot also has a side effect: it switches the selected ability groups in the
	// player record to those of the current content.
	TEST_F(BattleSyncDataTest, StatSnapshotSelectsTheContentPreset)
	{
		// Story mode keeps its own group; other contents take their saved setting.
		Services.ContentSettings.Add(3, FContentSetting{1, 2, 1});
		// The setting saved above is the one GoldStage picks up, giving skill group 2 and
		// advancement group 1. The first two rows get 2 and 0 from StoryModeIndex instead.
		const FPresetCase Cases[] = {
			{EBattleKind::StoryStage, 2, 0},
			{EBattleKind::OccupationWar, 2, 0},
			{EBattleKind::GoldStage, 2, 1},
			// A content without a saved setting selects group 0.
			{EBattleKind::RaidStage, 0, 0},
			{EBattleKind::None, 0, 0},
		};
		for (const FPresetCase& C : Cases)
		{
			SCOPED_TRACE(*EnumToString(C.Kind));
			Services.CurrentBattleKind = C.Kind;
			// Set again for each row because the snapshot writes to these records. The starting
			// selections, 1 and 2, differ from the expected groups in each row, so a snapshot that
			// changed nothing would fail.
			Services.GameData.SkillAddAbilityGroups_.StoryModeIndex = 2;
			Services.GameData.SkillAddAbilityGroups_.SelectGroupIndex = 1;
			Services.GameData.AdvancementFAddAbilityGroups_.StoryModeIndex = 0;
			Services.GameData.AdvancementFAddAbilityGroups_.SelectGroupIndex = 2;
			FBattleSyncData Batch;
			Batch.PlayerStatus_Change(SomeStatusComponent());
			EXPECT_EQ(Services.GameData.SkillAddAbilityGroups_.SelectGroupIndex, C.ExpectedSkillGroup);
			EXPECT_EQ(Services.GameData.AdvancementFAddAbilityGroups_.SelectGroupIndex, C.ExpectedAdvancementGroup);
		}
	}

	// Fills the batch with values unlike its markers, resets it and compares the whole with a new
	// batch plus the few fields that survive. A field added to the batch should be set here too,
	// or a Reset that forgets it goes unnoticed.
	TEST_F(BattleSyncDataTest, ResetReturnsToTheMarkers)
	{
		Services.bHasStats = true;
		Services.Stats.CombatPower = QVUnitInt::FromInt64(777);
		FBattleSyncData Batch;
		Batch.PacketID = 3;
		Batch.StepSeconds = 180;
		Batch.CharacterExp = FBigInteger(55);
		Batch.CharacterAddLevel = 2;
		Batch.StageID = 205;
		Batch.OpenOfflineStageID = 205;
		Batch.AutoSkillOn = 1;
		// 0 is a real value here, as it is for EquipPetID below, so Reset has to write -1 back and
		// not merely zero the field.
		Batch.OccupationOn = 0;
		Batch.EquipWeaponItemID = 1005;
		Batch.EquipAccessoryItemID = 11005;
		Batch.EquipBeltItemID = 13002;
		Batch.EquipGloveItemID = 12002;
		Batch.EquipClassGrade = 7004;
		Batch.EquipCostumeBodyID = 30001;
		Batch.EquipPetID = 0;
		Batch.EquipSoulIDs.Add(1, 2305);
		Batch.EquipTreasureItemIDs = {50101};
		Batch.SelectSkillSlot = 2;
		Batch.GuideQuestID = 9;
		Batch.GuideQuestComplete = 4;
		Batch.AssignmentsReq = {1};
		Batch.CraftIDs = {2, 2};
		Batch.ItemUse.Add(FItemCount(3001, QVUnitCount(1)));
		Batch.UsedItems.Add(FItemCount(3005, QVUnitCount(1)));
		Batch.BootyRegs = {6001};
		Batch.BootyChangeMoney = {6002};
		Batch.BootyChangeMoneyAll = true;
		Batch.BootyRegAll = true;
		Batch.RatingComplete = 1;
		Batch.PvpSkillSlot = 3;
		Batch.BoughtBootyWithSapphire.Add(6001, 10);
		Batch.AddKillMonster(501);
		Batch.AddDropItem(1001, QVUnitCount(1));
		// Item 5 is money, so this puts an amount into the money record for Reset to clear.
		Batch.AddDropItem(5, QVUnitCount(1));
		Batch.LevelUp_Weapon(1001, 1, 1, 1, Spend({{EMoneyKind::GOLD, 1}}));
		Batch.LevelUp_Stat(EEnhanceLevel::HP, 1, Spend({{EMoneyKind::GOLD, 1}}));
		Batch.LevelUp_Pet(801, 1, 1, Spend({{EMoneyKind::GOLD, 1}}));
		Batch.LevelUp_Awaken(1, Spend({{EMoneyKind::GOLD, 1}}));
		Batch.EquipSkill(0, {11});
		Batch.MissionPass_TakeItem(1, true, EMissionState::Finish);
		Batch.MissionPass_Achievements_TakeAll();
		Batch.Skill_AddAbility_Reset(0, 0, EAddAbilityKind::HP, 1.0f, 0, false);
		Batch.Skill_AddAbility_UsedDice(1);
		Batch.Advancement_AddAbility_SelectGroup(1);
		Batch.Advancement_AddAbility_UsedDice(1);
		// Copies combat power 777 into the batch, the one figure of the snapshot that must outlive
		// Reset.
		Batch.PlayerStatus_Change(SomeStatusComponent());
		// The damage bounds go back to 0.8 and 1.2, not to zero, so a changed bound is needed to
		// see them restored.
		Batch.PlayerStatus.MinDamage = 0.5f;
		Batch.LimitedTimeProductShowing_Set({{1, FLimitedTimeProductInfo{FDateTime(1)}}}, {1}, {2}, 3);
		// Comes after the setter, whose copy may change the allocation. Reset must then empty the
		// list without giving up the room for 64 entries.
		Batch.LimitedTimeProductIndex.Reserve(64);

		Batch.Reset();
		ExpectMarkers(Batch);
		// Nothing else survives, except the worn belt and glove, the pvp skill slot and the last
		// combat power.
		EXPECT_EQ(Batch.PvpSkillSlot, 3);
		EXPECT_EQ(Batch.EquipBeltItemID, 13002);
		EXPECT_EQ(Batch.EquipGloveItemID, 12002);
		EXPECT_EQ(Batch.PlayerStatus.CombatPower, FBigInteger(777));
		FBattleSyncData Expected;
		Expected.PvpSkillSlot = 3;
		Expected.EquipBeltItemID = 13002;
		Expected.EquipGloveItemID = 12002;
		Expected.PlayerStatus.CombatPower = FBigInteger(777);
		// Compares whole batches, so a leftover in a compared field fails here even if
		// ExpectMarkers does not name it.
		EXPECT_EQ(Batch, Expected);
		// Lists keep their memory for the next round.
		EXPECT_GE(Batch.LimitedTimeProductIndex.Max(), 64);
	}
}
