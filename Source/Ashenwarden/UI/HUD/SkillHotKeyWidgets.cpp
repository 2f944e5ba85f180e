/*
 * Connects three HUD controls to shared state: presses change the game record, the hot-key
 * controller or the player data, and the controls are redrawn from there. In the skill bar,
 * NativeOnInitialized wires slots and tabs, then NativeConstruct starts the MP timer, hands the
 * bar to the controller and catches up with the saved group. Group changes run through
 * SwitchGroup, which ends in UpdateData. The auto-skill button and the auto-content switch each
 * cache one flag, bAuto, and read or write the stored one through the player data. The managers
 * are looked up on each use and may be null, in which case a control shows a fallback or does
 * nothing.
 */
#include "Ashenwarden/UI/HUD/SkillHotKeyWidgets.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillHotKeySlot.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/World.h"

namespace
{
	const char* const SlotNames[] = {"ws_SkillHotKeySlot_0", "ws_SkillHotKeySlot_1", "ws_SkillHotKeySlot_2", "ws_SkillHotKeySlot_3",
		"ws_SkillHotKeySlot_4", "ws_SkillHotKeySlot_5", "ws_SkillHotKeySlot_6", "ws_SkillHotKeySlot_7"};
	const char* const TabNames[] = {"img_Tab0", "img_Tab1", "img_Tab2", "img_Tab3"};
	const FLinearColor TabSelected(1.f, 0.f, 0.f, 1.f);
	const FLinearColor TabOther(0.5f, 0.5f, 0.5f, 1.f);

	// Null while the client data manager or its controller does not exist, so callers test the
	// result.
	UCtrl_SkillHotKey* FindHotKeys()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlSkillHotKey.Get() : nullptr;
	}

	// The group as the record stores it, with no range check; 0 without a record.
	int32 SavedGroup()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		return Record ? Record->EquipInfo_.Select_ActiveSkillSlot : 0;
	}

	AQVPlayerCharacter* Hero()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData ? PlayerData->GetPlayerCharacter<AQVPlayerCharacter>() : nullptr;
	}
}

void UWS_SkillHotKey::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	for (int32 I = 0; I < NumSlots; ++I)
	{
		B.Bind(ws_SkillHotKeySlot[I], SlotNames[I]);
	}
	for (int32 I = 0; I < NumTabs; ++I)
	{
		B.Bind(img_Tab[I], TabNames[I]);
	}
	B.Bind(CanvasPanel_Tab, "CanvasPanel_Tab");
}

void UWS_SkillHotKey::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Emptied first, because an index in HotKeys must equal the slot number and leftover entries
	// would shift it.
	HotKeys.Reset();
	for (int32 I = 0; I < NumSlots; ++I)
	{
		UWS_SkillHotKeySlot* Slot = ws_SkillHotKeySlot[I].Get();
		HotKeys.Add(Slot);
		Slot->SetSlotNum(I);
		Slot->SetUseGaugeTime(true);
		Slot->OnSlotClicked.Unbind();
		Slot->OnSlotClicked.BindUObject(this, &UWS_SkillHotKey::SlotClicked);
	}
	// The mouse event carries no tab number, so each tab has its own handler. The order here must
	// match img_Tab: entry 2 is bound to img_Tab[2] and selects group 2.
	FEventReply (UWS_SkillHotKey::*const Handlers[])(FGeometry, const FPointerEvent&) = {
		&UWS_SkillHotKey::OnImageClick0, &UWS_SkillHotKey::OnImageClick1, &UWS_SkillHotKey::OnImageClick2, &UWS_SkillHotKey::OnImageClick3};
	for (int32 I = 0; I < NumTabs; ++I)
	{
		img_Tab[I]->OnMouseButtonDownEvent.BindUObject(this, Handlers[I]);
	}
	UpdateData();
}

void UWS_SkillHotKey::NativeConstruct()
{
	Super::NativeConstruct();
	UWorld* World = GetWorld();
	// A timer that is still active is kept, so constructing the widget again does not restart its
	// period.
	if (World && !World->GetTimerManager().IsTimerActive(MpTimer_))
	{
		World->GetTimerManager().SetTimer(MpTimer_, this, &UWS_SkillHotKey::CustomTick, 0.1f, true);
	}
	if (UCtrl_SkillHotKey* Ctrl = FindHotKeys())
	{
		Ctrl->SetWS_SkillHotKey(this);
	}
	// If UpdateData found both controller and record during initialisation, TabCursor_ already
	// equals the saved group and nothing happens. Had the controller been missing then, the cursor
	// is still -1, so even saved group 0 goes through SwitchGroup and fills the slots.
	const int32 Group = SavedGroup();
	if (Group != TabCursor_)
	{
		SwitchGroup(Group);
	}
}

// Each slot asks the controller for its skill id, and the tints come from the group in the record.
// The record's group replaces TabCursor_, so the highlighted tab follows the stored value even
// after SwitchGroup has set the cursor itself.
void UWS_SkillHotKey::UpdateData()
{
	const UCtrl_SkillHotKey* Ctrl = FindHotKeys();
	for (int32 I = 0; I < HotKeys.Num(); ++I)
	{
		// Without a controller each slot is given skill id 0.
		HotKeys[I]->EquipSkill(Ctrl ? Ctrl->GetSkillID(I) : 0);
	}
	// The slots are already reset at this point; the cursor and the tab tints stay as they were.
	if (!Ctrl)
	{
		return;
	}
	if (const FGameData* Record = UClientDataManager::GetGameData())
	{
		TabCursor_ = Record->EquipInfo_.Select_ActiveSkillSlot;
	}
	for (int32 I = 0; I < NumTabs; ++I)
	{
		if (UImage* Tab = img_Tab[I].Get())
		{
			Tab->SetColorAndOpacity(I == TabCursor_ ? TabSelected : TabOther);
		}
	}
}

void UWS_SkillHotKey::SetTabCursor(int32 Cursor, bool bShowTab)
{
	if (CanvasPanel_Tab)
	{
		CanvasPanel_Tab->SetVisibility(bShowTab ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
	// The range check comes after the lookup, so a saved group outside the range ends at 0 just
	// like a bad argument. A cursor of 2 stays 2, and 4 becomes 0.
	int32 Group = (Cursor == -1 || Cursor == -2) ? SavedGroup() : Cursor;
	if (Group < 0 || Group > MaxGroup)
	{
		Group = 0;
	}
	// The panel's visibility is set on each call, but the switch is skipped for the group already
	// shown, which keeps the hero's chosen skill.
	if (Group != TabCursor_)
	{
		SwitchGroup(Group);
	}
}

// The controller must select the group before UpdateData runs, because UpdateData asks it for the
// skill ids and rereads the group from the record. Without a controller the cursor still moves,
// but the slots are given id 0 and the tints do not change.
void UWS_SkillHotKey::SwitchGroup(int32 Group)
{
	TabCursor_ = Group;
	if (AQVPlayerCharacter* Player = Hero())
	{
		Player->Select_ActiveSkillID = 0;
	}
	if (UCtrl_SkillHotKey* Ctrl = FindHotKeys())
	{
		Ctrl->SelectSkillSlotGroup(Group, false);
	}
	UpdateData();
}

// A tap on the tab already shown is ignored. Going through SwitchGroup would reset the hero's
// Select_ActiveSkillID for no change of group.
void UWS_SkillHotKey::TabClicked(int32 Group)
{
	if (Group != TabCursor_)
	{
		SwitchGroup(Group);
	}
}

FEventReply UWS_SkillHotKey::OnImageClick0(FGeometry, const FPointerEvent&)
{
	TabClicked(0);
	// Handled stops the press here, so it does not travel on to the widgets behind the tab.
	return FEventReply::Handled();
}

FEventReply UWS_SkillHotKey::OnImageClick1(FGeometry, const FPointerEvent&)
{
	TabClicked(1);
	return FEventReply::Handled();
}

FEventReply UWS_SkillHotKey::OnImageClick2(FGeometry, const FPointerEvent&)
{
	TabClicked(2);
	return FEventReply::Handled();
}

FEventReply UWS_SkillHotKey::OnImageClick3(FGeometry, const FPointerEvent&)
{
	TabClicked(3);
	return FEventReply::Handled();
}

// A filled slot is used at once, whatever the lock or the game mode. Both of those checks guard
// only the way from an empty slot to the growth menu.
void UWS_SkillHotKey::SlotClicked(int32 SlotNum)
{
	const UCtrl_SkillHotKey* Ctrl = FindHotKeys();
	if (SlotNum < 0 || SlotNum >= HotKeys.Num() || !Ctrl)
	{
		return;
	}
	if (Ctrl->GetSkillHotKeyData(SlotNum))
	{
		beUsed(SlotNum);
		return;
	}
	if (bLockEmptySlotClick)
	{
		return;
	}
	UWorld* World = GetWorld();
	// Null also when the running mode is not an ABattleGameMode, so the press ends here outside
	// battle maps.
	const ABattleGameMode* Mode = World ? Cast<ABattleGameMode>(World->GetAuthGameMode()) : nullptr;
	if (!Mode || (Mode->GetGameMode() != EGameMode::Battle && Mode->GetGameMode() != EGameMode::OccupationWar))
	{
		return;
	}
	if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
	{
		// The growth menu opens on its skill page.
		UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, 1);
		UUICommonDef::SetTapCursor(EMainMenuName::Skill, 0);
		// Opened last: opening before the two cursors are set would start the menu with those of
		// an earlier visit.
		Bar->Open_Reinforce();
	}
}

// The skill's table row decides what a use means: a toggle skill flips its flag in the record, an
// active skill marks its slot as selected, and other types change nothing. A bad slot number, a
// missing controller or an empty slot leaves Skill null, and then only the refresh at the end
// runs.
void UWS_SkillHotKey::beUsed(int32 SlotNum)
{
	const UCtrl_SkillHotKey* Ctrl = FindHotKeys();
	const UData_BSkill* Skill = (Ctrl && SlotNum >= 0 && SlotNum < HotKeys.Num()) ? Ctrl->GetSkillHotKeyData(SlotNum) : nullptr;
	if (const FSkillRow* Row = Skill ? Skill->GetBSkillTable(0) : nullptr)
	{
		if (Row->SkillType == ESkillType::Toggle_Active_Passive)
		{
			FGameData* Record = UClientDataManager::GetGameData();
			// Info points into the record, so the flip below changes the stored skill itself. A
			// skill without an entry there is left alone.
			if (FSkillInfo* Info = Record ? Record->GetSkillInfo(Skill->GetSkillID()) : nullptr)
			{
				Info->bToggleOn = !Info->bToggleOn;
			}
		}
		else if (Row->SkillType == ESkillType::Active)
		{
			HotKeys[SlotNum]->bEnable_ActiveSkillSelect = true;
		}
	}
	// Runs after the flags are set, so the refresh already sees the new toggle or selection.
	for (UWS_SkillHotKeySlot* Slot : HotKeys)
	{
		Slot->UpdateSlotState();
	}
}

// Runs ten times a second from MpTimer_. The maximum MP is read once per pass, so each slot is
// measured against the same value.
void UWS_SkillHotKey::CustomTick()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return;
	}
	const int64 MaxMP = PlayerData->GetMaxMP();
	for (UWS_SkillHotKeySlot* Slot : HotKeys)
	{
		Slot->Update_MpState(MaxMP);
	}
}

// ---- UWS_AutoKey ----------------------------------------------------------------------------------

void UWS_AutoKey::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back", false);
	B.Bind(txt_AutoHunt, "txt_AutoHunt", false);
	B.Bind(img_AutoOn, "img_AutoOn");
	B.Bind(btn_Button, "btn_Button");
}

// Replaces the member's starting value of true with the stored setting; without player data the
// button starts as off.
void UWS_AutoKey::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUnique(this, &UWS_AutoKey::Button_Clicked);
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	bAuto = PlayerData && PlayerData->IsAutoSkill();
	ShowAutoOn();
}

// Hidden rather than Collapsed: the image keeps its place in the layout while auto is off.
void UWS_AutoKey::ShowAutoOn() { img_AutoOn->SetVisibility(bAuto ? ESlateVisibility::Visible : ESlateVisibility::Hidden); }

void UWS_AutoKey::Button_Clicked()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return;
	}
	// Flips the stored setting, not the cached bAuto, which may lag behind. If auto was turned on
	// elsewhere while the button still shows off, the press turns it off.
	bAuto = !PlayerData->IsAutoSkill();
	PlayerData->SetAutoSkill(bAuto);
	PlayerData->SendAutoSkillOn(bAuto);
	ShowAutoOn();
}

// DeltaTime has two uses. While auto is off it times the re-read and returns to 0 after each one;
// while auto is on it keeps growing and gives the angle of the image. The stored setting is polled
// only while bAuto is false.
void UWS_AutoKey::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	DeltaTime += InDeltaTime;
	if (!bAuto && DeltaTime > RereadPeriod)
	{
		DeltaTime = 0.f;
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		bAuto = PlayerData && PlayerData->IsAutoSkill();
		ShowAutoOn();
	}
	if (bAuto)
	{
		// The angle comes from the summed time, not from frame steps, so the speed does not depend
		// on the frame rate: 2 s give 90 degrees, 10 s give 450, a full turn and a quarter.
		img_AutoOn->SetRenderTransformAngle(DeltaTime * DegreesPerSecond);
	}
}

// ---- UWS_AutoOccupation ---------------------------------------------------------------------------

void UWS_AutoOccupation::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(CheckBox_AutoOccupation, "CheckBox_AutoOccupation");
	B.Bind(Text_AutoNext, "Text_AutoNext");
	B.Bind(Text_StageID, "Text_StageID");
}

const FStageRow* UWS_AutoOccupation::CurrentStageRow()
{
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	return Stages ? Stages->GetStageRow() : nullptr;
}

// The kind of the current stage picks the label, the optional stage line and the height. This
// happens once, so the text stays as built here. Without a stage row the label is empty and the
// position is not touched.
void UWS_AutoOccupation::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->SetWS_AutoOccupation(this);
	}
	CheckBox_AutoOccupation->OnCheckStateChanged.AddUnique(this, &UWS_AutoOccupation::OnSelectStory);
	// Collapsed by default; it is shown again below only when a stage text was built.
	Text_StageID->SetVisibility(ESlateVisibility::Collapsed);
	FText Label = FText::GetEmpty();
	if (const FStageRow* Row = CurrentStageRow())
	{
		using K = EBattleKind;
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		FString Key;
		FString StageText;
		double Y = PositionY;
		switch (Row->StageType)
		{
		case K::StoryStage:
		case K::OccupationWar: Key = TEXT("AutoOccupation"); break;
		case K::RaidStage:
		{
			// Raid ids are the story stage's id above 100000.
			const int32 Coded = Row->ID - 100000;
			Key = TEXT("AutoSubjugation");
			// Raid row 100012, for example, is converted as story stage 12, which gives the
			// chapter and the step within it.
			StageText = FString::Printf("%d-%d", UQVConvert_IDUtil::StoryStage_ID_To_Chapter(Coded), UQVConvert_IDUtil::StoryStage_ID_To_ChapterStep(Coded));
			Y = PositionYWithStage;
			break;
		}
		case K::Pvp: Key = TEXT("AutoPvp"); break;
		case K::Advancement:
			Key = TEXT("AutoAdvancement");
			// Shows the step being played, one above the level reached: level 4 gives 5. Missing
			// player data counts as level 0 and gives 1.
			StageText = FString::Printf("%d %s", (PlayerData ? PlayerData->Advancement_GetLevel() : 0) + 1,
				*UStringMgr::GetStringShort(TEXT("Step")).ToString());
			break;
		case K::AwakenStage:
		{
			const FGameData* Record = UClientDataManager::GetGameData();
			Key = TEXT("AutoPlay");
			// One above the cleared grade, so a player with nothing cleared sees 1.
			StageText = FString::Printf("%d %s", (Record ? Record->ContentInfo_.AwakenStageInfo.ClearGrade : 0) + 1,
				*UStringMgr::GetStringShort(TEXT("Step")).ToString());
			Y = PositionYWithStage;
			break;
		}
		default: break;
		}
		if (!Key.IsEmpty())
		{
			Label = UStringMgr::GetStringMenu(Key);
		}
		if (!StageText.IsEmpty())
		{
			Text_StageID->SetText(FText::FromString(StageText));
			Text_StageID->SetVisibility(ESlateVisibility::HitTestInvisible);
		}
		// A position exists only on a canvas slot. Under another kind of parent the cast gives
		// null and the layout's own placement stays.
		if (UCanvasPanelSlot* CanvasSlot = Cast<UCanvasPanelSlot>(Slot.Get()))
		{
			CanvasSlot->SetPosition(FVector2D(PositionX, Y));
		}
	}
	Text_AutoNext->SetText(Label);
	// Called for its effect: it loads bAuto and sets the check box.
	GetAutoState();
}

void UWS_AutoOccupation::OnSelectStory(bool bChecked)
{
	if (CheckBox_AutoOccupation)
	{
		CheckBox_AutoOccupation->SetIsChecked(bChecked);
	}
	SetAutoState(bChecked);
}

// For a kind without a stored switch, or with player data or row missing, bAuto keeps its last
// value, and the check box shows that.
bool UWS_AutoOccupation::GetAutoState()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const FStageRow* Row = CurrentStageRow();
	if (PlayerData && Row)
	{
		using K = EBattleKind;
		switch (Row->StageType)
		{
		case K::StoryStage:
		case K::OccupationWar: bAuto = PlayerData->IsAutoOccupation(); break;
		case K::RaidStage: bAuto = PlayerData->IsAutoSubjugation(); break;
		case K::Pvp: bAuto = PlayerData->IsAutoPvp(); break;
		case K::Advancement: bAuto = PlayerData->IsAutoAdvancement(); break;
		case K::AwakenStage: bAuto = PlayerData->IsAutoAwaken(); break;
		default: break;
		}
	}
	if (CheckBox_AutoOccupation)
	{
		CheckBox_AutoOccupation->SetIsChecked(bAuto);
	}
	return bAuto;
}

// The cached flag is set before the checks, so it takes the new value even when nothing can be
// stored. The cases must pair each kind with the same setting as GetAutoState, or a stored choice
// would not be read back; story and occupation war share one.
void UWS_AutoOccupation::SetAutoState(bool bOn)
{
	bAuto = bOn;
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const FStageRow* Row = CurrentStageRow();
	if (!PlayerData || !Row)
	{
		return;
	}
	using K = EBattleKind;
	switch (Row->StageType)
	{
	case K::StoryStage:
	case K::OccupationWar: PlayerData->SetAutoOccupation(bOn); break;
	case K::RaidStage: PlayerData->SetAutoSubjugation(bOn); break;
	case K::Pvp: PlayerData->SetAutoPvp(bOn); break;
	case K::Advancement: PlayerData->SetAutoAdvancement(bOn); break;
	case K::AwakenStage: PlayerData->SetAutoAwaken(bOn); break;
	default: break;
	}
}
