// UWS_SkillLearn: the skill detail popup's page for a skill not learned yet. It lists the materials
// of awaken level 1 (learning) and offers the learn button (enabled when everything is held; shown
// disabled when the awaken stone is short or the skill's level is not there) or, when an
// equipment material is short, the upgrade-all button that merges lower equipment into it. The
// learn button only reports (OnLearnClicked with level 1): the popup learns the skill.
#pragma once

#include "Ashenwarden/UI/Reinforce/WS_SkillAwakenRows.h"

DECLARE_DELEGATE_OneParam(FOnSkillLearnClicked, int32);

class UWS_SkillLearn : public UUserWidget
{
	AW_CLASS(UWS_SkillLearn, UUserWidget)

public:
	TObjectPtr<UListView> ListView_Materials;
	TObjectPtr<UWS_BtnTypeA> btn_Learn;
	TObjectPtr<UWS_BtnTypeA> btn_UpgradeAll;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	TObjectPtr<UData_Skill_AwakenIndex> pData_Skill;
	TArray<TObjectPtr<UData_Skill_AwakenMaterialIndex>> MaterialList_;
	FOnSkillLearnClicked OnLearnClicked;

	void SetData(UData_Skill_AwakenIndex* Data);
	bool UpdateData();
	void OnLearnButtonClicked(int32 ButtonIndex);
	void OnUpgradeAllButtonClicked(int32 ButtonIndex);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};
