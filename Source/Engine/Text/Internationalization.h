// The current culture: which translations texts show and how numbers are written.
//
// Culture names are IETF tags as the engine writes them ("en", "ko", "zh-Hans", "pt-BR"); they are
// compared ignoring case and kept in their canonical spelling. Changing the culture broadcasts
// OnCultureChanged() on the calling thread (the game thread); texts resolve anew when next shown.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

DECLARE_MULTICAST_DELEGATE(FCultureChangedEvent);

class FInternationalization
{
public:
	static FInternationalization& Get();

	// The culture used before any is set or saved: the language of the source strings.
	static const TCHAR* GetDefaultCultureName() { return TEXT("en"); }

	FString GetCurrentCultureName() const;
	// Makes Culture current. False (and nothing changes) for a name that is not a known culture.
	// Setting the current culture again changes nothing and broadcasts nothing.
	bool SetCurrentCulture(const FString& Culture);
	FCultureChangedEvent& OnCultureChanged() { return CultureChangedEvent; }

	// The canonical spelling of a culture name ("zh_hans" -> "zh-Hans"); empty when it is unknown.
	static FString CanonicalizeCultureName(const FString& Culture);
	static bool IsCultureKnown(const FString& Culture);
	// The culture and its parents, most specific first: "zh-Hans-CN" -> "zh-Hans-CN", "zh-Hans", "zh".
	static TArray<FString> GetPrioritizedCultureNames(const FString& Culture);
	// The culture's name in its own language ("한국어" for "ko"), or in the current culture.
	static FString GetCultureDisplayName(const FString& Culture, bool bInItsOwnLanguage = true);

	// The cultures the game has texts for: the default culture, then every culture that has a
	// folder under "Localization/" of the content root, in alphabetical order.
	TArray<FString> GetLocalizedCultureNames() const;

	// Makes the culture saved in the user settings current (see UKismetInternationalizationLibrary::
	// SetCurrentCulture). The first use of Get() does this already; the program calls it again once
	// it has set the project folders. False when nothing usable is saved.
	bool ApplySavedCulture();

	// A counter that grows with every culture change (lets callers notice a change cheaply).
	uint32 GetCultureRevision() const;

	// Back to the default culture without broadcasting (for tests and restarts).
	void ResetForTests();

private:
	FInternationalization();

	FCultureChangedEvent CultureChangedEvent;
};

// The blueprint library the game calls for its language settings.
class UKismetInternationalizationLibrary
{
public:
	// Sets the current culture; with bSaveToConfig the choice is also written to the user settings
	// and is the culture of the next start. Returns false for an unknown culture.
	static bool SetCurrentCulture(const FString& Culture, bool bSaveToConfig = false);
	static FString GetCurrentCulture();
	static TArray<FString> GetLocalizedCultures();
	static FString GetCultureDisplayName(const FString& Culture, bool bLocalized = true);
};
