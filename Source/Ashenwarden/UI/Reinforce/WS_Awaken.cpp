/*
 * Shows the next awaken step and carries out the player's attempt at it. ReadNextStep finds the
 * player's level and the table row after it, and UpdateData redraws the page from that pair, so it
 * is called again after each attempt. The attempt is split over two events: the click changes the
 * player's data, and the release sends what has gathered in the sync batch. bAwakenSuccess_
 * carries a success from the click into the next UpdateData, which may play the effect and then
 * clears it.
 */
#include "Ashenwarden/UI/Reinforce/WS_Awaken.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Battle/WL_Battle.h"
#include "Ashenwarden/UI/Controller/Ctrl_Dungeon.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/MaterialInterface.h"

namespace
{
	constexpr int32 DungeonTab = 2;
}

void UWS_Awaken::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Gauge, "img_Gauge");
	B.Bind(NiagaraSystemWidget_Fx, "NiagaraSystemWidget_Fx");
	B.Bind(txt_Awaken, "txt_Awaken");
	B.Bind(txt_AwakenChance, "txt_AwakenChance");
	B.Bind(ListView_Attr, "ListView_Attr");
	B.Bind(WS_BtnTypeB, "WS_BtnTypeB");
	B.Bind(WS_BtnGotoDungeon, "WS_BtnGotoDungeon");
}

void UWS_Awaken::ReadNextStep()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	AwakenLevel_ = PlayerData ? PlayerData->Awaken_GetLevel() : 0;
	// The row describes the step to be taken, not the one reached: at level 12 the row for 13 is
	// looked up. It is null when the table has none or is not there, and callers must check for
	// that.
	AwakenInfo_ = Tables ? Tables->AwakenInfo_Find(AwakenLevel_ + 1) : nullptr;
}

void UWS_Awaken::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_BtnTypeB->OnClickDelegate.BindUObject(this, &UWS_Awaken::ButtonAwaken_Clicked);
	WS_BtnTypeB->OnReleaseDelegate.BindUObject(this, &UWS_Awaken::ButtonAwaken_Release);
	WS_BtnGotoDungeon->OnClickDelegate.BindUObject(this, &UWS_Awaken::ButtonGotoDungeon_Clicked);
	// NativeConstruct builds its attribute list from AwakenInfo_ before it calls UpdateData, so
	// the row has to be read here already.
	ReadNextStep();
	bAwakenSuccess_ = false;
}

UData_AttributeObject* UWS_Awaken::MakeAttribute(EAwaken_Stat Kind, int32 Value, int32 NextAdd)
{
	UData_AttributeObject* Attribute = NewObject<UData_AttributeObject>(this);
	// The ID is the stat kind as a number; UpdateData finds the object again by it.
	Attribute->ID = int32(Kind);
	Attribute->Text_AttrName = UStringMgr::GetStringStat_Awaken(Kind);
	Attribute->Percent1 = float(Value);
	Attribute->Percent2 = float(NextAdd);
	return Attribute;
}

void UWS_Awaken::NativeConstruct()
{
	Super::NativeConstruct();
	GaugeMaterialInstance = img_Gauge->GetDynamicMaterial();
	// The objects are rebuilt at each showing from the row last read. The value lists may be
	// shorter than the list of stat kinds, and a missing entry counts as 0. UpdateData then reads
	// the row anew and corrects the values.
	AttributeObjectList.Reset();
	if (const FAwakenInfoRow* Row = AwakenInfo_)
	{
		for (int32 Index = 0; Index < Row->StatTypeList.Num(); ++Index)
		{
			AttributeObjectList.Add(MakeAttribute(Row->StatTypeList[Index], Row->StatValueList.IsValidIndex(Index) ? Row->StatValueList[Index] : 0,
				Row->StatNextAddValueList.IsValidIndex(Index) ? Row->StatNextAddValueList[Index] : 0));
		}
		ListView_Attr->SetListItems(AttributeObjectList);
	}
	UpdateData();
}

void UWS_Awaken::UpdateData()
{
	ReadNextStep();
	const FAwakenInfoRow* Row = AwakenInfo_;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Row || !PlayerData)
	{
		return;
	}
	// Asked with the level reached, while the texts and the price come from the row one level
	// higher. The chance is a fraction: 0.25 is shown as 25 percent.
	const double Chance = PlayerData->Awaken_GetProbabilityOfSuccess(AwakenLevel_);
	txt_Awaken->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("{0}_Awaken")), FText::AsNumber(Row->AwakenLv)));
	txt_AwakenChance->SetText(FText::Format(
		UStringMgr::GetStringMenu(TEXT("Awaken_SuccessChance")), FText::AsNumber(Chance * 100.0, &UStringMgr::c_NumberFormat_FixedDigit02)));
	// The row's step in tenths fills the gauge: step 3 gives 0.3 and step 0 an empty gauge.
	if (UMaterialInstanceDynamic* Gauge = GaugeMaterialInstance.Get())
	{
		Gauge->SetScalarParameterValue(FName(TEXT("GaugePercent")), float(Row->AwakenStep) / 10.f);
	}
	WS_BtnTypeB->SetNeedCoin(QVUnitCount(Row->NeedCount));

	bool bCreated = false;
	// Existing attribute objects are changed in place, so the list view keeps its items and only
	// the visible lines need a redraw. Only a stat kind not seen before adds an object, and then
	// the whole list is handed over again.
	for (int32 Index = 0; Index < Row->StatTypeList.Num(); ++Index)
	{
		const int32 Value = Row->StatValueList.IsValidIndex(Index) ? Row->StatValueList[Index] : 0;
		const int32 NextAdd = Row->StatNextAddValueList.IsValidIndex(Index) ? Row->StatNextAddValueList[Index] : 0;
		UData_AttributeObject* Found = nullptr;
		for (UData_AttributeObject* Attribute : AttributeObjectList)
		{
			if (Attribute && Attribute->ID == int32(Row->StatTypeList[Index]))
			{
				Found = Attribute;
				break;
			}
		}
		if (!Found)
		{
			AttributeObjectList.Add(MakeAttribute(Row->StatTypeList[Index], Value, NextAdd));
			bCreated = true;
			continue;
		}
		Found->Percent1 = float(Value);
		Found->Percent2 = float(NextAdd);
	}
	if (bCreated)
	{
		ListView_Attr->SetListItems(AttributeObjectList);
	}
	else
	{
		for (UUserWidget* Entry : ListView_Attr->GetDisplayedEntryWidgets())
		{
			if (UWS_AttrLine_TypeA* Line = Cast<UWS_AttrLine_TypeA>(Entry))
			{
				Line->UpdateData();
			}
		}
	}
	// Row is already the step after the one just won, so step 0 here means the success finished a
	// full gauge and a new one begins. A success that leads to step 4, say, plays no effect.
	if (bAwakenSuccess_ && Row->AwakenStep == 0)
	{
		NiagaraSystemWidget_Fx->ActivateSystem(true);
	}
	// Cleared so that a later refresh does not play the effect again.
	bAwakenSuccess_ = false;
}

void UWS_Awaken::ButtonAwaken_Clicked(int32 ButtonIndex)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!PlayerData || !PlayerData->Awaken_CanLevelUp())
	{
		return;
	}
	const ECommonErrCode Code = PlayerData->Awaken_AddLevel(1);
	if (Code != ECommonErrCode::Success)
	{
		if (UI)
		{
			UI->ResultMessageBox(Code);
		}
		// A failed attempt can still have changed the player's data, so the page is redrawn here
		// too.
		UpdateData();
		return;
	}
	// Must be set before UpdateData below, which reads and clears it.
	bAwakenSuccess_ = true;
	if (UI)
	{
		UI->ResultMessageBox(ECommonErrCode::Success);
	}
	UpdateData();
	// Save_CombatPowerCach has to run before SetCharacterStats renews the stats, and the battle
	// power message comes after both.
	PlayerData->Save_CombatPowerCach();
	PlayerData->SetCharacterStats();
	if (UI)
	{
		UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText::GetEmpty(), 0, QVUnitInt());
	}
}

void UWS_Awaken::ButtonAwaken_Release(int32 ButtonIndex)
{
	const FBattleSyncData* Batch = UClientDataManager::FindBattleSyncData();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Either sign is enough: an attempt that spent stones without gaining a level is sent as well.
	// A press that was refused adds nothing to the batch, so its release sends nothing on its own
	// account.
	if (PlayerData && Batch && (Batch->Awaken_AddLevelUp > 0 || Batch->Awaken_LevelUp_Spend.Num() > 0))
	{
		PlayerData->SendLevelUp_Awaken();
	}
}

void UWS_Awaken::ButtonGotoDungeon_Clicked(int32 ButtonIndex)
{
	UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC();
	if (!Menu)
	{
		return;
	}
	// The tab and the dungeon kind are stored first, so that they are in place when Open_Battle
	// opens the menu.
	UUICommonDef::SetTapCursor(EMainMenuName::Battle, DungeonTab);
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (UCtrl_Dungeon* Dungeons = Client ? Client->CtrlDungeon.Get() : nullptr)
	{
		Dungeons->SelectBattleType_ = EBattleKind::AwakenStage;
	}
	Menu->Open_Battle();
}
