/*
 * Shows one advancement step as a list row and starts its trial. The list hands a step to
 * NativeOnListItemObjectSet, which stores it, passes it to the indicator and quest guide, fills
 * the reward boxes and calls UpdateData for the texts and the state. A press on the challenge
 * button runs RunChallenge, which opens the set-up popup and gives it this row's two callbacks.
 * RunChallengeOn spans the time from that press on and blocks a second one.
 */
#include "Ashenwarden/UI/Advancement/WS_AdvancementListBar.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_AdvancementListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Symbol, "img_Symbol");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_tAttrValue, "txt_tAttrValue");
	B.Bind(txt_State, "txt_State");
	B.Bind(ws_BtnTypeA_Challenge, "ws_BtnTypeA_Challenge");
	B.Bind(WS_IconItemBox, "WS_IconItemBox");
	B.Bind(WS_IconItemBox2, "WS_IconItemBox2");
	B.Bind(WS_IconIndicate, "WS_IconIndicate");
	B.Bind(WS_QuestGuideDepthAd, "WS_QuestGuideDepthAd");
}

void UWS_AdvancementListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeA_Challenge->OnPressedDelegate.BindUObject(this, &UWS_AdvancementListBar::RunChallenge);
}

// List views reuse row widgets for other items as they scroll, so one widget may pass through here
// many times with different steps.
void UWS_AdvancementListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	// An item of another type casts to null: the indicator is then given null, the quest guide
	// level 0, and UpdateData returns at once.
	pDataAdvancement = Cast<UData_Advancement>(Item);
	WS_IconIndicate->SetDataAdvancement(pDataAdvancement.Get());
	WS_QuestGuideDepthAd->SetAdvancementLevel(pDataAdvancement ? pDataAdvancement->GetID() : 0);
	const FAdvancementInfoRow* Row = pDataAdvancement ? pDataAdvancement->GetAdvancementInfoRow() : nullptr;
	if (Row)
	{
		const TArray<FInventoryItemInfo>& Rewards = Row->RewardItems;
		// There are two boxes, so two rewards at most are shown: with one reward the second box
		// collapses, and of three the third is not displayed.
		UWS_IconItemBox* Boxes[] = {WS_IconItemBox.Get(), WS_IconItemBox2.Get()};
		for (int32 Index = 0; Index < 2; ++Index)
		{
			if (Rewards.IsValidIndex(Index))
			{
				// HitTestInvisible draws the icon but lets the pointer through to what lies
				// beneath. Setting the visibility in both branches undoes what the widget's
				// previous step left behind.
				Boxes[Index]->SetVisibility(ESlateVisibility::HitTestInvisible);
				Boxes[Index]->SetItem(Rewards[Index].ItemID, Rewards[Index].ItemCount);
			}
			else
			{
				Boxes[Index]->SetVisibility(ESlateVisibility::Collapsed);
			}
		}
	}
	UpdateData();
}

// Depends on pDataAdvancement alone, so it can be called again whenever the step's state changes.
// Each state handled below shows either the state text or the challenge button and collapses the
// other; DescribeForDump relies on that.
void UWS_AdvancementListBar::UpdateData()
{
	const UData_Advancement* Step = pDataAdvancement.Get();
	if (!Step)
	{
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(img_Symbol.Get(), Step->GetUPaperSprite(), true);
	txt_Name->SetText(Step->GetFTextName(true));
	txt_tAttrValue->SetText(Step->GetFTextAttrValue());
	switch (Step->GetState())
	{
	case EAdvancementStat::None:
	case EAdvancementStat::Default:
		txt_State->SetVisibility(ESlateVisibility::Visible);
		ws_BtnTypeA_Challenge->SetVisibility(ESlateVisibility::Collapsed);
		break;
	case EAdvancementStat::Finish:
		txt_State->SetVisibility(ESlateVisibility::Visible);
		txt_State->SetText(UStringMgr::GetStringShort(TEXT("UpgradeCompleted")));
		ws_BtnTypeA_Challenge->SetVisibility(ESlateVisibility::Collapsed);
		break;
	case EAdvancementStat::Challenge:
		// Enabled state and colour are both set, because a reused row may come from a step whose
		// button was disabled.
		txt_State->SetVisibility(ESlateVisibility::Collapsed);
		ws_BtnTypeA_Challenge->SetVisibility(ESlateVisibility::Visible);
		ws_BtnTypeA_Challenge->SetIsEnabled(true);
		ws_BtnTypeA_Challenge->SetDefaultColor(true);
		break;
	// The button stays in view but cannot be pressed, so the player sees that there is a challenge
	// here that is not open now.
	case EAdvancementStat::DisableChallenge:
	case EAdvancementStat::Wait:
		txt_State->SetVisibility(ESlateVisibility::Collapsed);
		ws_BtnTypeA_Challenge->SetVisibility(ESlateVisibility::Visible);
		ws_BtnTypeA_Challenge->SetIsEnabled(false);
		ws_BtnTypeA_Challenge->SetDefaultColor(false);
		break;
	default:
		break;
	}
}

// Opens the trial's set-up popup for this row. The trial itself is not started here; that is left
// to the popup and its answer.
void UWS_AdvancementListBar::RunChallenge(int32 ButtonIndex)
{
	// Presses are ignored while an earlier one is still pending, so one row does not put up two
	// set-up popups.
	if (RunChallengeOn)
	{
		return;
	}
	// Set before the popup is made, so that a press arriving during its creation already meets the
	// guard above.
	RunChallengeOn = true;
	UUIManager* UI = UUIManager::_Instance.Get();
	UBaseUIWidget* Opener = UI && UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UWL_BossSkillSet* Setup = UI ? Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), Opener, 0)) : nullptr;
	// The automatic advancement goes on as the set-up is asked for, before the player answers it: a
	// cancel leaves it on.
	if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->SetAutoAdvancement(true);
	}
	if (!Setup)
	{
		// Nothing to wait for: the press is forgotten, so the next one tries again.
		UE_LOG(LogAshenwarden, Warning, TEXT("Advancement: the trial's set-up popup could not be made; step %d not challenged"),
			pDataAdvancement ? pDataAdvancement->GetID() : 0);
		// Without a popup neither callback can come, so the flag has to be cleared here or the row
		// would stay blocked.
		RunChallengeOn = false;
		return;
	}
	Setup->SetStageID(TrialStageID);
	// The callbacks are bound to this row object, so an answer comes back to the widget that was
	// pressed, whichever step it shows by then.
	Setup->SetEvent(FSimpleDelegate::CreateUObject(this, &UWS_AdvancementListBar::GotoAdvancement),
		FSimpleDelegate::CreateUObject(this, &UWS_AdvancementListBar::CancelAdvancement));
}

void UWS_AdvancementListBar::GotoAdvancement() const {}

// Describes what the widgets show rather than what the data says. A row with its state text
// visible prints that text; otherwise it prints whether the challenge button is enabled and the
// player's auto advancement setting. The reward figure counts visible boxes, so it runs from 0 to
// 2 even for a step with three rewards.
FString UWS_AdvancementListBar::DescribeForDump() const
{
	const UData_Advancement* Step = pDataAdvancement.Get();
	if (!Step)
	{
		return TEXT("advancement row (none)");
	}
	FString Part;
	// Left empty for rows that show a state text, so the setting is printed only beside a
	// challenge button.
	FString Auto;
	if (txt_State->IsVisible())
	{
		Part = FString::Printf(TEXT("state \"%s\""), *txt_State->GetText().ToString());
	}
	else
	{
		Part = FString::Printf(TEXT("challenge %s"), ws_BtnTypeA_Challenge->GetIsEnabled() ? TEXT("enabled") : TEXT("disabled"));
		const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		Auto = FString::Printf(TEXT(", auto advancement %s"), Data && Data->IsAutoAdvancement() ? TEXT("on") : TEXT("off"));
	}
	return FString::Printf(TEXT("advancement row %d \"%s\" \"%s\", %s, rewards %d%s%s"), Step->GetID(), *txt_Name->GetText().ToString(),
		*txt_tAttrValue->GetText().ToString(), *Part, (WS_IconItemBox->IsVisible() ? 1 : 0) + (WS_IconItemBox2->IsVisible() ? 1 : 0),
		RunChallengeOn ? TEXT(", set-up pending") : TEXT(""), *Auto);
}
