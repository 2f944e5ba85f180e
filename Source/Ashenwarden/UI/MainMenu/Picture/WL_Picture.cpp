/*
 * Runs the picture book page: the booty tab with its tiles, totals, register-all and change-all
 * buttons, a second tab, and the openers of the booty list and the monster book. SetTab stores the
 * chosen tab and calls UpdateData, which fills the page and switches to it. From then on
 * OnRefreshData redraws the displayed tiles and the totals about once a second, leaving the list
 * itself alone. Tiles come from CtrlCollection and totals from the player data; NativeConstruct
 * has to set CtrlCollection before the first SetTab, because UpdateData does nothing without it.
 */
#include "Ashenwarden/UI/MainMenu/Picture/WL_Picture.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_Collection.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_MonsterPicture.h"
#include "Ashenwarden/UI/MainMenu/Picture/WS_Collection_Equip.h"
#include "Ashenwarden/UI/MainMenu/Picture/WS_btnCollection.h"
#include "Ashenwarden/UI/MenuSlideTween.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

namespace
{
	UQVPlayerDataManager* PlayerData() { return UQVPlayerDataManager::Get(); }

	double BootyTotal(EBootyStat Stat)
	{
		const UQVPlayerDataManager* Data = PlayerData();
		// Missing player data counts as a total of 0, so callers need no check of their own.
		return Data ? Data->Booty_GetStat(Stat) : 0.0;
	}
}

void UWL_Picture::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(VerticalBox_0, "VerticalBox_0");
	B.Bind(txt_Title, "txt_Title");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(fx_Up_Attack, "fx_Up_Attack");
	B.Bind(fx_Up_Magic, "fx_Up_Magic");
	B.Bind(fx_Up_Change, "fx_Up_Change");
	B.Bind(ws_BtnTabA_0, "ws_BtnTabA_0");
	B.Bind(ws_BtnTabA_1, "ws_BtnTabA_1");
	B.Bind(txt_AllAttack, "txt_AllAttack");
	B.Bind(txt_AllMagic, "txt_AllMagic");
	B.Bind(txt_AllAttackValue, "txt_AllAttackValue");
	B.Bind(txt_AllMagicValue, "txt_AllMagicValue");
	B.Bind(ws_Collection_Equip, "ws_Collection_Equip");
	B.Bind(TileView_Collections, "TileView_Collections");
	B.Bind(ws_BtnTypeB_Change, "ws_BtnTypeB_Change");
	B.Bind(ws_BtnTypeA_AllRegister, "ws_BtnTypeA_AllRegister");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(btn_BootyList, "btn_BootyList");
	B.Bind(btn_MonsterBook, "btn_MonsterBook");
}

void UWL_Picture::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeB_Change->GetButton()->OnClicked.AddUObject(this, &UWL_Picture::ButtonChange_Clicked);
	ws_BtnTypeA_AllRegister->btn_Button->OnClicked.AddUObject(this, &UWL_Picture::ButtonAllRegister_Clicked);
	btn_Back->OnClicked.AddUObject(this, &UWL_Picture::ButtonBack_Clicked);
	btn_Back->OnReleased.AddUObject(this, &UWL_Picture::Button_Sound_Released);
	ws_BtnTabA_0->btn_Button->OnClicked.AddUObject(this, &UWL_Picture::ButtonTab0_Clicked);
	ws_BtnTabA_1->btn_Button->OnClicked.AddUObject(this, &UWL_Picture::ButtonTab1_Clicked);
	btn_BootyList->OnClicked.AddUObject(this, &UWL_Picture::ButtonBootyList_Clicked);
	btn_MonsterBook->OnClicked.AddUObject(this, &UWL_Picture::ButtonMonsterBook_Clicked);
	for (UButton* Button : {btn_BootyList.Get(), btn_MonsterBook.Get()})
	{
		Button->OnReleased.AddUObject(this, &UWL_Picture::Button_Sound_Released);
	}
}

void UWL_Picture::NativeConstruct()
{
	Super::NativeConstruct();
	// These are the starting values for Fx_BootyReg. Taken at opening, they keep bonuses gained
	// earlier from setting off the rise effects.
	LastAttackPercent_ = BootyTotal(EBootyStat::AttackPower_P);
	LastMagicPercent_ = BootyTotal(EBootyStat::MagicPower_P);
	TileView_Collections->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	CtrlCollection = Client ? Client->CtrlCollection.Get() : nullptr;
	// The tab comes from the stored cursor, so the page opens on the tab last written there.
	// SetTab is called directly, past the check in the click handlers, because it must run even
	// when TabSelect_ already has that value.
	SetTab(UUICommonDef::GetTapCursor(EMainMenuName::Picture));
	UpdateData();
	Tween_Appear();
}

void UWL_Picture::NativeTick(const FGeometry& MyGeometry, float DeltaSeconds)
{
	Super::NativeTick(MyGeometry, DeltaSeconds);
	DeltaTime += DeltaSeconds;
	// Time above one second is dropped, so a 3 s stall leads to one refresh.
	if (DeltaTime > 1.0f)
	{
		DeltaTime = 0.f;
		OnRefreshData();
	}
}

void UWL_Picture::SetTab(int32 Tab)
{
	// The tab is kept twice: the shared cursor is what NativeConstruct reads, TabSelect_ is what
	// this page works with.
	UUICommonDef::SetTapCursor(EMainMenuName::Picture, Tab);
	TabSelect_ = Tab;
	ws_BtnTabA_0->SetSelect(Tab == 0);
	ws_BtnTabA_1->SetSelect(Tab == 1);
	UpdateData();
}

void UWL_Picture::ButtonTab0_Clicked()
{
	// A press on the tab already open is ignored, so the tile list is not set again.
	if (TabSelect_ != 0)
	{
		SetTab(0);
	}
}

void UWL_Picture::ButtonTab1_Clicked()
{
	if (TabSelect_ != 1)
	{
		SetTab(1);
	}
}

void UWL_Picture::UpdateData()
{
	if (!CtrlCollection)
	{
		return;
	}
	if (TabSelect_ != 0)
	{
		// The tab number is also the switcher's page index, so the order of tabs and pages must
		// match. Tabs other than 0 are only switched to; nothing is filled for them here.
		WidgetSwitcher_0->SetActiveWidgetIndex(TabSelect_);
		return;
	}
	// List and totals are filled before the switch, so the booty page does not come up with old
	// values.
	TileView_Collections->SetListItems(CtrlCollection->GetDataCollection_Booty());
	UpdateData_Collection_Booty();
	WidgetSwitcher_0->SetActiveWidgetIndex(0);
}

void UWL_Picture::UpdateData_Collection_Booty() const
{
	if (!CtrlCollection)
	{
		return;
	}
	// The full fill and the one-second refresh both come through here, which keeps the totals and
	// the change amount in step with the tiles.
	txt_AllAttackValue->SetText(AwBootyGauge::TotalText(BootyTotal(EBootyStat::AttackPower_P)));
	txt_AllMagicValue->SetText(AwBootyGauge::TotalText(BootyTotal(EBootyStat::MagicPower_P)));
	ws_BtnTypeB_Change->SetCustomCount(QVUnitCount(CtrlCollection->GetBootyChangeMoney()));
}

void UWL_Picture::OnRefreshData()
{
	// While another tab is open the booty page is left alone; going back to it through SetTab
	// fills it anew.
	if (!CtrlCollection || TabSelect_ != 0)
	{
		return;
	}
	// Only entries now on display have a widget to redraw. The list items are not set again.
	for (UUserWidget* Entry : TileView_Collections->GetDisplayedEntryWidgets())
	{
		if (UWS_btnCollection* Tile = Cast<UWS_btnCollection>(Entry))
		{
			Tile->UpdateData();
		}
	}
	UpdateData_Collection_Booty();
}

void UWL_Picture::ButtonAllRegister_Clicked()
{
	if (!CtrlCollection || CtrlCollection->GetDataCollection_Booty().IsEmpty())
	{
		return;
	}
	bool bAny = false;
	for (const UData_Collection_Booty* Record : CtrlCollection->GetDataCollection_Booty())
	{
		// Once one record says yes, the short circuit stops further questions: for no, yes, no the
		// third record is not asked. One yes is enough, as a single request covers all.
		bAny = bAny || (Record && Record->CanLevelup(false));
	}
	UQVPlayerDataManager* Data = PlayerData();
	if (bAny && Data)
	{
		// CreateUObject holds the page weakly, so a pending answer does not keep a closed page
		// alive.
		Data->SendBooty_AllReg(FServerResponseDelegate::CreateUObject(this, &UWL_Picture::OnRecv_AllRegister));
	}
}

void UWL_Picture::OnRecv_AllRegister(int32 Result, const TSharedPtr<FJsonObject>& Json)
{
	UE_LOG(LogAshenwarden, Log, TEXT("Picture book: register-all answered %d"), Result);
	// The result code is only logged. Success or failure, the page is redrawn from the current
	// data.
	OnRefreshData();
}

void UWL_Picture::ButtonChange_Clicked()
{
	if (!CtrlCollection)
	{
		return;
	}
	UQVPlayerDataManager* Data = PlayerData();
	// With nothing held, neither the request nor the effect happens.
	if (Data && Data->Booty_GetGrowthStoneAll() != FBigInteger(0))
	{
		// While an idle sync is queued nothing is sent; the effect plays all the same.
		Data->SendBooty_ChangeMoneyAll();
		fx_Up_Change->ActivateSystem(true);
	}
	// This stands outside the check, so a press shows 0 even when nothing was sent. On the booty
	// tab the next refresh writes the amount again from the controller.
	ws_BtnTypeB_Change->SetNeedCoin(QVUnitCount(0));
}

void UWL_Picture::Fx_BootyReg()
{
	// The old totals are saved before the fields are overwritten, so each change plays its effect
	// once. If attack goes from 12.5 to 13 and magic stays at 4, only the attack effect plays. The
	// test is for a difference, so a lower total would play it too.
	const double OldAttack = LastAttackPercent_;
	const double OldMagic = LastMagicPercent_;
	LastAttackPercent_ = BootyTotal(EBootyStat::AttackPower_P);
	LastMagicPercent_ = BootyTotal(EBootyStat::MagicPower_P);
	if (LastAttackPercent_ != OldAttack)
	{
		fx_Up_Attack->ActivateSystem(true);
	}
	if (LastMagicPercent_ != OldMagic)
	{
		fx_Up_Magic->ActivateSystem(true);
	}
	OnRefreshData();
}

void UWL_Picture::ButtonBootyList_Clicked() { OpenBootyList(this); }

void UWL_Picture::ButtonMonsterBook_Clicked() { OpenMonsterBook(this); }

UBaseUIWidget* UWL_Picture::OpenBootyList(UBaseUIWidget* Opener)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	// The result is null when there is no UI manager or the widget made is not a UBaseUIWidget.
	// The click handler ignores it.
	return UI ? Cast<UBaseUIWidget>(UI->MakeDefaultWidget(UWL_Collection::ResourcePath, Opener, 0)) : nullptr;
}

UBaseUIWidget* UWL_Picture::OpenMonsterBook(UBaseUIWidget* Opener)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	return UI ? Cast<UBaseUIWidget>(UI->MakeDefaultWidget(UWL_MonsterPicture::ResourcePath, Opener, 0)) : nullptr;
}

void UWL_Picture::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

void UWL_Picture::OnClose() { UUICommonDef::MainMenuC_ResetTabCursor(); }

void UWL_Picture::Tween_Appear()
{
	// Tween_Disappear uses the same box, ratio and height unit, so a change to one of them belongs
	// in both.
	AwMenuSlide::Appear(this, VerticalBox_0.Get(), TweenAnimHeightRatio_, AwMenuSlide::EHeight::SlateUnits);
}

// The picture book is not locked while it sinks.
void UWL_Picture::Tween_Disappear()
{
	AwMenuSlide::Disappear(this, VerticalBox_0.Get(), TweenAnimHeightRatio_, {.bLock = false, .Units = AwMenuSlide::EHeight::SlateUnits});
}

FString UWL_Picture::DescribeForDump() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	// The temporary strings behind these pointers live until the whole Printf expression ends, so
	// they can be passed directly. Without player data the held count reads "-".
	return FString::Printf(TEXT("picture book tab %d: %d booty tiles, attack %s magic %s, change-all %s, held booty %s"), TabSelect_,
		TileView_Collections->GetNumItems(), *txt_AllAttackValue->GetText().ToString(), *txt_AllMagicValue->GetText().ToString(),
		*ws_BtnTypeB_Change->txt_vNeedCoinCount->GetText().ToString(), Data ? *Data->Booty_GetGrowthStoneAll().ToString() : TEXT("-"));
}
