// UWS_SkillBox_Detail: the header of the skill detail popup: icon, name, level and awaken level of
// an active skill or of a passive (the active skill wins when both are set), with a particle burst
// for a level-up and a pop of the awaken text for an awakening.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/UserWidget.h"

class UData_BSkill;
class UData_Passive;

class UWS_SkillBox_Detail : public UUserWidget
{
	AW_CLASS(UWS_SkillBox_Detail, UUserWidget)

public:
	TObjectPtr<UImage> img_Skill;
	TObjectPtr<UTextBlock> txt_SkillName;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_Awaken;
	TObjectPtr<UNiagaraSystemWidget> fx_Up;
	TObjectPtr<UData_BSkill> pData_BSkill;
	TObjectPtr<UData_Passive> pData_Passive;
	float TextAni_Scale = 1.5f;
	float TextAni_Duration = 0.1f;
	AW_REFLECT_DERIVED(UUserWidget, TextAni_Scale, TextAni_Duration)

	void SetData(UData_BSkill* Skill);
	void SetData(UData_Passive* Passive);
	void UpdateData();
	void RefreshData();
	void Fx_LevelUp();
	void Fx_Awaken();

	void DeclareBindings(FWidgetBindings& Bindings) override;
};
