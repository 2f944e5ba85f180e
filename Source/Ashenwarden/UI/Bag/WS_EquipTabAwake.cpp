/*
 * Shows what one more awaken step would give the current record and carries that step out.
 * SetEquipData stores the record and the grade view, and UpdateData reads step, limits and price
 * from the player data on each call, so nothing is cached here. A click runs SetAwake, which
 * changes the player data first and then redraws this page, the grade view and the bag from it.
 */
#include "Ashenwarden/UI/Bag/WS_EquipTabAwake.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Aide/WS_AttrLineViewA.h"
#include "Ashenwarden/UI/Bag/EquipFamilies.h"
#include "Ashenwarden/UI/Bag/WS_EquipGradeView.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_EquipTabAwake::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTypeB_Awake, "ws_BtnTypeB_Awake");
	B.Bind(rtxt_Notify, "rtxt_Notify");
	B.Bind(ws_AttrLineViewA_Step, "ws_AttrLineViewA_Step");
	B.Bind(ws_AttrLineViewA_MaxLevel, "ws_AttrLineViewA_MaxLevel");
}

void UWS_EquipTabAwake::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeB_Awake->OnClickDelegate.BindUObject(this, &UWS_EquipTabAwake::BtnAwake_Clicked);
}

void UWS_EquipTabAwake::SetEquipData(UData_EquipBase* Item, UWS_EquipGradeView* GradeView)
{
	DataEquip_ = Item;
	EquipGradeView_ = GradeView;
	UpdateData();
}

void UWS_EquipTabAwake::UpdateData()
{
	const UData_EquipBase* Item = DataEquip_.Get();
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (!Item || !Data)
	{
		return;
	}
	const EEquipType Type = Item->GetEquipType();
	const int32 ID = Item->GetID();
	const int32 Step = Data->Common_GetAwakenLevel(Type, ID);
	const int32 MaxStep = UQVPlayerDataManager::Common_GetMaxAwakenLevel(Type, ID);
	const int32 MaxLevel = Data->Common_GetMaxLevel(Type, ID);
	ws_BtnTypeB_Awake->SetCoinKind(EMoneyKind::SHINING_STONE, 0);
	// Treasures have a cost call of their own. The other families read the level-up cost at level
	// 2 * (Step + 1), so step 0 is priced as level 2 and step 3 as level 8. Step is widened first
	// so that the arithmetic runs in 64 bits.
	const int64 Price = AwEquipFamilies::IsTreasure(Type) ? Data->Treasure_GetAwakenLevelUpCost(ID, Step)
														  : Data->Equip_GetLevelUpCost(Type, ID, 2 * (int64(Step) + 1));
	ws_BtnTypeB_Awake->SetNeedCoin(QVUnitCount(Price));
	// A step that cannot be added now leaves the button in view but disabled; it is collapsed only
	// when no step is left.
	ws_BtnTypeB_Awake->SetIsEnabled(Data->Common_CanAddAwakenLevel(Type, ID, 1));
	const FText StepLabel = UStringMgr::GetStringShort(TEXT("Awaken"));
	// A literal showed the English "Max Level" in the Korean game; the short strings hold it in every culture.
	const FText MaxLabel = UStringMgr::GetStringShort(TEXT("Level_Max"));
	if (Step < MaxStep)
	{
		ws_BtnTypeB_Awake->SetVisibility(ESlateVisibility::Visible);
		ws_AttrLineViewA_Step->SetTextInt(StepLabel, Step, Step + 1, true);
		// The raised maximum is worked out here, not read from the player data: a maximum of 100
		// is shown as going to 150.
		ws_AttrLineViewA_MaxLevel->SetTextInt(MaxLabel, MaxLevel, MaxLevel + LevelsPerStep, true);
		rtxt_Notify->SetVisibility(ESlateVisibility::HitTestInvisible);
		// The notice quotes the current maximum level, not the raised one.
		rtxt_Notify->SetText(FText::Format(UStringMgr::GetStringLong(TEXT("AwakenNotMaxLevel")), FText::AsNumber(MaxLevel)));
	}
	else
	{
		ws_BtnTypeB_Awake->SetVisibility(ESlateVisibility::Collapsed);
		// At the last step both sides get the same value, and the final argument turns from true
		// to false.
		ws_AttrLineViewA_Step->SetTextInt(StepLabel, Step, Step, false);
		ws_AttrLineViewA_MaxLevel->SetTextInt(MaxLabel, MaxLevel, MaxLevel, false);
		rtxt_Notify->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UWS_EquipTabAwake::SetAwake()
{
	const UData_EquipBase* Item = DataEquip_.Get();
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (!Item || !Data)
	{
		return;
	}
	Data->Equip_AddAwakenLevel(Item->GetEquipType(), Item->GetID(), 1);
	// Only the five equipment families have a send call here; treasures take the default branch.
	switch (Item->GetEquipType())
	{
	case EEquipType::Weapon: Data->SendLevelUp_Weapon(); break;
	case EEquipType::Accessory: Data->SendLevelUp_Accessory(); break;
	case EEquipType::Class: Data->SendLevelUp_Class(); break;
	case EEquipType::Belt: Data->SendLevelUp_Belt(); break;
	case EEquipType::Glove: Data->SendLevelUp_Glove(); break;
	default: break;
	}
	// The redraws come after the change because each view reads the new step from the player data.
	UpdateData();
	if (EquipGradeView_)
	{
		EquipGradeView_->UpdateData();
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		if (UBaseUIWidget* Bag = UI->GetPopupWidgetByName(FName(TEXT("WL_Bag"))))
		{
			Bag->UpdateData();
		}
	}
}
