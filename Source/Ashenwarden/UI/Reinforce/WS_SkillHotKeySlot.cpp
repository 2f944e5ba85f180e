/*
 * Draws one skill slot and keeps it current. EquipSkill resets the slot, looks up the skill's two
 * table rows, shows the parts its type calls for and ends in UpdateSlotState, which passes a
 * pending press or the toggle state on to the hero. NativeTick then moves the cool-time gauge and
 * count, while the MP warning changes when a host calls Update_MpState. Both rows are cached, so
 * EquipSkill has to run again when the skill or its awaken level changes.
 */
#include "Ashenwarden/UI/Reinforce/WS_SkillHotKeySlot.h"

#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Framework/MaterialInterface.h"

void UWS_SkillHotKeySlot::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Plus, "img_Plus");
	B.Bind(img_BSkill, "img_BSkill");
	B.Bind(img_Gauge, "img_Gauge");
	B.Bind(switch_ToggleActive, "switch_ToggleActive");
	B.Bind(txt_Time, "txt_Time");
	B.Bind(wg_MpWarning, "wg_MpWarning", false);
	B.Bind(img_Passive_SkillOn, "img_Passive_SkillOn");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_SkillHotKeySlot::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// A handler bound before this point is dropped, so a host binds OnSlotClicked after the widget
	// has been initialized.
	OnSlotClicked.Unbind();
	btn_Button->OnClicked.AddUnique(this, &UWS_SkillHotKeySlot::Button_Clicked);
	img_Gauge->SetVisibility(ESlateVisibility::Collapsed);
	txt_Time->SetVisibility(ESlateVisibility::Collapsed);
	if (wg_MpWarning)
	{
		wg_MpWarning->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UWS_SkillHotKeySlot::Button_Clicked()
{
	OnSlotClicked.ExecuteIfBound(SlotNum);
}

void UWS_SkillHotKeySlot::EquipSkill(int32 SkillID)
{
	// These parts are hidden before any lookup, so a return further down can't leave the previous
	// skill's gauge, count, warning or marks on screen. The null test is needed for wg_MpWarning,
	// whose binding is optional.
	for (UWidget* Part : {static_cast<UWidget*>(img_Gauge.Get()), static_cast<UWidget*>(txt_Time.Get()), wg_MpWarning.Get(),
			 static_cast<UWidget*>(switch_ToggleActive.Get()), static_cast<UWidget*>(img_Passive_SkillOn.Get())})
	{
		if (Part)
		{
			Part->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
	// Both rows are cleared before the new ID is stored, so a failed lookup leaves null here and
	// not the row of the skill shown before.
	pSkillRow = nullptr;
	pSkillDTRow = nullptr;
	SkillID_ = SkillID;
	if (SkillID == 0)
	{
		img_BSkill->SetVisibility(ESlateVisibility::Collapsed);
		UpdateSlotState();
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!PlayerData || !Tables)
	{
		return;
	}
	// The table holds a row for each awaken level, so the player's current level is part of the
	// key.
	pSkillRow = Tables->SkillTable_Find_BySkillID(SkillID, PlayerData->Common_GetAwakenLevel(EEquipType::Skill, SkillID));
	if (!pSkillRow)
	{
		return;
	}
	pSkillDTRow = Tables->SkillDataTable_Find(pSkillRow->DataName);
	if (!pSkillDTRow)
	{
		return;
	}
	// A missing sprite (or one that is no sprite) leaves the brush without one.
	if (!UUICommonDef::SetBrushFromAtlasInterface(img_BSkill, TSoftObjectPtr<UPaperSprite>(pSkillDTRow->Sprite), false))
	{
		img_BSkill->SetBrushResourceObject(nullptr);
	}
	const ESlateVisibility Shown = ESlateVisibility::SelfHitTestInvisible;
	img_Gauge->SetVisibility(bUseGaugeTime ? Shown : ESlateVisibility::Collapsed);
	txt_Time->SetVisibility(bUseGaugeTime ? Shown : ESlateVisibility::Collapsed);
	// A skill has a single type, so at most one of the two marks is shown: the switch for a toggle
	// skill, the passive mark for an active skill that also works passively.
	switch_ToggleActive->SetVisibility(pSkillRow->SkillType == ESkillType::Toggle_Active_Passive ? Shown : ESlateVisibility::Collapsed);
	img_Passive_SkillOn->SetVisibility(pSkillRow->SkillType == ESkillType::Active_Passive ? Shown : ESlateVisibility::Collapsed);
	img_BSkill->SetVisibility(Shown);
	UpdateSlotState();
}

void UWS_SkillHotKeySlot::UpdateSlotState()
{
	if (!pSkillRow)
	{
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	AQVPlayerCharacter* Hero = PlayerData ? PlayerData->GetPlayerCharacter<AQVPlayerCharacter>() : nullptr;
	if (pSkillRow->SkillType == ESkillType::Active)
	{
		if (bEnable_ActiveSkillSelect && Hero)
		{
			Hero->Select_ActiveSkillID = SkillID_;
		}
		// The press is used up even when there is no hero to take it. Otherwise a later refresh of
		// the slot would select the skill without a new press.
		bEnable_ActiveSkillSelect = false;
	}
	else if (pSkillRow->SkillType == ESkillType::Toggle_Active_Passive)
	{
		FGameData* Record = UClientDataManager::GetGameData();
		const FSkillInfo* Info = Record ? Record->GetSkillInfo(SkillID_) : nullptr;
		if (Info)
		{
			// Index 0 of the switcher is the "on" page and 1 the "off" page. Without a record of
			// the skill, both the switch and the hero stay as they are.
			switch_ToggleActive->SetActiveWidgetIndex(Info->bToggleOn ? 0 : 1);
			if (Hero)
			{
				Hero->Update_ToggleSkillState(SkillID_);
			}
		}
	}
}

void UWS_SkillHotKeySlot::Update_MpState(int64 MP)
{
	if (!wg_MpWarning)
	{
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// A skill at level 0, or one asked about without player data, is priced as level 1.
	const int32 Level = FMath::Max(1, PlayerData ? PlayerData->GetGameData().GetSkillLevel(SkillID_) : 0);
	const int64 Cost = UQVPlayerDataManager::Calcul_SkillUseMp(pSkillRow, Level);
	// The warning needs a cost above the MP held: with a cost of 50 it shows at 49 MP and not at
	// 50. An empty slot never warns.
	const bool bShort = SkillID_ != 0 && Cost > MP;
	wg_MpWarning->SetVisibility(bShort ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

void UWS_SkillHotKeySlot::NativeTick(const FGeometry& MyGeometry, float DeltaTime)
{
	Super::NativeTick(MyGeometry, DeltaTime);
	if (!bUseGaugeTime || SkillID_ == 0)
	{
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return;
	}
	// The hero asked directly (as the player data's questions do, without their look-up of its
	// interface each time); no hero: an empty gauge and no count.
	const AQVPlayerCharacter* Hero = PlayerData->GetPlayerCharacter<AQVPlayerCharacter>();
	if (UMaterialInstanceDynamic* Material = img_Gauge->GetDynamicMaterial())
	{
		// The gauge is set on each tick, unlike the count below, because it moves between whole
		// seconds.
		Material->SetScalarParameterValue(FName("GaugePercent"), Hero ? Hero->Hero_GetSkillCoolTimeGauge(SkillID_) : 0.0f);
	}
	// The count is written again only when the whole seconds shown (or the culture they are
	// written in) changed: a text made and compared each frame for the same figure costs more than
	// the rest of the slot's tick.
	const int32 Seconds = FMath::Max(Hero ? Hero->Hero_GetSkillCoolTimeCount(SkillID_) : 0, 0);
	if (ShownTime.NeedsWrite(txt_Time.Get(), Seconds))
	{
		txt_Time->SetText(Seconds >= 1 ? FText::AsNumber(Seconds) : FText::GetEmpty());
	}
}
