// The summon screens' fixture: the kit fixture with the summon layouts, the game's summon, item and
// equipment tables, the player's record loaded with sapphires, and a proxy that holds each request
// until the test answers it (the queue rule of one request per action holds).
#pragma once

#include "Ashenwarden/UI/KitTestFixture.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Summon/WL_SummonEquip.h"
#include "Ashenwarden/UI/Summon/WS_ObjectRBox.h"
#include "Engine/Json/Json.h"

class FSummonTest : public FKitTest
{
protected:
	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Path : {"Tavik/Table/jsons/SummonInfo.json", "Tavik/Table/jsons/WeaponsInfo.json", "Tavik/Table/jsons/AccessoriesInfo.json",
				 "Tavik/Table/jsons/SoulsInfo.json", "Tavik/Table/jsons/ArtifactsInfo.json", "Tavik/Table/jsons/Items.json",
				 "Tavik/Table/DataTable/DT_StandardGrade.json", "Tavik/Table/jsons/SummonChance.json", "UI/MainMenu/Store/WL_Store.json",
				 "UI/MainMenu/Store/Summon/WS_btnPrize_Summon.json", "UI/MainMenu/Store/Summon/WL_SummonChanceExp.json", "UI/Common/WS_RewardItem.json"})
		{
			CopyContent(Path);
		}
		FKitTest::SetUp();
		if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
		{
			Client->LoadPlayerInfo();
		}
		Proxy = InstallTestProxy<UQVTestHoldingProxy>();
		ASSERT_NE(Proxy, nullptr);
		SetSapphires(100000);
	}

	static FGameData& Record() { return *UClientDataManager::GetGameData(); }
	static void SetSapphires(int64 Amount) { Record().PlayerInfo_.Money.SetMoney(EMoneyKind::SAPPHIRE, QVUnitCount(Amount)); }
	static UData_SummonPrize* Family(ESummonItemKind Kind)
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client && Client->CtrlSummonPrize ? Client->CtrlSummonPrize->Find_Data_SummonPrize(Kind) : nullptr;
	}

	// The run screen as an opener opens it, given the family's record.
	UWL_SummonEquip* OpenScreen(ESummonItemKind Kind)
	{
		UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI()->MakeDefaultWidget(UWL_SummonEquip::ResourcePath, nullptr, 0));
		if (Screen)
		{
			Screen->SetSummonData(Family(Kind));
		}
		return Screen;
	}

	// A successful answer of a summon of the family with these results ("id:count,...").
	bool AnswerSummon(ESummonItemKind Kind, const char* Results, const char* BonusMoney = "")
	{
		return Proxy->Answer(FString::Printf(TEXT(R"({"errors": 0, "kind": %d, "total_summon_count": 30, "bonus_money": "%s", "bonus_item_counts": "0,0,0,0", "bonus_summon_counts": "30,0,0,0", "results": "%s"})"),
			int32(Kind), BonusMoney, Results));
	}

	static int32 VisibleCells(const UWL_SummonEquip* Screen)
	{
		int32 Count = 0;
		for (const UWS_ObjectRBox* Box : Screen->ArrayRBox_)
		{
			Count += Box->GetVisibility() != ESlateVisibility::Collapsed ? 1 : 0;
		}
		return Count;
	}

	// Timer calls of the reveal, made by hand (no frame runs, so the timer adds none).
	static void Calls(UWL_SummonEquip* Screen, int32 Count)
	{
		for (int32 i = 0; i < Count; ++i)
		{
			Screen->ActionRun_Summon();
		}
	}

	UQVTestHoldingProxy* Proxy = nullptr;
};
