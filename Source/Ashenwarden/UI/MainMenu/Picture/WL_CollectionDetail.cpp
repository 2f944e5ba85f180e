/*
 * Fills the popup of one booty from its record and sends the register and change requests for it.
 * SetCollectionInfo takes the tile and the record and draws once; from then on NativeTick redraws
 * through UpdateData, which is how a new level or count reaches an open popup. Register and change
 * redraw the tile, start the closing tween, and only then ask the player data whether to send. The
 * tile and the record may both be null, so the methods check them before use.
 */
#include "Ashenwarden/UI/MainMenu/Picture/WL_CollectionDetail.h"

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_Collection_Booty.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/MainMenu/Picture/WS_btnCollection.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWL_CollectionDetail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_ItemBack, "img_ItemBack");
	B.Bind(img_ItemBack_Prog, "img_ItemBack_Prog");
	B.Bind(img_Item, "img_Item");
	B.Bind(txt_tName, "txt_tName");
	B.Bind(txt_tState, "txt_tState");
	B.Bind(txt_tEffect, "txt_tEffect");
	B.Bind(txt_tCount, "txt_tCount");
	B.Bind(txt_Finish, "txt_Finish");
	B.Bind(VerticalBox_Reg, "VerticalBox_Reg");
	B.Bind(txt_vNeedCount, "txt_vNeedCount");
	B.Bind(txt_vCurrCount, "txt_vCurrCount");
	B.Bind(ws_NeedCoin, "ws_NeedCoin");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_Registration, "btn_Registration");
	B.Bind(btn_Change, "btn_Change");
	B.Bind(Overlay_Main, "Overlay_Main");
}

void UWL_CollectionDetail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_CollectionDetail::ButtonBack_Clicked);
	btn_Registration->OnClicked.AddUObject(this, &UWL_CollectionDetail::ButtonRegistration_Clicked);
	btn_Change->OnClicked.AddUObject(this, &UWL_CollectionDetail::ButtonChange_Clicked);
	// The sound hangs on the release of all three buttons, so the click handlers carry no sound
	// code of their own.
	for (UButton* Button : {btn_Back.Get(), btn_Registration.Get(), btn_Change.Get()})
	{
		Button->OnReleased.AddUObject(this, &UWL_CollectionDetail::Button_Sound_Released);
	}
	// The money kind is set once here; UpdateData later writes only the coin's count.
	ws_NeedCoin->SetMoneyKind(UUICommonDef::GetMoneyKind_ExchangedForBooty(), 0);
}

void UWL_CollectionDetail::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_CollectionDetail::NativeTick(const FGeometry& MyGeometry, float DeltaSeconds)
{
	Super::NativeTick(MyGeometry, DeltaSeconds);
	RefreshDelta_ += DeltaSeconds;
	// The test is strict and the surplus is dropped: with frames of 0.25 s the sum of 1.0 does not
	// refresh, the next one of 1.25 does, and counting restarts at 0. One long frame therefore
	// gives one refresh, not several.
	if (RefreshDelta_ > 1.0f)
	{
		RefreshDelta_ = 0.f;
		UpdateData();
	}
}

void UWL_CollectionDetail::SetCollectionInfo(UWS_btnCollection* Tile, UData_Collection_Booty* Record)
{
	// Both pointers are stored even when null. Without a record the widgets keep what they show,
	// and the later ticks stop at the null check in UpdateData.
	WS_btnCollection = Tile;
	DataCollection = Record;
	if (Record)
	{
		UpdateData();
	}
}

void UWL_CollectionDetail::UpdateData()
{
	Super::UpdateData();
	UData_Collection_Booty* Data = DataCollection.Get();
	if (!Data)
	{
		return;
	}
	// A record without a row keeps the previous picture, while the texts below are still written.
	if (Data->BootyRow_)
	{
		UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), TSoftObjectPtr<UPaperSprite>(Data->BootyRow_->Sprite), true);
	}
	const int32 MaxLevel = Data->GetMaxLevel();
	const int32 Level = Data->GetLevel();
	txt_tName->SetText(FText::FromString(UStringMgr::GetStringShort(TEXT("Name")).ToString() + Data->GetFStringName()));
	txt_tState->SetText(Data->GetFTextLevel());
	txt_tEffect->SetText(Data->GetFTextEffect(false));
	const FBigInteger Need = Data->GetNeedCount();
	const FBigInteger Held = Data->GetCurrCount();
	txt_tCount->SetText(FText::FromString(UStringMgr::GetStringShort(TEXT("NumberOfHoldings")).ToString() + Held.ToString()));
	// At level 4 of 5 the need, held and cost fields are filled and shown; at 5 of 5 the finish
	// text takes over. Hidden keeps the box's place in the layout, which Collapsed would give up.
	// The hidden fields are not rewritten, so they keep their last values.
	if (Level < MaxLevel)
	{
		VerticalBox_Reg->SetVisibility(ESlateVisibility::Visible);
		txt_Finish->SetVisibility(ESlateVisibility::Collapsed);
		txt_vNeedCount->SetText(FText::FromString(Need.ToString()));
		txt_vCurrCount->SetText(FText::FromString(Held.ToString()));
		ws_NeedCoin->SetCoinCount(QVUnitCount(Data->GetNeedCost()));
	}
	else
	{
		VerticalBox_Reg->SetVisibility(ESlateVisibility::Hidden);
		txt_Finish->SetVisibility(ESlateVisibility::Visible);
	}
	SetBackColor(MaxLevel, Level, Need, Held);
	// This only sets how the button looks and reacts. The press asks the player data again, so an
	// enabled button does not guarantee a request.
	btn_Registration->SetIsEnabled(Data->CanLevelup(true));
}

void UWL_CollectionDetail::SetBackColor(int32 MaxLevel, int32 Level, const FBigInteger& Need, const FBigInteger& Held) const
{
	// Unlike the tile, a booty that needs nothing shows a full gauge here.
	AwBootyGauge::Paint(img_ItemBack_Prog.Get(), MaxLevel, Level, Need, Held, 1.0);
}

void UWL_CollectionDetail::RefreshTile() const
{
	if (UWS_btnCollection* Tile = WS_btnCollection.Get())
	{
		Tile->UpdateData();
	}
}

void UWL_CollectionDetail::ButtonBack_Clicked()
{
	RefreshTile();
	Tween_Disappear();
}

void UWL_CollectionDetail::ButtonRegistration_Clicked()
{
	// The tile is redrawn before anything is sent, so it shows the state at the moment of the
	// press.
	RefreshTile();
	Tween_Disappear();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UData_Collection_Booty* Data = DataCollection.Get();
	// The order matters: the record is tested before its row, and the row before its ID is read. A
	// refusal sends nothing, yet the popup is already closing.
	if (PlayerData && Data && Data->BootyRow_ && PlayerData->Booty_CanLevelUp(Data->BootyRow_->ID, false))
	{
		PlayerData->SendBooty_Reg(Data->BootyRow_->ID);
	}
}

void UWL_CollectionDetail::ButtonChange_Clicked()
{
	RefreshTile();
	Tween_Disappear();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UData_Collection_Booty* Data = DataCollection.Get();
	if (PlayerData && Data && Data->BootyRow_ && PlayerData->Booty_CanChangeGrowthStone(Data->BootyRow_->ID))
	{
		PlayerData->SendBooty_ChangeMoney(Data->BootyRow_->ID);
	}
}

void UWL_CollectionDetail::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

FString UWL_CollectionDetail::DescribeForDump() const
{
	UData_Collection_Booty* Data = DataCollection.Get();
	if (!Data)
	{
		return TEXT("booty detail (none)");
	}
	// Apart from the ID and the button state, the line repeats the texts on screen, so at the
	// highest level need and held are whatever was last drawn.
	return FString::Printf(TEXT("booty detail %d %s, %s, %s, need %s held %s, register %s"), Data->GetID(), *txt_tName->GetText().ToString(),
		*txt_tState->GetText().ToString(), *txt_tEffect->GetText().ToString(), *txt_vNeedCount->GetText().ToString(),
		*txt_vCurrCount->GetText().ToString(), btn_Registration->bIsEnabled ? TEXT("enabled") : TEXT("disabled"));
}
