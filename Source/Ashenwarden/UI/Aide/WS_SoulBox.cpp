/*
 * Draws one soul record on an item box. A record arrives from a list or through the SetSoulData
 * calls, is kept in pData_Soul, gives its id to the red dot, and is then drawn by UpdateData.
 * Later changes to the record show only after another UpdateData.
 */
#include "Ashenwarden/UI/Aide/WS_SoulBox.h"

#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"

void UWS_SoulBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ObjectBox, "ws_ObjectBox");
	B.Bind(txt_Cost, "txt_Cost");
	B.Bind(WS_IconIndicate, "WS_IconIndicate");
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth");
}

void UWS_SoulBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_ObjectBox->SetView_Star(false);
}

void UWS_SoulBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	UData_Soul* Soul = Cast<UData_Soul>(Item);
	pData_Soul = Soul;
	// An item of another type has already cleared pData_Soul above, but the red dot's id and the
	// old drawing stay as they were.
	if (Soul)
	{
		WS_IconIndicate->SetID(Soul->GetID());
		UpdateData();
	}
}

void UWS_SoulBox::SetSoulData(UData_Soul* Soul)
{
	if (!Soul)
	{
		return;
	}
	pData_Soul = Soul;
	WS_IconIndicate->SetID(Soul->GetID());
	UpdateData();
}

void UWS_SoulBox::SetSoulData_Preview(UData_Soul* Soul, int32 Level)
{
	if (!Soul)
	{
		return;
	}
	// This draws the soul's own level first, so the preview level must be set after it. A later
	// UpdateData brings the real level back.
	SetSoulData(Soul);
	ws_ObjectBox->SetLevel(Level);
}

void UWS_SoulBox::UpdateData()
{
	const UData_Soul* Soul = pData_Soul.Get();
	if (!Soul)
	{
		return;
	}
	UWS_ObjectBox* Box = ws_ObjectBox.Get();
	Box->SetObjectSprite(Soul->GetUPaperSprite());
	Box->SetGrade(Soul->GetObjectGrade());
	Box->ViewStringMounting(Soul->IsEquipping());
	Box->SetLevel(Soul->GetLevel());
	Box->SetView_Grade(EItemCategory::SOUL);
	txt_Cost->SetText(Soul->GetEquipCostText());
	const int32 Need = Soul->GetUpgradeNeedCount();
	const int32 Held = Soul->GetCount();
	// Holding 15 of 20 gives 0.75. A need below 1 gives an empty bar and avoids dividing by zero;
	// a surplus is passed on as it is, so 30 of 20 gives 1.5.
	Box->SetProgressBar(Need < 1 ? 0.f : float(Held) / float(Need));
	Box->SetCount(FBigInteger(Held), FBigInteger(Need), false);
	const bool bKnown = Soul->IsCanLevelUp();
	Box->SetLockView(!bKnown);
	// A locked soul hands the guide pointer -1 instead of its id, so the pointer is not tied to a
	// soul the player cannot use.
	WS_QuestGuideDepth->SetEquipID(EEquipType::Soul, bKnown ? Soul->GetID() : -1);
}

void UWS_SoulBox::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

FString UWS_SoulBox::DescribeForDump() const
{
	const UData_Soul* Soul = pData_Soul.Get();
	if (!Soul)
	{
		return TEXT("soul tile (none)");
	}
	FString Out = FString::Printf(TEXT("soul tile %d grade %d Lv.%d count %d/%d"), Soul->GetID(), Soul->GetGrade(), Soul->GetLevel(),
		Soul->GetCount(), Soul->GetUpgradeNeedCount());
	if (!Soul->IsCanLevelUp())
	{
		Out += TEXT(" locked");
	}
	if (Soul->IsEquipping())
	{
		Out += TEXT(" mounted");
	}
	if (WS_IconIndicate->IsViewOn())
	{
		Out += TEXT(" red-dot");
	}
	return Out;
}
