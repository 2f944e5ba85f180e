/*
 * Keeps the process's current culture and turns culture names into one canonical form with ICU.
 * The name sits in a global string under GCultureMutex, with an atomic revision that rises when it
 * is replaced. The first Get() sets the default and then tries the saved culture; later changes go
 * through SetCurrentCulture, which canonicalises the name, stores it and broadcasts the event. The
 * library functions at the end forward to this singleton, and one of them can also save the
 * choice.
 */
#include "Engine/Text/Internationalization.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include <unicode/uloc.h>

#include "Engine/Config/AssetPaths.h"
#include "Engine/Text/Private/IcuText.h"
#include "Engine/Text/Private/SavedCulture.h"

DEFINE_LOG_CATEGORY_STATIC(LogInternationalization, Log, All);

namespace
{
	std::mutex GCultureMutex;
	FString GCurrentCulture;
	std::atomic<uint32> GCultureRevision{0};

	// The languages ICU has data for ("en", "ko", "zh", ...).
	const std::set<std::string>& KnownLanguages()
	{
		// Built once, on first use. The set folds regional locales together: "en_US" and "en_GB"
		// both add just "en".
		static const std::set<std::string> Languages = []()
		{
			std::set<std::string> Result;
			const int32_t Count = uloc_countAvailable();
			for (int32_t Index = 0; Index < Count; ++Index)
			{
				char Language[ULOC_LANG_CAPACITY] = {};
				UErrorCode Status = U_ZERO_ERROR;
				uloc_getLanguage(uloc_getAvailable(Index), Language, int32_t(sizeof(Language)), &Status);
				if (U_SUCCESS(Status) && Language[0] != '\0')
				{
					Result.insert(Language);
				}
			}
			return Result;
		}();
		return Languages;
	}
}

// --- FInternationalization ----------------------------------------------------------------------

FInternationalization& FInternationalization::Get()
{
	static FInternationalization Instance;
	return Instance;
}

FInternationalization::FInternationalization()
{
	{
		std::lock_guard<std::mutex> Lock(GCultureMutex);
		GCurrentCulture = GetDefaultCultureName();
	}
	// Called after the lock's scope has ended, because it takes GCultureMutex again and that mutex
	// is not recursive. Nothing on this path may call Get(), whose static instance is still being
	// constructed.
	ApplySavedCulture();
}

bool FInternationalization::ApplySavedCulture()
{
	FString Saved;
	if (!AwText::LoadSavedCulture(Saved))
	{
		return false;
	}
	if (!IsCultureKnown(Saved))
	{
		UE_LOG(LogInternationalization, Warning, "The saved culture '%s' is not a known culture; keeping '%s'", *Saved,
			*GetCurrentCultureName());
		return false;
	}
	return SetCurrentCulture(Saved);
}

FString FInternationalization::GetCurrentCultureName() const
{
	std::lock_guard<std::mutex> Lock(GCultureMutex);
	return GCurrentCulture;
}

bool FInternationalization::SetCurrentCulture(const FString& Culture)
{
	const FString Canonical = CanonicalizeCultureName(Culture);
	if (Canonical.IsEmpty())
	{
		UE_LOG(LogInternationalization, Warning, "'%s' is not a known culture; the culture stays '%s'", *Culture, *GetCurrentCultureName());
		return false;
	}
	{
		std::lock_guard<std::mutex> Lock(GCultureMutex);
		// Choosing the culture already in use succeeds without a new revision or a broadcast.
		if (GCurrentCulture.Equals(Canonical, ESearchCase::IgnoreCase))
		{
			return true;
		}
		GCurrentCulture = Canonical;
		GCultureRevision.fetch_add(1);
	}
	UE_LOG(LogInternationalization, Log, "Culture changed to '%s'", *Canonical);
	// Sent with the mutex released, so a listener can call GetCurrentCultureName without a
	// deadlock.
	CultureChangedEvent.Broadcast();
	return true;
}

uint32 FInternationalization::GetCultureRevision() const
{
	return GCultureRevision.load();
}

void FInternationalization::ResetForTests()
{
	std::lock_guard<std::mutex> Lock(GCultureMutex);
	GCurrentCulture = GetDefaultCultureName();
	// Raised even if the name did not change, so text cached against the old revision counts as
	// stale. No event is sent here, and the saved culture is not applied.
	GCultureRevision.fetch_add(1);
}

FString FInternationalization::CanonicalizeCultureName(const FString& Culture)
{
	std::string Tag = Culture.TrimStartAndEnd().GetStd();
	if (Tag.empty() || Tag.size() >= ULOC_FULLNAME_CAPACITY)
	{
		return FString();
	}
	// Both spellings are accepted: "en_us" becomes "en-us", ICU parses that to the locale "en_US",
	// and the last step writes it back as "en-US".
	std::replace(Tag.begin(), Tag.end(), '_', '-');
	char LocaleId[ULOC_FULLNAME_CAPACITY] = {};
	UErrorCode Status = U_ZERO_ERROR;
	int32_t Parsed = 0;
	uloc_forLanguageTag(Tag.c_str(), LocaleId, int32_t(sizeof(LocaleId)), &Parsed, &Status);
	// ICU can stop at a malformed part and still report success for what came before it, so the
	// parsed length must equal the whole tag. The warning means the buffer was filled with no room
	// for the final zero, and such text must not be read as a string.
	if (U_FAILURE(Status) || Status == U_STRING_NOT_TERMINATED_WARNING || Parsed != int32_t(Tag.size()))
	{
		return FString();
	}
	char Language[ULOC_LANG_CAPACITY] = {};
	uloc_getLanguage(LocaleId, Language, int32_t(sizeof(Language)), &Status);
	// A well-formed tag is not enough: its language must be one ICU has data for.
	if (U_FAILURE(Status) || Language[0] == '\0' || KnownLanguages().count(Language) == 0)
	{
		return FString();
	}
	char Canonical[ULOC_FULLNAME_CAPACITY] = {};
	uloc_toLanguageTag(LocaleId, Canonical, int32_t(sizeof(Canonical)), /*strict*/ 1, &Status);
	if (U_FAILURE(Status) || Status == U_STRING_NOT_TERMINATED_WARNING || Canonical[0] == '\0')
	{
		return FString();
	}
	return FString(Canonical);
}

bool FInternationalization::IsCultureKnown(const FString& Culture)
{
	return !CanonicalizeCultureName(Culture).IsEmpty();
}

TArray<FString> FInternationalization::GetPrioritizedCultureNames(const FString& Culture)
{
	TArray<FString> Result;
	FString Current = Culture;
	// Goes from the most specific name to the least: "zh-Hant-TW" gives "zh-Hant-TW", "zh-Hant",
	// "zh". Only '-' separates parts, so the name should be canonical already; an empty one gives
	// an empty list.
	while (!Current.IsEmpty())
	{
		Result.Add(Current);
		int32 Dash = INDEX_NONE;
		if (!Current.FindLastChar('-', Dash))
		{
			break;
		}
		Current = Current.Left(Dash);
	}
	return Result;
}

FString FInternationalization::GetCultureDisplayName(const FString& Culture, bool bInItsOwnLanguage)
{
	const icu::Locale Locale = AwIcu::LocaleFor(Culture);
	// For "de" this gives "Deutsch" in its own language, or "German" while the current culture is
	// "en".
	const icu::Locale DisplayLocale = bInItsOwnLanguage ? Locale : AwIcu::LocaleFor(Get().GetCurrentCultureName());
	icu::UnicodeString Name;
	Locale.getDisplayName(DisplayLocale, Name);
	return AwIcu::ToUtf8(Name);
}

TArray<FString> FInternationalization::GetLocalizedCultureNames() const
{
	namespace fs = std::filesystem;
	std::vector<std::string> Found;
	std::error_code Error;
	FString LocalizationDir;
	if (!FAssetPaths::ResolveFolder(TEXT("/Game/Localization"), LocalizationDir))
	{
		LocalizationDir.Empty();
	}
	const fs::path Folder(LocalizationDir.GetStd());
	// The error_code overloads keep a missing or unreadable folder from throwing; the loop then
	// ends with the names found so far.
	for (fs::directory_iterator It(Folder, Error), End; !LocalizationDir.IsEmpty() && !Error && It != End; It.increment(Error))
	{
		std::error_code E;
		if (!It->is_directory(E))
		{
			continue;
		}
		const FString Canonical = CanonicalizeCultureName(FString(It->path().filename().string()));
		if (Canonical.IsEmpty())
		{
			UE_LOG(LogInternationalization, Warning, "Localization folder '%s' is not named after a known culture",
				It->path().filename().string().c_str());
			continue;
		}
		Found.push_back(Canonical.GetStd());
	}
	// Directory order is unspecified, so sorting makes the list the same on each run.
	std::sort(Found.begin(), Found.end(), [](const std::string& A, const std::string& B) { return AwString::CompareIgnoreCase(A, B) < 0; });

	TArray<FString> Result;
	// The default culture comes first, whether or not it has a folder. With "en" as default, the
	// folders "ko", "en" and "de" give "en", "de", "ko".
	Result.Add(GetDefaultCultureName());
	for (const std::string& Name : Found)
	{
		bool bDuplicate = false;
		for (const FString& Existing : Result)
		{
			bDuplicate = bDuplicate || Existing.Equals(FString(Name), ESearchCase::IgnoreCase);
		}
		if (!bDuplicate)
		{
			Result.Add(FString(Name));
		}
	}
	return Result;
}

// --- UKismetInternationalizationLibrary ---------------------------------------------------------

bool UKismetInternationalizationLibrary::SetCurrentCulture(const FString& Culture, bool bSaveToConfig)
{
	if (!FInternationalization::Get().SetCurrentCulture(Culture))
	{
		return false;
	}
	if (bSaveToConfig)
	{
		// Reads the name back instead of saving the argument, so "en_us" is stored as "en-US". A
		// culture that was already current is saved too, since the call above returns true for it.
		AwText::SaveCulture(FInternationalization::Get().GetCurrentCultureName());
	}
	return true;
}

FString UKismetInternationalizationLibrary::GetCurrentCulture()
{
	return FInternationalization::Get().GetCurrentCultureName();
}

TArray<FString> UKismetInternationalizationLibrary::GetLocalizedCultures()
{
	return FInternationalization::Get().GetLocalizedCultureNames();
}

FString UKismetInternationalizationLibrary::GetCultureDisplayName(const FString& Culture, bool bLocalized)
{
	return FInternationalization::GetCultureDisplayName(Culture, bLocalized);
}
