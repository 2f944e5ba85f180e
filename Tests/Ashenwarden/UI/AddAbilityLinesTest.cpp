// The added-ability lines of the skill and advancement sets over the sample content: how many lines
// each group holds and opens, the dice of a roll, the automatic roll's lock step, the grade rules,
// the shown group, the percent held within its range for display, the stat text and rolls that
// leave locked lines alone.
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"

namespace
{
	using K = EAddAbilityKind;

	// Fixture for the added-ability lines. Each test starts with no skills, both line sets emptied
	// and advancement level 0, so the lines a test sees come from the levels it sets itself.
	class AddAbilityLinesTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			// A failed assertion in SetUp makes the test framework skip the test body, so the
			// tests can use Skills and Steps without checking them again.
			ASSERT_NE(UseSampleTables(), nullptr);
			Scope.emplace(FClientDataControllers::Get());
			FGameData& Record = PlayerData->GetGameData();
			Record.SkillInfos_.Reset();
			Record.SkillAddAbilityGroups_ = FAddAbilityGroups();
			Record.AdvancementFAddAbilityGroups_ = FAddAbilityGroups();
			PlayerData->Advancement_SetLevel(0);
			Client->InitUIData();
			Skills = Client->CtrlBSkill.Get();
			Steps = Client->CtrlAdvancement.Get();
			ASSERT_TRUE(Skills && Steps);
		}
		void TearDown() override
		{
			// Released before the base teardown, so the scoped service ends while what the base
			// fixture set up still stands.
			Scope.reset();
			PlayerDataTest::TearDown();
		}
		void SetTotalSkillLevel(int32 Level)
		{
			FSkillInfo Info;
			Info.ID = 201;
			Info.Level = Level;
			Info.AwakenLevel = 1;
			// Each call writes the same key, which replaces the earlier entry, so the total equals
			// Level instead of adding up over the cases.
			PlayerData->GetGameData().SkillInfos_.Add(201, Info);
			ASSERT_EQ(PlayerData->Skill_GetTotalLevel(), Level);
		}
		// Writes an advancement line of group 0 as the server would.
		void SetLine(int32 Index, K Kind, int32 Grade, bool bLock, float Value = -1.0f)
		{
			// A negative Value means "take the value that belongs to this kind and grade". Zero
			// and above are stored as given, even outside the kind's range, which the display test
			// relies on.
			PlayerData->Advancement_SetAddAbility(0, Index, Kind, Value >= 0.0f ? Value : PlayerData->AddAbility_GetValue(Kind, Grade), Grade, bLock);
		}
		UCtrl_BSkill* Skills = nullptr;
		UCtrl_Advancement* Steps = nullptr;
		std::optional<TScopedQVServices<IQVClientDataUI>> Scope;
	};

	TEST_F(AddAbilityLinesTest, SkillGroupsHoldTenLinesMoreThanOpenAndTheNextShowsItsLevel)
	{
		struct FCase
		{
			int32 TotalLevel;
			int32 Records;
			int32 Open;
		};
		// One line opens per 300 total levels and 11 more are held: 299 gives 0 open of 11, 300
		// gives 1 of 12, and 905 / 300 = 3 gives 3 of 14.
		for (const FCase Case : {FCase{0, 11, 0}, FCase{299, 11, 0}, FCase{300, 12, 1}, FCase{905, 14, 3}})
		{
			SetTotalSkillLevel(Case.TotalLevel);
			Skills->Load_AddAbility();
			for (int32 Group = 0; Group < 3; ++Group)
			{
				const TArray<UData_AddAbility*> Lines = Skills->GetArray_AddAbility(Group);
				ASSERT_EQ(Lines.Num(), Case.Records) << Case.TotalLevel;
				int32 Open = 0;
				for (int32 Index = 0; Index < Lines.Num(); ++Index)
				{
					EXPECT_EQ(Lines[Index]->GetIndex(), Index);
					EXPECT_EQ(Lines[Index]->GetGroupIndex(), Group);
					EXPECT_EQ(Lines[Index]->GetOuter(), Skills);
					Open += Lines[Index]->IsAwake() ? 1 : 0;
				}
				EXPECT_EQ(Open, Case.Open) << Case.TotalLevel;
				EXPECT_TRUE(Lines[0]->IsAwake() == (Case.Open > 0));
			}
		}
		SetTotalSkillLevel(0);
		Skills->Load_AddAbility();
		const TArray<UData_AddAbility*> Lines = Skills->GetArray_AddAbility(0);
		EXPECT_EQ(Lines[0]->GetFStringLevel(), TEXT("Lv.300"));
		EXPECT_EQ(Lines[1]->GetFStringLevel(), TEXT("Lv.600"));
		EXPECT_EQ(Skills->GetSelectCount_AddAbility(), 0) << "no line open";
		// 1 is the answer for "nothing left to roll", here because no line is open. The lock step
		// test below gets the same answer when the last free line is locked.
		EXPECT_EQ(Skills->CheckAddAbilityAndLock({K::HP}, false), 1);
		EXPECT_FALSE(Skills->ResetRandom());
		EXPECT_FALSE(Lines[0]->ToggleLock()) << "a closed line";
		EXPECT_FALSE(Lines[0]->IsLock());
		EXPECT_EQ(Lines[0]->GetAddAbility(), nullptr);
		EXPECT_EQ(Lines[0]->GetAbilityPercent(), 0.0f);
		EXPECT_TRUE(Lines[0]->GetFTextAbilityExp().IsEmpty());
	}

	TEST_F(AddAbilityLinesTest, AdvancementGroupsOpenALinePerTenLevelsAndGrowAsTheLevelRises)
	{
		EXPECT_EQ(Steps->GetArray_AddAbility(0).Num(), 1) << "level 0: the first line";
		PlayerData->Advancement_SetLevel(9);
		EXPECT_EQ(Steps->GetArray_AddAbility(1).Num(), 1);
		// The count is level / 10 + 1: levels 0 and 9 give 1 line, level 10 gives 2. The array
		// follows the level without a separate load call.
		PlayerData->Advancement_SetLevel(10);
		for (int32 Group = 0; Group < 3; ++Group)
		{
			const TArray<UData_AddAbility*> Lines = Steps->GetArray_AddAbility(Group);
			ASSERT_EQ(Lines.Num(), 2) << Group;
			EXPECT_TRUE(Lines[0]->IsAwake() && Lines[1]->IsAwake());
			EXPECT_EQ(Lines[1]->GetLevel(), 0) << "advancement lines carry no level";
		}
		// A group out of range is clamped to 0..2, and asking for a group also moves the tab
		// cursor to it, so this getter changes state.
		EXPECT_EQ(Steps->GetArray_AddAbility(-1)[0]->GetGroupIndex(), 0);
		EXPECT_EQ(Steps->GetTabCursor_AddAbility(), 0);
		EXPECT_EQ(Steps->GetArray_AddAbility(7)[0]->GetGroupIndex(), 2);
		EXPECT_EQ(Steps->GetTabCursor_AddAbility(), 2);

		// Line A / 10 + 1 is open although the count is A / 10 + 1; the line after it is never
		// created in the record.
		UData_AddAbility* Beyond = NewObject<UData_AddAbility>(Steps);
		// At level 10 the array holds indices 0 and 1. Index 2 still reads as open (10 / 10 + 1 =
		// 2), and index 3 is the first closed one.
		Beyond->SetData(0, 3, EAddAbilityType::Advancement);
		EXPECT_FALSE(Beyond->IsAwake());
		const FAddAbilityGroups& Stored = PlayerData->GetGameData().AdvancementFAddAbilityGroups_;
		// The group may not exist in the record at all, which counts as 0 lines. Asking about
		// index 3 must not have made the record grow past 2.
		EXPECT_LE(Stored.AddAbilityGroups.IsValidIndex(0) ? Stored.AddAbilityGroups[0].AddAbilities.Num() : 0, 2);
		UData_AddAbility* Extra = NewObject<UData_AddAbility>(Steps);
		Extra->SetData(0, 2, EAddAbilityType::Advancement);
		EXPECT_TRUE(Extra->IsAwake());
		UData_AddAbility* NoSet = NewObject<UData_AddAbility>(Steps);
		NoSet->SetData(0, 0, EAddAbilityType::None);
		EXPECT_FALSE(NoSet->IsAwake()) << "a record of no set";
	}

	TEST_F(AddAbilityLinesTest, DiceLocksAndTheAutomaticRollsLockStep)
	{
		PlayerData->Advancement_SetLevel(20);
		// The result is dropped on purpose: the call puts the tab cursor on group 0, the group
		// SetLine writes to. Level 20 gives it 3 lines.
		Steps->GetArray_AddAbility(0);
		struct FCase
		{
			TArray<int32> Locks;
			int32 Dice;
		};
		// A roll costs 3 dice plus 2 for each locked line: 3, 5, 7. With all three locked there is
		// nothing to roll and the cost is 0 instead of 9.
		for (const FCase& Case : {FCase{{0, 0, 0}, 3}, FCase{{1, 0, 0}, 5}, FCase{{1, 1, 0}, 7}, FCase{{1, 1, 1}, 0}})
		{
			for (int32 Index = 0; Index < 3; ++Index)
			{
				SetLine(Index, K::MP, 1, Case.Locks[Index] != 0);
			}
			EXPECT_EQ(Steps->GetSelectCount_AddAbility(), Case.Dice);
		}

		// Two free lines, one of a listed kind at grade 5: it is locked and lines are left.
		SetLine(0, K::HP, 5, false);
		SetLine(1, K::MP, 1, false);
		SetLine(2, K::AttackPower, 5, true);
		EXPECT_EQ(Steps->CheckAddAbilityAndLock({}, false), 0) << "no kinds: nothing locked";
		EXPECT_EQ(Steps->CheckAddAbilityAndLock({K::HP, K::AddGold}, true), 2);
		const TArray<UData_AddAbility*> Lines = Steps->GetArray_AddAbility(0);
		EXPECT_TRUE(Lines[0]->IsLock());
		EXPECT_FALSE(Lines[1]->IsLock());
		// With the only free line at a listed kind's top: locked, and nothing is left to roll.
		SetLine(1, K::MP, 5, false);
		EXPECT_EQ(Steps->CheckAddAbilityAndLock({K::MP}, true), 1);
		EXPECT_TRUE(Lines[1]->IsLock());
		EXPECT_EQ(Steps->GetSelectCount_AddAbility(), 0);

		// Grade 4 is at maximum only when not asking for the top grade.
		SetLine(0, K::HP, 4, false);
		EXPECT_TRUE(Lines[0]->IsMax(false));
		EXPECT_FALSE(Lines[0]->IsMax(true));
		EXPECT_TRUE(Steps->IsMaxAddAbility(false));
		EXPECT_FALSE(Steps->IsMaxAddAbility(true));
		SetLine(0, K::None, 5, false);
		EXPECT_FALSE(Lines[0]->IsMax(false)) << "a line never rolled";
	}

	TEST_F(AddAbilityLinesTest, ThePercentIsHeldInItsRangeForDisplayAndRollsSkipLockedLines)
	{
		PlayerData->Advancement_SetLevel(10);
		const TArray<UData_AddAbility*> Lines = Steps->GetArray_AddAbility(0);
		ASSERT_EQ(Lines.Num(), 2);
		const float Min = PlayerData->AddAbility_MinValue(K::HP);
		const float Max = PlayerData->AddAbility_MaxValue(K::HP);
		// An empty range would leave the progress undefined and the cases below indistinguishable.
		ASSERT_LT(Min, Max);
		struct FCase
		{
			float Stored;
			float Shown;
			float Progress;
		};
		// Progress is (shown - Min) / (Max - Min) after clamping: 50 above Max shows Max at 1, 1
		// below Min shows Min at 0, and the midpoint gives 0.5.
		for (const FCase Case : {FCase{Max + 50.0f, Max, 1.0f}, FCase{Min - 1.0f, Min, 0.0f}, FCase{(Min + Max) / 2, (Min + Max) / 2, 0.5f}})
		{
			SetLine(0, K::HP, 2, false, Case.Stored);
			EXPECT_FLOAT_EQ(Lines[0]->GetAbilityPercent(), Case.Shown);
			EXPECT_FLOAT_EQ(Lines[0]->GetAbilityProgressPercent(), Case.Progress);
			EXPECT_FLOAT_EQ(Lines[0]->GetAddAbility()->Value, Case.Stored) << "reading leaves the stored line as it is";
		}
		SetLine(0, K::HP, 2, false);
		const float Value = PlayerData->AddAbility_GetValue(K::HP, 2);
		EXPECT_EQ(Lines[0]->GetFTextAbilityExp().ToString(),
			UStringMgr::GetStringShort(TEXT("AddAbilityKind3")).ToString() + FString::Printf(TEXT(" : %0.2f%%"), double(Value)));
		SetLine(1, K::None, 0, false);
		// The range has no width here, so the progress must be answered as 0 without dividing; 0 /
		// 0 would be NaN, which equals nothing.
		EXPECT_EQ(Lines[1]->GetAbilityProgressPercent(), 0.0f) << "a kind whose values are all 0";
		EXPECT_TRUE(Lines[1]->GetFTextAbilityExp().IsEmpty());

		// A locked line keeps its roll; the free one gets a kind.
		SetLine(0, K::HP, 2, true);
		// The lock is honoured by the line itself as well as by the controller's roll, so both
		// ways are tried before the kind and value are compared.
		Lines[0]->ResetRandom();
		EXPECT_TRUE(Steps->ResetRandom());
		EXPECT_EQ(Lines[0]->GetAbilityKind(), K::HP);
		EXPECT_FLOAT_EQ(Lines[0]->GetAddAbility()->Value, Value);
		EXPECT_NE(Lines[1]->GetAbilityKind(), K::None);
		EXPECT_TRUE(Lines[1]->CanRefresh());
		EXPECT_TRUE(Lines[1]->ToggleLock());
		EXPECT_FALSE(Lines[1]->CanRefresh());
		EXPECT_FALSE(Steps->ResetRandom()) << "every open line locked";
	}
}
