// Pets (chances, rolled levels with a predicted draw, awakening, stats, the gate and the batch) and
// souls (the equip-cost budget, slots, stats).
#include "PlayerDataGrowthFixture.h"
#include "PlayerDataRowOverride.h"
#include "Ashenwarden/Table/PetsTable.h"

#include <random>

#include "Ashenwarden/Core/QVMathUtil.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Sample pets: 401 never rolls (equip Gold 20, Exp 10; possess Gold 5), 402 rolls (equip
	// WeaponDrop 15, AttackPower_P 10; possess Exp 5, SoulDrop 5; awaken up to 10).
	constexpr int32 SurePet = 401;
	constexpr int32 RolledPet = 402;

	class PlayerDataSoulPetTest : public PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			UseSampleTables();
			UseHoldingProxy();
			// A large stock keeps growth stones from being the reason a level-up is refused. The
			// cast comes before the shift because 1 << 60 does not fit a 32-bit int.
			Money().MoneyKindCount_.Add(EMoneyKind::GROWTH_STONE, FBigInteger(int64(1) << 60));
		}
		// Leaving out Awaken resets it to 0, so a later Pet call on the same ID also takes back an
		// awakening, and with it the higher level cap.
		FPetInfo& Pet(int32 ID, int32 Level, int32 Awaken = 0)
		{
			FPetInfo& Info = PlayerData->GetGameData().PetInfos_.FindOrAdd(ID);
			Info.Level = Level;
			Info.AwakenLevel = Awaken;
			return Info;
		}
		// This is the live batch, not a copy; a test that compares before and after must copy it
		// first.
		FBattleSyncData& Batch() { return Client->GetBattleSyncData(); }
		// A soul record as a grant leaves it.
		FSoulInfo* Soul(int32 ID)
		{
			// Kind and Grade are worked out from the ID, while Count and Level are left for each
			// test to set. The returned pointer leads into the map, and adding another soul may
			// move the records, so use it before the next call.
			FSoulInfo& Info = PlayerData->GetGameData().SoulInfos_.FindOrAdd(ID);
			Info.ID = ID;
			Info.Kind = UQVConvert_IDUtil::Soul_ID_To_Kind(ID);
			Info.Grade = UQVConvert_IDUtil::Soul_ID_To_Grade(ID);
			return &Info;
		}
	};

	TEST(PlayerDataPetRules, ChanceAndAwakenCost)
	{
		struct FChance { int32 Level; float Chance; };
		// The chance falls by one hundredth per level past 100: 150 gives 0.5. At 195 that would
		// leave 0.05, but the floor of 0.1 holds.
		for (const FChance& C : {FChance{1, 1.0f}, FChance{100, 1.0f}, FChance{150, 0.5f}, FChance{195, 0.1f}, FChance{2147483647, 0.1f}})
		{
			EXPECT_FLOAT_EQ(UQVPlayerDataManager::Pet_ChanceAtLevel(C.Level), C.Chance) << C.Level;
		}
		// The cost is (ID mod 100) x (awaken level + 1) x 4000, so 8003 pays 12000 for its first
		// awakening and 24000 for its second.
		EXPECT_EQ(UQVPlayerDataManager::Pet_GetAwakenLevelUpCost(8003, 0) + UQVPlayerDataManager::Pet_GetAwakenLevelUpCost(8003, 1), 36000);
		// No 32-bit overflow for a large awaken level.
		EXPECT_EQ(UQVPlayerDataManager::Pet_GetAwakenLevelUpCost(8099, 2147483647), int64(99) * 2147483648LL * 4000);
	}

	TEST_F(PlayerDataSoulPetTest, ReadsNeverAddAPet)
	{
		EXPECT_EQ(PlayerData->Pet_GetAwakenLevel(RolledPet), 0);
		EXPECT_EQ(PlayerData->Pet_GetLevel(RolledPet), 0);
		EXPECT_EQ(PlayerData->Pet_GetMaxLevel(RolledPet), 0);
		EXPECT_EQ(PlayerData->Pet_GetProbabilityOfSuccess(RolledPet), 0.0f);
		EXPECT_EQ(PlayerData->Pet_AddAwakenLevel(RolledPet, 1), 0);
		// Checked after all the calls above, since one of them creating a record would let the pet
		// pass as owned.
		EXPECT_FALSE(PlayerData->GetGameData().Pet_Has(RolledPet));
		EXPECT_FALSE(PlayerData->Pet_SetEquipID(1, RolledPet));
		// A pet that never rolls answers 1 even without a record, whereas the unowned rolling pet
		// above answered 0.
		EXPECT_EQ(PlayerData->Pet_GetProbabilityOfSuccess(SurePet), 1.0f);
	}

	TEST_F(PlayerDataSoulPetTest, LevelsOfASurePetAreRecordedWithTheirSpend)
	{
		Pet(SurePet, 1);
		int64 Expected = 0;
		for (int32 Level = 1; Level < 4; ++Level)
		{
			// Each level is priced at the level it starts from, so going from 1 to 4 sums the
			// costs at 1, 2 and 3.
			Expected += PlayerData->Pet_GetLevelUpCost(SurePet, Level);
		}
		const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
		EXPECT_EQ(PlayerData->Pet_AddLevel(SurePet, 3, false), 0);
		// An unchanged draw count shows that a sure level-up leaves the random sequence alone, so
		// later predicted draws are not shifted.
		EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws);
		EXPECT_EQ(PlayerData->Pet_GetLevel(SurePet), 4);
		ASSERT_TRUE(Batch().LevelUpPets.Contains(SurePet));
		// The batch stores the levels gained, 3, not the level reached, 4.
		EXPECT_EQ(Batch().LevelUpPets[SurePet].Level, 3);
		// Spending is filed under the item ID of the money, not under its EMoneyKind, so the kind
		// has to be converted before the lookup.
		const int32 StoneItem = UQVPlayerDataManager::Growth_MoneyItemID(EMoneyKind::GROWTH_STONE);
		EXPECT_EQ(StoneItem, 6020);
		EXPECT_EQ(Batch().LevelUpPets_Spend.FindRef(StoneItem), FBigInteger(Expected));
	}

	TEST_F(PlayerDataSoulPetTest, ARolledPetKeepsALevelOnlyWhenItsDrawSucceeds)
	{
		// Level 150 starts at a chance of 0.5, so either outcome can come up within the eight
		// tries.
		Pet(RolledPet, 150, 1);
		for (int32 Try = 0; Try < 8; ++Try)
		{
			const int32 Before = PlayerData->Pet_GetLevel(RolledPet);
			// The prediction must use the level before the attempt, as a success lowers the next
			// chance: 0.5 at 150, 0.49 at 151. The draw count is read after it, so the difference
			// below belongs to Pet_AddLevel alone.
			const bool bSucceeds = NextDrawSucceeds(UQVPlayerDataManager::Pet_ChanceAtLevel(Before));
			const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
			// 15 is the result for a lost roll, distinct from the refusal codes 1 and 3 tested
			// further down.
			EXPECT_EQ(PlayerData->Pet_AddLevel(RolledPet, 1, false), bSucceeds ? 0 : 15);
			// A rolled attempt moves the generator on by two draws whether it succeeds or not.
			EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws + 2);
			EXPECT_EQ(PlayerData->Pet_GetLevel(RolledPet), Before + (bSucceeds ? 1 : 0));
		}
	}

	TEST_F(PlayerDataSoulPetTest, OnlyARandomLevelUpOfOneRolls)
	{
		TScopedRowOverride<FPetInfoRow> Row(UTableManager::_Instance->PetInfo_Find(RolledPet));
		(*Row).RandomLevelUp = 2;
		// At level 150 a roll could fail, so three certain levels without a draw show that the
		// value 2 skips the roll.
		Pet(RolledPet, 150, 1);
		const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
		EXPECT_EQ(PlayerData->Pet_AddLevel(RolledPet, 3, false), 0);
		EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws);
		EXPECT_EQ(PlayerData->Pet_GetLevel(RolledPet), 153);
	}

	TEST_F(PlayerDataSoulPetTest, RefusalsOfTheLevelUp)
	{
		Pet(SurePet, 100);
		// Without an awakening the cap is 100, so a pet standing there gets 3. An unknown pet gets
		// 1 instead.
		EXPECT_EQ(PlayerData->Pet_AddLevel(SurePet, 1, false), 3);
		EXPECT_EQ(PlayerData->Pet_AddLevel(SurePet, -4, false), 3);
		EXPECT_EQ(PlayerData->Pet_AddLevel(999, 1, false), 1);
		Pet(SurePet, 100, 1);
		// One awakening raises the cap from 100 to 200.
		EXPECT_EQ(PlayerData->Pet_GetMaxLevel(SurePet), 200);
		// A stored level above the cap is clamped and written back.
		Pet(SurePet, 450, 1);
		EXPECT_EQ(PlayerData->Pet_GetLevel(SurePet), 200);
		// The clamp is done by the Pet_GetLevel call above, so the stored 450 becomes 200 only
		// once the level has been read.
		EXPECT_EQ(PlayerData->GetGameData().Pet_Get(SurePet)->Level, 200);

		// A queued idle sync closes the gate: nothing changes, nothing is recorded.
		Pet(SurePet, 5);
		PlayerData->SendIdleSync(FServerResponseDelegate());
		// Were the gate still open, the refusals below would prove nothing, so the test stops
		// here.
		ASSERT_FALSE(Server->CanSendIdleSync());
		// The first awakening of pet 401 costs 1 x 1 x 4000, so with a million stones only the
		// closed gate can explain the refusal.
		Money().MoneyKindCount_.Add(EMoneyKind::SHINING_STONE, FBigInteger(1000000));
		EXPECT_EQ(PlayerData->Pet_AddLevel(SurePet, 1, false), 1);
		EXPECT_EQ(PlayerData->Pet_AddAwakenLevel(SurePet, 1), 0);
		EXPECT_EQ(PlayerData->Pet_GetLevel(SurePet), 5);
		EXPECT_TRUE(Batch().LevelUpPets.IsEmpty());
	}

	TEST_F(PlayerDataSoulPetTest, AwakeningPaysShiningStonesAndRecordsThemUnderTheirItem)
	{
		Pet(RolledPet, 10, 9);
		// Exactly the price of the single level left below the cap, so the stock must end at 0;
		// charging for all three requested levels would not be covered.
		Money().MoneyKindCount_.Add(EMoneyKind::SHINING_STONE, FBigInteger(10 * 8000));
		// Capped at the row's 10: one level, (402 mod 100) x 10 x 4000.
		EXPECT_EQ(PlayerData->Pet_AddAwakenLevel(RolledPet, 3), 1);
		EXPECT_EQ(Stored(EMoneyKind::SHINING_STONE), 0);
		EXPECT_EQ(PlayerData->Pet_GetAwakenLevel(RolledPet), 10);
		const int32 ShiningItem = UQVPlayerDataManager::Growth_MoneyItemID(EMoneyKind::SHINING_STONE);
		EXPECT_EQ(ShiningItem, 6005);
		EXPECT_EQ(Batch().LevelUpPets_Spend.FindRef(ShiningItem), FBigInteger(80000));
		// As with levels, the batch holds the awakenings gained, not the awaken level reached.
		EXPECT_EQ(Batch().LevelUpPets[RolledPet].AwakeLevel, 1);
		EXPECT_EQ(PlayerData->Pet_AddAwakenLevel(RolledPet, 1), 0);

		// Short of stones: nothing changes.
		Pet(SurePet, 1, 0);
		// The stock is empty after the awakening above, and this one would cost 4000.
		EXPECT_EQ(PlayerData->Pet_AddAwakenLevel(SurePet, 1), 0);
		EXPECT_EQ(PlayerData->Pet_GetAwakenLevel(SurePet), 0);
	}

	TEST_F(PlayerDataSoulPetTest, StatsOfEquippedAndHeldPets)
	{
		// AttackPower_P is a multiplier and starts from 1, while Gold is a plain sum and starts
		// from 0.
		EXPECT_EQ(PlayerData->Pet_GetStat(EPetStat::AttackPower_P), 1.0);
		EXPECT_EQ(PlayerData->Pet_GetStat(EPetStat::Gold), 0.0);
		Pet(RolledPet, 1);
		Pet(SurePet, 4);
		EXPECT_EQ(PlayerData->Pet_GetEquipStat(RolledPet, EPetStat::AttackPower_P, false, false), 0.0);
		// The flags ask for the value at the next level and ignore that the pet is not equipped:
		// 10 x 2 gives 20.
		EXPECT_EQ(PlayerData->Pet_GetEquipStat(RolledPet, EPetStat::AttackPower_P, true, true), 20.0);
		ASSERT_TRUE(PlayerData->Pet_SetEquipID(1, RolledPet));
		// The equip value of 10 at level 1 is read as ten percent on top of 1.
		EXPECT_DOUBLE_EQ(PlayerData->Pet_GetStat(EPetStat::AttackPower_P), 1.1);
		// Gold: possess 5 x 4 x 0.1 of the held pet; Exp: possess 5 x 1 x 0.1 of the equipped one.
		EXPECT_DOUBLE_EQ(PlayerData->Pet_GetStat(EPetStat::Gold), double(20.0f) * 0.1);
		EXPECT_DOUBLE_EQ(PlayerData->Pet_GetStat(EPetStat::Exp), double(5.0f) * 0.1);
		EXPECT_EQ(PlayerData->Pet_GetEquipID(1), RolledPet);
		EXPECT_TRUE(PlayerData->Pet_SetEquipID(1, 0));
		EXPECT_EQ(PlayerData->Pet_GetEquipID(1), 0);
		// There are two pet slots, so slot 3 is refused even for an owned pet.
		EXPECT_FALSE(PlayerData->Pet_SetEquipID(3, SurePet));
		EXPECT_TRUE(PlayerData->Pet_SetEquipID(2, SurePet));
		EXPECT_EQ(PlayerData->Pet_GetEquipID(2), SurePet);
	}

	// ---- Souls ----------------------------------------------------------------------------------

	TEST_F(PlayerDataSoulPetTest, SoulBudgetAndSlots)
	{
		FGameData& Record = PlayerData->GetGameData();
		Record.PlayerInfo_.Money.Level = 30;
		Money().MoneyKindCount_.Add(EMoneyKind::SOUL_EQUIPCOST, FBigInteger(5));
		for (const int32 ID : {2101, 2102, 2201})
		{
			// The local variable hides the helper of the same name, so the call needs this->.
			FSoulInfo* Soul = this->Soul(ID);
			ASSERT_NE(Soul, nullptr);
			Soul->Count = 1;
			Soul->Level = 1;
		}
		// Souls 2101 (cost 2) in slot 1 and 2201 (cost 2) in slot 2.
		ASSERT_TRUE(PlayerData->Soul_SetEquipID(1, 1, 2101));
		ASSERT_TRUE(PlayerData->Soul_SetEquipID(1, 2, 2201));
		// The budget is player level 30 plus 5 stored points, 35 in all, less 2 for each equipped
		// soul. Passing slot 2 below leaves that slot's cost out, as when its soul is about to be
		// replaced.
		EXPECT_EQ(PlayerData->Soul_GetEquipCost_Remain(0), 31);
		EXPECT_EQ(PlayerData->Soul_GetEquipCost_Remain(2), 33);
		// A budget beyond 64 bits saturates rather than wrapping.
		{
			const FBigInteger Kept = Money().MoneyKindCount_.FindRef(EMoneyKind::SOUL_EQUIPCOST);
			Money().MoneyKindCount_.Add(EMoneyKind::SOUL_EQUIPCOST, FBigInteger("123456789012345678901234567890"));
			// The total is clamped to 64 bits before the two costs, 4 together, are taken off.
			EXPECT_EQ(PlayerData->Soul_GetEquipCost_Remain(0), MAX_int64 - 4);
			Money().MoneyKindCount_.Add(EMoneyKind::SOUL_EQUIPCOST, Kept);
		}
		EXPECT_EQ(Batch().EquipSoulIDs.FindRef(2), 2201);
		EXPECT_EQ(Events.Last(), EMoneyKind::SOUL_EQUIPCOST);

		// Refusals: the same soul again, a slot outside 1..4, an unowned soul, a cost over budget.
		EXPECT_FALSE(PlayerData->Soul_SetEquipID(1, 1, 2101));
		EXPECT_FALSE(PlayerData->Soul_SetEquipID(1, 0, 2102));
		EXPECT_FALSE(PlayerData->Soul_SetEquipID(1, 5, 2102));
		EXPECT_FALSE(PlayerData->Soul_SetEquipID(1, 3, 2305));
		Record.PlayerInfo_.Money.Level = 0;
		Money().MoneyKindCount_.Add(EMoneyKind::SOUL_EQUIPCOST, FBigInteger(0));
		// With level and stored points at 0 there is no budget, so even an owned soul cannot
		// replace the one in slot 1.
		EXPECT_FALSE(PlayerData->Soul_SetEquipID(1, 1, 2102));
		// Emptying a slot never needs the budget.
		EXPECT_TRUE(PlayerData->Soul_SetEquipID(1, 2, 0));
		// FindRef gives 0 for a missing key too, so Contains is what proves that the emptied slot
		// was recorded.
		ASSERT_TRUE(Batch().EquipSoulIDs.Contains(2));
		EXPECT_EQ(Batch().EquipSoulIDs.FindRef(2), 0);

		// The opponent's side writes only the opponent's slot.
		PlayerData->OpponentPlayer_.SoulIDs = {0, 0, 0, 0};
		// Copied by value, because a reference to the live batch would only be compared with
		// itself.
		const FBattleSyncData Before = Batch();
		// The player's budget is still 0 here, so this success shows that it does not bind the
		// opponent's side.
		EXPECT_TRUE(PlayerData->Soul_SetEquipID(2, 3, 2102));
		EXPECT_EQ(PlayerData->Soul_GetEquipID(2, 3), 2102);
		EXPECT_EQ(Batch(), Before);
		EXPECT_EQ(PlayerData->Soul_GetEquipID(3, 1), 0);
	}

	TEST_F(PlayerDataSoulPetTest, SoulStatsAndTheBestGrade)
	{
		FGameData& Record = PlayerData->GetGameData();
		// 2101: equip AttackPower 100, possess HP 50; 2401: equip CriticalDamage 100, possess FatalDamage 50.
		for (const int32 ID : {2101, 2401})
		{
			FSoulInfo* Soul = this->Soul(ID);
			ASSERT_NE(Soul, nullptr);
			Soul->Count = 1;
			Soul->Level = 100;
		}
		// HP follows value x level / (level + 100): 50 x 100 / 200 is 25. FatalDamage does not use
		// this curve and reaches its full 50 at level 100.
		EXPECT_DOUBLE_EQ(PlayerData->Soul_GetPossessStat(ESoulStat::HP), double(5000.0f / 200.0f));
		EXPECT_DOUBLE_EQ(PlayerData->Soul_GetPossessStat(ESoulStat::FatalDamage), 50.0);
		EXPECT_EQ(PlayerData->Soul_GetEquipStat(ESoulStat::AttackPower), 0.0);
		Record.EquipInfo_.Equip_SoulIDs = {2101, 0, 0, 2401};
		// The equip value follows the same curve, 100 x 100 / 200, while CriticalDamage below gets
		// its full 100 at this level.
		EXPECT_DOUBLE_EQ(PlayerData->Soul_GetStat(ESoulStat::AttackPower), 50.0);
		EXPECT_DOUBLE_EQ(PlayerData->Soul_GetStat(ESoulStat::CriticalDamage), 100.0);
		// Equipped, FatalDamage still comes only from the collection.
		EXPECT_DOUBLE_EQ(PlayerData->Soul_GetEquipStat(ESoulStat::FatalDamage), 0.0);
		// At level 0 only the view asks for a value.
		Soul(2101)->Level = 0;
		EXPECT_EQ(PlayerData->Soul_GetPossessStat(2101, ESoulStat::HP, false, false), 0.0);
		// The view values a level 0 soul as if at level 1, which gives 50 x 1 / 101.
		EXPECT_DOUBLE_EQ(PlayerData->Soul_GetPossessStat(2101, ESoulStat::HP, true, true), double(50.0f / 101.0f));

		Soul(2203)->Count = 1;
		Soul(2302)->Count = 1;
		EXPECT_EQ(PlayerData->Soul_GetBestGrade(1), 3);
		EXPECT_TRUE(PlayerData->Soul_BestEquip(2203));
		EXPECT_FALSE(PlayerData->Soul_BestEquip(2302));
	}
}
