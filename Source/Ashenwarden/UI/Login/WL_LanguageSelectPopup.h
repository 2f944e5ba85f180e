// UWL_LanguageSelectPopup: the display language among fourteen cultures (layer 20). A pick only marks
// its button (red; the others grey); OK applies the marked culture (saved to the user configuration;
// every string-table text follows), Cancel leaves it. Each opening marks the culture in use.
//
// A culture is matched by its whole code, ignoring case: one with a region part the list lacks
// ("en-US", "ko-KR", "zh-TW") matches no button and marks English.
//
// Layout: /Game/UI/MainMenu/Popup/WL_LanguageSelectPopup. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/UMG/Components.h"

class UWL_LanguageSelectPopup : public UBaseUIWidget
{
	AW_CLASS(UWL_LanguageSelectPopup, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_LanguageSelectPopup.WL_LanguageSelectPopup_C'"); }
	static constexpr int32 LayerZOrder = 20;
	static constexpr const TCHAR* FallbackCulture = TEXT("en");
	static inline const FLinearColor SelectedColor = FLinearColor(1.0f, 0.1f, 0.1f, 1.0f);
	static inline const FLinearColor OtherColor = FLinearColor(0.3f, 0.3f, 0.3f, 1.0f);

	UWL_LanguageSelectPopup() { layerZOrder = LayerZOrder; }

	TObjectPtr<UButton> Button_Korean;
	TObjectPtr<UButton> Button_English;
	TObjectPtr<UButton> Button_Indonesian;
	TObjectPtr<UButton> Button_zh_Hans;
	TObjectPtr<UButton> Button_zh_Hant;
	TObjectPtr<UButton> Button_Turkiye;
	TObjectPtr<UButton> Button_Viet;
	TObjectPtr<UButton> Button_Thai;
	TObjectPtr<UButton> Button_Spanish;
	TObjectPtr<UButton> Button_Portuguese;
	TObjectPtr<UButton> Button_French;
	TObjectPtr<UButton> Button_German;
	TObjectPtr<UButton> Button_Italian;
	TObjectPtr<UButton> Button_Japan;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_OK;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Cancel;

	FString SelectLanguage;
	// Each culture code with its button (keys ignore case).
	TMap<FString, UButton*> Languages;

	// Marks the culture as passed when it is listed (any case), else English.
	void SelectionChange(const FString& Culture);

	void OnButton_KoreanClick() { SelectionChange(TEXT("ko")); }
	void OnButton_EnglishClick() { SelectionChange(TEXT("en")); }
	void Button_IndonesianClick() { SelectionChange(TEXT("id")); }
	void Button_zh_HansClick() { SelectionChange(TEXT("zh-Hans")); }
	void Button_zh_HantClick() { SelectionChange(TEXT("zh-Hant")); }
	void Button_TurkiyeClick() { SelectionChange(TEXT("tr")); }
	void Button_VietClick() { SelectionChange(TEXT("vi")); }
	void Button_ThaiClick() { SelectionChange(TEXT("th")); }
	void Button_SpanishClick() { SelectionChange(TEXT("es")); }
	void Button_PortugueseClick() { SelectionChange(TEXT("pt")); }
	void Button_FrenchClick() { SelectionChange(TEXT("fr")); }
	void Button_GermanClick() { SelectionChange(TEXT("de")); }
	void Button_ItalianClick() { SelectionChange(TEXT("it")); }
	void Button_JapanClick() { SelectionChange(TEXT("ja")); }

	void OnOKBtn_Clicked(int32 Index);
	void OnCancelBtn_Clicked(int32 Index);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
