// UData_CollectionBase: what the picture book's lists ask of any collection record (a booty or an
// equipment set): id, names, levels and the count and effect texts. The base answers the neutral
// values; the booty and equipment records override what they show.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UData_CollectionBase : public UObject
{
	AW_CLASS(UData_CollectionBase, UObject)

public:
	virtual int32 GetID() const { return 0; }
	virtual FText GetFTextName() const { return FText::GetEmpty(); }
	virtual FString GetFStringName() { return FString(); }
	virtual int32 GetMaxLevel() { return 0; }
	virtual int32 GetLevel() { return 0; }
	virtual FText GetFTextLevel() { return FText::GetEmpty(); }
	virtual FText GetFTextCount() { return FText::GetEmpty(); }
	virtual FText GetFTextEffect(bool bPreview) { return FText::GetEmpty(); }
};
