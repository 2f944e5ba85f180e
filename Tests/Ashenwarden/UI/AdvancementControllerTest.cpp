// The class advancement controller over the sample ladder: the states by level and occupied stage,
// the list built once, the texts, and the red dot that asks the controller.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"

namespace
{
	using S = EAdvancementStat;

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
		const int32 Step4Opens = Controller->FindDataAdvancement(4)->GetAdvancementInfoRow()->OpenStage;
		struct FCase
		{
			int32 Level;
			int32 Occupied;
			int32 Step;
			S State;
		};
		const FCase Cases[] = {
			{3, Step4Opens, 1, S::Default},
			{3, Step4Opens, 2, S::Finish},
			{3, Step4Opens, 3, S::Finish},
			{3, Step4Opens, 4, S::Challenge},
			{3, Step4Opens - 1, 4, S::DisableChallenge},
			{3, Step4Opens, 5, S::Wait},
			{3, Step4Opens, 10, S::Wait},
			{0, 100000, 2, S::Challenge},
			{0, 0, 2, S::DisableChallenge},
			{0, 100000, 1, S::Default},
		};
		for (const FCase& Case : Cases)
		{
			SetLevel(Case.Level, Case.Occupied);
			UData_Advancement* Data = Controller->FindDataAdvancement(Case.Step);
			ASSERT_NE(Data, nullptr) << Case.Step;
			EXPECT_EQ(Data->GetState(), Case.State) << "level " << Case.Level << " occupied " << Case.Occupied << " step " << Case.Step;
			EXPECT_EQ(PlayerData->Advancement_GetLevel(), Case.Level) << "asking for a state changes no stored level";
		}
	}

	TEST_F(AdvancementControllerTest, TheListIsBuiltOnceFromTheLevelAtTheFirstAsk)
	{
		SetLevel(3, 0);
		UCtrl_Advancement* Controller = Build();
		ASSERT_NE(Controller, nullptr);
		const TArray<int32> Ids = ListIds(Controller);
		ASSERT_GE(Ids.Num(), 8);
		EXPECT_EQ(Ids[0], 3);
		EXPECT_EQ(Ids[7], 10);
		EXPECT_EQ(Controller->GetCurrentAdvancement()->GetID(), 3);

		SetLevel(5, 0);
		EXPECT_EQ(ListIds(Controller), Ids) << "not rebuilt";
		for (int32 Step : {3, 4, 5})
		{
			EXPECT_EQ(Controller->FindDataAdvancement(Step)->GetState(), S::Finish) << Step;
		}
		SetLevel(0, 0);
		EXPECT_EQ(Controller->GetCurrentAdvancement(), nullptr) << "no step 0";
		EXPECT_EQ(Controller->FindDataAdvancement(-7), nullptr);
	}

	TEST_F(AdvancementControllerTest, AReplacedStepKeepsItsPlaceAndTheOldRecordStaysUsable)
	{
		UCtrl_Advancement* Controller = NewObject<UCtrl_Advancement>(Client);
		const UTableManager* Tables = UTableManager::_Instance.Get();
		UData_Advancement* First = NewObject<UData_Advancement>(Client);
		First->SetData(Tables->AdvancementsInfo_Find(2));
		UData_Advancement* Other = NewObject<UData_Advancement>(Client);
		Other->SetData(Tables->AdvancementsInfo_Find(3));
		UData_Advancement* Again = NewObject<UData_Advancement>(Client);
		Again->SetData(Tables->AdvancementsInfo_Find(2));
		for (UData_Advancement* Data : {First, Other, Again, static_cast<UData_Advancement*>(nullptr)})
		{
			Controller->AddDataAdvancement(Data);
		}
		SetLevel(1, 0);
		EXPECT_EQ(ListIds(Controller), (TArray<int32>{2, 3}));
		EXPECT_EQ(Controller->FindDataAdvancement(2), Again);
		EXPECT_EQ(First->GetID(), 2) << "the replaced record still answers";
	}

	TEST_F(AdvancementControllerTest, TextsOfARowAndTheNeutralAnswersWithoutOne)
	{
		FAdvancementInfoRow Row;
		Row.nID = 7;
		Row.OpenStage = 1205;
		Row.Value = 3;
		UData_Advancement* Data = NewObject<UData_Advancement>(Client);
		Data->SetData(&Row);
		const FString Step = UStringMgr::GetStringShort(TEXT("Step")).ToString();
		const FString Occupation = UStringMgr::GetStringMenu(TEXT("Occupation")).ToString();
		EXPECT_EQ(Data->GetFTextName(true).ToString(), FString::Printf(TEXT("7 %s[12-5 %s]"), *Step, *Occupation));
		EXPECT_EQ(Data->GetFTextName(false).ToString(), FString::Printf(TEXT("7 %s"), *Step));
		EXPECT_EQ(Data->GetFTextAttrValue().ToString(), FString::Printf(TEXT("%s x3, %s x3"), *UStringMgr::GetStringShort(TEXT("AttackPower")).ToString(),
															  *UStringMgr::GetStringShort(TEXT("HP")).ToString()));
		Row.OpenStage = 0;
		EXPECT_EQ(Data->GetFTextName(true).ToString(), FString::Printf(TEXT("7 %s"), *Step));
		EXPECT_TRUE(Data->GetUPaperSprite().IsNull()) << "no sprite path";

		UData_Advancement* Bare = NewObject<UData_Advancement>(Client);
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
		SetLevel(1, Step2Opens - 1);
		EXPECT_FALSE(PlayerData->Advancement_Challenge_CheckIndicate()) << "the next step is not open";
		SetLevel(1, Step2Opens);
		EXPECT_TRUE(PlayerData->Advancement_Challenge_CheckIndicate());
		const TArray<UData_Advancement*> List = Controller->GetDataAdvancementAll();
		SetLevel(List.Last()->GetID(), 1000000);
		EXPECT_FALSE(PlayerData->Advancement_Challenge_CheckIndicate()) << "the ladder's top: nothing above it in the list";
	}
}
