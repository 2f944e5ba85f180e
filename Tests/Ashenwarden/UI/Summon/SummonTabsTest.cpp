// The summon tabs on the summon fixture: each family's buttons priced in the money its summon row
// names, a count button starting the run on the run screen with the family's record, the switches
// kept in the record (soul and artifact: on the tab only), the artifact tab's check of all three
// buttons, the armor tab's content lock, the ad button's label, cool time and ad, and
// the level bar's top.
#include "SummonTestFixture.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Summon/WL_SummonChanceExp.h"
#include "Ashenwarden/UI/Summon/WS_TabSummon.h"

#include <utility>

namespace
{
	class FSummonTabTest : public FSummonTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Name : {"Weapon", "Accessory", "Glove", "Belt", "Armor", "Soul", "Artifact"})
			{
				CopyContent(std::string("UI/MainMenu/Store/Summon/WS_TabSummon") + Name + ".json");
			}
			// Armor summons open at stage 601.
			Harness.WriteFile("Content/Tavik/Table/jsons/OpenContents.json", R"({"Class": "ContentsControlTable", "Rows": [
				{"nID": 1, "szOpenContentType": "SummonClass", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 601, "szOverrideStringKey": "", "Contents_NotOpen": ""}]})");
			FSummonTest::SetUp();
			Record().ContentInfo_.OccupationStageID = 601;
		}

		UWS_TabSummonEquip* MakeTab(const char* Name)
		{
			const FString Path = FString::Printf(TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/Summon/WS_TabSummon%s.WS_TabSummon%s_C'"), Name, Name);
			return Cast<UWS_TabSummonEquip>(MakeKit(*Path));
		}
	};
}

TEST_F(FSummonTabTest, EveryTabStartsItsFamilysRunAtTheRowsPrice)
{
	struct FCase
	{
		const char* Tab;
		ESummonItemKind Family;
		ESummonKind First;
		bool bAdButton;
		bool bStoredSwitches;
		bool bStartsRun;
	};
	// Only the armour tab starts its run; the others open the run screen and hand over the choice,
	// which starts nothing.
	const FCase Cases[] = {
		{"Weapon", ESummonItemKind::Weapon, ESummonKind::WEAPON_30, true, true, false},
		{"Accessory", ESummonItemKind::Accessory, ESummonKind::ACCESSORY_30, true, true, false},
		{"Glove", ESummonItemKind::Glove, ESummonKind::GLOVE_30, true, true, false},
		{"Belt", ESummonItemKind::Belt, ESummonKind::BELT_30, true, true, false},
		{"Armor", ESummonItemKind::Class, ESummonKind::ARMOR_1, false, true, true},
		{"Soul", ESummonItemKind::Soul, ESummonKind::SOUL_1, false, false, false},
		{"Artifact", ESummonItemKind::Artifact, ESummonKind::ARTIFACT_5, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		// A stored fast switch shows on a new tab only where the family keeps its switches.
		Family(Case.Family)->SetFlag_FastSummon(true);
		UWS_TabSummonEquip* Tab = MakeTab(Case.Tab);
		ASSERT_NE(Tab, nullptr) << Case.Tab;
		EXPECT_EQ(Tab->GetFamily().Kind, Case.Family) << Case.Tab;
		const FSummonInfoRow* Row = UTableManager::_Instance->Summon_Find(Case.First);
		ASSERT_NE(Row, nullptr);
		EXPECT_EQ(Tab->ws_BtnTypeB_0->NeedCoinCount, QVUnitCount(int64(Row->Price))) << Case.Tab;
		EXPECT_EQ(Tab->ws_BtnTypeB_0->ws_IconCoin->GetCoinKind(), Row->MoneyKind) << Case.Tab << ": shown in the money the row is paid in";
		EXPECT_EQ(Tab->ws_BtnTypeB_Ad != nullptr, Case.bAdButton) << Case.Tab;
		if (Case.bAdButton)
		{
			EXPECT_EQ(Tab->ws_BtnTypeB_Ad->txt_tName->GetText().ToString(), FString("Summon x15")) << Case.Tab;
		}
		EXPECT_EQ(Tab->ws_Check_0->CheckFlag, Case.bStoredSwitches) << Case.Tab;
		EXPECT_FALSE(Tab->ws_Check_1->CheckFlag) << Case.Tab;
		// The switches go into the family's record (or stay on the tab); the run screen starts with the record.
		Family(Case.Family)->SetFlag_FastSummon(false);
		Tab->ws_Check_0->SetData(false);
		Tab->ws_Check_0->Button_Clicked();
		EXPECT_TRUE(Tab->ws_Check_0->CheckFlag) << Case.Tab;
		EXPECT_EQ(Family(Case.Family)->GetFlag_FastSummon(), Case.bStoredSwitches) << Case.Tab;
		const int32 Sent = Proxy->Sent.Num();
		Tab->SummonButton_Clicked(0);
		UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
		ASSERT_NE(Screen, nullptr) << Case.Tab;
		if (Case.bStartsRun)
		{
			EXPECT_EQ(Screen->Data_SummPrize_.Get(), Family(Case.Family)) << Case.Tab;
			EXPECT_EQ(Screen->SummonKind_, Case.First) << Case.Tab;
			EXPECT_EQ(Screen->SummonFast_, Case.bStoredSwitches) << Case.Tab;
			EXPECT_EQ(Proxy->Sent.Num(), Sent + 1) << Case.Tab << ": the summon was sent";
			Proxy->Answer(TEXT(R"({"errors": 7102})"));
		}
		else
		{
			EXPECT_EQ(Screen->Data_SummPrize_.Get(), nullptr) << Case.Tab;
			EXPECT_EQ(Proxy->Sent.Num(), Sent) << Case.Tab << ": nothing was sent";
		}
		Screen->CloseButton_Clicked(0);
		Harness.RunFrames(1);
		Family(Case.Family)->SetFlag_FastSummon(false);
	}
}

TEST_F(FSummonTabTest, TheArtifactTabsCheckRefreshesAllThreeButtonsAndTheSoulTabsOnlyOne)
{
	for (const auto& [Name, bAll] : {std::pair{"Artifact", true}, std::pair{"Soul", false}})
	{
		SetSapphires(100000);
		UWS_TabSummonEquip* Tab = MakeTab(Name);
		ASSERT_NE(Tab, nullptr) << Name;
		ASSERT_TRUE(Tab->ws_BtnTypeB_0->bActivation && Tab->ws_BtnTypeB_2->bActivation) << Name;
		SetSapphires(0);
		EXPECT_FALSE(Tab->CheckButtonAvailable(1)) << Name;
		EXPECT_FALSE(Tab->ws_BtnTypeB_1->bActivation) << Name;
		EXPECT_EQ(Tab->ws_BtnTypeB_0->bActivation, !bAll) << Name;
		EXPECT_EQ(Tab->ws_BtnTypeB_2->bActivation, !bAll) << Name;
		EXPECT_TRUE(Tab->CheckButtonAvailable(5)) << Name << ": an index without a button";
	}
}

TEST_F(FSummonTabTest, TheArmorTabNeedsItsContentOpenAndAShortPurseStartsNothing)
{
	Record().ContentInfo_.OccupationStageID = 600;
	UWS_TabSummonEquip* Armor = MakeTab("Armor");
	const int32 Sent = Proxy->Sent.Num();
	Armor->SummonButton_Clicked(0);
	EXPECT_FALSE(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	UWS_TabSummonEquip* Weapon = MakeTab("Weapon");
	SetSapphires(1);
	Weapon->SummonButton_Clicked(0);
	EXPECT_FALSE(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
	EXPECT_EQ(Weapon->TrySummon(7), ESummonKind::None);
	EXPECT_TRUE(Weapon->CheckButtonAvailable(7)) << "an index without a button";
}

TEST_F(FSummonTabTest, TheAdButtonWaitsOutTheStoredEndAndTheBarTopsOutAtMax)
{
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(int64(2)));
	UWS_TabSummonEquip* Tab = MakeTab("Weapon");
	ASSERT_NE(Tab, nullptr);
	const FDateTime Now = TQVServices<IQVGameServices>::Get().GetServerTime();
	Record().ContentInfo_.SummonWeaponEndCoolTime = Now;
	EXPECT_EQ(Tab->TrySummon(UWS_TabSummonEquip::AdButtonIndex), ESummonKind::None) << "an end equal to now still waits";
	Record().ContentInfo_.SummonWeaponEndCoolTime = Now - FTimespan::FromSeconds(1.0);
	EXPECT_EQ(Tab->TrySummon(UWS_TabSummonEquip::AdButtonIndex), ESummonKind::WEAPON_AD);

	// With the ad removal the ad summon is handed to the run screen at once, which starts nothing.
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::REMOVE_AD, QVUnitCount(int64(1)));
	const int32 Sent = Proxy->Sent.Num();
	Tab->SummonButton_Clicked(UWS_TabSummonEquip::AdButtonIndex);
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Proxy->Sent.Num(), Sent);

	Record().ContentInfo_.WeaponSummonCount = 2000000000;
	Tab->SetSummonPercent();
	EXPECT_EQ(Tab->txt_SummonLevel->GetText().ToString(), FString("Summon Lv.Max"));
	EXPECT_DOUBLE_EQ(Tab->img_proFront->RenderTransform.Scale.X, 1.0);
}

TEST_F(FSummonTabTest, TheArmorTabReadsTheClassSummonLevelWithoutAnEntry)
{
	UClientDataManager::_Instance->CtrlSummonPrize->Data_SummonPrizes.Remove(ESummonItemKind::Class);
	// Past the first threshold: the bar and the chance popup follow the class summon level itself.
	Record().ContentInfo_.ArmorSummonCount = UCtrl_SummonClass::GetMinCount_Per_SummonLevel(1);
	const int32 Level = UCtrl_SummonClass::GetCurrentSummonLevel();
	ASSERT_GE(Level, 1);
	UWS_TabSummonEquip* Tab = MakeTab("Armor");
	ASSERT_NE(Tab, nullptr);
	Tab->SetSummonPercent();
	EXPECT_EQ(Tab->txt_SummonLevel->GetText().ToString(), FString::Printf(TEXT("Summon Lv.%d"), Level + 1));
	Tab->Button_SummonChanceExp_Clicked();
	UWL_SummonChanceExp* Popup = Cast<UWL_SummonChanceExp>(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonChanceExp"))));
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->Level_, Level) << "at the current class summon level, not the next";
}
