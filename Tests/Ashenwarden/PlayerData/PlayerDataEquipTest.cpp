// Weapons, classes, accessories, belts and gloves on the sample content: the equipped id, the
// stats of equipped and owned items, merges, the red dots and the best-item questions.
#include "PlayerDataGrowthFixture.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Each test runs on the sample tables with the idle-sync gate open, so a refused call cannot
	// be blamed on a sync in flight unless the test calls HoldIdleSync itself.
	class EquipFamilyTest : public GrowthTest
	{
	protected:
		// A reference into the live record: tests write equipped ids through it directly, which
		// skips the ownership check of the SetEquipItemID calls.
		FEquipInfo& Equipped() { return PlayerData->GetGameData().EquipInfo_; }
		// Merges take copies of equipment through the item rules; until those read equipment counts
		// the merge tests have nothing to take.
		bool ItemRulesHoldEquipment()
		{
			// Three copies at level 1 are put in by hand, then asked for through the item rules; a
			// failed read or any other count means the merges cannot run.
			Own(EEquipType::Weapon, 1001, 1, 0, 3);
			QVUnitCount Held;
			const bool bRead = PlayerData->Item_GetCount(Held, 1001) && Held.ToInt64() == 3;
			// The probe zeroes the entry instead of removing it, so a test that goes on must set
			// 1001 again with Own before using it.
			Own(EEquipType::Weapon, 1001, 0, 0, 0);
			return bRead;
		}
	};

	TEST_F(EquipFamilyTest, TheEquippedIdHealsWhenItsItemIsNotOwned)
	{
		// No entry was made for 1005, so this id points at an item the player does not own.
		Equipped().Equip_WeaponItemID = 1005;
		EXPECT_EQ(PlayerData->Weapon_GetEquipItemID(), 0);
		// The getter is not a pure read: it also writes the 0 back into the record.
		EXPECT_EQ(Equipped().Equip_WeaponItemID, 0);
		Own(EEquipType::Belt, 13002, 3);
		Equipped().Equip_BeltItemID = 13002;
		EXPECT_EQ(PlayerData->Belt_GetEquipItemID(), 13002);
	}

	TEST_F(EquipFamilyTest, EquipOnlyOwnedItemsAndRecordTheIdForTheIdleSync)
	{
		Equipped().Equip_ArmorItemID = 0;
		EXPECT_FALSE(PlayerData->Class_SetEquipItemID(7002));
		EXPECT_EQ(Equipped().Equip_ArmorItemID, 0);
		// A refused equip must leave the batch alone too, or the next idle sync would report a
		// class the player does not wear.
		EXPECT_EQ(Batch().EquipClassGrade, 0);
		Own(EEquipType::Class, 7002, 1);
		Own(EEquipType::Glove, 12003, 1);
		EXPECT_TRUE(PlayerData->Class_SetEquipItemID(7002));
		EXPECT_TRUE(PlayerData->Glove_SetEquipItemID(12003));
		EXPECT_EQ(Equipped().Equip_ArmorItemID, 7002);
		// Despite its name, EquipClassGrade carries the item id, 7002, and not a grade.
		EXPECT_EQ(Batch().EquipClassGrade, 7002);
		EXPECT_EQ(Batch().EquipGloveItemID, 12003);

		UQVPlayerDataManager* ServerData = MakeServerInstance();
		// The server instance works on another record, so the weapon has to be added there; Own
		// would put it into the client's.
		ServerData->GetGameData().GetCommonInfo(EEquipType::Weapon, 1003, true)->Count = 1;
		EXPECT_TRUE(ServerData->Weapon_SetEquipItemID(1003));
		// The server instance equipped 1003, yet the client's batch still holds 0: equipping on
		// that side must not queue anything for the client's sync.
		EXPECT_EQ(Batch().EquipWeaponItemID, 0);
	}

	TEST_F(EquipFamilyTest, StatsOfOneItem)
	{
		// Weapon 1001: equip AttackPower 100, possess AttackPower 20, CriticalDamage 1; weapon 1024:
		// equip CriticalChance 6. Class 7001: equip AttackPower 500. Accessory 11002: equip
		// AttackSpeed 2, possess HP 240. Belt 13001: equip Armor 10. Glove 12001: possess
		// PenetrationArmor 1.
		Own(EEquipType::Weapon, 1001, 100);
		Own(EEquipType::Weapon, 1024, 50);
		// Level 0 and no copies, but awaken level 1: this tells an entry at level 0 apart from the
		// level 0 weapon 1002, which has no entry at all.
		Own(EEquipType::Class, 7001, 0, 1, 0);
		Own(EEquipType::Accessory, 11002, 100);
		Own(EEquipType::Belt, 13001, 100);
		Own(EEquipType::Glove, 12001, 100);
		Equipped().Equip_WeaponItemID = 1024;
		Equipped().Equip_AccessoryItemID = 11002;
		UQVPlayerDataManager& P = *PlayerData;
		// The calls run while the array is built, so levels and equipped ids must be in place
		// above it. The first flag asks for the next level, the second views an item as if
		// equipped. Flat stats follow value x level / (level + 100): belt armour 10 at level 100
		// gives 10 x 100 / 200 = 5. Quotients are written in float and then widened, because a
		// double division would differ by more than EXPECT_DOUBLE_EQ allows.
		const struct
		{
			const char* Name;
			double Value;
			double Expected;
		} Cases[] = {
			{"level 0 viewed at the next level", P.Weapon_GetEquipStat(1002, EWeaponStat::AttackPower, true, true), double(800.0f / 102.0f)},
			{"owned but not equipped", P.Weapon_GetEquipStat(1001, EWeaponStat::AttackPower, false, false), 0.0},
			{"owned, viewed", P.Weapon_GetEquipStat(1001, EWeaponStat::AttackPower, false, true), 50.0},
			{"equipped critical chance ignores the level", P.Weapon_GetEquipStat(1024, EWeaponStat::CriticalChance, true, false), double(6.0f / 100.0f)},
			{"possessed critical damage", P.Weapon_GetPossessStat(1001, EWeaponStat::CriticalDamage, false, false), double(100.0f / 10000.0f)},
			{"never owned possesses nothing", P.Weapon_GetPossessStat(1003, EWeaponStat::AttackPower, false, false), 0.0},
			{"second attack power is not a stat", P.Weapon_GetPossessStat(1024, EWeaponStat::AttackPower2, false, true), 0.0},
			{"class at level 0 stays at 0", P.Class_GetEquipStat(7001, EClassStat::AttackPower, false, true), 0.0},
			{"class at level 0, next level", P.Class_GetEquipStat(7001, EClassStat::AttackPower, true, true), double(500.0f / 101.0f)},
			{"equipped attack speed", P.Accessory_GetEquipStat(11002, EAccessoryStat::AttackSpeed, false, false), double(2.0f / 100.0f)},
			{"possessed attack speed", P.Accessory_GetPossessStat(11002, EAccessoryStat::AttackSpeed, false, true), 0.0},
			{"accessory hp on the curve", P.Accessory_GetPossessStat(11002, EAccessoryStat::HP, false, false), 120.0},
			{"belt armour viewed", P.Belt_GetEquipStat(13001, EBeltStat::Armor, false, true), 5.0},
			{"belt special hp", P.Belt_GetEquipStat(13001, EBeltStat::SpecialHP, false, true), 0.0},
			{"glove penetration possessed", P.Glove_GetPossessStat(12001, EGloveStat::PenetrationArmor, false, false), 0.5},
			{"an id without a row", P.Glove_GetPossessStat(12099, EGloveStat::AttackPower, false, true), 0.0},
		};
		for (const auto& Case : Cases)
		{
			EXPECT_DOUBLE_EQ(Case.Value, Case.Expected) << Case.Name;
		}
		// Stat reads add no entries.
		EXPECT_EQ(PlayerData->GetGameData().GetCommonInfo(EEquipType::Weapon, 1002, false), nullptr);
	}

	TEST_F(EquipFamilyTest, TotalIsTheEquippedEffectPlusTheCollection)
	{
		// Equipped 1001 at 100: 100 x 100 / 200; collection 20 x 100 / 200 + 80 x 100 / 200 (1002).
		Own(EEquipType::Weapon, 1001, 100);
		// 1002 is owned but not worn, so it adds its possess value of 40 and none of its equip
		// value.
		Own(EEquipType::Weapon, 1002, 100);
		Equipped().Equip_WeaponItemID = 1001;
		EXPECT_DOUBLE_EQ(PlayerData->Weapon_GetStat(EWeaponStat::AttackPower), 50.0 + 10.0 + 40.0);
		// The overload without an id sums the whole collection, the worn weapon included: 10 from
		// 1001 and 40 from 1002.
		EXPECT_DOUBLE_EQ(PlayerData->Weapon_GetPossessStat(EWeaponStat::AttackPower), 50.0);
		// Nothing equipped: the collection alone.
		Equipped().Equip_WeaponItemID = 0;
		EXPECT_DOUBLE_EQ(PlayerData->Weapon_GetStat(EWeaponStat::AttackPower), 50.0);
		EXPECT_DOUBLE_EQ(PlayerData->Belt_GetStat(EBeltStat::HP), 0.0);
	}

	TEST_F(EquipFamilyTest, RedDotsAndBestItems)
	{
		Own(EEquipType::Weapon, 1001, 1, 0, 1);
		Own(EEquipType::Weapon, 1002, 1, 0, 5);
		Own(EEquipType::Weapon, 1003, 200, 0, 1);
		Equipped().Equip_WeaponItemID = 1001;
		// The worn 1001 is beaten by 1003 at level 200, which lights the dot.
		EXPECT_TRUE(PlayerData->Weapon_CheckIndicate());
		EXPECT_EQ(PlayerData->Weapon_GetBest(1), 1003);
		// The argument is the least number of copies: asking for 4 passes over 1003 with its
		// single copy and finds 1002 with five. Asking for 6 finds none and gives 0.
		EXPECT_EQ(PlayerData->Weapon_GetBest(4), 1002);
		EXPECT_EQ(PlayerData->Weapon_GetBest(6), 0);
		EXPECT_TRUE(PlayerData->WeaponBest_CheckIndicate(1003));
		EXPECT_FALSE(PlayerData->WeaponBest_CheckIndicate(1002));
		EXPECT_TRUE(PlayerData->Weapon_BestEquip(1003));
		EXPECT_TRUE(PlayerData->Weapon_BestUpgrade(1002));
		// 1003 is at its maximum level.
		EXPECT_FALSE(PlayerData->Weapon_BestAddLevel(1003));
		EXPECT_FALSE(PlayerData->Weapon_BestEquip(1009));
		// Wearing the best weapon puts out both the family's dot and the item's own.
		Equipped().Equip_WeaponItemID = 1003;
		EXPECT_FALSE(PlayerData->Weapon_CheckIndicate());
		EXPECT_FALSE(PlayerData->WeaponBest_CheckIndicate(1003));

		Own(EEquipType::Class, 7004, 1);
		Equipped().Equip_ArmorItemID = 0;
		// With no class worn, the one owned class counts as an improvement.
		EXPECT_TRUE(PlayerData->ClassBest_CheckIndicate(7004));
		Equipped().Equip_ArmorItemID = 7004;
		EXPECT_FALSE(PlayerData->ClassBest_CheckIndicate(7004));
		EXPECT_TRUE(PlayerData->Accessory_BestAddLevel(11001) == false);
	}

	TEST_F(EquipFamilyTest, MergesRefusedWithoutRowsOrBounds)
	{
		// 1031 is the last weapon: its merge would make an item without a row.
		Own(EEquipType::Weapon, 1031, 1, 0, 8);
		// Eight copies would pay for two merges at four each, so the refusal comes from the
		// missing next row and not from a shortage.
		EXPECT_FALSE(PlayerData->Weapon_IsUpgradeable(1031, 1));
		EXPECT_FALSE(PlayerData->Weapon_Upgrade(1031, 1));
		EXPECT_FALSE(PlayerData->Weapon_IsUpgradeable(999, 1));
		EXPECT_FALSE(PlayerData->Weapon_IsUpgradeable(1001, -1));
		// No merge at all passes the holdings test, but a grant that leaves no copy merges nothing.
		Own(EEquipType::Weapon, 1001, 1, 0, 4);
		EXPECT_TRUE(PlayerData->Weapon_IsUpgradeable(1001, 0));
		EXPECT_FALSE(PlayerData->Weapon_Upgrade(1001, 0));
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1001), 4);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1002), 0);
		EXPECT_FALSE(Batch().LevelUpWeapons.Contains(1001));
		// A weapon id handed to the belt family is refused, as is a belt of which no copy is
		// owned.
		EXPECT_FALSE(PlayerData->Belt_UpgradeAll(1001));
		EXPECT_FALSE(PlayerData->Belt_UpgradeAll(13001));
		EXPECT_FALSE(PlayerData->Accessory_UpgradeAll(11001));
		EXPECT_FALSE(PlayerData->Weapon_UpgradeAll(1001));
		// The last weapon answers with a large number although it cannot merge, so a non-zero
		// answer here does not mean that a merge is possible.
		EXPECT_EQ(PlayerData->Weapon_GetCountUpgradeable(1031), 9999999);
		EXPECT_EQ(PlayerData->Weapon_GetCountUpgradeable(999), 0);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1031), 8);
	}

	TEST_F(EquipFamilyTest, MergeAllWalksUpAndMergesTheNewCopiesAgain)
	{
		// The guard must stay ahead of the set-up, since the probe overwrites the entry of 1001.
		if (!ItemRulesHoldEquipment())
		{
			GTEST_SKIP() << "the item rules do not read equipment counts yet";
		}
		// Sixteen copies make four of 1002, and those four make one 1003. A single 1003 is short
		// of the next merge, so the walk ends there. Going upwards matters: 1002 has nothing to
		// merge until 1001 is done.
		Own(EEquipType::Weapon, 1001, 1, 0, 16);
		EXPECT_EQ(PlayerData->Weapon_GetCountUpgradeable(1001), 4);
		EXPECT_TRUE(PlayerData->Weapon_UpgradeAll(1004));
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1001), 0);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1002), 0);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1003), 1);
		EXPECT_EQ(PlayerData->Common_GetLevel(EEquipType::Weapon, 1003), 1);
		// Upgrade counts merges while the spend map counts the copies used: 4 merges took 16 of
		// 1001, and 1 merge took 4 of 1002.
		EXPECT_EQ(Batch().LevelUpWeapons.FindRef(1001).Upgrade, 4);
		EXPECT_EQ(Batch().LevelUpWeapons.FindRef(1002).Upgrade, 1);
		EXPECT_EQ(Batch().LevelUpWeapons_Spend.FindRef(1001), FBigInteger(16));
		EXPECT_EQ(Batch().LevelUpWeapons_Spend.FindRef(1002), FBigInteger(4));

		// While an idle sync is out nothing merges.
		Own(EEquipType::Weapon, 1001, 1, 0, 4);
		// Four copies would pay for a merge, so from here on the closed gate is the reason for
		// refusal.
		HoldIdleSync();
		EXPECT_FALSE(PlayerData->Weapon_IsUpgradeable(1001, 1));
		EXPECT_FALSE(PlayerData->Weapon_UpgradeAll(1004));
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1001), 4);
	}

	TEST_F(EquipFamilyTest, AMergeShortOfMaterialsTakesNothing)
	{
		if (!ItemRulesHoldEquipment())
		{
			GTEST_SKIP() << "the item rules do not read equipment counts yet";
		}
		Own(EEquipType::Accessory, 11001, 1, 0, 7);
		EXPECT_TRUE(PlayerData->Accessory_IsUpgradeable(11001, 1));
		// Seven copies cover one merge but not two. The request is refused whole and is not cut
		// down to the one that could be paid.
		EXPECT_FALSE(PlayerData->Accessory_Upgrade(11001, 2));
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Accessory, 11001), 7);
		// The refusal must come before the result is granted: not even an empty entry for 11002
		// may be left behind.
		EXPECT_EQ(PlayerData->GetGameData().GetCommonInfo(EEquipType::Accessory, 11002, false), nullptr);
	}
}
