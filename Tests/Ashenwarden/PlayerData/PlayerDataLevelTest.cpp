// Level, experience and skill points: the requirement curve, level-ups with their events and
// records, the level cap, and spending skill points.
#include "PlayerDataStatusFakes.h"
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Engine/Platform/EngineEventLog.h"

namespace AwPlayerDataTest
{
	namespace
	{
		// Answers the battle kind being played; everything else neutral.
		class FBattleKindServices : public IQVRecordServices
		{
		public:
			EBattleKind Kind = EBattleKind::None;
			EBattleKind GetCurrentBattleKind() override { return Kind; }
		};

		// Takes decimal text because several expected values, such as 18446744073709551615, lie
		// beyond what an int64 can hold.
		FBigInteger Big(const char* Text) { return FBigInteger(Text); }
	}

	// Adds listeners for level and skill-point events and a recording UI to the base fixture. The
	// counters run for the whole test, so a test that loops over rows must reset those it
	// compares.
	class PlayerDataLevelTest : public PlayerDataTest
	{
	protected:
		FRecordingUI UI;
		// Must stay below UI: members are built in order and destroyed in reverse, so the scope
		// ends while the object it refers to still exists.
		TScopedQVServices<IQVUIServices> UIScope{UI};
		int32 LevelEvents = 0;
		TArray<int64> SkillPointEvents;
		int32 SkillPointUpdates = 0;

		// The base SetUp has to run first, since the listeners attach to the PlayerData it
		// provides. The event log is reached through a global accessor, so it is emptied here to
		// keep platform events of an earlier test out of the counts.
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			FEngineEventLog::Get().Clear();
			PlayerData->OnLevelChanged.AddLambda([this] { ++LevelEvents; });
			PlayerData->OnSkillPointChanged.AddLambda([this](int64 N) { SkillPointEvents.Add(N); });
			PlayerData->OnSkillPointUpdated.AddLambda([this] { ++SkillPointUpdates; });
		}

		// Writes straight into the client record, so no event, popup or analytics entry comes from
		// the setup itself. Held experience is replaced too, with zero when none is given.
		void SetLevel(int64 Level, const FBigInteger& Exp = FBigInteger())
		{
			Money().Level = Level;
			Money().Exp = Exp;
		}

		int32 Count(EMoneyKind Kind) const
		{
			int32 N = 0;
			for (EMoneyKind K : Events)
			{
				N += K == Kind ? 1 : 0;
			}
			return N;
		}

		// Returns the reached levels as text, in the order they were recorded. Nothing is cleared
		// here, so a second call in the same test still includes the earlier level-ups.
		TArray<FString> RecordedLevelUps() const
		{
			TArray<FString> Levels;
			for (const FAnalyticsGA4Event& Event : Analytics->GetGA4Events())
			{
				if (Event.Name == TEXT("level_up"))
				{
					Levels.Add(Event.Params.FindRef(TEXT("level_number")));
				}
			}
			return Levels;
		}
	};

	// The rows up to 499 fit 3 * (Level + 3)^2: 3 * 4 * 4 = 48 at level 1 and 3 * 502 * 502 =
	// 756012 at 499. The same formula would give 759027 at 500, but 799386 is expected, so the
	// requirement jumps at the range edge.
	TEST_F(PlayerDataLevelTest, RequirementFollowsEachRangeWithoutSmoothing)
	{
		struct FCase
		{
			int64 Level;
			const char* Need;
		};
		const FCase Cases[] = {
			{0, "27"},
			{1, "48"},
			{2, "75"},
			{499, "756012"},
			{500, "799386"},
			{999, "31943216"},
			{1000, "31944000"},
			{1999, "5434159377"},
			{2000, "5467788800"},
			{8000, "123300743217152"},
			// Out of range levels of a damaged record: below 0 counts as 0, far beyond the cap the
			// requirement saturates instead of converting an out-of-range float.
			{-5, "27"},
			{3000000, "18446744073709551615"},
			{std::numeric_limits<int64>::max(), "18446744073709551615"},
		};
		for (const FCase& C : Cases)
		{
			SCOPED_TRACE(C.Level);
			SetLevel(C.Level);
			// The member reads the level from the record and the static function takes it as an
			// argument. Both must agree, damaged levels included.
			EXPECT_EQ(PlayerData->GetMaxExp(), Big(C.Need));
			EXPECT_EQ(UQVPlayerDataManager::GetMaxExpOfLevel(C.Level), Big(C.Need));
		}
	}

	TEST_F(PlayerDataLevelTest, OneGrantAppliesEveryLevelItPaysFor)
	{
		SetLevel(1);
		// Starts the skill points from nothing, so that the totals below come from this grant
		// alone: 100 levels at 3 points each give 300.
		Money().MoneyKindCount_.Reset();
		// Levels 1 to 100 need 1,108,650 together.
		const FBigInteger Held = PlayerData->AddExp(FBigInteger(1108650 + 5), false);

		EXPECT_EQ(PlayerData->GetLevel(), 101);
		EXPECT_EQ(Held, FBigInteger(5));
		EXPECT_EQ(PlayerData->GetCurrentExp(), FBigInteger(5));
		EXPECT_EQ(PlayerData->GetSkillPoint(), 300);
		// Skill-point events once per level, the level and experience events once per grant.
		ASSERT_EQ(SkillPointEvents.Num(), 100);
		// The event carries the new total, not the points just added: 3 after the first level, 300
		// after the last.
		EXPECT_EQ(SkillPointEvents[0], 3);
		EXPECT_EQ(SkillPointEvents.Last(), 300);
		EXPECT_EQ(SkillPointUpdates, 100);
		EXPECT_EQ(Count(EMoneyKind::SKILL_POINT), 100);
		EXPECT_EQ(Count(EMoneyKind::EXPERIENCE_POINT), 1);
		// The experience event comes after the skill-point events, so its listeners are told once
		// all levels of the grant are applied.
		EXPECT_EQ(Events.Last(), EMoneyKind::EXPERIENCE_POINT);
		EXPECT_EQ(LevelEvents, 1);
		// One popup from the old to the new level, through the UI (which cannot make it here).
		ASSERT_EQ(UI.LevelUpPopups.Num(), 1);
		EXPECT_EQ(UI.LevelUpPopups[0].ClassPath, FString(TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/LevelUp/WL_LevelUp.WL_LevelUp_C'")));
		EXPECT_EQ(UI.LevelUpPopups[0].OldLevel, 1);
		EXPECT_EQ(UI.LevelUpPopups[0].NewLevel, 101);
		// Analytics: every level in order, on the platform and as the service's event.
		const TArray<FString> Recorded = RecordedLevelUps();
		ASSERT_EQ(Recorded.Num(), 100);
		EXPECT_EQ(Recorded[0], FString(TEXT("2")));
		EXPECT_EQ(Recorded.Last(), FString(TEXT("101")));
		const TArray<FEngineEvent> Platform = FEngineEventLog::Get().GetEvents(TEXT("Analytics.Player_LevelUp"));
		ASSERT_EQ(Platform.Num(), 100);
		EXPECT_EQ(Platform.Last().Subject, FString(TEXT("101")));
	}

	// Reaching the requirement exactly is enough: 40 held + 8 granted = 48 lifts level 1 to 2 and
	// leaves 0. The edge row pays 756012 for level 499 and 799386 for level 500, which ends at
	// 501.
	TEST_F(PlayerDataLevelTest, GrantsBelowAndAtTheRequirement)
	{
		struct FCase
		{
			const char* Name;
			int64 Start;
			int64 HeldBefore;
			int64 Grant;
			int32 Level;
			int64 HeldAfter;
		};
		const FCase Cases[] = {
			{"below", 1, 0, 47, 1, 47},
			{"exactly", 1, 0, 48, 2, 0},
			{"adds to what is held", 1, 40, 8, 2, 0},
			{"zero", 7, 3, 0, 7, 3},
			{"across the first range edge", 499, 0, 756012 + 799386, 501, 0},
		};
		for (const FCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			SetLevel(C.Start, FBigInteger(C.HeldBefore));
			Events.Reset();
			LevelEvents = 0;
			EXPECT_EQ(PlayerData->AddExp(FBigInteger(C.Grant), false), FBigInteger(C.HeldAfter));
			EXPECT_EQ(PlayerData->GetLevel(), C.Level);
			// The level event depends on a real change of level, while the experience event below
			// fires once for each row, even for a grant of zero.
			EXPECT_EQ(LevelEvents, C.Level != C.Start ? 1 : 0);
			EXPECT_EQ(Count(EMoneyKind::EXPERIENCE_POINT), 1);
		}
	}

	TEST_F(PlayerDataLevelTest, TheCapStopsEveryGrantThere)
	{
		// At the cap nothing is taken and nothing fires.
		SetLevel(8001, FBigInteger(7));
		// The refused grant returns zero although 7 is held, so the result of AddExp can't be read
		// as the held experience at the cap.
		EXPECT_EQ(PlayerData->AddExp(FBigInteger(1000000), false), UQVPlayerDataManager::Zero);
		EXPECT_EQ(PlayerData->GetLevel(), 8001);
		EXPECT_EQ(PlayerData->GetCurrentExp(), FBigInteger(7));
		EXPECT_TRUE(Events.IsEmpty());

		// A grant worth many levels at 8000 stops at the cap and keeps the rest.
		SetLevel(8000);
		const FBigInteger Grant = Big("1000000000000000000000000");
		// Has to be read before the grant: GetMaxExp follows the current level, which AddExp moves
		// from 8000 to 8001.
		const FBigInteger Need = PlayerData->GetMaxExp();
		EXPECT_EQ(PlayerData->AddExp(Grant, false), Grant - Need);
		EXPECT_EQ(PlayerData->GetLevel(), 8001);
		EXPECT_EQ(RecordedLevelUps().Num(), 1);

		// A grant far beyond every level (the total from level 1 is 174,409,825,287,731,842) ends in
		// one call at the cap, with the rest held.
		SetLevel(1);
		// The two literals join into one number. The expected rest is this grant less the whole
		// cost of levels 1 to 8000, so a level skipped or paid twice on the way would show up
		// here.
		const FBigInteger Huge = Big("1" "000000000000000000000000000000000000000000000000000000000000");
		EXPECT_EQ(PlayerData->AddExp(Huge, false), Huge - Big("174409825287731842"));
		EXPECT_EQ(PlayerData->GetLevel(), 8001);
		// A later grant is refused.
		EXPECT_EQ(PlayerData->AddExp(FBigInteger(1), false), UQVPlayerDataManager::Zero);
	}

	// A negative grant differs from a zero one: zero returns what is held and fires the experience
	// event, while a negative one returns zero and fires nothing.
	TEST_F(PlayerDataLevelTest, NegativeGrantsTakeNothing)
	{
		SetLevel(3, FBigInteger(10));
		EXPECT_EQ(PlayerData->AddExp(FBigInteger(-100), false), UQVPlayerDataManager::Zero);
		EXPECT_EQ(PlayerData->GetLevel(), 3);
		EXPECT_EQ(PlayerData->GetCurrentExp(), FBigInteger(10));
		EXPECT_TRUE(Events.IsEmpty());
	}

	TEST_F(PlayerDataLevelTest, TheServerInstanceLevelsWithoutScreensOrClientAnalytics)
	{
		UQVPlayerDataManager* ServerData = NewObject<UQVPlayerDataManager>();
		ServerData->Init(true);
		// Checked before the records are compared, because an unbound instance also has a record
		// other than the client's and would pass that comparison.
		ASSERT_TRUE(ServerData->IsBound());
		ASSERT_NE(&ServerData->GetGameData(), &PlayerData->GetGameData());
		int32 ServerLevelEvents = 0;
		TArray<EMoneyKind> ServerMoneyEvents;
		ServerData->OnLevelChanged.AddLambda([&] { ++ServerLevelEvents; });
		ServerData->OnMoneyChanged.AddLambda([&](EMoneyKind Kind) { ServerMoneyEvents.Add(Kind); });
		// Set by hand because SetLevel writes to the client's record. The grant of 48 + 75 below
		// then pays for levels 1 and 2 and ends at 3.
		ServerData->GetGameData().PlayerInfo_.Money.Level = 1;
		ServerData->GetGameData().PlayerInfo_.Money.Exp = FBigInteger();

		ServerData->AddExp(FBigInteger(48 + 75), false);
		EXPECT_EQ(ServerData->GetLevel(), 3);
		EXPECT_EQ(ServerLevelEvents, 0);
		EXPECT_TRUE(UI.LevelUpPopups.IsEmpty());
		EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Analytics.Player_LevelUp")), 0);
		EXPECT_EQ(ServerMoneyEvents.Last(), EMoneyKind::EXPERIENCE_POINT);
		// The service's own level_up events are still recorded for the server instance. What stays
		// out are the level event, the popup and the platform's log entry.
		EXPECT_EQ(RecordedLevelUps(), TArray<FString>({TEXT("2"), TEXT("3")}));
		ServerData->MarkAsGarbage();
	}

	TEST_F(PlayerDataLevelTest, RatingPopupOnEveryStoryLevelUpFromFifty)
	{
		struct FCase
		{
			const char* Name;
			int64 Start;
			int32 RatingComplete;
			EBattleKind Kind;
			int32 Popups;
		};
		const FCase Cases[] = {
			// Levels 49 -> 52: offered at 50, 51 and 52.
			{"story from 49", 49, 0, EBattleKind::StoryStage, 3},
			{"story below 50", 45, 0, EBattleKind::StoryStage, 0},
			{"already rated", 49, 1, EBattleKind::StoryStage, 0},
			{"content stage", 49, 0, EBattleKind::GoldStage, 0},
			{"no stage", 49, 0, EBattleKind::None, 0},
		};
		for (const FCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			FBattleKindServices Services;
			Services.Kind = C.Kind;
			// Declared after Services so that it ends first. Both are made anew for each row,
			// which gives every row its own battle kind.
			FScopedRecordServices Scope(Services);
			UI.RatingPopups = 0;
			SetLevel(C.Start);
			PlayerData->GetGameData().ContentInfo_.RatingComplete = C.RatingComplete;
			FBigInteger Grant;
			// Sums the cost of exactly three levels. From 49 that is the need of 49, 50 and 51,
			// which ends at 52; from 45 the highest level reached is 48, below the first offer.
			for (int64 L = C.Start; L < C.Start + 3; ++L)
			{
				Grant += UQVPlayerDataManager::GetMaxExpOfLevel(L);
			}
			PlayerData->AddExp(Grant, false);
			EXPECT_EQ(PlayerData->GetLevel(), C.Start + 3);
			EXPECT_EQ(UI.RatingPopups, C.Popups);
		}
	}

	TEST_F(PlayerDataLevelTest, LevelUpReachesTheBoundStatusComponent)
	{
		UFakePlayerStatus* Status = NewObject<UFakePlayerStatus>();
		PlayerData->CharacterStatus_ = Status;
		SetLevel(1);
		// Pays for levels 1, 2 and 3 at once. The component is told once per level, not once per
		// grant.
		PlayerData->AddExp(FBigInteger(48 + 75 + 108), false);
		EXPECT_EQ(Status->LevelUps, 3);
		// Unbound before the fake is marked as garbage, so that PlayerData keeps no pointer to an
		// object that may be collected.
		PlayerData->CharacterStatus_ = nullptr;
		Status->MarkAsGarbage();
	}

	TEST_F(PlayerDataLevelTest, SkillPointsAreSpentOnlyWhenHeld)
	{
		struct FCase
		{
			const char* Name;
			int64 Held;
			int32 Use;
			bool bResult;
			int32 Left;
			int32 MoneyEvents;
		};
		const FCase Cases[] = {
			{"none held", 0, 1, false, 0, 0},
			{"enough", 5, 3, true, 2, 1},
			{"all", 3, 3, true, 0, 1},
			// More asked than held spends nothing: refused, the screens are still told.
			{"too many", 2, 3, false, 2, 1},
			{"negative", 5, -2, false, 5, 0},
		};
		for (const FCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			// Add replaces the value of a key already present, so each row starts from its own
			// stock and not from what the row before left.
			Money().MoneyKindCount_.Add(EMoneyKind::SKILL_POINT, FBigInteger(C.Held));
			Events.Reset();
			EXPECT_EQ(PlayerData->UseSkillPoint(C.Use), C.bResult);
			EXPECT_EQ(PlayerData->GetSkillPoint(), C.Left);
			// The event doesn't prove that points were spent: asking 3 of 2 is refused yet fires
			// it, while the rows with none held or a negative count are refused silently.
			EXPECT_EQ(Count(EMoneyKind::SKILL_POINT), C.MoneyEvents);
		}
	}

	TEST_F(PlayerDataLevelTest, AddingSkillPoints)
	{
		Money().MoneyKindCount_.Reset();
		PlayerData->AddSkillPoint(4);
		EXPECT_EQ(PlayerData->GetSkillPoint(), 4);
		EXPECT_EQ(SkillPointEvents, TArray<int64>({4}));
		EXPECT_EQ(SkillPointUpdates, 1);
		EXPECT_EQ(Events, TArray<EMoneyKind>({EMoneyKind::SKILL_POINT}));
		// A negative count takes nothing.
		PlayerData->AddSkillPoint(-10);
		EXPECT_EQ(PlayerData->GetSkillPoint(), 4);
		EXPECT_EQ(SkillPointEvents.Num(), 1);
		// Reading never goes below 0 or beyond the int32 range.
		Money().MoneyKindCount_.Add(EMoneyKind::SKILL_POINT, FBigInteger(-7));
		EXPECT_EQ(PlayerData->GetSkillPoint(), 0);
		Money().MoneyKindCount_.Add(EMoneyKind::SKILL_POINT, Big("99999999999"));
		// Too large a stock is clamped when read as an int32, unlike the level, which is cut to
		// its low bits.
		EXPECT_EQ(PlayerData->GetSkillPoint(), std::numeric_limits<int32>::max());
	}

	TEST_F(PlayerDataLevelTest, StagePositions)
	{
		FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;
		Content.OccupationStageID = 305;
		Content.LastPlayStageID = 210;
		Content.AwakenStageInfo.ClearGrade = 0;
		EXPECT_EQ(PlayerData->GetOccupationStageID(), 305);
		EXPECT_EQ(PlayerData->GetLastPlayStageID(), 210);
		// The awaken stage is derived from the cleared grade as 800001 + ClearGrade: grade 0 gives
		// 800001 and grade 12 gives 800013.
		EXPECT_EQ(PlayerData->GetAwakenStageID(), 800001);
		Content.AwakenStageInfo.ClearGrade = 12;
		EXPECT_EQ(PlayerData->GetAwakenStageID(), 800013);
	}

	TEST_F(PlayerDataLevelTest, LevelIsTheLow32Bits)
	{
		// The cast must come before the shift, since shifting a 32-bit int by 32 is undefined. The
		// stored level is 4294967305, of which the low 32 bits are 9.
		SetLevel((int64(1) << 32) + 9);
		EXPECT_EQ(PlayerData->GetLevel(), 9);
	}
}
