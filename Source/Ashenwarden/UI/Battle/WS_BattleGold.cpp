#include "Ashenwarden/UI/Battle/WS_BattleGold.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	const FGoldDungeonInfo* GoldRecord()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		return Record ? &Record->ContentInfo_.GoldDungeonInfo : nullptr;
	}

	bool IsGoldOpen()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return !PlayerData || PlayerData->IsOpenContents(EOpenContent::Content_GoldDungeon, FString());
	}
}

void UWS_BattleGold::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Score, "txt_Score");
	B.Bind(txt_BestStep, "txt_BestStep");
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(ws_BtnTypeB_0, "ws_BtnTypeB_0");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
	B.Bind(SizeBox_OpenLevel, "SizeBox_OpenLevel");
	B.Bind(txt_OpenLevel, "txt_OpenLevel");
}

void UWS_BattleGold::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UWS_BtnTypeB* Buttons[] = {ws_BtnTypeB_0.Get(), ws_BtnTypeB_1.Get()};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Buttons[Index]->SetCoinKind(EMoneyKind::TICKET_GOLD_DUNGEON, 0);
		Buttons[Index]->SetButtonIndex(Index);
		Buttons[Index]->SetNeedCoin(QVUnitCount(1));
		Buttons[Index]->CheckByCoinCount(QVUnitCount(-1));
		Buttons[Index]->OnClickDelegate.BindUObject(this, &UWS_BattleGold::ButtonClicked);
	}
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2};
	if (IsGoldOpen())
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Visible);
		txt_OpenLevel->SetText(UQVPlayerDataManager::Get()->OpenContents_GetText(EOpenContent::Content_GoldDungeon, FString()));
	}
}

void UWS_BattleGold::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_BattleGold::UpdateData()
{
	const FGoldDungeonInfo* Gold = GoldRecord();
	const int32 Grade = Gold ? Gold->ClearGrade : 0;
	txt_Score->SetText(FText::FromString(Gold ? QVUnitInt(Gold->BestScore).ToString(ENumberViewType::Unit) : FString(TEXT("0"))));
	txt_BestStep->SetText(FText::AsNumber(Grade));
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables || !Tables->StageTable_FindOrAdd(GoldStageID))
	{
		return;
	}
	for (const TObjectPtr<UWS_RewardBox>& Box : RewardList_)
	{
		Box->SetVisibility(ESlateVisibility::Collapsed);
	}
	ws_RewardBox_0->SetItem(GoldItemID);
	ws_RewardBox_0->SetVisibility(ESlateVisibility::Visible);
	ws_BtnTypeB_0->SetVisibility(Grade < 1 ? ESlateVisibility::Hidden : ESlateVisibility::Visible);
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_BattleGold::ButtonClicked(int32 Index)
{
	if (!IsGoldOpen())
	{
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	QVUnitCount Held;
	if (!PlayerData || !PlayerData->Money_GetCount(Held, EMoneyKind::TICKET_GOLD_DUNGEON) || Held < QVUnitCount(1))
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	if (Index != SweepButton)
	{
		if (UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), Opener, 0)))
		{
			Setup->SetStageID(GoldStageID);
		}
		return;
	}
	const FGoldDungeonInfo* Gold = GoldRecord();
	if (!Gold || Gold->ClearGrade < 1)
	{
		return;
	}
	if (UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), Opener, 0)))
	{
		Sweep->OnSweepComplete.BindUObject(this, &UWS_BattleGold::UpdateData);
		Sweep->SetData(EBattleKind::GoldStage, 0);
	}
}

FString UWS_BattleGold::DescribeForDump() const
{
	const FGoldDungeonInfo* Gold = GoldRecord();
	return FString::Printf("gold best step %d%s", Gold ? Gold->ClearGrade : 0, IsGoldOpen() ? "" : " locked");
}
