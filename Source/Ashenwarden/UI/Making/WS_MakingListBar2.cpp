/*
 * Fills the crafting row's material slots with five reward icons. NativeOnInitialized gathers the
 * bound icons into SourceItems, and the per-slot overrides reach an icon through that array by its
 * index. RouteOtherMaterial touches no icon: it turns an item category into a jump to another
 * screen.
 */
#include "Ashenwarden/UI/Making/WS_MakingListBar2.h"

#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

void UWS_MakingListBar2::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_RewardItem_Source0, "WS_RewardItem_Source0");
	B.Bind(WS_RewardItem_Source1, "WS_RewardItem_Source1");
	B.Bind(WS_RewardItem_Source2, "WS_RewardItem_Source2");
	B.Bind(WS_RewardItem_Source3, "WS_RewardItem_Source3");
	B.Bind(WS_RewardItem_Source4, "WS_RewardItem_Source4");
}

void UWS_MakingListBar2::NativeOnInitialized()
{
	// The array is filled before the parent initializes, so MaterialWidget and MaterialButton
	// already answer if the parent asks for slots. Its order is the slot order: index 4 is
	// WS_RewardItem_Source4.
	SourceItems = {WS_RewardItem_Source0, WS_RewardItem_Source1, WS_RewardItem_Source2, WS_RewardItem_Source3, WS_RewardItem_Source4};
	Super::NativeOnInitialized();
}

UWidget* UWS_MakingListBar2::MaterialWidget(int32 Index) const
{
	return SourceItems.IsValidIndex(Index) ? SourceItems[Index].Get() : nullptr;
}

UButton* UWS_MakingListBar2::MaterialButton(int32 Index) const
{
	// An unbound icon gives null just as an index outside 0 to 4 does, because GetButton needs a
	// real icon.
	return SourceItems.IsValidIndex(Index) && SourceItems[Index] ? SourceItems[Index]->GetButton() : nullptr;
}

void UWS_MakingListBar2::ShowMaterial(int32 Index, int32 ItemID, int64 NeedCount, int64 HeldCount)
{
	// Index is not checked here, so it must be 0 to 4 with a bound icon.
	SourceItems[Index]->SetItemID(FItemCount(ItemID, QVUnitCount(HeldCount)), NeedCount);
}

void UWS_MakingListBar2::DescribeMaterial(int32 Index, FString& Out) const
{
	const UWS_RewardItem* Icon = SourceItems[Index].Get();
	// A hidden count is written as empty quotes: item 120 showing 3/5 appends , 120 "3/5" and with
	// the count hidden , 120 "".
	Out += FString::Printf(TEXT(", %d \"%s\""), Icon->GetItemID(), Icon->TextCount->IsVisible() ? *Icon->TextCount->GetText().ToString() : TEXT(""));
}

bool UWS_MakingListBar2::RouteOtherMaterial(EItemCategory Category)
{
	switch (Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::SOUL:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT:
		if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
		{
			// The cursors are set before the screen opens, so they are in place when Open_Store
			// runs.
			UUICommonDef::SetTapCursor(EMainMenuName::Store, 0);
			UUICommonDef::SetTapCursor(EMainMenuName::Summon, 0);
			Menu->Open_Store();
		}
		return true;
	case EItemCategory::ARMOR:
	{
		if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
		{
			UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, 3);
			Menu->Open_Reinforce();
		}
		// This stands outside the menu check, so the class screen is still requested when there is
		// no main menu.
		UUICommonDef::SetTapCursor(EMainMenuName::Class, 1);
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->MakeDefaultWidget(ClassScreenPath, UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr, 0);
		}
		return true;
	}
	default:
		return true;
	}
}
