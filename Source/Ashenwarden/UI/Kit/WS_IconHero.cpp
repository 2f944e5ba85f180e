/*
 * Implements the small icon widgets that screens and lists fill with data. The portraits share two
 * templates that bind their parts and apply the designer's switches. The item box passes a
 * reward's first item, or an id with a count, on to its inner reward icon. The money counter polls
 * the player data on its tick, compares the amount with the one last shown and rewrites its text
 * only on a difference.
 */
#include "Ashenwarden/UI/Kit/WS_IconHero.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	ESlateVisibility Shown(bool bShown) { return bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed; }

	// The hero's and the boss's portraits: the same three parts and the same two switches.
	template <typename TPortrait>
	void BindPortrait(TPortrait& Portrait, FWidgetBindings& B)
	{
		B.Bind(Portrait.txt_Level, "txt_Level");
		B.Bind(Portrait.img_Char, "img_Char");
		B.Bind(Portrait.btn_Button, "btn_Button");
	}

	// Works for a type that has these two parts and two switches. It dereferences the bound parts,
	// so it must run after DeclareBindings has filled them.
	template <typename TPortrait>
	void ShowPortraitParts(TPortrait& Portrait)
	{
		Portrait.btn_Button->SetVisibility(Shown(Portrait.UseButton));
		Portrait.txt_Level->SetVisibility(Shown(Portrait.ViewLevel));
	}
}

// ---- Portraits ----------------------------------------------------------------------------------

void UWS_IconHero::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	BindPortrait(*this, B);
}

void UWS_IconHero::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ShowPortraitParts(*this);
}

void UWS_IconHero::NativeDestruct()
{
	Super::NativeDestruct();
}

void UWS_IconHero::SetLevel(int32 Level)
{
	txt_Level->SetText(FText::FromString(FString::Printf(TEXT("LV.%d"), Level)));
}

void UWS_IconBoss::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	BindPortrait(*this, B);
}

void UWS_IconBoss::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ShowPortraitParts(*this);
}

void UWS_IconBoss::NativeDestruct()
{
	Super::NativeDestruct();
}

// ---- Item icon ----------------------------------------------------------------------------------

void UWS_IconItem::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Item, "img_Item");
	B.Bind(img_Frame, "img_Frame");
	B.Bind(ScaleBox_Name, "ScaleBox_Name");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(ScaleBox_Count, "ScaleBox_Count");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(img_Black, "img_Black");
	B.Bind(img_Lock, "img_Lock");
}

void UWS_IconItem::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The surrounding boxes are collapsed rather than the texts, so they take no room in the
	// layout. SetCount brings back its own box.
	ScaleBox_Name->SetVisibility(ESlateVisibility::Collapsed);
	ScaleBox_Count->SetVisibility(ESlateVisibility::Collapsed);
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_IconItem::NativeDestruct()
{
	Super::NativeDestruct();
}

void UWS_IconItem::SetImageByItemID(int32 ItemID)
{
	// Without player data the image keeps its present sprite.
	if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), Player->Item_GetSprite(ItemID), true);
	}
}

void UWS_IconItem::SetCount(const QVUnitCount& Count)
{
	// Shown for a count of zero as well; nothing in this class collapses the box again after this.
	ScaleBox_Count->SetVisibility(ESlateVisibility::Visible);
	txt_Count->SetText(FText::FromString(Count.ToString(ENumberViewType::Unit)));
}

// ---- Item box -----------------------------------------------------------------------------------

void UWS_IconItemBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_RewardItem, "WS_RewardItem");
}

void UWS_IconItemBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
}

void UWS_IconItemBox::NativeDestruct()
{
	Super::NativeDestruct();
}

void UWS_IconItemBox::SetData(UData_Reward* Reward)
{
	// Only the first item is used; further items of the reward have no effect on the icon.
	if (Reward && !Reward->GetItems().IsEmpty())
	{
		WS_RewardItem->SetItemID(Reward->GetItems()[0], 0);
	}
}

void UWS_IconItemBox::SetItem(int32 ItemID, int64 Count)
{
	WS_RewardItem->SetItemID(FItemCount(ItemID, QVUnitCount(Count)), 0);
}

void UWS_IconItemBox::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	// The cast gives null for an object of another class, and SetData then leaves the icon as it
	// is.
	SetData(Cast<UData_Reward>(ListItemObject));
}

void UWS_IconItemBox::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	// Mends a stale icon: a pooled entry handed on to a reward without items (which changes nothing)
	// kept showing the item of the row it was last used for.
	WS_RewardItem->SetItemID(FItemCount(), 0);
}

// ---- Money counter ------------------------------------------------------------------------------

void UWS_BtnCoinCount::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_vNeedCoinCount, "txt_vNeedCoinCount");
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(ScaleBox_Plus, "ScaleBox_Plus");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnCoinCount::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The click handler is added only when the plus button is in use; otherwise the button is also
	// collapsed.
	if (UsePlusButton)
	{
		btn_Button->OnClicked.AddUObject(this, &UWS_BtnCoinCount::Button_Clicked);
	}
	btn_Button->SetVisibility(Shown(UsePlusButton));
	ScaleBox_Plus->SetVisibility(Shown(UsePlusButton));
	// With None the inner icon keeps its own kind, and the counter then follows that kind, since
	// SetCoinCount asks the icon and not CoinKind.
	if (CoinKind != EMoneyKind::None)
	{
		ws_IconCoin->SetCoinKind(CoinKind, 0);
	}
	// Must come after the icon has received its kind, because the amount is looked up by the
	// icon's kind.
	SetCoinCount();
}

void UWS_BtnCoinCount::NativeConstruct()
{
	Super::NativeConstruct();
	// Draws without comparing. SetCoinCount skips an amount equal to the initial ShownCount_, so
	// without this call the layout's placeholder text could stay.
	UpdateData();
}

void UWS_BtnCoinCount::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	DeltaTime_ += InDeltaTime;
	if (DeltaTime_ > UUICommonDef::GetTickCheckTime_CoinCheck())
	{
		// Starts again from zero, so time beyond the period is dropped and a long frame causes one
		// check, not several.
		DeltaTime_ = 0.f;
		SetCoinCount();
	}
}

void UWS_BtnCoinCount::SetCoinCount()
{
	// Without player data this stays at its default value, which is then compared and shown like a
	// real amount.
	QVUnitCount Held;
	if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->Money_GetCount(Held, ws_IconCoin->GetCoinKind());
	}
	if (!(Held == ShownCount_))
	{
		// Stored before the redraw, because UpdateData formats ShownCount_.
		ShownCount_ = Held;
		UpdateData();
	}
}

void UWS_BtnCoinCount::UpdateData()
{
	txt_vNeedCoinCount->SetText(FText::FromString(ShownCount_.ToString(ENumberViewType::None)));
}

void UWS_BtnCoinCount::Button_Clicked()
{
	// The pointer is weak: if it was never set, or the screen is gone, the click does nothing.
	if (UBaseUIWidget* Parent = pParentWidget.Get())
	{
		Parent->Close(true);
	}
}
