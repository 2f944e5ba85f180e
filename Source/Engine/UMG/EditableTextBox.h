// The text inputs: UEditableTextBox (one line in a box), UEditableText (one line, bare) and
// UMultiLineEditableTextBox (several lines). Headless, input arrives by widget: typing replaces the
// text and raises OnTextChanged, and a commit (the enter key, focus leaving the box, clearing)
// raises OnTextCommitted with the text and the way it was committed. A read-only input refuses
// typing; SetText changes the text without an event.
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
DECLARE_MULTICAST_DELEGATE_OneParam(FOnEditableTextChangedEvent, const FText&);

// What every text input holds and does.
class UTextInputWidget : public UWidget
{
	AW_CLASS(UTextInputWidget, UWidget)

public:
	FText Text;
	FText HintText;
	bool IsReadOnly = false;
	AW_REFLECT_DERIVED(UWidget, Text, HintText, IsReadOnly)

	FOnEditableTextChangedEvent OnTextChanged;
	FOnEditableTextBoxCommittedEvent OnTextCommitted;

	// A multi-line box is as tall as its lines.
	void SetText(FText InText)
	{
		Text = MoveTemp(InText);
		InvalidateLayout();
	}
	FText GetText() const { return Text; }
	void SetHintText(FText InHint) { HintText = MoveTemp(InHint); }
	FText GetHintText() const { return HintText; }
	void SetIsReadOnly(bool bReadOnly) { IsReadOnly = bReadOnly; }
	bool GetIsReadOnly() const { return IsReadOnly; }
	// Several lines (wrapped when painted).
	virtual bool IsMultiLine() const { return false; }

	// Input by widget: the player typed Typed (the whole new text). False, and nothing changes, for
	// a read-only input.
	bool Type(const FString& Typed)
	{
		if (IsReadOnly)
		{
			return false;
		}
		const bool bChanged = !Text.ToString().Equals(Typed, ESearchCase::CaseSensitive);
		Text = FText::FromString(Typed);
		if (bChanged)
		{
			InvalidateLayout();
			OnTextChanged.Broadcast(Text);
		}
		return true;
	}
	void Commit(ETextCommit::Type Method) { OnTextCommitted.Broadcast(Text, Method); }

	FVector2D ComputeDesiredSize() const override { return FVector2D(200.0, 30.0); }
	FString DescribeForDump() const override
	{
		FString Out = FString::Printf(TEXT("\"%s\""), *Text.ToString().Replace("\n", "\\n"));
		if (Text.IsEmpty() && !HintText.IsEmpty())
		{
			Out += FString::Printf(TEXT(" hint \"%s\""), *HintText.ToString());
		}
		return IsReadOnly ? Out + TEXT(" read-only") : Out;
	}
};

class UEditableTextBox : public UTextInputWidget
{
	AW_CLASS(UEditableTextBox, UTextInputWidget)
};

class UEditableText : public UTextInputWidget
{
	AW_CLASS(UEditableText, UTextInputWidget)
};

class UMultiLineEditableTextBox : public UTextInputWidget
{
	AW_CLASS(UMultiLineEditableTextBox, UTextInputWidget)

public:
	bool IsMultiLine() const override { return true; }
	// As tall as its lines (at least one).
	FVector2D ComputeDesiredSize() const override
	{
		int32 Lines = 1;
		const FString Shown = Text.ToString();
		for (const char* C = *Shown; *C; ++C)
		{
			Lines += *C == '\n' ? 1 : 0;
		}
		return FVector2D(200.0, 30.0 * Lines);
	}
};
