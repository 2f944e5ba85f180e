/*
 * Keeps the culture choice in the user settings; names are not checked here, so callers have to
 * validate what they load.
 */
#include "Engine/Text/Private/SavedCulture.h"

#include "Engine/Config/ConfigCacheIni.h"

DEFINE_LOG_CATEGORY_STATIC(LogSavedCulture, Log, All);

namespace
{
	const TCHAR* const SectionName = TEXT("Internationalization");
	const TCHAR* const KeyName = TEXT("Culture");
}

namespace AwText
{
	bool LoadSavedCulture(FString& OutCulture)
	{
		FString Value;
		// A missing key and a blank value both count as nothing saved, and OutCulture stays
		// untouched.
		if (!GConfig->GetString(SectionName, KeyName, Value, GGameUserSettingsIni) || Value.TrimStartAndEnd().IsEmpty())
		{
			return false;
		}
		OutCulture = Value.TrimStartAndEnd();
		return true;
	}

	bool SaveCulture(const FString& Culture)
	{
		GConfig->SetString(SectionName, KeyName, *Culture, GGameUserSettingsIni);
		if (!GConfig->Flush(false, GGameUserSettingsIni))
		{
			UE_LOG(LogSavedCulture, Error, "Cannot save the culture '%s' to the user settings", *Culture);
			return false;
		}
		return true;
	}
}
