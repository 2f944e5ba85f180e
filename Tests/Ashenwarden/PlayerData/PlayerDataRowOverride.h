// Changes one row of the shared sample tables for the length of a scope and puts it back after, so
// that a test can shape a case the sample lacks without touching the other tests' tables. The row
// is edited in place, so every hand-out of it and the putting back tell the tables their rows changed.
#pragma once

#include <gtest/gtest.h>

#include "Ashenwarden/Table/QVTableBase.h"

template <typename TRow>
class TScopedRowOverride
{
public:
	explicit TScopedRowOverride(const TRow* InRow)
		: Row(const_cast<TRow*>(InRow))
	{
		if (Row)
		{
			Saved = *Row;
		}
		else
		{
			ADD_FAILURE() << "no sample row to override";
		}
	}
	~TScopedRowOverride()
	{
		if (Row)
		{
			*Row = Saved;
			UQVTableBase::NoteRowsChanged();
		}
	}
	TScopedRowOverride(const TScopedRowOverride&) = delete;
	TScopedRowOverride& operator=(const TScopedRowOverride&) = delete;

	// The row to change; a scratch row when the sample has none, so a failed lookup cannot crash.
	TRow& operator*()
	{
		UQVTableBase::NoteRowsChanged();
		return Row ? *Row : Scratch;
	}
	TRow* operator->() { return &**this; }

private:
	TRow* Row = nullptr;
	TRow Saved;
	TRow Scratch;
};
