/*
 * Asks for a star rating and takes written feedback after a low one. A star press runs through
 * OnClick, which marks the rating, branches on the number of stars and closes the prompt; the
 * close button marks and closes without branching. The feedback form is a separate widget that
 * outlives the prompt. It limits its two fields while the player types and again on submit, and
 * goes away only once the server manager has accepted the message or the player backs out.
 */
#include "Ashenwarden/UI/Popup/WL_Ratings.h"

#include <algorithm>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/UI/UIManager.h"

// ---- Rating prompt ------------------------------------------------------------------------------

void UWL_Ratings::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ButtonClose, "ButtonClose");
	B.Bind(ButtonStar1, "ButtonStar1");
	B.Bind(ButtonStar2, "ButtonStar2");
	B.Bind(ButtonStar3, "ButtonStar3");
	B.Bind(ButtonStar4, "ButtonStar4");
	B.Bind(ButtonStar5, "ButtonStar5");
}

void UWL_Ratings::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ButtonStar1->OnClicked.AddUnique(this, &UWL_Ratings::Button1_OnClick);
	ButtonStar2->OnClicked.AddUnique(this, &UWL_Ratings::Button2_OnClick);
	ButtonStar3->OnClicked.AddUnique(this, &UWL_Ratings::Button3_OnClick);
	ButtonStar4->OnClicked.AddUnique(this, &UWL_Ratings::Button4_OnClick);
	ButtonStar5->OnClicked.AddUnique(this, &UWL_Ratings::Button5_OnClick);
	ButtonClose->OnClicked.AddUnique(this, &UWL_Ratings::Close_OnClick);
	ButtonClose->OnReleased.AddUnique(this, &UWL_Ratings::Button_Sound_Released);
}

void UWL_Ratings::MarkRated()
{
	// Without player data nothing is marked or sent, yet the callers still carry on and close the
	// prompt.
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return;
	}
	PlayerData->GetGameData().ContentInfo_.RatingComplete = 1;
	PlayerData->SendRatingComplete();
}

void UWL_Ratings::OnClick(int32 Index)
{
	// Checked before anything is marked, since a rating once marked is also sent.
	if (Index < 1 || Index > 5)
	{
		return;
	}
	MarkRated();
	UE_LOG(LogAshenwarden, Log, TEXT("Rating: %d star(s)"), Index);
	// Three stars open the form, four go to the store branch. Without an SDK manager the high
	// ratings are just marked and the prompt closes.
	if (Index <= 3)
	{
		if (const UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->MakeUserWidget(UWL_RatingsFeedback::GetResourcePath(), nullptr, true, FeedbackZOrder);
		}
	}
	else if (USDKManager* SDK = USDKManager::_Instance.Get())
	{
		SDK->Call_OpenStoreReview();
	}
	Close(true);
}

void UWL_Ratings::Close_OnClick()
{
	MarkRated();
	Close(true);
}

void UWL_Ratings::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWL_Ratings::OnClose()
{
	// Reports the end of the popup apart from MarkRated, so a close without a button press is
	// reported here while the rating stays unmarked.
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->CloseRewardPopup(ERewardPopup::Ratings);
	}
}

// ---- Feedback form ------------------------------------------------------------------------------

FString UWL_RatingsFeedback::CapText(const FString& Text, int32 MaxUnits)
{
	// Walks the UTF-8 bytes one character at a time while counting UTF-16 units, and stops before
	// the character that would pass the limit. With a limit of 3, two letters and an emoji give
	// just the two letters, because 2 + 2 is more than 3.
	const std::string& Bytes = Text.GetStd();
	size_t At = 0;
	int32 Units = 0;
	while (At < Bytes.size())
	{
		const unsigned char Lead = static_cast<unsigned char>(Bytes[At]);
		// The bytes of one character (a stray continuation byte counts as one).
		size_t Length = Lead < 0x80 ? 1 : (Lead >> 5) == 0x6 ? 2 : (Lead >> 4) == 0xE ? 3 : (Lead >> 3) == 0x1E ? 4 : 1;
		// A sequence cut off at the end of the text claims more bytes than are left; clipping it
		// keeps At from running past the end, which the comparison with the size after the loop
		// relies on.
		Length = std::min(Length, Bytes.size() - At);
		// Characters of four UTF-8 bytes lie above U+FFFF and take a surrogate pair in UTF-16;
		// shorter ones take a single unit.
		const int32 CharUnits = Length == 4 ? 2 : 1;
		if (Units + CharUnits > MaxUnits)
		{
			break;
		}
		Units += CharUnits;
		At += Length;
	}
	return At == Bytes.size() ? Text : FString(Bytes.substr(0, At).c_str());
}

void UWL_RatingsFeedback::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(MultiLineEditableTextBox_Lines, "MultiLineEditableTextBox_Lines");
	B.Bind(EditableTextBox_Email, "EditableTextBox_Email");
	B.Bind(ButtonBack, "ButtonBack");
	B.Bind(ButtonSubmit, "ButtonSubmit");
}

void UWL_RatingsFeedback::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ButtonBack->OnClicked.AddUnique(this, &UWL_RatingsFeedback::ButtonBack_OnClick);
	ButtonSubmit->OnClicked.AddUnique(this, &UWL_RatingsFeedback::ButtonSubmit_OnClick);
	MultiLineEditableTextBox_Lines->OnTextChanged.AddUObject(this, &UWL_RatingsFeedback::Lines_OnTextChanged);
	EditableTextBox_Email->OnTextChanged.AddUObject(this, &UWL_RatingsFeedback::Email_OnTextChanged);
}

void UWL_RatingsFeedback::Lines_OnTextChanged(const FText& Text)
{
	const FString Typed = Text.ToString();
	// The box is rewritten only when over the limit. An emoji filling units 1,000 and 1,001 is
	// dropped whole, which leaves 999 units.
	if (Typed.Utf16Len() > MaxTextLength)
	{
		MultiLineEditableTextBox_Lines->SetText(FText::FromString(CapText(Typed, MaxTextLength)));
	}
}

void UWL_RatingsFeedback::Email_OnTextChanged(const FText& Text)
{
	const FString Typed = Text.ToString();
	if (Typed.Utf16Len() > MaxEmailLength)
	{
		EditableTextBox_Email->SetText(FText::FromString(CapText(Typed, MaxEmailLength)));
	}
}

void UWL_RatingsFeedback::ButtonBack_OnClick()
{
	// Drops the typed text unsent; the rating itself was already marked when the star was pressed.
	RemoveFromParent();
}

void UWL_RatingsFeedback::ButtonSubmit_OnClick()
{
	// Capped again here: SetText from code does not pass the typing handlers.
	const FText Lines = FText::FromString(CapText(MultiLineEditableTextBox_Lines->GetText().ToString(), MaxTextLength));
	const FText Mail = FText::FromString(CapText(EditableTextBox_Email->GetText().ToString(), MaxEmailLength));
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// A missing server manager counts as a refusal too, and the short circuit keeps the send from
	// being tried on null.
	if (!Server || !Server->send_UserFeedBack(Lines, Mail))
	{
		// Nothing went out: the form stays with what the player wrote (closing it lost the text unsent).
		UE_LOG(LogAshenwarden, Warning, TEXT("Feedback: not sent; the form stays open"));
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(FString(TEXT("Feedback_NotSent")), 0);
		}
		return;
	}
	// Logs the length of the text, never its content.
	UE_LOG(LogAshenwarden, Log, TEXT("Feedback: sent (%d characters of text)"), Lines.ToString().Utf16Len());
	RemoveFromParent();
}
