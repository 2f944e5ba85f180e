// The client data manager's controllers on the booted game: the rows whose classes exist, the
// condition table and its rows, the other player's record, the drop log's batches and the user
// widget manager.
#include "UITestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_ConditionData.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/UI/UserWidgetManager.h"
#include "Engine/Runtime/TimerManager.h"

namespace
{
	// The list order is deliberate: 3002 stands before 3001, so a controller that sorted its
	// consumables by id would fail the first test. Ids 1003 and 8001 are the known items of the
	// other player's record. Id 1999 is left out because that test needs an id with no row.
	const char* ItemRows = R"({"Class": "ItemsTable", "Rows": [
		{"nID": 6002, "szName": "Gold", "szCategory": "MONEY", "szMoneyKind": "GOLD", "szRowName": "GOLD", "szDropItemRowName": "gold", "szType": "", "nValue": 0, "Desc_StringID": "", "Desc_Params": ""},
		{"nID": 3002, "szName": "Tombstone", "szCategory": "EXPENDABLE", "szMoneyKind": "", "szRowName": "TOMBSTONE", "szDropItemRowName": "", "szType": "TOMBSTONE", "nValue": 0, "Desc_StringID": "", "Desc_Params": ""},
		{"nID": 1003, "szName": "Sword", "szCategory": "WEAPON", "szMoneyKind": "", "szRowName": "3_1", "szDropItemRowName": "", "szType": "", "nValue": 0, "Desc_StringID": "", "Desc_Params": ""},
		{"nID": 3001, "szName": "Dice", "szCategory": "EXPENDABLE", "szMoneyKind": "", "szRowName": "DICE", "szDropItemRowName": "", "szType": "DICE", "nValue": 0, "Desc_StringID": "", "Desc_Params": ""},
		{"nID": 8001, "szName": "Pet", "szCategory": "PET", "szMoneyKind": "", "szRowName": "1", "szDropItemRowName": "", "szType": "", "nValue": 0, "Desc_StringID": "", "Desc_Params": ""}
	]})";

	// Derived fixtures choose the condition table by overriding ConditionTable(). The null default
	// means that no DT_Condition.json is written, which is itself the case one test checks.
	class FClientDataControllersTest : public FUITest
	{
	protected:
		// The condition table's file, or none.
		virtual const char* ConditionTable() const { return nullptr; }

		void SetUp() override
		{
			Harness.WriteFile("Content/Tavik/Table/jsons/Items.json", ItemRows);
			if (const char* Text = ConditionTable())
			{
				Harness.WriteFile("Content/Tavik/Table/DataTable/DT_Condition.json", Text);
			}
			// Both files must be on disk before this call. The condition tests find
			// DT_ConditionInfoTable already set when their body starts, without loading anything
			// themselves, so a file written later would be missed.
			FUITest::SetUp();
			Client = UClientDataManager::_Instance.Get();
			// A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use
			// Client without checking it again.
			ASSERT_NE(Client, nullptr);
		}
		UClientDataManager* Client = nullptr;
	};

	// The names run 0, 1, 2, 4. The row after the gap shows whether the lookup stops at the
	// missing 3 or skips over it.
	class FConditionTableTest : public FClientDataControllersTest
	{
	protected:
		const char* ConditionTable() const override
		{
			return R"({"RowStruct": "ConditionInfoDTRow", "Rows": [
				{"Name": "0", "nID": 0, "ExpEng": "none"}, {"Name": "1", "nID": 1, "ExpEng": "level"},
				{"Name": "2", "nID": 2, "ExpEng": "stage"}, {"Name": "4", "nID": 4, "ExpEng": "after the gap"}]})";
		}
	};
}

TEST_F(FClientDataControllersTest, TheRowsWhoseClassesExistAreBuiltOnceWithTheManagerAsOuter)
{
	Client->LoadPlayerInfo();
	ASSERT_TRUE(Client->bInitUIData);
	UCtrl_Expendable* Expendables = Client->CtrlExpendable.Get();
	ASSERT_NE(Expendables, nullptr);
	TArray<int32> Ids;
	// The ids are collected in array order and compared as a whole list, so a wrong order, an
	// extra item or a missing one all fail the same check.
	for (const TObjectPtr<UData_Expendable>& Data : Expendables->ArrayExpendable)
	{
		Ids.Add(Data->GetItemID());
		EXPECT_TRUE(Data->GetRow());
	}
	EXPECT_EQ(Ids, (TArray<int32>{3002, 3001})) << "the consumables, in the item table's list order";
	ASSERT_TRUE(Client->CtrlActionReward);
	EXPECT_EQ(FindActionReward(), static_cast<IQVActionReward*>(Client->CtrlActionReward.Get()));
	ASSERT_TRUE(Client->Ctrl_ItemDropLog);
	// The casts give the three pointers one common type, without which the braced list would not
	// compile.
	for (const UObject* Made : {static_cast<const UObject*>(Expendables), static_cast<const UObject*>(Client->CtrlActionReward.Get()),
			 static_cast<const UObject*>(Client->Ctrl_ItemDropLog.Get())})
	{
		EXPECT_EQ(Made->GetOuter(), Client);
	}
	// The list in the message adds up to the number: 24 entries up to the summon prizes, 7
	// summons, 5 equipment families and the 8 from souls to conditions make 44. A controller added
	// or removed changes both.
	EXPECT_EQ(Client->CountControllers(), 44) << "shop, consumable hot keys, skill hot keys, info view, stats, passives, raid portals, dungeons, expendables, money, advancement, active skills, story portals, mail, ranking, guide quest, recipes, assignments, mission passes, rewards, drop log, monster book, collections, the summon prizes, seven summons, five equipment families, souls, pets, costumes, treasures, artifacts, runes, strings, conditions";

	// Both entry points are called again. An unchanged pointer rules out a rebuilt controller, and
	// 2 entries instead of 4 rule out a second filling of the same one.
	Client->InitUIData();
	Client->LoadPlayerInfo();
	EXPECT_EQ(Client->CtrlExpendable.Get(), Expendables);
	EXPECT_EQ(Expendables->ArrayExpendable.Num(), 2) << "a second call builds nothing";
	EXPECT_EQ(FClientDataControllers::Get().GetSetupField(*Client, TEXT("CtrlChatting")), nullptr) << "never made";
}

// The controller is still made and receives the null table, so code that uses it must expect an
// empty row list, not a null controller.
TEST_F(FClientDataControllersTest, AMissingConditionTableIsHandedOnAsNoneAndStartUpGoesOn)
{
	EXPECT_FALSE(Client->DT_ConditionInfoTable);
	ASSERT_TRUE(Client->CtrlConditionData);
	EXPECT_EQ(Client->CtrlConditionData->GetRows().Num(), 0);
	EXPECT_FALSE(Client->CtrlConditionData->DT_ConditionInfoTable);
}

// Names are tried as "0", "1", "2", "3". The miss on "3" ends the search, which leaves three rows
// with "stage" at index 2.
TEST_F(FConditionTableTest, TheConditionRowsAreTakenByNameUpToTheFirstGap)
{
	ASSERT_TRUE(Client->DT_ConditionInfoTable);
	ASSERT_TRUE(Client->CtrlConditionData);
	EXPECT_EQ(Client->CtrlConditionData->DT_ConditionInfoTable.Get(), Client->DT_ConditionInfoTable.Get());
	const TArray<const FConditionInfoDTRow*>& Rows = Client->CtrlConditionData->GetRows();
	ASSERT_EQ(Rows.Num(), 3) << "the row named 4 is never looked up";
	EXPECT_EQ(Rows[2]->ExpEng, TEXT("stage"));
}

// There are three ways to get an empty list: "00" is a different name from the "0" looked up
// first, the second table has a "0" but of another row struct, and the last table is null. Each
// table is still stored in the controller, as the pointer check shows.
TEST(ConditionData, NamesWithLeadingZerosOrAnotherRowStructGiveNoRows)
{
	UDataTable* Padded = NewObject<UDataTable>();
	Padded->SetRowStruct(StaticStruct<FConditionInfoDTRow>());
	Padded->AddRow(FName(TEXT("00")));
	Padded->AddRow(FName(TEXT("01")));
	UDataTable* Other = NewObject<UDataTable>();
	Other->SetRowStruct(StaticStruct<FCostumeInfoDTRow>());
	Other->AddRow(FName(TEXT("0")));
	for (UDataTable* Table : {Padded, Other, static_cast<UDataTable*>(nullptr)})
	{
		UCtrl_ConditionData* Conditions = NewObject<UCtrl_ConditionData>();
		Conditions->SetConditionInfoTable(Table);
		EXPECT_EQ(Conditions->GetRows().Num(), 0);
		EXPECT_EQ(Conditions->DT_ConditionInfoTable.Get(), Table);
		Conditions->MarkAsGarbage();
	}
	Padded->MarkAsGarbage();
	Other->MarkAsGarbage();
}

TEST(ConditionData, AtMostTenThousandRowsAreTakenAndASecondTableIsAppended)
{
	UDataTable* Long = NewObject<UDataTable>();
	Long->SetRowStruct(StaticStruct<FConditionInfoDTRow>());
	// The bound is inclusive, so MaxRows + 1 rows are added, named 0 to 10000 without a gap. Only
	// the cap can then end the lookup at 10000 rows.
	for (int32 i = 0; i <= UCtrl_ConditionData::MaxRows; ++i)
	{
		Long->AddRow(FName(*FString::FromInt(i)));
	}
	UCtrl_ConditionData* Conditions = NewObject<UCtrl_ConditionData>();
	Conditions->SetConditionInfoTable(Long);
	ASSERT_EQ(Conditions->GetRows().Num(), 10000) << "rows 0 to 9999; the row named 10000 is never looked up";
	// This compares addresses: the list points at the table's own rows and holds no copies, so the
	// table has to outlive the use of the list.
	EXPECT_EQ(Conditions->GetRows().Last(), Long->FindRow<FConditionInfoDTRow>(FName(TEXT("9999")), TEXT("test"), false));
	// The cap counts per call, not for the whole list: the same table given twice yields 10000 +
	// 10000 entries, duplicates included.
	Conditions->SetConditionInfoTable(Long);
	EXPECT_EQ(Conditions->GetRows().Num(), 20000) << "the list is never emptied";
	Conditions->MarkAsGarbage();
	Long->MarkAsGarbage();
}

TEST_F(FClientDataControllersTest, TheOtherPlayersRecordIsReusedAndKeepsOnlyKnownItems)
{
	FOtherPlayerInfo First;
	First.NickName = TEXT("Rival");
	FWeaponInfo Sword;
	Sword.ID = 1003;
	Sword.Level = 5;
	First.WeaponInfos.Add(1003, Sword);
	FWeaponInfo Unknown;
	Unknown.ID = 1999;
	First.WeaponInfos.Add(1999, Unknown);
	FPetInfo Pet;
	Pet.Level = 4;
	Pet.AwakenLevel = 2;
	// The pet carries no id of its own here, so the map key is what ties it to item 8001.
	First.PetInfos.Add(8001, Pet);
	Client->SetOtherPlayerInfo_Data(First);
	UData_OtherPlayerInfo* Record = Client->Cache_OtherPlayerInfo.Get();
	ASSERT_NE(Record, nullptr);
	EXPECT_EQ(Record->GetOuter(), Client);
	EXPECT_EQ(Client->GetOtherPlayerInfo_Data().NickName, TEXT("Rival"));

	struct FCase
	{
		int32 ItemID;
		int64 Count;
		int32 Level;
		int32 AwakenLevel;
	};
	// Neither input sets a count, yet the weapon is expected with 0 and the pet with 1. The
	// weapon's awaken level was not set either and reads 0.
	for (const FCase Case : {FCase{1003, 0, 5, 0}, FCase{8001, 1, 4, 2}})
	{
		const UData_Item* Item = Record->GetItemData(Case.ItemID, false);
		ASSERT_NE(Item, nullptr) << Case.ItemID;
		EXPECT_EQ(Item->Count_, Case.Count);
		EXPECT_EQ(Item->Level_, Case.Level);
		EXPECT_EQ(Item->AwakenLevel_, Case.AwakenLevel);
	}
	EXPECT_EQ(Record->GetItemData(1999, false), nullptr) << "an id the item table does not know";
	// The second argument decides what a miss gives: null for false, a new blank item for true.
	// Blanks are not shared between calls, and their id is 0, not the 1999 asked for.
	UData_Item* BlankA = Record->GetItemData(1999, true);
	UData_Item* BlankB = Record->GetItemData(1999, true);
	ASSERT_TRUE(BlankA && BlankB);
	EXPECT_NE(BlankA, BlankB);
	EXPECT_EQ(BlankA->ItemID_, 0);

	// The second profile has no items. Since the record object stays the same, the missing 1003
	// shows that setting a profile clears the items of the one before.
	FOtherPlayerInfo Second;
	Second.NickName = TEXT("Next");
	Client->SetOtherPlayerInfo_Data(Second);
	EXPECT_EQ(Client->Cache_OtherPlayerInfo.Get(), Record) << "one record serves every profile";
	EXPECT_EQ(Record->GetItemData(1003, false), nullptr);
	EXPECT_EQ(Client->GetOtherPlayerInfo_Data().NickName, TEXT("Next"));
}

TEST_F(FClientDataControllersTest, TheMainScreenIsHeldOnlyWhenItIsOne)
{
	UUserWidget* Plain = UUICommonDef::MakeUserWidget(GI()->GetWorld(), PlainPath, -1);
	ASSERT_NE(Plain, nullptr);
	Client->SetMainUI(Plain);
	EXPECT_FALSE(Client->pMainIU) << "a widget that is not the main screen";
	// There is no expectation here: with no main screen held, the call only has to return without
	// crashing.
	Client->MainMenuUpdateData();
}

TEST_F(FClientDataControllersTest, TheBalanceTestPanelFollowsTheFlag)
{
	UUserWidget* Panel = UUICommonDef::MakeUserWidget(GI()->GetWorld(), PlainPath, -1);
	ASSERT_NE(Panel, nullptr);
	// The flag is off at this point, so handing over the panel collapses it at once. The toggle
	// then acts on the held panel without it being set again.
	Client->SetWS_BalanceTest(Panel);
	EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::Collapsed);
	Client->ToggleWS_BalanceTestEnable();
	EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::Visible);
}

TEST(ItemDropLog, GainsAreReportedOncePerBatchAfterTheirDelay)
{
	FTimerManager Timers;
	UCtrl_ItemDropLog* Log = NewObject<UCtrl_ItemDropLog>();
	// The log gets a timer manager of its own before Init, so time passes only when the test ticks
	// it. Timers is a local that the log merely points to, so the log must not be used after this
	// test.
	Log->TimerManager = &Timers;
	Log->Init();
	TArray<TPair<int32, int64>> Reports;
	Log->OnItemLog_.AddLambda([&Reports](int32 ID, QVUnitInt Amount) { Reports.Add(TPair<int32, int64>(ID, Amount.GetInt64())); });
	// Time moves in steps of 0.1 s. Adding 0.5 rounds to the nearest step, so that a float product
	// just under a whole number does not lose a tick: 0.4 s gives int32(4.5), which is 4 ticks.
	auto Run = [&Timers](float Seconds) {
		for (int32 i = 0; i < int32(Seconds * 10.0f + 0.5f); ++i)
		{
			Timers.Tick(0.1f);
		}
	};

	// Three drops within a second: one report of 9, a second after the first.
	Log->AddItem(5001, 2);
	Run(0.4f);
	Log->AddItem(5001, 3);
	Log->AddItem(5001, 4);
	Log->AddItem(5001, 0);
	// The clock reads 0.9 s here and 1.1 s after the next run. Had the drops at 0.4 s restarted
	// the delay, the report would come only at 1.4 s and the count of 1 would fail.
	Run(0.5f);
	EXPECT_TRUE(Reports.IsEmpty());
	Run(0.2f);
	ASSERT_EQ(Reports.Num(), 1);
	EXPECT_EQ(Reports[0], (TPair<int32, int64>(5001, 9)));

	// Gold by item id waits the money delay: 100 and 50 give one report of 150 at 3 s.
	Reports.Reset();
	Log->AddItem(UCtrl_ItemDropLog::GoldLogID, 100);
	Run(2.5f);
	// The money arrives at 2.5 s and joins the batch opened by the item id. Nothing is reported at
	// 2.9 s, and the joint sum is there at 3.1 s.
	Log->AddMoney(EMoneyKind::GOLD, FBigInteger(50));
	Run(0.4f);
	EXPECT_TRUE(Reports.IsEmpty());
	Run(0.2f);
	ASSERT_EQ(Reports.Num(), 1);
	EXPECT_EQ(Reports[0], (TPair<int32, int64>(UCtrl_ItemDropLog::GoldLogID, 150)));

	// Another money kind is summed but never reported; a new batch starts after a report.
	Log->AddMoney(EMoneyKind::SAPPHIRE, FBigInteger(7));
	Log->AddItem(5001, 1);
	// The run is longer than both delays seen above, so a sapphire report would have shown by now.
	// Reports was not emptied, so the 2 entries are the gold report and the new one for 5001.
	Run(3.5f);
	ASSERT_EQ(Reports.Num(), 2);
	EXPECT_EQ(Reports[1], (TPair<int32, int64>(5001, 1)));
	Log->MarkAsGarbage();
}

TEST_F(FClientDataControllersTest, TheUserWidgetManagerShowsOnlyForTheCurrentKind)
{
	UUserWidgetManager* Widgets = UUserWidgetManager::_Instance.Get();
	ASSERT_NE(Widgets, nullptr) << "it is one of the game's managers";
	// The loop checks only that the manager takes these kinds one after another, None included,
	// without crashing.
	for (EBattleKind Kind : {EBattleKind::RaidStage, EBattleKind::OccupationWar, EBattleKind::None, EBattleKind::Wings})
	{
		Widgets->SetBattleKind(Kind);
	}
	UUserWidget* Buffs = UUICommonDef::MakeUserWidget(GI()->GetWorld(), PlainPath, -1);
	ASSERT_NE(Buffs, nullptr);
	Buffs->SetVisibility(ESlateVisibility::Collapsed);
	EXPECT_FALSE(UUserWidgetManager::SetVisibility(nullptr, EBattleKind::StoryStage, ESlateVisibility::Visible));
	// No stage is set: the current kind is not a story stage, and the widget is left alone.
	EXPECT_FALSE(UUserWidgetManager::SetVisibility(Buffs, EBattleKind::StoryStage, ESlateVisibility::Visible));
	EXPECT_EQ(Buffs->GetVisibility(), ESlateVisibility::Collapsed);
	// The loop above ended on Wings, yet None matches here. The kind compared is therefore not the
	// last one given to SetBattleKind.
	EXPECT_TRUE(UUserWidgetManager::SetVisibility(Buffs, EBattleKind::None, ESlateVisibility::Visible));
	EXPECT_EQ(Buffs->GetVisibility(), ESlateVisibility::Visible);
}

TEST_F(FClientDataControllersTest, ChatHasNoBackEndAndThePlayerViewSetsTheAnalyticsIdOnce)
{
	UChattingMgr* Chat = UChattingMgr::_Instance.Get();
	ASSERT_NE(Chat, nullptr) << "it is one of the game's managers";
	EXPECT_FALSE(Chat->IsConnect());
	// The attempt is only written down in Connects; the state stays unconnected, so callers cannot
	// wait for IsConnect to turn true.
	Chat->Chat_Connect(TEXT("10.0.0.1:9000"));
	EXPECT_FALSE(Chat->IsConnect());
	EXPECT_EQ(Chat->Connects, (TArray<FString>{TEXT("10.0.0.1:9000")}));

	UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get();
	ASSERT_NE(Analytics, nullptr);
	// Start-up may already have set the id, so the test compares with the count at this point, not
	// with a fixed number. If the player view has not run yet, two loads raise the count by 1; if
	// it has, by 0.
	const int32 Before = Analytics->GetUserIDSets();
	const bool bRanAtStart = Client->bInitPlayerInfo;
	// The name must be in place before the first load, because the analytics id is taken from it
	// then.
	UClientDataManager::GetGameData()->PlayerInfo_.NickName = TEXT("Hero");
	Client->LoadPlayerInfo();
	Client->LoadPlayerInfo();
	EXPECT_EQ(Analytics->GetUserIDSets(), Before + (bRanAtStart ? 0 : 1)) << "once per manager";
	// If the view already ran at start-up, the id was set before this name existed, so it can only
	// be compared in the other case.
	if (!bRanAtStart)
	{
		EXPECT_EQ(Analytics->GetUserID(), TEXT("Hero"));
	}
	EXPECT_TRUE(Client->bInitPlayerInfo);
}
