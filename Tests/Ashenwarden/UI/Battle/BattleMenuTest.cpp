// The battle content menu, its title bars and the story tab on the booted game: the remembered tab,
// the counters of each tab, the light refreshes, the slide out that closes; the title bar's counter
// and help page of every content kind and its one-second refresh; the story list's start, paging,
// entry look and the entry rule (entering closes the menu and moves the stage; a blocked stage shows
// its line and nothing moves).
#include "Ashenwarden/UI/Battle/BattleMenuTestFixture.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	bool ToastShown(const UUIManager* UI, const FText& Text)
	{
		for (const UUIManager::FToast& Toast : UI->GetToasts())
		{
			if (Toast.Text == Text.ToString())
			{
				return true;
			}
		}
		return false;
	}
}

TEST_F(FBattleMenuTest, TheMenuRemembersItsTabAcrossClosingAndSetsTheCountersOfEachTab)
{
	Progress(101, 101);
	UWL_Battle* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	EXPECT_EQ(UI()->pBattleUI.Get(), Menu);
	EXPECT_EQ(Menu->layerZOrder, 3);
	EXPECT_EQ(Menu->GetTabCursor(), UWL_Battle::StoryTab) << "story the first time after a start";
	struct FCase
	{
		int32 Tab;
		ESlateVisibility Counter0;
		ESlateVisibility Counter1;
		int32 GuideGroup;
	};
	const FCase Cases[] = {
		{UWL_Battle::RaidTab, ESlateVisibility::Hidden, ESlateVisibility::Visible, 2},
		{UWL_Battle::DungeonTab, ESlateVisibility::Hidden, ESlateVisibility::Hidden, 3},
		{UWL_Battle::StoryTab, ESlateVisibility::Hidden, ESlateVisibility::Hidden, 1},
		{UWL_Battle::RaidTab, ESlateVisibility::Hidden, ESlateVisibility::Visible, 2},
	};
	UWS_BtnTab* Buttons[] = {Menu->ws_BtnTabA_0.Get(), Menu->ws_BtnTabA_1.Get(), Menu->ws_BtnTabA_2.Get()};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(Buttons[Case.Tab]->btn_Button->Click());
		EXPECT_EQ(Menu->WidgetSwitcher_0->GetActiveWidgetIndex(), Case.Tab);
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Battle), Case.Tab);
		EXPECT_EQ(Menu->ws_CoinCount_0->GetVisibility(), Case.Counter0) << Case.Tab;
		EXPECT_EQ(Menu->ws_CoinCount_1->GetVisibility(), Case.Counter1) << Case.Tab;
		EXPECT_EQ(UQVPlayerDataManager::Get()->GuideQuest_GetGroup(0), Case.GuideGroup) << Case.Tab;
	}
	// The raid tab's counter is the menu's second one, with the raid tickets.
	EXPECT_EQ(Menu->ws_CoinCount_1->CoinKind, EMoneyKind::TICKET_RAID_DUNGEON);

	// The tab on show again: no refresh (the counter keeps what was done to it).
	Menu->ws_CoinCount_1->SetVisibility(ESlateVisibility::Collapsed);
	ASSERT_TRUE(Menu->ws_BtnTabA_1->btn_Button->Click());
	EXPECT_EQ(Menu->ws_CoinCount_1->GetVisibility(), ESlateVisibility::Collapsed);

	// The light refreshes update the counters but leave the page; the full one shows the tab's page.
	for (EUpdateData_Level Level : {EUpdateData_Level::Simple1, EUpdateData_Level::Simple2, EUpdateData_Level::Simple3})
	{
		Menu->WidgetSwitcher_0->SetActiveWidgetIndex(0);
		Menu->ws_CoinCount_1->SetVisibility(ESlateVisibility::Collapsed);
		UI()->TopBaseUIWidget_UpdateData(Level);
		EXPECT_EQ(Menu->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
		EXPECT_EQ(Menu->ws_CoinCount_1->GetVisibility(), ESlateVisibility::Visible);
	}
	UI()->TopBaseUIWidget_UpdateData(EUpdateData_Level::ReflashAll);
	EXPECT_EQ(Menu->WidgetSwitcher_0->GetActiveWidgetIndex(), UWL_Battle::RaidTab);

	// The back button slides the body out; the menu closes when the slide ends.
	ASSERT_TRUE(Menu->btn_Back->Click());
	EXPECT_FALSE(Menu->isClose);
	FinishSlides();
	EXPECT_TRUE(Menu->isClose);
	Harness.RunFrames(1);
	EXPECT_EQ(UI()->pBattleUI.Get(), nullptr);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_Battle"))), nullptr);

	UWL_Battle* Again = OpenMenu();
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->GetTabCursor(), UWL_Battle::RaidTab) << "the tab shown last";
	EXPECT_EQ(Again->WidgetSwitcher_0->GetActiveWidgetIndex(), UWL_Battle::RaidTab);
	// A remembered tab outside the three shows the story.
	UUICommonDef::SetTapCursor(EMainMenuName::Battle, 7);
	Again->SetTab(UUICommonDef::GetTapCursor(EMainMenuName::Battle));
	EXPECT_EQ(Again->WidgetSwitcher_0->GetActiveWidgetIndex(), UWL_Battle::StoryTab);
}

TEST_F(FBattleMenuTest, TheTitleBarShowsTheTicketAndHelpOfItsContentAndRefreshesAfterMoreThanASecond)
{
	Progress(101, 101);
	UWL_Battle* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	UWS_BattleTitle* Bar = Menu->ws_BattleStory->ws_BattleTitle.Get();
	EXPECT_EQ(Bar->BattleType_, EBattleKind::StoryChapter);
	EXPECT_EQ(Menu->ws_BattleGrow->ws_BattleTitle->BattleType_, EBattleKind::RaidChapter);
	struct FCase
	{
		EBattleKind Kind;
		bool bCounter;
		EMoneyKind Ticket;
		EExplanationKind Help;
	};
	const FCase Cases[] = {
		{EBattleKind::StoryChapter, false, EMoneyKind::GOLD, EExplanationKind::Dungeon_Story},
		{EBattleKind::StoryStage, false, EMoneyKind::GOLD, EExplanationKind::Dungeon_Story},
		{EBattleKind::RaidChapter, true, EMoneyKind::TICKET_RAID_DUNGEON, EExplanationKind::Dungeon_Raid},
		{EBattleKind::RaidStage, true, EMoneyKind::TICKET_RAID_DUNGEON, EExplanationKind::Dungeon_Raid},
		{EBattleKind::DefenceStage, true, EMoneyKind::TICKET_DEFENSE_DUNGEON, EExplanationKind::Dungeon_Defense},
		{EBattleKind::GoldStage, true, EMoneyKind::TICKET_GOLD_DUNGEON, EExplanationKind::Dungeon_Gold},
		{EBattleKind::WorldBoss, true, EMoneyKind::TICKET_DRAGON_RAID, EExplanationKind::Dungeon_WorldBoss},
		{EBattleKind::Pvp, true, EMoneyKind::TICKET_PVP, EExplanationKind::Dungeon_PVP},
		{EBattleKind::AwakenStage, true, EMoneyKind::TICKET_AWAKEN_DUNGEON, EExplanationKind::Dungeon_Awaken},
		// No counter, and the help page of the content before stays.
		{EBattleKind::None, false, EMoneyKind::GOLD, EExplanationKind::Dungeon_Awaken},
		{EBattleKind::Treasure, false, EMoneyKind::GOLD, EExplanationKind::Dungeon_Awaken},
		{EBattleKind::OccupationWar, false, EMoneyKind::GOLD, EExplanationKind::Dungeon_Awaken},
		{EBattleKind::Wings, false, EMoneyKind::GOLD, EExplanationKind::Dungeon_Awaken},
		{EBattleKind::Advancement, false, EMoneyKind::GOLD, EExplanationKind::Dungeon_Awaken},
	};
	for (const FCase& Case : Cases)
	{
		Bar->BattleType_ = Case.Kind;
		Bar->UpdateData();
		EXPECT_EQ(Bar->ws_CoinCount_0->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(Bar->ws_CoinCount_1->GetVisibility(), Case.bCounter ? ESlateVisibility::Visible : ESlateVisibility::Collapsed)
			<< *EnumToString(Case.Kind);
		if (Case.bCounter)
		{
			EXPECT_EQ(Bar->ws_CoinCount_1->CoinKind, Case.Ticket) << *EnumToString(Case.Kind);
		}
		EXPECT_EQ(Bar->WS_BtnExplanation->ExplanationKind, Case.Help) << *EnumToString(Case.Kind);
	}

	// The refresh: exactly 1.0 s gathered does not refresh, the first tick above it does and the
	// remainder is dropped.
	Bar->BattleType_ = EBattleKind::GoldStage;
	Bar->MinCheck_ = 0.f;
	Bar->ws_CoinCount_1->SetVisibility(ESlateVisibility::Collapsed);
	const FGeometry Geometry;
	Bar->NativeTick(Geometry, 0.5f);
	Bar->NativeTick(Geometry, 0.5f);
	EXPECT_EQ(Bar->ws_CoinCount_1->GetVisibility(), ESlateVisibility::Collapsed);
	Bar->NativeTick(Geometry, 0.25f);
	EXPECT_EQ(Bar->ws_CoinCount_1->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_FLOAT_EQ(Bar->MinCheck_, 0.f);

	// The bar's back closes the menu through the UI manager; without a menu it does nothing.
	ASSERT_TRUE(Bar->btn_Back->Click());
	FinishSlides();
	EXPECT_TRUE(Menu->isClose);
	Harness.RunFrames(1);
	FAudioRecorder::Get().Reset();
	Bar->ButtonBack_Clicked();
	Bar->Button_Sound_Released();
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
}

TEST_F(FBattleMenuTest, TheStoryListStartsAtThePlayedStageOrTheOccupationWarStageOrTheFirst)
{
	struct FCase
	{
		int32 LastPlayed;
		int32 Occupied;
		int32 ShownChapter;
		float Offset;
	};
	// Chapter 1 holds 101..150: the played stage, else the occupation-war stage (the one after the
	// occupation stage), else the first.
	const FCase Cases[] = {
		{105, 110, 1, 4.f},
		{0, 107, 1, 7.f},
		{201, 150, 2, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		Progress(Case.LastPlayed, Case.Occupied);
		UWL_Battle* Menu = OpenMenu();
		ASSERT_NE(Menu, nullptr);
		UWS_BattleStory* Story = Menu->ws_BattleStory.Get();
		Story->Ctrl_Portal_->SetChapter(Case.ShownChapter);
		Story->UpdateData();
		EXPECT_EQ(Story->Chapter_, Case.ShownChapter);
		EXPECT_FLOAT_EQ(Story->ListView_Stage->GetScrollOffset(), Case.Offset) << Case.LastPlayed;
		Menu->Close(true);
		Harness.RunFrames(1);
	}
}

TEST_F(FBattleMenuTest, PagingKeepsChapterOneAtTheLeftAndHasNoUpperBound)
{
	Progress(101, 101);
	UWL_Battle* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	UWS_BattleStory* Story = Menu->ws_BattleStory.Get();
	EXPECT_EQ(Story->Chapter_, 1);
	EXPECT_EQ(Story->ListView_Stage->GetNumItems(), 50);
	const FString Label = Story->Text_ChapterName->GetText().ToString();
	EXPECT_EQ(Label, UStringMgr::GetStringShort(TEXT("Chapter")).ToString() + TEXT(" 1"));
	ASSERT_TRUE(Story->Button_Left->Click());
	EXPECT_EQ(Story->Chapter_, 1);
	EXPECT_EQ(Story->Ctrl_Portal_->GetBuiltChapter(), 1);
	ASSERT_TRUE(Story->Button_Right->Click());
	EXPECT_EQ(Story->Chapter_, 2);
	EXPECT_EQ(Story->ListView_Stage->GetNumItems(), 50);
	// Far past the authored chapters: the stage table gives nothing, the list is empty.
	Story->PortalChapterClicked(100000);
	ASSERT_TRUE(Story->Button_Right->Click());
	EXPECT_EQ(Story->Chapter_, 100001);
	EXPECT_EQ(Story->ListView_Stage->GetNumItems(), 0);
	EXPECT_FLOAT_EQ(Story->ListView_Stage->GetScrollOffset(), 0.f);
}

TEST_F(FBattleMenuTest, TappingAStageEntersItOnlyWhenThePlayerMay)
{
	Progress(103, 105);
	UWL_Battle* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	UWS_BattleStory* Story = Menu->ws_BattleStory.Get();
	const TArray<UData_Portal*> Records = Story->Ctrl_Portal_->GetDataPortal();
	ASSERT_GE(Records.Num(), 10);
	const FText Blocked = UStringMgr::GetStringMenu(TEXT("OnlyCanEnterOccupyStage"));

	// Beyond the occupation-war stage (106): the line, no move, the menu stays.
	FAudioRecorder::Get().Reset();
	Story->ListClickedCallback(Records[8]);
	EXPECT_TRUE(ToastShown(UI(), Blocked));
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
	EXPECT_TRUE(Stages.Moves.IsEmpty());
	// The blueprint-callable entry keeps the same rule.
	Story->PortalStageClicked(150);
	Story->PortalStageClicked(0);
	EXPECT_TRUE(Stages.Moves.IsEmpty());
	EXPECT_FALSE(Menu->isClose);

	// The occupation-war stage and an occupied one are entered; an item of another class is ignored.
	Story->ListClickedCallback(Records[5]);
	Story->PortalStageClicked(102);
	Story->ListClickedCallback(Menu);
	EXPECT_EQ(Stages.Moves, (TArray<int32>{106, 102}));
}

TEST_F(FBattleMenuTest, AStageEntryShowsItsMonstersStarsStatusAndCursor)
{
	Progress(103, 105);
	UWL_Battle* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	UWS_StoryStage* Entry = CreateWidget<UWS_StoryStage>(Menu, UWS_StoryStage::StaticClass());
	ASSERT_NE(Entry, nullptr);
	struct FCase
	{
		int32 StageID;
		TArray<int32> Monsters;
		int32 Rank;
		int32 Pictures;
		bool bBossSlotShown;
		int32 Stars;
		const TCHAR* Status;
		bool bRed;
		bool bWarMark;
		bool bCursor;
	};
	const FCase Cases[] = {
		// Five monsters and an unknown id: every known name; pictures follow the record's places, so
		// the unknown third keeps its picture collapsed and the fourth takes the boss slot; rank 7
		// shows six stars.
		{103, {101, 102, 99999, 103, 104, 105}, 7, 3, true, 6, TEXT("Occupation"), false, false, true},
		// Two monsters: the boss falls into the second picture, the boss slot stays collapsed.
		{106, {101, 105}, 2, 2, false, 2, TEXT("Unoccupied"), true, true, false},
		// Beyond the occupation-war stage: red, no war mark; a rank of 0 shows no star.
		{140, {}, 0, 0, false, 0, TEXT("Unoccupied"), true, false, false},
	};
	for (const FCase& Case : Cases)
	{
		FStoryPortalRow Row;
		Row.StageID = Case.StageID;
		Row.StageRank = Case.Rank;
		for (int32 Id : Case.Monsters)
		{
			FStageMonster Monster;
			Monster.MonsterID = Id;
			Row.Monsters.Add(Monster);
		}
		UData_Portal* Record = NewObject<UData_Portal>(Menu);
		Record->SetData(Row);
		Entry->NativeOnListItemObjectSet(Record);
		int32 Pictures = 0;
		for (const TObjectPtr<UImage>& Image : Entry->Monsters_)
		{
			Pictures += Image->GetVisibility() == ESlateVisibility::HitTestInvisible ? 1 : 0;
		}
		EXPECT_EQ(Pictures, Case.Pictures) << Case.StageID;
		EXPECT_EQ(Entry->img_MonsterBoss->GetVisibility() != ESlateVisibility::Collapsed, Case.bBossSlotShown) << Case.StageID;
		const FString Names = Entry->txt_MonsterName->GetText().ToString();
		TArray<FString> Parts;
		Names.ParseIntoArray(Parts, TEXT(","), true);
		EXPECT_EQ(Parts.Num(), Case.Monsters.Contains(99999) ? Case.Monsters.Num() - 1 : Case.Monsters.Num()) << *Names;
		EXPECT_FALSE(Names.Contains(TEXT(" ,")) || Names.Contains(TEXT(", "))) << *Names;
		int32 Stars = 0;
		for (const TObjectPtr<UImage>& Star : Entry->img_Stars)
		{
			Stars += Star->GetVisibility() == ESlateVisibility::Visible ? 1 : 0;
		}
		EXPECT_EQ(Stars, Case.Stars) << Case.StageID;
		EXPECT_EQ(Entry->txt_NeedPower->GetText().ToString(), UStringMgr::GetStringMenu(Case.Status).ToString()) << Case.StageID;
		EXPECT_EQ(Entry->txt_NeedPower->ColorAndOpacity, Case.bRed ? FLinearColor(1.f, 0.f, 0.f, 1.f) : FLinearColor(1.f, 1.f, 1.f, 1.f));
		EXPECT_EQ(Entry->txt_OccupationWar->GetVisibility(), Case.bWarMark ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
		EXPECT_EQ(Entry->img_Cursor->GetVisibility(), Case.bCursor ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		EXPECT_EQ(Entry->img_Black->GetVisibility(), Case.bCursor ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	}
	// An item of another class clears the record and leaves the look.
	const FString Before = Entry->txt_Name->GetText().ToString();
	Entry->NativeOnListItemObjectSet(Menu);
	EXPECT_EQ(Entry->pPortal.Get(), nullptr);
	EXPECT_EQ(Entry->txt_Name->GetText().ToString(), Before);
}
