// The rating prompt and the feedback form behind its low stars.
//   - UWL_Ratings: one to five stars and a close button. Any star or the close button marks the
//     rating done (the game record's RatingComplete, sent at once by the idle sync) before anything
//     else happens; one to three stars then open the feedback form, four or five the store's review
//     page (nothing but the mark when no review address is set). Closing it any other way (the back
//     key, Exit) leaves the rating open, so the next qualifying level-up asks again. No tweens.
//   - UWL_RatingsFeedback: the player's text and mail address, sent as action 20000 on submit. Not a
//     screen of the popup history and not closed by the back key. The text is held to 1,000 UTF-16
//     units and the address to 254 as they are typed; the address is personal data and is written
//     to no log. A submit the server manager refuses keeps the form open and says so in a toast.
#pragma once

#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/EditableTextBox.h"

class UWL_Ratings : public UBaseUIWidget, public IQVRewardPopup
{
	AW_CLASS(UWL_Ratings, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_Ratings.WL_Ratings_C'"); }
	// The feedback form's layer.
	static constexpr int32 FeedbackZOrder = 6;

	TObjectPtr<UButton> ButtonClose;
	TObjectPtr<UButton> ButtonStar1;
	TObjectPtr<UButton> ButtonStar2;
	TObjectPtr<UButton> ButtonStar3;
	TObjectPtr<UButton> ButtonStar4;
	TObjectPtr<UButton> ButtonStar5;

	void Button1_OnClick() { OnClick(1); }
	void Button2_OnClick() { OnClick(2); }
	void Button3_OnClick() { OnClick(3); }
	void Button4_OnClick() { OnClick(4); }
	void Button5_OnClick() { OnClick(5); }
	// A star of 1 to 5; any other index does nothing and the prompt stays.
	void OnClick(int32 Index);
	void Close_OnClick();
	void Button_Sound_Released();

	void UpdateData() override {}
	void OnClose() override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

private:
	// The rating is done: in the client's record and in the idle sync, sent now.
	static void MarkRated();
};

class UWL_RatingsFeedback : public UUserWidget
{
	AW_CLASS(UWL_RatingsFeedback, UUserWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_RatingsFeedback.WL_RatingsFeedback_C'");
	}
	static constexpr int32 MaxTextLength = 1000;
	static constexpr int32 MaxEmailLength = 254;

	TObjectPtr<UMultiLineEditableTextBox> MultiLineEditableTextBox_Lines;
	TObjectPtr<UEditableTextBox> EditableTextBox_Email;
	TObjectPtr<UButton> ButtonBack;
	TObjectPtr<UButton> ButtonSubmit;

	void ButtonBack_OnClick();
	void ButtonSubmit_OnClick();

	// Text cut to at most MaxUnits UTF-16 units, never inside a character.
	static FString CapText(const FString& Text, int32 MaxUnits);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

private:
	void Lines_OnTextChanged(const FText& Text);
	void Email_OnTextChanged(const FText& Text);
};
