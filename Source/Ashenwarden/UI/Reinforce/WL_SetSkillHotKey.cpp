/*
 * Draws the slots and group tabs from the skill hot-key controller and sends taps back to it. The
 * panel keeps no copy of the placed skills: each redraw asks the controller again, and CurrentTab
 * only records which group was last selected. NativeConstruct gathers the bound widgets into
 * arrays, selects the recorded group and draws. SetTab has to switch the controller's group before
 * Update reads the slots, since GetSkillID is given a slot number and no group.
 */
#include "Ashenwarden/UI/Reinforce/WL_SetSkillHotKey.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillHotKeySlot.h"

namespace
{
	// Looked up at each use and not cached. It is null while there is no client manager or
	// controller, so callers have to test it.
	UCtrl_SkillHotKey* HotKeys()
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlSkillHotKey.Get() : nullptr;
	}
}

void UWL_SetSkillHotKey::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_SkillHotKeySlot_0, "ws_SkillHotKeySlot_0");
	B.Bind(ws_SkillHotKeySlot_1, "ws_SkillHotKeySlot_1");
	B.Bind(ws_SkillHotKeySlot_2, "ws_SkillHotKeySlot_2");
	B.Bind(ws_SkillHotKeySlot_3, "ws_SkillHotKeySlot_3");
	B.Bind(ws_SkillHotKeySlot_4, "ws_SkillHotKeySlot_4");
	B.Bind(ws_SkillHotKeySlot_5, "ws_SkillHotKeySlot_5");
	B.Bind(ws_SkillHotKeySlot_6, "ws_SkillHotKeySlot_6");
	B.Bind(ws_SkillHotKeySlot_7, "ws_SkillHotKeySlot_7");
	B.Bind(WS_QuestGuideDepth0, "WS_QuestGuideDepth0");
	B.Bind(WS_QuestGuideDepth1, "WS_QuestGuideDepth1");
	B.Bind(WS_QuestGuideDepth2, "WS_QuestGuideDepth2");
	B.Bind(WS_QuestGuideDepth3, "WS_QuestGuideDepth3");
	B.Bind(WS_QuestGuideDepth4, "WS_QuestGuideDepth4");
	B.Bind(WS_QuestGuideDepth5, "WS_QuestGuideDepth5");
	B.Bind(WS_QuestGuideDepth6, "WS_QuestGuideDepth6");
	B.Bind(WS_QuestGuideDepth7, "WS_QuestGuideDepth7");
	B.Bind(img_Tab0, "img_Tab0");
	B.Bind(img_Tab1, "img_Tab1");
	B.Bind(img_Tab2, "img_Tab2");
	B.Bind(img_Tab3, "img_Tab3");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_Ok, "btn_Ok");
}

void UWL_SetSkillHotKey::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_SetSkillHotKey::ButtonBack_Clicked);
	btn_Ok->OnClicked.AddUObject(this, &UWL_SetSkillHotKey::ButtonOk_Clicked);
	UImage* Tabs[GroupCount] = {img_Tab0, img_Tab1, img_Tab2, img_Tab3};
	for (int32 Tab = 0; Tab < GroupCount; ++Tab)
	{
		// The tab number is bound as an extra argument, so all four images share OnImageClick and
		// the array order decides which group a tap selects.
		Tabs[Tab]->OnMouseButtonDownEvent.BindUObject(this, &UWL_SetSkillHotKey::OnImageClick, Tab);
	}
}

void UWL_SetSkillHotKey::NativeConstruct()
{
	Super::NativeConstruct();
	SkillHotKeySlots = {ws_SkillHotKeySlot_0, ws_SkillHotKeySlot_1, ws_SkillHotKeySlot_2, ws_SkillHotKeySlot_3, ws_SkillHotKeySlot_4,
		ws_SkillHotKeySlot_5, ws_SkillHotKeySlot_6, ws_SkillHotKeySlot_7};
	// The slots share one click handler, so each is given its number here; SlotClicked and Update
	// use the same numbers as controller slots.
	for (int32 Slot = 0; Slot < SkillHotKeySlots.Num(); ++Slot)
	{
		SkillHotKeySlots[Slot]->OnSlotClicked.BindUObject(this, &UWL_SetSkillHotKey::SlotClicked);
		SkillHotKeySlots[Slot]->SetSlotNum(Slot);
	}
	// Filled anew at each showing: pointer k stays slot k's.
	QuestGuideDepths = {WS_QuestGuideDepth0, WS_QuestGuideDepth1, WS_QuestGuideDepth2, WS_QuestGuideDepth3, WS_QuestGuideDepth4,
		WS_QuestGuideDepth5, WS_QuestGuideDepth6, WS_QuestGuideDepth7};
	if (const FGameData* Record = UClientDataManager::GetGameData())
	{
		SetTab(Record->EquipInfo_.Select_ActiveSkillSlot);
	}
	// Needed although SetTab also draws: when the panel is shown again on the same group, SetTab
	// returns early, and without a game record it is not called at all.
	Update();
}

void UWL_SetSkillHotKey::SetTab(int32 Tab)
{
	// CurrentTab starts at -1, so the first selection passes even for group 0. Later taps on the
	// lit tab neither reach the controller nor redraw.
	if (Tab == CurrentTab)
	{
		return;
	}
	CurrentTab = Tab;
	const FLinearColor Lit(1.f, 0.f, 0.f, 1.f);
	const FLinearColor Other(0.5f, 0.5f, 0.5f, 1.f);
	UImage* Tabs[GroupCount] = {img_Tab0, img_Tab1, img_Tab2, img_Tab3};
	for (int32 Index = 0; Index < GroupCount; ++Index)
	{
		Tabs[Index]->SetColorAndOpacity(Index == Tab ? Lit : Other);
	}
	if (UCtrl_SkillHotKey* Controller = HotKeys())
	{
		Controller->SelectSkillSlotGroup(Tab, false);
	}
	Update();
}

FEventReply UWL_SetSkillHotKey::OnImageClick(FGeometry Geometry, const FPointerEvent& Event, int32 Tab)
{
	SetTab(Tab);
	return FEventReply::Handled();
}

void UWL_SetSkillHotKey::Update()
{
	const UCtrl_SkillHotKey* Controller = HotKeys();
	for (int32 Slot = 0; Slot < SkillHotKeySlots.Num(); ++Slot)
	{
		// Skill id 0 stands for an empty slot, and is also what each slot gets when there is no
		// controller.
		SkillHotKeySlots[Slot]->EquipSkill(Controller ? Controller->GetSkillID(Slot) : 0);
	}
	for (int32 Slot = 0; Slot < QuestGuideDepths.Num(); ++Slot)
	{
		UWS_QuestGuideDepth* Guide = QuestGuideDepths[Slot];
		// A filled slot drops its guide kinds and an empty one gets the kind back. If slot 2 goes
		// from a skill to 0, the next Update adds the kind once and later ones find it already
		// listed.
		if (Controller && Controller->GetSkillID(Slot) != 0)
		{
			Guide->ResetKinds();
		}
		else if (!Guide->Kinds.Contains(EGuideQuestKind::Skill_RegShortCut))
		{
			// Once: a redraw of an empty slot does not list the kind again.
			Guide->AddKind(EGuideQuestKind::Skill_RegShortCut);
		}
	}
}

void UWL_SetSkillHotKey::SlotClicked(int32 Slot)
{
	UCtrl_SkillHotKey* Controller = HotKeys();
	// When the controller is absent or refuses the placement, the slots stay as drawn.
	if (!Controller || !Controller->SetSkillHotKeyData(pData_BSkill.Get(), Slot))
	{
		return;
	}
	// Redraws the whole row from the controller, so a change it made to another slot shows too.
	for (int32 Index = 0; Index < SkillHotKeySlots.Num(); ++Index)
	{
		SkillHotKeySlots[Index]->EquipSkill(Controller->GetSkillID(Index));
	}
}

void UWL_SetSkillHotKey::ButtonOk_Clicked()
{
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		Client->MainMenuUpdateData();
	}
	// Outside the test above, so OK removes the panel even without a client manager.
	RemoveFromParent();
}

FString UWL_SetSkillHotKey::DescribeForDump() const
{
	const UCtrl_SkillHotKey* Controller = HotKeys();
	FString Slots;
	// Counts to SlotCount and not over the widget array, which is empty until NativeConstruct.
	// With group 1 and skill 12 in slot 2 the text is "group 1 slots 0 0 12 0 0 0 0 0"; before any
	// selection the group is -1.
	for (int32 Slot = 0; Slot < SlotCount; ++Slot)
	{
		Slots += FString::Printf(TEXT("%s%d"), Slot == 0 ? TEXT("") : TEXT(" "), Controller ? Controller->GetSkillID(Slot) : 0);
	}
	return FString::Printf(TEXT("group %d slots %s"), CurrentTab, *Slots);
}
