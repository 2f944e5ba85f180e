/*
 * Lets the player put active skills into hotkey slots, editing a private copy of the equipment
 * data until OK is pressed. NativeOnInitialized wires the widgets once; NativeConstruct takes a
 * new copy at each showing and draws the group in use. A click on a skill tile or a filled slot
 * box writes the copy, then redraws the box and the list's marks, so data and screen agree.
 * CurrentSlotGroup picks the list these clicks read and write, so it must be set before UpdateData
 * runs. OkBtn_Clicked compares copy and record group by group and passes on the groups that
 * differ.
 */
#include "Ashenwarden/UI/Reinforce/WL_SetSkillHotKeyPopup.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/UITypes.h"

// Weak, so this pointer does not keep a closed popup alive.
TWeakObjectPtr<UWL_SetSkillHotKeyPopup> UWL_SetSkillHotKeyPopup::WL_SetSkillHotKeyPopup;

namespace
{
	const FLinearColor TabSelected(1.f, 0.f, 0.f, 1.f);
	const FLinearColor TabOther(0.5f, 0.5f, 0.5f, 1.f);

	UClientDataManager* ClientData() { return UClientDataManager::_Instance.Get(); }
}

void UWL_SetSkillHotKeyPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Close, "btn_Close");
	B.Bind(WS_SkillBox_Name_0, "WS_SkillBox_Name_0");
	B.Bind(WS_SkillBox_Name_1, "WS_SkillBox_Name_1");
	B.Bind(WS_SkillBox_Name_2, "WS_SkillBox_Name_2");
	B.Bind(WS_SkillBox_Name_3, "WS_SkillBox_Name_3");
	B.Bind(WS_SkillBox_Name_4, "WS_SkillBox_Name_4");
	B.Bind(WS_SkillBox_Name_5, "WS_SkillBox_Name_5");
	B.Bind(WS_SkillBox_Name_6, "WS_SkillBox_Name_6");
	B.Bind(WS_SkillBox_Name_7, "WS_SkillBox_Name_7");
	B.Bind(img_Tab0, "img_Tab0");
	B.Bind(img_Tab1, "img_Tab1");
	B.Bind(img_Tab2, "img_Tab2");
	B.Bind(img_Tab3, "img_Tab3");
	B.Bind(TileView_SkillList, "TileView_SkillList");
	B.Bind(btn_Ok, "btn_Ok");
}

void UWL_SetSkillHotKeyPopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	layerZOrder = 20;
	btn_Close->OnMouseButtonDownEvent.BindUObject(this, &UWL_SetSkillHotKeyPopup::CloseBtn_Clicked);
	btn_Ok->OnClicked.AddUnique(this, &UWL_SetSkillHotKeyPopup::OkBtn_Clicked);
	// Array position carries meaning here: the index in SkillSlotGroups_ is the group number
	// handed to Tab_Clicked, and the index in SkillHotKeySlots_ below is the slot number written
	// to the working copy. Reordering either list would make a click edit another group or slot.
	SkillSlotGroups_ = {img_Tab0, img_Tab1, img_Tab2, img_Tab3};
	for (int32 Group = 0; Group < GroupCount; ++Group)
	{
		SkillSlotGroups_[Group]->OnMouseButtonDownEvent.BindUObject(this, &UWL_SetSkillHotKeyPopup::Tab_Clicked, Group);
	}
	SkillHotKeySlots_ = {WS_SkillBox_Name_0, WS_SkillBox_Name_1, WS_SkillBox_Name_2, WS_SkillBox_Name_3, WS_SkillBox_Name_4,
		WS_SkillBox_Name_5, WS_SkillBox_Name_6, WS_SkillBox_Name_7};
	for (UWS_SkillBox_Name* Box : SkillHotKeySlots_)
	{
		// The box is bound as an extra argument because all the boxes share one handler, which
		// needs it to find the slot.
		Box->OnSkillBoxClicked.BindUObject(this, &UWL_SetSkillHotKeyPopup::HotKeySlot_Clicked, Box);
		Box->bShowEquipMark = false;
		Box->SetEquipSlot(true);
	}
	WL_SetSkillHotKeyPopup = this;
	btn_Ok->OnReleased.AddUnique(this, &UWL_SetSkillHotKeyPopup::Button_Sound_Released);
}

void UWL_SetSkillHotKeyPopup::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_SkillList->OnItemClicked().AddUObject(this, &UWL_SetSkillHotKeyPopup::SkillListViewClicked_Callback);
	TileView_SkillList->OnEntryWidgetGenerated().AddUObject(this, &UWL_SetSkillHotKeyPopup::SkillListView_EntryGenerated_Callback);
	if (const FGameData* Record = UClientDataManager::GetGameData())
	{
		// Copied by value, so later edits leave the record alone. Without a record the working
		// copy keeps what it held.
		Cache_EquipInfo_ = Record->EquipInfo_;
	}
	// A fresh working copy shows its group again, even when it is the group shown last time.
	CurrentSlotGroup = -1;
	SetSlotGroup(Cache_EquipInfo_.Select_ActiveSkillSlot);
}

void UWL_SetSkillHotKeyPopup::NativeDestruct()
{
	// A popup shown again subscribes once more: the old subscriptions go with the screen.
	TileView_SkillList->OnItemClicked().RemoveAll(this);
	TileView_SkillList->OnEntryWidgetGenerated().RemoveAll(this);
	Super::NativeDestruct();
}

void UWL_SetSkillHotKeyPopup::BeginDestroy()
{
	Super::BeginDestroy();
	// Clears the pointer only if it still names this popup; a newer one may have registered itself
	// before this one is destroyed.
	if (WL_SetSkillHotKeyPopup.Get() == this)
	{
		WL_SetSkillHotKeyPopup = nullptr;
	}
}

// Reads the boxes, not the working copy, so a slot whose skill ID the controller could not resolve
// does not count as equipped.
bool UWL_SetSkillHotKeyPopup::IsEquip(int32 SkillID) const
{
	for (const UWS_SkillBox_Name* Box : SkillHotKeySlots_)
	{
		const UData_BSkill* Skill = Box ? Box->GetSkillData() : nullptr;
		if (Skill && Skill->GetSkillID() == SkillID)
		{
			return true;
		}
	}
	return false;
}

void UWL_SetSkillHotKeyPopup::SetSlotGroup(int32 Group)
{
	if (Group == CurrentSlotGroup)
	{
		return;
	}
	// Set before UpdateData, which reads it through ShownList; the other way round, the boxes
	// would show the previous group's skills.
	CurrentSlotGroup = Group;
	for (int32 Index = 0; Index < SkillSlotGroups_.Num(); ++Index)
	{
		SkillSlotGroups_[Index]->SetColorAndOpacity(Index == Group ? TabSelected : TabOther);
	}
	UpdateData();
	UpdateDisplayedMarks();
}

void UWL_SetSkillHotKeyPopup::UpdateData()
{
	Super::UpdateData();
	UClientDataManager* Client = ClientData();
	UCtrl_BSkill* Skills = Client ? Client->CtrlBSkill.Get() : nullptr;
	// Without the skill controller no ID can be turned into a skill, so boxes and list stay as
	// they are.
	if (!Skills)
	{
		return;
	}
	const TArray<int32>& List = ShownList();
	for (int32 Slot = 0; Slot < SkillHotKeySlots_.Num(); ++Slot)
	{
		// An ID of 0 marks an empty slot, and a slot beyond the end of a short list is treated the
		// same. For a list of 101, 0, 103, box 0 and box 2 look up their skills and the other
		// boxes are cleared.
		const int32 SkillID = List.IsValidIndex(Slot) ? List[Slot] : 0;
		SkillHotKeySlots_[Slot]->SetItemData(SkillID != 0 ? Skills->FindBSkill(SkillID) : nullptr);
	}
	// A static of the box class, so this one write is shared by every box; it is made before the
	// tile list is refilled.
	UWS_SkillBox_Name::s_nFocus_SkillSlotID_ = CurrentSlotGroup;
	TArray<UObject*> Items;
	for (UData_BSkill* Skill : Skills->GetDataBSkills(true))
	{
		// The basic attack is left out because the slots edited here do not hold it.
		if (Skill && Skill->GetSkillID() != UQVConvert_IDUtil::BasicAttackSkillID)
		{
			Items.Add(Skill);
		}
	}
	TileView_SkillList->ClearListItems();
	TileView_SkillList->SetListItems(Items);
}

void UWL_SetSkillHotKeyPopup::UpdateDisplayedMarks()
{
	// Refreshes only the entries now on screen; those created later by scrolling are set up in
	// SkillListView_EntryGenerated_Callback.
	for (UUserWidget* Entry : TileView_SkillList->GetDisplayedEntryWidgets())
	{
		if (UWS_SkillBox_Name* Box = Cast<UWS_SkillBox_Name>(Entry))
		{
			Box->Update_State();
		}
	}
}

FEventReply UWL_SetSkillHotKeyPopup::Tab_Clicked(FGeometry Geometry, const FPointerEvent& Event, int32 Group)
{
	SlotGroup_Clicked(Group);
	return FEventReply::Handled();
}

void UWL_SetSkillHotKeyPopup::SlotGroup_Clicked(int32 Group)
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	SetSlotGroup(Group);
}

void UWL_SetSkillHotKeyPopup::SkillListView_EntryGenerated_Callback(UUserWidget& Entry)
{
	// The box receives the address of the member, not a copy, so an edit to the working copy
	// reaches it without a new assignment; UpdateDisplayedMarks then only has to ask for a redraw.
	// The address stays valid across showings because NativeConstruct assigns into the same
	// member.
	if (UWS_SkillBox_Name* Box = Cast<UWS_SkillBox_Name>(&Entry))
	{
		// The list's marks follow the working copy; the tile view's item click stands for the button.
		Box->pEquipInfo = &Cache_EquipInfo_;
		Box->btn_Button->SetVisibility(ESlateVisibility::Collapsed);
		Box->Update_State();
	}
}

void UWL_SetSkillHotKeyPopup::SkillListViewClicked_Callback(UObject* Item)
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	UData_BSkill* Skill = Cast<UData_BSkill>(Item);
	if (!Skill || !Skill->IsCanUse())
	{
		return;
	}
	// A copy of the list, used for the checks below; the edit itself goes through
	// SetActiveSkillSlot. A skill already in this group is refused, but the same skill may stand
	// in several groups.
	const TArray<int32> List = ShownList();
	if (List.Contains(Skill->GetSkillID()))
	{
		return;
	}
	// The first empty slot among the editable ones (slot 8 keeps the basic attack).
	int32 Free = INDEX_NONE;
	// The scan stops at the shorter of list length and EditableSlots. With nine entries 101, 0,
	// 103, 0 and so on, Free becomes 1; with slots 0 to 7 filled it stays INDEX_NONE and the click
	// changes nothing, even if entry 8 were 0.
	for (int32 Slot = 0; Slot < FMath::Min(List.Num(), int32(EditableSlots)); ++Slot)
	{
		if (List[Slot] == 0)
		{
			Free = Slot;
			break;
		}
	}
	if (Free == INDEX_NONE)
	{
		return;
	}
	Cache_EquipInfo_.SetActiveSkillSlot(CurrentSlotGroup, Free, Skill->GetSkillID());
	SkillHotKeySlots_[Free]->SetItemData(Skill);
	UpdateDisplayedMarks();
}

void UWL_SetSkillHotKeyPopup::HotKeySlot_Clicked(UData_BSkill* Skill, UWS_SkillBox_Name* Box)
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	// An empty box reports no skill, so clicking it only plays the sound.
	if (!Skill || !Box)
	{
		return;
	}
	const int32 Slot = SkillHotKeySlots_.IndexOfByKey(Box);
	if (Slot != INDEX_NONE)
	{
		// Writing 0 empties the slot in place. The later slots do not move up, and the gap is the
		// first place the next skill click may fill.
		Cache_EquipInfo_.SetActiveSkillSlot(CurrentSlotGroup, Slot, 0);
		Box->SetItemData(nullptr);
	}
	UpdateDisplayedMarks();
}

void UWL_SetSkillHotKeyPopup::OkBtn_Clicked()
{
	FGameData* Record = UClientDataManager::GetGameData();
	if (Record)
	{
		TMap<int32, TArray<int32>> Changed;
		for (int32 Group = 0; Group < GroupCount; ++Group)
		{
			// Stored is a reference into the record, so the assignment below updates the record
			// itself. The comparison covers the whole list, order included: swapping two skills
			// counts as a change, while removing one and putting it back in the same slot does
			// not.
			TArray<int32>& Stored = Record->EquipInfo_.GetActiveSkillSlots(Group);
			const TArray<int32>& Working = Cache_EquipInfo_.GetActiveSkillSlots(Group);
			if (Stored != Working)
			{
				Stored = Working;
				Changed.Add(Group, Working);
			}
		}
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		// With no group changed, nothing is sent.
		if (!Changed.IsEmpty() && PlayerData)
		{
			PlayerData->SendEquipSkill(Changed);
		}
		UClientDataManager* Client = ClientData();
		if (UCtrl_SkillHotKey* HotKeys = Client ? Client->CtrlSkillHotKey.Get() : nullptr)
		{
			// Uses the record's own selected group, not CurrentSlotGroup, so looking at another
			// tab before pressing OK does not switch the group used in play. It runs even when no
			// list changed.
			HotKeys->SelectSkillSlotGroup(Record->EquipInfo_.Select_ActiveSkillSlot, true);
		}
	}
	Close(true);
}

FEventReply UWL_SetSkillHotKeyPopup::CloseBtn_Clicked(FGeometry Geometry, const FPointerEvent& Event)
{
	// Closes without touching the record; the working copy is overwritten at the next showing.
	Close(true);
	return FEventReply::Handled();
}

void UWL_SetSkillHotKeyPopup::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWL_SetSkillHotKeyPopup::OnClose()
{
	if (UClientDataManager* Client = ClientData())
	{
		Client->MainMenuUpdateData();
	}
}
