/*
 * Lets the player mark one display language and applies it only on OK. Opening the popup fills the
 * table from culture code to button and marks the current culture; each language button then runs
 * the same SelectionChange with its own code. SelectLanguage carries the choice from there to the
 * OK handler, so Cancel only has to close.
 */
#include "Ashenwarden/UI/Login/WL_LanguageSelectPopup.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/Text/Internationalization.h"

void UWL_LanguageSelectPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Button_Korean, "Button_Korean");
	B.Bind(Button_English, "Button_English");
	B.Bind(Button_Indonesian, "Button_Indonesian");
	B.Bind(Button_zh_Hans, "Button_zh_Hans");
	B.Bind(Button_zh_Hant, "Button_zh_Hant");
	B.Bind(Button_Turkiye, "Button_Turkiye");
	B.Bind(Button_Viet, "Button_Viet");
	B.Bind(Button_Thai, "Button_Thai");
	B.Bind(Button_Spanish, "Button_Spanish");
	B.Bind(Button_Portuguese, "Button_Portuguese");
	B.Bind(Button_French, "Button_French");
	B.Bind(Button_German, "Button_German");
	B.Bind(Button_Italian, "Button_Italian");
	B.Bind(Button_Japan, "Button_Japan");
	B.Bind(WS_BtnTypeA_OK, "WS_BtnTypeA_OK");
	B.Bind(WS_BtnTypeA_Cancel, "WS_BtnTypeA_Cancel");
}

void UWL_LanguageSelectPopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_BtnTypeA_OK->OnClickDelegate.BindUObject(this, &UWL_LanguageSelectPopup::OnOKBtn_Clicked);
	WS_BtnTypeA_Cancel->OnClickDelegate.BindUObject(this, &UWL_LanguageSelectPopup::OnCancelBtn_Clicked);
	Button_Korean->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::OnButton_KoreanClick);
	Button_English->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::OnButton_EnglishClick);
	Button_Indonesian->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_IndonesianClick);
	Button_zh_Hans->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_zh_HansClick);
	Button_zh_Hant->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_zh_HantClick);
	Button_Turkiye->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_TurkiyeClick);
	Button_Viet->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_VietClick);
	Button_Thai->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_ThaiClick);
	Button_Spanish->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_SpanishClick);
	Button_Portuguese->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_PortugueseClick);
	Button_French->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_FrenchClick);
	Button_German->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_GermanClick);
	Button_Italian->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_ItalianClick);
	Button_Japan->OnClicked.AddUObject(this, &UWL_LanguageSelectPopup::Button_JapanClick);
}

void UWL_LanguageSelectPopup::NativeConstruct()
{
	Super::NativeConstruct();
	// The codes must match the literals the click handlers pass to SelectionChange. A button whose
	// two spellings differ by more than case would mark English when pressed.
	const std::pair<const TCHAR*, UButton*> Pairs[] = {{TEXT("ko"), Button_Korean.Get()}, {TEXT("en"), Button_English.Get()},
		{TEXT("id"), Button_Indonesian.Get()}, {TEXT("zh-Hans"), Button_zh_Hans.Get()}, {TEXT("zh-Hant"), Button_zh_Hant.Get()},
		{TEXT("tr"), Button_Turkiye.Get()}, {TEXT("vi"), Button_Viet.Get()}, {TEXT("th"), Button_Thai.Get()},
		{TEXT("es"), Button_Spanish.Get()}, {TEXT("pt"), Button_Portuguese.Get()}, {TEXT("fr"), Button_French.Get()},
		{TEXT("de"), Button_German.Get()}, {TEXT("it"), Button_Italian.Get()}, {TEXT("ja"), Button_Japan.Get()}};
	for (const auto& [Code, Button] : Pairs)
	{
		// Adding an existing key replaces its value, so running this again on a later opening
		// still leaves fourteen entries.
		Languages.Add(FString(Code), Button);
	}
	// Has to follow the filling of the table: with no entries no culture counts as listed, and the
	// choice would fall back to English. It also drops a pick that was cancelled earlier.
	SelectionChange(GetGameServices().GetCurrentCulture());
}

void UWL_LanguageSelectPopup::SelectionChange(const FString& Culture)
{
	// A culture is matched as a whole: one with a region ("ko-KR", "en-US") is not listed and marks English.
	bool bListed = false;
	for (const auto& Pair : Languages)
	{
		bListed = bListed || Pair.Key.Equals(Culture, ESearchCase::IgnoreCase);
	}
	// A listed culture keeps the spelling passed in: "KO" stays "KO" and still marks the "ko"
	// button, because the comparison below ignores case too. "ko-KR" is not listed and becomes
	// "en".
	SelectLanguage = bListed ? Culture : FString(FallbackCulture);
	for (const auto& Pair : Languages)
	{
		// A null button is only left uncoloured; its culture still counts as listed above.
		if (Pair.Value)
		{
			Pair.Value->SetBackgroundColor(Pair.Key.Equals(SelectLanguage, ESearchCase::IgnoreCase) ? SelectedColor : OtherColor);
		}
	}
}

// Applies whatever SelectionChange last stored, so OK without a pick applies the culture marked at
// opening.
void UWL_LanguageSelectPopup::OnOKBtn_Clicked(int32 Index)
{
	UE_LOG(LogAshenwarden, Log, TEXT("Language: %s"), *SelectLanguage);
	// What the game instance's SetCurrentCulture does: the engine's culture, saved to the user settings.
	UKismetInternationalizationLibrary::SetCurrentCulture(SelectLanguage, true);
	Close(true);
}

void UWL_LanguageSelectPopup::OnCancelBtn_Clicked(int32 Index)
{
	Close(true);
}
