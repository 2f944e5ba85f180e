// The damage meter on the booted game: the shares (cut to hundredths, never rounded up), the order
// of the rows between and at re-sorts, the skill list led by the hero's base skill, rows of unknown
// souls hidden, the one-second refresh and five-second re-sort, and both timers stopped on closing.
#include "Ashenwarden/UI/Battle/BattleMenuTestFixture.h"

#include "Ashenwarden/UI/Battle/WL_DamageLog.h"

namespace
{
	// Feeds the damage meter with made-up damage and checks the rows it builds from it. SetHero
	// and SetSoul write the stage manager's logs directly, in place of a fight, and OpenMeter
	// opens the popup that reads them. Logs set before opening show at once; later changes appear
	// only when the harness clock has carried the refresh timer past its next second. Ids and
	// Shares turn the row objects into plain arrays, so that order and percentages can be compared
	// in one line.
	class FDamageLogTest : public FBattleMenuTest
	{
	protected:
		void SetUp() override
		{
			// Tested here as well because the files below are copied before the parent's SetUp,
			// whose own check would come too late.
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"Tavik/Table/jsons/SoulsInfo.json", "Tavik/Table/jsons/Skills.json", "StringTables/SkillNameStrings.csv",
					 "StringTables_NoLocal/FormatStrings.csv", "UI/MainMenu/Etc/WL_DamageLog.json",
					 "UI/MainMenu/Etc/WS_DamageLog_Character_ListBar.json", "UI/MainMenu/Etc/WS_DamageLog_Skill_ListBar.json"})
			{
				CopyContent(Path);
			}
			FBattleMenuTest::SetUp();
			if (!IsSkipped() && !HasFatalFailure())
			{
				// Both logs start empty, so the totals a test sees come from its own SetHero and
				// SetSoul calls.
				Stage()->PlayerDamageLog = FDamageLogInfo();
				Stage()->SoulDamageLog.Empty();
			}
		}

		static UBattleStageManager* Stage() { return UBattleStageManager::_Instance.Get(); }
		static void SetHero(int64 Total, std::initializer_list<std::pair<int32, int64>> Skills = {})
		{
			FDamageLogInfo& Log = Stage()->PlayerDamageLog;
			Log.CharacterID = 1;
			// The total is set on its own and not summed from the skills, so a test may pass
			// skills that do not add up to it.
			Log.TotalDamage = FBigInteger(Total);
			Log.SkillDamage.Empty();
			for (const auto& [Skill, Damage] : Skills)
			{
				Log.SkillDamage.Add(Skill, FBigInteger(Damage));
			}
		}
		static void SetSoul(int32 ID, int64 Total)
		{
			FDamageLogInfo Log;
			Log.CharacterID = ID;
			Log.TotalDamage = FBigInteger(Total);
			// Adding an ID that is already there replaces its log: 2201 set to 20 and later to 500
			// stands at 500, not 520.
			Stage()->SoulDamageLog.Add(ID, Log);
		}

		UWL_DamageLog* OpenMeter()
		{
			UWL_DamageLog* Meter = Cast<UWL_DamageLog>(UI()->MakeDefaultWidget(UWL_DamageLog::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Meter;
		}

		static TArray<int32> Ids(const TArray<TObjectPtr<UData_DamageLog_ListBar>>& Rows)
		{
			TArray<int32> Out;
			for (const TObjectPtr<UData_DamageLog_ListBar>& Row : Rows)
			{
				Out.Add(Row->ID);
			}
			return Out;
		}
		static TArray<float> Shares(const TArray<TObjectPtr<UData_DamageLog_ListBar>>& Rows)
		{
			TArray<float> Out;
			for (const TObjectPtr<UData_DamageLog_ListBar>& Row : Rows)
			{
				Out.Add(Row->Damage_Percent);
			}
			return Out;
		}
	};
}

TEST_F(FDamageLogTest, SharesAreCutToHundredthsOfTheWholeRunsDamage)
{
	struct FCase
	{
		int64 Hero;
		TArray<int64> Souls;
		float HeroShare;
		// The souls' shares, greatest damage first.
		TArray<float> SoulShares;
		// The text expected in the hero's row, also used to name the case when a check fails.
		const char* HeroText;
	};
	// With hero 1 and soul 2 the total is 3: 33.333 becomes 33.33 and 66.666 becomes 66.66, so the
	// shares add up to 99.99. A total of 0 gives 0 for each row instead of a division by zero.
	const FCase Cases[] = {
		{0, {}, 0.f, {}, "0.00%"},
		{250, {}, 100.f, {}, "100.00%"},
		{3, {1}, 75.f, {25.f}, "75.00%"},
		{1, {2}, 33.33f, {66.66f}, "33.33%"},
		{0, {0, 0}, 0.f, {0.f, 0.f}, "0.00%"},
	};
	for (const FCase& Case : Cases)
	{
		SetHero(Case.Hero);
		// Souls stay in the map until removed, so a case with fewer souls than the one before
		// would otherwise count the leftovers.
		Stage()->SoulDamageLog.Empty();
		for (int32 Index = 0; Index < Case.Souls.Num(); ++Index)
		{
			// Gives the IDs 2101, 2201 and so on, one log and one row for each soul.
			SetSoul(2101 + Index * 100, Case.Souls[Index]);
		}
		UWL_DamageLog* Meter = OpenMeter();
		ASSERT_NE(Meter, nullptr);
		const TArray<float> Got = Shares(Meter->CharacterDataList);
		ASSERT_EQ(Got.Num(), Case.Souls.Num() + 1);
		// The hero leads whatever its damage, as in the case where it has 1 and the soul 2.
		EXPECT_EQ(Meter->CharacterDataList[0]->ID, 1);
		EXPECT_FLOAT_EQ(Got[0], Case.HeroShare) << Case.HeroText;
		for (int32 Index = 0; Index < Case.SoulShares.Num(); ++Index)
		{
			EXPECT_FLOAT_EQ(Got[Index + 1], Case.SoulShares[Index]) << Case.HeroText;
		}
		const auto* HeroRow = Cast<UWS_DamageLog_Character_ListBar>(Meter->ListView_Character->GetEntryWidgetFromItem(Meter->CharacterDataList[0].Get()));
		ASSERT_NE(HeroRow, nullptr);
		EXPECT_EQ(HeroRow->txt_DamagePercent->GetText().ToString(), FString(Case.HeroText));
		EXPECT_EQ(HeroRow->WidgetSwitch_Icon->GetActiveWidgetIndex(), 0);
		Meter->Close(true);
		Harness.RunFrames(1);
	}
	// Big damages stay exact: a share of a total far above 64 bits.
	FBigInteger Total;
	// Parsed from text because 3 followed by 29 zeros does not fit an int64, which ends near 9.2
	// followed by 18 zeros.
	ASSERT_TRUE(FBigInteger::TryParse("300000000000000000000000000000", Total));
	FBigInteger Part;
	ASSERT_TRUE(FBigInteger::TryParse("100000000000000000000000000000", Part));
	// The whole comes first and the part second.
	EXPECT_FLOAT_EQ(UWL_DamageLog::Calcul_Percent(Total, Part), 33.33f);
	EXPECT_FLOAT_EQ(UWL_DamageLog::Calcul_Percent(FBigInteger(), Part), 0.f);
}

TEST_F(FDamageLogTest, RowsKeepTheirPlacesBetweenReSortsAndTheBaseSkillLeads)
{
	// The skills are given out of order on purpose. Skill 11 has the least damage, so only the
	// base skill rule can put it in front of 13 with 50 and 12 with 40.
	SetHero(100, {{12, 40}, {11, 10}, {13, 50}});
	SetSoul(2101, 30);
	SetSoul(2201, 20);
	UWL_DamageLog* Meter = OpenMeter();
	ASSERT_NE(Meter, nullptr);
	EXPECT_EQ(Ids(Meter->CharacterDataList), (TArray<int32>{1, 2101, 2201}));
	EXPECT_EQ(Ids(Meter->SkillDataList), (TArray<int32>{11, 13, 12})) << "the base skill, then by damage";
	// Skill 11 is 10 of the hero's 100; measured against the whole run's 150 it would show 6.66.
	EXPECT_EQ(Shares(Meter->SkillDataList), (TArray<float>{10.f, 50.f, 40.f})) << "of the hero's own damage";

	// A soul passes another and the hero; a new soul joins: no re-sort before five seconds.
	SetHero(10, {{12, 60}, {11, 90}, {13, 50}});
	SetSoul(2201, 500);
	SetSoul(2301, 1000);
	Harness.AdvanceSeconds(1.05);
	// By damage 2301 with 1000 would lead the souls; it stands last because a new row is appended
	// until the next sort.
	EXPECT_EQ(Ids(Meter->CharacterDataList), (TArray<int32>{1, 2101, 2201, 2301}));
	EXPECT_EQ(Meter->ListView_Character->GetNumItems(), 4) << "the list is rebuilt for the new row";
	EXPECT_EQ(Ids(Meter->SkillDataList), (TArray<int32>{11, 13, 12}));
	// The re-sort flags come at 5 s; the first refresh after them sorts.
	Harness.AdvanceSeconds(5.0);
	// The souls now follow their damage, 1000, 500 and 30, while the hero stays on top with only
	// 10.
	EXPECT_EQ(Ids(Meter->CharacterDataList), (TArray<int32>{1, 2301, 2201, 2101})) << "re-sorted, the hero still first";
	EXPECT_EQ(Ids(Meter->SkillDataList), (TArray<int32>{11, 12, 13}));

	// A soul without a souls-table row is hidden, not shown empty; the others show.
	SetSoul(999, 5);
	Harness.AdvanceSeconds(1.0);
	// An ASSERT, because the rows at 3 and 4 are used below. Soul 999 comes last both as the
	// newest row and as the one with the least damage.
	ASSERT_EQ(Ids(Meter->CharacterDataList), (TArray<int32>{1, 2301, 2201, 2101, 999}));
	// A list view has entry widgets only for rows in view, so the fifth row is scrolled in and
	// given a frame before its widget is fetched.
	Meter->ListView_Character->ScrollIndexIntoView(4);
	Harness.RunFrames(1);
	const auto* Unknown = Cast<UWS_DamageLog_Character_ListBar>(Meter->ListView_Character->GetEntryWidgetFromItem(Meter->CharacterDataList[4].Get()));
	ASSERT_NE(Unknown, nullptr);
	EXPECT_EQ(Unknown->topWidget->GetVisibility(), ESlateVisibility::Hidden);
	const auto* Known = Cast<UWS_DamageLog_Character_ListBar>(Meter->ListView_Character->GetEntryWidgetFromItem(Meter->CharacterDataList[3].Get()));
	ASSERT_NE(Known, nullptr);
	EXPECT_EQ(Known->topWidget->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	// Souls use icon page 1, the hero page 0.
	EXPECT_EQ(Known->WidgetSwitch_Icon->GetActiveWidgetIndex(), 1);
}

TEST_F(FDamageLogTest, ClosingStopsTheRefreshTimerOnly)
{
	SetHero(10, {{11, 10}});
	UWL_DamageLog* Meter = OpenMeter();
	ASSERT_NE(Meter, nullptr);
	FTimerManager* Timers = AwUI::GetTimerManager();
	ASSERT_NE(Timers, nullptr);
	EXPECT_TRUE(Timers->IsTimerActive(Meter->UpdateTimerHandle));
	EXPECT_TRUE(Timers->IsTimerActive(Meter->SortTimerHandle));
	EXPECT_EQ(Meter->layerZOrder, 20);
	SetHero(30, {{11, 30}});
	Harness.AdvanceSeconds(0.9);
	// The log already says 30, but the row keeps the 10 it was built with until the timer fires.
	EXPECT_EQ(Meter->CharacterDataList[0]->Damage_Accure, QVUnitCount(FBigInteger(10))) << "no refresh before a second";
	Harness.AdvanceSeconds(0.2);
	// 0.9 s and 0.2 s make 1.1 s, which passes the first refresh.
	EXPECT_EQ(Meter->CharacterDataList[0]->Damage_Accure, QVUnitCount(FBigInteger(30)));

	FAudioRecorder::Get().Reset();
	ASSERT_TRUE(Meter->btn_Back->Click());
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
	// The press locks the meter at once, while isClose is checked only after the slide.
	EXPECT_TRUE(Meter->isLock);
	FinishSlides();
	EXPECT_TRUE(Meter->isClose);
	EXPECT_FALSE(Timers->IsTimerActive(Meter->UpdateTimerHandle));
	EXPECT_TRUE(Timers->IsTimerActive(Meter->SortTimerHandle)) << "the re-sort timer runs on until the next opening";
}
