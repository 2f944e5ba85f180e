// The help popup and the help button that opens it.
//   - UWS_BtnExplanation: a screen's help button; its kind (from the layout or SetExplanationKind)
//     decides the help, and a kind of None collapses it. A click opens the help over the topmost
//     popup, reusing an open one.
//   - UWL_Explanation: the title and the rich-text body of a kind, from the explanation strings
//     (the bag's equipment help takes its title from the menu strings). Kinds without texts (None,
//     Bag_Treasure, MaxCount and beyond) leave what it shows; Character_MyInfo empties both. The back
//     button and the background close it by the shared leaving tween, on layer 20.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/ScrollBox.h"

AW_ENUM(EExplanationKind, uint8, None = 0, Character_Stat = 1, Character_Skill, Character_Passive, Character_Advancement,
	Character_MyInfo, Character_Awaken, Bag_Equip, Bag_Rune, Bag_Craft, Bag_Expendables, Bag_Artifact, Bag_Treasure, Aide_Soul,
	Aide_Pet, Dungeon_Story, Dungeon_Raid, Dungeon_WorldBoss, Dungeon_Defense, Dungeon_Gold, Dungeon_PVP, Dungeon_Awaken,
	Picture_Booty, MissionPass, MissionPass_AchievementsPoint, AddAbility_Advancement, AddAbility_Skill, Summon_Artifact_Chance,
	DamageLog, MaxCount)

AW_ENUM(ETextViewLCR, uint8, Left = 0, Center = 1, Right = 2)

class UWL_Explanation : public UBasePopupWidget
{
	AW_CLASS(UWL_Explanation, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_Explanation.WL_Explanation_C'");

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<URichTextBlock> txt_Explanation;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_Background;
	TObjectPtr<UOverlay> Overlay_0;
	TObjectPtr<UScrollBox> ScrollBox_Explanation;
	EExplanationKind ExplanationKind = EExplanationKind::None;

	UWL_Explanation() { layerZOrder = UILayer::Explanation; }

	void SetExplanationKind(EExplanationKind Kind);
	void UpdateData() override;
	void ButtonBack_Clicked() { Tween_Disappear(); }
	void Button_Sound_Released();

	// The title and body keys of a kind; false for a kind without texts.
	static bool GetKeys(EExplanationKind Kind, FString& OutTitle, FString& OutBody);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};

class UWS_BtnExplanation : public UUserWidget
{
	AW_CLASS(UWS_BtnExplanation, UUserWidget)

public:
	TObjectPtr<UButton> btn_Button;
	EExplanationKind ExplanationKind = EExplanationKind::None;
	ETextViewLCR TextViewLCR = ETextViewLCR::Left;
	AW_REFLECT_DERIVED(UUserWidget, ExplanationKind, TextViewLCR)

	void SetExplanationKind(EExplanationKind Kind);
	void Button_Clicked() { OpenHelp(); }
	// The help popup of the kind; null when it cannot be made.
	UWL_Explanation* OpenHelp();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};
