// The avatars: two names per avatar id.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FAvatarRow : public FRowBase
{
	FName DataName;
	FName AvatarName;
};

class UAvatarsTable : public UQVTableBase
{
	AW_CLASS(UAvatarsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Avatars")); }

	// Gives null for an unknown id. The pointer leads into the map's own storage, so do not keep
	// it across an import.
	void* Find(int32 ID) override { return Tables.Find(ID); }
	const void* Find(int32 ID) const override { return Tables.Find(ID); }
	void InitLoad() override { Tables.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

	// Keyed by nID, which the row itself does not hold.
	TMap<int32, FAvatarRow> Tables;
};
