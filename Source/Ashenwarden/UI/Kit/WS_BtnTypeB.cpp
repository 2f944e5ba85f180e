/*
 * Three price buttons turn the engine button's touches into delegate calls. In UWS_BtnTypeB the
 * price setters and the tick lead to CheckByCoinCount, which compares the held amount with the
 * price and passes the result to SetButtonActivation; that keeps bActivation, the flag the touch
 * handlers read. Touches move BtnState_ between None, Pressed and Released, and a repeat timer
 * reads it to go on or stop. The icon holds the money kind, so it has to be set before a price is
 * formatted or checked. UWS_BtnPurchaseType colours its price without blocking the click, and
 * UWS_BtnTypeD repeats with no money check.
 */
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"

#include "Ashenwarden/Core/QVCommonData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

// ---- UWS_BtnTypeB -------------------------------------------------------------------------------

void UWS_BtnTypeB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(Overlay_Button, "Overlay_Button", false);
	B.Bind(txt_tName, "txt_tName");
	B.Bind(txt_vNeedCoinCount, "txt_vNeedCoinCount");
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnTypeB::SetIsEnabled(bool bInIsEnabled)
{
	Super::SetIsEnabled(bInIsEnabled);
	// Disabling stops the repeats without reporting a release; enabling again does not restart
	// them.
	if (!bInIsEnabled)
	{
		AwKit::ClearTimer(this, TimerHandle);
	}
}

void UWS_BtnTypeB::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	InitScale = RenderTransform.Scale;
	// A binding made before initialization is dropped here, so owners bind afterwards.
	OnClickDelegate.Unbind();
	OnPressDelegate.Unbind();
	OnReleaseDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnTypeB::Button_OnClicked);
	btn_Button->OnPressed.AddUObject(this, &UWS_BtnTypeB::Button_OnPressed);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnTypeB::Button_Sound_Released);
	if (usePressButton)
	{
		btn_Button->OnPressed.AddUObject(this, &UWS_BtnTypeB::Button_Pressed);
		btn_Button->OnReleased.AddUObject(this, &UWS_BtnTypeB::Button_Released);
	}
	txt_tName->SetText(ButtonName);
	ws_IconCoin->SetCoinKind(CoinKind, ItemID_);
	SetNeedCoin(QVUnitCount(0));
	img_Back->SetColorAndOpacity(UUICommonDef::GetMenuColor(SelectColor));
	// The first tick checks at once.
	DeltaTime = 10.f;
}

void UWS_BtnTypeB::NativeDestruct()
{
	Super::NativeDestruct();
	AwKit::ClearAllTimers(this);
	TimerHandle.Invalidate();
	BtnState_ = EButtonState::None;
	SetPressScale(false);
}

// Held amounts can change without a call to this button, so the check is repeated; -1 stands for
// the stored price.
void UWS_BtnTypeB::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	DeltaTime += InDeltaTime;
	if (DeltaTime > UUICommonDef::GetTickCheckTime_CoinCheck())
	{
		DeltaTime = 0.f;
		CheckByCoinCount(QVUnitCount(-1));
	}
}

// An empty name keeps the label already shown. The item and the icon's kind are set before
// SetNeedCoin, whose check chooses between them: an ItemID_ of 1 or more selects the item,
// otherwise the money kind counts.
void UWS_BtnTypeB::SetData(int32 Index, FText Name, int64 Price, EMoneyKind Kind, int32 ItemID)
{
	ButtonIndex_ = Index;
	ItemID_ = ItemID;
	ws_IconCoin->SetCoinKind(Kind, ItemID);
	if (!Name.IsEmpty())
	{
		txt_tName->SetText(MoveTemp(Name));
	}
	SetNeedCoin(QVUnitCount(Price));
}

FString UWS_BtnTypeB::PriceText(const QVUnitCount& Price) const
{
	return Price.ToString(ws_IconCoin->GetCoinKind() == EMoneyKind::SAPPHIRE ? ENumberViewType::None : ENumberViewType::Unit);
}

void UWS_BtnTypeB::SetNeedCoin(const QVUnitCount& Price)
{
	NeedCoinCount = Price;
	txt_vNeedCoinCount->SetText(FText::FromString(PriceText(NeedCoinCount)));
	CheckByCoinCount(QVUnitCount(-1));
}

// A count above zero makes CheckByCoinCount treat the price as covered whatever is held. That
// lasts until another call here replaces it, since SetNeedCoin leaves CustomCount_ alone.
void UWS_BtnTypeB::SetCustomCount(const QVUnitCount& Count)
{
	NeedCoinCount = Count;
	CustomCount_ = Count;
	txt_vNeedCoinCount->SetText(FText::FromString(PriceText(NeedCoinCount)));
	CheckByCoinCount(QVUnitCount(1));
}

// With no custom count, 80 held and a stored price of 100, passing -1 compares 80 with 100 and
// greys the button, while passing 50 finds the price covered; the argument is not stored. Without
// player data the held amount stays 0.
bool UWS_BtnTypeB::CheckByCoinCount(const QVUnitCount& Price)
{
	bool bAffordable = CustomCount_ > QVUnitCount(0);
	if (!bAffordable)
	{
		// Nothing held (no entry at all) reads as zero, so a price of 0 is always covered.
		QVUnitCount Held(0);
		if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
		{
			if (ItemID_ >= 1)
			{
				Player->Item_GetCount(Held, ItemID_);
			}
			else
			{
				Player->Money_GetCount(Held, ws_IconCoin->GetCoinKind());
			}
		}
		bAffordable = Held >= (Price.IsNegative() ? NeedCoinCount : Price);
	}
	// Has to come before bActive is worked out: the text update can find the cool time over and
	// clear CoolTimeState_, so the same check can already activate the button.
	if (UseCurrentCoin_)
	{
		SetNeedCoinCountText();
	}
	const bool bActive = bAffordable && !CoolTimeState_;
	SetButtonActivation(bActive);
	return bActive;
}

// Counts whole seconds, cut down: 3725 s gives 1:02:05, and 0.9 s already gives 00:00 and false. A
// negative time counts as zero.
bool UWS_BtnTypeB::CoolTimeText(const FTimespan& Remaining, FString& OutText)
{
	const int64 Seconds = std::max<int64>(0, Remaining.GetTicks() / ETimespan::TicksPerSecond);
	const int64 Hours = Seconds / 3600;
	const int32 Minutes = int32((Seconds / 60) % 60);
	const int32 Secs = int32(Seconds % 60);
	OutText = Hours > 0 ? FString::Printf("%lld:%02d:%02d", static_cast<long long>(Hours), Minutes, Secs) : FString::Printf("%02d:%02d", Minutes, Secs);
	return Seconds > 0;
}

void UWS_BtnTypeB::SetNeedCoinCountText()
{
	if (CoolTimeState_)
	{
		// Stays zero when no owner is bound, which shows 00:00 and ends the cool time at once.
		FTimespan Remaining = FTimespan::Zero();
		OnRemainCoolTimeDelegate.ExecuteIfBound(Remaining);
		FString Text;
		if (!CoolTimeText(Remaining, Text))
		{
			CoolTimeState_ = false;
		}
		txt_vNeedCoinCount->SetText(FText::FromString(Text));
		return;
	}
	FString Text;
	if (UseCurrentCoin_)
	{
		QVUnitCount Held(0);
		if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
		{
			Player->Money_GetCount(Held, ws_IconCoin->GetCoinKind());
		}
		Text = Held.ToString(ENumberViewType::Unit) + " / ";
	}
	txt_vNeedCoinCount->SetText(FText::FromString(Text + PriceText(NeedCoinCount)));
}

void UWS_BtnTypeB::SetCoinKind(EMoneyKind Kind, int32 ItemID)
{
	ItemID_ = ItemID;
	ws_IconCoin->SetCoinKind(Kind, ItemID);
}

void UWS_BtnTypeB::SetButtonName(FString Name) { txt_tName->SetText(FText::FromString(MoveTemp(Name))); }

void UWS_BtnTypeB::SetDefaultColor(bool bSelect)
{
	img_Back->SetColorAndOpacity(UUICommonDef::GetMenuColor(bSelect ? SelectColor : EMenuColor::Gray));
}

void UWS_BtnTypeB::SetCurrentCoin(bool bUse)
{
	UseCurrentCoin_ = bUse;
	SetNeedCoinCountText();
}

void UWS_BtnTypeB::SetEndCoolTime(const FDateTime& End)
{
	CoolTimeState_ = TQVServices<IQVGameServices>::Get().GetServerTime() < End;
}

// The colour is refreshed at every call, but the hold is touched just when the activation changes,
// so the regular checks do not disturb a finger that is down.
void UWS_BtnTypeB::SetButtonActivation(bool bFlag)
{
	const bool bActive = bFlag && AbsoluteActivation;
	SetDefaultColor(bActive);
	if (bActivation == bActive)
	{
		return;
	}
	if (BtnState_ == EButtonState::Released)
	{
		AwKit::ClearTimer(this, TimerHandle);
	}
	// Written before the release report: a handler that runs the check again with the same outcome
	// then leaves at the early return above, and the release is not reported twice.
	bActivation = bActive;
	if (BtnState_ == EButtonState::Pressed)
	{
		// A hold that loses its activation ends like a release.
		OnReleaseDelegate.ExecuteIfBound(ButtonIndex_);
	}
	BtnState_ = EButtonState::None;
	SetPressScale(false);
}

// Tests neither the activation nor the cool time, so a caller has to do that itself. Without
// player data, or with no item and the kind None, nothing is paid.
bool UWS_BtnTypeB::SpendItemOrMoney(const FString& Reason)
{
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (!Player)
	{
		return false;
	}
	// Saturated, so a price beyond int64 does not wrap; the item and the money path both pay this
	// one figure.
	const int64 Amount = NeedCoinCount.ToInt64Saturated();
	if (ItemID_ >= 1)
	{
		return Player->Item_Use(ItemID_, Amount, Reason);
	}
	const EMoneyKind Kind = ws_IconCoin->GetCoinKind();
	if (Kind == EMoneyKind::None)
	{
		return false;
	}
	return Player->Money_Spend_IfPossible(Kind, QVUnitCount(Amount), Reason);
}

// Ends a hold silently: OnReleaseDelegate is not called.
void UWS_BtnTypeB::ResetPressButton()
{
	AwKit::ClearTimer(this, TimerHandle);
	BtnState_ = EButtonState::None;
	SetPressScale(false);
}

void UWS_BtnTypeB::SetVisible(bool bVisible)
{
	if (bVisible)
	{
		SetVisibility(ESlateVisibility::Visible);
		return;
	}
	// Done before collapsing, so that the timer of a held button does not go on reporting from a
	// hidden one.
	ResetPressButton();
	SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_BtnTypeB::SetPressScale(bool bPressed)
{
	if (Overlay_Button)
	{
		// Worked from InitScale and not from the current scale, so repeated presses do not shrink
		// it further.
		Overlay_Button->SetRenderScale(bPressed ? InitScale * double(AwKit::PressScale) : InitScale);
	}
}

void UWS_BtnTypeB::Button_OnClicked()
{
	if (!AbsoluteActivation)
	{
		return;
	}
	if (bActivation)
	{
		// With usePressButton the press has already been reported, and a release handled before
		// this click has set Released, so the tap is not counted twice.
		if (BtnState_ != EButtonState::Released)
		{
			OnClickDelegate.ExecuteIfBound(ButtonIndex_);
		}
		if (!usePressButton)
		{
			BtnState_ = EButtonState::Released;
			SetPressScale(false);
		}
		return;
	}
	if (CoolTimeState_ && bCoolTimeTapReachesOwner)
	{
		// Cooling, not short of money: the owner of the cool time says when it ends.
		OnClickDelegate.ExecuteIfBound(ButtonIndex_);
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		int32 ItemID = ItemID_;
		if (ItemID < 1)
		{
			const UTableManager* Tables = UTableManager::_Instance.Get();
			ItemID = Tables ? Tables->MoneyTable_GetItemID(ws_IconCoin->GetCoinKind()) : 0;
		}
		UI->ViewLineMessageByStringID(TEXT("ShortOfMoney"), ItemID);
	}
}

void UWS_BtnTypeB::Button_OnPressed()
{
	if (!usePressButton)
	{
		BtnState_ = EButtonState::Pressed;
		SetPressScale(true);
	}
}

void UWS_BtnTypeB::Button_Pressed()
{
	if (!AbsoluteActivation || !bActivation)
	{
		return;
	}
	OnPressDelegate.ExecuteIfBound(ButtonIndex_);
	SetAction_PressButton();
}

// The first report goes out before the timer is set. With the default delays a hold of 0.62 s
// reports at 0, 0.5, 0.55 and 0.6 s, four times.
void UWS_BtnTypeB::SetAction_PressButton()
{
	BtnState_ = EButtonState::Pressed;
	SetPressScale(true);
	RunAction_PressButton();
	// The report may have ended the hold (the price no longer covered, the button removed).
	if (BtnState_ != EButtonState::Pressed)
	{
		return;
	}
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		Timers->SetTimer(TimerHandle, this, &UWS_BtnTypeB::RunAction_PressButton, InRate, true, InFirstDelay);
	}
}

void UWS_BtnTypeB::RunAction_PressButton()
{
	// A hold that lost its activation has the state None, not Released, so the flag is tested as
	// well to clear the timer that is still running.
	if (BtnState_ == EButtonState::Released || !bActivation)
	{
		StopRepeat();
		return;
	}
	if (BtnState_ == EButtonState::Pressed)
	{
		OnClickDelegate.ExecuteIfBound(ButtonIndex_);
	}
}

void UWS_BtnTypeB::StopRepeat()
{
	BtnState_ = EButtonState::None;
	SetPressScale(false);
	AwKit::ClearTimer(this, TimerHandle);
}

void UWS_BtnTypeB::Button_Released()
{
	// When the activation was lost during the hold, SetButtonActivation has already reported the
	// release; returning here avoids a second report.
	if (!AbsoluteActivation || !bActivation)
	{
		return;
	}
	BtnState_ = EButtonState::Released;
	SetPressScale(false);
	AwKit::ClearTimer(this, TimerHandle);
	OnReleaseDelegate.ExecuteIfBound(ButtonIndex_);
}

void UWS_BtnTypeB::Button_Sound_Released() { AwKit::PlayClickSound(); }

FString UWS_BtnTypeB::DescribeForDump() const
{
	return FString::Printf("%s #%d price %s%s%s", AwKit::StateName(BtnState_), ButtonIndex_, *NeedCoinCount.ToString(ENumberViewType::None),
		bActivation ? "" : " ShortOfMoney", CoolTimeState_ ? " cooling" : "");
}

// ---- UWS_BtnPurchaseType ------------------------------------------------------------------------

void UWS_BtnPurchaseType::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_NeedCoinCount, "txt_NeedCoinCount");
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnPurchaseType::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnPurchaseType::ButtonClick);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnPurchaseType::Button_Sound_Released);
	// Kept so that SetNeedCoin can undo the red of an earlier price that was short.
	SaveColor_NeedCoinCount = txt_NeedCoinCount->ColorAndOpacity;
}

void UWS_BtnPurchaseType::SetData(EMoneyKind Kind, int64 Price, int32 ItemID)
{
	CoinKind_ = Kind;
	ItemID_ = ItemID;
	ws_IconCoin->SetCoinKind(Kind, ItemID);
	SetNeedCoin(Price);
}

// Reads CoinKind_, so SetData stores the kind first. For a money kind and a price of 300, 299 held
// shows red and 300 the saved colour; a count that cannot be read is taken as short.
void UWS_BtnPurchaseType::SetNeedCoin(int64 Price)
{
	NeedCount_ = Price;
	if (CoinKind_ == EMoneyKind::AD_VIDEO30)
	{
		txt_NeedCoinCount->SetText(UStringMgr::GetStringShort(TEXT("ViewAds")));
		return;
	}
	if (CoinKind_ == EMoneyKind::Won)
	{
		txt_NeedCoinCount->SetText(FText::AsCurrency(double(Price), UQVCommonData::CurrencyCode));
		return;
	}
	if (CoinKind_ != EMoneyKind::None)
	{
		QVUnitCount Held(0);
		const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		const bool bRead = Player && Player->Money_GetCount(Held, CoinKind_);
		// A price of nothing is never short: a money never held failed the count and showed a free
		// price in red, as if the player could not pay it.
		const bool bCovered = Price <= 0 || (bRead && Held >= QVUnitCount(Price));
		txt_NeedCoinCount->SetColorAndOpacity(bCovered ? SaveColor_NeedCoinCount : FLinearColor(1.f, 0.f, 0.f, 1.f));
	}
	txt_NeedCoinCount->SetText(FText::FromString(QVUnitInt(QVUnitCount(Price)).ToString(ENumberViewType::Unit)));
}

void UWS_BtnPurchaseType::ButtonClick() { OnClickDelegate.ExecuteIfBound(); }

void UWS_BtnPurchaseType::Button_Sound_Released() { AwKit::PlayClickSound(); }

// ---- UWS_BtnTypeD -------------------------------------------------------------------------------

void UWS_BtnTypeD::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(txt_tName, "txt_tName", false);
	B.Bind(txt_vCount, "txt_vCount", false);
	B.Bind(ws_IconCoin, "ws_IconCoin", false);
	B.Bind(btn_Button, "btn_Button", false);
}

void UWS_BtnTypeD::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnClickDelegate.Unbind();
	if (btn_Button)
	{
		btn_Button->OnClicked.AddUObject(this, &UWS_BtnTypeD::Button_Clicked);
		if (usePressButton)
		{
			btn_Button->OnPressed.AddUObject(this, &UWS_BtnTypeD::Button_Pressed);
		}
		btn_Button->OnReleased.AddUObject(this, &UWS_BtnTypeD::Button_Sound_Released);
		if (usePressButton)
		{
			btn_Button->OnReleased.AddUObject(this, &UWS_BtnTypeD::Button_Released);
		}
	}
	if (txt_tName)
	{
		txt_tName->SetText(ButtonName);
	}
	if (ws_IconCoin)
	{
		ws_IconCoin->SetCoinKind(CoinKind, ItemID);
	}
	img_Back->SetColorAndOpacity(UUICommonDef::GetMenuColor(SelectColor));
}

void UWS_BtnTypeD::NativeDestruct()
{
	Super::NativeDestruct();
	AwKit::ClearAllTimers(this);
	TimerHandle.Invalidate();
	BtnState_ = EButtonState::None;
}

void UWS_BtnTypeD::Button_Clicked() { OnClickDelegate.ExecuteIfBound(ButtonIndex); }

// Unlike UWS_BtnTypeB, the press itself reports nothing: with a first delay of 0.2 s and a rate of
// 0.1 s, a hold of 0.45 s reports at 0.2, 0.3 and 0.4 s, and Button_Clicked adds one for the
// click.
void UWS_BtnTypeD::Button_Pressed()
{
	if (!bEnabled)
	{
		return;
	}
	BtnState_ = EButtonState::Pressed;
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		Timers->SetTimer(TimerHandle, this, &UWS_BtnTypeD::RunAction_PressButton, UWS_Def_Btn::RepeatRate, true, UWS_Def_Btn::RepeatFirstDelay);
	}
}

// The timer is left running; its next run sees the state, clears the timer and reports nothing.
void UWS_BtnTypeD::Button_Released()
{
	if (bEnabled)
	{
		BtnState_ = EButtonState::Released;
	}
}

void UWS_BtnTypeD::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_BtnTypeD::RunAction_PressButton()
{
	// The flag is tested too because a disabled button ignores its release and would stay Pressed.
	if (!bEnabled || BtnState_ != EButtonState::Pressed)
	{
		BtnState_ = EButtonState::None;
		AwKit::ClearTimer(this, TimerHandle);
		return;
	}
	OnClickDelegate.ExecuteIfBound(ButtonIndex);
}

FString UWS_BtnTypeD::DescribeForDump() const { return FString::Printf("%s #%d", AwKit::StateName(BtnState_), ButtonIndex); }
