#include "UITestFixture.h"
#include "Ashenwarden/UI/ColorAssets.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/GameViewportClient.h"

namespace
{
	class FUIManagerRegistryTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (AwTest::HasGameContent())
			{
				CopyContent("Tavik/Table/jsons/GuideQuestInfo.json");
				CopyContent("Tavik/Table/jsons/GuideQuestLoop.json");
			}
			FUITest::SetUp();
		}

		template <typename T>
		T* Make()
		{
			return NewObject<T>(GI());
		}
	};
}

TEST_F(FUIManagerRegistryTest, QuestGuidePassRunsAfterHalfASecondAndShowsTheDeepestCandidates)
{
	// The current guide quest is quest 1 (a stat to train, with a pointer); two pointers answer to
	// it, one does not.
	CopyContent("UI/Common/WS_QuestGuideDepth.json");
	UClass* Class = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/Common/WS_QuestGuideDepth.WS_QuestGuideDepth_C"));
	ASSERT_NE(Class, nullptr);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_NE(PlayerData, nullptr);
	PlayerData->GuideQuest_Set(1, 0, 0);
	ASSERT_NE(PlayerData->GuideQuest_GetCurrent(), nullptr);
	auto Make = [&](int32 Depth, bool bAnswers) {
		UWS_QuestGuideDepth* Pointer = CreateWidget<UWS_QuestGuideDepth>(GI()->GetWorld(), Class);
		Pointer->Depth = Depth;
		if (bAnswers)
		{
			Pointer->AddKind(PlayerData->GuideQuest_GetCurrent()->GuideQuestKind);
		}
		return Pointer;
	};
	UWS_QuestGuideDepth* Shallow = Make(1, true);
	UWS_QuestGuideDepth* Deep = Make(3, true);
	UWS_QuestGuideDepth* Other = Make(0, false);
	ASSERT_TRUE(Shallow && Deep && Other);
	for (UWS_QuestGuideDepth* Pointer : {Shallow, Deep, Other, Shallow})
	{
		UI()->AddWS_QuestGuideDepth(Pointer);
	}
	ASSERT_EQ(UI()->GetWS_QuestGuideDepths().Num(), 3) << "each pointer once (they registered themselves at their making)";

	// Frames of 0.2 s: the pass runs on every third frame (0.6 s > 0.5 s) and counts from 0 again.
	const ESlateVisibility Untouched = ESlateVisibility::SelfHitTestInvisible;
	for (UWS_QuestGuideDepth* Pointer : {Shallow, Deep, Other})
	{
		Pointer->Arrow->SetVisibility(Untouched);
	}
	for (int32 Frame = 1; Frame <= 6; ++Frame)
	{
		UI()->Process(0.2f);
		const bool bPassed = Frame % 3 == 0;
		EXPECT_EQ(Deep->Arrow->GetVisibility() != Untouched, bPassed) << Frame;
		if (bPassed)
		{
			EXPECT_EQ(Deep->Arrow->GetVisibility(), ESlateVisibility::HitTestInvisible) << Frame;
			EXPECT_EQ(Shallow->Arrow->GetVisibility(), ESlateVisibility::Collapsed) << "shallower than the deepest match";
			EXPECT_EQ(Other->Arrow->GetVisibility(), ESlateVisibility::Collapsed) << "not answering to the quest";
			for (UWS_QuestGuideDepth* Pointer : {Shallow, Deep, Other})
			{
				Pointer->Arrow->SetVisibility(Untouched);
			}
		}
	}

	// Removal keeps the order of the rest; a registry without pointers passes without effect.
	UI()->RemoveWS_QuestGuideDepth(Shallow);
	ASSERT_EQ(UI()->GetWS_QuestGuideDepths().Num(), 2);
	EXPECT_EQ(UI()->GetWS_QuestGuideDepths()[0].Get(), Deep);
	EXPECT_EQ(UI()->GetWS_QuestGuideDepths()[1].Get(), Other);
}

TEST_F(FUIManagerRegistryTest, HudSettersForwardOnlyToARegisteredWidget)
{
	UI()->SetAutoOccupation(true); // nothing registered: nothing happens
	EXPECT_EQ(UI()->GetWS_InfoChapter(), nullptr);
	EXPECT_EQ(UI()->GetWS_LimitedTimeProductList(), nullptr);
	UWS_AutoOccupation* Switch = Make<UWS_AutoOccupation>();
	UI()->SetWS_AutoOccupation(Switch);
	for (const bool bOn : {false, true, false})
	{
		UI()->SetAutoOccupation(bOn);
		EXPECT_EQ(Switch->bAuto, bOn);
	}
	UWS_InfoChapter* Chapter = Make<UWS_InfoChapter>();
	UI()->SetWS_InfoChapter(Chapter);
	EXPECT_EQ(UI()->GetWS_InfoChapter(), Chapter);
	EXPECT_EQ(UI()->ContentSelectIndex_.GoldIndex, -1);
	EXPECT_EQ(UI()->ContentSelectIndex_.AwakenStageIndex, -1);

	// Outside an occupation-war stage there is no boss warning.
	EXPECT_EQ(UI()->BossWarning_Start(), nullptr);
	EXPECT_EQ(ViewportNames().Num(), 0);
}

TEST_F(FUIManagerRegistryTest, ScreenSizeAndGoldPositionInUIUnits)
{
	UGameViewportClient* Client = GI()->GetGameViewportClient();
	ASSERT_NE(Client, nullptr);
	const struct
	{
		FIntPoint Size;
		float DPI;
		FVector2D Expected;
		FVector2D GoldAbsolute;
		FVector2D GoldLocal;
	} Cases[] = {
		{FIntPoint(1280, 720), 1.0f, FVector2D(1280.0, 720.0), FVector2D(100.0, 50.0), FVector2D(100.0, 50.0)},
		{FIntPoint(2560, 1440), 2.0f, FVector2D(1280.0, 720.0), FVector2D(300.0, 120.0), FVector2D(150.0, 60.0)},
	};
	for (const auto& Case : Cases)
	{
		Client->ViewportSize = Case.Size;
		Client->DPIScale = Case.DPI;
		EXPECT_EQ(UI()->GetUIScreenSize(), Case.Expected);
		UI()->SetGoldPosition(Case.GoldAbsolute);
		EXPECT_EQ(UI()->InfoView_GoldPosition2D, Case.GoldLocal);
	}
}

TEST_F(FUIManagerRegistryTest, DesignDataWithoutItsAssets)
{
	const char* Letters[] = {"", "D", "C", "B", "A", "S", "SS", "SSS", ""};
	for (int32 Grade = 0; Grade <= 8; ++Grade)
	{
		EXPECT_EQ(UI()->GetGradeText(Grade).ToString(), FString(Letters[Grade])) << Grade;
	}
	EXPECT_EQ(UI()->GetGradeText(-1).ToString(), FString());
	EXPECT_EQ(UI()->RankingColorAsset.Get(), nullptr);
	const FLinearColor White(1.f, 1.f, 1.f, 1.f);
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E1st), White);
	EXPECT_EQ(UI()->GetRankingColor_Text(ERankingBase::E3rd), White);
	EXPECT_EQ(UI()->GetGradeColor_Text(4), White);
	EXPECT_TRUE(UI()->GetRankingColor_ImageAsset(ERankingBase::E2nd).IsNull());

	// With its assets the lookups answer their entries, and white where an entry is missing.
	URankingColorAsset* Ranking = NewObject<URankingColorAsset>(UI());
	const FLinearColor Gold(1.f, 0.78f, 0.2f, 1.f);
	Ranking->ImageColor_.Add(ERankingBase::E1st, Gold);
	UGradeColorAsset* Grades = NewObject<UGradeColorAsset>(UI());
	const FLinearColor Blue(0.2f, 0.5f, 1.f, 1.f);
	Grades->TextColor_.Add(4, Blue);
	UI()->RankingColorAsset = Ranking;
	UI()->GradeColorAsset = Grades;
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E1st), Gold);
	EXPECT_EQ(UI()->GetRankingColor_Img(ERankingBase::E2nd), White);
	EXPECT_EQ(UI()->GetGradeColor_Text(4), Blue);
	EXPECT_EQ(UI()->GetGradeColor_Text(5), White);
}

TEST_F(FUIManagerRegistryTest, PendingSummonRunsOnTheSummonScreenAndItsCallbackOnce)
{
	int32 Ended = 0;
	const FSimpleDelegate End = FSimpleDelegate::CreateLambda([&Ended]() { ++Ended; });
	UData_SummonPrize* Data = Make<UData_SummonPrize>();
	Data->Select_SummonItemKind_ = ESummonItemKind::Weapon;

	UI()->Summon_SetEquipRun();
	EXPECT_FALSE(UI()->isPopupOpen()) << "nothing pending";
	UI()->Summon_SetEquip(2, ESummonKind::WEAPON_30, nullptr, End);
	UI()->Summon_SetEquipRun();
	EXPECT_FALSE(UI()->isPopupOpen()) << "no record";

	UI()->Summon_SetEquip(2, ESummonKind::WEAPON_30, Data, End);
	UI()->Summon_SetEquipRun();
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI()->GetPopupWidgetByName(FName("WL_SummonEquip")));
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->SummonData.Get(), Data);
	EXPECT_EQ(Screen->RunItemKind, ESummonItemKind::Weapon);
	EXPECT_EQ(Screen->RunKind, ESummonKind::WEAPON_30);
	EXPECT_EQ(UI()->GetPendingSummonKind(), ESummonKind::None);
	EXPECT_EQ(UI()->Summon_GetKind_RefreshButton(), ESummonKind::WEAPON_30);
	UI()->Summon_SetEquipRun();
	EXPECT_EQ(Screen->RunCount, 1) << "the summon ran once";

	// A second summon on the open screen reuses it; the callback still runs once on close.
	UI()->Summon_SetEquip(0, ESummonKind::WEAPON_90, Data, End);
	UI()->Summon_SetEquipRun();
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName("WL_SummonEquip")), Screen);
	EXPECT_EQ(Screen->RunCount, 2);
	EXPECT_EQ(Screen->RunKind, ESummonKind::WEAPON_90);
	ASSERT_NE(Screen->Button_Close.Get(), nullptr);
	ASSERT_TRUE(Screen->Button_Close->Click());
	EXPECT_EQ(Ended, 1);
	EXPECT_FALSE(UI()->isPopupOpen());
	UI()->Summon_ResetKind_RefreshButton();
	EXPECT_EQ(UI()->Summon_GetKind_RefreshButton(), ESummonKind::None);
}

TEST_F(FUIManagerRegistryTest, SummonResultRowsAndPooledBoxes)
{
	for (int32 Type : {0, 4, -1})
	{
		EXPECT_EQ(UI()->Summon_RSlot_FindOrAdd(Type, 0), nullptr) << Type;
	}
	for (int32 Type : {1, 2, 3})
	{
		UWS_RSlot* First = UI()->Summon_RSlot_FindOrAdd(Type, 5);
		UWS_RSlot* Second = UI()->Summon_RSlot_FindOrAdd(Type, 5);
		ASSERT_TRUE(First && Second) << Type;
		EXPECT_NE(First, Second) << "a new row on every call";
		EXPECT_FALSE(First->IsInViewport());
	}
	UWS_ObjectRBox* Box = UI()->Summon_ObjectRBox_FindOrAdd(3);
	ASSERT_NE(Box, nullptr);
	EXPECT_EQ(Box->InitCount, 0);
	EXPECT_EQ(UI()->Summon_ObjectRBox_FindOrAdd(3), Box);
	EXPECT_EQ(Box->InitCount, 1) << "re-initialised when handed out again";
	EXPECT_NE(UI()->Summon_ObjectRBox_FindOrAdd(4), Box);
	EXPECT_FALSE(Box->IsInViewport());
}
