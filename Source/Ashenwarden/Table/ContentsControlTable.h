// The contents control table: the opening rules of the contents that open with progress, one row
// per content and sub-category.
//
// A row's condition is one of EContentLimitType. An OpenContentType row is open when the content it
// names is open, so rows can form chains; the table's data check keeps them one step long, and a
// chain that would lead back to itself is cut at load (its closing row is made to stay closed), so
// that asking whether a content is open always ends.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FContentsControlRow : public FRowBase
{
	int32 ID = 0;
	// The content the row controls.
	EOpenContent ContentType = EOpenContent::None;
	// The part of the content the row controls; None for the content as a whole.
	FName SubCategoryName;
	EContentLimitType ContentLimitType = EContentLimitType::None;
	// The subject of the condition: a content name (OpenContentType), an EEnhanceLevel name
	// (EnhanceLevel) or a skill id in decimal (SkillLevel).
	FString ContentLimitType_Sub;
	// The value the player's value must reach.
	int64 LimitValue = 0;
	// Short-string key of a text that replaces the standard condition text; empty for the standard.
	FString OverrideStringKey;
	// Remote configuration key whose true value keeps the content closed; empty for none.
	FString Contents_NotOpen;
};

class UContentsControlTable : public UQVTableBase
{
	AW_CLASS(UContentsControlTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("OpenContents")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return TableMap.Find(ID); }

	// The row of a content and sub-category (NAME_None for the content as a whole), or null.
	const FContentsControlRow* FindContent(EOpenContent Content, FName SubCategory) const;

	const TMap<int32, FContentsControlRow>& GetTableMap() const { return TableMap; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	// True when every OpenContentType row names a content whose first row is another row, has no
	// condition on a content of its own and no sub-category. Reports every row that fails and cuts
	// chains that lead back to themselves.
	bool CheckData() override;
	int32 GetNumRows() const override { return TableMap.Num(); }

private:
	// The content an OpenContentType row names, or None.
	static EOpenContent TargetContent(const FContentsControlRow& Row);
	int32 CutCycles();

	TMap<int32, FContentsControlRow> TableMap;
	// Built by ReloadData; points into TableMap.
	TMap<EOpenContent, TMap<FName, FContentsControlRow*>> ContentMap;
	// ContentMap's entries for the whole contents (sub-category None) by content value, built and
	// emptied with it: the red dots ask for these every frame.
	FContentsControlRow* WholeContentRows[256] = {};
};
