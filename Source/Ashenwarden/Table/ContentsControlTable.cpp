/*
 * Holds the conditions that open each content and finds them by content and optional sub-category.
 * TableMap owns the rows; ContentMap and WholeContentRows only point into it and are filled by
 * ReloadData, so FindContent finds nothing before that. CheckData reports faulty conditions that
 * gate one content on another, then has CutCycles break any ring of them. Both work on TableMap
 * directly and do not need the lookups.
 */
#include "Ashenwarden/Table/ContentsControlTable.h"

#include <algorithm>
#include <iterator>

#include <limits>

const FContentsControlRow* UContentsControlTable::FindContent(EOpenContent Content, FName SubCategory) const
{
	// The content value is used as an array index through uint8; a wider enumeration would be cut
	// to its low byte and reach the wrong row.
	static_assert(sizeof(EOpenContent) == 1, "a content value indexes the whole-content rows");
	if (SubCategory.IsNone())
	{
		return WholeContentRows[uint8(Content)];
	}
	const TMap<FName, FContentsControlRow*>* Subs = ContentMap.Find(Content);
	if (!Subs)
	{
		return nullptr;
	}
	// The map stores row pointers, so Find gives a pointer to a pointer, null when the
	// sub-category is unknown.
	FContentsControlRow* const* Row = Subs->Find(SubCategory);
	return Row ? *Row : nullptr;
}

void UContentsControlTable::InitLoad()
{
	TableMap.Empty();
	ContentMap.Empty();
	std::fill(std::begin(WholeContentRows), std::end(WholeContentRows), nullptr);
}

void UContentsControlTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FContentsControlRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.ContentType = GetEnum<EOpenContent>(Row, TEXT("EOpenContent"), TEXT("szOpenContentType"));
	const FString Sub = GetString(Row, TEXT("szSubCategoryName"));
	NewRow.SubCategoryName = Sub.IsEmpty() ? FName() : FName(Sub);
	NewRow.ContentLimitType = GetEnum<EContentLimitType>(Row, TEXT("EContentLimitType"), TEXT("szOpenContent_LimitType"));
	NewRow.ContentLimitType_Sub = GetString(Row, TEXT("szLimitType_Sub"));
	NewRow.LimitValue = GetNumberInt64(Row, TEXT("nLimitValue"));
	NewRow.OverrideStringKey = GetString(Row, TEXT("szOverrideStringKey"));
	NewRow.Contents_NotOpen = GetString(Row, TEXT("Contents_NotOpen"));
	if (TableMap.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	TableMap.Add(NewRow.ID, NewRow);
}

void UContentsControlTable::ReloadData()
{
	// Cleared first so that no pointer from an earlier build survives a repeated call.
	ContentMap.Empty();
	std::fill(std::begin(WholeContentRows), std::end(WholeContentRows), nullptr);
	for (TPair<int32, FContentsControlRow>& Pair : TableMap)
	{
		ContentMap.FindOrAdd(Pair.Value.ContentType).Add(Pair.Value.SubCategoryName, &Pair.Value);
		// A later row of the same content replaces the earlier one, as in ContentMap.
		if (Pair.Value.SubCategoryName.IsNone())
		{
			WholeContentRows[uint8(Pair.Value.ContentType)] = &Pair.Value;
		}
	}
}

// Turns the text of szLimitType_Sub into a content value. An empty or unknown name gives None,
// which CheckData reports and CutCycles treats like any other content to look up.
EOpenContent UContentsControlTable::TargetContent(const FContentsControlRow& Row)
{
	int64 Value = 0;
	if (Row.ContentLimitType_Sub.IsEmpty() || !StaticEnum<EOpenContent>()->FindValueByName(Row.ContentLimitType_Sub, Value))
	{
		return EOpenContent::None;
	}
	return EOpenContent(uint8(Value));
}

bool UContentsControlTable::CheckData()
{
	bool bValid = true;
	// Records the failure and lets the loop go on, so one run reports the faulty rows together.
	auto Fail = [&bValid](const FContentsControlRow& Row, const FString& Why)
	{
		bValid = false;
		ReportTableError(FString::Printf(TEXT("the row nID %d (%s) is gated on another content, but %s"),
			Row.ID, *EnumToString(Row.ContentType), *Why));
	};

	for (const TPair<int32, FContentsControlRow>& Pair : TableMap)
	{
		const FContentsControlRow& Row = Pair.Value;
		if (Row.ContentLimitType != EContentLimitType::OpenContentType)
		{
			continue;
		}
		if (Row.ContentLimitType_Sub.IsEmpty())
		{
			Fail(Row, TEXT("\"szLimitType_Sub\" names no content"));
			continue;
		}
		const EOpenContent Target = TargetContent(Row);
		if (Target == EOpenContent::None)
		{
			Fail(Row, FString::Printf(TEXT("\"%s\" is not a content"), *Row.ContentLimitType_Sub));
			continue;
		}
		// Takes the target's first row in table order, whether or not it has a sub-category; the
		// tests below then judge that one row.
		const FContentsControlRow* First = nullptr;
		for (const TPair<int32, FContentsControlRow>& Other : TableMap)
		{
			if (Other.Value.ContentType == Target)
			{
				First = &Other.Value;
				break;
			}
		}
		if (!First)
		{
			Fail(Row, FString::Printf(TEXT("%s has no row"), *Row.ContentLimitType_Sub));
		}
		else if (First->ID == Row.ID)
		{
			Fail(Row, TEXT("it is gated on its own content"));
		}
		else if (First->ContentLimitType == EContentLimitType::OpenContentType)
		{
			Fail(Row, FString::Printf(TEXT("%s is itself gated on another content"), *Row.ContentLimitType_Sub));
		}
		else if (!First->SubCategoryName.IsNone())
		{
			Fail(Row, FString::Printf(TEXT("the first row of %s has a sub-category"), *Row.ContentLimitType_Sub));
		}
	}

	// Runs after the checks because it rewrites ContentLimitType: a row cut earlier would no
	// longer count as gated on a content, and the loop above would skip it.
	CutCycles();
	return bValid;
}

// Follows the conditions from each row and cuts a ring at the row that leads back to a visited
// one. If row 1 (content A) needs B and row 2 (content B) needs A, the walk from row 1 goes to row
// 2, finds row 1 again and cuts row 2. The walk from row 2 then ends at once, so the result is 1.
int32 UContentsControlTable::CutCycles()
{
	// The row a content's condition is looked up in when another row is gated on it: the content as
	// a whole, the last such row in table order (as the lookups find it).
	TMap<EOpenContent, FContentsControlRow*> Whole;
	for (TPair<int32, FContentsControlRow>& Pair : TableMap)
	{
		if (Pair.Value.SubCategoryName.IsNone())
		{
			Whole.Add(Pair.Value.ContentType, &Pair.Value);
		}
	}

	int32 NumCut = 0;
	for (TPair<int32, FContentsControlRow>& Pair : TableMap)
	{
		TSet<const FContentsControlRow*> Visited;
		FContentsControlRow* Current = &Pair.Value;
		Visited.Add(Current);
		// Every step visits a new row, so the walk ends within the table's size.
		while (Current->ContentLimitType == EContentLimitType::OpenContentType)
		{
			FContentsControlRow** Next = Whole.Find(TargetContent(*Current));
			// The chain ends without a ring when the target has no whole-content row or that row
			// is not gated on another content.
			if (!Next || (*Next)->ContentLimitType != EContentLimitType::OpenContentType)
			{
				break;
			}
			if (Visited.Contains(*Next))
			{
				ReportTableError(FString::Printf(TEXT("the row nID %d (%s) closes a chain of content conditions that leads back to itself; the content is kept closed"),
					Current->ID, *EnumToString(Current->ContentType)));
				// Changed in place, so pointers to the row stay valid. The largest int64 as the
				// required level keeps the content closed, and later walks stop here instead of
				// cutting the same ring again.
				Current->ContentLimitType = EContentLimitType::PlayerLevel;
				Current->LimitValue = std::numeric_limits<int64>::max();
				++NumCut;
				break;
			}
			Visited.Add(*Next);
			Current = *Next;
		}
	}
	return NumCut;
}
