/*
 * Polls hero data into four kinds of HUD view and keeps their texts and bars in step with it. A
 * tick adds up frame time, and each time the period is passed CheckInfoView reads the controller,
 * the player data or, for the opponent, the character's status. The values then go through setters
 * that compare, clamp and draw, built on the shared helpers at the top, with FInfoViewBars holding
 * what is shown. Maxima have to be set before current values, since the clamp uses the maximum
 * already held. The two player views also hand the money amounts back to the controller.
 */
#include "Ashenwarden/UI/HUD/InfoViews.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_InfoView.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

namespace
{
	const char* const CoinTextNames[] = {"txt_Coin0", "txt_Coin1", "txt_Coin2", "txt_Coin3", "txt_Coin4", "txt_Coin5", "txt_Coin6", "txt_Coin7"};
	const char* const CoinImageNames[] = {"img_coin0", "img_coin1", "img_coin2", "img_coin3", "img_coin4", "img_coin5", "img_coin6", "img_coin7"};
	const char* const CoinSlotNames[] = {"ws_InfoCoin_0", "ws_InfoCoin_1", "ws_InfoCoin_2", "ws_InfoCoin_3", "ws_InfoCoin_4", "ws_InfoCoin_5", "ws_InfoCoin_6", "ws_InfoCoin_7"};

	// The info controller of the client data; null without one.
	UCtrl_InfoView* FindInfoController()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlInfoView.Get() : nullptr;
	}

	// Binds the controller when the view has none yet: true when the refresh may go on.
	bool BindInfoController(TWeakObjectPtr<UCtrl_InfoView>& Ctrl)
	{
		if (Ctrl.IsValid())
		{
			return true;
		}
		// The lookup may give null, in which case the next refresh tries again. False is returned
		// even when it succeeds, so a refresh that binds shows nothing. The pointer is weak: if
		// the controller goes away, the view binds anew at the cost of one refresh.
		Ctrl = FindInfoController();
		return false;
	}

	// Without a stage manager the kind is None, which keeps the opponent view collapsed.
	EBattleKind CurrentBattleKind()
	{
		const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		return Stages ? Stages->GetStageType() : EBattleKind::None;
	}

	QVUnitCount MoneyOf(const UQVPlayerDataManager* Player, EMoneyKind Kind)
	{
		QVUnitCount Count;
		if (Player)
		{
			Player->Money_GetCount(Count, Kind);
		}
		return Count;
	}

	// The HP setters of every view, on their text and bar: the value held between 0 and the
	// maximum; false when nothing changed.
	bool StoreHP(FInfoViewBars& Bars, const FBigInteger& Value)
	{
		// The incoming value is compared before it is clamped. With a maximum of 100 and 100 held,
		// a value of 120 counts as a change, is cut back to 100 and is drawn again.
		if (!AwHUD::Changed(Bars.HP, Value))
		{
			return false;
		}
		if (Bars.HP > Bars.MaxHP)
		{
			Bars.HP = Bars.MaxHP;
		}
		// Tested after the upper bound, so the result is not negative even if the maximum were.
		if (Bars.HP.getSign() < 0)
		{
			Bars.HP = FBigInteger();
		}
		return true;
	}

	void ShowHPBar(const FInfoViewBars& Bars, UImage* Fill)
	{
		// A maximum of 0 or less would give no usable ratio, so the bar keeps its last fill. HP 50
		// of 200 scales it to 0.25.
		if (Bars.MaxHP.getSign() > 0)
		{
			AwHUD::SetBar(Fill, float(FBigInteger::GetRatio(Bars.HP, Bars.MaxHP)));
		}
	}

	bool StoreMP(FInfoViewBars& Bars, int64 Value)
	{
		if (!AwHUD::Changed(Bars.MP, Value))
		{
			return false;
		}
		// The same bounds as for HP, in plain integers: with a maximum of 100, 150 becomes 100 and
		// -5 becomes 0.
		Bars.MP = FMath::Min(Bars.MP, Bars.MaxMP);
		if (Bars.MP < 1)
		{
			Bars.MP = 0;
		}
		return true;
	}

	void ShowMPBar(const FInfoViewBars& Bars, UImage* Fill)
	{
		if (Bars.MaxMP >= 1)
		{
			// Both sides become float before the division; as integers, 30 / 120 would be 0
			// instead of 0.25.
			AwHUD::SetBar(Fill, float(Bars.MP) / float(Bars.MaxMP));
		}
	}

	// An HP amount in the unit form ("1.234a").
	FText UnitText(const FBigInteger& Value) { return FText::FromString(QVUnitInt::FromString(Value.ToString()).ToString(ENumberViewType::Unit)); }

	// The compact and opponent views' HP and MP setters (texts in unit and plain form).
	void CompactSetHP(FInfoViewBars& Bars, const FBigInteger& Value, UTextBlock* Text, UImage* Fill)
	{
		if (StoreHP(Bars, Value))
		{
			// The text is made from the stored amount, not from Value, so it shows the clamped HP.
			AwHUD::SetText(Text, UnitText(Bars.HP));
			ShowHPBar(Bars, Fill);
		}
	}

	// A new maximum redraws the bar alone, because the text shows only the current amount.
	void CompactSetMaxHP(FInfoViewBars& Bars, const FBigInteger& Value, UImage* Fill)
	{
		if (AwHUD::Changed(Bars.MaxHP, Value))
		{
			ShowHPBar(Bars, Fill);
		}
	}

	void CompactSetMaxMP(FInfoViewBars& Bars, int64 Value, UImage* Fill)
	{
		if (AwHUD::Changed(Bars.MaxMP, Value))
		{
			ShowMPBar(Bars, Fill);
		}
	}

	void CompactSetMP(FInfoViewBars& Bars, int64 Value, UTextBlock* Text, UImage* Fill)
	{
		if (StoreMP(Bars, Value))
		{
			AwHUD::SetText(Text, FText::FromString(UCtrl_StringData::GetNumberNone(Bars.MP)));
			ShowMPBar(Bars, Fill);
		}
	}

	// The player views' HP and MP setters (both views hold the same bars and texts).
	template <class TView>
	void FullSetHP(TView& View, const FBigInteger& Value, bool bMax)
	{
		// One body serves both setters: bMax selects which field is compared and stored. Either
		// way the text shows the current HP, and the maximum is visible only through the bar's
		// fill.
		if (bMax ? AwHUD::Changed(View.Bars.MaxHP, Value) : StoreHP(View.Bars, Value))
		{
			AwHUD::SetText(View.txt_pro0, FText::FromString(View.Bars.HP.ToString()));
			ShowHPBar(View.Bars, View.img_proFront0);
		}
	}

	template <class TView>
	void FullSetMP(TView& View, int64 Value, bool bMax)
	{
		if (bMax ? AwHUD::Changed(View.Bars.MaxMP, Value) : StoreMP(View.Bars, Value))
		{
			// AsNumber formats by the current culture, with its digit grouping, unlike the HP text
			// above, which is the bare digit string.
			AwHUD::SetText(View.txt_pro1, FText::AsNumber(View.Bars.MP));
			ShowMPBar(View.Bars, View.img_proFront1);
		}
	}
}

// ---- UWS_InfoCoin ---------------------------------------------------------------------------------

void UWS_InfoCoin::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_IconCoin, "ws_IconCoin", false);
	B.Bind(txt_Count, "txt_Count");
}

// Both counts are reset here, so an amount handed over before initialisation is forgotten; the
// owning view may send amounts only afterwards.
void UWS_InfoCoin::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	CoinCount = QVUnitCount(0);
	OldCoinCount = QVUnitCount(-1);
}

void UWS_InfoCoin::SetCoinKind(EMoneyKind Kind)
{
	if (ws_IconCoin)
	{
		ws_IconCoin->SetCoinKind(Kind, 0);
	}
}

void UWS_InfoCoin::SetCoinCount(const QVUnitCount& Count)
{
	CoinCount = Count;
	UpdateData();
}

void UWS_InfoCoin::UpdateData()
{
	if (AwHUD::Changed(OldCoinCount, CoinCount))
	{
		AwHUD::SetText(txt_Count, FText::FromString(CoinCount.ToString(ENumberViewType::None)));
	}
}

FGeometry UWS_InfoCoin::GetIconGeometry() const
{
	return ws_IconCoin ? ws_IconCoin->GetCachedGeometry() : FGeometry();
}

// ---- UWS_InfoView ---------------------------------------------------------------------------------

void UWS_InfoView::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_Name, "txt_Name", false);
	B.Bind(txt_pro0, "txt_pro0");
	B.Bind(txt_pro1, "txt_pro1");
	B.Bind(img_proFront0, "img_proFront0");
	B.Bind(img_proFront1, "img_proFront1");
	for (int32 I = 0; I < NumCoins; ++I)
	{
		B.Bind(txt_Coin[I], CoinTextNames[I]);
		B.Bind(img_coin[I], CoinImageNames[I], false);
	}
}

void UWS_InfoView::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	txtCoins.Reset();
	// The leading null makes the index equal the money kind. imgCoins gets no such entry, so image
	// K belongs to text K + 1.
	txtCoins.Add(nullptr);
	imgCoins.Reset();
	for (int32 I = 0; I < NumCoins; ++I)
	{
		txtCoins.Add(txt_Coin[I].Get());
		imgCoins.Add(img_coin[I].Get());
	}
	// Nine entries, to match txtCoins with its empty entry 0.
	OldValues.Init(-1, NumCoins + 1);
	OldUnitCounts.Init(QVUnitCount(-1), NumCoins + 1);
	// Only sapphire, gold and abrasive are shown.
	for (int32 K = 3; K < imgCoins.Num(); ++K)
	{
		// K = 3 hides text 4 and image 3, and the last step, K = 7, hides text 8 and image 7.
		// Texts 1 to 3 and images 0 to 2 stay.
		if (txtCoins[K + 1])
		{
			txtCoins[K + 1]->SetVisibility(ESlateVisibility::Collapsed);
		}
		if (imgCoins[K])
		{
			imgCoins[K]->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
	for (int32 I = 1; I <= NumCoins; ++I)
	{
		// Placeholders are noted in OldValues and real amounts in OldUnitCounts. The latter is
		// still -1, so the first real amount, even 0, replaces the placeholder. The largest, 8
		// times the step, is 98765254312098760 and fits an int64.
		if (AwHUD::Changed(OldValues[I], int64(I) * InfoViewPlaceholderStep))
		{
			AwHUD::SetText(txtCoins[I], FText::AsNumber(OldValues[I]));
		}
	}
}

void UWS_InfoView::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// The remainder is kept, so the average rate holds: with frames of 0.15 s the sum reaches
	// 0.30, fires, and goes on from 0.10.
	if (AwHUD::Poll(CheckTime, InDeltaTime, Period))
	{
		CheckInfoView();
	}
}

void UWS_InfoView::CheckInfoView()
{
	if (!BindInfoController(CtrlInfoView))
	{
		return;
	}
	UCtrl_InfoView* Ctrl = CtrlInfoView.Get();
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	// Without player data the level is shown as 0 and the money as default counts; the refresh
	// still runs.
	const int32 Level = Player ? Player->GetLevel() : 0;
	const QVUnitCount Gold = MoneyOf(Player, EMoneyKind::GOLD);
	const QVUnitCount Sapphire = MoneyOf(Player, EMoneyKind::SAPPHIRE);
	const QVUnitCount Abrasive = MoneyOf(Player, EMoneyKind::ABRASIVE);
	const QVUnitCount RaidTickets = MoneyOf(Player, EMoneyKind::TICKET_RAID_DUNGEON);
	const QVUnitCount DragonTickets = MoneyOf(Player, EMoneyKind::TICKET_DRAGON_RAID);
	Ctrl->SetCoinData(EMoneyKind::GOLD, Gold);
	Ctrl->SetCoinData(EMoneyKind::SAPPHIRE, Sapphire);
	Ctrl->SetCoinData(EMoneyKind::ABRASIVE, Abrasive);
	AwHUD::SetText(txt_Level, FText::AsNumber(Level));
	SetCoin(int32(EMoneyKind::GOLD), Gold);
	SetCoin(int32(EMoneyKind::SAPPHIRE), Sapphire);
	SetCoin(int32(EMoneyKind::ABRASIVE), Abrasive);
	// The ticket kinds have no text here: SetCoin ignores them.
	SetCoin(int32(EMoneyKind::TICKET_RAID_DUNGEON), RaidTickets);
	SetCoin(int32(EMoneyKind::TICKET_DRAGON_RAID), DragonTickets);
	// Maxima first: MaxHP starts at 1, so an HP of 500 set before it would be cut to 1.
	SetMaxHP(Ctrl->GetMaxHP());
	SetMaxMP(Ctrl->GetMaxMP());
	SetHP(Ctrl->GetHP());
	SetMP(Ctrl->GetMP());
}

void UWS_InfoView::SetHP(const FBigInteger& Value)
{
	FullSetHP(*this, Value, false);
}

void UWS_InfoView::SetMaxHP(const FBigInteger& Value)
{
	FullSetHP(*this, Value, true);
}

void UWS_InfoView::SetMP(int64 Value)
{
	FullSetMP(*this, Value, false);
}

void UWS_InfoView::SetMaxMP(int64 Value)
{
	FullSetMP(*this, Value, true);
}

void UWS_InfoView::SetCoin(int32 Index, const QVUnitCount& Amount)
{
	// Index 0 passes this test, but its text is null, so the amount is noted and nothing is
	// written.
	if (!OldUnitCounts.IsValidIndex(Index) || !txtCoins.IsValidIndex(Index))
	{
		return;
	}
	if (AwHUD::Changed(OldUnitCounts[Index], Amount))
	{
		AwHUD::SetText(txtCoins[Index], FText::FromString(Amount.ToString(ENumberViewType::None)));
	}
}

// ---- UWS_InfoViewA --------------------------------------------------------------------------------

void UWS_InfoViewA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_Name, "txt_Name", false);
	B.Bind(txt_pro0, "txt_pro0");
	B.Bind(txt_pro1, "txt_pro1");
	B.Bind(img_proFront0, "img_proFront0");
	B.Bind(img_proFront1, "img_proFront1");
	for (int32 I = 0; I < NumCoins; ++I)
	{
		B.Bind(ws_InfoCoin[I], CoinSlotNames[I], false);
	}
}

void UWS_InfoViewA::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Indexed by slot from 0 here, not by money kind as in UWS_InfoView.
	OldValues.Init(-1, NumCoins);
	OldUnitCounts.Init(QVUnitCount(-1), NumCoins);
	wsInfoCoins.Reset();
	// Stops at the first missing slot, so the array has no gaps or nulls but may hold fewer than
	// eight. Later loops must go by its Num().
	for (int32 I = 0; I < NumCoins && ws_InfoCoin[I]; ++I)
	{
		wsInfoCoins.Add(ws_InfoCoin[I].Get());
	}
	// Sapphire is slot 0, gold slot 1 and abrasive slot 2. CheckInfoView fills its amounts in this
	// same order, and the published gold position relies on slot 1; change them together.
	static const EMoneyKind Shown[] = {EMoneyKind::SAPPHIRE, EMoneyKind::GOLD, EMoneyKind::ABRASIVE};
	for (int32 I = 0; I < wsInfoCoins.Num(); ++I)
	{
		if (I < 3)
		{
			wsInfoCoins[I]->SetCoinKind(Shown[I]);
			continue;
		}
		// The remaining slots take the kind one above their index, slot 3 kind 4, and are hidden.
		wsInfoCoins[I]->SetCoinKind(EMoneyKind(I + 1));
		wsInfoCoins[I]->SetVisibility(ESlateVisibility::Collapsed);
	}
	for (int32 I = 0; I < wsInfoCoins.Num(); ++I)
	{
		// Slot 0 gets 0 as its placeholder; it is still passed on, because OldValues starts at -1.
		SetCoin(I, int64(I) * InfoViewPlaceholderStep);
	}
}

void UWS_InfoViewA::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (AwHUD::Poll(CheckTime, InDeltaTime, Period))
	{
		CheckInfoView();
	}
}

void UWS_InfoViewA::CheckInfoView()
{
	if (!BindInfoController(CtrlInfoView))
	{
		return;
	}
	UCtrl_InfoView* Ctrl = CtrlInfoView.Get();
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const int32 Level = Player ? Player->GetLevel() : 0;
	const QVUnitCount Amounts[] = {MoneyOf(Player, EMoneyKind::SAPPHIRE), MoneyOf(Player, EMoneyKind::GOLD), MoneyOf(Player, EMoneyKind::ABRASIVE)};
	Ctrl->SetCoinData(EMoneyKind::SAPPHIRE, Amounts[0]);
	Ctrl->SetCoinData(EMoneyKind::GOLD, Amounts[1]);
	Ctrl->SetCoinData(EMoneyKind::ABRASIVE, Amounts[2]);
	AwHUD::SetText(txt_Level, FText::AsNumber(Level));
	for (int32 I = 0; I < 3 && I < wsInfoCoins.Num(); ++I)
	{
		// This comparison is separate from the slot's own. It starts at -1, so the first real
		// amount is passed on whatever the placeholder was.
		if (AwHUD::Changed(OldUnitCounts[I], Amounts[I]))
		{
			wsInfoCoins[I]->SetCoinCount(Amounts[I]);
		}
	}
	// As in UWS_InfoView, the maxima must precede the values clamped to them.
	SetMaxHP(Ctrl->GetMaxHP());
	SetMaxMP(Ctrl->GetMaxMP());
	SetHP(Ctrl->GetHP());
	SetMP(Ctrl->GetMP());
	// Gold is slot 1, so at least two slots must exist.
	if (wsInfoCoins.Num() >= 2)
	{
		// The gold slot's centre, published on every refresh.
		const FGeometry Geometry = wsInfoCoins[1]->GetIconGeometry();
		// Half the local size is the centre in the icon's own space: a 40 by 40 icon gives (20,
		// 20), which is then turned into absolute coordinates. A slot without an icon yields a
		// default geometry, and its point is published too.
		const FVector2D Centre = Geometry.LocalToAbsolute(FVector2D(float(Geometry.GetLocalSize().X) / 2.f, float(Geometry.GetLocalSize().Y) / 2.f));
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->SetGoldPosition(FVector2D(float(Centre.X), float(Centre.Y)));
		}
	}
}

void UWS_InfoViewA::SetHP(const FBigInteger& Value)
{
	FullSetHP(*this, Value, false);
}

void UWS_InfoViewA::SetMaxHP(const FBigInteger& Value)
{
	FullSetHP(*this, Value, true);
}

void UWS_InfoViewA::SetMP(int64 Value)
{
	FullSetMP(*this, Value, false);
}

void UWS_InfoViewA::SetMaxMP(int64 Value)
{
	FullSetMP(*this, Value, true);
}

void UWS_InfoViewA::SetCoin(int32 Index, int64 Amount)
{
	if (!OldValues.IsValidIndex(Index) || !wsInfoCoins.IsValidIndex(Index))
	{
		return;
	}
	if (AwHUD::Changed(OldValues[Index], Amount))
	{
		wsInfoCoins[Index]->SetCoinCount(QVUnitCount(Amount));
	}
}

// ---- UWS_InfoViewB --------------------------------------------------------------------------------

void UWS_InfoViewB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_vTotalPower, "txt_vTotalPower");
	B.Bind(txt_proHP, "txt_proHP");
	B.Bind(txt_proMP, "txt_proMP");
	B.Bind(txt_proLV, "txt_proLV");
	B.Bind(img_proFrontHP, "img_proFrontHP");
	B.Bind(img_proFrontMP, "img_proFrontMP");
	B.Bind(img_proFrontLV, "img_proFrontLV");
	B.Bind(ws_IconHero, "ws_IconHero");
	B.Bind(fx_PowerUp, "fx_PowerUp", false);
}

void UWS_InfoViewB::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (ws_IconHero && ws_IconHero->btn_Button)
	{
		// AddUnique keeps a single handler even if this were to run twice, so one tap opens the
		// screen once.
		ws_IconHero->btn_Button->OnClicked.AddUnique(this, &UWS_InfoViewB::ButtonIcon_Clicked);
	}
	// Zero stands for no power read yet; CheckInfoView uses it to keep the effect quiet at the
	// first reading.
	OldTotalPower = QVUnitInt::Zero;
}

void UWS_InfoViewB::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (AwHUD::Poll(CheckTime, InDeltaTime, Period))
	{
		CheckInfoView();
	}
}

void UWS_InfoViewB::CheckInfoView()
{
	if (!BindInfoController(CtrlInfoView))
	{
		return;
	}
	const UCtrl_InfoView* Ctrl = CtrlInfoView.Get();
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const int32 Level = Player ? Player->GetLevel() : 0;
	SetMaxHP(Ctrl->GetMaxHP());
	SetMaxMP(Ctrl->GetMaxMP());
	// Without player data the maximum becomes zero, and the experience bar and percentage then
	// keep what they last showed.
	SetMaxLV(Player ? Player->GetMaxExp() : FBigInteger());
	SetHP(Ctrl->GetHP());
	SetMP(Ctrl->GetMP());
	SetLV(Player ? Player->GetCurrentExp() : FBigInteger());
	if (ws_IconHero)
	{
		ws_IconHero->SetLevel(Level);
	}
	const QVUnitInt Power = Player ? Player->GetCombatPower() : QVUnitInt::Zero;
	// Going from 0 to 500 plays nothing, from 500 to 650 plays the effect, and from 650 to 600
	// plays nothing.
	if (Power > OldTotalPower && !OldTotalPower.IsZero() && fx_PowerUp)
	{
		fx_PowerUp->ActivateSystem(true);
	}
	// Noted on a fall as well, so the next rise is measured from the lower value.
	OldTotalPower = Power;
	AwHUD::SetText(txt_vTotalPower, FText::FromString(Power.ToString(ENumberViewType::Unit)));
}

// The maximum setters take no text block, since the compact texts carry the current amount only.
void UWS_InfoViewB::SetHP(const FBigInteger& Value) { CompactSetHP(Bars, Value, txt_proHP, img_proFrontHP); }
void UWS_InfoViewB::SetMaxHP(const FBigInteger& Value) { CompactSetMaxHP(Bars, Value, img_proFrontHP); }
void UWS_InfoViewB::SetMP(int64 Value) { CompactSetMP(Bars, Value, txt_proMP, img_proFrontMP); }
void UWS_InfoViewB::SetMaxMP(int64 Value) { CompactSetMaxMP(Bars, Value, img_proFrontMP); }

void UWS_InfoViewB::SetLV(const FBigInteger& Value)
{
	if (!AwHUD::Changed(LV, Value))
	{
		return;
	}
	// Clamped to the maximum held, which is why CheckInfoView calls SetMaxLV first.
	if (LV > MaxLV)
	{
		LV = MaxLV;
	}
	if (LV.getSign() < 0)
	{
		LV = FBigInteger();
	}
	if (MaxLV.getSign() > 0)
	{
		// 250 of 1000 gives 0.25, a quarter-filled bar and the text "25.00%".
		const float Ratio = FMath::Min(float(FBigInteger::GetRatio(LV, MaxLV)), 1.f);
		AwHUD::SetBar(img_proFrontLV, Ratio);
		AwHUD::SetText(txt_proLV, FText::FromString(FString::Printf("%.2f%%", double(Ratio * 100.f))));
	}
}

void UWS_InfoViewB::SetMaxLV(const FBigInteger& Value)
{
	// Only the bar follows a new maximum here; the percentage text is written by SetLV alone.
	if (AwHUD::Changed(MaxLV, Value) && MaxLV.getSign() > 0)
	{
		AwHUD::SetBar(img_proFrontLV, float(FBigInteger::GetRatio(LV, MaxLV)));
	}
}

void UWS_InfoViewB::ButtonIcon_Clicked()
{
	if (bLockIcon)
	{
		return;
	}
	if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
	{
		// The tab is chosen before the screen is opened. Without a menu bar neither happens, so no
		// stale choice is left behind.
		UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, 5);
		Menu->Open_Reinforce();
	}
}

// ---- UWS_InfoViewOpp ------------------------------------------------------------------------------

void UWS_InfoViewOpp::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_vTotalPower, "txt_vTotalPower");
	B.Bind(txt_proHP, "txt_proHP");
	B.Bind(txt_proMP, "txt_proMP");
	B.Bind(img_proFrontHP, "img_proFrontHP");
	B.Bind(img_proFrontMP, "img_proFrontMP");
	B.Bind(ws_IconHero, "ws_IconHero");
}

void UWS_InfoViewOpp::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	const EBattleKind Kind = CurrentBattleKind();
	// Decided once, at initialisation, so the stage type must be set by then. SelfHitTestInvisible
	// lets touches pass through the view itself while its children can still receive them.
	SetVisibility(Kind == EBattleKind::Pvp || Kind == EBattleKind::Advancement ? ESlateVisibility::SelfHitTestInvisible
																				: ESlateVisibility::Collapsed);
}

void UWS_InfoViewOpp::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (AwHUD::Poll(CheckTime, InDeltaTime, Period))
	{
		CheckInfoView();
	}
}

void UWS_InfoViewOpp::CheckInfoView()
{
	// Level 0 means no opponent record has been copied yet. The refresh that copies it shows
	// nothing, and a copy whose level is still 0 is fetched again next time. Once the level is
	// set, the record is not read again here.
	if (OpponentPlayer_.Level == 0)
	{
		if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
		{
			OpponentPlayer_ = Player->GetOpponentPlayer();
		}
		return;
	}
	const UTeamManager* Teams = UTeamManager::Get();
	const AQVCharacter* Opponent = Teams ? Teams->GetPlayerCharacter(2) : nullptr;
	const UCharacterStatusComponent* Status = Opponent ? Opponent->GetCharacterStatus() : nullptr;
	// While the opponent's character or its status is absent, the view keeps what it last showed.
	if (!Status)
	{
		return;
	}
	CompactSetMaxHP(Bars, Status->GetMaxHP(false), img_proFrontHP);
	SetMaxMP(Status->GetMaxMP());
	SetHP(Status->GetCurrentHP());
	SetMP(Status->GetCurrentMP());
	if (ws_IconHero)
	{
		// The level comes from the copied record, whereas HP, MP and combat power are read live
		// from the character's status.
		ws_IconHero->SetLevel(int32(OpponentPlayer_.Level));
	}
	AwHUD::SetText(txt_vTotalPower, FText::FromString(Status->GetCombatPower().ToString(ENumberViewType::Unit)));
}

// Same helpers as UWS_InfoViewB, so a change in clamping or text form affects both views.
void UWS_InfoViewOpp::SetHP(const FBigInteger& Value) { CompactSetHP(Bars, Value, txt_proHP, img_proFrontHP); }
void UWS_InfoViewOpp::SetMaxHP(const FBigInteger& Value) { CompactSetMaxHP(Bars, Value, img_proFrontHP); }
void UWS_InfoViewOpp::SetMP(int64 Value) { CompactSetMP(Bars, Value, txt_proMP, img_proFrontMP); }
void UWS_InfoViewOpp::SetMaxMP(int64 Value) { CompactSetMaxMP(Bars, Value, img_proFrontMP); }
