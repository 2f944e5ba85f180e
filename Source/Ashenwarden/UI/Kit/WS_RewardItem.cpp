/*
 * Shows one item and its amount by looking the item up in the tables and choosing the decoration
 * by category. SetItemID is the central path: list entries, pool release and owners all go through
 * it, and it stores the item in ItemInfo, which the count text and the tooltip read later. Grades
 * from the tables are first turned into an EObjectGrade and then into a standard grade, whose row
 * gives the plate colour. SetItemCount is the short path that touches only the amount.
 */
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WL_ItemTooltip.h"

namespace
{
	// These types get the hour badge, with nValue as the hours. A new timed type must be added
	// here, or it shows neither badge nor time.
	bool IsTimedExpendable(EExpendableType Type)
	{
		switch (Type)
		{
		case EExpendableType::BUFF_WEAPON_DROP_ADD:
		case EExpendableType::BUFF_EXP_ADD:
		case EExpendableType::BUFF_GOLD_ADD:
		case EExpendableType::BUFF_ABRASIVE_ADD:
		case EExpendableType::BUFF_ACCESSORY_DROP_ADD:
		case EExpendableType::HUNT_REWARD_GOLD:
		case EExpendableType::HUNT_REWARD_ABRASIVE:
		case EExpendableType::HUNT_REWARD_AWAKENING_STONE:
		case EExpendableType::HUNT_REWARD_EXP:
		case EExpendableType::HUNT_REWARD_GROWTH_STONE:
		case EExpendableType::HUNT_REWARD_BOOTY:
			return true;
		default:
			return false;
		}
	}

	// A grade from a table value: values that fit no grade stay beyond MaxCount.
	EObjectGrade GradeFromValue(int64 Value)
	{
		// The range is checked before the cast because uint8 would wrap: 256 would turn into 0 and
		// pass for a real grade.
		return Value >= 0 && Value < 256 ? EObjectGrade(uint8(Value)) : EObjectGrade::MaxCount;
	}
}

void UWS_RewardItem::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(ItemIcon, "ItemIcon");
	B.Bind(TextCount, "TextCount");
	B.Bind(WS_IconGrade, "WS_IconGrade");
	B.Bind(WS_IconStar, "WS_IconStar");
	B.Bind(ScaleBox_TimeEnable, "ScaleBox_TimeEnable");
	B.Bind(txt_Time, "txt_Time");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(Overlay_MainGroup, "Overlay_MainGroup", false);
}

void UWS_RewardItem::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
	WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
	// The click is bound only if the flag is set by now. Clearing the flag later still works, as
	// Button_OnClicked tests it again, but setting it later binds nothing.
	if (UseTooltip)
	{
		btn_Button->OnClicked.AddUObject(this, &UWS_RewardItem::Button_OnClicked);
	}
}

void UWS_RewardItem::NativeConstruct()
{
	Super::NativeConstruct();
}

int32 UWS_RewardItem::StandardGradeOf(EObjectGrade Grade)
{
	const int32 Value = int32(Grade);
	// GradeTier returns 0 both for the lowest grades and for values past the end, so the latter
	// are caught here to get the neutral plate instead of tier 0.
	if (Value >= int32(EObjectGrade::MaxCount))
	{
		return -1;
	}
	return UWS_ObjectBox::GradeTier(Grade);
}

void UWS_RewardItem::SetItemID(const FItemCount& Item, int64 NeedCount)
{
	// Stored before the lookup because ShowCount reads it; it is replaced even when the item has
	// no row.
	ItemInfo = Item;
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FItemRow* Row = Tables ? Tables->ItemTable_Find(Item.ItemID) : nullptr;
	if (!Row)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	const bool bPicture = UUICommonDef::SetItemBrushFromAtlasInterface(ItemIcon.Get(), Item.ItemID, true);
	// No sprite for the item: no picture (nor the last item's), the plate and texts still show.
	ItemIcon->SetVisibility(bPicture ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden);
	ShowCount(NeedCount);

	// Common starting look for all categories. The cases below change only what differs, and
	// without this a reused widget could keep the last item's plate colour or hour badge.
	img_Back->SetColorAndOpacity(NeutralPlateColor);
	WS_IconGrade->SetVisibility(ESlateVisibility::HitTestInvisible);
	WS_IconStar->SetVisibility(ESlateVisibility::HitTestInvisible);
	ScaleBox_TimeEnable->SetVisibility(ESlateVisibility::Collapsed);

	switch (Row->Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::ARMOR:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT:
	{
		const EObjectGrade Grade = GradeFromValue(Row->Grade);
		WS_IconGrade->SetGrade(Grade);
		WS_IconStar->SetGrade(Grade);
		SetGradeColor(Grade);
		break;
	}
	case EItemCategory::SOUL:
	{
		// A soul's table grade counts whole tiers, and each tier spans four grades, so 3 becomes
		// 12. It is widened to 64 bits first, so a large 32-bit value cannot wrap into a valid
		// grade and ends as MaxCount.
		const EObjectGrade Grade = GradeFromValue(int64(Row->Grade) * 4);
		WS_IconGrade->SetGrade(Grade);
		WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
		SetGradeColor(Grade);
		break;
	}
	case EItemCategory::EXPENDABLE:
		WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
		WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
		if (IsTimedExpendable(Row->ExpendableType))
		{
			ScaleBox_TimeEnable->SetVisibility(ESlateVisibility::HitTestInvisible);
			// An nValue of 2 reads "2H".
			txt_Time->SetText(FText::Format(FText::FromString(TEXT("{0}H")), FText::AsNumber(Row->nValue)));
		}
		else if (Row->ExpendableType == EExpendableType::TREASURE_CHEST)
		{
			// Tables is not null here, since Row was found through it. A chest without an info row
			// keeps the neutral plate and no badge.
			if (const FExpendableInfoRow* Chest = Tables->Expendable_Find(Item.ItemID))
			{
				const EObjectGrade Grade = GradeFromValue(int64(Chest->Value) * 4);
				WS_IconGrade->SetVisibility(ESlateVisibility::HitTestInvisible);
				WS_IconGrade->SetGrade(Grade);
				SetGradeColor(Grade);
			}
		}
		break;
	case EItemCategory::TREASURE:
	{
		// Treasure grades sit one above the standard grade rows, so grade 1 takes the colour of
		// row 0.
		WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
		WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
		// A grade outside the standard grades finds no row, which is white.
		img_Back->SetColorAndOpacity(Tables->StandardGradeDataTable_Find(Row->Grade - 1)->BaseColor);
		break;
	}
	default:
		WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
		WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
		break;
	}
}

void UWS_RewardItem::ShowCount(int64 NeedCount)
{
	// A zero amount hides the whole text, even when a needed amount was given.
	if (ItemInfo.Count.IsZero())
	{
		TextCount->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	TextCount->SetVisibility(ESlateVisibility::HitTestInvisible);
	FString Text;
	if (ItemInfo.ItemID == PlainDigitsItemID)
	{
		Text = ItemInfo.Count.ToString(ENumberViewType::None);
		if (NeedCount != 0)
		{
			// The cast matches %lld on platforms where int64 is not long long. An amount of 1500
			// with 3000 needed reads "1500/3000".
			Text += FString::Printf(TEXT("/%lld"), static_cast<long long>(NeedCount));
		}
	}
	else
	{
		Text = ItemInfo.Count.ToString(ENumberViewType::Unit);
		if (NeedCount != 0)
		{
			const UClientDataManager* Client = UClientDataManager::_Instance.Get();
			const UCtrl_StringData* Strings = Client ? Client->CtrlStringData.Get() : nullptr;
			// Without the string data nothing follows the slash.
			Text += TEXT("/") + (Strings ? Strings->GetNumber(NeedCount, ENumberViewType::Unit) : FString());
		}
	}
	TextCount->SetText(FText::FromString(Text));
}

void UWS_RewardItem::SetItemCount(const QVUnitCount& Count)
{
	ItemInfo.Count = Count;
	// The needed amount is not stored, so this redraw drops any "/needed" part; call SetItemID
	// again to keep it.
	ShowCount(0);
}

void UWS_RewardItem::SetGradeColor(EObjectGrade Grade)
{
	const int32 Standard = StandardGradeOf(Grade);
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (Standard < 0 || !Tables)
	{
		img_Back->SetColorAndOpacity(NeutralPlateColor);
		return;
	}
	img_Back->SetColorAndOpacity(Tables->StandardGradeDataTable_Find(Standard)->BaseColor);
}

void UWS_RewardItem::Button_OnClicked()
{
	if (!UseTooltip)
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	UI->PlaySound_BtnClick();
	// The cast also covers a widget that could not be made or is of another class: the click sound
	// has played, but no tooltip is filled.
	if (UWL_ItemTooltip* Tooltip = Cast<UWL_ItemTooltip>(UI->MakeDefaultWidget(UWL_ItemTooltip::GetResourcePath(), nullptr, 0)))
	{
		Tooltip->SetTooltipData(ItemInfo.ItemID);
	}
}

void UWS_RewardItem::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

void UWS_RewardItem::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	// Stays empty for null or an object of another class, so such an entry goes through the same
	// path as a released one and does not keep the previous item.
	FItemCount Item;
	if (const UData_RewardItem* Data = Cast<UData_RewardItem>(ListItemObject))
	{
		Item.ItemID = Data->ItemID;
		Item.Count = QVUnitCount(Data->Count);
	}
	SetItemID(Item, 0);
}

void UWS_RewardItem::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	// The empty item replaces ItemInfo and the missing row collapses the widget. The old picture
	// and texts stay underneath until the next item overwrites them.
	SetItemID(FItemCount(), 0);
}

FString UWS_RewardItem::DescribeForDump() const
{
	// Falls back to white while the back image is not bound, so a dump can be taken before then.
	const FLinearColor Plate = img_Back ? img_Back->ColorAndOpacity : FLinearColor::White;
	return FString::Printf(TEXT("reward item %d plate %s"), ItemInfo.ItemID, *Plate.ToFColor(true).ToHex());
}
