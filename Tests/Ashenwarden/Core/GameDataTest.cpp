// The game record: a new player, soul repair after a load, lookups by type, treasures, inventory,
// pets, skills, store counts, mail and the active-skill sets.
#include <gtest/gtest.h>

#include <limits>

#include "Ashenwarden/Core/QVGameData.h"
#include "FakeRecordServices.h"

namespace
{
	// Takes the game record through creation, repair, lookup and counting, then tests the buff
	// timers and the active-skill sets on their own records. Each fixture test starts from a
	// record fresh from Init and a fake table that knows two souls, handed over as a lookup
	// function or installed as the service. Many getters create a missing entry, so the tests
	// check the returned pointer and also that refused ids leave the maps alone. A skill set has
	// nine slots, and the default one holds skill 11 in the last, index 8.
	const TArray<int32> DefaultSkillSet = {0, 0, 0, 0, 0, 0, 0, 0, 11};

	// The keys come in the map's iteration order, so comparing them as arrays checks the order as
	// well as the content.
	template <typename TMapType>
	TArray<int32> Keys(const TMapType& Map)
	{
		TArray<int32> Out;
		Map.GenerateKeyArray(Out);
		return Out;
	}

	// The test framework builds a new fixture for each test, so entries created or changed in one
	// test never reach the next.
	class GameDataTest : public testing::Test
	{
	protected:
		FGameData Data;
		FFakeRecordServices Tables;

		void SetUp() override
		{
			Data.Init();
			// Soul 2305 starts with skill 501 at awaken 2 and skill 502 at awaken 1.
			Tables.SoulSkills.Add(2305, TMap<int32, int32>{{501, 2}, {502, 1}});
			// Known to the table but without skills. This differs from an id the table lacks, for
			// which the lookup gives null.
			Tables.SoulSkills.Add(2101, TMap<int32, int32>{});
		}

		// The function returns a pointer into the fixture's own table, null for an unknown soul.
		// It captures the fixture and must not be kept beyond the test.
		FSoulSkillsLookup Lookup()
		{
			return [this](int32 SoulID) { return Tables.SoulSkills.Find(SoulID); };
		}
	};

	TEST_F(GameDataTest, NewPlayer)
	{
		// Generic because the three maps have different value types. A failed ASSERT leaves just
		// this lambda, so the checks after the call still run.
		auto CheckGrades = [](const auto& Infos)
		{
			ASSERT_EQ(Infos.Num(), 31);
			int32 Expected = 1;
			for (const auto& Pair : Infos)
			{
				EXPECT_EQ(Pair.Key, Expected);
				EXPECT_EQ(Pair.Value.ID, Expected);
				EXPECT_EQ(Pair.Value.Level, Expected == 1 ? 1 : 0);
				EXPECT_EQ(Pair.Value.Count, Expected == 1 ? 1 : 0);
				EXPECT_EQ(Pair.Value.AwakenLevel, 0);
				++Expected;
			}
		};
		CheckGrades(Data.WeaponInfos_);
		CheckGrades(Data.AccessoryInfos_);
		CheckGrades(Data.ClassInfos_);
		// The maps hold keys up to 31, but grade 1 alone has a level or a count, and a grade that
		// is merely listed does not count as reached.
		EXPECT_EQ(Data.GetMaxGrade(EEquipType::Weapon), 1);
		EXPECT_EQ(Data.GetMaxGrade(EEquipType::Class), 1);

		ASSERT_EQ(Data.SkillInfos_.Num(), 2);
		const FSkillInfo* Basic = Data.GetSkillInfo(11);
		ASSERT_NE(Basic, nullptr);
		EXPECT_EQ(Basic->ID, 11);
		EXPECT_EQ(Basic->Level, 1);
		EXPECT_EQ(Basic->AwakenLevel, 1);
		EXPECT_TRUE(Basic->bToggleOn);
		const FSkillInfo* First = Data.GetSkillInfo(1001);
		ASSERT_NE(First, nullptr);
		// Skill 1001 is present from the start but at level 0, unlike skill 11, so finding an
		// entry does not mean the skill has been learned.
		EXPECT_EQ(First->Level, 0);
		EXPECT_EQ(First->AwakenLevel, 1);

		ASSERT_TRUE(Data.CostumeInfos_.Contains(30000));
		EXPECT_EQ(Data.CostumeInfos_[30000].CostumeID, 30000);
		EXPECT_TRUE(Data.CostumeInfos_[30000].LookVisible);
		EXPECT_EQ(Data.SoulInfos_.Num(), 0);

		EXPECT_EQ(Data.EquipInfo_.ActiveSkillSlot1_, DefaultSkillSet);
		EXPECT_EQ(Data.EquipInfo_.ActiveSkillSlot4_, DefaultSkillSet);
		// The lengths 4 for souls, 15 for treasures and 25 for enhance levels are also what the
		// repair of short lists, tested further down, must restore.
		EXPECT_EQ(Data.EquipInfo_.Equip_SoulIDs.Num(), 4);
		EXPECT_EQ(Data.EquipInfo_.Equip_Treasures.Num(), 15);
		EXPECT_EQ(Data.EquipInfo_.ExpendableSlot_.Num(), 4);
		EXPECT_EQ(Data.EquipInfo_.Equip_PetID, 0);
		EXPECT_EQ(Data.StatLevelInfo_.EnhanceLevel_.Num(), 25);
		EXPECT_EQ(Data.PlayerInfo_.NickName, TEXT("None"));
		EXPECT_EQ(Data.GuideQuest_.ID, 1);
		EXPECT_EQ(Data.SkillAddAbilityGroups_.AddAbilityGroups.Num(), 3);
		EXPECT_EQ(Data.AdvancementFAddAbilityGroups_.AddAbilityGroups.Num(), 3);
	}

	TEST_F(GameDataTest, InitOnAUsedRecordResetsTheGrades)
	{
		// Key 40 lies outside the grades 1 to 31. It disappears only if Init empties the map
		// before filling it; overwriting the known grades would leave 32 entries.
		Data.WeaponInfos_.Add(40, FWeaponInfo());
		Data.WeaponInfos_[5].Count = 3;
		Data.SoulInfos_.Add(2305, FSoulInfo());
		Data.SkillInfos_[11].Level = 9;
		Data.Init();
		EXPECT_EQ(Data.WeaponInfos_.Num(), 31);
		EXPECT_EQ(Data.WeaponInfos_[5].Count, 0);
		EXPECT_EQ(Data.SoulInfos_.Num(), 0);
		EXPECT_EQ(Data.SkillInfos_[11].Level, 1);
	}

	TEST_F(GameDataTest, UpdateDataCheckRepairsSouls)
	{
		FSoulInfo Owned;
		FSkillInfo Trained;
		// The trained skill differs from its table row (awaken 5 against 2), so a repair that
		// overwrote it would be noticed.
		Trained.ID = 501;
		Trained.Level = 8;
		Trained.AwakenLevel = 5;
		Owned.SkillInfos.Add(501, Trained);
		Data.SoulInfos_.Add(2305, Owned);
		// This id has no row in the table, so there is nothing to repair it from.
		Data.SoulInfos_.Add(2999, FSoulInfo());

		Data.Update_DataCheck(Lookup());
		const FSoulInfo& Soul = Data.SoulInfos_[2305];
		// The lookup supplies skills and nothing else, so kind 3 and grade 5 must come from the id
		// 2305 itself.
		EXPECT_EQ(Soul.Kind, 3);
		EXPECT_EQ(Soul.Grade, 5);
		ASSERT_EQ(Soul.SkillInfos.Num(), 2);
		// An existing skill keeps its level and awaken level.
		EXPECT_EQ(Soul.SkillInfos[501].Level, 8);
		EXPECT_EQ(Soul.SkillInfos[501].AwakenLevel, 5);
		// A missing one starts at level 1 with the row's awaken level.
		EXPECT_EQ(Soul.SkillInfos[502].ID, 502);
		EXPECT_EQ(Soul.SkillInfos[502].Level, 1);
		EXPECT_EQ(Soul.SkillInfos[502].AwakenLevel, 1);
		EXPECT_TRUE(Soul.SkillInfos[502].bToggleOn);
		// A soul the table does not know is left as it is.
		EXPECT_EQ(Data.SoulInfos_[2999], FSoulInfo());
	}

	TEST_F(GameDataTest, UpdateDataCheckWithoutTablesDoesNothing)
	{
		Data.SoulInfos_.Add(2305, FSoulInfo());
		const FGameData Before = Data;
		// The fake table is not installed as a service here, so neither this call nor the one with
		// an empty function has rows to read. The list sizes are already right after Init, so that
		// part of the check changes nothing either.
		Data.Update_DataCheck();
		EXPECT_EQ(Data, Before);
		Data.Update_DataCheck(FSoulSkillsLookup());
		EXPECT_EQ(Data, Before);
	}

	TEST_F(GameDataTest, UpdateDataCheckGrowsShortListsOfALoadedRecord)
	{
		// A damaged or old save: lists shorter than their slots, with values that must survive.
		Data.StatLevelInfo_.EnhanceLevel_ = {0, 7};
		Data.EquipInfo_.Equip_SoulIDs = {2305};
		Data.EquipInfo_.Equip_Treasures = {};
		Data.EquipInfo_.ExpendableSlot_ = {3001, 3002, 3003, 3004, 3005};
		Data.EquipInfo_.ActiveSkillSlot3_ = {11};
		Data.ContentInfo_.ArmorBonusSummonCount = {4};
		Data.ContentInfo_.LimitedTimeProductIndex = {};
		// The empty lookup shows that list repair does not depend on the soul table.
		Data.Update_DataCheck(FSoulSkillsLookup());

		EXPECT_EQ(Data.StatLevelInfo_.EnhanceLevel_.Num(), 25);
		EXPECT_EQ(Data.StatLevelInfo_.EnhanceLevel_[1], 7);
		EXPECT_EQ(Data.EquipInfo_.Equip_SoulIDs, (TArray<int32>{2305, 0, 0, 0}));
		EXPECT_EQ(Data.EquipInfo_.Equip_Treasures.Num(), 15);
		// Longer lists are left as they are.
		EXPECT_EQ(Data.EquipInfo_.ExpendableSlot_.Num(), 5);
		// Missing slots are added as 0 behind the existing ones. Skill 11 stays in slot 0 here;
		// moving it to the last slot is the work of RepairActiveSkillSlots.
		EXPECT_EQ(Data.EquipInfo_.ActiveSkillSlot3_, (TArray<int32>{11, 0, 0, 0, 0, 0, 0, 0, 0}));
		EXPECT_EQ(Data.ContentInfo_.ArmorBonusSummonCount, (TArray<int32>{4, 0, 0, 0}));
		EXPECT_EQ(Data.ContentInfo_.LimitedTimeProductIndex.Num(), 9);
		// The glove and belt counters keep growing on first use only.
		EXPECT_TRUE(Data.ContentInfo_.GloveBonusItemCount.IsEmpty());
		// A record of the right sizes is not touched.
		const FGameData Before = Data;
		// False reports that nothing had to be changed, and the comparison with the copy confirms
		// it.
		EXPECT_FALSE(Data.RepairListSizes());
		EXPECT_EQ(Data, Before);
	}

	TEST_F(GameDataTest, SoulGetInfoCreatesKnownSouls)
	{
		EXPECT_EQ(Data.Soul_GetInfo(0, Lookup()), nullptr);
		// An id missing from the table must not create an entry, or a wrong id would end up among
		// the player's souls.
		EXPECT_EQ(Data.Soul_GetInfo(2404, Lookup()), nullptr);
		EXPECT_EQ(Data.SoulInfos_.Num(), 0);

		FSoulInfo* Soul = Data.Soul_GetInfo(2305, Lookup());
		ASSERT_NE(Soul, nullptr);
		EXPECT_EQ(Soul->Kind, 3);
		EXPECT_EQ(Soul->Grade, 5);
		EXPECT_EQ(Soul->SkillInfos.Num(), 2);
		// The new soul takes the awaken level from its table row: skill 501 starts at 2.
		EXPECT_EQ(Soul->SkillInfos[501].AwakenLevel, 2);
		// The soul is known by its key; its own id, level and count stay 0.
		EXPECT_EQ(Soul->ID, 0);
		EXPECT_EQ(Soul->Count, 0);
		// Asking again returns the same entry instead of making a second one.
		EXPECT_EQ(Data.Soul_GetInfo(2305, Lookup()), Soul);
		// Through the installed services.
		FScopedRecordServices Scope(Tables);
		// An empty skill row is enough for a soul to be known. Adding this second soul may move
		// the map's storage, so the earlier pointer must not be used after this line.
		EXPECT_NE(Data.Soul_GetInfo(2101), nullptr);
	}

	TEST_F(GameDataTest, CommonInfoByType)
	{
		// Types without a map.
		EXPECT_EQ(Data.GetCommonInfo(EEquipType::Wing, 5, true), nullptr);
		EXPECT_EQ(Data.GetCommonInfo(EEquipType::None, 5, true), nullptr);
		EXPECT_EQ(Data.GetMaxGrade(EEquipType::Wing), 0);
		EXPECT_EQ(Data.GetMaxGrade(EEquipType::None), 0);

		// Souls: id 0 and unknown ids give null and add nothing.
		EXPECT_EQ(Data.GetCommonInfo(EEquipType::Soul, 0, true, Lookup()), nullptr);
		EXPECT_EQ(Data.GetCommonInfo(EEquipType::Soul, 2404, true, Lookup()), nullptr);
		// Without permission to add, a soul the table knows still gives null as long as the player
		// has no entry for it.
		EXPECT_EQ(Data.GetCommonInfo(EEquipType::Soul, 2305, false, Lookup()), nullptr);
		EXPECT_EQ(Data.SoulInfos_.Num(), 0);
		FCommonInfo* Soul = Data.GetCommonInfo(EEquipType::Soul, 2305, true, Lookup());
		ASSERT_NE(Soul, nullptr);
		// New entries of the types in the loop below carry their id, but a soul's stays 0; code
		// that needs a soul's id has to take it from the map key.
		EXPECT_EQ(Soul->ID, 0);

		struct FTypeCase
		{
			EEquipType Type;
		};
		const FTypeCase Cases[] = {
			{EEquipType::Weapon},
			{EEquipType::Accessory},
			{EEquipType::Class},
			{EEquipType::Rune},
			{EEquipType::Skill},
			{EEquipType::Passive},
			{EEquipType::Belt},
			{EEquipType::Glove},
			{EEquipType::TreasureRing},
			{EEquipType::TreasureNecklace},
			{EEquipType::TreasureEarring},
		};
		// Raised before use, so Weapon gets 701 and Skill, the fifth row, gets 705, the key
		// checked after the loop. A row inserted before Skill would shift that number.
		int32 ID = 700;
		for (const FTypeCase& C : Cases)
		{
			SCOPED_TRACE(*EnumToString(C.Type));
			++ID;
			EXPECT_EQ(Data.GetCommonInfo(C.Type, ID, false), nullptr);
			FCommonInfo* Info = Data.GetCommonInfo(C.Type, ID, true);
			ASSERT_NE(Info, nullptr);
			EXPECT_EQ(Info->ID, ID);
			EXPECT_EQ(Data.GetCommonInfo(C.Type, ID, false), Info);
			// Not owned until it has a level or a count.
			const int32 Before = Data.GetMaxGrade(C.Type);
			// The entry exists by now but has neither level nor count, so it must not raise the
			// maximum. In the skill map the starting skill 1001 is larger than the id used here
			// and is passed over for the same reason.
			EXPECT_LT(Before, ID);
			Info->Count = 1;
			EXPECT_EQ(Data.GetMaxGrade(C.Type), ID);
			Info->Count = 0;
			Info->Level = 2;
			EXPECT_EQ(Data.GetMaxGrade(C.Type), ID);
		}
		// A skill created by type starts switched on.
		EXPECT_TRUE(Data.SkillInfos_[705].bToggleOn);
	}

	TEST_F(GameDataTest, MaxGradeSkipsUnownedEntries)
	{
		Data.WeaponInfos_[31].Count = 0;
		// A level alone, with the count still 0, makes grade 17 held.
		Data.WeaponInfos_[17].Level = 3;
		EXPECT_EQ(Data.GetMaxGrade(EEquipType::Weapon), 17);
		Data.WeaponInfos_[1].Level = 0;
		Data.WeaponInfos_[1].Count = 0;
		Data.WeaponInfos_[17].Level = 0;
		EXPECT_EQ(Data.GetMaxGrade(EEquipType::Weapon), 0);
		// Negative keys still count as held grades.
		Data.BeltInfos_.Add(-4, FBeltInfo());
		Data.BeltInfos_[-4].Count = 1;
		// The search must not start from 0 as its smallest value, or this grade would be lost. A
		// result of 0 means nothing is held, yet a negative key that is held is returned as it is.
		EXPECT_EQ(Data.GetMaxGrade(EEquipType::Belt), -4);
	}

	TEST_F(GameDataTest, TreasuresSortIntoTheirMaps)
	{
		EXPECT_EQ(&Data.GetTreasureInfoRef(EEquipType::TreasureRing), &Data.TreasureRingInfos_);
		EXPECT_EQ(&Data.GetTreasureInfoRef(EEquipType::TreasureNecklace), &Data.TreasureNecklaceInfos_);
		EXPECT_EQ(&Data.GetTreasureInfoRef(EEquipType::TreasureEarring), &Data.TreasureEarringInfos_);
		// The function returns a reference and so has no null to give; a type that is no treasure
		// gets the ring map. Writing through it with a wrong type would change the rings.
		EXPECT_EQ(&Data.GetTreasureInfoRef(EEquipType::Weapon), &Data.TreasureRingInfos_);

		// This ring is not in the new list and must be gone afterwards: the reset replaces the
		// maps and does not merge into them.
		Data.TreasureRingInfos_.Add(50150, FTreasureInfo());
		TMap<int32, FTreasureInfo> All;
		// The list mixes the kinds: 50100 and 50001 become rings, 50250 a necklace and 50399 an
		// earring. 50400 and 49000 belong to none of the three maps and are dropped.
		for (int32 ID : {50100, 50250, 50399, 50400, 50001, 49000})
		{
			FTreasureInfo Info;
			Info.ID = ID;
			// Gives the entries levels that can be worked out again, to show that the content is
			// copied along with the key: 50250 % 7 is 4.
			Info.Level = ID % 7;
			All.Add(ID, Info);
		}
		Data.ResetTreasureInfos(All);
		EXPECT_EQ(Keys(Data.TreasureRingInfos_), (TArray<int32>{50100, 50001}));
		EXPECT_EQ(Keys(Data.TreasureNecklaceInfos_), (TArray<int32>{50250}));
		EXPECT_EQ(Keys(Data.TreasureEarringInfos_), (TArray<int32>{50399}));
		EXPECT_EQ(Data.TreasureNecklaceInfos_[50250].Level, 50250 % 7);
	}

	TEST_F(GameDataTest, Inventory)
	{
		EXPECT_EQ(Data.GetItemCount(3001), 0);
		// Taking from an item the player does not have creates its entry with a negative count;
		// nothing is held at 0. The next addition therefore gives -5 + 12 = 7.
		Data.AddItemInfo(3001, -5);
		EXPECT_EQ(Data.GetItemCount(3001), -5);
		EXPECT_EQ(Data.InventoryItemInfo_[3001].ItemID, 3001);
		Data.AddItemInfo(3001, 12);
		EXPECT_EQ(Data.GetItemCount(3001), 7);
		Data.AddItemInfo(3002, std::numeric_limits<int64>::max());
		Data.AddItemInfo(3002, 10);
		// The sum stops at the largest 64-bit value instead of wrapping round to a negative count.
		EXPECT_EQ(Data.GetItemCount(3002), std::numeric_limits<int64>::max());
	}

	TEST_F(GameDataTest, Pets)
	{
		EXPECT_EQ(Data.Pet_Get(5), nullptr);
		EXPECT_FALSE(Data.Pet_Has(5));
		FPetInfo Pet;
		Pet.Level = 4;
		Data.Pet_Add(5, Pet);
		Pet.Level = 9;
		// Adding a pet that is already there changes nothing: level 4 stays and level 9 is
		// ignored.
		Data.Pet_Add(5, Pet);
		ASSERT_NE(Data.Pet_Get(5), nullptr);
		EXPECT_EQ(Data.Pet_Get(5)->Level, 4);
		EXPECT_EQ(Data.Pet_GetInfo(0), nullptr);
		// Pet_GetInfo creates a missing pet for an id other than 0, while Pet_Get just looks.
		// Using it as a mere test for ownership would hand the player the pet.
		FPetInfo* Created = Data.Pet_GetInfo(6);
		ASSERT_NE(Created, nullptr);
		EXPECT_EQ(Created->Level, 0);
		EXPECT_TRUE(Data.Pet_Has(6));
	}

	TEST_F(GameDataTest, Skills)
	{
		EXPECT_EQ(Data.GetSkillLevel(11), 1);
		EXPECT_EQ(Data.GetSkillLevel(2001), 0);
		// Asking for the level above must not have created the skill.
		EXPECT_EQ(Data.GetSkillInfo(2001), nullptr);
		FSkillInfo* Added = Data.FindOrAddSkillInfo(2001);
		ASSERT_NE(Added, nullptr);
		EXPECT_EQ(Added->ID, 2001);
		EXPECT_EQ(Added->Level, 0);
		// A skill added this way starts at awaken level 0, unlike the starting skills from Init,
		// which have 1.
		EXPECT_EQ(Added->AwakenLevel, 0);
		EXPECT_TRUE(Added->bToggleOn);
		Added->Level = 3;
		EXPECT_EQ(Data.FindOrAddSkillInfo(2001)->Level, 3);
	}

	TEST_F(GameDataTest, ArtifactsAndBootiesAreCreatedOnDemand)
	{
		FArtifactInfo* Artifact = Data.GetArtifactInfo(8);
		ASSERT_NE(Artifact, nullptr);
		// The new artifact is known by its map key 8; its own id field stays 0.
		EXPECT_EQ(Artifact->ArtifactID, 0);
		EXPECT_EQ(Data.ArtifactInfos_.Num(), 1);
		FBootyInfo* Booty = Data.GetBootyInfo(6001);
		ASSERT_NE(Booty, nullptr);
		EXPECT_TRUE(Booty->Count.isZero());
		EXPECT_EQ(Data.BootyInfos_.Num(), 1);
	}

	TEST_F(GameDataTest, StoreBuyCountsPerPeriod)
	{
		const int32 Product = 9001;
		// The return value is the new total, not the amount added, as the second call shows with
		// 4.
		EXPECT_EQ(Data.Store_AddBuyCounts(EDateKind::Week, Product, 2), 2);
		EXPECT_EQ(Data.Store_AddBuyCounts(EDateKind::Week, Product, 2), 4);
		EXPECT_EQ(Data.Store_GetBuyCounts(EDateKind::Week, Product), 4);
		EXPECT_EQ(Data.Store_GetBuyCounts(EDateKind::Forever, Product), 0);
		EXPECT_EQ(Data.ContentInfo_.Store_WeekBuyCounts.FindRef(Product), 4);

		// Pointers to the maps themselves, so that the loop proves which map was written. Reading
		// back through the getter alone would not notice two periods swapped in both directions.
		const TPair<EDateKind, TMap<int32, int32>*> Periods[] = {
			{EDateKind::Day, &Data.ContentInfo_.Store_DayBuyCounts},
			{EDateKind::Month, &Data.ContentInfo_.Store_MonthBuyCounts},
			{EDateKind::Forever, &Data.ContentInfo_.Store_ForeverBuyCounts},
		};
		for (const auto& Period : Periods)
		{
			Data.Store_SetBuyCounts(Period.Key, Product, 7);
			EXPECT_EQ(Period.Value->FindRef(Product), 7);
			EXPECT_EQ(Data.Store_AddBuyCounts(Period.Key, Product, -1), 6);
		}
		// Kinds without a period change nothing.
		const FContentInfo Before = Data.ContentInfo_;
		// None, MaxCount and a number outside the enumeration are all refused: adding returns 0,
		// and the comparison after the loop shows that no map gained an entry.
		for (EDateKind Kind : {EDateKind::None, EDateKind::MaxCount, EDateKind(77)})
		{
			EXPECT_EQ(Data.Store_AddBuyCounts(Kind, Product, 3), 0);
			EXPECT_EQ(Data.Store_GetBuyCounts(Kind, Product), 0);
			Data.Store_SetBuyCounts(Kind, Product, 3);
		}
		EXPECT_EQ(Data.ContentInfo_, Before);
		// Saturates instead of overflowing.
		Data.Store_SetBuyCounts(EDateKind::Day, 1, std::numeric_limits<int32>::max());
		EXPECT_EQ(Data.Store_AddBuyCounts(EDateKind::Day, 1, 1), std::numeric_limits<int32>::max());
	}

	TEST_F(GameDataTest, MailByIdIsTheFirstOne)
	{
		EXPECT_EQ(Data.GetMailInfo(5), nullptr);
		FMailInfo Mail;
		Mail.MailID_ = 5;
		Mail.MailTitle_ = TEXT("first");
		// The list stores a copy, so the same variable can be retitled and added again as a second
		// mail with the same id.
		Data.MailInfos_.Add(Mail);
		Mail.MailTitle_ = TEXT("second");
		Data.MailInfos_.Add(Mail);
		ASSERT_NE(Data.GetMailInfo(5), nullptr);
		EXPECT_EQ(Data.GetMailInfo(5)->MailTitle_, TEXT("first"));
		EXPECT_EQ(Data.GetMailInfo(6), nullptr);
	}

	TEST_F(GameDataTest, ReplacingWholeParts)
	{
		FExpendableBuffInfo Buffs;
		Buffs.ActiveBuffs.Add(EExpendableType::BUFF_EXP_ADD, 30.0);
		Data.ResetExpendableBuffInfo(Buffs);
		EXPECT_EQ(Data.ExpendableBuffInfo_, Buffs);
		TMap<int32, FSoulInfo> Souls;
		Souls.Add(2101, FSoulInfo());
		Data.ResetSoulInfos(Souls);
		// The soul stays just as it was handed in. Kind, grade and skills are not filled in here;
		// that is left to Update_DataCheck.
		EXPECT_EQ(Data.SoulInfos_, Souls);
	}

	TEST(ExpendableBuffInfo, CountdownRemovesFinishedBuffsOnTheNextPass)
	{
		FExpendableBuffInfo Buffs;
		EXPECT_EQ(Buffs.GetRemainBuffTime(EExpendableType::BUFF_GOLD_ADD), 0.0);
		// Three passes of 1.0 take this buff from 1.5 to 0.5, then to 0, and then out of the map,
		// while the other one goes from 10 to 7.
		Buffs.SetRemainBuffTime(EExpendableType::BUFF_GOLD_ADD, 1.5f);
		Buffs.SetRemainBuffTime(EExpendableType::BUFF_EXP_ADD, 10.0f);
		Buffs.ProcessTick(1.0);
		EXPECT_DOUBLE_EQ(Buffs.GetRemainBuffTime(EExpendableType::BUFF_GOLD_ADD), 0.5);
		Buffs.ProcessTick(1.0);
		EXPECT_TRUE(Buffs.ActiveBuffs.Contains(EExpendableType::BUFF_GOLD_ADD));
		// The time stops at 0 and does not become -0.5. A finished buff and a missing one both
		// read as 0, so the map has to be asked to tell them apart.
		EXPECT_EQ(Buffs.GetRemainBuffTime(EExpendableType::BUFF_GOLD_ADD), 0.0);
		Buffs.ProcessTick(1.0);
		EXPECT_FALSE(Buffs.ActiveBuffs.Contains(EExpendableType::BUFF_GOLD_ADD));
		EXPECT_DOUBLE_EQ(Buffs.GetRemainBuffTime(EExpendableType::BUFF_EXP_ADD), 7.0);
		// A buff set to 0 goes on the next pass.
		Buffs.SetRemainBuffTime(EExpendableType::BUFF_EXP_ADD, 0.0f);
		EXPECT_TRUE(Buffs.ActiveBuffs.Contains(EExpendableType::BUFF_EXP_ADD));
		// The pass removes a finished buff even when no time has gone by.
		Buffs.ProcessTick(0.0);
		EXPECT_EQ(Buffs.ActiveBuffs.Num(), 0);
	}

	struct FSlotCase
	{
		const char* Name;
		int32 Select;
		TArray<int32> Before;
		int32 Index;
		int32 SkillID;
		TArray<int32> After;
	};

	TEST(EquipInfo, SetActiveSkillSlot)
	{
		// A write takes the skill out of each place where it stands and then puts it into the
		// slot, so {5, 5, ...} with 5 for slot 4 leaves one 5. The clearing reaches beyond the
		// nine slots too: the 4 at index 9 becomes 0. Missing slots are filled with 0, not from
		// the default set, so an empty set ends without skill 11.
		const FSlotCase Cases[] = {
			{"moves the skill into the slot", 0, DefaultSkillSet, 2, 11, {0, 0, 11, 0, 0, 0, 0, 0, 0}},
			{"index 9 changes nothing", 0, DefaultSkillSet, 9, 11, DefaultSkillSet},
			{"negative index changes nothing", 0, DefaultSkillSet, -1, 11, DefaultSkillSet},
			{"replaces what stood in the slot", 0, {5, 6, 0, 0, 0, 0, 0, 0, 11}, 0, 7, {7, 6, 0, 0, 0, 0, 0, 0, 11}},
			{"a skill stands in one slot only", 0, {5, 5, 0, 0, 0, 0, 0, 0, 11}, 4, 5, {0, 0, 0, 0, 5, 0, 0, 0, 11}},
			{"a short set gets its missing slots", 0, {5, 6}, 8, 11, {5, 6, 0, 0, 0, 0, 0, 0, 11}},
			{"an empty set gets its slots", 0, {}, 3, 9, {0, 0, 0, 9, 0, 0, 0, 0, 0}},
			{"a longer set keeps its extra slots", 0, {0, 0, 0, 0, 0, 0, 0, 0, 11, 4}, 1, 4, {0, 4, 0, 0, 0, 0, 0, 0, 11, 0}},
		};
		for (const FSlotCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			FEquipInfo Equip;
			Equip.ActiveSkillSlot1_ = C.Before;
			Equip.SetActiveSkillSlot(C.Index, C.SkillID);
			EXPECT_EQ(Equip.ActiveSkillSlot1_, C.After);
		}
	}

	TEST(EquipInfo, TheSelectedSetIsWritten)
	{
		// Member pointers let a row name the set it expects. Selections 4 and -1 are out of range
		// and fall back to the first set.
		const TPair<int32, TArray<int32> FEquipInfo::*> Cases[] = {
			{0, &FEquipInfo::ActiveSkillSlot1_},
			{1, &FEquipInfo::ActiveSkillSlot2_},
			{2, &FEquipInfo::ActiveSkillSlot3_},
			{3, &FEquipInfo::ActiveSkillSlot4_},
			{4, &FEquipInfo::ActiveSkillSlot1_},
			{-1, &FEquipInfo::ActiveSkillSlot1_},
		};
		for (const auto& C : Cases)
		{
			SCOPED_TRACE(C.Key);
			FEquipInfo Equip;
			Equip.Select_ActiveSkillSlot = C.Key;
			Equip.SetActiveSkillSlot(0, 42);
			// Compares addresses: the getter and the write must settle on the same set, also for a
			// selection out of range.
			EXPECT_EQ(&Equip.GetSelectedActiveSkillSlots(), &(Equip.*(C.Value)));
			EXPECT_EQ((Equip.*(C.Value))[0], 42);
			// Skill 42 is in no default set, so counting it over the four sets shows that the
			// write touched a single one.
			int32 Written = 0;
			for (const TArray<int32>* Set : {&Equip.ActiveSkillSlot1_, &Equip.ActiveSkillSlot2_, &Equip.ActiveSkillSlot3_, &Equip.ActiveSkillSlot4_})
			{
				Written += (*Set)[0] == 42 ? 1 : 0;
			}
			EXPECT_EQ(Written, 1);
		}
	}

	// The group form writes the named group whatever group is in use (any other group number gives
	// group 0), and a skill put into a second slot of the group moves there.
	TEST(EquipInfo, TheNamedGroupIsWritten)
	{
		const struct
		{
			int32 Group;
			TArray<int32> FEquipInfo::*Set;
		} Cases[] = {
			{0, &FEquipInfo::ActiveSkillSlot1_}, {1, &FEquipInfo::ActiveSkillSlot2_}, {2, &FEquipInfo::ActiveSkillSlot3_},
			{3, &FEquipInfo::ActiveSkillSlot4_}, {4, &FEquipInfo::ActiveSkillSlot1_}, {-1, &FEquipInfo::ActiveSkillSlot1_},
		};
		for (const auto& C : Cases)
		{
			SCOPED_TRACE(C.Group);
			FEquipInfo Equip;
			// Group 1 is in use throughout, so a write that followed the selection instead of the
			// argument would fail in the other rows.
			Equip.Select_ActiveSkillSlot = 1;
			Equip.SetActiveSkillSlot(C.Group, 7, 42);
			// Slot 7 must be empty again after this; 42 stays in slot 3 alone.
			Equip.SetActiveSkillSlot(C.Group, 3, 42);
			EXPECT_EQ(Equip.*(C.Set), (TArray<int32>{0, 0, 0, 42, 0, 0, 0, 0, 11}));
			EXPECT_EQ(&Equip.GetActiveSkillSlots(C.Group), &(Equip.*(C.Set)));
			// The row for group 1 is left out because the group in use is then the very one just
			// written.
			if (C.Set != &FEquipInfo::ActiveSkillSlot2_)
			{
				EXPECT_EQ(Equip.ActiveSkillSlot2_, FEquipInfo::DefaultActiveSkillSlots()) << "the group in use is left";
			}
			Equip.SetActiveSkillSlot(C.Group, 3, 0);
			// Skill 11 in the last slot was not touched by the writes, so emptying slot 3 brings
			// back the full default set.
			EXPECT_EQ(Equip.*(C.Set), FEquipInfo::DefaultActiveSkillSlots()) << "skill 0 empties the slot";
		}
	}

	TEST(EquipInfo, RepairActiveSkillSlots)
	{
		FEquipInfo Equip;
		// Skill 11 belongs in slot 8: it moves there from slot 0, which becomes 0, while skill 3
		// keeps its place.
		Equip.ActiveSkillSlot1_ = {11, 3};
		Equip.ActiveSkillSlot2_ = {};
		// Eleven entries with skill 11 at index 9. It moves to slot 8 in place of skill 9, leaves
		// a 0 behind, and the extra entry 10 at the end is kept.
		Equip.ActiveSkillSlot3_ = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10};
		Equip.RepairActiveSkillSlots();
		EXPECT_EQ(Equip.ActiveSkillSlot1_, (TArray<int32>{0, 3, 0, 0, 0, 0, 0, 0, 11}));
		EXPECT_EQ(Equip.ActiveSkillSlot2_, DefaultSkillSet);
		EXPECT_EQ(Equip.ActiveSkillSlot3_, (TArray<int32>{1, 2, 3, 4, 5, 6, 7, 8, 11, 0, 10}));
		EXPECT_EQ(Equip.ActiveSkillSlot4_, DefaultSkillSet);
	}
}
