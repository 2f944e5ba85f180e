// The main screen and its menu bar, driven as the stage manager, the HUD and a player drive them:
// the layout of every battle kind with and without locks, the remove-ads benefit, a running event
// and open chat; content that opens on an occupation-war victory; the chains of the menu bar's
// screens, pressed on its buttons; the locked aide; the start-open request; power saving.
#include "UITestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/UI/Chatting/WS_ChattingA.h"
#include "Ashenwarden/UI/MainMenu/Events/WS_BtnEvent.h"
#include "Ashenwarden/UI/MainMenu/Roulette/WS_BtnRoulette.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillHotKeySlot.h"
#include "Ashenwarden/UI/Store/StoreButtons.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

// A main-menu screen that tells what the bar did to it. Exit closes it at once, or (bTweenOnExit)
// starts a disappearing tween that locks it; the tween itself only locks and is noted.
class UMenuTestScreen : public UBaseUIWidget
{
	AW_CLASS(UMenuTestScreen, UBaseUIWidget)

public:
	// One list shared by all test screens, so calls on different screens land in a single order.
	// It outlives a test, which is why the fixture empties it in both SetUp and TearDown.
	static TArray<FString>& Log()
	{
		static TArray<FString> Entries;
		return Entries;
	}
	bool bTweenOnExit = false;
	int32 Tab = 0;

	void Exit() override
	{
		// Logged before the lock is looked at, so a refused exit leaves a trace too: the chain
		// test counts on the ":Exit(locked)" entries to see how often the bar tried.
		Log().Add(WidgetName.ToString() + (isLock ? ":Exit(locked)" : ":Exit"));
		if (isLock)
		{
			return;
		}
		// The first exit is logged as a plain ":Exit" and sets the lock without closing, so the
		// screen stays in the popup history and each later Exit takes the locked branch above.
		if (bTweenOnExit)
		{
			isLock = true;
			return;
		}
		Close(true);
	}
	void Tween_Disappear() override
	{
		// Nothing here closes the screen. After a toggle the history therefore still holds it, and
		// a test that needs it gone has to call Close itself.
		Log().Add(WidgetName.ToString() + ":Tween");
		isLock = true;
	}
	int32 GetTabCursor() const override { return Tab; }
	void SetTabCursor(int32 InTab) override
	{
		// The log entry is what tells a tab switch from a toggle: a switch leaves ":Tab5", a
		// toggle ":Tween". Tests that only need a starting tab write Tab directly.
		Log().Add(WidgetName.ToString() + FString::Printf(":Tab%d", InTab));
		Tab = InTab;
	}
};

// A power-saving screen at its own layer.
class UMenuTestPowerSaving : public UBaseUIWidget
{
	AW_CLASS(UMenuTestPowerSaving, UBaseUIWidget)

public:
	UMenuTestPowerSaving() { layerZOrder = 43; }
};

namespace
{
	// Has to equal the nLimitValue of the occupation rows that SetUp writes; with a higher limit
	// there, SetUnlocked(true) would no longer open those contents.
	constexpr int32 OpenStage = 301;

	// Paths below Content/UI without the extension. SetUp copies the real layouts from this list
	// and UseTestScreens overwrites the same files, so a screen missing here gets neither.
	const char* const MenuScreenFiles[] = {"MainMenu/Reinforce/WL_Reinforce", "MainMenu/Bag/WL_Bag", "MainMenu/Aide/WL_Aide",
		"MainMenu/Battle/WL_Battle", "MainMenu/Picture/WL_Picture", "MainMenu/Store/WL_Store", "MainMenu/Ranking/WL_Ranking",
		"MainMenu/Mail/WL_Mail", "MainMenu/Option/WL_Option", "MainMenu/MissionPass/WL_MissionPass",
		"MainMenu/Assignment/WL_Assignment", "MainMenu/Roulette/WL_Roulette", "MainMenu/MissionPass/AchievementsPoint/WL_AchievementsPointPass",
		"MainMenu/Battle/PVP/WL_RankingPVPReward", "MainMenu/Battle/World/WL_RankingWorldBossReward", "MainMenu/Popup/WL_MoneyPopup",
		"UIComponent/Chatting/WL_Chatting", "UIComponent/LimitedTimeProduct/WL_LimitedTimeProduct"};

	class FMainScreenTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				// The skip returns from SetUp before the base SetUp has run, and the test body is
				// not entered. Google Test still calls TearDown afterwards.
				GTEST_SKIP() << "no game content";
			}
			CopyContent("UI/MainMenu/WL_MainUI.json");
			CopyContent("UI/MainMenu/WS_MainMenuC.json");
			CopyContent("UI/HUD/WS_SkillHotKey.json");
			CopyContent("UI/MainMenu/Reinforce/WS_SkillHotKeySlot.json");
			for (const char* File : MenuScreenFiles)
			{
				CopyContent(std::string("UI/") + File + ".json");
			}
			// The passes, the roulette and the aide open with the occupation stage, chat with the
			// player's level.
			Harness.WriteFile("Content/Tavik/Table/jsons/OpenContents.json", R"({"Class": "ContentsControlTable", "Rows": [
				{"nID": 1, "szOpenContentType": "AchievementPass", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 301, "szOverrideStringKey": "", "Contents_NotOpen": ""},
				{"nID": 2, "szOpenContentType": "MissionPass", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 301, "szOverrideStringKey": "", "Contents_NotOpen": ""},
				{"nID": 3, "szOpenContentType": "Roulette", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 301, "szOverrideStringKey": "", "Contents_NotOpen": ""},
				{"nID": 4, "szOpenContentType": "MainMenu_Aide", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 301, "szOverrideStringKey": "", "Contents_NotOpen": ""},
				{"nID": 5, "szOpenContentType": "Chatting", "szSubCategoryName": "", "szOpenContent_LimitType": "PlayerLevel", "szLimitType_Sub": "", "nLimitValue": 10, "szOverrideStringKey": "", "Contents_NotOpen": ""}
			]})");
			FUITest::SetUp();
			UMenuTestScreen::Log().Empty();
			// The starting point of each test: occupation contents open, chat closed at level 1.
			// Tests that need locks change this before they make a widget.
			SetUnlocked(true);
			SetChatOpen(false);
		}

		void TearDown() override
		{
			UMenuTestScreen::Log().Empty();
			FUITest::TearDown();
		}

		static FGameData& Record() { return *UClientDataManager::GetGameData(); }
		static UQVPlayerDataManager& PlayerData() { return *UQVPlayerDataManager::Get(); }
		// Writes the stage into the record and tells nobody. A screen that already exists learns
		// of it when it is constructed again, or through the occupation or level change that a
		// test sets off itself.
		static void SetUnlocked(bool bOpen) { Record().ContentInfo_.OccupationStageID = bOpen ? OpenStage : 0; }
		// Level 10 just meets the limit in the chat row and level 1 misses it. This writes the
		// level directly, without the level-up path that AddExp takes.
		static void SetChatOpen(bool bOpen) { Record().PlayerInfo_.Money.Level = bOpen ? 10 : 1; }
		static void SetEvent(bool bRunning)
		{
			UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
			// The list is emptied first, so repeated calls leave one event at most and
			// SetEvent(false) leaves none. The end lies a day after the server time, which keeps
			// the event running for the whole test.
			ClientData->EventInfos_.Empty();
			if (bRunning)
			{
				FEventInfo Event;
				Event.EventID = 7;
				Event.EndDate = GetGameServices().GetServerTime() + FTimespan::FromDays(1.0);
				ClientData->SetEventInfo(Event);
			}
		}

		UMainUI* MakeMainScreen()
		{
			// Gives null when the layout cannot be built, so callers assert on the result before
			// they use it.
			return Cast<UMainUI>(UI()->MakeUserWidget(UMainUI::GetResourcePath(), nullptr, true, 0));
		}

		// A menu screen by its index in MenuScreenFiles, as a test screen, opened through the history.
		UMenuTestScreen* OpenTestScreen(const FString& Name, bool bTweenOnExit = false)
		{
			// Looks the screen up by its widget name, for example "WL_Bag". The cast succeeds only
			// once UseTestScreens has put test layouts in place of the real ones; otherwise the
			// caller gets null.
			UMenuTestScreen* Screen = Cast<UMenuTestScreen>(UI()->MakeDefaultWidget(PathOf(Name), nullptr, 0));
			if (Screen)
			{
				Screen->bTweenOnExit = bTweenOnExit;
			}
			return Screen;
		}

		static FString PathOf(const FString& Name)
		{
			// The path comes from the menu bar's own tables, so a screen opened by a test has the
			// same path as one opened by the bar. A name found in neither table gives an empty
			// string.
			for (const UWS_MainMenuC::FScreen& Screen : UWS_MainMenuC::MainScreens)
			{
				if (Name == Screen.WidgetName)
				{
					return Screen.Path;
				}
			}
			for (const UWS_MainMenuC::FScreen* Screen : {&UWS_MainMenuC::Mail, &UWS_MainMenuC::Ranking})
			{
				if (Name == Screen->WidgetName)
				{
					return Screen->Path;
				}
			}
			return FString();
		}

		// The main-menu screens become test screens.
		void UseTestScreens()
		{
			for (const char* File : MenuScreenFiles)
			{
				// Keeps what follows the last slash: in "MainMenu/Bag/WL_Bag" that slash is at
				// index 12, so 13 characters are chopped and "WL_Bag" remains. Without a slash the
				// search gives -1 and the whole text is kept.
				const FString Name = FString(File).RightChop(FString(File).Find("/", ESearchCase::CaseSensitive, ESearchDir::FromEnd) + 1);
				const FString Layout = FString::Printf(
					R"({"Class": "MenuTestScreen", "Root": {"Type": "Overlay", "Name": "Root", "Children": [{"Type": "TextBlock", "Name": "txt_Title", "Text": "%s"}]}})",
					*Name);
				Harness.WriteFile(std::string("Content/UI/") + File + ".json", std::string(*Layout));
			}
			// Has to follow the writes, so that layouts loaded earlier do not stand in for the
			// replaced files.
			FWidgetLayouts::Reset();
		}

		TArray<FString> HistoryNames() const
		{
			TArray<FString> Names;
			// Index 0 is the bottom of the stack, so the joined names read bottom first, like the
			// stacks in the chain test.
			for (int32 Index = 0; Index < History()->GetPopupCount(); ++Index)
			{
				Names.Add(History()->GetWidget(Index)->WidgetName.ToString());
			}
			return Names;
		}

		// The index of the one shown cursor; -1 for none, -2 for more than one.
		static int32 ShownCursor(const UWS_MainMenuC* Menu)
		{
			int32 Shown = -1;
			for (int32 Index = 0; Index < Menu->GetTabCursors().Num(); ++Index)
			{
				if (Menu->GetTabCursors()[Index]->GetVisibility() == ESlateVisibility::Visible)
				{
					// The first shown cursor stores its index and a further one turns the result
					// into -2, where it stays: cursors 1 and 3 shown give -1, then 1, then -2. A
					// bar that forgot to collapse the old cursor is caught this way.
					Shown = Shown == -1 ? Index : -2;
				}
			}
			return Shown;
		}
	};

	FString Join(const TArray<FString>& Parts)
	{
		FString Out;
		for (const FString& Part : Parts)
		{
			// The space goes in only once something has been written, so an empty list gives an
			// empty string and can be compared with "" in the case tables.
			Out += (Out.IsEmpty() ? "" : " ") + Part;
		}
		return Out;
	}

	char Code(const UWidget* Widget)
	{
		switch (Widget->GetVisibility())
		{
		case ESlateVisibility::Visible: return 'V';
		case ESlateVisibility::Collapsed: return 'C';
		case ESlateVisibility::HitTestInvisible: return 'H';
		// Hidden and SelfHitTestInvisible end up here. No expected string holds a question mark,
		// so either of them in a column fails the comparison.
		default: return '?';
		}
	}
}

// Columns: achievement, mission pass, achievement point, chapter, quest guide, buffs, limited-time
// list, roulette, menu bar, ad remover, damage log, drop log, exit, auto modes, boss view, gold
// gauge, event, chat; then the hero icon's lock.
TEST_F(FMainScreenTest, LaysTheHudOutForEveryBattleKind)
{
	// One screen serves all the cases, so each layout is also a change from the one before it and
	// has to undo whatever that one showed.
	UMainUI* Screen = MakeMainScreen();
	ASSERT_NE(Screen, nullptr);
	using K = EBattleKind;
	const struct
	{
		K Kind;
		bool bLocked, bRemoveAd, bEvent, bChat;
		// One letter for each column, in the order given above the test. "VVVVVVVVVVCVCVCCVV" for
		// the story stage reads: the first ten shown, damage log hidden, drop log shown, exit
		// hidden, auto modes shown, boss view and gold gauge hidden, event and chat shown.
		const char* Expected;
		// False just for the story stage, raid stage and occupation war, whatever the locks,
		// benefit, event or chat are.
		bool bIconLocked;
	} Cases[] = {
		// Nothing locked, no benefit, an event running and chat open.
		{K::None, false, false, true, true, "CCCCCCCCCCVCVCCCVV", true},
		{K::StoryChapter, false, false, true, true, "CCCCCCCCCCVCVCCCVV", true},
		{K::StoryStage, false, false, true, true, "VVVVVVVVVVCVCVCCVV", false},
		{K::RaidChapter, false, false, true, true, "CCCCCCCCCCVCVCCCVV", true},
		{K::RaidStage, false, false, true, true, "CCCCCCCCCCVCVVHCVV", false},
		{K::DefenceStage, false, false, true, true, "CCCCCCCCCCVCVCHCVV", true},
		{K::GoldStage, false, false, true, true, "CCCCCCCCCCVCVCHCVV", true},
		{K::WorldBoss, false, false, true, true, "CCCCCCCCCCVCVCHCVV", true},
		{K::Pvp, false, false, true, true, "CCCCCCCCCCVCVVCCVV", true},
		{K::Advancement, false, false, true, true, "CCCCCCCCCCVCVVCCVV", true},
		{K::OccupationWar, false, false, true, true, "VVVVVVVVVVCCVVHCVV", false},
		{K::Treasure, false, false, true, true, "CCCCCCCCCCVCVCCCVV", true},
		{K::Wings, false, false, true, true, "CCCCCCCCCCVCVCCCVV", true},
		{K::AwakenStage, false, false, true, true, "CCCCCCCCCCVCVVHCVV", true},
		// Locked passes and roulette stay hidden in the full layout; the benefit hides the ad remover;
		// no event and closed chat hide their entries in every layout.
		{K::StoryStage, true, false, true, true, "VCCVVVVCVVCVCVCCVV", false},
		{K::OccupationWar, true, true, false, false, "VCCVVVVCVCCCVVHCCC", false},
		{K::StoryStage, false, true, false, false, "VVVVVVVVVCCVCVCCCC", false},
		{K::RaidStage, true, true, false, false, "CCCCCCCCCCVCVVHCCC", false},
		{K::Pvp, false, false, false, true, "CCCCCCCCCCVCVVCCCV", true},
	};
	for (const auto& Case : Cases)
	{
		const FString Name = StaticEnum<K>()->GetNameStringByValue(int64(Case.Kind));
		SetUnlocked(!Case.bLocked);
		SetChatOpen(Case.bChat);
		SetEvent(Case.bEvent);
		// The player data lives on from case to case and the next step adds to a count, so the
		// benefit is taken away first. Without this, a case without it would inherit it from an
		// earlier one.
		PlayerData().GetGameData().PlayerInfo_.Money.MoneyKindCount_.Remove(EMoneyKind::REMOVE_AD);
		if (Case.bRemoveAd)
		{
			PlayerData().Money_AddCount(EMoneyKind::REMOVE_AD, QVUnitCount(int64(1)), TEXT("test"));
		}
		// The locks are read when the screen is constructed.
		Screen->RemoveFromParent();
		// Comes after the record, event and benefit are set and before the layout is chosen,
		// because the view kind is laid out with the locks found at this construction.
		Screen->AddToViewport(0);
		UUICommonDef::SetMainUI_ViewKind(Case.Kind);

		// Position ties a widget to its letter in Expected. Moving or adding an entry here means
		// changing each expected string and the column list above the test as well.
		const UWidget* Columns[] = {Screen->ws_BtnAchievement.Get(), Screen->ws_BtnMissionPass.Get(), Screen->WS_BtnAchievementPoint.Get(),
			Screen->ws_InfoChapter.Get(), Screen->ws_QuestGuide.Get(), Screen->ws_UsingBuffL.Get(), Screen->WS_LimitedTimeProductList.Get(),
			Screen->WS_BtnRoulette.Get(), Screen->ws_MainMenuC.Get(), Screen->WS_BtnProduct_ADRemover.Get(), Screen->WS_BtnDamageLog.Get(),
			Screen->WS_DropItemLog.Get(), Screen->ws_BtnExit.Get(), Screen->WS_AutoOccupation.Get(), Screen->ws_InfoViewBoss.Get(),
			Screen->ws_GaugeGold.Get(), Screen->WS_BtnEvent.Get(), Screen->ws_ChattingA.Get()};
		FString Got;
		for (const UWidget* Column : Columns)
		{
			Got += Code(Column);
		}
		EXPECT_EQ(Got, FString(Case.Expected)) << *Name << " locked " << Case.bLocked << " removead " << Case.bRemoveAd << " event "
											 << Case.bEvent << " chat " << Case.bChat;
		// The icon's lock is a flag and not a visibility, so it has no letter in the string and is
		// compared by itself.
		EXPECT_EQ(Screen->ws_InfoViewB->bLockIcon, Case.bIconLocked) << *Name;
		EXPECT_FALSE(Screen->ws_SkillHotKey->bLockEmptySlotClick) << *Name;
		ASSERT_NE(Screen->ws_SkillHotKey->CanvasPanel_Tab, nullptr);
		EXPECT_EQ(Screen->ws_SkillHotKey->CanvasPanel_Tab->GetVisibility(), ESlateVisibility::Visible) << *Name;
		EXPECT_EQ(Screen->ws_SkillHotKey->TabCursor_, Record().EquipInfo_.Select_ActiveSkillSlot) << *Name << ": the record's group";
		EXPECT_EQ(UI()->GetWS_LimitedTimeProductList(), Screen->WS_LimitedTimeProductList.Get()) << *Name;
	}
	// Checked outside the columns because its visibility has no letter of its own. It is read
	// after the last case, so it shows that none of the layouts touched it.
	EXPECT_EQ(Screen->ws_InfoUp->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "left as the layout has it";
	EXPECT_EQ(Screen->Package_Event->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FMainScreenTest, RegistersAndConnectsChatOnlyWhenNotConnected)
{
	SetChatOpen(true);
	Record().ChatInfo_.MainChatIP = TEXT("10.0.0.5");
	UChattingMgr* Chat = UChattingMgr::_Instance.Get();
	ASSERT_NE(Chat, nullptr);
	Chat->Connects.Empty();
	// With both stage ids at 0 there is no stage to take a battle kind from, so the layout made at
	// construction is the reduced one, with the menu bar collapsed.
	UClientDataManager::_Instance->CurStageID_ = 0;
	Record().ContentInfo_.LastPlayStageID = 0;

	UMainUI* Screen = MakeMainScreen();
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(UI()->pMainUI_.Get(), Screen);
	EXPECT_EQ(UClientDataManager::_Instance->pMainIU.Get(), Screen);
	EXPECT_EQ(UUICommonDef::GetMainMenuC(), Screen->ws_MainMenuC.Get());
	EXPECT_EQ(Screen->ws_MainMenuC->GetVisibility(), ESlateVisibility::Collapsed) << "no stage row: the reduced layout";
	// The back-end stays unconnected here, so every layout asks again, with the record's address.
	UUICommonDef::SetMainUI_ViewKind(EBattleKind::StoryStage);
	// Two requests: one from the layout made during construction and one from the story layout set
	// just above.
	EXPECT_EQ(Join(Chat->Connects), FString("10.0.0.5 10.0.0.5"));

	// A redraw fills the slots again (from no hot-key controller here: empty).
	ASSERT_EQ(Screen->ws_SkillHotKey->HotKeys.Num(), 8);
	// A skill is put in by hand so that the refill has something to clear; the slot going from
	// 1001 back to 0 proves that the redraw reached it.
	Screen->ws_SkillHotKey->HotKeys[0]->EquipSkill(1001);
	UClientDataManager::_Instance->MainMenuUpdateData();
	EXPECT_EQ(Screen->ws_SkillHotKey->HotKeys[0]->GetSkillID(), 0);
	// Another widget is no main screen for the client data.
	UClientDataManager::_Instance->SetMainUI(Screen->ws_InfoUp.Get());
	// A widget of another class replaces the registered screen with null; the earlier screen is
	// not kept.
	EXPECT_EQ(UClientDataManager::_Instance->pMainIU.Get(), nullptr);
}

TEST_F(FMainScreenTest, ContentsOpenedByAnOccupationVictoryShowAtOnce)
{
	// Has to come before the screen is made: the locked contents are collected at construction,
	// and with everything open there would be nothing to wait for.
	SetUnlocked(false);
	UMainUI* Screen = MakeMainScreen();
	ASSERT_NE(Screen, nullptr);
	UUICommonDef::SetMainUI_ViewKind(EBattleKind::OccupationWar);
	// The mission pass, the achievement point and the roulette. The menu bar keeps a list of its
	// own for the aide, so both lists are checked.
	ASSERT_EQ(Screen->GetLockOpenContents().Num(), 3);
	UWS_MainMenuC* Menu = Screen->ws_MainMenuC.Get();
	ASSERT_EQ(Menu->GetLockOpenContents().Num(), 1) << "the aide (no picture-book row)";
	EXPECT_FALSE(Menu->Overlay_Icon_t2->GetIsEnabled());
	EXPECT_EQ(Menu->WS_LockImage_t2->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Menu->ws_IconIndicates[2]->GetVisibility(), ESlateVisibility::Collapsed);

	// Not open yet: nothing changes.
	PlayerData().OnOccupationStageChanged.Broadcast();
	// The broadcast alone opens nothing: the handler tests each content's condition again, and the
	// stage is still 0.
	EXPECT_EQ(Screen->ws_BtnMissionPass->GetVisibility(), ESlateVisibility::Collapsed);

	SetUnlocked(true);
	// SetUnlocked changed just the record; this call is what makes the screen and the bar look
	// again.
	PlayerData().OnOccupationStageChanged.Broadcast();
	EXPECT_EQ(Screen->ws_BtnMissionPass->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Screen->WS_BtnAchievementPoint->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Screen->WS_BtnRoulette->GetVisibility(), ESlateVisibility::Visible) << "the roulette opens live too";
	// An opened content leaves the list, so later changes have nothing more to do for it.
	EXPECT_EQ(Screen->GetLockOpenContents().Num(), 0);
	UUICommonDef::SetMainUI_ViewKind(EBattleKind::StoryStage);
	EXPECT_EQ(Screen->WS_BtnRoulette->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_TRUE(Menu->Overlay_Icon_t2->GetIsEnabled());
	EXPECT_EQ(Menu->WS_LockImage_t2->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Menu->ws_IconIndicates[2]->GetVisibility(), ESlateVisibility::HitTestInvisible);

	// Constructed again, nothing is locked and nothing is bound twice.
	Screen->RemoveFromParent();
	Screen->AddToViewport(0);
	Screen->RemoveFromParent();
	// Checked after the widget has left the viewport: a binding that remained would let a later
	// stage change call into a screen that is no longer shown.
	EXPECT_FALSE(PlayerData().OnOccupationStageChanged.IsBoundToObject(Screen));
	EXPECT_FALSE(PlayerData().OnOccupationStageChanged.IsBoundToObject(Menu));
}

TEST_F(FMainScreenTest, AContentOpenedByALevelUpShowsItsButtonAtOnce)
{
	SetUnlocked(false);
	UMainUI* Screen = MakeMainScreen();
	ASSERT_NE(Screen, nullptr);
	UUICommonDef::SetMainUI_ViewKind(EBattleKind::StoryStage);
	ASSERT_EQ(Screen->WS_BtnRoulette->GetVisibility(), ESlateVisibility::Collapsed);
	// The roulette opens with the summons, which a player level opens: the level's change shows it.
	SetUnlocked(true);
	const int32 Level = PlayerData().GetLevel();
	// Adding the full experience of the current level raises it by one, here from 1 to 2. The test
	// sends no occupation broadcast, so the buttons have to appear through the level change.
	PlayerData().AddExp(PlayerData().GetMaxExpOfLevel(Level), false);
	// Stops the test if no level was gained, since the visibility checks below would then say
	// nothing about a level-up.
	ASSERT_EQ(PlayerData().GetLevel(), Level + 1);
	EXPECT_EQ(Screen->WS_BtnRoulette->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Screen->ws_BtnMissionPass->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Screen->WS_BtnAchievementPoint->GetVisibility(), ESlateVisibility::Visible);
}

// A content opened inside a dungeon keeps its button out of the dungeon's reduced layout; the
// story's layout shows it.
TEST_F(FMainScreenTest, AContentOpenedInsideADungeonShowsItsButtonBackInTheStory)
{
	SetUnlocked(false);
	UMainUI* Screen = MakeMainScreen();
	ASSERT_NE(Screen, nullptr);
	UUICommonDef::SetMainUI_ViewKind(EBattleKind::GoldStage);
	SetUnlocked(true);
	const int32 Level = PlayerData().GetLevel();
	PlayerData().AddExp(PlayerData().GetMaxExpOfLevel(Level), false);
	ASSERT_EQ(PlayerData().GetLevel(), Level + 1);
	// The contents count as opened although their buttons are still hidden. Being unlocked and
	// being shown are separate: the list settles the first, the current layout the second.
	EXPECT_EQ(Screen->GetLockOpenContents().Num(), 0);
	// The buttons have different classes, so each is cast to the common base to let the braces
	// form one list.
	for (UWidget* Button : {static_cast<UWidget*>(Screen->WS_BtnRoulette.Get()), static_cast<UWidget*>(Screen->ws_BtnMissionPass.Get()),
			 static_cast<UWidget*>(Screen->WS_BtnAchievementPoint.Get())})
	{
		EXPECT_EQ(Button->GetVisibility(), ESlateVisibility::Collapsed) << *Button->GetName() << " in the gold dungeon";
	}
	UUICommonDef::SetMainUI_ViewKind(EBattleKind::StoryStage);
	for (UWidget* Button : {static_cast<UWidget*>(Screen->WS_BtnRoulette.Get()), static_cast<UWidget*>(Screen->ws_BtnMissionPass.Get()),
			 static_cast<UWidget*>(Screen->WS_BtnAchievementPoint.Get())})
	{
		EXPECT_EQ(Button->GetVisibility(), ESlateVisibility::Visible) << *Button->GetName() << " back in the story";
	}
}

TEST_F(FMainScreenTest, TheEventButtonLaysTheScreenOutAgainWhenNoEventRuns)
{
	SetEvent(true);
	UMainUI* Screen = MakeMainScreen();
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->WS_BtnEvent->GetVisibility(), ESlateVisibility::Visible);
	// Event 7 has no table row: the tap opens nothing and the button stays.
	Screen->WS_BtnEvent->Button_Clicked();
	EXPECT_EQ(Screen->WS_BtnEvent->GetVisibility(), ESlateVisibility::Visible);

	// Ending the event does not hide the button by itself; the tap that finds no running event
	// does.
	SetEvent(false);
	Screen->WS_BtnEvent->Button_Clicked();
	EXPECT_EQ(Screen->WS_BtnEvent->GetVisibility(), ESlateVisibility::Collapsed);
}

// The chains of the six main screens, pressed on the bar's buttons. Stacks are given bottom first;
// "*" marks a screen whose exit starts a locked disappearing tween.
TEST_F(FMainScreenTest, MenuBarChainsCloseAndOpenTheScreens)
{
	UseTestScreens();
	const struct
	{
		const char* Why;
		TArray<const char*> Stack;
		// The tab stored for the growth screen before the tap. It is compared with the tab that
		// screen shows: equal means toggle it away, different means switch it.
		int32 ReinforceCursor;
		// Given to each screen of the stack, though it matters just for the growth screen: stored
		// 5 against shown 2 gives ":Tab5", stored 0 against shown 0 gives ":Tween".
		int32 TopTab;
		int32 Button;
		// The rows with six entries show the length of the chain: a locked screen stays on top and
		// meets each remaining step. The bag that covers the growth screen uses one step to exit,
		// the growth screen then takes a tween and four refused exits. The new screen opens above
		// the locked one all the same.
		const char* Log;
		const char* HistoryAfter;
		// Cursor 1 is shown before each tap. It is still 1 after a tab switch, -1 after a toggle,
		// and otherwise the index of the opened screen.
		int32 CursorShown;
	} Cases[] = {
		{"growth on top at the stored tab, growth tapped", {"WL_Reinforce"}, 0, 0, 0, "WL_Reinforce:Tween", "WL_Reinforce", -1},
		{"growth on top at tab 2, the hero icon asks tab 5", {"WL_Reinforce"}, 5, 2, 0, "WL_Reinforce:Tab5", "WL_Reinforce", 1},
		{"bag on top, growth tapped", {"WL_Bag"}, 0, 0, 0, "WL_Bag:Exit", "WL_Reinforce", 0},
		{"store on the bag, aide tapped", {"WL_Bag", "WL_Store"}, 0, 0, 2, "WL_Store:Exit WL_Bag:Exit", "WL_Aide", 2},
		{"bag on the growth screen, aide tapped", {"WL_Reinforce", "WL_Bag"}, 0, 0, 2,
			"WL_Bag:Exit WL_Reinforce:Tween WL_Reinforce:Exit(locked) WL_Reinforce:Exit(locked) WL_Reinforce:Exit(locked) "
			"WL_Reinforce:Exit(locked)",
			"WL_Reinforce WL_Aide", 2},
		{"a locked tween on top, store tapped", {"*WL_Mail"}, 0, 0, 5,
			"WL_Mail:Exit WL_Mail:Exit(locked) WL_Mail:Exit(locked) WL_Mail:Exit(locked) WL_Mail:Exit(locked) WL_Mail:Exit(locked)",
			"WL_Mail WL_Store", 5},
		{"a locked bag on top, store tapped: the bag's own step tweens it", {"*WL_Bag"}, 0, 0, 5,
			"WL_Bag:Exit WL_Bag:Exit(locked) WL_Bag:Tween WL_Bag:Exit(locked) WL_Bag:Exit(locked) WL_Bag:Exit(locked)",
			"WL_Bag WL_Store", 5},
		{"battle menu on the bag, battle tapped", {"WL_Bag", "WL_Battle"}, 0, 0, 3, "WL_Battle:Tween", "WL_Bag WL_Battle", -1},
		{"bag on top, battle tapped: the battle menu alone", {"WL_Bag"}, 0, 0, 3, "WL_Bag:Exit", "WL_Battle", 3},
		{"empty history, picture book tapped", {}, 0, 0, 4, "", "WL_Picture", 4},
	};
	for (const auto& Case : Cases)
	{
		// Empties the history left by the case before, locked screens included; they would
		// otherwise lie under this case's stack.
		History()->Restart(nullptr);
		UWS_MainMenuC* Menu = Cast<UWS_MainMenuC>(UI()->MakeUserWidget(
			TEXT("WidgetBlueprint'/Game/UI/MainMenu/WS_MainMenuC.WS_MainMenuC_C'"), nullptr, true, 0));
		ASSERT_NE(Menu, nullptr);
		for (const char* Entry : Case.Stack)
		{
			const bool bTween = Entry[0] == '*';
			// The star is skipped by moving the pointer on one character: "*WL_Mail" opens
			// "WL_Mail" with the locking exit.
			UMenuTestScreen* Screen = OpenTestScreen(bTween ? Entry + 1 : Entry, bTween);
			ASSERT_NE(Screen, nullptr) << Entry;
			Screen->Tab = Case.TopTab;
		}
		UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, Case.ReinforceCursor);
		// Clears what opening the stack may have logged, so the log holds just what the tap
		// causes.
		UMenuTestScreen::Log().Empty();
		// A cursor shown before: a toggle that closes collapses it, a tab switch leaves it.
		Menu->GetTabCursors()[1]->SetVisibility(ESlateVisibility::Visible);

		ASSERT_TRUE(Menu->btn_Buttons[Case.Button]->Click()) << Case.Why;
		EXPECT_EQ(Join(UMenuTestScreen::Log()), FString(Case.Log)) << Case.Why;
		EXPECT_EQ(Join(HistoryNames()), FString(Case.HistoryAfter)) << Case.Why;
		EXPECT_EQ(ShownCursor(Menu), Case.CursorShown) << Case.Why;
		Menu->RemoveFromParent();
		for (int32 Index = 0; Index < History()->GetPopupCount(); ++Index)
		{
			// Screens left in the history are taken out of the viewport here; the history entries
			// themselves go with the next Restart.
			History()->GetWidget(Index)->RemoveFromParent();
		}
	}
	// One tap for each row of the table, toggles and tab switches included. A new row raises this
	// number.
	EXPECT_EQ(CountSounds("UI_BtnClick"), 10) << "every release clicks";
}

TEST_F(FMainScreenTest, SideScreensToggle)
{
	UseTestScreens();
	UWS_MainMenuC* Menu = Cast<UWS_MainMenuC>(
		UI()->MakeUserWidget(TEXT("WidgetBlueprint'/Game/UI/MainMenu/WS_MainMenuC.WS_MainMenuC_C'"), nullptr, true, 0));
	ASSERT_NE(Menu, nullptr);
	Menu->Open_Inventory();
	ASSERT_EQ(ShownCursor(Menu), 1);
	Menu->Open_Mail();
	EXPECT_EQ(Join(HistoryNames()), FString("WL_Mail")) << "the bag was exited";
	EXPECT_EQ(ShownCursor(Menu), 1) << "a side screen leaves the cursors";
	UMenuTestScreen::Log().Empty();
	// Mail is already on top, so asking for it again toggles it away: it gets the tween and the
	// bar's cursor is collapsed.
	Menu->Open_Mail();
	EXPECT_EQ(Join(UMenuTestScreen::Log()), FString("WL_Mail:Tween"));
	EXPECT_EQ(ShownCursor(Menu), -1);
	// The test screen's tween only locks it, so the test finishes the closing itself. Index -1 is
	// the top of the history.
	History()->GetWidget(-1)->Close(true);
	Menu->Open_Mail();
	EXPECT_EQ(Join(HistoryNames()), FString("WL_Mail")) << "closed, then opened again";
	EXPECT_EQ(Menu->Open_LimitedTimeProduct(), nullptr) << "the popup's layout is no limited-time product yet";
	// The popup is in the history even though the call gave null, and the mail screen below it was
	// exited first.
	EXPECT_EQ(Join(HistoryNames()), FString("WL_LimitedTimeProduct"));

	// The main screens' OnClose reach the bar through the UI definitions.
	Menu->Open_Store();
	ASSERT_EQ(ShownCursor(Menu), 5);
	UUICommonDef::MainMenuC_ResetTabCursor();
	EXPECT_EQ(ShownCursor(Menu), -1);
}

TEST_F(FMainScreenTest, ScreenThatCannotBeMadeStillShowsItsCursor)
{
	// Broken on purpose, so that making the bag fails while the store still opens from its real
	// layout.
	Harness.WriteFile("Content/UI/MainMenu/Bag/WL_Bag.json", "{ not a layout");
	FWidgetLayouts::Reset();
	UWS_MainMenuC* Menu = Cast<UWS_MainMenuC>(
		UI()->MakeUserWidget(TEXT("WidgetBlueprint'/Game/UI/MainMenu/WS_MainMenuC.WS_MainMenuC_C'"), nullptr, true, 0));
	ASSERT_NE(Menu, nullptr);
	Menu->Open_Store();
	ASSERT_EQ(ShownCursor(Menu), 5);
	Menu->Open_Inventory();
	EXPECT_EQ(ShownCursor(Menu), 1) << "the bag's cursor all the same";
	// The old screen is exited before the new one is made, so a failure leaves the history empty
	// and does not bring the store back.
	EXPECT_EQ(History()->GetPopupCount(), 0) << "the store was exited, no bag opened";
}

TEST_F(FMainScreenTest, LockedAideShowsItsUnlockTextAsAToast)
{
	SetUnlocked(false);
	UWS_MainMenuC* Menu = Cast<UWS_MainMenuC>(
		UI()->MakeUserWidget(TEXT("WidgetBlueprint'/Game/UI/MainMenu/WS_MainMenuC.WS_MainMenuC_C'"), nullptr, true, 0));
	ASSERT_NE(Menu, nullptr);
	// Gives the bar an open screen and a shown cursor, so that the checks at the end can prove
	// that the locked tap left both alone.
	Menu->Open_Inventory();
	// Drops toasts recorded so far; the count of one then belongs to the tap.
	UI()->ClearRecords();
	ASSERT_TRUE(Menu->btn_Buttons[UWS_MainMenuC::AideIndex]->Click()) << "the button stays enabled while locked";
	ASSERT_EQ(UI()->GetToasts().Num(), 1);
	EXPECT_EQ(UI()->GetToasts()[0].Text, PlayerData().OpenContents_GetText(EOpenContent::MainMenu_Aide, FString()).ToString());
	// Two empty texts would pass the comparison above, so the text is also required to say
	// something.
	EXPECT_FALSE(UI()->GetToasts()[0].Text.IsEmpty());
	EXPECT_EQ(Join(HistoryNames()), FString("WL_Bag")) << "nothing closed or opened";
	EXPECT_EQ(ShownCursor(Menu), 1);
}

TEST_F(FMainScreenTest, StartOpenRequestIsServedOnceAndCleared)
{
	const struct
	{
		EMainMenuName Request;
		const char* Opened;
		int32 Cursor;
	} Cases[] = {
		{EMainMenuName::Store, "WL_Store", 5},
		{EMainMenuName::Inventory, "WL_Bag", 1},
		{EMainMenuName::Reinforce, "WL_Reinforce", 0},
		{EMainMenuName::Aide, "WL_Aide", 2},
		{EMainMenuName::Option, "", -1},
	};
	for (const auto& Case : Cases)
	{
		History()->Restart(nullptr);
		// Set before the bar is made, because the bar serves the request during its construction.
		UI()->SetMainMenu_StartOpen(Case.Request);
		UWS_MainMenuC* Menu = Cast<UWS_MainMenuC>(
			UI()->MakeUserWidget(TEXT("WidgetBlueprint'/Game/UI/MainMenu/WS_MainMenuC.WS_MainMenuC_C'"), nullptr, true, 0));
		ASSERT_NE(Menu, nullptr);
		EXPECT_EQ(Join(HistoryNames()), FString(Case.Opened)) << Case.Opened;
		EXPECT_EQ(ShownCursor(Menu), Case.Cursor) << Case.Opened;
		// Cleared in each case, even for Option, which opens nothing here; a request left behind
		// would be served again by the next bar.
		EXPECT_EQ(UI()->GetMainMenu_StartOpen(), EMainMenuName::None);
		Menu->RemoveFromParent();
	}
}

TEST_F(FMainScreenTest, PowerSavingIsMadeOnceAndShownAgain)
{
	UWS_MainMenuC* Menu = Cast<UWS_MainMenuC>(
		UI()->MakeUserWidget(TEXT("WidgetBlueprint'/Game/UI/MainMenu/WS_MainMenuC.WS_MainMenuC_C'"), nullptr, true, 0));
	ASSERT_NE(Menu, nullptr);
	CopyContent("UI/PowerSaving/WL_PowerSaving.json");
	// The first opening goes through the UI services and the later ones through the bar; both have
	// to arrive at the same kept screen.
	GetUIServices().MainMenu_OpenPowerSavingMode();
	UBaseUIWidget* Screen = UI()->PowerSavingUI_.Get();
	ASSERT_NE(Screen, nullptr);
	EXPECT_TRUE(Screen->IsInViewport());
	Menu->Open_PowerSavingMode();
	EXPECT_EQ(UI()->PowerSavingUI_.Get(), Screen);
	// Takes the screen out of the viewport while the UI manager still holds it, which is the state
	// in which it has to be shown again and not made anew.
	Screen->RemoveFromParent();
	Menu->Open_PowerSavingMode();
	EXPECT_EQ(UI()->PowerSavingUI_.Get(), Screen) << "the kept screen is shown again";
	EXPECT_TRUE(Screen->IsInViewport());
	// The number before the colon is the layer, so this also shows that the screen came back at
	// layer 43.
	EXPECT_NE(ViewportNames().Find(FString("43:WL_PowerSaving_C")), INDEX_NONE);
	EXPECT_EQ(History()->GetPopupCount(), 0) << "not in the popup history";
}

TEST_F(FMainScreenTest, LayoutWithoutABoundChildFailsWithItsName)
{
	const FString Text = [this]()
	{
		// Reads the game's own layout and not the harness copy, so the broken version differs from
		// the real one in a single name.
		std::ifstream In(AwTest::GameContentDir() / "UI/MainMenu/WL_MainUI.json");
		std::stringstream S;
		S << In.rdbuf();
		return FString(S.str().c_str());
	}();
	const FString Broken = Text.Replace(TEXT("\"ws_SkillHotKey\""), TEXT("\"ws_SkillHotKeyX\""));
	// Fails early if the layout no longer holds the quoted name; the replacement would then change
	// nothing and the screen would be built normally.
	ASSERT_NE(Broken, Text);
	Harness.WriteFile("Content/UI/MainMenu/WL_MainUI.json", std::string(*Broken));
	FWidgetLayouts::Reset();
	struct FErrors : FOutputDevice
	{
		TArray<FString> Lines;
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// Lower verbosity values are more severe, so this keeps errors and fatal messages and
			// drops warnings and the rest.
			if (Verbosity <= ELogVerbosity::Error)
			{
				Lines.Add(Message);
			}
		}
	} Errors;
	GLog->AddOutputDevice(&Errors);
	// EXPECT and not ASSERT on purpose of order: an ASSERT would return before the device is
	// removed, and GLog would keep a pointer to the local Errors after it is gone.
	EXPECT_EQ(UI()->MakeUserWidget(UMainUI::GetResourcePath(), nullptr, true, 0), nullptr);
	GLog->RemoveOutputDevice(&Errors);
	// Exactly one error is wanted, and stopping here also guards the Lines[0] reads below against
	// an empty list.
	ASSERT_EQ(Errors.Lines.Num(), 1);
	EXPECT_TRUE(Errors.Lines[0].Contains(TEXT("WL_MainUI"))) << *Errors.Lines[0];
	EXPECT_TRUE(Errors.Lines[0].Contains(TEXT("ws_SkillHotKey"))) << *Errors.Lines[0];
	EXPECT_EQ(UI()->pMainUI_.Get(), nullptr) << "nothing registered";
}

TEST_F(FMainScreenTest, HeroIconAndSkillHotKeysFollowTheLayout)
{
	UMainUI* Screen = MakeMainScreen();
	ASSERT_NE(Screen, nullptr);
	UUICommonDef::SetMainUI_ViewKind(EBattleKind::Pvp);
	Screen->ws_InfoViewB->ButtonIcon_Clicked();
	EXPECT_EQ(History()->GetPopupCount(), 0) << "locked outside story, raid and occupation stages";
	UUICommonDef::SetMainUI_ViewKind(EBattleKind::RaidStage);
	Screen->ws_InfoViewB->ButtonIcon_Clicked();
	EXPECT_EQ(Join(HistoryNames()), FString("WL_Reinforce"));
	// The hero icon asks for tab 5 by storing it for the growth screen, the same request that the
	// chain test feeds in by hand.
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Reinforce), 5);

	// The group asked for: -1 and -2 the record's, outside 0..3 the first; a change redraws.
	UWS_SkillHotKey* Keys = Screen->ws_SkillHotKey.Get();
	const struct
	{
		// Asked and Stored differ in each row, so the selected group shows which of the two was
		// used: -1 with 2 stored selects 2, while 3 with 0 stored selects 3.
		int32 Asked;
		int32 Stored;
		int32 Selected;
	} Cases[] = {{-1, 2, 2}, {-2, 3, 3}, {7, 2, 0}, {3, 0, 3}, {-3, 1, 0}, {0, 1, 0}};
	for (const auto& Case : Cases)
	{
		Record().EquipInfo_.Select_ActiveSkillSlot = Case.Stored;
		// The same widget runs through all the rows, so each starts from the group the last one
		// selected. The old group appears just in the failure text.
		const int32 Before = Keys->TabCursor_;
		Keys->SetTabCursor(Case.Asked, false);
		EXPECT_EQ(Keys->TabCursor_, Case.Selected) << Case.Asked;
		// Without a hot-key controller nothing stores the group.
		EXPECT_EQ(Record().EquipInfo_.Select_ActiveSkillSlot, Case.Stored) << Case.Asked << " from " << Before;
		// The tab panel is collapsed after these calls, which pass false, while the layouts of the
		// first test leave it visible.
		EXPECT_EQ(Keys->CanvasPanel_Tab->GetVisibility(), ESlateVisibility::Collapsed);
	}
}
