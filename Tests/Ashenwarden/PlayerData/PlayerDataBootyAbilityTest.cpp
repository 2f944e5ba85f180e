// Booties (level-ups paid from the amount and sapphire, exchange, stats) and added abilities (the
// value table, the draws, slot access, locks, rerolls and their idle-sync records).
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Engine/Core/Math.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Booty 60001 of the sample: AttackPower_P, 100 per level.
	constexpr int32 AttackBooty = 60001;
	// The sample row of this booty carries MagicPower_P, so the stat and exchange tests can tell
	// its share apart from that of 60001.
	constexpr int32 MagicBooty = 60002;

	class PlayerDataBootyTest : public PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			UseSampleTables();
			// A proxy with nothing queued: the growth gate is open.
			UseHoldingProxy();
			// Records the id of each item-changed event in order, so a test can check which calls
			// notify the screens and which stay silent.
			PlayerData->OnItemChanged.AddLambda([this](int32 ID) { ItemEvents.Add(ID); });
		}
		// Replaces the held amount by writing the record directly, so no item-changed event is
		// fired. GetBootyInfo also hands out a record for an id without a row, which the tests use
		// with 99999.
		void Hold(int64 Amount, int32 ID = AttackBooty) { PlayerData->GetGameData().GetBootyInfo(ID)->Count = FBigInteger(Amount); }
		// Adding an existing key to a TMap replaces its value, so this sets the balance and does
		// not top it up.
		void Give(EMoneyKind Kind, int64 Amount) { Money().MoneyKindCount_.Add(Kind, FBigInteger(Amount)); }
		int64 Held(int32 ID = AttackBooty) { return PlayerData->Booty_GetCount(ID).ToInt64(); }
		TArray<int32> ItemEvents;
	};

	TEST_F(PlayerDataBootyTest, LevelUpPaysTheShortfallInSapphireOnlyWhenAsked)
	{
		// One level costs 100: the 40 held fall short by 60, exactly the sapphire given, so a
		// successful level-up must leave both at 0.
		Hold(40);
		Give(EMoneyKind::SAPPHIRE, 60);
		// The flag does not mean the same in both calls. Here false still counts the sapphire (40
		// + 60 = 100), while false in Booty_LevelUp forbids paying with it, so the check passes
		// and the level-up below is refused.
		EXPECT_TRUE(PlayerData->Booty_CanLevelUp(AttackBooty, false));

		EXPECT_FALSE(PlayerData->Booty_LevelUp(AttackBooty, false));
		// A refused level-up takes nothing from either balance; there is no part payment.
		EXPECT_EQ(Held(), 40);
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 60);
		EXPECT_EQ(PlayerData->Booty_GetLevel(AttackBooty), 0);

		ASSERT_TRUE(PlayerData->Booty_LevelUp(AttackBooty, true));
		EXPECT_EQ(Held(), 0);
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 0);
		EXPECT_EQ(PlayerData->Booty_GetLevel(AttackBooty), 1);
		// The sapphire path fires no item-changed event; the level goes to the minute's analytics.
		EXPECT_TRUE(ItemEvents.IsEmpty());
		EXPECT_EQ(Analytics->EquipLevels, TArray<FString>({TEXT("booty_level id_60001 1")}));
	}

	TEST_F(PlayerDataBootyTest, LevelUpFromTheAmountAndItsLimits)
	{
		Hold(250);
		ASSERT_TRUE(PlayerData->Booty_LevelUp(AttackBooty, false));
		// 250 - 100 = 150: one call buys one level, even when the amount would cover two.
		EXPECT_EQ(Held(), 150);
		EXPECT_EQ(ItemEvents, TArray<int32>({AttackBooty}));

		// Short without sapphire, at the top level, and without a row.
		Hold(99);
		// 99 is one short of the cost, and this test gives no sapphire to cover the gap.
		EXPECT_FALSE(PlayerData->Booty_CanLevelUp(AttackBooty, true));
		Hold(1000);
		// The level is written straight into the record. With 1000 held the cost is covered, so
		// only the level limit can cause the refusals that follow.
		PlayerData->GetGameData().GetBootyInfo(AttackBooty)->Level = UQVPlayerDataManager::BootyMaxLevel;
		EXPECT_FALSE(PlayerData->Booty_CanLevelUp(AttackBooty, false));
		EXPECT_FALSE(PlayerData->Booty_LevelUp(AttackBooty, false));
		EXPECT_FALSE(PlayerData->Booty_LevelUp(12345, true));
	}

	TEST_F(PlayerDataBootyTest, AQueuedIdleSyncClosesTheClientButNotTheServer)
	{
		Hold(500);
		// The proxy holds the request instead of answering it, so the sync stays queued for the
		// rest of the test and keeps the growth gate closed.
		PlayerData->SendIdleSync(FServerResponseDelegate());
		ASSERT_FALSE(Server->CanSendIdleSync());
		EXPECT_FALSE(PlayerData->Booty_CanLevelUp(AttackBooty, false));
		EXPECT_FALSE(PlayerData->Booty_LevelUp(AttackBooty, false));
		// The same gate covers the exchange: 500 are held, yet nothing can be exchanged while the
		// sync is pending.
		EXPECT_FALSE(PlayerData->Booty_CanChangeGrowthStone(AttackBooty));
		EXPECT_EQ(Held(), 500);

		UQVPlayerDataManager* ServerData = NewObject<UQVPlayerDataManager>();
		// Init(true) makes a server instance. The client's queued sync does not hold it back, so
		// it pays 100 of its own 500 and keeps 400.
		ServerData->Init(true);
		ServerData->GetGameData().GetBootyInfo(AttackBooty)->Count = FBigInteger(500);
		EXPECT_TRUE(ServerData->Booty_LevelUp(AttackBooty, false));
		EXPECT_EQ(ServerData->Booty_GetCount(AttackBooty).ToInt64(), 400);
		// The test created this object itself, so it marks it for the engine's garbage collector
		// once done.
		ServerData->MarkAsGarbage();
	}

	TEST_F(PlayerDataBootyTest, StatsTwoPerLevelOfTheRowsStat)
	{
		struct FCase { int32 Level; bool bNext; EBootyStat Stat; float Expected; };
		// A level gives 2 points, and bNext asks for the level after the stored one: 49 gives 98,
		// or 100 with bNext. At level 50 bNext changes nothing, because the next level stops at
		// the top. A stat other than the row's reads 0.
		for (const FCase& C : {FCase{50, true, EBootyStat::AttackPower_P, 100.0f}, FCase{50, false, EBootyStat::AttackPower_P, 100.0f},
				 FCase{49, true, EBootyStat::AttackPower_P, 100.0f}, FCase{49, false, EBootyStat::AttackPower_P, 98.0f},
				 FCase{49, false, EBootyStat::MagicPower_P, 0.0f}, FCase{49, false, EBootyStat::None, 0.0f}})
		{
			PlayerData->GetGameData().GetBootyInfo(AttackBooty)->Level = C.Level;
			EXPECT_EQ(PlayerData->Booty_GetStat(AttackBooty, C.Stat, C.bNext), C.Expected) << C.Level << " " << C.bNext;
		}
		PlayerData->GetGameData().GetBootyInfo(AttackBooty)->Level = 3;
		PlayerData->GetGameData().GetBootyInfo(60003)->Level = 4;
		PlayerData->GetGameData().GetBootyInfo(MagicBooty)->Level = 5;
		// A levelled record without a row must add nothing to the sums below.
		PlayerData->GetGameData().GetBootyInfo(99999)->Level = 9;
		// Booties with the same stat add up: 60001 at level 3 and 60003 at level 4 give (3 + 4) *
		// 2 = 14. The magic sum is 5 * 2 = 10.
		EXPECT_EQ(PlayerData->Booty_GetStat(EBootyStat::AttackPower_P), 14.0);
		EXPECT_EQ(PlayerData->Booty_GetStat(EBootyStat::MagicPower_P), 10.0);
	}

	TEST_F(PlayerDataBootyTest, ExchangeAndClearing)
	{
		// Nothing held: nothing to exchange, though the exchange still tells the screens.
		EXPECT_FALSE(PlayerData->Booty_CanChangeGrowthStone(AttackBooty));
		EXPECT_EQ(PlayerData->Booty_ChangeGrowthStone(AttackBooty).ToInt64(), 0);
		EXPECT_EQ(ItemEvents.Num(), 1);

		Hold(30);
		Hold(7, MagicBooty);
		Hold(5, 99999);
		// The preview and the exchange differ for an id without a row: the preview adds all three
		// records, 30 + 7 + 5 = 42, while the exchange converts only 30 + 7 = 37 and leaves the 5
		// of 99999 in place.
		EXPECT_EQ(PlayerData->Booty_GetGrowthStoneAll().ToInt64(), 42);
		EXPECT_EQ(PlayerData->Booty_ChangeGrowthStoneAll().ToInt64(), 37);
		EXPECT_EQ(Stored(EMoneyKind::GROWTH_STONE), 37);
		EXPECT_EQ(Held(99999), 5);

		// The exchanges above have fired events, so the list is emptied before the silent clearing
		// is tested.
		ItemEvents.Reset();
		// Clears every record, the one without a row included, but fires no event. Booty_SetZero
		// does fire one for its id, so a caller that clears everything cannot count on the screens
		// being told.
		PlayerData->Booty_SetAllZero();
		EXPECT_TRUE(ItemEvents.IsEmpty());
		EXPECT_EQ(Held(99999), 0);
		PlayerData->Booty_SetZero(AttackBooty);
		EXPECT_EQ(ItemEvents, TArray<int32>({AttackBooty}));
	}

	TEST_F(PlayerDataBootyTest, AmountsNeverGoNegativeAndUnknownIdsLeaveAnEmptyRecord)
	{
		EXPECT_EQ(PlayerData->Booty_AddCount(AttackBooty, 10).ToInt64(), 10);
		// AddCount returns the new total. 10 - 25 would be -15, which is held at 0.
		EXPECT_EQ(PlayerData->Booty_AddCount(AttackBooty, -25).ToInt64(), 0);
		// Even a read creates the record: asking for 777 answers 0 and leaves an entry in
		// BootyInfos_, so the map can grow through lookups alone.
		EXPECT_EQ(PlayerData->Booty_GetCount(777).ToInt64(), 0);
		EXPECT_TRUE(PlayerData->GetGameData().BootyInfos_.Contains(777));
	}

	// ---- Added abilities ----------------------------------------------------------------------

	class PlayerDataAddAbilityTest : public PlayerDataTest
	{
	protected:
		FAddAbilityGroups& Advancement() { return PlayerData->GetGameData().AdvancementFAddAbilityGroups_; }
		FAddAbilityGroups& GetSkillSide() { return PlayerData->GetGameData().SkillAddAbilityGroups_; }
		FBattleSyncData& Batch() { return Client->GetBattleSyncData(); }
		// Only the level is stored; how many slots are open is worked out from it on each call, so
		// changing it opens or closes slots without touching the stored ones.
		void SetAdvancementLevel(int32 Level) { PlayerData->GetGameData().ContentInfo_.AdvancementLevel = Level; }
		// Writes the slots of group 0 as (grade, lock) pairs with kind AttackPower.
		void WriteGroup0(std::initializer_list<std::pair<int32, bool>> Slots)
		{
			int32 Slot = 0;
			for (const auto& [Grade, bLock] : Slots)
			{
				// The value is looked up from the grade, so the stored pair always matches the
				// value table. The setter adds nothing to the idle-sync batch, which lets later
				// checks start from an empty one.
				PlayerData->Advancement_SetAddAbility(0, Slot++, EAddAbilityKind::AttackPower,
					PlayerData->AddAbility_GetValue(EAddAbilityKind::AttackPower, Grade), Grade, bLock);
			}
		}
	};

	TEST_F(PlayerDataAddAbilityTest, ValueTable)
	{
		struct FCase { EAddAbilityKind Kind; int32 Grade; float Expected; };
		// Valid grades run from 0 to 5. Grades outside that range (6 and -1), and the None and
		// MaxCount kinds, must read as 0 and not reach past the table.
		for (const FCase& C : {FCase{EAddAbilityKind::MP, 2, 13.5f}, FCase{EAddAbilityKind::AttackPower, 6, 0.0f},
				 FCase{EAddAbilityKind::AttackPower, -1, 0.0f}, FCase{EAddAbilityKind::MagicPower, 5, 60.0f},
				 FCase{EAddAbilityKind::CriticalDamage, 0, 6.0f}, FCase{EAddAbilityKind::None, 3, 0.0f},
				 FCase{EAddAbilityKind::MaxCount, 0, 0.0f}})
		{
			EXPECT_EQ(PlayerData->AddAbility_GetValue(C.Kind, C.Grade), C.Expected) << int32(C.Kind) << " " << C.Grade;
		}
		EXPECT_EQ(PlayerData->AddAbility_MaxValue(EAddAbilityKind::MagicPower), 60.0f);
		EXPECT_EQ(PlayerData->AddAbility_MinValue(EAddAbilityKind::MaxCount), 0.0f);
		// Building again gives the same tables.
		const TMap<EAddAbilityKind, TArray<float>> First = PlayerData->AddAbilityValues_;
		// The build must replace the tables and not append to them; otherwise a second call would
		// double the grade lists and the weights.
		EXPECT_TRUE(PlayerData->AddAbility_Init());
		EXPECT_EQ(PlayerData->AddAbilityValues_, First);
		EXPECT_EQ(PlayerData->AddAbilityGradeWeights_, TArray<int32>({1000, 570, 320, 110, 20, 4}));
	}

	TEST_F(PlayerDataAddAbilityTest, DrawsUseTheLow24BitsAndTheWeights)
	{
		EXPECT_EQ(UQVPlayerDataManager::AddAbility_KindFromDraw(0), EAddAbilityKind::AttackPower);
		// The low 24 bits are all zero here, so the higher bits must not matter and the answer is
		// the same as for a draw of 0.
		EXPECT_EQ(UQVPlayerDataManager::AddAbility_KindFromDraw(0x7f000000), EAddAbilityKind::AttackPower);
		EXPECT_EQ(UQVPlayerDataManager::AddAbility_KindFromDraw(0x00ffffff), EAddAbilityKind::MagicPower);
		// The lowest draw gives the best grade: the weights are walked from grade 5 down. Grades 5
		// to 2 take 4 + 20 + 110 + 320 = 454 of the 1001 steps, and the 547 left fit inside grade
		// 1's weight of 570, so the highest draw stops at 1 and grade 0 is never drawn.
		EXPECT_EQ(PlayerData->AddAbility_GradeIndexFromDraw(0), 5);
		EXPECT_EQ(PlayerData->AddAbility_GradeIndexFromDraw(0x00ffffff), 1);

		// Across the whole draw range the grades come as 547, 320, 110, 20 and 4 in 1001.
		int32 Grades[UQVPlayerDataManager::AddAbilityGradeNum] = {};
		int32 Kinds[12] = {};
		int32 Draws = 0;
		// A step of 101 gives 166112 evenly spread draws, enough for the tolerance of 0.002
		// without visiting all 16777216 values. No random generator is involved, so the result is
		// the same on each run.
		for (int32 R = 0; R <= 0x00ffffff; R += 101, ++Draws)
		{
			++Grades[PlayerData->AddAbility_GradeIndexFromDraw(R)];
			++Kinds[int32(UQVPlayerDataManager::AddAbility_KindFromDraw(R))];
		}
		EXPECT_EQ(Grades[0], 0);
		const double Expected[] = {0, 547, 320, 110, 20, 4};
		for (int32 Grade = 1; Grade < UQVPlayerDataManager::AddAbilityGradeNum; ++Grade)
		{
			EXPECT_NEAR(double(Grades[Grade]) / Draws, Expected[Grade] / 1001.0, 0.002) << Grade;
		}
		for (int32 Kind = 1; Kind <= 10; ++Kind)
		{
			EXPECT_NEAR(double(Kinds[Kind]) / Draws, 0.1, 0.002) << Kind;
		}
		// The two ends of the counter array stand outside the ten real kinds, and no draw may land
		// there.
		EXPECT_EQ(Kinds[0] + Kinds[11], 0);
	}

	TEST_F(PlayerDataAddAbilityTest, OpenSlotsOnEachSide)
	{
		// (level; skill side: accessible, reported, summed, red dot; advancement side: the same).
		using R = UQVPlayerDataManager::EAddAbilitySlots;
		// Each array is indexed by the rule's enum value, so its order must stay Access, Count,
		// Sum, RedDot. Skill slots open every 300 levels: 899 / 300 = 2, giving 2, 2 + 1, 2 + 10
		// and 2. Advancement slots open every 10: 299 / 10 = 29, giving 29 + 2, 29 + 1, 29 + 1 and
		// the level itself. A negative level counts as 0.
		struct FCase { int32 Level; int32 Skill[4]; int32 Advancement[4]; };
		const FCase Cases[] = {
			{0, {0, 1, 10, 0}, {2, 1, 1, 0}},
			{299, {0, 1, 10, 0}, {31, 30, 30, 299}},
			{300, {1, 2, 11, 1}, {32, 31, 31, 300}},
			{899, {2, 3, 12, 2}, {91, 90, 90, 899}},
			{-5, {0, 1, 10, 0}, {2, 1, 1, 0}},
		};
		for (const FCase& C : Cases)
		{
			for (R Rule : {R::Access, R::Count, R::Sum, R::RedDot})
			{
				EXPECT_EQ(UQVPlayerDataManager::AddAbility_SkillSlots(C.Level, Rule), C.Skill[int32(Rule)]) << C.Level << " " << int32(Rule);
				EXPECT_EQ(UQVPlayerDataManager::AddAbility_AdvancementSlots(C.Level, Rule), C.Advancement[int32(Rule)])
					<< C.Level << " " << int32(Rule);
			}
		}

		// Advancement level 25: slots 0 to 3 are accessible and the reported count is 3.
		SetAdvancementLevel(25);
		// 25 / 10 + 1 = 3, one fewer than the 25 / 10 + 2 = 4 slots that can be accessed.
		EXPECT_EQ(PlayerData->Advancement_AddAbilityCount(), 3);
		EXPECT_EQ(PlayerData->Advancement_GetAddAbilityNum(), 3);
		Advancement().AddAbilityGroups.Reset();
		// Asking for slot 2 of group 1 creates groups 0 and 1 and slots 0 to 2 of group 1.
		ASSERT_NE(PlayerData->Advancement_GetAddAbility(1, 2), nullptr);
		// A fatal check, because the next lines index into the groups.
		ASSERT_EQ(Advancement().AddAbilityGroups.Num(), 2);
		EXPECT_EQ(Advancement().AddAbilityGroups[0].AddAbilities.Num(), 0);
		EXPECT_EQ(Advancement().AddAbilityGroups[1].AddAbilities, TArray<FAddAbility>({FAddAbility(), FAddAbility(), FAddAbility()}));
		// Closed slots and groups beyond the three read as none and create nothing.
		EXPECT_EQ(PlayerData->Advancement_GetAddAbility(1, 4), nullptr);
		EXPECT_EQ(PlayerData->Advancement_GetAddAbility(3, 0), nullptr);
		EXPECT_EQ(PlayerData->Advancement_GetAddAbility(0, -1), nullptr);
		EXPECT_EQ(Advancement().AddAbilityGroups[1].AddAbilities.Num(), 3);
		// Slot 3 is the last accessible one at level 25, so this read succeeds and adds the fourth
		// slot as a side effect.
		EXPECT_NE(PlayerData->Advancement_GetAddAbility(1, 3), nullptr);
		EXPECT_EQ(Advancement().AddAbilityGroups[1].AddAbilities.Num(), 4);

		// Until the skill levels are counted the skill side has nothing open, and shows one slot.
		EXPECT_EQ(PlayerData->Skill_GetAddAbility(0, 0), nullptr);
		EXPECT_EQ(PlayerData->Skill_AddAbilityCount(), 1);
		EXPECT_FALSE(PlayerData->Skill_AddAbility_CheckIndicate());
	}

	TEST_F(PlayerDataAddAbilityTest, SumsCountOnlyOpenSlots)
	{
		SetAdvancementLevel(15);
		// Three slots written (the server setter ignores what is open); two are open.
		WriteGroup0({{2, false}, {3, false}, {5, false}});
		// At level 15 the sum covers 15 / 10 + 1 = 2 slots, grades 2 and 3, so the 40 of the third
		// is left out until level 20 opens it.
		EXPECT_EQ(PlayerData->Advancement_GetAddAbilityStat(EAddAbilityKind::AttackPower), 16.0f + 25.0f);
		EXPECT_EQ(PlayerData->Advancement_GetAddAbilityStat(0, EAddAbilityKind::HP), 0.0f);
		EXPECT_EQ(PlayerData->Advancement_GetAddAbilityStat(7, EAddAbilityKind::AttackPower), 0.0f);
		SetAdvancementLevel(20);
		EXPECT_EQ(PlayerData->Advancement_GetAddAbilityStat(EAddAbilityKind::AttackPower), 16.0f + 25.0f + 40.0f);

		// The skill side sums ten stored slots beyond the opened ones (none opened at total level 0).
		for (int32 Slot : {0, 9, 10})
		{
			// This setter also writes past the open slots. The indexes sit on the edges of the
			// summed range: 0 and 9 are inside, 10 is just outside.
			PlayerData->Skill_SetAddAbility(0, Slot, EAddAbilityKind::AttackPower, 3.0f, 0, false);
		}
		// The sum without a group argument reads the selected group, so the selection must point
		// at the group just written.
		GetSkillSide().SelectGroupIndex = 0;
		EXPECT_EQ(PlayerData->Skill_GetAddAbility(0, 0), nullptr);
		// At level 0 the sum covers 0 + 10 slots, 0 to 9, so two of the three stored values count:
		// 3 + 3 = 6. The getter above still answers null for slot 0, since access follows a
		// stricter rule.
		EXPECT_EQ(PlayerData->Skill_GetAddAbilityStat(EAddAbilityKind::AttackPower), 6.0f);
	}

	TEST_F(PlayerDataAddAbilityTest, LocksAreRecordedForTheIdleSync)
	{
		SetAdvancementLevel(20);
		WriteGroup0({{2, true}});
		EXPECT_TRUE(PlayerData->Advancement_SetLockAddAbility(0, 0, true));
		EXPECT_TRUE(PlayerData->Advancement_IsLockAddAbility(0, 0));
		// The toggle returns the new lock state, not whether it worked, so false here means the
		// slot is now unlocked. A closed slot gives false as well.
		EXPECT_FALSE(PlayerData->Advancement_ToggleLockAddAbility(0, 0));
		EXPECT_FALSE(PlayerData->Advancement_IsLockAddAbility(0, 0));
		// Both calls touched the same slot, yet the batch holds a single entry for it, with the
		// final lock state and the slot's current grade.
		ASSERT_EQ(Batch().AdvancementAddAbility.AddAbilityInfos.Num(), 1);
		const FAddAbilityInfo& Info = Batch().AdvancementAddAbility.AddAbilityInfos[0];
		EXPECT_EQ(Info.Group, 0);
		EXPECT_EQ(Info.Index, 0);
		EXPECT_EQ(Info.GradeIndex, 2);
		EXPECT_FALSE(Info.Lock);
		// A closed slot: false, nothing recorded.
		EXPECT_FALSE(PlayerData->Advancement_ToggleLockAddAbility(0, 5));
		EXPECT_EQ(Batch().AdvancementAddAbility.AddAbilityInfos.Num(), 1);
	}

	TEST_F(PlayerDataAddAbilityTest, RerollKeepsTopGradesUnlessAskedAndRecordsTheSlot)
	{
		SetAdvancementLevel(20);
		WriteGroup0({{5, false}, {1, true}});
		const FAddAbility Top = *PlayerData->Advancement_GetAddAbility(0, 0);
		// The last argument lifts only the protection of the top grade. With false the grade 5
		// slot stays as it is; the locked slot in the next call stays even with true. Neither call
		// records anything.
		PlayerData->Advancement_ResetRandomAddAbility(0, 0, false);
		PlayerData->Advancement_ResetRandomAddAbility(0, 1, true);
		EXPECT_EQ(*PlayerData->Advancement_GetAddAbility(0, 0), Top);
		EXPECT_EQ(PlayerData->Advancement_GetAddAbility(0, 1)->GradeIndex, 1);
		EXPECT_TRUE(Batch().AdvancementAddAbility.AddAbilityInfos.IsEmpty());

		FMath::RandInit(7);
		PlayerData->Advancement_ResetRandomAddAbility(0, 0, true);
		const FAddAbility Rolled = *PlayerData->Advancement_GetAddAbility(0, 0);
		// The same seed replays the reroll. It takes one draw for the kind and then one for the
		// grade, so swapping or adding a draw in the reroll would break this comparison.
		FMath::RandInit(7);
		const EAddAbilityKind Kind = UQVPlayerDataManager::AddAbility_KindFromDraw(FMath::Rand());
		const int32 Grade = PlayerData->AddAbility_GradeIndexFromDraw(FMath::Rand());
		EXPECT_EQ(Rolled.Kind, Kind);
		EXPECT_EQ(Rolled.GradeIndex, Grade);
		EXPECT_EQ(Rolled.Value, PlayerData->AddAbility_GetValue(Kind, Grade));
		EXPECT_FALSE(Rolled.Lock);
		ASSERT_EQ(Batch().AdvancementAddAbility.AddAbilityInfos.Num(), 1);
		EXPECT_EQ(Batch().AdvancementAddAbility.AddAbilityInfos[0].Kind, Kind);
	}

	TEST_F(PlayerDataAddAbilityTest, RerollCostAndTheDiceTest)
	{
		SetAdvancementLevel(20);
		WriteGroup0({{2, false}, {5, true}, {5, false}});
		// Only the flag differs between the two calls: it moves the price of the same three slots
		// between 5 and 3.
		EXPECT_EQ(PlayerData->Advancement_GetResetCountAddAbility(true), 5);
		EXPECT_EQ(PlayerData->Advancement_GetResetCountAddAbility(false), 3);
		// Every stored slot is priced, the closed ones too: level 0 opens slots 0 and 1.
		SetAdvancementLevel(0);
		EXPECT_EQ(PlayerData->Advancement_GetResetCountAddAbility(true), 5);
		SetAdvancementLevel(20);
		// Without the dice reroll-all changes nothing.
		const FAddAbilityGroups Before = Advancement();
		PlayerData->Advancement_AllResetRandomAddAbility(true);
		EXPECT_EQ(Advancement(), Before);
		// Nothing was written to group 2, so its price is 0; the price follows the selected group
		// alone.
		Advancement().SelectGroupIndex = 2;
		EXPECT_EQ(PlayerData->Advancement_GetResetCountAddAbility(true), 0);
	}

	TEST_F(PlayerDataAddAbilityTest, SelectingRecordsOnlyAChangeAndRedDotSeesUnrolledOpenSlots)
	{
		PlayerData->Advancement_SelectGroup(0);
		// Group 0 is already selected, so the batch keeps its Unchanged marker and the sync
		// carries no selection.
		EXPECT_EQ(Batch().AdvancementAddAbility.SelectGroup, FGroupAddAbilityInfo::Unchanged);
		PlayerData->Advancement_SelectGroup(1);
		EXPECT_EQ(Batch().AdvancementAddAbility.SelectGroup, 1);
		EXPECT_EQ(Advancement().SelectGroupIndex, 1);

		SetAdvancementLevel(5);
		// Group 1 has no stored slot yet, and the dot looks only at stored ones, so open but never
		// created slots do not light it.
		EXPECT_FALSE(PlayerData->Advancement_AddAbility_CheckIndicate());
		// Reading the open slot creates it with kind None, which is what lights the dot on the
		// next line.
		ASSERT_NE(PlayerData->Advancement_GetAddAbility(1, 0), nullptr);
		EXPECT_TRUE(PlayerData->Advancement_AddAbility_CheckIndicate());
		// A slot counts as rolled by its kind, not its grade: HP at grade 0 is enough to put the
		// dot out.
		PlayerData->Advancement_SetAddAbility(1, 0, EAddAbilityKind::HP, 6.0f, 0, false);
		EXPECT_FALSE(PlayerData->Advancement_AddAbility_CheckIndicate());
		// The dot looks at the first A stored slots: at level 5 a never-rolled slot 3 lights it, at
		// level 1 only slot 0 (rolled) is looked at.
		PlayerData->Advancement_SetAddAbility(1, 1, EAddAbilityKind::HP, 6.0f, 0, false);
		PlayerData->Advancement_SetAddAbility(1, 2, EAddAbilityKind::HP, 6.0f, 0, false);
		PlayerData->Advancement_SetAddAbility(1, 3, EAddAbilityKind::None, 0.0f, 0, false);
		EXPECT_TRUE(PlayerData->Advancement_AddAbility_CheckIndicate());
		SetAdvancementLevel(1);
		EXPECT_FALSE(PlayerData->Advancement_AddAbility_CheckIndicate());
	}

	TEST_F(PlayerDataAddAbilityTest, RedDotMatchesAnEmptySlotAmongTheOpenOnesForEveryLayout)
	{
		// (advancement level, slot kinds of the selected group): the dot is on exactly when one of the
		// first min(A, stored) slots is empty, however the empty slots and the level fall.
		using AK = EAddAbilityKind;
		struct FCase { int32 Level; TArray<AK> Kinds; };
		const FCase Cases[] = {
			{0, {}}, {0, {AK::None}}, {0, {AK::HP}}, {0, {AK::HP, AK::None}},
			{9, {AK::HP, AK::None}}, {10, {AK::HP, AK::None}}, {10, {AK::HP, AK::HP, AK::None}},
			{25, {AK::None, AK::HP, AK::None}}, {25, {AK::HP, AK::HP, AK::HP, AK::None}},
			{-5, {AK::None}}, {40, {AK::HP, AK::MP, AK::HP, AK::MP, AK::None}},
		};
		for (const FCase& C : Cases)
		{
			SetAdvancementLevel(C.Level);
			Advancement().SelectGroupIndex = 1;
			// The group is indexed directly, not through the getter, so the getter's slot creation
			// and access limit do not disturb the layout under test.
			TArray<FAddAbility>& Slots = Advancement().AddAbilityGroups[1].AddAbilities;
			Slots.Reset();
			for (AK Kind : C.Kinds)
			{
				FAddAbility Slot;
				Slot.Kind = Kind;
				Slots.Add(Slot);
			}
			// The first min(stored, A) slots.
			const int32 Looked = FMath::Max(C.Level, 0);
			bool bExpected = false;
			// Level 0 looks at no slot, so a stored empty one stays dark. Level 10 with HP, HP,
			// None looks at min(10, 3) = 3 slots and lights up for the last one.
			for (int32 i = 0; i < FMath::Min(Looked, Slots.Num()); ++i)
			{
				bExpected = bExpected || Slots[i].Kind == AK::None;
			}
			EXPECT_EQ(PlayerData->Advancement_AddAbility_CheckIndicate(), bExpected) << C.Level << " " << C.Kinds.Num();
			// Unlike the getter, the check must not create slots, so the stored count has to be
			// unchanged.
			EXPECT_EQ(Advancement().AddAbilityGroups[1].AddAbilities.Num(), C.Kinds.Num());
		}
	}

	TEST_F(PlayerDataAddAbilityTest, TheServerInstanceRecordsNothing)
	{
		UQVPlayerDataManager* ServerData = NewObject<UQVPlayerDataManager>();
		ServerData->Init(true);
		ServerData->Advancement_SelectGroup(2);
		ServerData->Advancement_SetAddAbility(0, 0, EAddAbilityKind::HP, 6.0f, 0, false);
		ServerData->Advancement_SetLockAddAbility(0, 0, true);
		// Compares the whole client batch with a fresh one, so a write to any compared field by
		// the server instance would show. On the client, selecting another group or changing a
		// lock is recorded.
		EXPECT_EQ(Batch(), FBattleSyncData());
		ServerData->MarkAsGarbage();
	}

	TEST_F(PlayerDataAddAbilityTest, ResetRandomOfTheRecordGoesThroughTheClientPlayerData)
	{
		FAddAbility Slot;
		Slot.Lock = true;
		// With no live record services installed the reset has no player data to draw from and
		// leaves the slot empty.
		Slot.ResetRandom();
		EXPECT_EQ(Slot.Kind, EAddAbilityKind::None);

		// Installed for the rest of the scope, so the next reset reaches the client's player data
		// and its value table.
		FScopedRecordServices Live{GetLiveRecordServices()};
		FMath::RandInit(11);
		Slot.ResetRandom();
		EXPECT_NE(Slot.Kind, EAddAbilityKind::None);
		EXPECT_EQ(Slot.Value, PlayerData->AddAbility_GetValue(Slot.Kind, Slot.GradeIndex));
		// The record's own reset rolls a locked slot too and keeps its lock flag; the lock is
		// respected one level up, in Advancement_ResetRandomAddAbility.
		EXPECT_TRUE(Slot.Lock);
	}
}
