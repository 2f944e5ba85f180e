// UEditableTextBox: a one-line text input. Headless, input arrives by widget: typing replaces the
// text, and a commit (the enter key, focus leaving the box, clearing) raises OnTextCommitted with
// the text and the way it was committed.
#pragma once

#include "Engine/UMG/Components.h"

namespace ETextCommit
{
	enum Type : uint8
	{
		Default = 0,
		OnEnter = 1,
		OnUserMovedFocus = 2,
		OnCleared = 3,
	};
}

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnEditableTextBoxCommittedEvent, const FText&, ETextCommit::Type);

class UEditableTextBox : public UWidget
{
	AW_CLASS(UEditableTextBox, UWidget)

public:
	FText Text;
	FText HintText;
	AW_REFLECT_DERIVED(UWidget, Text, HintText)

	FOnEditableTextBoxCommittedEvent OnTextCommitted;

	void SetText(FText InText) { Text = MoveTemp(InText); }
	FText GetText() const { return Text; }

	// Input by widget: the player typed Typed, then committed it by Method.
	void Type(const FString& Typed) { Text = FText::FromString(Typed); }
	void Commit(ETextCommit::Type Method) { OnTextCommitted.Broadcast(Text, Method); }

	FVector2D ComputeDesiredSize() const override { return FVector2D(200.0, 30.0); }
	FString DescribeForDump() const override { return FString::Printf(TEXT("\"%s\""), *Text.ToString()); }
};
