// Attribute lines: one row of a stat view (name, current value, next value), placed directly or as
// list entries of UData_AttributeObject items.
//   - UWS_AttrLine: its own copy of the "{0}%" format (taken at initialisation); the next value
//     carries an arrow (" >> {0}") when there is a current value; parts are hidden by SetUse.
//   - UWS_AttrLine_TypeA: the string manager's shared percent format at each call, no arrow, the
//     next-value group hidden for a next value of 0 or less; it keeps its item for UpdateData.
// A value below 0 means "none" and shows empty. Values below 1000 show two fraction digits, from
// 1000 none; both grouped, rounded half to even, in the current culture.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_AttributeObject : public UObject
{
	AW_CLASS(UData_AttributeObject, UObject)

public:
	int32 ID = 0;
	FText Text_AttrName;
	float Percent1 = -1.f;
	float Percent2 = -1.f;
	AW_REFLECT(ID, Text_AttrName, Percent1, Percent2)
};

namespace AwKit
{
	// A stat value as the attribute lines write it.
	FText AttrValueText(float Value);
}

class UWS_AttrLine : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_AttrLine, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UTextBlock> txt_tValue1;
	TObjectPtr<UTextBlock> txt_tValue2;
	TObjectPtr<UImage> img_Line;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// Fills the line from an attribute item; any other item or null changes nothing. Keeps nothing.
	void NativeOnListItemObjectSet(UObject* Item) override;
	// Back in the list's pool: the three texts emptied, so that a reused line shows nothing of its
	// last item.
	void NativeOnEntryReleased() override;

	void SetTextDefault(FText Name, float Value, float NextValue);
	// Parts 0, 1, 2: the name, the current value, the next value; any other index does nothing.
	void SetFTextValue(int32 Index, FText Text);
	void SetFStringValue(int32 Index, FText Text) { SetFTextValue(Index, MoveTemp(Text)); }
	void SetFStringValue1(FString String);
	void SetFStringValue2(FString String);
	// Parts 0, 1, 2 or, for any other index, the line image.
	void SetColor(int32 Index, FLinearColor Color);
	void SetUse(int32 Index, bool bUse);

	const FText& GetValueFormat() const { return ValueFormat; }

private:
	UTextBlock* PartText(int32 Index) const;
	FText ValueFormat;
};

class UWS_AttrLine_TypeA : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_AttrLine_TypeA, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UTextBlock> txt_tValue1;
	TObjectPtr<UTextBlock> txt_tValue2;
	TObjectPtr<UWidget> next_Group;
	TObjectPtr<UWidget> HorizontalBox_0;
	TObjectPtr<UData_AttributeObject> pData;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// An attribute item is kept and shown; anything else forgets the kept one and collapses the line.
	void NativeOnListItemObjectSet(UObject* Item) override;
	// Back in the list's pool: the item forgotten and the texts emptied.
	void NativeOnEntryReleased() override;
	// Shows the kept item's current fields again (collapsed without one).
	void UpdateData();
	void SetTextDefault(FText Name, float Value, float NextValue);
};
