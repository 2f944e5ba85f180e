// The first list of banned words: one word or phrase per row. The word filter of nicknames and chat
// runs on the newer list (UAbuse_NewTable); this one is loaded and kept.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

class UAbuseTable : public UQVTableBase
{
	AW_CLASS(UAbuseTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("abuse")); }

	const TArray<FString>& GetKorWords() const { return KorWords; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return KorWords.Num(); }

private:
	// The banned words in table order, as written.
	TArray<FString> KorWords;
};
