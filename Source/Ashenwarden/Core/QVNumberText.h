// What the number types ask of the client's string data for their texts: the Korean unit words and
// the texts of plain counts. The client data manager installs its string data while it has one
// (TQVServices<IQVNumberTextServices>); without it there are no unit words.
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"

class IQVNumberTextServices
{
public:
	virtual ~IQVNumberTextServices() = default;

	// The unit words, one per power of 10,000 (index 0 is one space); null without string data.
	virtual const TArray<FString>* FindNumberUnitWords() const { return nullptr; }
	// The text of a plain count in a view; false without string data.
	virtual bool FormatCount(int64 Value, ENumberViewType View, FString& OutText) const { return false; }
};

inline const IQVNumberTextServices& GetNumberTextServices() { return TQVServices<IQVNumberTextServices>::Get(); }
