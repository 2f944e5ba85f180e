// The skills tab's list of active skills.
//   - UWS_BSkillList: the list, filled anew at each showing from the active-skill controller's order
//     (learned first, then those that can be learned now, then the rest), passives left out.
//   - UWS_BSkillListBar: one skill: icon, name, level, damage type, descriptions, the equipped mark
//     of the group in use, the red dot when the next awaken level can be taken, and for a skill not
//     learned the lock panel with why (the unlock condition while its content is closed). A tap
//     opens the skill detail popup on the skill; a skill whose content is closed ignores it. The
//     row refreshes itself once a second.
//   - UWS_BSkillBox: a small icon box of an active skill, for list views of skills.
#pragma once

#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconIndicate;
class UWS_ObjectBox;
class UWS_QuestGuideDepth;

class UWS_BSkillList : public UUserWidget
{
	AW_CLASS(UWS_BSkillList, UUserWidget)

public:
	TObjectPtr<UListView> ListView_BSkill;

	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
};

class UWS_BSkillListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_BSkillListBar, UUserWidget)

public:
	TObjectPtr<UImage> img_BSkill;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_tAttrValue;
	TObjectPtr<UTextBlock> txt_DamageType;
	TObjectPtr<USizeBox> SizeBox_Lock;
	TObjectPtr<UTextBlock> txt_LockExp;
	TObjectPtr<UTextBlock> txt_LockCanLearn;
	TObjectPtr<UTextBlock> txt_CanAwake;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UTextBlock> txt_Exp2;
	TObjectPtr<UImage> img_EquipOn;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	TObjectPtr<UData_BSkill> pData_BSkill;
	FString Save_tAttrValue;
	float DeltaTime_ = 0.f;

	void UpdateData();
	void UseStateCheckView();
	void Button_Clicked();
	void Button_Sound_Released();

	void NativeOnListItemObjectSet(UObject* Item) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};

class UWS_BSkillBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_BSkillBox, UUserWidget)

public:
	TObjectPtr<UWS_ObjectBox> ws_ObjectBox;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UData_BSkill> pData_BSkill;

	void UpdateData();
	void Button_Clicked() {}

	void NativeOnListItemObjectSet(UObject* Item) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};
