/*
 * Shows one consumable, sends requests to use it, and applies the server's answer to the player
 * data. SetExpendable fills the popup; the two use buttons only check and send, and change no
 * count themselves. The counts change in ApplyItemUse, which is static and needs no open popup.
 * resp_UseItem calls it first and then redraws from the updated player data, so that order
 * matters. The helpers at the top parse the answer's text strictly, so a bad entry is counted and
 * skipped while the others still apply.
 */
#include "Ashenwarden/UI/Bag/WL_ExpendableDetail.h"

#include <charconv>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	// A whole decimal token in range; false for anything else.
	template <typename T>
	bool ReadWhole(const FString& Token, T& Out)
	{
		const std::string_view Text = Token.View();
		if (Text.empty())
		{
			return false;
		}
		// from_chars takes no leading space or plus sign and reports an overflow as an error. The
		// end check refuses trailing text: "12" passes, "12x" does not. A minus sign is accepted
		// for signed types, so callers check the range themselves.
		const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
		return Error == std::errc() && End == Text.data() + Text.size();
	}

	// Without the table manager no id counts as known, so ApplyItemUse then skips every entry.
	bool IsKnownItem(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return ID > 0 && Tables && Tables->ItemTable_Find(ID) != nullptr;
	}

	// Cuts the text at any of the separators and drops empty parts, so "5::10" gives "5" and "10",
	// and an empty text gives an empty array. Dropped parts shift the later ones forward, which
	// matters where callers pair parts by position.
	TArray<FString> SplitAny(const FString& Text, std::initializer_list<char> Separators)
	{
		TArray<FString> Out;
		std::string Part;
		for (const char C : Text.View())
		{
			if (std::find(Separators.begin(), Separators.end(), C) != Separators.end())
			{
				if (!Part.empty())
				{
					Out.Add(FString(Part.c_str()));
				}
				Part.clear();
				continue;
			}
			Part.push_back(C);
		}
		if (!Part.empty())
		{
			Out.Add(FString(Part.c_str()));
		}
		return Out;
	}
}

UWL_ExpendableDetail::FItemUseResult UWL_ExpendableDetail::ApplyItemUse(const FJsonObject& ItemUse)
{
	FItemUseResult Result;
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	FString Rewards;
	FString Items;
	ItemUse.TryGetStringField(TEXT("rewards"), Rewards);
	ItemUse.TryGetStringField(TEXT("items"), Items);
	const TArray<FString> Parts = SplitAny(Rewards, {':'});
	// Parts are taken two at a time as id and amount. "101:5:102:3" gives four parts, hence the
	// pairs (101, 5) and (102, 3). The bound i + 1 keeps a lone last part from being read as an id
	// without an amount.
	for (int32 i = 0; i + 1 < Parts.Num(); i += 2)
	{
		int32 ID = 0;
		QVUnitCount Amount;
		if (!ReadWhole(Parts[i], ID) || !IsKnownItem(ID) || !QVUnitCount::TryParse(Parts[i + 1].View(), Amount) || !(Amount > QVUnitCount(int64(0))))
		{
			++Result.Skipped;
			continue;
		}
		Result.Rewards.Add(FItemCount(ID, Amount));
		// The pair is already in the result by now, so without player data the result still lists
		// it although nothing was granted.
		if (Data)
		{
			Data->Item_AddCount(ID, Amount, TEXT("item_use_reward"));
		}
	}
	// An odd number of parts leaves one without a partner: three parts make one pair and add 1
	// here.
	Result.Skipped += Parts.Num() % 2;
	if (!Result.Rewards.IsEmpty())
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (UCtrl_ActionReward* Reward = Client ? Client->CtrlActionReward.Get() : nullptr)
		{
			// Reset comes before the items are added, and the popup is requested last, once the
			// list is complete. When no reward was accepted, none of this runs.
			Reward->Reset(ERewardActionType::All);
			for (const FItemCount& Each : Result.Rewards)
			{
				Reward->AddItem(Each.ItemID, Each.Count);
			}
			Reward->Result_Popup(ERewardPopup::RewardAcquisition, -1);
		}
	}
	for (const FString& Entry : SplitAny(Items, {','}))
	{
		const TArray<FString> Pair = SplitAny(Entry, {':'});
		int64 ID = 0;
		int64 Count = 0;
		// The id is read as 64 bits and checked against the int32 range first, so the casts below
		// cannot change its value.
		const bool bID = !Pair.IsEmpty() && ReadWhole(Pair[0], ID) && ID >= 0 && ID <= MAX_int32;
		// Set before the entry is validated, so a refused entry counts too. With "7:2,9:0" the
		// second entry is skipped for its count, yet the result is 9; a last entry with an
		// unreadable id sets it back to 0.
		Result.LastItemID = bID ? int32(ID) : 0;
		// Exactly two parts are required, so "7" and "7:2:3" are both refused. The size test comes
		// first and guards the read of Pair[1].
		if (Pair.Num() != 2 || !bID || !IsKnownItem(int32(ID)) || !ReadWhole(Pair[1], Count) || Count < 1)
		{
			++Result.Skipped;
			continue;
		}
		Result.Used.Add(TPair<int32, int64>(int32(ID), Count));
		if (Data)
		{
			Data->Item_Use(int32(ID), Count, TEXT("use_item"));
		}
	}
	if (Result.Skipped > 0)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Item use answer: %d malformed or refused entries skipped"), Result.Skipped);
	}
	return Result;
}

// The test is on the enum's numeric value, so reordering or inserting types changes which ones can
// be used: 2 and 14 show the buttons, 1 and 15 do not.
bool UWL_ExpendableDetail::ShowsUseButtons(EExpendableType Type)
{
	return int32(Type) >= 2 && int32(Type) <= 14;
}

void UWL_ExpendableDetail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Item, "img_Item");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(HorizontalBox_RewardItem, "HorizontalBox_RewardItem");
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(btn_Background, "btn_Background");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_BtnTypeA_Use, "ws_BtnTypeA_Use");
	B.Bind(ws_BtnTypeA_UseAll, "ws_BtnTypeA_UseAll");
	B.Bind(canvas_Window, "canvas_Window");
}

void UWL_ExpendableDetail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Background->OnClicked.AddUObject(this, &UWL_ExpendableDetail::ButtonBack_Clicked);
	btn_Back->OnClicked.AddUObject(this, &UWL_ExpendableDetail::ButtonBack_Clicked);
	ws_BtnTypeA_Use->OnClickDelegate.BindUObject(this, &UWL_ExpendableDetail::BtnUse_Clicked);
	ws_BtnTypeA_UseAll->OnClickDelegate.BindUObject(this, &UWL_ExpendableDetail::BtnUseAll_Clicked);
	ws_BtnTypeA_Use->SetDefaultColor(true);
	ws_BtnTypeA_UseAll->SetDefaultColor(true);
}

void UWL_ExpendableDetail::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_ExpendableDetail::SetExpendable(UData_Expendable* Item)
{
	if (!Item)
	{
		return;
	}
	pData_Expendable = Item;
	UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), Item->GetUPaperSprite(), true);
	txt_Name->SetText(Item->GetFTextName());
	txt_Exp->SetText(Item->GetFTextExp());
	// The item's value counts hours here: a value of 8 gives 480 minutes. The cast comes before
	// the multiplication so that the product is formed in 64 bits.
	const int64 Minutes = int64(Item->GetValue()) * 60;
	TArray<FItemCount> Preview;
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// Assumed true until the default case clears it. Only the types listed in the switch keep the
	// reward row, so a new ticket type needs its own case.
	bool bTicket = true;
	switch (Item->GetExpendableType())
	{
	case EExpendableType::HUNT_REWARD_GOLD: if (Data) Data->OfflineRewardItem_GetGold(Minutes, Preview); break;
	case EExpendableType::HUNT_REWARD_ABRASIVE: if (Data) Data->OfflineRewardItem_GetAbrasive(Minutes, Preview); break;
	case EExpendableType::HUNT_REWARD_AWAKENING_STONE: if (Data) Data->OfflineRewardItem_GetAwakeningStone(Minutes, Preview); break;
	case EExpendableType::HUNT_REWARD_EXP: if (Data) Data->OfflineRewardItem_GetExp(Minutes, Preview); break;
	case EExpendableType::HUNT_REWARD_GROWTH_STONE: if (Data) Data->OfflineRewardItem_GetGrowthStone(Minutes, Preview); break;
	case EExpendableType::HUNT_REWARD_BOOTY: if (Data) Data->OfflineRewardItem_GetBooty(Minutes, Preview); break;
	default: bTicket = false; break;
	}
	if (!bTicket)
	{
		HorizontalBox_RewardItem->SetVisibility(ESlateVisibility::Collapsed);
	}
	// Only the first preview entry is drawn. The preview stays empty for other types and when
	// there is no player data, and indexing it would then be invalid.
	if (!Preview.IsEmpty())
	{
		WS_RewardItem->SetItemID(Preview[0], 0);
	}
	DrawCount(Item->GetCount());
	ShowUseButtons();
}

void UWL_ExpendableDetail::ShowUseButtons()
{
	const bool bShow = pData_Expendable && ShowsUseButtons(pData_Expendable->GetExpendableType());
	ws_BtnTypeA_Use->SetVisibility(bShow ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	ws_BtnTypeA_UseAll->SetVisibility(bShow ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

void UWL_ExpendableDetail::DrawCount(int32 Count)
{
	txt_Count->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("TotalCount_{0}")), FText::AsNumber(Count)));
}

void UWL_ExpendableDetail::BtnUse_Clicked(int32 Index)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (!pData_Expendable || !Data)
	{
		return;
	}
	const QVUnitCount One(int64(1));
	// A use the player data refuses is dropped silently and nothing is sent. The count on screen
	// changes when the answer arrives, in resp_UseItem.
	if (Data->Item_CanUse(pData_Expendable->GetItemID(), One))
	{
		Data->SendUseItem(pData_Expendable->GetItemID(), One);
	}
}

void UWL_ExpendableDetail::BtnUseAll_Clicked(int32 Index)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (!pData_Expendable || !Data)
	{
		return;
	}
	// The held count is read at the moment of the tap, not taken from the drawn text, so the
	// request covers what the player data holds now.
	QVUnitCount Held;
	Data->Item_GetCount(Held, pData_Expendable->GetItemID());
	if (Data->Item_CanUse(pData_Expendable->GetItemID(), Held))
	{
		Data->SendUseItem(pData_Expendable->GetItemID(), Held);
	}
}

void UWL_ExpendableDetail::resp_UseItem(const TSharedPtr<FJsonObject>* ItemUse)
{
	// Both the pointer and the shared pointer it leads to may be null. Either case applies nothing
	// and leaves the id at 0.
	const int32 LastID = ItemUse && *ItemUse ? ApplyItemUse(**ItemUse).LastItemID : 0;
	QVUnitCount HeldCount;
	if (const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->Item_GetCount(HeldCount, LastID);
	}
	// The held count can exceed what DrawCount takes, so it is limited first: 3,000,000,000 is
	// drawn as 2,147,483,647 and does not wrap to a negative number, which would close the popup
	// below.
	const int32 Held = int32(FMath::Clamp<int64>(HeldCount.ToInt64Saturated(), MIN_int32, MAX_int32));
	DrawCount(Held);
	ShowUseButtons();
	BeforeWidget_UpdateData();
	if (Held <= 0)
	{
		Close(true);
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		// The bag may not be open, in which case there is nothing to redraw.
		if (UWL_Bag* Bag = Cast<UWL_Bag>(UI->GetPopupWidgetByName(FName(TEXT("WL_Bag")))))
		{
			Bag->UpdateData();
		}
	}
}

FString UWL_ExpendableDetail::DescribeForDump() const
{
	return pData_Expendable ? FString::Printf(TEXT("expendable detail %d, %s"), pData_Expendable->GetItemID(), *txt_Count->GetText().ToString())
							: FString(TEXT("expendable detail (none)"));
}
