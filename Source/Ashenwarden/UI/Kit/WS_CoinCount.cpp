#include "Ashenwarden/UI/Kit/WS_CoinCount.h"

#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Store/StoreButtons.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	FString NumberText(int64 Value, ENumberViewType View)
	{
		const UCtrl_StringData* Strings = UCtrl_StringData::FindClientStringData();
		return Strings ? Strings->GetNumber(Value, View) : UCtrl_StringData::GetNumberNone(Value);
	}
}

// ---- UWS_CoinCount ------------------------------------------------------------------------------

ENumberViewType UWS_CoinCount::ViewTypeFor(EMoneyKind Kind, ENumberViewType View)
{
	return Kind == EMoneyKind::SAPPHIRE || Kind == EMoneyKind::SKILL_POINT || Kind == EMoneyKind::TOPAZ ? ENumberViewType::Comma : View;
}

FString UWS_CoinCount::AmountText(EMoneyKind Kind, const QVUnitCount& Count, ENumberViewType View)
{
	const ENumberViewType Form = ViewTypeFor(Kind, View);
	return Count.IsUnit() ? Count.ToString(Form) : NumberText(Count.GetCount(), Form);
}

void UWS_CoinCount::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_CoinCount::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_CoinCount::ButtonClicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_CoinCount::Button_Sound_Released);
	ws_IconCoin->SetCoinKind(CoinKind, ItemID);
	SetCoinCount();
}

void UWS_CoinCount::NativeConstruct()
{
	Super::NativeConstruct();
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->MoneyCountChangeEvent_.AddUObject(this, &UWS_CoinCount::Update_MoneyInfo);
		UI->ItemCountChangeEvent_.AddUObject(this, &UWS_CoinCount::Update_ItemInfo);
	}
}

void UWS_CoinCount::NativeDestruct()
{
	Super::NativeDestruct();
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->MoneyCountChangeEvent_.RemoveAll(this);
		UI->ItemCountChangeEvent_.RemoveAll(this);
	}
}

void UWS_CoinCount::Update_MoneyInfo(EMoneyKind Kind)
{
	if (ItemID <= 0 && Kind == CoinKind)
	{
		SetCoinCount();
	}
}

void UWS_CoinCount::Update_ItemInfo(int32 InItemID)
{
	if (InItemID == ItemID)
	{
		SetCoinCount();
	}
}

void UWS_CoinCount::SetMoneyKind(EMoneyKind Kind, int32 InItemID)
{
	CoinKind = Kind;
	ItemID = InItemID;
	ws_IconCoin->SetCoinKind(CoinKind, ItemID);
	SetCoinCount();
}

void UWS_CoinCount::SetCoinCount()
{
	QVUnitCount Amount(0);
	if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		if (ItemID >= 1)
		{
			Player->Item_GetCount(Amount, ItemID);
		}
		else if (CoinKind == EMoneyKind::SOUL_EQUIPCOST)
		{
			Amount = QVUnitCount(Player->Soul_GetEquipCost_Remain(0));
		}
		else
		{
			Player->Money_GetCount(Amount, ws_IconCoin->GetCoinKind());
		}
	}
	if (Amount.IsNegative())
	{
		Amount = QVUnitCount(0);
	}
	SetCoinCount(Amount);
}

void UWS_CoinCount::SetCoinCount(const QVUnitCount& Count)
{
	if (!Count.IsUnit())
	{
		SetCoinCount(Count.GetCount());
		return;
	}
	if (txt_Count->GetVisibility() != ESlateVisibility::Visible)
	{
		txt_Count->SetVisibility(ESlateVisibility::Visible);
	}
	txt_Count->SetText(FText::FromString(AmountText(CoinKind, Count, ViewType)));
}

void UWS_CoinCount::SetCoinCount(int64 Count)
{
	if (txt_Count->GetVisibility() != ESlateVisibility::Visible)
	{
		txt_Count->SetVisibility(ESlateVisibility::Visible);
	}
	txt_Count->SetText(FText::FromString(NumberText(Count, CurrentView())));
}

void UWS_CoinCount::ButtonClicked()
{
	if (!UsePopupOpen)
	{
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->MakeDefaultWidget(UWL_MoneyPopup::GetResourcePath(), nullptr, 0);
	}
}

void UWS_CoinCount::Button_Sound_Released() { AwKit::PlayClickSound(); }

FString UWS_CoinCount::DescribeForDump() const
{
	return ItemID >= 1 ? FString::Printf("item %d: %s", ItemID, *txt_Count->GetText().ToString())
					   : FString::Printf("%s: %s", *EnumToString(CoinKind), *txt_Count->GetText().ToString());
}

// ---- UWS_CoinCountA -----------------------------------------------------------------------------

void UWS_CoinCountA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Count_My, "txt_Count_My");
	B.Bind(txt_Count_Need, "txt_Count_Need");
	B.Bind(SizeBox_Name, "SizeBox_Name");
	B.Bind(SizeBox_My, "SizeBox_My");
	B.Bind(SizeBox_Need, "SizeBox_Need");
}

void UWS_CoinCountA::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SizeBox_Name->SetVisibility(ESlateVisibility::Collapsed);
	ws_IconCoin->SetCoinKind(CoinKind, 0);
	if (CoinKind == EMoneyKind::None)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	SetVisibility(ESlateVisibility::Visible);
	SetCoinCount();
}

void UWS_CoinCountA::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	CheckTime += InDeltaTime;
	if (CheckTime > UUICommonDef::GetTickCheckTime_CoinCheck())
	{
		CheckTime = 0.f;
		SetCoinCount();
	}
}

void UWS_CoinCountA::SetCoinCount()
{
	QVUnitCount Amount(0);
	if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->Money_GetCount(Amount, ws_IconCoin->GetCoinKind());
	}
	if (Amount == MyCount)
	{
		return;
	}
	SetCoinCount(Amount);
	txt_Count_My->SetColorAndOpacity(MyCount < NeedCount ? FLinearColor(1.f, 0.f, 0.f, 1.f) : FLinearColor(1.f, 1.f, 0.f, 1.f));
}

void UWS_CoinCountA::SetCoinCount(const QVUnitCount& Count)
{
	if (!Count.IsUnit())
	{
		SetCoinCount(Count.GetCount());
		return;
	}
	MyCount = Count;
	txt_Count_My->SetText(FText::FromString(Count.ToString(ViewType)));
}

void UWS_CoinCountA::SetCoinCount(int64 Count)
{
	MyCount = QVUnitCount(Count);
	txt_Count_My->SetText(FText::FromString(NumberText(Count, ViewType)));
}

FString UWS_CoinCountA::DescribeForDump() const { return txt_Count_My->GetText().ToString(); }
