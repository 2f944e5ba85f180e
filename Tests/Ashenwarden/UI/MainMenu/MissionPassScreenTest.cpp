// The mission pass screen on the sample passes: the progress segments, the slot ranges of both
// boundary rules, the remembered tab, the buy button by the passes held, paid rewards that need
// their pass, take-all riding one idle sync, and the open screen refitted at a new day.
#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"
#include "Ashenwarden/UI/Controller/Data_MissionPass.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/MainMenu/MissionPass/AchievementsPoint/WL_AchievementsPointPass.h"
#include "Ashenwarden/UI/MainMenu/MissionPass/WL_MissionPass.h"
#include "Ashenwarden/UI/MainMenu/MissionPass/WS_TabMissionPasses.h"
#include "Ashenwarden/UI/UICommonDef.h"

// With bHoldQueue an idle sync stays queued (no answer), so that no other can be sent.
class UPassTestProxy : public UQVTestRecordingProxy
{
	AW_CLASS(UPassTestProxy, UQVTestRecordingProxy)

public:
	bool bHoldQueue = false;

	// While holding, the request is logged and accepted but no answer follows, which leaves it on
	// its way for as long as the test needs.
	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		if (!bHoldQueue)
		{
			return UQVTestRecordingProxy::OnExecuteRequest(Container);
		}
		Sent.Add(Container.ProtocolID);
		// An empty entry keeps SentJson as long as Sent, so an index or Last() refers to the same
		// request in both.
		SentJson.Add(FString());
		return true;
	}
};

namespace
{
	// The fixture starts the game with the pass tables, builds the passes for a loaded player and
	// records the idle syncs that carry the claims. Tests set progress through Record() or Hold(),
	// open a screen, and then compare slot states and the number of syncs sent.
	class FMissionPassScreenTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"Tavik/Table/jsons/missionpasses.json", "Tavik/Table/jsons/Items.json", "UI/Kit/WS_BtnTab.json",
					 "UI/MainMenu/Common/WS_BtnTabC.json", "UI/Kit/WS_BtnTypeA.json", "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json",
					 "StringTables/LongStrings.csv", "StringTables/ItemNameStrings.csv"})
			{
				CopyContent(Path);
			}
			for (const char* Name : {"WL_MissionPass", "WS_TabDailyPass", "WS_TabBattlePass", "WS_TabLevelPass", "WS_TabOccupationPass",
					 "WS_PassRewardBoxNormal", "WS_PassRewardBoxPaid", "WS_PassRewardSlot_Daily", "WS_PassRewardSlot_Battle",
					 "WS_PassRewardSlot_Level", "WS_PassRewardSlot_Occupation", "WS_PassRewardSlot_PointWeapon",
					 "WS_PassRewardSlot_PointAccessory", "WS_PassRewardSlot_PointSoul", "AchievementsPoint/WL_AchievementsPointPass",
					 "AchievementsPoint/WS_TabAchievementsPointWeaponPass", "AchievementsPoint/WS_TabAchievementsPointAccessoryPass",
					 "AchievementsPoint/WS_TabAchievementsPointSoulPass"})
			{
				CopyContent(std::string("UI/MainMenu/MissionPass/") + Name + ".json");
			}
			// A virtual step, so a derived fixture can change the Monies table. It has to come
			// before the base SetUp, while the table has not been loaded yet.
			WriteMonies();
			FUITest::SetUp();
			// A skip or fatal failure in a called function returns from that function alone, so it
			// must be checked here before the game objects are used. This also catches a failed
			// ASSERT in an overridden WriteMonies.
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			// The player's data is loaded first, because the passes initialised below read their
			// progress from it.
			UClientDataManager::_Instance->LoadPlayerInfo();
			ASSERT_NE(Passes(), nullptr);
			Passes()->Init();
			// A logged-in player's session: the idle sync goes out.
			Proxy = InstallTestProxy<UPassTestProxy>(1);
			ASSERT_NE(Proxy, nullptr);
			// The remembered tabs live outside the screens and outlast them, so each test starts
			// from tab 0 whatever ran before.
			UUICommonDef::SetTapCursor(EMainMenuName::MissionPass, 0);
			UUICommonDef::SetTapCursor(EMainMenuName::AchievementsPoint, 0);
		}

		void TearDown() override
		{
			// One test leaves the mission pass cursor at 5; without this reset that value would
			// pass to whatever runs next in the process.
			UUICommonDef::SetTapCursor(EMainMenuName::MissionPass, 0);
			UUICommonDef::SetTapCursor(EMainMenuName::AchievementsPoint, 0);
			FUITest::TearDown();
		}

		virtual void WriteMonies() { CopyContent("Tavik/Table/jsons/Monies.json"); }

		static UCtrl_MissionPass* Passes() { return UClientDataManager::_Instance->CtrlMissionPass.Get(); }
		static UQVPlayerDataManager& PlayerData() { return *UQVPlayerDataManager::Get(); }
		// The live record: writing to it changes the progress behind an open page, but the page
		// shows it only after a refresh or rebuild.
		static FGameData& Record() { return *UClientDataManager::GetGameData(); }
		// Sets the balance, it does not add to it, so calls with 0, 1 and 2 step through exactly
		// those counts. A failed ASSERT here leaves Hold but not the calling test.
		static void Hold(EMoneyKind Pass, int64 Count) { ASSERT_TRUE(PlayerData().Money_SetCount(Pass, QVUnitCount(Count), TEXT("test"))); }
		// A running total since the proxy was installed. Tests take it before an action and
		// compare afterwards, since earlier steps may have sent syncs of their own.
		int32 IdleSyncsSent() const { return Proxy->CountSent(int32(EServerAction::IdleSync)); }

		// May return null when the widget cannot be made or has another type; callers assert on
		// it.
		UWL_MissionPass* Open()
		{
			UWL_MissionPass* Screen = Cast<UWL_MissionPass>(UI()->MakeDefaultWidget(UWL_MissionPass::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Screen;
		}
		// Fetches a page by its tab index whether or not it is the one shown. Null means no
		// screen, no switcher or a page of another type.
		template <typename T>
		static T* Page(UWL_MissionPass* Screen, int32 Tab)
		{
			return Screen && Screen->WidgetSwitcherPass ? Cast<T>(Screen->WidgetSwitcherPass->GetChildAt(Tab)) : nullptr;
		}
		// One entry per slot in slot order, so index 2 is the third goal. A box without data gives
		// None and does not shorten the array, which keeps the indices matched to the slots.
		static TArray<EMissionState> States(const UWS_TabPass& Page, bool bPaid)
		{
			TArray<EMissionState> Out;
			for (const UWS_PassRewardSlot* Slot : Page.GetSlots())
			{
				const FData_MissionPass* Mission =
					bPaid ? Slot->WS_PassRewardBoxPaid->MissionPassData : Slot->WS_PassRewardBoxNormal->MissionPassData;
				Out.Add(Mission ? Mission->GetMissionState() : EMissionState::None);
			}
			return Out;
		}
		UPassTestProxy* Proxy = nullptr;
		// Collapsed alone counts as not shown, so a Hidden widget would pass as shown. A null
		// widget counts as not shown.
		static bool Shown(const UWidget* Widget) { return Widget && Widget->GetVisibility() != ESlateVisibility::Collapsed; }
	};

	// The Monies table without the level pass's row.
	class FMissionPassWithoutLevelPassMoneyTest : public FMissionPassScreenTest
	{
	protected:
		// Cuts one row out of the real table by exact text, including its trailing comma so that
		// the JSON stays valid. If the row's text ever changes, the ASSERT stops the test, which
		// would otherwise run with the pass money still present.
		void WriteMonies() override
		{
			std::ifstream In(AwTest::GameContentDir() / "Tavik/Table/jsons/Monies.json", std::ios::binary);
			std::stringstream Text;
			Text << In.rdbuf();
			std::string Json = Text.str();
			const std::string Row = R"({"nID": 6025, "szNameKor": "Level Pass", "szCategory": "LEVEL_PASS", "szSpritePath": "/Game/Tavik/UI/Icon/Money/Icon_LEVEL_PASS.Icon_LEVEL_PASS"},)";
			const size_t At = Json.find(Row);
			ASSERT_NE(At, std::string::npos);
			Json.erase(At, Row.size());
			Harness.WriteFile("Content/Tavik/Table/jsons/Monies.json", Json);
		}
	};
}

TEST(PassProgressSegmentTest, SegmentsFillFromTheStartToTheGoalAndOnToTheEnd)
{
	struct FCase
	{
		// Start and End bound the slot's stretch of the bar and Goal lies between them at half
		// height. An End of 0 marks the last slot, which has no next goal.
		float Start, End, Goal, Progress, Height;
	};
	// Goals 10, 20 and 40 under the half rule span [5, 15], [15, 30] and [30, 0].
	const FCase Cases[] = {
		{5, 15, 10, 12, 245},
		{15, 30, 20, 12, 0},
		{30, 0, 40, 12, 0},
		{5, 15, 10, 35, 350},
		{15, 30, 20, 35, 350},
		{30, 0, 40, 35, 350},
		{5, 15, 10, 10, 175},
		{5, 15, 10, 4, 0},
		// A goal at the slot's start (a goal of 0, two equal goals): half full, never NaN.
		{10, 15, 10, 10, 175},
		{0, 5, 0, 0, 175},
		{0, 0, 0, 0, 350},
	};
	// The full height is 350 and the goal sits at 175, each half scaled on its own. For [5, 15]
	// with goal 10 at progress 12, the upper half is (12 - 10) / (15 - 10) = 0.4 full, so 175 +
	// 0.4 * 175 = 245. Below Start the height is 0. In the last slot [30, 0], progress 12 gives 0
	// and progress 35 gives 350: once its start is passed it is full, even short of the goal of
	// 40.
	for (const FCase& Case : Cases)
	{
		const float Height = PassProgressSegmentHeight(Case.Start, Case.End, Case.Goal, Case.Progress);
		EXPECT_FLOAT_EQ(Height, Case.Height) << Case.Start << ".." << Case.End << " goal " << Case.Goal << " at " << Case.Progress;
	}
}

TEST_F(FMissionPassScreenTest, SlotsSpanTheirGoalsByThePagesRule)
{
	UWL_MissionPass* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	struct FCase
	{
		int32 Tab;
		TArray<float> Starts;
		TArray<float> Ends;
	};
	// Daily goals 2, 4, 6, 8, 10 (half rule); battle goals 500, 1000, ..., 5000 (integer rule).
	const FCase Cases[] = {
		{0, {1, 3, 5, 7, 9}, {3, 5, 7, 9, 0}},
		{1, {0, 750, 1250, 1750, 2250, 2750, 3250, 3750, 4250, 4750}, {750, 1250, 1750, 2250, 2750, 3250, 3750, 4250, 4750, 0}},
	};
	for (const FCase& Case : Cases)
	{
		Screen->SetTab(Case.Tab);
		const UWS_TabPass* Page = Cast<UWS_TabPass>(Screen->WidgetSwitcherPass->GetActiveWidget());
		ASSERT_NE(Page, nullptr);
		const TArray<UWS_PassRewardSlot*> Slots = Page->GetSlots();
		// The counts have to match before the loop indexes the expected values by slot.
		ASSERT_EQ(Slots.Num(), Case.Starts.Num()) << Case.Tab;
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			EXPECT_FLOAT_EQ(Slots[Index]->Goal_Start, Case.Starts[Index]) << Case.Tab << " slot " << Index;
			EXPECT_FLOAT_EQ(Slots[Index]->Goal_End, Case.Ends[Index]) << Case.Tab << " slot " << Index;
			EXPECT_NE(Slots[Index]->WS_PassRewardBoxPaid->MissionPassData, nullptr) << "every goal has its paid reward";
		}
	}
	// The progress bar joins down the list: attendance 5 fills the first two segments and half of
	// the third (its goal is 6, its start 5).
	Record().ContentInfo_.AttendanceDate = 5;
	// The loop above left the battle page showing, so the daily page is selected again. Its slots
	// are fetched after this, because showing a page may rebuild them.
	Screen->SetTab(0);
	UWS_TabPass* Daily = Page<UWS_TabPass>(Screen, 0);
	Daily->UpdateData();
	const TArray<UWS_PassRewardSlot*> Slots = Daily->GetSlots();
	// Attendance 5 is past slot 0's end of 3 and exactly at slot 1's end of 5, so both are full.
	// It is also exactly at slot 2's start, where the height is still 0, and below the starts of
	// the last two.
	const float Expected[] = {350, 350, 0, 0, 0};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_FLOAT_EQ(Slots[Index]->WS_PassRewardBoxNormal->img_Progress->Brush.ImageSize.Y, Expected[Index]) << Index;
	}
}

TEST_F(FMissionPassScreenTest, TheScreenRemembersItsTabAndFitsThePageItShows)
{
	UWL_MissionPass* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->TabSelect_, 0) << "no cursor stored yet: the daily page";
	EXPECT_EQ(Screen->WidgetSwitcherPass->GetActiveWidgetIndex(), 0);
	EXPECT_TRUE(Shown(Screen->ws_BtnTabA_Daily->Border_Back));
	EXPECT_FALSE(Shown(Screen->ws_BtnTabA_Level->Border_Back));

	UWS_TabDailyPass* Daily = Page<UWS_TabDailyPass>(Screen, 0);
	ASSERT_NE(Daily, nullptr);
	// The slot pointers serve as a mark of identity: a rebuild would put new widgets in the array,
	// so equal arrays mean the page was left alone.
	const TArray<UWS_PassRewardSlot*> Before = Daily->GetSlots();
	ASSERT_FALSE(Before.IsEmpty());
	ASSERT_TRUE(Screen->ws_BtnTabA_Daily->btn_Button->Click());
	EXPECT_EQ(Daily->GetSlots(), Before) << "the selected tab's click neither rebuilds nor scrolls";

	ASSERT_TRUE(Screen->ws_BtnTabA_Level->btn_Button->Click());
	EXPECT_EQ(Screen->WidgetSwitcherPass->GetActiveWidgetIndex(), 2);
	EXPECT_TRUE(Shown(Screen->ws_BtnTabA_Level->Border_Back));
	EXPECT_FALSE(Shown(Screen->ws_BtnTabA_Daily->Border_Back));

	// Drops the sounds of the earlier clicks, so the count of 1 below belongs to the back button.
	FAudioRecorder::Get().Reset();
	ASSERT_TRUE(Screen->btn_Back->Click());
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
	EXPECT_TRUE(Screen->isLock);
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(UWL_MissionPass::PopupName)), nullptr) << "closed after the shrink";

	// This is a new widget, so the tab it shows can only have come from the stored cursor.
	UWL_MissionPass* Again = Open();
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->TabSelect_, 2) << "the level tab again";
	EXPECT_EQ(Again->WidgetSwitcherPass->GetActiveWidgetIndex(), 2);
	// SelectTab counts from 1: the page opens on its first pass, cursor index 0.
	EXPECT_EQ(Page<UWS_TabLevelPass>(Again, 2)->SelectTab, 1);

	// A tab outside the four is kept as given; no tab button is selected.
	Again->SetTab(5);
	EXPECT_EQ(Again->TabSelect_, 5);
	// The value is stored without clamping, so the next screen to open would read 5 as well.
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::MissionPass), 5);
	EXPECT_FALSE(Shown(Again->ws_BtnTabA_Level->Border_Back));
}

TEST_F(FMissionPassScreenTest, TheBuyButtonSellsThePassesInOrder)
{
	UWL_MissionPass* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	Screen->SetTab(2);
	UWS_TabLevelPass* Level = Page<UWS_TabLevelPass>(Screen, 2);
	ASSERT_NE(Level, nullptr);
	ASSERT_EQ(Level->PassMaxCount, 2);
	ASSERT_EQ(Level->ArrayTabButtons.Num(), 2);
	EXPECT_EQ(Level->ArrayTabButtons[1]->txt_Name->GetText().ToString(), FString(TEXT("2")));
	const FString Purchased = UStringMgr::GetStringMenu(TEXT("PurchaseComplete")).ToString();

	struct FCase
	{
		int64 Held;
		int32 Tab;
		bool bEnabled;
		bool bPurchased;
		bool bLock;
	};
	// With pass number Tab + 1, a pass is bought when Held >= Tab + 1, for sale when Held == Tab,
	// and otherwise out of reach until the one before it is bought. So with 0 held the second pass
	// can't be bought, and with 1 held it can. The lock shows whenever the pass is not bought.
	const FCase Cases[] = {
		{0, 0, true, false, true},
		{0, 1, false, false, true},
		{1, 0, false, true, false},
		{1, 1, true, false, true},
		{2, 1, false, true, false},
	};
	for (const FCase& Case : Cases)
	{
		Hold(EMoneyKind::LEVEL_PASS, Case.Held);
		// Changing the balance does not refresh the page. This plays the success answer of a
		// purchase, which makes it read the count again before the tab is chosen.
		Level->resp_PurchaseCashProduct(0, nullptr);
		Level->SetTabCursor(Case.Tab);
		EXPECT_EQ(Level->BtnPass->GetIsEnabled(), Case.bEnabled) << Case.Held << " passes, tab " << Case.Tab;
		EXPECT_EQ(Level->TxtBtnPass->GetText().ToString() == Purchased, Case.bPurchased) << Case.Held << " passes, tab " << Case.Tab;
		EXPECT_EQ(Shown(Level->ImgPassLock), Case.bLock) << Case.Held << " passes, tab " << Case.Tab;
		EXPECT_NE(Level->txt_Exp1->GetText().ToString().Find(FString::Printf("%d", Case.Tab + 1)), INDEX_NONE)
			<< "the explanation names the pass shown";
	}
	Level->SetTabCursor(5);
	// The value 2 is left from the last case, which chose index 1.
	EXPECT_EQ(Level->SelectTab, 2) << "a tab past the row is ignored";
}

TEST_F(FMissionPassScreenTest, PaidRewardsWaitForTheirPassAndTakeAllSendsOnce)
{
	// The last daily goal is 10, so an attendance of 10 reaches all five.
	Record().ContentInfo_.AttendanceDate = 10;
	UWL_MissionPass* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	UWS_TabDailyPass* Daily = Page<UWS_TabDailyPass>(Screen, 0);
	ASSERT_NE(Daily, nullptr);
	// The boxes are brought up to date by the page's own refresh; 1.1 seconds is long enough for
	// one to happen.
	Harness.AdvanceSeconds(1.1);
	const TArray<UWS_PassRewardSlot*> Slots = Daily->GetSlots();
	ASSERT_EQ(Slots.Num(), 5);
	for (const UWS_PassRewardSlot* Slot : Slots)
	{
		EXPECT_TRUE(Shown(Slot->WS_PassRewardBoxNormal->Image_RewardOn)) << "every goal reached: ready";
		EXPECT_TRUE(Shown(Slot->WS_PassRewardBoxPaid->img_Lock)) << "no pass: locked";
		EXPECT_FALSE(Shown(Slot->WS_PassRewardBoxPaid->Image_RewardOn));
	}
	// The paid missions are Complete too: their state follows the progress alone, and the missing
	// pass is a separate lock on top. That is why a click must be checked to leave them Complete
	// and not Finish.
	const TArray<EMissionState> AllReady = {EMissionState::Complete, EMissionState::Complete, EMissionState::Complete,
		EMissionState::Complete, EMissionState::Complete};

	// A click on a locked paid reward changes nothing and sends nothing.
	const int32 SentBefore = IdleSyncsSent();
	ASSERT_TRUE(Slots[0]->WS_PassRewardBoxPaid->btn_Button->Click());
	EXPECT_EQ(States(*Daily, true), AllReady);
	EXPECT_EQ(IdleSyncsSent(), SentBefore);

	// Take-all takes the free rewards only, and the claims go out in one idle sync.
	ASSERT_TRUE(Daily->BtnGetAll->Click());
	const TArray<EMissionState> AllTaken = {EMissionState::Finish, EMissionState::Finish, EMissionState::Finish,
		EMissionState::Finish, EMissionState::Finish};
	EXPECT_EQ(States(*Daily, false), AllTaken);
	EXPECT_EQ(States(*Daily, true), AllReady) << "the paid rewards wait for the pass";
	// Five claims but a single request: they are gathered in the batch and sent together.
	ASSERT_EQ(IdleSyncsSent(), SentBefore + 1);
	EXPECT_NE(Proxy->SentJson.Last().Find(TEXT("1005")), INDEX_NONE) << *Proxy->SentJson.Last();

	// Nothing ready: take-all sends no new claim.
	ASSERT_TRUE(Daily->BtnGetAll->Click());
	EXPECT_EQ(IdleSyncsSent(), SentBefore + 1);

	// Bought: the page is rebuilt with the paid rewards held, and they can be taken.
	Hold(EMoneyKind::DAILY_PASS, 1);
	// Plays the success answer of the purchase. The page replaces its slots here, so the loop
	// below asks for them again and does not use the earlier Slots array.
	Daily->resp_PurchaseCashProduct(0, nullptr);
	EXPECT_FALSE(Daily->BtnPass->GetIsEnabled());
	for (const UWS_PassRewardSlot* Slot : Daily->GetSlots())
	{
		EXPECT_FALSE(Shown(Slot->WS_PassRewardBoxPaid->img_Lock));
		EXPECT_TRUE(Shown(Slot->WS_PassRewardBoxPaid->Image_RewardOn));
	}
	// One reward is taken by hand first, so the take-all after it has to cope with a mix of one
	// taken and four ready.
	ASSERT_TRUE(Daily->GetSlots()[2]->WS_PassRewardBoxPaid->btn_Button->Click());
	EXPECT_EQ(States(*Daily, true)[2], EMissionState::Finish);
	ASSERT_TRUE(Daily->BtnGetAll->Click());
	EXPECT_EQ(States(*Daily, true), AllTaken);
}

TEST_F(FMissionPassWithoutLevelPassMoneyTest, APassWithoutItsMoneyRowIsNotHeld)
{
	// Set before the screen opens, so the level goals are already reached and the missing pass is
	// the one thing that can hold back the paid rewards.
	Record().PlayerInfo_.Money.Level = 100;
	UUICommonDef::SetTapCursor(EMainMenuName::MissionPass, 2);
	UWL_MissionPass* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	UWS_TabLevelPass* Level = Page<UWS_TabLevelPass>(Screen, 2);
	ASSERT_NE(Level, nullptr);
	// -1 means the pass has no money row at all, which differs from a known pass with 0 held: that
	// one would be for sale.
	EXPECT_EQ(Level->MyPassCount, -1);
	EXPECT_FALSE(Level->BtnPass->GetIsEnabled()) << "nothing to buy";
	ASSERT_TRUE(Level->BtnGetAll->Click());
	for (const UWS_PassRewardSlot* Slot : Level->GetSlots())
	{
		ASSERT_NE(Slot->WS_PassRewardBoxPaid->MissionPassData, nullptr);
		EXPECT_FALSE(Slot->WS_PassRewardBoxPaid->MissionPassData->GetPassFree());
		EXPECT_NE(Slot->WS_PassRewardBoxPaid->MissionPassData->GetMissionState(), EMissionState::Finish) << "no paid reward without the pass";
		EXPECT_TRUE(Shown(Slot->WS_PassRewardBoxPaid->img_Lock));
		// The free rewards don't depend on the pass, so the same take-all finishes them.
		EXPECT_EQ(Slot->WS_PassRewardBoxNormal->MissionPassData->GetMissionState(), EMissionState::Finish);
	}
}

TEST_F(FMissionPassScreenTest, ANewDayRefitsTheOpenScreenOnTheRebuiltTracks)
{
	Record().ContentInfo_.AttendanceDate = 10;
	UWL_MissionPass* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	UWS_TabDailyPass* Daily = Page<UWS_TabDailyPass>(Screen, 0);
	Harness.AdvanceSeconds(1.1);
	ASSERT_TRUE(Daily->BtnGetAll->Click());
	ASSERT_EQ(States(*Daily, false)[0], EMissionState::Finish);
	// Kept just to compare addresses; these slots must not be used after the rebuild.
	const TArray<UWS_PassRewardSlot*> Before = Daily->GetSlots();

	// No frames are run after this call, so the checks below show that the open page is refitted
	// within it and not at a later refresh.
	PlayerData().MissionPasses_NewDay();
	const TArray<UWS_PassRewardSlot*> After = Daily->GetSlots();
	ASSERT_EQ(After.Num(), Before.Num());
	EXPECT_NE(After[0], Before[0]) << "the shown page rebuilt its slots";
	// The attendance is still 10, so once the claims are cleared the goals count as reached and go
	// from Finish straight back to Complete.
	for (const EMissionState State : States(*Daily, false))
	{
		EXPECT_EQ(State, EMissionState::Complete) << "a new day's claims, ready again at once";
	}
	EXPECT_TRUE(Shown(After[0]->WS_PassRewardBoxNormal->Image_RewardOn));
}

TEST_F(FMissionPassScreenTest, TheAchievementResetWaitsForEveryRewardAndStartsTheThreePassesOver)
{
	// 600 points reach the last weapon goal, so its rewards can all be taken at once.
	Hold(EMoneyKind::ACHIEVEMENT_POINT, 600);
	UWL_AchievementsPointPass* Screen = Cast<UWL_AchievementsPointPass>(
		UI()->MakeDefaultWidget(UWL_AchievementsPointPass::GetResourcePath(), nullptr, 0));
	ASSERT_NE(Screen, nullptr);
	Harness.RunFrames(1);
	EXPECT_EQ(Screen->TabSelect_, 0) << "the weapon pass first";
	UWS_TabAchievementsPointPass* Weapon = Cast<UWS_TabAchievementsPointPass>(Screen->WidgetSwitcherPass->GetChildAt(0));
	ASSERT_NE(Weapon, nullptr);
	// Goals 100, 300 and 600 span 0..200, 200..450 and 450 onward.
	const TArray<UWS_PassRewardSlot*> Slots = Weapon->GetSlots();
	ASSERT_EQ(Slots.Num(), 3);
	// The first slot starts at 0 and the boundaries are midpoints: (100 + 300) / 2 = 200 and (300
	// + 600) / 2 = 450. The last end of 0 means no next goal.
	const float Ranges[3][2] = {{0, 200}, {200, 450}, {450, 0}};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_FLOAT_EQ(Slots[Index]->Goal_Start, Ranges[Index][0]);
		EXPECT_FLOAT_EQ(Slots[Index]->Goal_End, Ranges[Index][1]);
	}
	EXPECT_TRUE(Weapon->BtnPass->GetIsEnabled()) << "no pass held: it is for sale";
	Harness.AdvanceSeconds(1.1);
	EXPECT_FALSE(Weapon->WS_BtnTypeA_Reset->bEnabled) << "nothing taken yet";

	// A click on the reset before every reward is taken sends nothing.
	const int32 SentBefore = IdleSyncsSent();
	// The inner button still accepts the click although the reset is shown as disabled, so the
	// handler itself has to refuse it.
	ASSERT_TRUE(Weapon->WS_BtnTypeA_Reset->btn_Button->Click());
	EXPECT_EQ(IdleSyncsSent(), SentBefore);

	// Every free reward of the weapon and accessory passes, and all but the soul pass's last.
	for (int32 Tab = 0; Tab < 3; ++Tab)
	{
		Screen->SetTab(Tab);
		UWS_TabPass* Page = Cast<UWS_TabPass>(Screen->WidgetSwitcherPass->GetActiveWidget());
		ASSERT_NE(Page, nullptr);
		// Refreshes the page now instead of waiting for its timer, so its boxes are ready before
		// they are clicked.
		Page->UpdateData();
		if (Tab < 2)
		{
			ASSERT_TRUE(Page->BtnGetAll->Click());
			const int32 SentAfterTake = IdleSyncsSent();
			ASSERT_TRUE(Page->BtnGetAll->Click());
			EXPECT_EQ(IdleSyncsSent(), SentAfterTake) << "a take-all that finds nothing sends nothing";
		}
		else
		{
			// Taken one by one, because take-all would also claim the third reward, which has to
			// stay open for the next check.
			ASSERT_TRUE(Page->GetSlots()[0]->WS_PassRewardBoxNormal->btn_Button->Click());
			ASSERT_TRUE(Page->GetSlots()[1]->WS_PassRewardBoxNormal->btn_Button->Click());
		}
	}
	// The weapon page has nothing left to take, yet its reset stays off: the button looks at all
	// three passes, not just at its own page.
	Weapon->UpdateData();
	EXPECT_FALSE(Weapon->WS_BtnTypeA_Reset->bEnabled) << "one soul reward left";
	UWS_TabAchievementsPointPass* Soul = Cast<UWS_TabAchievementsPointPass>(Screen->WidgetSwitcherPass->GetActiveWidget());
	ASSERT_TRUE(Soul->GetSlots()[2]->WS_PassRewardBoxNormal->btn_Button->Click());
	Soul->UpdateData();
	// The paid rewards are still untaken at this point, so without their passes they do not hold
	// the reset back.
	ASSERT_TRUE(Soul->WS_BtnTypeA_Reset->bEnabled);

	// While another idle sync is on its way the reset is answered "not sent": nothing changes, and
	// its mark does not wait in the batch for the next sync.
	Proxy->bHoldQueue = true;
	// This sync goes out directly and stays unanswered, so it occupies the queue when the reset
	// tries to send its own.
	ASSERT_TRUE(PlayerData().SendIdleSync(FServerResponseDelegate()));
	ASSERT_TRUE(Soul->WS_BtnTypeA_Reset->btn_Button->Click());
	QVUnitCount Points;
	PlayerData().Money_GetCount(Points, EMoneyKind::ACHIEVEMENT_POINT);
	EXPECT_EQ(Points.ToInt64Saturated(), 600);
	const FBattleSyncData* Batch = PlayerData().FindIdleSyncBatch();
	ASSERT_NE(Batch, nullptr);
	EXPECT_FALSE(Batch->Achievements_TakeAll);

	// Confirmed: points 0 and the three passes start over.
	Soul->resp_Reset(0, nullptr);
	// The balance is read again, since Points is a copy from before the answer.
	PlayerData().Money_GetCount(Points, EMoneyKind::ACHIEVEMENT_POINT);
	EXPECT_EQ(Points.ToInt64Saturated(), 0);
	const std::pair<EMissionKind, int32> FirstSteps[] = {
		{EMissionKind::PointWeapon, 5001}, {EMissionKind::PointAccessory, 6001}, {EMissionKind::PointSoul, 7001}};
	// ING shows two things at once: the claims are gone, or the state would be Finish, and the
	// goals are no longer reached, or it would be Complete.
	for (const auto& [Kind, Step] : FirstSteps)
	{
		EXPECT_EQ(PlayerData().MissionPasses_GetState(Kind, Step), EMissionState::ING) << Step;
	}
	// The answer changes the data but does not redraw the button, so it keeps its old look until
	// the page refreshes.
	EXPECT_TRUE(Soul->WS_BtnTypeA_Reset->bEnabled) << "the page shows the reset at its next refresh";
	Harness.AdvanceSeconds(1.1);
	EXPECT_FALSE(Soul->WS_BtnTypeA_Reset->bEnabled);
	// No soul pass was ever held in this test, so the reset has to leave the balance at 0 and not
	// subtract one.
	QVUnitCount Passes;
	PlayerData().Money_GetCount(Passes, EMoneyKind::ACHIEVEMENT_POINT_SOUL_PASS);
	EXPECT_EQ(Passes.ToInt64Saturated(), 0) << "a pass not held is not taken below zero";
}
