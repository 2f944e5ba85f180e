/*
 * Turns lists of free and paid missions into a scrolling ladder of reward slots, keeps it current
 * and claims rewards from it. BuildSlots makes the slots and their bar ranges; a timed tick then
 * passes the page's GetStep through each slot to its boxes, which move their mission on first and
 * repaint from its state after. Claiming goes the other way: a click or a take-all marks missions
 * finished through TakeItem, and SendClaims follows as a separate step. The mission objects are
 * the shared state, so a box remembers little beyond the last state it drew.
 */
#include "Ashenwarden/UI/MainMenu/MissionPass/WS_TabPass.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"
#include "Ashenwarden/UI/Controller/Data_MissionPass.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	constexpr float SegmentHalf = 175.f;
	constexpr float SegmentFull = 350.f;

	// Picks between the two tiles of ShowReward. Souls and expendables count as equipment here,
	// and a category not listed falls to the sprite tile.
	bool IsEquipLike(EItemCategory Category)
	{
		switch (Category)
		{
		case EItemCategory::WEAPON:
		case EItemCategory::SOUL:
		case EItemCategory::EXPENDABLE:
		case EItemCategory::ARMOR:
		case EItemCategory::ACCESSORY:
		case EItemCategory::GLOVE:
		case EItemCategory::BELT:
			return true;
		default:
			return false;
		}
	}

	// Null without a table manager or when the lookup finds nothing; the boxes then stop
	// repainting at that point.
	const FItemRow* FindItem(int32 ItemID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
	}

	// The reward as an icon with its count (equipment-like items) or as a sprite with its amount.
	void ShowReward(const FData_MissionPass& Mission, const FItemRow& Item, UOverlay* NormalItem, UWidget* EquipItem,
		UWS_RewardItem* RewardItem, UTextBlock* Name, UImage* Sprite)
	{
		// Each branch collapses the other tile as well as showing its own, so a box given a reward
		// of the other kind does not end up showing both.
		if (IsEquipLike(Item.Category))
		{
			if (NormalItem)
			{
				NormalItem->SetVisibility(ESlateVisibility::Collapsed);
			}
			if (EquipItem)
			{
				EquipItem->SetVisibility(ESlateVisibility::HitTestInvisible);
			}
			if (RewardItem)
			{
				RewardItem->SetItemID(FItemCount(Mission.GetRewardItemID(), Mission.GetRewardCount()), 0);
			}
			return;
		}
		if (EquipItem)
		{
			EquipItem->SetVisibility(ESlateVisibility::Collapsed);
		}
		if (NormalItem)
		{
			NormalItem->SetVisibility(ESlateVisibility::HitTestInvisible);
		}
		if (Name)
		{
			Name->SetText(Mission.GetName());
		}
		if (Sprite)
		{
			UUICommonDef::SetBrushFromAtlasInterface(Sprite, Mission.GetUPaperSprite(), true);
		}
	}

	// Separate from TakeMission, which lets TakeAllAndSend take many rewards before a single send.
	void SendClaims()
	{
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->SendMissionPass();
		}
	}

	// Takes a mission's reward: a mission without the pass held must be ready; SetFinish checks the
	// pass against what the player holds now.
	bool TakeMission(const FData_MissionPass* Mission)
	{
		// A goal without a paid mission ends here, so taking from such a box simply reports false.
		if (!Mission)
		{
			return false;
		}
		if (!Mission->GetPassFree() && !Mission->CanTake(true))
		{
			return false;
		}
		// Zero from SetFinish counts as taken. Any other result makes TakeItem return before its
		// repaint.
		return Mission->SetFinish(Mission->GetNeedPass() != EMoneyKind::None, true) == 0;
	}

	// The words used in the dumps: "ready" is a complete mission whose reward is still there, and
	// a null mission reads the same as state None.
	const char* StateName(const FData_MissionPass* Mission)
	{
		if (!Mission)
		{
			return "none";
		}
		switch (Mission->GetMissionState())
		{
		case EMissionState::ING: return "ing";
		case EMissionState::Complete: return "ready";
		case EMissionState::Finish: return "taken";
		default: return "none";
		}
	}
}

// The two halves have separate scales, so the goal sits at the middle of the segment even when it
// is not midway in the range. With range 15 to 30 and goal 20, progress 18 gives 3/5 of 175 = 105,
// and progress 25 gives 175 + 5/10 of 175 = 262.5.
float PassProgressSegmentHeight(float Start, float End, float Goal, float Progress)
{
	if (Progress < Start)
	{
		return 0.f;
	}
	// Past both checks Progress lies from Start up to, but not including, End, so neither half
	// below can come out negative.
	if (Progress >= End)
	{
		return SegmentFull;
	}
	if (Progress <= Goal)
	{
		// A goal at the start (a goal of 0, two equal goals) would divide by zero: the first half is
		// then simply full.
		const float Span = Goal - Start;
		return Span > 0.f ? FMath::Min((Progress - Start) / Span, 1.f) * SegmentHalf : SegmentHalf;
	}
	const float Span = End - Goal;
	return SegmentHalf + (Span > 0.f ? FMath::Min((Progress - Goal) / Span, 1.f) : 1.f) * SegmentHalf;
}

// ---- Both boxes ---------------------------------------------------------------------------------

void UWS_PassRewardBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Item, "img_Item");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(NormalItem, "NormalItem");
	B.Bind(EquipItem, "EquipItem");
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(Overlay_Check, "Overlay_Check");
	B.Bind(Image_RewardOn, "Image_RewardOn");
}

void UWS_PassRewardBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_PassRewardBox::Button_Clicked);
	// With None as the remembered state, the first refresh of a mission in any other state counts
	// as a change and draws the parts that depend on it.
	LastMissionState = EMissionState::None;
}

void UWS_PassRewardBox::NativeConstruct()
{
	Super::NativeConstruct();
	// Runs the derived box's version. If no mission has been set yet, both versions return early,
	// and SetData_MissionPass repaints later.
	UpdateData();
}

void UWS_PassRewardBox::SetData_MissionPass(FData_MissionPass* Data)
{
	MissionPassData = Data;
	UpdateData();
}

void UWS_PassRewardBox::CheckAchieveGoal(int32 Progress)
{
	if (!MissionPassData)
	{
		return;
	}
	// The mission has to move on before the repaint, because UpdateData reads the state back from
	// it.
	MissionPassData->CheckAchieveGoal(Progress);
	UpdateData();
}

// Changes the mission and repaints but sends nothing, so the caller must follow with SendClaims.
// False means no mission, one not ready, or a refusal by SetFinish.
bool UWS_PassRewardBox::TakeItem()
{
	if (!TakeMission(MissionPassData))
	{
		return false;
	}
	UpdateData();
	return true;
}

void UWS_PassRewardBox::Button_Clicked()
{
	if (TakeItem())
	{
		SendClaims();
	}
}

// ---- Free box -----------------------------------------------------------------------------------

void UWS_PassRewardBoxNormal::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Goal, "txt_Goal");
	B.Bind(img_AchieveGoal, "img_AchieveGoal");
	B.Bind(img_Progress, "img_Progress");
}

void UWS_PassRewardBoxNormal::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Both marks start hidden because a box without a mission returns early from its updates and
	// would otherwise keep the layout's look.
	img_AchieveGoal->SetVisibility(ESlateVisibility::Collapsed);
	Image_RewardOn->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_PassRewardBoxNormal::UpdateData()
{
	if (!MissionPassData || !Overlay_Check || !Image_RewardOn || !txt_Name || !txt_Goal)
	{
		return;
	}
	const FItemRow* Item = FindItem(MissionPassData->GetRewardItemID());
	if (!Item)
	{
		return;
	}
	ShowReward(*MissionPassData, *Item, NormalItem.Get(), EquipItem.Get(), WS_RewardItem.Get(), txt_Name.Get(), img_Item.Get());
	const EMissionState State = MissionPassData->GetMissionState();
	Overlay_Check->SetVisibility(ESlateVisibility::Collapsed);
	// State None gets the same cover as a taken reward.
	if (State == EMissionState::Finish || State == EMissionState::None)
	{
		Overlay_Check->SetVisibility(ESlateVisibility::Visible);
	}
	Image_RewardOn->SetVisibility(State == EMissionState::Complete ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	// The goal text is rewritten only on a state change, while the tile, cover and ready mark are
	// redone at each refresh.
	if (State != LastMissionState)
	{
		LastMissionState = State;
		txt_Goal->SetText(MissionPassData->GetTextGoal());
	}
}

void UWS_PassRewardBoxNormal::CheckAchieveGoal(int32 Progress)
{
	if (!MissionPassData)
	{
		return;
	}
	MissionPassData->CheckAchieveGoal(Progress);
	// Compares the goal itself, not the mission state, so the mark stays on after the reward is
	// taken: a goal of 20 shows it at progress 20 and still at 35.
	img_AchieveGoal->SetVisibility(MissionPassData->GetGoal() <= Progress ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	UpdateData();
}

void UWS_PassRewardBoxNormal::SetProgressBar(float Start, float End, float Progress) const
{
	if (!MissionPassData || !img_Progress)
	{
		return;
	}
	// The goal comes from the mission and the range from the slot. The bar is this image at a
	// fixed width, with its height alone following the progress.
	const float Height = PassProgressSegmentHeight(Start, End, float(MissionPassData->GetGoal()), Progress);
	img_Progress->SetDesiredSizeOverride(FVector2D(SegmentWidth, Height));
}

FString UWS_PassRewardBoxNormal::DescribeForDump() const
{
	if (!MissionPassData)
	{
		return "free: none";
	}
	return FString::Printf("free %s goal %d item %d x %s bar %.0f", StateName(MissionPassData), MissionPassData->GetGoal(),
		MissionPassData->GetRewardItemID(), *MissionPassData->GetRewardCount().ToString(ENumberViewType::None),
		img_Progress ? img_Progress->Brush.ImageSize.Y : 0.0);
}

// ---- Paid box -----------------------------------------------------------------------------------

void UWS_PassRewardBoxPaid::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Lock, "img_Lock");
}

void UWS_PassRewardBoxPaid::UpdateData()
{
	if (!MissionPassData)
	{
		return;
	}
	const EMissionState State = MissionPassData->GetMissionState();
	Overlay_Check->SetVisibility(ESlateVisibility::Collapsed);
	if (State == EMissionState::Finish || State == EMissionState::None)
	{
		Overlay_Check->SetVisibility(ESlateVisibility::Visible);
	}
	// The cover above is set at each refresh, but the tile, lock and ready mark below are redrawn
	// only when the state differs from the last one drawn.
	if (State == LastMissionState)
	{
		return;
	}
	LastMissionState = State;
	const FItemRow* Item = FindItem(MissionPassData->GetRewardItemID());
	if (!Item)
	{
		return;
	}
	ShowReward(*MissionPassData, *Item, NormalItem.Get(), EquipItem.Get(), WS_RewardItem.Get(), txt_Name.Get(), img_Item.Get());
	// GetPassFree decides the lock. While it is false the ready mark stays off, even for a
	// complete mission.
	if (MissionPassData->GetPassFree())
	{
		img_Lock->SetVisibility(ESlateVisibility::Collapsed);
		Image_RewardOn->SetVisibility(State == EMissionState::Complete ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
	else
	{
		img_Lock->SetVisibility(ESlateVisibility::HitTestInvisible);
		Image_RewardOn->SetVisibility(ESlateVisibility::Collapsed);
	}
}

FString UWS_PassRewardBoxPaid::DescribeForDump() const
{
	if (!MissionPassData)
	{
		return "paid: none";
	}
	// Reports the lock as drawn, not the mission's pass flag, so the dump matches what is on
	// screen.
	const bool bLocked = img_Lock && img_Lock->GetVisibility() != ESlateVisibility::Collapsed;
	return FString::Printf("paid %s%s item %d x %s", StateName(MissionPassData), bLocked ? " locked" : "",
		MissionPassData->GetRewardItemID(), *MissionPassData->GetRewardCount().ToString(ENumberViewType::None));
}

// ---- Slot ---------------------------------------------------------------------------------------

void UWS_PassRewardSlot::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_PassRewardBoxPaid, "WS_PassRewardBoxPaid");
	B.Bind(WS_PassRewardBoxNormal, "WS_PassRewardBoxNormal");
}

void UWS_PassRewardSlot::SetData(FData_MissionPass* Free, FData_MissionPass* Paid)
{
	if (WS_PassRewardBoxNormal)
	{
		WS_PassRewardBoxNormal->SetData_MissionPass(Free);
	}
	if (WS_PassRewardBoxPaid)
	{
		WS_PassRewardBoxPaid->SetData_MissionPass(Paid);
	}
}

void UWS_PassRewardSlot::CheckAchieveGoal(int32 Progress) const
{
	if (!WS_PassRewardBoxNormal || !WS_PassRewardBoxPaid)
	{
		return;
	}
	WS_PassRewardBoxPaid->CheckAchieveGoal(Progress);
	WS_PassRewardBoxNormal->CheckAchieveGoal(Progress);
	// The bar belongs to the free box but its range to the slot, so the slot hands over both
	// bounds at each refresh.
	WS_PassRewardBoxNormal->SetProgressBar(Goal_Start, Goal_End, float(Progress));
}

bool UWS_PassRewardSlot::TakeItem()
{
	if (!WS_PassRewardBoxNormal || !WS_PassRewardBoxPaid)
	{
		return false;
	}
	// Both calls are made before the results are combined; written directly inside the ||
	// expression, a taken paid reward would skip the free one.
	const bool bPaid = WS_PassRewardBoxPaid->TakeItem();
	const bool bFree = WS_PassRewardBoxNormal->TakeItem();
	return bPaid || bFree;
}

FString UWS_PassRewardSlot::DescribeForDump() const { return FString::Printf("range %.1f..%.1f", Goal_Start, Goal_End); }

// ---- Page base ----------------------------------------------------------------------------------

void UWS_TabPass::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ScrollBox_Slot, "ScrollBox_Slot");
	B.Bind(VerticalBox_Slot, "VerticalBox_Slot");
	B.Bind(txt_Exp1, "txt_Exp1");
	B.Bind(BtnGetAll, "BtnGetAll");
	B.Bind(BtnPass, "BtnPass");
	B.Bind(TxtBtnPass, "TxtBtnPass");
	B.Bind(ImgPassLock, "ImgPassLock");
}

void UWS_TabPass::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Only the release sound is bound here. What the buttons do is left to the derived pages,
	// which declare the click handlers.
	BtnGetAll->OnReleased.AddUObject(this, &UWS_TabPass::Button_Sound_Released);
	BtnPass->OnReleased.AddUObject(this, &UWS_TabPass::Button_Sound_Released);
}

void UWS_TabPass::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	DeltaTime += InDeltaTime;
	if (DeltaTime >= UUICommonDef::GetTickCheckTime_CoinCheck())
	{
		if (bHaveToAutoFit)
		{
			// Cleared before the call, so a request made from inside AutoFit survives to the next
			// period.
			bHaveToAutoFit = false;
			AutoFit();
		}
		DeltaTime = 0.f;
		UpdateData();
	}
}

FText UWS_TabPass::GetPassPrice(int32 PassNumber) const { return FText::FromString(TEXT("0")); }

void UWS_TabPass::UpdateData()
{
	// Read once, so every slot in a refresh is judged against the same progress.
	const int32 Step = GetStep();
	for (const UWS_PassRewardSlot* Slot : GetSlots())
	{
		Slot->CheckAchieveGoal(Step);
	}
}

void UWS_TabPass::ViewPassButton(int32 PassNumber)
{
	// Passes are bought in order. With 2 held, pass 3 shows its price on an enabled button, pass 4
	// shows its price but stays disabled, and pass 2 falls through to the purchased look.
	if (MyPassCount < PassNumber)
	{
		TxtBtnPass->SetText(GetPassPrice(PassNumber));
		BtnPass->SetVisibility(ESlateVisibility::Visible);
		BtnPass->SetIsEnabled(MyPassCount == PassNumber - 1);
		ImgPassLock->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		return;
	}
	BtnPass->SetIsEnabled(false);
	TxtBtnPass->SetText(UStringMgr::GetStringMenu(TEXT("PurchaseComplete")));
	ImgPassLock->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_TabPass::SetAutoScroll()
{
	const TArray<UWS_PassRewardSlot*> Slots = GetSlots();
	if (Slots.IsEmpty())
	{
		return;
	}
	const int32 Step = GetStep();
	UWS_PassRewardSlot* Picked = Slots[0];
	for (UWS_PassRewardSlot* Slot : Slots)
	{
		// No break, so the last slot already started wins, and the first slot is the fallback.
		// GetGoalStart drops the fraction: starts of 2.5, 7.5 and 12.5 compare as 2, 7 and 12, so
		// step 7 picks the second slot.
		if (Slot->GetGoalStart() <= Step)
		{
			Picked = Slot;
		}
	}
	ScrollBox_Slot->ScrollWidgetIntoView(Picked, true, EDescendantScrollDestination::Center, 0.f);
}

void UWS_TabPass::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(TEXT("UI_BtnClick"));
	}
}

TArray<UWS_PassRewardSlot*> UWS_TabPass::GetSlots() const
{
	TArray<UWS_PassRewardSlot*> Slots;
	// Without the list box the result is empty, so callers loop over nothing.
	if (!VerticalBox_Slot)
	{
		return Slots;
	}
	const int32 Count = VerticalBox_Slot->GetChildrenCount();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (UWS_PassRewardSlot* Slot = Cast<UWS_PassRewardSlot>(VerticalBox_Slot->GetChildAt(Index)))
		{
			Slots.Add(Slot);
		}
	}
	return Slots;
}

void UWS_TabPass::TakeAllAndSend() const
{
	for (UWS_PassRewardSlot* Slot : GetSlots())
	{
		// The result is ignored: a slot with nothing to give does not stop the ones after it.
		Slot->TakeItem();
	}
	SendClaims();
}

// A slot's end is the start of the next one, so it is filled in one round late, through Previous.
// For goals 10, 15 and 20 the starts are 5, 12.5 and 17.5 under Half, and 0, 12 and 17 under
// Integer.
void UWS_TabPass::BuildSlots(const FString& SlotPath, const TArray<FData_MissionPass*>& Free, const TArray<FData_MissionPass*>& Paid,
	EBoundaryRule Rule)
{
	VerticalBox_Slot->ClearChildren();
	UUIManager* UI = UUIManager::_Instance.Get();
	UWS_PassRewardSlot* Previous = nullptr;
	for (int32 Index = 0; UI && Index < Free.Num(); ++Index)
	{
		UWS_PassRewardSlot* Slot = Cast<UWS_PassRewardSlot>(UI->MakeUserWidget(SlotPath, nullptr, false, -1));
		if (!Slot)
		{
			// A widget that cannot be made ends the list here; the slots already added stay and
			// are still refreshed.
			break;
		}
		// The paid list may be shorter than the free one; a goal past its end gets an empty paid
		// box.
		Slot->SetData(Free[Index], Paid.IsValidIndex(Index) ? Paid[Index] : nullptr);
		const int32 Goal = Free[Index] ? Free[Index]->GetGoal() : 0;
		float Boundary = 0.f;
		if (!Previous)
		{
			Boundary = Rule == EBoundaryRule::Half ? float(Goal) * 0.5f : 0.f;
		}
		else
		{
			const int32 Before = Free[Index - 1] ? Free[Index - 1]->GetGoal() : 0;
			// The integer sum is widened to 64 bits so two large goals cannot overflow before the
			// halving.
			Boundary = Rule == EBoundaryRule::Half ? (float(Before) + float(Goal)) * 0.5f : float((int64(Before) + Goal) / 2);
			Previous->SetGoalEnd(Boundary);
		}
		Slot->SetGoalStart(Boundary);
		VerticalBox_Slot->AddChild(Slot);
		Previous = Slot;
	}
	// Has to come after the loop: the bars need each slot's end, which is set only when its
	// successor is built.
	UpdateData();
}

UCtrl_MissionPass* UWS_TabPass::MissionPasses()
{
	// Null while the client data manager or its controller does not exist, so callers must check
	// the result.
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	return Client ? Client->CtrlMissionPass.Get() : nullptr;
}

FString UWS_TabPass::DescribeForDump() const
{
	const bool bEnabled = BtnPass && BtnPass->GetIsEnabled();
	return FString::Printf("step %d passes %d slots %d buy %s \"%s\"", GetStep(), MyPassCount, GetSlots().Num(), bEnabled ? "on" : "off",
		TxtBtnPass ? *TxtBtnPass->GetText().ToString() : "");
}
