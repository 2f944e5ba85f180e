// Where the chosen culture is kept between runs: the user settings (GGameUserSettingsIni),
// section [Internationalization], key Culture.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwText
{
	// False when no culture is set in the settings.
	bool LoadSavedCulture(FString& OutCulture);
	// Sets the culture in the user settings and writes them. False (and logged) when the file
	// cannot be written.
	bool SaveCulture(const FString& Culture);
}
