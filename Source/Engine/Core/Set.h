// TSet: the engine's hash set, with the same ordering rules as TMap.
#pragma once

#include <initializer_list>

#include "Engine/Core/Array.h"
#include "Engine/Core/SparseHash.h"

template <typename ElementType>
class TSet
{
	struct FFuncs
	{
		// The element is its own key, so equality and hash both use the whole element.
		static const ElementType& GetKey(const ElementType& E) { return E; }
	};
	using FStorage = AwContainers::TSparseHash<ElementType, FFuncs>;

public:
	using iterator = AwContainers::TSparseIterator<const FStorage, const ElementType>;
	using const_iterator = iterator;

	TSet() = default;
	TSet(std::initializer_list<ElementType> Init)
	{
		for (const ElementType& E : Init)
		{
			Add(E);
		}
	}
	explicit TSet(const TArray<ElementType>& Items)
	{
		for (const ElementType& E : Items)
		{
			Add(E);
		}
	}

	int32 Num() const { return Storage.Num(); }
	bool IsEmpty() const { return Storage.Num() == 0; }
	void Empty(int32 Slack = 0) { Storage.Empty(Slack); }
	void Reset() { Storage.Reset(); }
	void Reserve(int32 Number) { Storage.Reserve(Number); }

	// Adds the element unless an equal one is present (then nothing changes). bIsAlreadyInSet reports which.
	const ElementType& Add(const ElementType& E, bool* bIsAlreadyInSet = nullptr)
	{
		// The lookup must come first, because EmplaceNew expects a key that is not present and
		// does not test for it.
		const int32 Slot = Storage.FindSlot(E);
		if (bIsAlreadyInSet)
		{
			*bIsAlreadyInSet = Slot != INDEX_NONE;
		}
		// The reference points into the slot storage, so a later Add that grows it, a removal or a
		// sort can invalidate it.
		return Storage.SlotAt(Slot != INDEX_NONE ? Slot : Storage.EmplaceNew(E));
	}
	const ElementType& Emplace(const ElementType& E) { return Add(E); }
	void Append(const TArray<ElementType>& Items)
	{
		for (const ElementType& E : Items)
		{
			Add(E);
		}
	}
	void Append(const TSet& Other)
	{
		for (const ElementType& E : Other)
		{
			Add(E);
		}
	}
	bool Contains(const ElementType& E) const { return Storage.FindSlot(E) != INDEX_NONE; }
	const ElementType* Find(const ElementType& E) const
	{
		const int32 Slot = Storage.FindSlot(E);
		return Slot == INDEX_NONE ? nullptr : &Storage.SlotAt(Slot);
	}
	// Returns the number removed, 0 or 1. The freed slot is the next one filled: after removing B
	// from A, B, C, adding D iterates as A, D, C.
	int32 Remove(const ElementType& E)
	{
		const int32 Slot = Storage.FindSlot(E);
		if (Slot == INDEX_NONE)
		{
			return 0;
		}
		Storage.RemoveSlot(Slot);
		return 1;
	}
	TArray<ElementType> Array() const
	{
		TArray<ElementType> Out;
		Out.Reserve(Num());
		for (const ElementType& E : *this)
		{
			Out.Add(E);
		}
		return Out;
	}
	// Starts from a copy, so where both sets hold an equal element, this set's one is kept.
	TSet Union(const TSet& Other) const
	{
		TSet Out(*this);
		Out.Append(Other);
		return Out;
	}
	TSet Intersect(const TSet& Other) const
	{
		TSet Out;
		for (const ElementType& E : *this)
		{
			if (Other.Contains(E))
			{
				Out.Add(E);
			}
		}
		return Out;
	}
	TSet Difference(const TSet& Other) const
	{
		TSet Out;
		for (const ElementType& E : *this)
		{
			if (!Other.Contains(E))
			{
				Out.Add(E);
			}
		}
		return Out;
	}
	// An empty Other is included in every set, since the loop finds nothing missing.
	bool Includes(const TSet& Other) const
	{
		for (const ElementType& E : Other)
		{
			if (!Contains(E))
			{
				return false;
			}
		}
		return true;
	}
	// Sorting closes the holes first and rebuilds the index, so slots, iterators and element
	// pointers from before it no longer hold.
	template <typename Pred>
	void Sort(const Pred& P) { Storage.SortElements(P, false); }
	template <typename Pred>
	void StableSort(const Pred& P) { Storage.SortElements(P, true); }

	// Elements are unique, so equal counts and inclusion one way prove equality. Slot order plays
	// no part.
	bool operator==(const TSet& Other) const { return Num() == Other.Num() && Includes(Other); }
	bool operator!=(const TSet& Other) const { return !(*this == Other); }

	iterator begin() const { return iterator(Storage, 0); }
	// The end is the slot count, holes included, not Num(); the iterator skips unused slots to
	// reach it.
	iterator end() const { return iterator(Storage, Storage.SlotCount()); }

private:
	FStorage Storage;
};
