// The ranking screen, its two reward popups and the other player's profile on the UI fixture: the
// tabs with their remembered cursor and the once-a-minute list request, the lines (rank, medal,
// score, tier, reward), the own line, the pooled list refilled in place, a line opening a profile,
// the reward popups' line and take-reward request, and the profile's lists.
#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/Data_RankingReward.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Class/WS_SkillBox_R_ListBar.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/MainMenu/Ranking/WL_OtherPlayerInfo.h"
#include "Ashenwarden/UI/MainMenu/Ranking/WL_Ranking.h"
#include "Ashenwarden/UI/MainMenu/Ranking/WL_RankingReward.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

class URankingTestProxy : public UQVTestRecordingProxy
{
	AW_CLASS(URankingTestProxy, UQVTestRecordingProxy)

public:
	TArray<FNetMsgContainer> Pending;

	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		Pending.Add(Container);
		return UQVTestRecordingProxy::OnExecuteRequest(Container);
	}
	// Answers the oldest request still waiting.
	void Answer(int32 Result, const TSharedPtr<FJsonObject>& Payload)
	{
		ASSERT_GT(Pending.Num(), 0);
		FNetMsgContainer Request = Pending[0];
		Pending.RemoveAt(0);
		Request.ResponseHandler.ExecuteIfBound(Result, Payload, Request.Callback);
	}
	TSharedPtr<FJsonObject> LastBody() const
	{
		TSharedPtr<FJsonObject> Body;
		if (SentJson.Num() > 0)
		{
			FJsonSerializer::DeserializeObject(SentJson.Last(), Body);
		}
		return Body;
	}
};

namespace
{
	constexpr EMainMenuName RankingKey = EMainMenuName::Ranking;

	class FRankingScreenTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/MainMenu/Ranking/WL_Ranking.json", "UI/MainMenu/Ranking/WS_TabRankingTier.json",
					 "UI/MainMenu/Ranking/WS_RankingListBar.json", "UI/MainMenu/Ranking/WS_TabRankingReward.json",
					 "UI/MainMenu/Ranking/WS_RankingRewardListBar.json", "UI/MainMenu/Battle/PVP/WL_RankingPVPReward.json",
					 "UI/MainMenu/Battle/World/WL_RankingWorldBossReward.json", "UI/MainMenu/Popup/WL_OtherPlayerInfo.json",
					 "UI/MainMenu/Popup/WS_SimplePlayerInfo.json", "UI/MainMenu/Popup/WS_OtherPlayerItemSlot.json",
					 "UI/MainMenu/Class/WS_SkillBox_R_ListBar.json", "UI/Kit/WS_BtnTab.json", "UI/Kit/WS_BtnTypeA.json",
					 "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json",
					 "Tavik/Table/jsons/RankingPVP_Season.json", "Tavik/Table/jsons/RankingPVP_Week.json", "Tavik/Table/jsons/RankingStage.json",
					 "Tavik/Table/jsons/RankingWorldBoss.json", "Tavik/Table/jsons/Items.json", "Tavik/Table/jsons/Monies.json",
					 "Tavik/Table/jsons/AdvancementsInfo.json", "Tavik/Table/jsons/AwakenInfos.json", "Tavik/Table/jsons/Skills.json",
					 "Tavik/UMG/DesignSet/DDA_RankingColor.json", "StringTables_NoLocal/FormatStrings.csv", "StringTables/ItemNameStrings.csv",
					 "StringTables/SkillNameStrings.csv"})
			{
				CopyContent(Path);
			}
			for (const auto& Entry : std::filesystem::directory_iterator(AwTest::GameContentDir() / "Tavik/UI/Ranking"))
			{
				CopyContent("Tavik/UI/Ranking/" + Entry.path().filename().string());
			}
			FUITest::SetUp();
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			UClientDataManager::_Instance->LoadPlayerInfo();
			Proxy = InstallTestProxy<URankingTestProxy>();
			ASSERT_NE(Proxy, nullptr);
			UUICommonDef::SetTapCursor(RankingKey, 0);
		}

		void TearDown() override
		{
			UUICommonDef::SetTapCursor(RankingKey, 0);
			FUITest::TearDown();
		}

		static UQVPlayerDataManager& Data() { return *UQVPlayerDataManager::Get(); }

		template <typename T>
		T* Open()
		{
			T* Screen = Cast<T>(UI()->MakeDefaultWidget(T::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(2);
			return Screen;
		}

		// A "Rank_List" answer of Count players named "<n>Player" with falling scores.
		static TSharedPtr<FJsonObject> ListAnswer(int32 Count)
		{
			TSharedPtr<FJsonObject> List = MakeShared<FJsonObject>();
			for (int32 Rank = 1; Rank <= Count; ++Rank)
			{
				List->SetStringField(FString::Printf(TEXT("%dPlayer"), Rank), FString::Printf(TEXT("%d"), 100000 - Rank * 10));
			}
			TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
			Payload->SetObjectField(TEXT("Rank_List"), List);
			return Payload;
		}

		int32 ListRequests() const { return Proxy->CountSent(5000); }
		int32 LastListType() const
		{
			const TSharedPtr<FJsonObject> Body = Proxy->LastBody();
			return Body ? int32(Body->GetNumberField(TEXT("type"))) : -1;
		}

		static UWS_TabRankingTier* Page(UWL_Ranking* Screen) { return Cast<UWS_TabRankingTier>(Screen->WidgetSwitcher_0->GetActiveWidget()); }

		URankingTestProxy* Proxy = nullptr;
	};
}

// The tabs: the first opening asks for the story board; the same tab again does nothing; another tab
// asks for its board once a minute and shows the kept list at once within it; an answer for a board
// no longer shown redraws nothing; a failed answer still redraws; reopening takes the tab kept last.
TEST_F(FRankingScreenTest, TabsAskForTheirBoardOnceAMinuteAndReopenOnTheLastTab)
{
	UWL_Ranking* Screen = Open<UWL_Ranking>();
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->TabSelect_, 0);
	EXPECT_EQ(ListRequests(), 1);
	EXPECT_EQ(LastListType(), UQVSDataConvert::Convert_RankTypeToInt32(ERankContent::STAGE_STORY));
	ASSERT_EQ(Page(Screen)->RankContent_, ERankContent::STAGE_STORY);

	Screen->ButtonTab0_Clicked();
	EXPECT_EQ(ListRequests(), 1) << "the selected tab pressed again";

	Screen->ButtonTab2_Clicked();
	EXPECT_EQ(ListRequests(), 2);
	EXPECT_EQ(Page(Screen)->RankContent_, ERankContent::PVP_Weekly);
	// The story answer comes after the switch: kept, but this page is not redrawn.
	Proxy->Answer(0, ListAnswer(5));
	EXPECT_EQ(Page(Screen)->ListView_Ranking->GetNumItems(), 0);
	// The week board fails: the page is drawn all the same, from what is kept (nothing).
	Proxy->Answer(12, MakeShared<FJsonObject>());
	EXPECT_EQ(Page(Screen)->ListView_Ranking->GetNumItems(), 0);

	// Back to the story tab within the minute: nothing sent, the kept five lines at once.
	Screen->ButtonTab0_Clicked();
	EXPECT_EQ(ListRequests(), 2);
	EXPECT_EQ(Page(Screen)->ListView_Ranking->GetNumItems(), 5);
	Screen->ButtonTab3_Clicked();
	EXPECT_EQ(UUICommonDef::GetTapCursor(RankingKey), 3);
	Screen->Close(true);
	Harness.RunFrames(2);

	Harness.AdvanceSeconds(61.0, 1.0f);
	UWL_Ranking* Again = Open<UWL_Ranking>();
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->TabSelect_, 3);
	EXPECT_EQ(Page(Again)->RankContent_, ERankContent::WORLD_BOSS);
	EXPECT_EQ(LastListType(), UQVSDataConvert::Convert_RankTypeToInt32(ERankContent::WORLD_BOSS));
}

// The lines: rank text or medal, podium, score in its content's form, tier and (story only) reward.
TEST_F(FRankingScreenTest, LinesShowRankMedalScoreTierAndStoryReward)
{
	const struct
	{
		ERankContent Content;
		int32 Rank;
		int64 Score;
		bool bPodium;
		const char* RankText;
		const char* ScoreText;
		bool bReward;
	} Cases[] = {
		{ERankContent::PVP_Season, 1, 5000, true, "1", "5a", false},
		{ERankContent::PVP_Season, 3, 5000, true, "3", "5a", false},
		{ERankContent::PVP_Season, 4, 120, false, "4", "120", false},
		{ERankContent::PVP_Weekly, 0, 0, false, "Unranked", "0", false},
		{ERankContent::STAGE_STORY, 7, 1203, false, "7", "12-3", true},
		{ERankContent::STAGE_STORY, 0, 0, false, "Unranked", "", true},
	};
	UWS_RankingListBar* Line = CreateWidget<UWS_RankingListBar>(Harness.GetWorld());
	ASSERT_NE(Line, nullptr);
	Line->AddToViewport(0);
	Harness.RunFrames(1);
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << EnumToString(Case.Content).GetStd() << " rank " << Case.Rank);
		UData_Ranking* Record = NewObject<UData_Ranking>(Line);
		FRankInfo Info;
		Info.Rank = Case.Rank;
		Info.Score = QVUnitCount(Case.Score);
		Info.NickName = TEXT("Rival");
		Record->SetRankInfo(Info, Case.Content);
		Line->NativeOnListItemObjectSet(Record);
		// The sample colour asset names no medal pictures: the number shows, in the podium colours.
		EXPECT_EQ(Line->img_Ranking->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_NE(Line->txt_Ranking->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(Line->img_BarBackLine->ColorAndOpacity != FLinearColor::White, Case.bPodium);
		EXPECT_EQ(Line->txt_Ranking->GetText().ToString().GetStd(), Case.RankText);
		EXPECT_EQ(Line->txt_Name->GetText().ToString().GetStd(), "Rival");
		if (Case.Content != ERankContent::STAGE_STORY || Case.Rank == 0)
		{
			EXPECT_EQ(Line->txt_Score->GetText().ToString().GetStd().find(Case.ScoreText) != std::string::npos, true)
				<< Line->txt_Score->GetText().ToString().GetStd();
		}
		EXPECT_NE(Line->SizeBox_Tier->GetVisibility(), ESlateVisibility::Collapsed) << "every content here has a table";
		EXPECT_EQ(Line->Reward_Group->GetVisibility() != ESlateVisibility::Collapsed, Case.bReward);
		EXPECT_EQ(Line->img_BarBackMine->GetVisibility(), ESlateVisibility::Collapsed);
	}
	// A foreign item forgets the record and draws nothing.
	Line->NativeOnListItemObjectSet(NewObject<UData_RewardItem>(Line));
	EXPECT_EQ(Line->pData_Ranking, nullptr);
}

// Each page's reset notice and own line; a player without an entry is out of the ranking.
TEST_F(FRankingScreenTest, PagesShowTheirResetNoticeAndTheOwnLine)
{
	UWL_Ranking* Screen = Open<UWL_Ranking>();
	ASSERT_NE(Screen, nullptr);
	const struct
	{
		int32 Tab;
		const char* Notice;  // null: collapsed
	} Cases[] = {{0, nullptr}, {1, "Resets when the season ends"}, {2, "Resets every week"}, {3, "Resets when the season ends"}};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Tab);
		Screen->SetTab(Case.Tab);
		UWS_TabRankingTier* Shown = Page(Screen);
		ASSERT_NE(Shown, nullptr);
		EXPECT_EQ(Shown->Text_Reset->GetVisibility() == ESlateVisibility::Collapsed, Case.Notice == nullptr);
		if (Case.Notice)
		{
			EXPECT_EQ(Shown->Text_Reset->GetText().ToString().GetStd(), Case.Notice);
		}
		UWS_RankingListBar* Mine = Shown->WS_RankingtListBar_Mine;
		ASSERT_NE(Mine->pData_Ranking, nullptr);
		EXPECT_EQ(Mine->txt_Ranking->GetText().ToString().GetStd(), "Unranked");
		EXPECT_EQ(Mine->txt_Name->GetText().ToString().GetStd(), "");
		EXPECT_NE(Mine->img_BarBackMine->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_NE(Mine->SizeBox_Tier->GetVisibility(), ESlateVisibility::Collapsed) << "the table's last tier";
	}
	// The own line follows the player's entry once it is known.
	FRankInfo Own;
	Own.Rank = 2;
	Own.Score = QVUnitCount(int64(777));
	Data().Add_MyRankInfo(ERankContent::WORLD_BOSS, Own);
	Page(Screen)->Update_RankingList();
	EXPECT_EQ(Page(Screen)->WS_RankingtListBar_Mine->txt_Ranking->GetText().ToString().GetStd(), "2");
}

// The pooled list: a hundred lines scrolled, then the same board answered again redraws the lines
// shown in place without making new entries.
TEST_F(FRankingScreenTest, AHundredLinesScrollAndRefillInPlace)
{
	UWL_Ranking* Screen = Open<UWL_Ranking>();
	ASSERT_NE(Screen, nullptr);
	Proxy->Answer(0, ListAnswer(100));
	Harness.RunFrames(2);
	UListView* List = Page(Screen)->ListView_Ranking;
	ASSERT_EQ(List->GetNumItems(), 100);
	EXPECT_EQ(Cast<UData_Ranking>(List->GetItemAt(99))->GetRankInfo().NickName.GetStd(), "100Player");
	List->ScrollIndexIntoView(60);
	Harness.RunFrames(2);
	EXPECT_GT(List->GetFirstDisplayedIndex(), 40);
	const int32 Made = List->GetNumEntriesMade();
	EXPECT_LT(Made, 30) << "entries are pooled";

	Harness.AdvanceSeconds(61.0, 1.0f);
	Screen->ButtonTab1_Clicked();
	Screen->ButtonTab0_Clicked();
	ASSERT_EQ(ListRequests(), 3);
	Proxy->Answer(0, MakeShared<FJsonObject>());  // the season board
	Proxy->Answer(0, ListAnswer(100));
	Harness.RunFrames(2);
	EXPECT_EQ(List->GetNumItems(), 100);
	EXPECT_LE(List->GetNumEntriesMade(), Made + 1);
	for (UUserWidget* Entry : List->GetDisplayedEntryWidgets())
	{
		const UWS_RankingListBar* Line = Cast<UWS_RankingListBar>(Entry);
		ASSERT_NE(Line, nullptr);
		EXPECT_EQ(Line->txt_Name->GetText().ToString(), Line->pData_Ranking->GetRankInfo().NickName);
	}
}

// A line with a nickname asks for its player's profile (the page's content as its type); the
// profile opens only on a successful answer; a line without a name sends nothing.
TEST_F(FRankingScreenTest, ALineOpensItsPlayersProfileOnlyWhenTheAnswerSucceeds)
{
	UWL_Ranking* Screen = Open<UWL_Ranking>();
	ASSERT_NE(Screen, nullptr);
	Screen->ButtonTab1_Clicked();
	Proxy->Pending.Empty();
	UWS_TabRankingTier* Shown = Page(Screen);
	UData_Ranking* Nameless = NewObject<UData_Ranking>(Shown);
	Shown->ListClickedCallback(Nameless);
	EXPECT_EQ(Proxy->CountSent(5030), 0);

	UData_Ranking* Rival = NewObject<UData_Ranking>(Shown);
	FRankInfo Info;
	Info.Rank = 4;
	Info.NickName = TEXT("Ri\"val <b>");
	Rival->SetRankInfo(Info, ERankContent::PVP_Season);
	Shown->ListClickedCallback(Rival);
	ASSERT_EQ(Proxy->CountSent(5030), 1);
	const TSharedPtr<FJsonObject> Body = Proxy->LastBody();
	ASSERT_TRUE(Body);
	EXPECT_EQ(Body->GetStringField(TEXT("target_player_nick")).GetStd(), "Ri\"val <b>") << "the nick goes through the JSON writer whole";
	EXPECT_EQ(int32(Body->GetNumberField(TEXT("type"))), 5);

	Proxy->Answer(7, MakeShared<FJsonObject>());
	Harness.RunFrames(2);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_OtherPlayerInfo"))), nullptr);

	Shown->ListClickedCallback(Rival);
	TSharedPtr<FJsonObject> Profile = MakeShared<FJsonObject>();
	Profile->SetNumberField(TEXT("Level"), 77);
	Proxy->Answer(0, Profile);
	Harness.RunFrames(2);
	UWL_OtherPlayerInfo* Popup = Cast<UWL_OtherPlayerInfo>(UI()->GetPopupWidgetByName(FName(TEXT("WL_OtherPlayerInfo"))));
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->WS_SimplePlayerInfo->txt_NickName->GetText().ToString().GetStd(), "Ri\"val <b>");
	EXPECT_EQ(Popup->WS_SimplePlayerInfo->txt_Level->GetText().ToString().GetStd(), "Level 77");
	EXPECT_EQ(Popup->layerZOrder, 20);
}

// The profile's lists: six equipment slots always, skill 11 first and once, the selected slot list
// (the first for a value outside 0 to 3), slot ids without a record left out; the skills in the class
// screen's read-only rows.
TEST_F(FRankingScreenTest, ProfileListsEquipmentAndSkillsWithSkillElevenFirst)
{
	const struct
	{
		const char* Name;
		int32 Select;
		TArray<int32> Slot1, Slot3;
		TArray<int32> Owned;
		TArray<int32> Expected;  // 0: the blank record of skill 11
	} Cases[] = {
		{"empty slots", 0, {}, {}, {}, {0}},
		{"11 in the slots", 0, {12, 11, 13}, {}, {11, 12, 13}, {11, 12, 13}},
		{"unknown ids left out", 0, {12, 999}, {}, {12, 999}, {0, 12}},
		{"third list", 2, {12}, {13}, {12, 13}, {0, 13}},
		{"out of range: first list", 7, {12}, {13}, {12, 13}, {0, 12}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FOtherPlayerInfo Info;
		Info.NickName = TEXT("Rival");
		for (const int32 ID : Case.Owned)
		{
			FSkillInfo Skill;
			Skill.ID = ID;
			Skill.Level = ID;
			Skill.AwakenLevel = 1;
			Info.SkillInfos.Add(ID, Skill);
		}
		Info.EquipInfo_.Select_ActiveSkillSlot = Case.Select;
		Info.EquipInfo_.ActiveSkillSlot1_ = Case.Slot1;
		Info.EquipInfo_.ActiveSkillSlot3_ = Case.Slot3;
		// One profile wears a soul; none holds booty, runes or artifacts.
		Info.EquipInfo_.Equip_SoulIDs = Case.Select == 2 ? TArray<int32>({2101}) : TArray<int32>();
		UData_OtherPlayerInfo* View = NewObject<UData_OtherPlayerInfo>(UClientDataManager::_Instance.Get());
		View->Init(Info);
		UClientDataManager::_Instance->Cache_OtherPlayerInfo = View;
		UWL_OtherPlayerInfo* Popup = Open<UWL_OtherPlayerInfo>();
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->ListView_Equip->GetNumItems(), 6);
		// An empty list says so; a filled one does not.
		EXPECT_EQ(Popup->txt_NoSoul->IsVisible(), Case.Select != 2);
		for (const UTextBlock* None : {Popup->txt_NoBooty.Get(), Popup->txt_NoRune.Get(), Popup->txt_NoArtifact.Get()})
		{
			EXPECT_TRUE(None->IsVisible());
		}
		TArray<int32> Shown;
		for (const TObjectPtr<UObject>& Item : Popup->ListView_Skill->GetListItems())
		{
			Shown.Add(Cast<UData_BSkill_View>(Item.Get())->SkillInfo.ID);
		}
		EXPECT_EQ(Shown, Case.Expected);
		// Each skill shows in the class screen's read-only row: its level, or an empty row for the
		// blank record of skill 11.
		Harness.RunFrames(1);
		TArray<int32> Rows;
		for (UUserWidget* Entry : Popup->ListView_Skill->GetDisplayedEntryWidgets())
		{
			const UWS_SkillBox_R_ListBar* Row = Cast<UWS_SkillBox_R_ListBar>(Entry);
			ASSERT_NE(Row, nullptr) << "entry " << Entry->GetName().GetStd();
			const int32 ID = Row->pData ? Row->pData->SkillInfo.ID : 0;
			Rows.Add(ID);
			EXPECT_EQ(Row->txt_Level->GetText().ToString(), ID ? FString::Printf(TEXT("Lv.%d"), ID) : FString()) << "skill " << ID;
		}
		EXPECT_EQ(Rows, Case.Expected);
		Popup->Button_Close_Clicked();
		Harness.RunFrames(2);
	}
	// Without a cached profile the popup closes itself, and is no open screen that a later profile
	// would be handed to.
	TObjectPtr<UData_OtherPlayerInfo> Kept = UClientDataManager::_Instance->Cache_OtherPlayerInfo;
	UClientDataManager::_Instance->Cache_OtherPlayerInfo = nullptr;
	EXPECT_EQ(Open<UWL_OtherPlayerInfo>(), nullptr);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_OtherPlayerInfo"))), nullptr);
	UClientDataManager::_Instance->Cache_OtherPlayerInfo = Kept;
	UWL_OtherPlayerInfo* Later = Open<UWL_OtherPlayerInfo>();
	ASSERT_NE(Later, nullptr);
	EXPECT_FALSE(Later->isClose);
	// No disappear animation: only the back buttons close it.
	Later->Tween_Disappear();
	Harness.RunFrames(2);
	EXPECT_FALSE(Later->isClose);
}

// The PvP reward popup: the last period's record gives rank, points, tier and an enabled button that
// sends the tier's id; once confirmed the button is disabled. Rank 0 shows the last tier; without a
// record the button is collapsed. It opens on the season tab whatever the ranking screen kept, and
// leaves that tab alone.
TEST_F(FRankingScreenTest, PvpRewardPopupTakesTheLastPeriodsTierOnce)
{
	UUICommonDef::SetTapCursor(RankingKey, 3);
	FPrev_RankInfo Season;
	Season.Rank = 5;
	Season.Score = QVUnitCount(int64(2600));
	Data().Add_RankRewardInfo(ERankContent::PVP_Season, Season);
	FPrev_RankInfo Week;
	Week.Rank = 0;
	Data().Add_RankRewardInfo(ERankContent::PVP_Weekly, Week);

	UWL_RankingPVPReward* Popup = Open<UWL_RankingPVPReward>();
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->TabSelect_, 0);
	EXPECT_EQ(UUICommonDef::GetTapCursor(RankingKey), 3);
	EXPECT_EQ(Popup->TextMyRanking->GetText().ToString().GetStd(), "Rank 5");
	EXPECT_EQ(Popup->TextMyBattlePoint->GetText().ToString().GetStd(), "2,600 battle points");
	// Rank 5 with 2600: the first season tier covering rank 5 whose required score 2600 exceeds is
	// Diamond (cut 10, 2000).
	EXPECT_EQ(Popup->RankingTableID_, 3);
	EXPECT_TRUE(Popup->WS_BtnGetReward->bEnabled);
	Popup->GetReward_Clicked(0);
	ASSERT_EQ(Proxy->CountSent(5010), 1);
	EXPECT_EQ(int32(Proxy->LastBody()->GetNumberField(TEXT("reward_id"))), 3);
	TSharedPtr<FJsonObject> Answer = MakeShared<FJsonObject>();
	Answer->SetNumberField(TEXT("reward_id"), 3);
	Proxy->Answer(0, Answer);
	EXPECT_EQ(Data().GetRankRewardInfo(ERankContent::PVP_Season)->RewardState, 1);
	EXPECT_FALSE(Popup->WS_BtnGetReward->bEnabled);
	Popup->GetReward_Clicked(0);
	EXPECT_EQ(Proxy->CountSent(5010), 1) << "taken already";

	Popup->ButtonTab1_Clicked();
	EXPECT_EQ(Popup->WidgetSwitcher_0->GetActiveWidgetIndex(), 1);
	EXPECT_EQ(Popup->TextMyRanking->GetText().ToString().GetStd(), "Unranked");
	EXPECT_GT(Popup->RankingTableID_, 0) << "the week table's last tier";
	EXPECT_EQ(UUICommonDef::GetTapCursor(RankingKey), 3);

	// The pages list their tables; only the season tiers show required points.
	const UWS_TabRankingReward* SeasonPage = Cast<UWS_TabRankingReward>(Popup->WidgetSwitcher_0->GetWidgetAtIndex(0));
	ASSERT_NE(SeasonPage, nullptr);
	EXPECT_GT(SeasonPage->ListView_Ranking->GetNumItems(), 0);
	// The popups have no disappear animation: the menu bar's toggle leaves the popup open.
	Popup->Tween_Disappear();
	Harness.RunFrames(2);
	EXPECT_TRUE(Popup->IsInViewport());
	Popup->Button_Sound_Released();
	Popup->ButtonBack_Clicked();
	Harness.RunFrames(2);

	Data().Clear_RankRewardInfo();
	UWL_RankingPVPReward* Fresh = Open<UWL_RankingPVPReward>();
	ASSERT_NE(Fresh, nullptr);
	EXPECT_EQ(Fresh->WS_BtnGetReward->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Fresh->RankingTableID_, 0);
	Fresh->GetReward_Clicked(0);
	EXPECT_EQ(Proxy->CountSent(5010), 1);
}

// The screen itself grows and shrinks; the main menu's exit closes it at once, and nothing while
// its back tween runs.
TEST_F(FRankingScreenTest, ScreenTweensItselfAndExitClosesAtOnce)
{
	UWL_Ranking* Screen = Open<UWL_Ranking>();
	ASSERT_NE(Screen, nullptr);
	EXPECT_LT(Screen->RenderTransform.Scale.X, 1.0) << "the screen itself grows";
	Harness.AdvanceSeconds(0.3);
	EXPECT_DOUBLE_EQ(Screen->RenderTransform.Scale.X, 1.0) << "grown in full";
	Screen->ButtonBack_Clicked();
	EXPECT_TRUE(Screen->isLock);
	Harness.AdvanceSeconds(0.1);
	EXPECT_LT(Screen->RenderTransform.Scale.X, 1.0) << "the screen shrinks, not a panel of it";
	Screen->Exit();
	EXPECT_TRUE(Screen->IsInViewport()) << "locked while it shrinks";
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_Ranking"))), nullptr);

	UWL_Ranking* Again = Open<UWL_Ranking>();
	ASSERT_NE(Again, nullptr);
	Again->Exit();
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_Ranking"))), nullptr) << "closed with no tween";
}

// A tier line's required-points group by its board: shown for the season, collapsed for week,
// world boss and story, left as it was for None and battle power.
TEST_F(FRankingScreenTest, TierLineShowsRequiredPointsOnlyForTheSeason)
{
	const TArray<const FRankingRow*>& Rows = UTableManager::_Instance->Ranking_GetList(ERankContent::PVP_Season);
	ASSERT_GT(Rows.Num(), 0);
	const struct
	{
		ERankContent Content;
		ESlateVisibility Before;
		ESlateVisibility After;
	} Cases[] = {
		{ERankContent::PVP_Season, ESlateVisibility::Collapsed, ESlateVisibility::SelfHitTestInvisible},
		{ERankContent::PVP_Weekly, ESlateVisibility::Visible, ESlateVisibility::Collapsed},
		{ERankContent::WORLD_BOSS, ESlateVisibility::Visible, ESlateVisibility::Collapsed},
		{ERankContent::STAGE_STORY, ESlateVisibility::Visible, ESlateVisibility::Collapsed},
		{ERankContent::None, ESlateVisibility::Visible, ESlateVisibility::Visible},
		{ERankContent::None, ESlateVisibility::Collapsed, ESlateVisibility::Collapsed},
		{ERankContent::BATTLE_POWER, ESlateVisibility::Visible, ESlateVisibility::Visible},
	};
	UWS_RankingRewardListBar* Line = CreateWidget<UWS_RankingRewardListBar>(Harness.GetWorld());
	ASSERT_NE(Line, nullptr);
	Line->AddToViewport(0);
	Harness.RunFrames(1);
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(EnumToString(Case.Content).GetStd());
		Line->HorizontalBox_BattlePoint->SetVisibility(Case.Before);
		UData_RankingReward* Record = NewObject<UData_RankingReward>(Line);
		Record->SetRanking(Case.Content, Rows[0]->Rank, Rows[0]);
		Line->NativeOnListItemObjectSet(Record);
		EXPECT_EQ(Line->HorizontalBox_BattlePoint->GetVisibility(), Case.After);
	}
}

// The world-boss popup's score line: with a record the game record's best score; without one the
// current entry's score, or 0 out of the ranking.
TEST_F(FRankingScreenTest, WorldBossRewardPopupScoreLine)
{
	UClientDataManager::GetGameData()->ContentInfo_.DragonRaidInfo.BestScore = FBigInteger("4321");
	UWL_RankingWorldBossReward* Popup = Open<UWL_RankingWorldBossReward>();
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->TextMyBattlePoint->GetText().ToString().GetStd(), "Best score 0");
	EXPECT_EQ(Popup->WS_BtnGetReward->GetVisibility(), ESlateVisibility::Collapsed);

	FRankInfo Current;
	Current.Rank = 8;
	Current.Score = QVUnitCount(int64(900));
	Data().Add_MyRankInfo(ERankContent::WORLD_BOSS, Current);
	Popup->UpdateData();
	EXPECT_EQ(Popup->TextMyBattlePoint->GetText().ToString().GetStd(), "Best score 900");

	FPrev_RankInfo Last;
	Last.Rank = 2;
	Last.Score = QVUnitCount(int64(50));
	Data().Add_RankRewardInfo(ERankContent::WORLD_BOSS, Last);
	Popup->UpdateData();
	EXPECT_EQ(Popup->TextMyBattlePoint->GetText().ToString().GetStd(), "Best score 4.321a");
	EXPECT_EQ(Popup->TextMyRanking->GetText().ToString().GetStd(), "Rank 2");
	EXPECT_GT(Popup->RankRewardTableID_, 0);
}
