/*
 * Lets the player pick how many copies of a record to merge into the family's next one, and runs
 * the merge. Four counts drive the page: ResetCountData reads them from the records and the player
 * data, the stepper changes only the chosen number, and UpdateData turns them into text. Both
 * buttons save the combat power, merge through the player data, read the counts again since the
 * merge made them stale, and end with the combat power popup.
 */
#include "Ashenwarden/UI/Bag/WS_EquipTabUpgrade.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Bag/EquipFamilies.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/Bag/WS_EquipGradeView.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnUpDown.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_EquipTabUpgrade::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_needCount, "txt_needCount");
	B.Bind(txt_nextCount, "txt_nextCount");
	B.Bind(ws_BtnUpDown, "ws_BtnUpDown");
	B.Bind(ws_BtnTypeA_Upgrade, "ws_BtnTypeA_Upgrade");
	B.Bind(ws_BtnTypeA_UpgradeAll, "ws_BtnTypeA_UpgradeAll");
	B.Bind(SizeBox_UpgradeAll, "SizeBox_UpgradeAll");
}

void UWS_EquipTabUpgrade::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnUpDown->OnCountChangedDelegate.BindUObject(this, &UWS_EquipTabUpgrade::SetUpgradeCount);
	ws_BtnTypeA_Upgrade->OnClickDelegate.BindUObject(this, &UWS_EquipTabUpgrade::BtnUpgrade_Clicked);
	ws_BtnTypeA_UpgradeAll->OnClickDelegate.BindUObject(this, &UWS_EquipTabUpgrade::BtnUpgradeAll_Clicked);
}

void UWS_EquipTabUpgrade::SetEquipData(UData_EquipBase* Equip, UWS_EquipGradeView* GradeView)
{
	DataEquip_ = Equip;
	EquipGradeView_ = GradeView;
	if (Equip && AwEquipFamilies::IsGradedFamily(Equip->GetEquipType()))
	{
		// The next record is kept for its held count and as the condition for a single upgrade;
		// when there is none, BtnUpgrade_Clicked merges nothing.
		UpgradeEquip_ = AwEquipFamilies::GetNext(Equip);
		SizeBox_UpgradeAll->SetVisibility(
			Equip->GetEquipType() == EEquipType::Class ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	}
	ResetCountData();
}

void UWS_EquipTabUpgrade::ResetCountData()
{
	// Zeroing first means that whatever cannot be read below counts as 0, with no value carried
	// over from the record before.
	HaveCount_ = 0;
	UpgradeCount_ = 0;
	MaxUpgradeCount_ = 0;
	NextHaveCount_ = 0;
	const UData_EquipBase* Item = DataEquip_.Get();
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (Item)
	{
		HaveCount_ = Item->GetCount();
		if (Data && AwEquipFamilies::IsGradedFamily(Item->GetEquipType()))
		{
			// The player data's count is 64-bit, so it is clamped to 0 through MAX_int32 before
			// the cast; a plain cast could wrap a huge count to a negative one. Types outside the
			// graded families keep a maximum of 0.
			MaxUpgradeCount_ = int32(FMath::Clamp<int64>(Data->EquipFamily_GetCountUpgradeable(Item->GetEquipType(), Item->GetID()), 0, MAX_int32));
		}
		// Both counts are stored before the stepper is set, so a change it reports would be
		// clamped by SetUpgradeCount against the new maximum and not the old one.
		UpgradeCount_ = MaxUpgradeCount_;
		ws_BtnUpDown->SetData(MaxUpgradeCount_, MaxUpgradeCount_);
		ws_BtnTypeA_Upgrade->SetVisibility(Item->GetID() == HiddenUpgradeID ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	}
	if (UpgradeEquip_)
	{
		NextHaveCount_ = UpgradeEquip_->GetCount();
	}
	UpdateData();
}

void UWS_EquipTabUpgrade::UpdateData()
{
	if (!DataEquip_)
	{
		return;
	}
	// With 13 copies held, 3 upgrades chosen and 4 copies used by each, this reads "13 (-12)";
	// with 2 of the next record held, the line below reads "2 (+3)". These are previews, and the
	// held counts do not change until a merge.
	txt_needCount->SetText(FText::FromString(FString::Printf(TEXT("%d (-%d)"), HaveCount_, NeedPerUpgrade_ * UpgradeCount_)));
	txt_nextCount->SetText(FText::FromString(FString::Printf(TEXT("%d (+%d)"), NextHaveCount_, UpgradeCount_)));
	// The colour only signals whether an upgrade is chosen; the button still takes clicks at 0,
	// and BtnUpgrade_Clicked checks the count itself.
	ws_BtnTypeA_Upgrade->SetDefaultColor(UpgradeCount_ > 0);
}

void UWS_EquipTabUpgrade::SetUpgradeCount(int32 Count)
{
	// The stepper's number is held to the known maximum: with a maximum of 3, a count of 5 becomes
	// 3 and -1 becomes 0.
	UpgradeCount_ = FMath::Clamp(Count, 0, MaxUpgradeCount_);
	UpdateData();
}

void UWS_EquipTabUpgrade::BtnUpgrade_Clicked(int32 Index)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	UData_EquipBase* Item = DataEquip_.Get();
	if (!Data || !Item)
	{
		return;
	}
	// This must come before the merge, since afterwards the earlier power could no longer be read.
	Data->Save_CombatPowerCach();
	if (UpgradeEquip_ && UpgradeCount_ >= 1)
	{
		bool bDone = false;
		// Each family has its own merge and send calls, and the send is made only when the merge
		// reports success.
		switch (Item->GetEquipType())
		{
		case EEquipType::Weapon: bDone = Data->Weapon_Upgrade(Item->GetID(), UpgradeCount_); if (bDone) Data->SendLevelUp_Weapon(); break;
		case EEquipType::Accessory: bDone = Data->Accessory_Upgrade(Item->GetID(), UpgradeCount_); if (bDone) Data->SendLevelUp_Accessory(); break;
		case EEquipType::Class: bDone = Data->Class_Upgrade(Item->GetID(), UpgradeCount_); if (bDone) Data->SendLevelUp_Class(); break;
		case EEquipType::Belt: bDone = Data->Belt_Upgrade(Item->GetID(), UpgradeCount_); if (bDone) Data->SendLevelUp_Belt(); break;
		case EEquipType::Glove: bDone = Data->Glove_Upgrade(Item->GetID(), UpgradeCount_); if (bDone) Data->SendLevelUp_Glove(); break;
		default: break;
		}
		// This also puts the stepper back at the new maximum, so the number chosen before is not
		// kept for a second click.
		ResetCountData();
		if (EquipGradeView_)
		{
			EquipGradeView_->UpdateData();
		}
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			if (UWL_Bag* Bag = Cast<UWL_Bag>(UI->GetPopupWidgetByName(FName(TEXT("WL_Bag")))))
			{
				Bag->UpdateData();
			}
		}
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText(), 0, QVUnitInt());
	}
}

void UWS_EquipTabUpgrade::BtnUpgradeAll_Clicked(int32 Index)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	UData_EquipBase* Item = DataEquip_.Get();
	if (!Data || !Item)
	{
		return;
	}
	Data->Save_CombatPowerCach();
	// These calls take only the record's ID: the number chosen on the stepper plays no part, and a
	// count of 0 does not stop them.
	switch (Item->GetEquipType())
	{
	case EEquipType::Weapon: Data->Weapon_UpgradeAll(Item->GetID()); break;
	case EEquipType::Accessory: Data->Accessory_UpgradeAll(Item->GetID()); break;
	case EEquipType::Class: Data->Class_UpgradeAll(Item->GetID()); break;
	case EEquipType::Belt: Data->Belt_UpgradeAll(Item->GetID()); break;
	case EEquipType::Glove: Data->Glove_UpgradeAll(Item->GetID()); break;
	default: break;
	}
	UpdateData();
	// The held counts are cached members, so the merge shows in the texts only after this fresh
	// read.
	ResetCountData();
	if (UpgradeEquip_ && EquipGradeView_)
	{
		EquipGradeView_->UpdateData();
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText(), 0, QVUnitInt());
	}
}
