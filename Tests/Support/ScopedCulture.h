// The game in another language while it lives: the culture it was in comes back at its end.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Internationalization.h"

namespace AwTest
{
	class FScopedCulture
	{
	public:
		explicit FScopedCulture(const TCHAR* Name)
			: Previous(FInternationalization::Get().GetCurrentCultureName())
		{
			bSet = FInternationalization::Get().SetCurrentCulture(Name);
		}
		~FScopedCulture() { FInternationalization::Get().SetCurrentCulture(Previous); }
		FScopedCulture(const FScopedCulture&) = delete;
		FScopedCulture& operator=(const FScopedCulture&) = delete;

		// Whether the culture was taken.
		bool IsSet() const { return bSet; }

	private:
		FString Previous;
		bool bSet = false;
	};
}
