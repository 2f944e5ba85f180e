// The shared records: money rules, play time, content defaults and summon bonus counters,
// assignments and added abilities.
#include <gtest/gtest.h>

#include <limits>

#include "Ashenwarden/Core/QVSharedRecords.h"
#include "FakeRecordServices.h"

namespace
{
	FBigInteger Big(const char* Text)
	{
		return FBigInteger(Text);
	}

	// Goes through FBigInteger even for small numbers, while QVUnitCount(50) starts from a plain
	// integer. Using both lets the tests check that the two forms behave alike.
	QVUnitCount Amount(const char* Text)
	{
		return QVUnitCount(FBigInteger(Text));
	}

	FString Held(const FMoneyInfo& Money, EMoneyKind Kind)
	{
		const FBigInteger* Value = Money.MoneyKindCount_.Find(Kind);
		return Value ? Value->ToString() : FString(TEXT("<none>"));
	}

	TEST(MoneyInfo, FreshRecordHoldsNothing)
	{
		FMoneyInfo Money;
		EXPECT_EQ(Money.Level, 1);
		EXPECT_TRUE(Money.Exp.isZero());
		EXPECT_TRUE(Money.IsZero(EMoneyKind::GOLD));
		// A kind without an entry compares as less than zero, so even a price of 0 is refused on
		// the next line. It is the entry that counts here, not just the amount.
		EXPECT_EQ(Money.Compare(EMoneyKind::GOLD, QVUnitCount(0)), -1);
		EXPECT_FALSE(Money.Spend_If(EMoneyKind::GOLD, QVUnitCount(0)));
		// 77 is a marker: a failed GetMoney must leave the caller's variable as it was. The
		// overload that returns the amount gives zero instead.
		QVUnitCount Out(77);
		EXPECT_FALSE(Money.GetMoney(Out, EMoneyKind::GOLD));
		EXPECT_EQ(Out, QVUnitCount(77));
		const QVUnitCount None = Money.GetMoney(EMoneyKind::GOLD);
		EXPECT_TRUE(None.IsUnit());
		EXPECT_TRUE(None.IsZero());
		// None of the queries above may add an entry, since having one changes the answers of
		// Compare and Spend_If.
		EXPECT_EQ(Money.MoneyKindCount_.Num(), 0);
	}

	TEST(MoneyInfo, RefusedSubtractionStillCreatesTheEntry)
	{
		FMoneyInfo Money;
		EXPECT_FALSE(Money.SubMoney(EMoneyKind::GOLD, QVUnitCount(5)));
		QVUnitCount Out(77);
		EXPECT_TRUE(Money.GetMoney(Out, EMoneyKind::GOLD));
		EXPECT_TRUE(Out.IsZero());
		EXPECT_TRUE(Out.IsUnit());
		// Compare with the fresh record above: the amount is zero in both, but now the entry
		// exists, so Compare gives 0 instead of -1 and a price of 0 is accepted.
		EXPECT_EQ(Money.Compare(EMoneyKind::GOLD, QVUnitCount(0)), 0);
		EXPECT_TRUE(Money.Spend_If(EMoneyKind::GOLD, QVUnitCount(0)));
	}

	// One step of a money scenario.
	enum class EOp
	{
		Add,
		Sub,
		Set,
		SpendIfPossible,
	};

	struct FMoneyStep
	{
		EOp Op;
		const char* Amount;
		bool Result;
		const char* HeldAfter;
	};

	// The steps of a case work on one record, each starting from what the last one left. Steps
	// only refers to its elements, so a case must not be kept longer than the table it stands in.
	struct FMoneyCase
	{
		const char* Name;
		EMoneyKind Kind;
		std::initializer_list<FMoneyStep> Steps;
	};

	TEST(MoneyInfo, OperationsInSequence)
	{
		// A sum below zero is stored as 0 and still reports success: 10 - 25 = -15 becomes 0, and
		// -3 + 1 = -2 becomes 0. A refused step leaves the balance alone: 101 can't be taken from
		// 100. On a missing entry Spend_IfPossible refuses even 0 and adds nothing, whereas
		// SubMoney creates the entry. For AD_VIDEO30, adding and spending report success without
		// touching the map, so a value of 4 that was set stays 4 after adding 5.
		const FMoneyCase Cases[] = {
			{"negative sums floor at zero", EMoneyKind::GOLD,
				{{EOp::Add, "10", true, "10"}, {EOp::Add, "-25", true, "0"}}},
			{"set stores negative amounts", EMoneyKind::GOLD,
				{{EOp::Set, "-3", true, "-3"}, {EOp::Add, "1", true, "0"}}},
			{"subtract only what is held", EMoneyKind::SAPPHIRE,
				{{EOp::Add, "100", true, "100"}, {EOp::Sub, "101", false, "100"}, {EOp::Sub, "100", true, "0"}}},
			{"spend if possible", EMoneyKind::ABRASIVE,
				{{EOp::SpendIfPossible, "0", false, "<none>"}, {EOp::Add, "7", true, "7"},
					{EOp::SpendIfPossible, "8", false, "7"}, {EOp::SpendIfPossible, "7", true, "0"}}},
			{"amounts beyond 64 bits", EMoneyKind::GOLD,
				{{EOp::Add, "99999999999999999999999999", true, "99999999999999999999999999"},
					{EOp::Add, "1", true, "100000000000000000000000000"},
					{EOp::Sub, "100000000000000000000000001", false, "100000000000000000000000000"},
					{EOp::Sub, "99999999999999999999999999", true, "1"}}},
			{"a negative subtraction adds", EMoneyKind::GOLD,
				{{EOp::Add, "5", true, "5"}, {EOp::Sub, "-5", true, "10"}}},
			{"the ad price kind is never held", EMoneyKind::AD_VIDEO30,
				{{EOp::Add, "5", true, "<none>"}, {EOp::Sub, "5", true, "<none>"},
					{EOp::SpendIfPossible, "5", true, "<none>"}}},
			{"but it can be set", EMoneyKind::AD_VIDEO30,
				{{EOp::Set, "4", true, "4"}, {EOp::Add, "5", true, "4"}}},
		};
		for (const FMoneyCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			FMoneyInfo Money;
			int32 StepIndex = 0;
			for (const FMoneyStep& Step : C.Steps)
			{
				// Adds the step's index, counted from 0, to the case name in a failure.
				SCOPED_TRACE(StepIndex++);
				const QVUnitCount Value = Amount(Step.Amount);
				bool Result = false;
				switch (Step.Op)
				{
				case EOp::Add: Result = Money.AddMoney(C.Kind, Value); break;
				case EOp::Sub: Result = Money.SubMoney(C.Kind, Value); break;
				case EOp::Set: Result = Money.SetMoney(C.Kind, Value); break;
				case EOp::SpendIfPossible: Result = Money.Spend_IfPossible(C.Kind, Value); break;
				}
				EXPECT_EQ(Result, Step.Result);
				// Checked after refused steps too, as a refusal must not change the balance.
				EXPECT_EQ(Held(Money, C.Kind), FString(Step.HeldAfter));
			}
		}
	}

	TEST(MoneyInfo, CompareAndAffordability)
	{
		FMoneyInfo Money;
		Money.SetMoney(EMoneyKind::GOLD, QVUnitCount(50));
		// The expected value is the sign of held minus asked: 50 against 49 gives 1, against 51
		// gives -1. Spend_If accepts exactly when that is not negative. The loop keeps using one
		// record, so it also shows that Spend_If takes nothing: the later rows still find 50.
		const TPair<const char*, int32> Cases[] = {{"49", 1}, {"50", 0}, {"51", -1}, {"-1", 1}, {"100000000000000000000", -1}};
		for (const auto& C : Cases)
		{
			SCOPED_TRACE(C.Key);
			EXPECT_EQ(Money.Compare(EMoneyKind::GOLD, Amount(C.Key)), C.Value);
			EXPECT_EQ(Money.Spend_If(EMoneyKind::GOLD, Amount(C.Key)), C.Value >= 0);
		}
		// The plain and big forms of an amount compare alike.
		EXPECT_EQ(Money.Compare(EMoneyKind::GOLD, QVUnitCount(50)), 0);
		EXPECT_EQ(Money.GetMoney(EMoneyKind::GOLD), QVUnitCount(50));
		// An amount that fits comes back in the plain form.
		EXPECT_TRUE(Money.GetMoney(EMoneyKind::GOLD).IsUnit());
		// The ad price kind is always affordable, and asking creates nothing.
		EXPECT_EQ(Money.Compare(EMoneyKind::AD_VIDEO30, QVUnitCount(1000)), 0);
		EXPECT_TRUE(Money.Spend_If(EMoneyKind::AD_VIDEO30, QVUnitCount(1000)));
		EXPECT_FALSE(Money.MoneyKindCount_.Contains(EMoneyKind::AD_VIDEO30));
		EXPECT_TRUE(Money.IsZero(EMoneyKind::AD_VIDEO30));
	}

	TEST(MoneyInfo, ResetSetsLevelZero)
	{
		FMoneyInfo Money;
		Money.Level = 42;
		Money.Exp = Big("123");
		Money.AddMoney(EMoneyKind::GOLD, QVUnitCount(9));
		Money.Reset();
		// Reset is not the same as a new record: a fresh one starts at level 1, a reset one at 0.
		EXPECT_EQ(Money.Level, 0);
		EXPECT_TRUE(Money.Exp.isZero());
		EXPECT_EQ(Money.MoneyKindCount_.Num(), 0);
	}

	TEST(PlayerInfo, DefaultsAndPlayTime)
	{
		FPlayerInfo Player;
		EXPECT_EQ(Player.UserID, 1);
		// Compared with case, so that "none" would not pass.
		EXPECT_TRUE(Player.NickName.Equals(TEXT("None"), ESearchCase::CaseSensitive));
		EXPECT_EQ(Player.Money.Level, 1);
		Player.PlayTime_AddMinute(90);
		EXPECT_EQ(Player.PlayMinute, 90);
		EXPECT_EQ(Player.TodayPlayMinutes, 90);
		// Whole hours only: 90 minutes count as 1.
		EXPECT_EQ(Player.PlayTime_GetHours(), 1);
		Player.PlayTime_AddMinute(-100);
		// Negative minutes are accepted and the total may fall below zero, 90 - 100 = -10, which
		// still reads as 0 hours and not -1.
		EXPECT_EQ(Player.PlayMinute, -10);
		EXPECT_EQ(Player.PlayTime_GetHours(), 0);
		// Saturates instead of overflowing.
		Player.PlayMinute = std::numeric_limits<int64>::max() - 5;
		Player.PlayTime_AddMinute(100);
		EXPECT_EQ(Player.PlayMinute, std::numeric_limits<int64>::max());
	}

	TEST(ContentInfo, Defaults)
	{
		const FContentInfo Content;
		EXPECT_EQ(Content.LastPlayStageID, 101);
		EXPECT_EQ(Content.OccupationStageID, 101);
		EXPECT_EQ(Content.OpenOfflineStageID, 101);
		EXPECT_EQ(Content.LastVictoryRaidStageID, 0);
		EXPECT_EQ(Content.PVPRank2, 100000000);
		EXPECT_EQ(Content.AdvancementLevel, 1);
		EXPECT_EQ(Content.AwakenLevel, 1);
		EXPECT_EQ(Content.LimitedTimeProductIndex, (TArray<int32>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
		// The weapon, armor and accessory lists start with four counters, the glove and belt lists
		// start empty and grow when first used, as BonusListsGrowToFourOnFirstUse shows.
		EXPECT_EQ(Content.WeaponBonusItemCount.Num(), 4);
		EXPECT_EQ(Content.ArmorBonusSummonCount.Num(), 4);
		EXPECT_EQ(Content.AccessoryBonusItemCount.Num(), 4);
		EXPECT_EQ(Content.GloveBonusItemCount.Num(), 0);
		EXPECT_EQ(Content.BeltBonusSummonCount.Num(), 0);
		EXPECT_EQ(Content.LastDay.GetTicks(), 0);
	}

	// bStored tells whether the kind keeps counters and Index lies within 0 to 3. If not, writes
	// are ignored and reads give 0.
	struct FBonusCase
	{
		ESummonItemKind Kind;
		int32 Index;
		bool bStored;
	};

	TEST(ContentInfo, SummonBonusCounters)
	{
		const FBonusCase Cases[] = {
			{ESummonItemKind::Weapon, 0, true},
			{ESummonItemKind::Weapon, 3, true},
			{ESummonItemKind::Weapon, 4, false},
			{ESummonItemKind::Weapon, -1, false},
			{ESummonItemKind::Accessory, 2, true},
			{ESummonItemKind::Class, 1, true},
			{ESummonItemKind::Glove, 2, true},
			{ESummonItemKind::Belt, 3, true},
			{ESummonItemKind::Soul, 0, false},
			{ESummonItemKind::Artifact, 0, false},
			{ESummonItemKind::Roulette, 0, false},
			{ESummonItemKind::None, 0, false},
			{ESummonItemKind::MaxCount, 0, false},
		};
		for (const FBonusCase& C : Cases)
		{
			SCOPED_TRACE(testing::Message() << *EnumToString(C.Kind) << " " << C.Index);
			FContentInfo Content;
			const FContentInfo Before = Content;
			// Items and summons get different numbers, 7 and 9, so a call that reaches the other
			// list is noticed.
			Content.SetBonusItemCount(C.Kind, C.Index, 7);
			Content.SetBonusSummonCount(C.Kind, C.Index, 9);
			EXPECT_EQ(Content.GetBonusItemCount(C.Kind, C.Index), C.bStored ? 7 : 0);
			EXPECT_EQ(Content.GetBonusSummonCount(C.Kind, C.Index), C.bStored ? 9 : 0);
			if (!C.bStored)
			{
				// Comes after the reads as well, so neither a refused write nor a refused read may
				// change anything, not even the length of a list.
				EXPECT_EQ(Content, Before);
			}
		}
	}

	TEST(ContentInfo, BonusListsGrowToFourOnFirstUse)
	{
		FContentInfo Content;
		// Reading alone grows the list, so a getter can change the record. It touches just the
		// list asked for: the summon list of the same kind stays empty.
		EXPECT_EQ(Content.GetBonusItemCount(ESummonItemKind::Glove, 2), 0);
		EXPECT_EQ(Content.GloveBonusItemCount.Num(), 4);
		EXPECT_EQ(Content.GloveBonusSummonCount.Num(), 0);
		// A short list loaded from a save is padded with zeros, keeping its entries.
		Content.BeltBonusSummonCount = {5};
		EXPECT_EQ(Content.GetBonusSummonCount(ESummonItemKind::Belt, 0), 5);
		EXPECT_EQ(Content.BeltBonusSummonCount, (TArray<int32>{5, 0, 0, 0}));
		// A longer list is left as it is.
		Content.WeaponBonusItemCount = {1, 2, 3, 4, 5, 6};
		Content.SetBonusItemCount(ESummonItemKind::Weapon, 3, 40);
		EXPECT_EQ(Content.WeaponBonusItemCount, (TArray<int32>{1, 2, 3, 40, 5, 6}));
		// A refused index does not grow the list.
		EXPECT_EQ(Content.GetBonusSummonCount(ESummonItemKind::Glove, 4), 0);
		EXPECT_EQ(Content.GloveBonusSummonCount.Num(), 0);
	}

	TEST(AssignmentInfo, CheckDataAddsMissingLoopCounters)
	{
		FAssignmentInfo Assignments;
		Assignments.Counts.Add(EAssignmentKind::Hunt, 12);
		Assignments.DailyFinish.Add(EAssignmentKind::Daily_Hunt, true);
		// Hunt is already counted and keeps its 12; the two missing kinds are added with 0, which
		// makes three entries. DailyFinish is left alone.
		Assignments.Check_Data({EAssignmentKind::Hunt, EAssignmentKind::LevelUp, EAssignmentKind::Weapon_AddLevel});
		EXPECT_EQ(Assignments.Counts.Num(), 3);
		EXPECT_EQ(Assignments.Counts.FindRef(EAssignmentKind::Hunt), 12);
		EXPECT_EQ(Assignments.Counts.FindRef(EAssignmentKind::LevelUp), 0);
		EXPECT_TRUE(Assignments.Counts.Contains(EAssignmentKind::Weapon_AddLevel));
		EXPECT_EQ(Assignments.DailyFinish.Num(), 1);

		// From the assignments table, through the installed services.
		FFakeRecordServices Fake;
		Fake.LoopAssignments = {EAssignmentKind::Skill_AddLevel};
		// Scope is declared after Fake and so is destroyed first, which keeps the fake alive for
		// as long as it is installed.
		FScopedRecordServices Scope(Fake);
		Assignments.Check_Data();
		EXPECT_TRUE(Assignments.Counts.Contains(EAssignmentKind::Skill_AddLevel));
		// The three earlier counters stay although the fake's list doesn't name them: Check_Data
		// adds and never removes here.
		EXPECT_EQ(Assignments.Counts.Num(), 4);
	}

	TEST(AssignmentInfo, CheckDataWithoutTablesChangesNothing)
	{
		FAssignmentInfo Assignments;
		// This test installs no services itself, so it relies on earlier tests having left none
		// behind.
		Assignments.Check_Data();
		EXPECT_EQ(Assignments.Counts.Num(), 0);
	}

	struct FAbilityCase
	{
		int32 Group;
		EAddAbilityKind Kind;
		int32 SlotCount;
		float Expected;
	};

	TEST(AddAbilityGroups, ValueOverTheFirstSlots)
	{
		FAddAbilityGroups Groups;
		EXPECT_EQ(Groups.AddAbilityGroups.Num(), 3);
		EXPECT_EQ(Groups.SelectGroupIndex, 0);
		Groups.AddAbilityGroups[0].AddAbilities = {
			{EAddAbilityKind::HP, 5.0f, 0, false},
			{EAddAbilityKind::MP, 2.0f, 0, false},
			{EAddAbilityKind::HP, 1.0f, 0, true},
		};
		// The sum runs over the first SlotCount slots of one group. For HP, one slot gives 5 and
		// three give 5 + 1 = 6; asking for 10 stops at the three that exist. MP sits in the second
		// slot, so it gives 0 with one slot and 2 with two. A count of 0 or below gives 0. Group 1
		// exists but is empty, while 3 and -1 lie outside the three groups; all of them give 0.
		const FAbilityCase Cases[] = {
			{0, EAddAbilityKind::HP, 10, 6.0f},
			{0, EAddAbilityKind::HP, 3, 6.0f},
			{0, EAddAbilityKind::HP, 1, 5.0f},
			{0, EAddAbilityKind::MP, 1, 0.0f},
			{0, EAddAbilityKind::MP, 2, 2.0f},
			{0, EAddAbilityKind::HP, 0, 0.0f},
			{0, EAddAbilityKind::HP, -4, 0.0f},
			{1, EAddAbilityKind::HP, 10, 0.0f},
			{3, EAddAbilityKind::HP, 10, 0.0f},
			{-1, EAddAbilityKind::HP, 10, 0.0f},
		};
		for (const FAbilityCase& C : Cases)
		{
			SCOPED_TRACE(testing::Message() << C.Group << " " << *EnumToString(C.Kind) << " " << C.SlotCount);
			EXPECT_FLOAT_EQ(Groups.GetAddAbilityValue(C.Group, C.Kind, C.SlotCount), C.Expected);
		}
	}
}
