/*
 * Shows the player's running buffs in three panels that share the AwBuffs helpers for activity,
 * remaining time and icons. UWS_UsingBuff packs the running buffs into its first boxes and
 * rearranges them when the set changes, while UWS_UsingBuffL and UWS_UsingBuffA give each box a
 * fixed kind and change only its look. All three work from NativeTick through AwHUD::Poll. Whether
 * a buff is active comes from the player data, its remaining seconds from the game record, so the
 * two are read separately. Pressing a box leads to the expendables tab of the bag.
 */
#include "Ashenwarden/UI/HUD/UsingBuffWidgets.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Bag/BagTab.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UserWidgetManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	// Shared by the three panels; each binds the first NumBoxes names, so none may have more than
	// nine boxes.
	const char* const BoxNames[] = {"ws_UsingBuffBox_0", "ws_UsingBuffBox_1", "ws_UsingBuffBox_2", "ws_UsingBuffBox_3", "ws_UsingBuffBox_4",
		"ws_UsingBuffBox_5", "ws_UsingBuffBox_6", "ws_UsingBuffBox_7", "ws_UsingBuffBox_8"};

	void ShowIcon(UImage* Image, EExpendableType Type)
	{
		const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		// Without player data an empty sprite reference is passed on.
		UUICommonDef::SetBrushFromAtlasInterface(Image, Player ? Player->Item_GetSprite(AwBuffs::IconItemOf(Type)) : TSoftObjectPtr<UPaperSprite>(), false);
	}
}

namespace AwBuffs
{
	bool IsBuffKind(EExpendableType Type)
	{
		for (EExpendableType Kind : Kinds)
		{
			if (Kind == Type)
			{
				return true;
			}
		}
		return false;
	}

	int32 IconItemOf(EExpendableType Type)
	{
		if (!IsBuffKind(Type))
		{
			return 0;
		}
		// Item ids go up in steps of two from type value 2: value 2 gives 3001, 3 gives 3003 and 5
		// gives 3007. The check above keeps other types out of the formula.
		return 3001 + 2 * (int32(Type) - 2);
	}

	// A missing record and a buff without an entry both give 0, so the result alone does not tell
	// whether a buff is running; IsActive answers that.
	double RemainingSeconds(EExpendableType Type)
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		const double* Remaining = Record ? Record->ExpendableBuffInfo_.ActiveBuffs.Find(Type) : nullptr;
		return Remaining ? *Remaining : 0.0;
	}

	// Shows the largest fitting unit and drops the rest: 59.9 gives "59s", 3599 gives "59m" and
	// 7199 gives "1h". Hours stop at 999, and negative times show "0s".
	FString TimeText(double Seconds)
	{
		// Whole seconds, cut towards zero (saturated at the int32 limits).
		const int32 S = Seconds >= 2147483647.0 ? 2147483647 : (Seconds <= -2147483648.0 ? -2147483647 - 1 : int32(Seconds));
		if (S >= 3600)
		{
			return FString::Printf("%dh", FMath::Min(S / 3600, 999));
		}
		if (S >= 60)
		{
			return FString::Printf("%dm", S / 60);
		}
		return FString::Printf("%ds", FMath::Max(S, 0));
	}

	bool IsActive(EExpendableType Type)
	{
		const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		return Player && Player->IsBound() && Player->IsRewardBuff(Type);
	}

	void OpenBagOnExpendables()
	{
		if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
		{
			// The cursor is set before the bag opens, so that it does not open with the tab of an
			// earlier visit.
			UUICommonDef::SetTapCursor(EMainMenuName::Inventory, int32(EBagTab::Expendables));
			Bar->Open_Inventory();
		}
	}
}

// ---- UWS_UsingBuffBox -----------------------------------------------------------------------------

void UWS_UsingBuffBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Buff, "img_Buff");
	B.Bind(txt_Time, "txt_Time");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_UsingBuffBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUnique(this, &UWS_UsingBuffBox::Button_Clicked);
	ShowBuffType_ = EExpendableType::None;
	SetVisibility(ESlateVisibility::Visible);
	ApplyLook();
}

// An inactive buff is drawn at half opacity without its time, so a box with a fixed kind stays in
// place as a faded icon.
void UWS_UsingBuffBox::ApplyLook()
{
	const bool bActive = AwBuffs::IsActive(ShowBuffType_);
	SetRenderOpacity(bActive ? 1.f : 0.5f);
	txt_Time->SetVisibility(bActive ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UWS_UsingBuffBox::SetUsingBuffType(EExpendableType Type)
{
	if (AwBuffs::IsBuffKind(Type))
	{
		SetVisibility(ESlateVisibility::Visible);
		// The type must be stored before UpdateData, which collapses the box again while the type
		// is None.
		ShowBuffType_ = Type;
		ShowIcon(img_Buff, Type);
		UpdateData();
	}
	else
	{
		ShowBuffType_ = EExpendableType::None;
		SetVisibility(ESlateVisibility::Collapsed);
	}
	ApplyLook();
}

void UWS_UsingBuffBox::UpdateData()
{
	if (ShowBuffType_ == EExpendableType::None)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	ApplyLook();
	txt_Time->SetText(FText::FromString(AwBuffs::TimeText(AwBuffs::RemainingSeconds(ShowBuffType_))));
}

void UWS_UsingBuffBox::Button_Clicked() { AwBuffs::OpenBagOnExpendables(); }

// ---- UWS_UsingBuffBoxA ----------------------------------------------------------------------------

void UWS_UsingBuffBoxA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Buff, "img_Buff");
	B.Bind(img_Black, "img_Black");
	B.Bind(txt_Time, "txt_Time");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_UsingBuffBoxA::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUnique(this, &UWS_UsingBuffBoxA::Button_Clicked);
	bBuffOn_ = false;
	img_Black->SetVisibility(ESlateVisibility::Visible);
	txt_Time->SetText(FText::FromString("0s"));
}

// UpdateData writes a time only while bBuffOn_ is set, so a new box keeps its cover and "0s" until
// the first CheckUsing finds the buff active.
void UWS_UsingBuffBoxA::SetUsingBuffType(EExpendableType Type)
{
	if (!AwBuffs::IsBuffKind(Type))
	{
		ShowBuffType_ = EExpendableType::None;
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	ShowBuffType_ = Type;
	SetVisibility(ESlateVisibility::Visible);
	ShowIcon(img_Buff, Type);
	UpdateData();
}

// Keeps flag, cover and text in step. CheckUsing acts on a difference from bBuffOn_, so changing
// the flag elsewhere would leave a wrong cover standing.
void UWS_UsingBuffBoxA::SetOn(bool bOn)
{
	bBuffOn_ = bOn;
	img_Black->SetVisibility(bOn ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	if (!bOn)
	{
		txt_Time->SetText(FText::FromString("0s"));
	}
}

// SetOn comes before UpdateData, which does nothing while the flag is off; in the other order a
// buff just started would show "0s" until the next check. The result is the player data's answer,
// even if UpdateData then finds the time run out.
bool UWS_UsingBuffBoxA::CheckUsing()
{
	const bool bActive = AwBuffs::IsActive(ShowBuffType_);
	if (bActive != bBuffOn_)
	{
		SetOn(bActive);
	}
	UpdateData();
	return bActive;
}

void UWS_UsingBuffBoxA::UpdateData()
{
	if (!bBuffOn_ || ShowBuffType_ == EExpendableType::None)
	{
		return;
	}
	const double Remaining = AwBuffs::RemainingSeconds(ShowBuffType_);
	// Exactly 0 still counts as on and shows "0s"; only a negative time ends the look.
	if (Remaining < 0.0)
	{
		// Run out: the inactive look with its cover (clearing the flag alone left a bare icon, as the
		// next check then saw no change).
		SetOn(false);
		return;
	}
	txt_Time->SetText(FText::FromString(AwBuffs::TimeText(Remaining)));
}

void UWS_UsingBuffBoxA::Button_Clicked()
{
	if (AwBuffs::IsBuffKind(ShowBuffType_))
	{
		AwBuffs::OpenBagOnExpendables();
	}
}

// ---- UWS_UsingBuff --------------------------------------------------------------------------------

void UWS_UsingBuff::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	for (int32 I = 0; I < NumBoxes; ++I)
	{
		B.Bind(ws_UsingBuffBox[I], BoxNames[I]);
	}
	B.Bind(SizeBox_m0, "SizeBox_m0", false);
	B.Bind(SizeBox_m1, "SizeBox_m1");
	B.Bind(SizeBox_m2, "SizeBox_m2");
}

void UWS_UsingBuff::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	bShowPanel_ = UUserWidgetManager::SetVisibility(this, EBattleKind::StoryStage, ESlateVisibility::Visible);
	if (!bShowPanel_)
	{
		SetVisibility(ESlateVisibility::Collapsed);
	}
	arrayBuffBox.Reset();
	for (int32 I = 0; I < NumBoxes; ++I)
	{
		arrayBuffBox.Add(ws_UsingBuffBox[I].Get());
		ws_UsingBuffBox[I]->SetVisibility(ESlateVisibility::Collapsed);
	}
	// Starts with nothing running, to match the collapsed boxes, so a buff already active counts
	// as a change at the first check.
	arrayUsingBuffType.Init(0, NumWatchedKinds);
}

void UWS_UsingBuff::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (AwHUD::Poll(TickSum_, InDeltaTime, Period))
	{
		CheckUsingBuff();
	}
}

// Compares the running buffs with the last known state. A change rebuilds the boxes; otherwise
// only the times are refreshed.
void UWS_UsingBuff::CheckUsingBuff()
{
	bBuffChanged_ = false;
	int32 InUse = 0;
	for (int32 K = 0; K < NumWatchedKinds; ++K)
	{
		const int32 Running = AwBuffs::IsActive(AwBuffs::Kinds[K]) ? 1 : 0;
		InUse += Running;
		// The |= operator evaluates its right side each time, so each kind's entry is brought up
		// to date. A short-circuiting || would skip the kinds after the first change and leave old
		// entries for ViewUsingBuff to read.
		bBuffChanged_ |= AwHUD::Changed(arrayUsingBuffType[K], Running);
	}
	if (bBuffChanged_)
	{
		ViewUsingBuff();
		return;
	}
	// The running buffs sit in the first InUse boxes, so the rest need no refresh. The second
	// bound matters when more buffs run than there are boxes.
	for (int32 I = 0; I < InUse && I < arrayBuffBox.Num(); ++I)
	{
		arrayBuffBox[I]->UpdateData();
	}
}

void UWS_UsingBuff::ViewUsingBuff()
{
	// All boxes are emptied first, so those past the new count end up collapsed.
	for (UWS_UsingBuffBox* Box : arrayBuffBox)
	{
		Box->SetUsingBuffType(EExpendableType::None);
	}
	int32 InUse = 0;
	for (int32 K = 0; K < NumWatchedKinds && InUse < arrayBuffBox.Num(); ++K)
	{
		if (arrayUsingBuffType[K] == 1)
		{
			// InUse moves on only for a running kind, which closes the gaps: with entries 0, 3 and
			// 5 running, boxes 0, 1 and 2 are filled in that order.
			arrayBuffBox[InUse++]->SetUsingBuffType(AwBuffs::Kinds[K]);
		}
	}
	if (bShowPanel_)
	{
		// Follows the number of filled boxes: three leave both collapsed, five show SizeBox_m1 and
		// seven show SizeBox_m2 as well.
		SizeBox_m1->SetVisibility(InUse >= 4 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		SizeBox_m2->SetVisibility(InUse >= 7 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

// ---- UWS_UsingBuffL -------------------------------------------------------------------------------

void UWS_UsingBuffL::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	for (int32 I = 0; I < NumBoxes; ++I)
	{
		B.Bind(ws_UsingBuffBox[I], BoxNames[I]);
	}
	B.Bind(SizeBox_m0, "SizeBox_m0", false);
}

void UWS_UsingBuffL::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	BuffBoxes.Reset();
	for (int32 I = 0; I < NumBoxes; ++I)
	{
		BuffBoxes.Add(ws_UsingBuffBox[I].Get());
	}
	MaxCheckCoin = NumBoxes;
	UsingBuffTypes.Init(0, NumBoxes);
	for (int32 I = 0; I < NumBoxes; ++I)
	{
		BuffBoxes[I]->SetUsingBuffType(AwBuffs::Kinds[I]);
	}
}

void UWS_UsingBuffL::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (AwHUD::Poll(CheckDeltaTime, InDeltaTime, Period))
	{
		for (UWS_UsingBuffBox* Box : BuffBoxes)
		{
			// The box's UpdateData also applies the look again, so a buff that starts or ends is
			// noticed here without tracking changes.
			Box->UpdateData();
		}
	}
}

// ---- UWS_UsingBuffA -------------------------------------------------------------------------------

void UWS_UsingBuffA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	for (int32 I = 0; I < NumBoxes; ++I)
	{
		B.Bind(ws_UsingBuffBox[I], BoxNames[I]);
	}
}

void UWS_UsingBuffA::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	arrayBuffBox.Reset();
	for (int32 I = 0; I < NumBoxes; ++I)
	{
		arrayBuffBox.Add(ws_UsingBuffBox[I].Get());
		arrayBuffBox[I]->SetUsingBuffType(AwBuffs::Kinds[I]);
	}
}

void UWS_UsingBuffA::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (AwHUD::Poll(TickSum_, InDeltaTime, Period))
	{
		for (UWS_UsingBuffBoxA* Box : arrayBuffBox)
		{
			// CheckUsing rather than UpdateData, since only CheckUsing turns a box on when its
			// buff starts.
			Box->CheckUsing();
		}
	}
}
