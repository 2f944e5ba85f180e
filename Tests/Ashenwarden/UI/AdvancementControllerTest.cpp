// The class advancement controller over the sample ladder: the states by level and occupied stage,
// the list built once, the texts, and the red dot that asks the controller (the kept answer against
// one worked out afresh).
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"

#include <functional>

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"

namespace
{
	using S = EAdvancementStat;

	// Fixture for the advancement controller. SetUp does not create the UI data; a test calls
	// Build when it wants the controller, so it can set the level first or look at the player data
	// without a controller.
	class AdvancementControllerTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
			Scope.emplace(FClientDataControllers::Get());
		}
		void TearDown() override
		{
			Scope.reset();
			PlayerDataTest::TearDown();
		}
		// Sets the two inputs a step's state is worked out from. The level is stored as given,
		// even 0 or below, and the occupied stage goes straight into the record.
		void SetLevel(int32 Level, int32 Occupied)
		{
			PlayerData->Advancement_SetLevel(Level);
			PlayerData->GetGameData().ContentInfo_.OccupationStageID = Occupied;
		}
		UCtrl_Advancement* Build()
		{
			Client->InitUIData();
			return Client->CtrlAdvancement.Get();
		}
		// The first call on a controller builds its list from the level of that moment, so a test
		// must set the level before it.
		TArray<int32> ListIds(UCtrl_Advancement* Controller)
		{
			TArray<int32> Ids;
			for (UData_Advancement* Data : Controller->GetDataAdvancementAll())
			{
				Ids.Add(Data->GetID());
			}
			return Ids;
		}
		std::optional<TScopedQVServices<IQVClientDataUI>> Scope;
	};

	TEST_F(AdvancementControllerTest, StatesFollowTheLevelAndTheOccupiedStage)
	{
		UCtrl_Advancement* Controller = Build();
		ASSERT_NE(Controller, nullptr);
		// Taken from the table so the cases can sit exactly on the opening stage and one below it,
		// whatever the sample content says.
		const int32 Step4Opens = Controller->FindDataAdvancement(4)->GetAdvancementInfoRow()->OpenStage;
		struct FCase
		{
			int32 Level;
			int32 Occupied;
			int32 Step;
			S State;
			int32 LevelAfter;
		};
		// Asked of any step but the first, a level below 1 is raised to 1 in the player data.
		const FCase Cases[] = {
			{3, Step4Opens, 1, S::Default, 3},
			{3, Step4Opens, 2, S::Finish, 3},
			{3, Step4Opens, 3, S::Finish, 3},
			{3, Step4Opens, 4, S::Challenge, 3},
			{3, Step4Opens - 1, 4, S::DisableChallenge, 3},
			{3, Step4Opens, 5, S::Wait, 3},
			{3, Step4Opens, 10, S::Wait, 3},
			{0, 100000, 2, S::Challenge, 1},
			{0, 0, 2, S::DisableChallenge, 1},
			{-4, 100000, 3, S::Wait, 1},
			{0, 100000, 1, S::Default, 0},
		};
		// At level 3, steps 2 and 3 are finished, step 4 is the next and depends on the stage, and
		// step 5 waits. Level 0 asked of step 2 is first raised to 1, which makes step 2 the next
		// one. Step 1 answers Default and leaves the level alone.
		for (const FCase& Case : Cases)
		{
			// Asking for a state can write the level, so both inputs are set anew for each case.
			SetLevel(Case.Level, Case.Occupied);
			UData_Advancement* Data = Controller->FindDataAdvancement(Case.Step);
			ASSERT_NE(Data, nullptr) << Case.Step;
			EXPECT_EQ(Data->GetState(), Case.State) << "level " << Case.Level << " occupied " << Case.Occupied << " step " << Case.Step;
			// Must come after GetState, since that call is what raises the level.
			EXPECT_EQ(PlayerData->Advancement_GetLevel(), Case.LevelAfter) << "level " << Case.Level << " step " << Case.Step;
		}
	}

	TEST_F(AdvancementControllerTest, TheListIsBuiltOnceFromTheLevelAtTheFirstAsk)
	{
		SetLevel(3, 0);
		UCtrl_Advancement* Controller = Build();
		ASSERT_NE(Controller, nullptr);
		const TArray<int32> Ids = ListIds(Controller);
		// Guards the read of index 7. The list starts at the current step 3, so index 7 holds step
		// 3 + 7 = 10.
		ASSERT_GE(Ids.Num(), 8);
		EXPECT_EQ(Ids[0], 3);
		EXPECT_EQ(Ids[7], 10);
		EXPECT_EQ(Controller->GetCurrentAdvancement()->GetID(), 3);

		SetLevel(5, 0);
		// The list keeps its start at step 3 although the level is now 5, while the states below
		// are worked out from the level at each ask.
		EXPECT_EQ(ListIds(Controller), Ids) << "not rebuilt";
		for (int32 Step : {3, 4, 5})
		{
			EXPECT_EQ(Controller->FindDataAdvancement(Step)->GetState(), S::Finish) << Step;
		}
		SetLevel(0, 0);
		// The current step is looked up by the live level, not taken from the front of the list,
		// so level 0 finds nothing.
		EXPECT_EQ(Controller->GetCurrentAdvancement(), nullptr) << "no step 0";
		EXPECT_EQ(Controller->FindDataAdvancement(-7), nullptr);
	}

	TEST_F(AdvancementControllerTest, AReplacedStepKeepsItsPlaceAndTheOldRecordStaysUsable)
	{
		// Made directly instead of through Build, so it holds only the records added below.
		UCtrl_Advancement* Controller = NewObject<UCtrl_Advancement>(Client);
		const UTableManager* Tables = UTableManager::_Instance.Get();
		UData_Advancement* First = NewObject<UData_Advancement>(Client);
		First->SetData(Tables->AdvancementsInfo_Find(2));
		UData_Advancement* Other = NewObject<UData_Advancement>(Client);
		Other->SetData(Tables->AdvancementsInfo_Find(3));
		UData_Advancement* Again = NewObject<UData_Advancement>(Client);
		Again->SetData(Tables->AdvancementsInfo_Find(2));
		// The null entry shows that adding nothing is ignored. The cast is needed because a braced
		// list in a range loop must have a single element type.
		for (UData_Advancement* Data : {First, Other, Again, static_cast<UData_Advancement*>(nullptr)})
		{
			Controller->AddDataAdvancement(Data);
		}
		SetLevel(1, 0);
		// Step 2 stays in front of step 3: adding a second record for a step swaps the record but
		// not its position.
		EXPECT_EQ(ListIds(Controller), (TArray<int32>{2, 3}));
		EXPECT_EQ(Controller->FindDataAdvancement(2), Again);
		EXPECT_EQ(First->GetID(), 2) << "the replaced record still answers";
	}

	TEST_F(AdvancementControllerTest, TextsOfARowAndTheNeutralAnswersWithoutOne)
	{
		FAdvancementInfoRow Row;
		Row.nID = 7;
		// Shown as "12-5": 1205 / 100 = 12 and 1205 % 100 = 5.
		Row.OpenStage = 1205;
		Row.Value = 3;
		UData_Advancement* Data = NewObject<UData_Advancement>(Client);
		// The record keeps a pointer to the row and does not copy it, so the row must outlive its
		// use here, and the edit of OpenStage further down shows in the next text.
		Data->SetData(&Row);
		// The sample strings: short "Step" after the number, menu "Occupation" inside the bracket.
		EXPECT_EQ(Data->GetFTextName(true).ToString(), FString("7 Step[12-5 Occupation]"));
		EXPECT_EQ(Data->GetFTextName(false).ToString(), FString("7 Step"));
		EXPECT_EQ(Data->GetFTextAttrValue().ToString(), FString::Printf(TEXT("%s x3, %s x3"), *UStringMgr::GetStringShort(TEXT("AttackPower")).ToString(),
															  *UStringMgr::GetStringShort(TEXT("HP")).ToString()));
		// Stage 0 means no stage is required, so the bracket is left out even when it is asked
		// for.
		Row.OpenStage = 0;
		EXPECT_EQ(Data->GetFTextName(true).ToString(), FString("7 Step"));
		EXPECT_TRUE(Data->GetUPaperSprite().IsNull()) << "no sprite path";

		UData_Advancement* Bare = NewObject<UData_Advancement>(Client);
		// A record without a row must answer with state None and empty texts instead of reading
		// through the null pointer.
		Bare->SetData(nullptr);
		EXPECT_EQ(Bare->GetState(), S::None);
		EXPECT_TRUE(Bare->GetFTextName(true).IsEmpty());
		EXPECT_TRUE(Bare->GetFTextAttrValue().IsEmpty());
		EXPECT_TRUE(Bare->GetUPaperSprite().IsNull());
	}

	TEST_F(AdvancementControllerTest, TheRedDotAsksTheControllerForAStepToChallenge)
	{
		EXPECT_FALSE(PlayerData->Advancement_Challenge_CheckIndicate()) << "no controller yet";
		UCtrl_Advancement* Controller = Build();
		ASSERT_NE(Controller, nullptr);
		const int32 Step2Opens = Controller->FindDataAdvancement(2)->GetAdvancementInfoRow()->OpenStage;
		// One stage short, then exactly on the opening stage: the dot needs the next step to be
		// challengeable, not merely to exist.
		SetLevel(1, Step2Opens - 1);
		EXPECT_FALSE(PlayerData->Advancement_Challenge_CheckIndicate()) << "the next step is not open";
		SetLevel(1, Step2Opens);
		EXPECT_TRUE(PlayerData->Advancement_Challenge_CheckIndicate());
		const TArray<UData_Advancement*> List = Controller->GetDataAdvancementAll();
		// With the level on the last listed step and a stage far beyond the ladder, only the
		// missing next step can keep the dot off.
		SetLevel(List.Last()->GetID(), 1000000);
		EXPECT_FALSE(PlayerData->Advancement_Challenge_CheckIndicate()) << "the ladder's top: nothing above it in the list";
	}

	// Every red-dot flag after a sweep, in key order.
	TArray<uint8> Sweep(UQVPlayerDataManager& PlayerData)
	{
		// The flags are refreshed first and then read. Flags are added from key 0 upwards, so an
		// index into the result is the key itself.
		PlayerData.Indicate_CheckAll();
		TArray<uint8> Flags;
		for (int32 Key = 0; Key < int32(EIndicateMenuKind::MaxCount); ++Key)
		{
			Flags.Add(PlayerData.Indicate_On(EIndicateMenuKind(Key)) ? 1 : 0);
		}
		return Flags;
	}

	// The controller keeps its challenge between sweeps; after every kind of change a run makes, the
	// sweep gives the dots of a sweep with a controller that never answered before (the same records
	// registered anew).
	TEST_F(AdvancementControllerTest, TheKeptChallengeGivesTheDotsOfAFreshSweepAfterEveryChange)
	{
		UCtrl_Advancement* Live = Build();
		ASSERT_NE(Live, nullptr);
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const auto OpensAt = [&](int32 Step) { return Live->FindDataAdvancement(Step)->GetAdvancementInfoRow()->OpenStage; };
		// The row is edited in place through the const table, so the test has to put the value
		// back itself before it ends.
		FAdvancementInfoRow* Step3 = const_cast<FAdvancementInfoRow*>(Tables->AdvancementsInfo_Find(3));
		ASSERT_NE(Step3, nullptr);
		const int32 Step3Opens = Step3->OpenStage;
		// Stays valid through the change that replaces the record, because that assigns into the
		// same object.
		FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;
		SetLevel(1, OpensAt(2) - 1);
		struct FChange
		{
			const char* What;
			std::function<void()> Make;
		};
		// The changes build on each other and their order matters. The player begins one stage
		// short of step 2; clearing step 2 gives level 2, which makes step 3 the next one for the
		// row edits.
		const FChange Changes[] = {
			{"a new player", [] {}},
			{"play: the occupied stage reaches step 2", [&] { Content.OccupationStageID = OpensAt(2); }},
			{"a level up", [&] { PlayerData->AddExp(FBigInteger(int64(1) << 40), false); }},
			{"items: a dungeon ticket", [&] { PlayerData->Item_AddCount(6015, QVUnitCount(int64(1)), TEXT("test")); }},
			{"step 2 cleared", [&] { PlayerData->Advancement_AdLevel(1); }},
			{"play on to step 3", [&] { Content.OccupationStageID = Step3Opens; }},
			{"step 3's row edited in place", [&] {
				 Step3->OpenStage = Step3Opens + 1;
				 // Writing through the pointer gives no signal by itself, so the edit is announced
				 // here for answers kept from the old row.
				 UQVTableBase::NoteRowsChanged();
			 }},
			{"the row back", [&] {
				 Step3->OpenStage = Step3Opens;
				 UQVTableBase::NoteRowsChanged();
			 }},
			{"the record replaced by the server's, three steps on", [&] {
				 FGameData Record = PlayerData->GetGameData();
				 Record.ContentInfo_.AdvancementLevel = 5;
				 Record.ContentInfo_.OccupationStageID = 1000000;
				 // The whole record is assigned at once without the level setter, so a kept answer
				 // cannot depend on that setter having been called.
				 PlayerData->GetGameData() = Record;
			 }},
			{"a level below the first step", [&] { SetLevel(0, 1000000); }},
			{"the top of the ladder", [&] { SetLevel(Live->GetDataAdvancementAll().Last()->GetID(), 1000000); }},
		};
		int32 Lit = 0;
		for (const FChange& Change : Changes)
		{
			Change.Make();
			const TArray<uint8> Kept = Sweep(*PlayerData);
			UCtrl_Advancement* Fresh = NewObject<UCtrl_Advancement>(Client);
			for (const auto& Pair : Live->GetMap())
			{
				// The fresh controller shares the live one's record objects, so the two first
				// challenges can be compared as pointers.
				Fresh->AddDataAdvancement(Pair.Value.Get());
			}
			EXPECT_EQ(Live->FindFirstChallenge(), Fresh->FindFirstChallenge()) << Change.What;
			// The sweep asks whichever controller the client holds, so the fresh one is put in for
			// one sweep and the live one restored for the next change.
			Client->CtrlAdvancement = Fresh;
			const TArray<uint8> Afresh = Sweep(*PlayerData);
			Client->CtrlAdvancement = Live;
			for (int32 Key = 0; Key < Kept.Num(); ++Key)
			{
				EXPECT_EQ(Kept[Key], Afresh[Key]) << Change.What << ": key " << *EnumToString(EIndicateMenuKind(Key));
			}
			Lit += Kept[int32(EIndicateMenuKind::Character_Advancement_Challenge)];
		}
		// The loop only uses checks that carry on after a failure, so this restore is reached even
		// when a comparison fails.
		Step3->OpenStage = Step3Opens;
		UQVTableBase::NoteRowsChanged();
		// Without these two bounds the comparison could pass with a dot that never changed. The
		// first change leaves it off and reaching step 2 turns it on.
		EXPECT_GT(Lit, 0) << "the challenge dot came on along the way";
		EXPECT_LT(Lit, int32(std::size(Changes))) << "and went off";
	}
}
