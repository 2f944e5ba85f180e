// The awaken section of the skill detail popup: its records and its three kinds of list rows.
//   - UData_Skill_AwakenIndex: one awaken level of one skill (active or passive; the active one wins
//     when both are set); level 1 is learning. UData_Skill_AwakenMaterialIndex adds the index of one
//     material in that level's AwakenItems.
//   - UWS_SkillAwakenSkill_ListBar: one awaken level's effect, with the mark of a level reached.
//   - UWS_SkillAwaken_Require_ListBar: one awaken level still to take and its materials; the row of
//     the next level carries the awaken button (enabled when it can be taken now), the upgrade-all
//     button (a merge-able equipment material is short) or the notice that the skill must reach its
//     maximum level first (which wins over the buttons).
//   - UWS_SkillAwaken_Material_ListBar: one material: a money shows its need and a bar of held over
//     need, anything else held/need.
// AwSkillAwaken holds the pieces the learn panel shares with these rows.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Object/Object.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UserWidget.h"

class UData_BSkill;
class UData_Passive;
class UWS_BtnTypeA;
class UWS_ObjectBox;
class UWS_QuestGuideDepth;
struct FSkillRow;

class UData_Skill_AwakenIndex : public UObject
{
	AW_CLASS(UData_Skill_AwakenIndex, UObject)

public:
	TObjectPtr<UData_BSkill> pData_BSkill;
	TObjectPtr<UData_Passive> pData_Passive;
	int32 AwakenLv = 0;

	static UData_Skill_AwakenIndex* Make(UObject* Outer, UData_BSkill* Skill, UData_Passive* Passive, int32 Level);
	// The skill row of AwakenLv (of Level); null without a skill or such a level.
	const FSkillRow* GetRow() const { return GetRowAt(AwakenLv); }
	const FSkillRow* GetRowAt(int32 Level) const;
	// The player's awaken level of the skill (0 without one).
	int32 GetPlayerAwakenLevel() const;
	bool IsMaxLevel() const;
	int32 GetMaxLevel() const;
};

class UData_Skill_AwakenMaterialIndex : public UData_Skill_AwakenIndex
{
	AW_CLASS(UData_Skill_AwakenMaterialIndex, UData_Skill_AwakenIndex)

public:
	int32 MaterialIndex = 0;

	static UData_Skill_AwakenMaterialIndex* Make(UObject* Outer, const UData_Skill_AwakenIndex& Level, int32 Level1Override, int32 Index);
};

namespace AwSkillAwaken
{
	// One record per material of Row's AwakenItems, at awaken level Level of Source's skill.
	TArray<UData_Skill_AwakenMaterialIndex*> MakeMaterials(UObject* Outer, const UData_Skill_AwakenIndex& Source, const FSkillRow& Row, int32 Level);
	// Merges the player's lower equipment up to every equipment material of Row (weapons, souls,
	// classes, accessories, gloves, belts); other materials and unknown items are skipped.
	void UpgradeAllMaterials(const FSkillRow& Row);
	// The skill description of Row at Level (empty when the row has no such text).
	FText SkillDesc(const FSkillRow& Row, int32 Level);
	// The awaken effect text of Row (empty without a key).
	FText AwakenDesc(const FSkillRow& Row);
	// The short string "{0}_Awaken" with Level.
	FText AwakenTitle(int32 Level);
}

class UWS_SkillAwakenSkill_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_SkillAwakenSkill_ListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Awaken;
	TObjectPtr<UTextBlock> txt_Desc;
	TObjectPtr<UTextBlock> txt_Complete;
	TObjectPtr<UData_Skill_AwakenIndex> pData_Skill;
	float TextAni_Scale = 1.5f;
	float TextAni_Duration = 0.1f;
	AW_REFLECT_DERIVED(UUserWidget, TextAni_Scale, TextAni_Duration)

	void UpdateData();
	void Fx_Awaken();

	void NativeOnListItemObjectSet(UObject* Item) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
};

DECLARE_DELEGATE_OneParam(FOnAwakenLevelClicked, int32);

class UWS_SkillAwaken_Require_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_SkillAwaken_Require_ListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UListView> ListView_Materials;
	TObjectPtr<UWS_BtnTypeA> btn_Awaken;
	TObjectPtr<UWS_BtnTypeA> btn_UpgradeAll;
	TObjectPtr<URichTextBlock> rtxt_Notify;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	TObjectPtr<UData_Skill_AwakenIndex> pData_Skill;
	TArray<TObjectPtr<UData_Skill_AwakenMaterialIndex>> MaterialList_;
	FOnAwakenLevelClicked OnAwakenClicked;

	bool UpdateData();
	void Awaken_Clicked(int32 ButtonIndex);
	void UpgradeAll_Clicked(int32 ButtonIndex) { UpgradeAll(); }
	void UpgradeAll();

	void NativeOnListItemObjectSet(UObject* Item) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWS_SkillAwaken_Material_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_SkillAwaken_Material_ListBar, UUserWidget)

public:
	TObjectPtr<UWS_ObjectBox> WS_ObjectBox;
	TObjectPtr<UData_Skill_AwakenMaterialIndex> pData;

	bool UpdateData();

	void NativeOnListItemObjectSet(UObject* Item) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
};
