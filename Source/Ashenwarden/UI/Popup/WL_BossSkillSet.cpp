/*
 * Lets the player choose a skill tab, a skill ability group and an advancement ability group for a
 * boss stage, then enters the stage with them. SetStageID loads the setting stored for the stage's
 * type into ContentSetting_, and the presses change only that copy while the slots, button colours
 * and totals are redrawn from it. OK stores the copy, sends the entry and selects the chosen
 * groups; Cancel and back drop the changes. Both record their outcome in bOk_ before leaving, and
 * OnClose uses it to choose which callback to run.
 */
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"

namespace
{
	const FLinearColor SelectedTab(1.f, 0.f, 0.f, 1.f);
	const FLinearColor OtherTab(0.5f, 0.5f, 0.5f, 1.f);
	const FLinearColor MarkedLine(1.f, 0.f, 0.f, 1.f);
	const FLinearColor PlainLine(1.f, 1.f, 1.f, 1.f);
}

void UWL_BossSkillSet::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(TextAttackPower, "TextAttackPower");
	B.Bind(TextCriticalDamage, "TextCriticalDamage");
	B.Bind(TextHP, "TextHP");
	B.Bind(TextHP_Regen, "TextHP_Regen");
	B.Bind(TextMP, "TextMP");
	B.Bind(TextMP_Regen, "TextMP_Regen");
	B.Bind(TextGold, "TextGold");
	B.Bind(TextAbrasive, "TextAbrasive");
	B.Bind(TextExp, "TextExp");
	B.Bind(TextMagicPower, "TextMagicPower");
	B.Bind(ws_SkillHotKeySlot_0, "ws_SkillHotKeySlot_0");
	B.Bind(ws_SkillHotKeySlot_1, "ws_SkillHotKeySlot_1");
	B.Bind(ws_SkillHotKeySlot_2, "ws_SkillHotKeySlot_2");
	B.Bind(ws_SkillHotKeySlot_3, "ws_SkillHotKeySlot_3");
	B.Bind(ws_SkillHotKeySlot_4, "ws_SkillHotKeySlot_4");
	B.Bind(ws_SkillHotKeySlot_5, "ws_SkillHotKeySlot_5");
	B.Bind(ws_SkillHotKeySlot_6, "ws_SkillHotKeySlot_6");
	B.Bind(ws_SkillHotKeySlot_7, "ws_SkillHotKeySlot_7");
	B.Bind(img_Tab0, "img_Tab0");
	B.Bind(img_Tab1, "img_Tab1");
	B.Bind(img_Tab2, "img_Tab2");
	B.Bind(img_Tab3, "img_Tab3");
	B.Bind(btn_SkillAddAbility_1, "btn_SkillAddAbility_1");
	B.Bind(btn_SkillAddAbility_2, "btn_SkillAddAbility_2");
	B.Bind(btn_SkillAddAbility_3, "btn_SkillAddAbility_3");
	B.Bind(btn_AdvanceAddAbility_1, "btn_AdvanceAddAbility_1");
	B.Bind(btn_AdvanceAddAbility_2, "btn_AdvanceAddAbility_2");
	B.Bind(btn_AdvanceAddAbility_3, "btn_AdvanceAddAbility_3");
	B.Bind(ws_BtnTypeA_Ok, "ws_BtnTypeA_Ok");
	B.Bind(ws_BtnTypeA_Cancel, "ws_BtnTypeA_Cancel");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(Button_Back, "Button_Back");
}

void UWL_BossSkillSet::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Both callbacks start unbound, so SetEvent has to come after initialisation.
	OkEvent_.Unbind();
	CancelEvent_.Unbind();

	// The order matters: a widget's place in this array becomes its slot number and picks which
	// entry of the skill group it shows.
	SkillHotKeySlots = {ws_SkillHotKeySlot_0, ws_SkillHotKeySlot_1, ws_SkillHotKeySlot_2, ws_SkillHotKeySlot_3,
		ws_SkillHotKeySlot_4, ws_SkillHotKeySlot_5, ws_SkillHotKeySlot_6, ws_SkillHotKeySlot_7};
	// Sized up front because UpdateSkillTab writes into it by index; 0 marks an empty slot.
	ShownSkills_.Init(0, SlotCount);
	// The slots only show the group's skills: a press on them does nothing.
	for (int32 Slot = 0; Slot < SlotCount; ++Slot)
	{
		SkillHotKeySlots[Slot]->SetSlotNum(Slot);
	}

	img_Tab0->OnMouseButtonDownEvent.BindUObject(this, &UWL_BossSkillSet::OnImageClick0);
	img_Tab1->OnMouseButtonDownEvent.BindUObject(this, &UWL_BossSkillSet::OnImageClick1);
	img_Tab2->OnMouseButtonDownEvent.BindUObject(this, &UWL_BossSkillSet::OnImageClick2);
	img_Tab3->OnMouseButtonDownEvent.BindUObject(this, &UWL_BossSkillSet::OnImageClick3);

	UWS_BtnTypeA* SkillButtons[] = {btn_SkillAddAbility_1, btn_SkillAddAbility_2, btn_SkillAddAbility_3};
	UWS_BtnTypeA* AdvanceButtons[] = {btn_AdvanceAddAbility_1, btn_AdvanceAddAbility_2, btn_AdvanceAddAbility_3};
	for (int32 Index = 0; Index < GroupCount; ++Index)
	{
		SkillButtons[Index]->OnClickDelegate.BindUObject(this, &UWL_BossSkillSet::OnSkillAddAbilityBtnClicked);
		// The three buttons of a row share one handler and are told apart by this index, which is
		// also the group number stored in the setting. It therefore has to follow the order of the
		// arrays above.
		SkillButtons[Index]->ButtonIndex = Index;
		AdvanceButtons[Index]->OnClickDelegate.BindUObject(this, &UWL_BossSkillSet::OnAdvancementAddAbilityBtnClicked);
		AdvanceButtons[Index]->ButtonIndex = Index;
	}

	btn_Back->OnClicked.AddUnique(this, &UWL_BossSkillSet::ButtonBack_Clicked);
	// Two separate buttons lead back, and both count as Cancel.
	Button_Back->OnClicked.AddUnique(this, &UWL_BossSkillSet::ButtonBack_Clicked);
	ws_BtnTypeA_Ok->OnClickDelegate.BindUObject(this, &UWL_BossSkillSet::ButtonOk_Clicked);
	ws_BtnTypeA_Cancel->OnClickDelegate.BindUObject(this, &UWL_BossSkillSet::ButtonCancel_Clicked);
	ws_BtnTypeA_Ok->SetDefaultColor(true);
	ws_BtnTypeA_Cancel->SetDefaultColor(true);
	// The click sound of the two back buttons hangs on the release, apart from the click that
	// cancels.
	btn_Back->OnReleased.AddUnique(this, &UWL_BossSkillSet::Button_Sound_Released);
	Button_Back->OnReleased.AddUnique(this, &UWL_BossSkillSet::Button_Sound_Released);
}

void UWL_BossSkillSet::NativeConstruct()
{
	Super::NativeConstruct();
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Done while the popup is being built, before an OK can store a setting or select other
		// groups.
		PlayerData->BackupStoryStage_ContentSetting();
	}
	Tween_Appear();
}

void UWL_BossSkillSet::SetStageID(int32 StageID)
{
	StageID_ = StageID;
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	BattleKind_ = Stages ? Stages->GetBattleKind(StageID) : EBattleKind::None;
	// The key of the kind the stage manager reports (a stage without a row: 0).
	StageTypeIndex_ = UQVConvertUtil::Convert_BattleKind_To_StageTypeIndex(BattleKind_);
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without player data the popup works on a default setting. The value is a copy, so choices
	// reach the player data only through OK.
	ContentSetting_ = PlayerData ? PlayerData->GetContentSetting(StageTypeIndex_) : FContentSetting();
	UpdateData();
}

void UWL_BossSkillSet::SetEvent(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	OkEvent_ = Ok;
	CancelEvent_ = Cancel;
}

void UWL_BossSkillSet::UpdateData()
{
	txt_Title->SetText(UStringMgr::GetString_BattleKind(BattleKind_));
	UpdateSkillTab();
	ColourGroupButtons();
	UpdateAddAbilityValue();
}

void UWL_BossSkillSet::ColourGroupButtons()
{
	UWS_BtnTypeA* SkillButtons[] = {btn_SkillAddAbility_1, btn_SkillAddAbility_2, btn_SkillAddAbility_3};
	UWS_BtnTypeA* AdvanceButtons[] = {btn_AdvanceAddAbility_1, btn_AdvanceAddAbility_2, btn_AdvanceAddAbility_3};
	for (int32 Index = 0; Index < GroupCount; ++Index)
	{
		// The button whose index equals the stored group gets the default colour switched on and
		// the others get it switched off; an index that matches no button lights none.
		SkillButtons[Index]->SetDefaultColor(Index == ContentSetting_.SkillAddAbilityIndex);
		AdvanceButtons[Index]->SetDefaultColor(Index == ContentSetting_.AdvancementAddAbilityIndex);
	}
}

void UWL_BossSkillSet::UpdateSkillTab()
{
	UImage* Tabs[] = {img_Tab0, img_Tab1, img_Tab2, img_Tab3};
	for (int32 Tab = 0; Tab < TabCount; ++Tab)
	{
		Tabs[Tab]->SetColorAndOpacity(Tab == ContentSetting_.SkillEquipIndex ? SelectedTab : OtherTab);
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without player data the tabs are still coloured, but the slots keep what they showed before.
	if (!PlayerData)
	{
		return;
	}
	const FEquipInfo& Equip = PlayerData->GetGameData().EquipInfo_;
	// The first group is also the fallback: an index other than 1, 2 or 3 shows it. Index 2, for
	// example, shows ActiveSkillSlot3_, as the tabs count from 0 and the lists from 1.
	const TArray<int32>* Group = &Equip.ActiveSkillSlot1_;
	switch (ContentSetting_.SkillEquipIndex)
	{
	case 1:
		Group = &Equip.ActiveSkillSlot2_;
		break;
	case 2:
		Group = &Equip.ActiveSkillSlot3_;
		break;
	case 3:
		Group = &Equip.ActiveSkillSlot4_;
		break;
	default:
		break;
	}
	// A short list (a record not loaded yet) leaves the slots past its end empty.
	for (int32 Slot = 0; Slot < SlotCount; ++Slot)
	{
		// The shown ids are kept beside the slots so that DescribeForDump can list them.
		ShownSkills_[Slot] = Group->IsValidIndex(Slot) ? (*Group)[Slot] : 0;
		SkillHotKeySlots[Slot]->EquipSkill(ShownSkills_[Slot]);
	}
}

FString UWL_BossSkillSet::FormatStat(float Value)
{
	// One decimal and a percent sign: 12.34 reads "12.3%".
	return FString::Printf(TEXT("%0.1f%%"), Value);
}

void UWL_BossSkillSet::UpdateAddAbilityValue()
{
	// The order is tied to EAddAbilityKind: the line at index i shows the kind with value i + 1,
	// so TextHP at index 2 shows kind 3. Moving a line here without the enum would put a value
	// under the wrong label.
	UTextBlock* Lines[] = {TextAttackPower, TextCriticalDamage, TextHP, TextHP_Regen, TextMP, TextMP_Regen, TextGold, TextAbrasive,
		TextExp, TextMagicPower};
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	float Values[10] = {};
	for (int32 Index = 0; Index < 10; ++Index)
	{
		const EAddAbilityKind Kind = EAddAbilityKind(Index + 1);
		// Each total is the skill group's share plus the advancement group's share: 5.0 and 2.5
		// read "7.5%". Without player data the lines read "0.0%".
		Values[Index] = PlayerData ? PlayerData->Skill_GetAddAbilityStat(ContentSetting_.SkillAddAbilityIndex, Kind) +
				PlayerData->Advancement_GetAddAbilityStat(ContentSetting_.AdvancementAddAbilityIndex, Kind)
								   : 0.f;
	}
	for (int32 Index = 0; Index < 10; ++Index)
	{
		// The limit itself counts: a total equal to MarkedStat is already drawn in red.
		Lines[Index]->SetColorAndOpacity(Values[Index] >= MarkedStat ? MarkedLine : PlainLine);
		Lines[Index]->SetText(FText::FromString(FormatStat(Values[Index])));
	}
}

FEventReply UWL_BossSkillSet::OnTabPressed(int32 Tab)
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	// Pressing the open tab again plays the sound but redraws nothing.
	if (ContentSetting_.SkillEquipIndex != Tab)
	{
		ContentSetting_.SkillEquipIndex = Tab;
		UpdateSkillTab();
	}
	// Marks the press as used, so it does not travel on to the widgets that contain the image.
	return FEventReply::Handled();
}

void UWL_BossSkillSet::OnSkillAddAbilityBtnClicked(int32 Index)
{
	// The group already chosen needs no redraw. A new one changes the button colours and the
	// totals but not the skill slots, which depend on the tab alone.
	if (Index == ContentSetting_.SkillAddAbilityIndex)
	{
		return;
	}
	ContentSetting_.SkillAddAbilityIndex = Index;
	ColourGroupButtons();
	UpdateAddAbilityValue();
}

void UWL_BossSkillSet::OnAdvancementAddAbilityBtnClicked(int32 Index)
{
	// Works as the skill group handler does; the totals are summed again because they include the
	// advancement group's share.
	if (Index == ContentSetting_.AdvancementAddAbilityIndex)
	{
		return;
	}
	ContentSetting_.AdvancementAddAbilityIndex = Index;
	ColourGroupButtons();
	UpdateAddAbilityValue();
}

void UWL_BossSkillSet::ButtonOk_Clicked(int32 Flag)
{
	// Once the popup is leaving, a second OK would store and send again: ignored.
	if (isLock || isClose)
	{
		return;
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData)
	{
		// Stored under the stage type, not the stage id, so stages of the same type share one
		// setting.
		PlayerData->SetContentSetting(StageTypeIndex_, ContentSetting_);
	}
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		// The entry carries the three choices from the popup's own copy, so it does not depend on
		// the store above having run.
		Stages->SendDungeonEnter(StageID_, ContentSetting_.SkillEquipIndex, ContentSetting_.SkillAddAbilityIndex,
			ContentSetting_.AdvancementAddAbilityIndex);
	}
	else
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Boss set-up: no stage manager, stage %d not entered"), StageID_);
	}
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// From here on the choices also become the selected groups outside this popup: the skill tab
	// through the hot key controller, the two ability groups through the player data.
	if (Client && Client->CtrlSkillHotKey)
	{
		Client->CtrlSkillHotKey->SelectSkillSlotGroup(ContentSetting_.SkillEquipIndex, false);
	}
	if (PlayerData)
	{
		PlayerData->Skill_SelectGroup(ContentSetting_.SkillAddAbilityIndex);
		PlayerData->Advancement_SelectGroup(ContentSetting_.AdvancementAddAbilityIndex);
	}
	// Has to be set before Exit, because OnClose reads it to choose the callback.
	bOk_ = true;
	Exit();
}

void UWL_BossSkillSet::ButtonCancel_Clicked(int32 Flag)
{
	// A Cancel during the closing after OK turned the outcome round: the cancel callback ran for a
	// stage already being entered.
	if (isLock || isClose)
	{
		return;
	}
	// Nothing is stored or sent on this path, so the edited copy is simply dropped.
	bOk_ = false;
	Exit();
}

void UWL_BossSkillSet::ButtonBack_Clicked()
{
	// Goes through Cancel so that back obeys the same guard against presses while closing. The
	// flag is not read there.
	ButtonCancel_Clicked(0);
}

void UWL_BossSkillSet::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWL_BossSkillSet::OnClose()
{
	// The callback is copied to a local before it runs, so a callback that changes this popup's
	// events does not alter the one being executed. An unbound one does nothing.
	const FSimpleDelegate Callback = bOk_ ? OkEvent_ : CancelEvent_;
	Callback.ExecuteIfBound();
}

FString UWL_BossSkillSet::DescribeForDump() const
{
	FString Skills;
	for (int32 Skill : ShownSkills_)
	{
		// The comma goes before each id except the first, so slots holding 101, 0 and 205 begin
		// the list as "101,0,205"; empty slots stay visible as 0.
		Skills += FString::Printf(TEXT("%s%d"), Skills.IsEmpty() ? TEXT("") : TEXT(","), Skill);
	}
	return FString::Printf(TEXT("stage %d (type %d) tab %d skills [%s] skill group %d advancement group %d"), StageID_, StageTypeIndex_,
		ContentSetting_.SkillEquipIndex, *Skills, ContentSetting_.SkillAddAbilityIndex, ContentSetting_.AdvancementAddAbilityIndex);
}
