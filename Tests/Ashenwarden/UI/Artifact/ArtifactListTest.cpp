// The bag's artifact page on the pooled list: the rows' two modes (level up, sell) with their
// counts, colours, labels and prices, the lock, the chance; the confirmation that levels up the
// artifact pressed even after the row was given another one; the sale that keeps the copies until
// the server reports it; level up all from the bag; and the answers' readers.
#include "Ashenwarden/UI/Bag/BagTestFixture.h"

#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/Artifact/WS_ArtifactList.h"
#include "Ashenwarden/UI/Artifact/WS_ArtifactListBar.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Engine/Json/JsonObject.h"

class UArtifactTestProxy : public UQVTestRecordingProxy
{
	AW_CLASS(UArtifactTestProxy, UQVTestRecordingProxy)

public:
	FNetMsgContainer Last;

	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		Last = Container;
		return UQVTestRecordingProxy::OnExecuteRequest(Container);
	}
	void Answer(int32 Result, const TCHAR* Field, const TCHAR* Value)
	{
		TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
		if (Field)
		{
			Payload->SetStringField(Field, FString(Value));
		}
		Last.ResponseHandler.ExecuteIfBound(Result, Payload, Last.Callback);
	}
};

namespace
{
	constexpr int32 First = 45001;   // top level 50
	constexpr int32 Second = 45002;  // top level 60

	class FArtifactListTest : public FBagTest
	{
	protected:
		void SetUp() override
		{
			if (AwTest::HasGameContent())
			{
				for (const char* Path : {"UI/MainMenu/Artifact/WS_ArtifactList.json", "UI/MainMenu/Artifact/WS_ArtifactListBar.json",
						 "UI/MainMenu/Making/WS_Making.json", "UI/MainMenu/Making/WS_MakingListBar.json", "UI/MainMenu/Making/WS_ItemViewBox.json",
						 "Tavik/Table/jsons/ArtifactsInfo.json", "StringTables/MenuStrings.csv", "StringTables/MessageBoxStrings.csv",
						 "StringTables/ShortStrings.csv", "StringTables/ArtifactExpStrings.csv"})
				{
					CopyContent(Path);
				}
				for (const auto& Entry : std::filesystem::directory_iterator(AwTest::GameContentDir() / "Tavik/UI/Icon/Artifact"))
				{
					CopyContent("Tavik/UI/Icon/Artifact/" + Entry.path().filename().string());
				}
			}
			FBagTest::SetUp();
			if (IsSkipped())
			{
				return;
			}
			Proxy = InstallTestProxy<UArtifactTestProxy>();
			ASSERT_NE(Proxy, nullptr);
			SetStage(1001);
		}

		static void Own(int32 ID, int32 Level, int32 Copies)
		{
			FArtifactInfo& Info = Record().ArtifactInfos_.FindOrAdd(ID);
			Info.ArtifactID = ID;
			Info.Level = Level;
			Info.Count = Copies;
		}
		static UData_Artifact* Artifact(int32 ID) { return Client().CtrlArtifact->FindArtifact(ID); }
		UWS_ArtifactListBar* MakeRow(int32 ID)
		{
			UWS_ArtifactListBar* Row = CreateWidget<UWS_ArtifactListBar>(Harness.GetWorld());
			if (Row)
			{
				Row->AddToViewport(0);
				Harness.RunFrames(1);
				Row->NativeOnListItemObjectSet(Artifact(ID));
			}
			return Row;
		}
		static bool Grey(const UWS_BtnTypeC* Button)
		{
			return Button->img_Back->ColorAndOpacity == UUICommonDef::GetMenuColor(EMenuColor::Gray);
		}
		static UMessageBoxWidget* OpenBox() { return UMessageBoxWidget::IsOpen() ? UMessageBoxWidget::s_Instance.Get() : nullptr; }
		int32 Sent(int32 Action) const { return Proxy->CountSent(Action); }

		UArtifactTestProxy* Proxy = nullptr;
	};
}

// The row's modes: below the top level (or without copies) the level-up button with held over 1,
// active only with a copy and an open content; at the top level with copies the sell button.
TEST_F(FArtifactListTest, RowsShowLevelUpOrSellByLevelAndCopies)
{
	const struct
	{
		const char* Name;
		int32 Level, Copies, Stage;
		bool bSell, bGrey, bLocked;
		const char* Count;   // the level-up button's held/needed
		const char* Label;   // the sell button's label
		int64 Price;
		const char* Chance;
	} Cases[] = {
		{"no copies", 3, 0, 1001, false, true, false, "0/1", "", 0, " : 97.00%"},
		{"three copies", 3, 3, 1001, false, false, false, "3/1", "", 0, " : 97.00%"},
		{"top level, no copies", 50, 0, 1001, false, true, false, "0/1", "", 0, " : 50.00%"},
		{"top level, four copies", 50, 4, 1001, true, false, false, "", "Sell (4)", 2000, " : 50.00%"},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		SetStage(C.Stage);
		Own(First, C.Level, C.Copies);
		UWS_ArtifactListBar* Row = MakeRow(First);
		ASSERT_NE(Row, nullptr);
		EXPECT_EQ(Row->WS_BtnSale->IsVisible(), C.bSell);
		EXPECT_EQ(Row->ws_BtnTypeC->IsVisible(), !C.bSell);
		EXPECT_EQ(Row->Overlay_Black->IsVisible(), C.bLocked);
		EXPECT_EQ(Row->txt_Exp2_1->GetText().ToString().GetStd(), C.Chance);
		if (C.bSell)
		{
			EXPECT_EQ(Row->WS_BtnSale->txt_tName->GetText().ToString().GetStd(), C.Label);
			EXPECT_EQ(Row->WS_BtnSale->NeedCoinCount.ToInt64Saturated(), C.Price);
		}
		else
		{
			EXPECT_EQ(FString::Printf(TEXT("%lld/%lld"), (long long)Row->ws_BtnTypeC->HaveCount, (long long)Row->ws_BtnTypeC->NeedCount).GetStd(), C.Count);
			EXPECT_EQ(Grey(Row->ws_BtnTypeC), C.bGrey);
		}
		EXPECT_EQ(Row->WS_QuestGuideDepth->ArtifactID_, C.Copies >= 1 ? First : -1);
		Row->RemoveFromParent();
	}
}

// A press without a copy (or on a closed artifact) asks nothing; with one it asks, Cancel sends
// nothing; OK sends the artifact pressed even when the reused row shows another one by then.
TEST_F(FArtifactListTest, TheConfirmationLevelsUpTheArtifactPressed)
{
	Own(First, 3, 0);
	Own(Second, 5, 2);
	UWS_ArtifactListBar* Row = MakeRow(First);
	ASSERT_NE(Row, nullptr);
	Row->Btn_Clicked(0);
	EXPECT_EQ(OpenBox(), nullptr);

	Own(First, 3, 2);
	Row->UpdateData();
	Row->Btn_Clicked(0);
	Harness.RunFrames(1);
	UMessageBoxWidget* Box = OpenBox();
	ASSERT_NE(Box, nullptr);
	ASSERT_TRUE(Box->Button_Cancel->Click());
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Sent(EServerAction::LevelUpArtifact), 0);

	Row->Btn_Clicked(0);
	Harness.RunFrames(1);
	Box = OpenBox();
	ASSERT_NE(Box, nullptr);
	Row->NativeOnListItemObjectSet(Artifact(Second));  // the list reused the row meanwhile
	ASSERT_TRUE(Box->Button_Ok->Click());
	Harness.AdvanceSeconds(0.5);
	ASSERT_EQ(Sent(EServerAction::LevelUpArtifact), 1);
	EXPECT_NE(Proxy->SentJson.Last().Find(TEXT("45001")), INDEX_NONE) << *Proxy->SentJson.Last();
	EXPECT_EQ(Proxy->SentJson.Last().Find(TEXT("45002")), INDEX_NONE);

	// The answer sets the level and copies it names and redraws the row.
	Proxy->Answer(0, TEXT("artifacts"), TEXT("45001:0:5"));
	EXPECT_EQ(PlayerData().Artifact_GetLevel(First), 5);
	EXPECT_EQ(PlayerData().Artifact_GetCount(First), 0);
}

// The sale keeps the copies until the server reports it: a refusal, a failure or a garbled count
// changes nothing; a good answer pays the sapphires and clears the copies.
TEST_F(FArtifactListTest, ASaleTakesTheCopiesOnlyWhenTheServerMadeIt)
{
	const struct
	{
		const char* Name;
		int32 Result;
		const TCHAR* Count;
		int32 CopiesAfter;
		int64 SapphiresAfter;
	} Cases[] = {
		{"failed", 1, TEXT("2000"), 4, 100},
		{"garbled count", 0, TEXT("20x0"), 4, 100},
		{"negative count", 0, TEXT("-5"), 4, 100},
		{"empty count", 0, TEXT(""), 4, 100},
		{"sold", 0, TEXT("2000"), 0, 2100},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Own(First, 50, 4);
		ASSERT_TRUE(PlayerData().Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(int64(100)), TEXT("test")));
		UWS_ArtifactListBar* Row = MakeRow(First);
		ASSERT_NE(Row, nullptr);
		ASSERT_TRUE(Row->IsSellMode());
		const int32 Before = Sent(EServerAction::SellArtifact);
		Row->Sell_Clicked(0);
		ASSERT_EQ(Sent(EServerAction::SellArtifact), Before + 1);
		EXPECT_EQ(PlayerData().Artifact_GetCount(First), 4) << "nothing is taken before the answer";
		Proxy->Answer(C.Result, TEXT("count"), C.Count);
		EXPECT_EQ(PlayerData().Artifact_GetCount(First), C.CopiesAfter);
		EXPECT_EQ(PlayerData().Money_GetSaturated(EMoneyKind::SAPPHIRE), C.SapphiresAfter);
		EXPECT_EQ(Row->IsSellMode(), C.CopiesAfter > 0);
		Row->RemoveFromParent();
	}
}

// The "artifacts" reader applies whole, known, non-negative entries and skips the rest.
TEST_F(FArtifactListTest, TheLevelUpAnswerAppliesOnlyWellFormedEntries)
{
	const struct
	{
		const TCHAR* Artifacts;
		int32 Level, Copies;
	} Cases[] = {
		{TEXT("45001:2:7"), 7, 2}, {TEXT("45001:9"), 9, 0}, {TEXT("45001:-1:7"), 3, 1}, {TEXT("45001:2:7x"), 3, 1},
		{TEXT("99999:2:7"), 3, 1}, {TEXT("45001:2:7:1"), 3, 1}, {TEXT(""), 3, 1}, {TEXT(" 45001:2:7"), 3, 1},
	};
	UServerMgr* Server = UServerMgr::_Instance.Get();
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(*FString(C.Artifacts));
		Own(First, 3, 1);
		Server->send_LevelUpArtifact(First, FServerResponseDelegate());
		Proxy->Answer(0, TEXT("artifacts"), C.Artifacts);
		EXPECT_EQ(Record().ArtifactInfos_.FindRef(First).Level, C.Level);
		EXPECT_EQ(Record().ArtifactInfos_.FindRef(First).Count, C.Copies);
	}
}

// The page lists every artifact of the game; the bag's all-button on the artifact tab sends level
// up all only while some artifact holds a copy to apply, and its answer redraws the page.
TEST_F(FArtifactListTest, TheBagListsEveryArtifactAndLevelsThemAllUp)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Inventory, int32(EBagTab::Artifact));
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	ASSERT_NE(Bag->ws_ArtifactList, nullptr);
	EXPECT_EQ(Bag->ws_ArtifactList->ListView_Artifacts->GetNumItems(), Client().CtrlArtifact->GetData_Artifacts().Num());
	EXPECT_GE(Bag->ws_ArtifactList->ListView_Artifacts->GetNumItems(), 7);
	Bag->ButtonAll_Clicked(0);
	EXPECT_EQ(Sent(EServerAction::LevelUpAllArtifact), 0);
	Own(Second, 5, 2);
	Bag->ButtonAll_Clicked(0);
	ASSERT_EQ(Sent(EServerAction::LevelUpAllArtifact), 1);
	Proxy->Answer(0, TEXT("artifacts"), TEXT("45002:0:7,junk"));
	EXPECT_EQ(PlayerData().Artifact_GetLevel(Second), 7);
	UUICommonDef::SetTapCursor(EMainMenuName::Inventory, 0);
}
