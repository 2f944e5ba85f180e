// TArray: the engine's dynamic array, a std::vector with the engine's interface.
//
// Sort() is not stable (the order of equal elements is not defined), StableSort() is. Arrays of
// pointers sort by the pointed-to values, as the engine does.
#pragma once

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "Engine/Core/Assert.h"
#include "Engine/Core/CoreTypes.h"

namespace AwArray
{
	// Compares through pointers like the engine's sort does for arrays of pointers.
	template <typename T, typename Pred>
	struct TDereferencingPredicate
	{
		// P is held by reference, so the copies that std::sort makes of this object share the
		// caller's predicate, which must outlive the sort.
		const Pred& P;
		bool operator()(const T& A, const T& B) const
		{
			// For an element type Foo* the predicate receives two Foo references, so an array of
			// pointers must hold no null when it is sorted. The branch not taken is discarded at
			// compile time, so a predicate has to accept only one of the two forms.
			if constexpr (std::is_pointer_v<T>)
			{
				return P(*A, *B);
			}
			else
			{
				return P(A, B);
			}
		}
	};

	// The call operator is itself a template, so one object can compare elements directly or, for
	// arrays of pointers, the pointed-to type. Either way that type needs operator<.
	struct FLess
	{
		template <typename T>
		bool operator()(const T& A, const T& B) const { return A < B; }
	};
}

// Owns its elements through one std::vector and offers int32 sizes and indices, with INDEX_NONE as
// the result of a failed index search. Growing past the capacity moves the elements, which
// invalidates references, pointers and iterators handed out earlier. Removing elements invalidates
// those at or after the first removed position.
template <typename T>
class TArray
{
public:
	using ElementType = T;
	using SizeType = int32;
	using Storage = std::vector<T>;
	using iterator = typename Storage::iterator;
	using const_iterator = typename Storage::const_iterator;

	TArray() = default;
	TArray(std::initializer_list<T> Init) : Data(Init) {}
	// Copies Count elements starting at Ptr. A zero or negative Count gives an empty array and
	// nothing is read.
	TArray(const T* Ptr, int32 Count) : Data(Ptr, Ptr + (Count > 0 ? Count : 0)) {}
	// Explicit, so a std::vector is not converted to a TArray silently at a call site.
	explicit TArray(const Storage& InData) : Data(InData) {}
	explicit TArray(Storage&& InData) : Data(std::move(InData)) {}
	TArray(const TArray&) = default;
	TArray(TArray&&) noexcept = default;
	TArray& operator=(const TArray&) = default;
	TArray& operator=(TArray&&) noexcept = default;
	TArray& operator=(std::initializer_list<T> Init) { Data = Init; return *this; }

	// Size
	int32 Num() const { return int32(Data.size()); }
	int32 Max() const { return int32(Data.capacity()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	// Counts the whole reserved capacity, not just the used part, and leaves out memory that the
	// elements themselves own.
	SIZE_T GetAllocatedSize() const { return Data.capacity() * sizeof(T); }

	// Element access
	T& operator[](int32 Index) { check(IsValidIndex(Index)); return Data[size_t(Index)]; }
	const T& operator[](int32 Index) const { check(IsValidIndex(Index)); return Data[size_t(Index)]; }
	T* GetData() { return Data.data(); }
	const T* GetData() const { return Data.data(); }
	// Counts backwards: with five elements, Last(1) is index 3. On an empty array the index
	// becomes -1, which the check in operator[] catches.
	T& Last(int32 IndexFromTheEnd = 0) { return (*this)[Num() - 1 - IndexFromTheEnd]; }
	const T& Last(int32 IndexFromTheEnd = 0) const { return (*this)[Num() - 1 - IndexFromTheEnd]; }
	T& Top() { return Last(); }
	const T& Top() const { return Last(); }
	Storage& GetStd() { return Data; }
	const Storage& GetStd() const { return Data; }

	// Adding
	int32 Add(const T& Item) { Data.push_back(Item); return Num() - 1; }
	int32 Add(T&& Item) { Data.push_back(std::move(Item)); return Num() - 1; }
	template <typename... Args>
	int32 Emplace(Args&&... InArgs) { Data.emplace_back(std::forward<Args>(InArgs)...); return Num() - 1; }
	// The reference is good until the array next reallocates; keep the index from Emplace()
	// instead if more elements will follow.
	template <typename... Args>
	T& Emplace_GetRef(Args&&... InArgs) { return Data.emplace_back(std::forward<Args>(InArgs)...); }
	T& Add_GetRef(const T& Item) { Data.push_back(Item); return Data.back(); }
	T& Add_GetRef(T&& Item) { Data.push_back(std::move(Item)); return Data.back(); }
	// Searches linearly before adding, so building a large array of distinct items this way takes
	// quadratic time. A duplicate leaves the array unchanged and yields the index of the first
	// equal element.
	int32 AddUnique(const T& Item)
	{
		const int32 Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}
	// Returns the index of the first new element: with Num() at 3 and Count at 2 the result is 3
	// and the new elements are 3 and 4. With a zero or negative Count nothing is added and the
	// result is Num(), which is not a valid index.
	int32 AddDefaulted(int32 Count = 1)
	{
		const int32 Index = Num();
		if (Count > 0)
		{
			// resize() value-initialises the new elements, so plain numbers and pointers start as
			// zero and null.
			Data.resize(Data.size() + size_t(Count));
		}
		return Index;
	}
	T& AddDefaulted_GetRef() { Data.emplace_back(); return Data.back(); }
	int32 AddZeroed(int32 Count = 1)
	{
		const int32 Index = Num();
		if (Count > 0)
		{
			// The new elements are copies of T{}, so T must be copyable. A class with its own
			// default constructor gets the values that constructor sets, not zeroed bytes.
			Data.resize(Data.size() + size_t(Count), T{});
		}
		return Index;
	}
	// The elements are fully constructed, so assigning to them is valid even for types such as
	// strings.
	int32 AddUninitialized(int32 Count = 1) { return AddDefaulted(Count); }
	void Push(const T& Item) { Add(Item); }
	void Push(T&& Item) { Add(std::move(Item)); }
	int32 Insert(const T& Item, int32 Index)
	{
		// Index may equal Num(), in which case the item goes to the end.
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, Item);
		return Index;
	}
	int32 Insert(T&& Item, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, std::move(Item));
		return Index;
	}
	int32 Insert(const TArray& Items, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, Items.Data.begin(), Items.Data.end());
		return Index;
	}
	void InsertDefaulted(int32 Index, int32 Count = 1)
	{
		check(Index >= 0 && Index <= Num());
		// A negative Count is clamped first, because converting it to size_t would ask for an
		// enormous number of elements.
		Data.insert(Data.begin() + Index, size_t(std::max(Count, 0)), T{});
	}
	void Append(const TArray& Other) { Data.insert(Data.end(), Other.Data.begin(), Other.Data.end()); }
	void Append(TArray&& Other)
	{
		Data.insert(Data.end(), std::make_move_iterator(Other.Data.begin()), std::make_move_iterator(Other.Data.end()));
		// The elements were moved from one by one and still exist in Other, so they are cleared to
		// leave it empty.
		Other.Data.clear();
	}
	void Append(const T* Ptr, int32 Count) { if (Count > 0) Data.insert(Data.end(), Ptr, Ptr + Count); }
	void Append(std::initializer_list<T> Init) { Data.insert(Data.end(), Init.begin(), Init.end()); }
	TArray& operator+=(const TArray& Other) { Append(Other); return *this; }

	// Removing
	T Pop(bool bAllowShrinking = true)
	{
		check(Num() > 0);
		// The value has to be moved out first, since pop_back() destroys the element.
		T Result = std::move(Data.back());
		Data.pop_back();
		return Result;
	}
	// Later elements shift down, so order is kept and the cost grows with the number of elements
	// behind the gap. A Count of 0 changes nothing.
	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
	}
	void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		for (int32 i = 0; i < Count; ++i)
		{
			const int32 Last = Num() - 1;
			if (Index + i != Last)
			{
				std::swap(Data[size_t(Index + i)], Data[size_t(Last)]);
			}
			Data.pop_back();
		}
	}
	int32 Remove(const T& Item)
	{
		const size_t Before = Data.size();
		Data.erase(std::remove(Data.begin(), Data.end(), Item), Data.end());
		return int32(Before - Data.size());
	}
	int32 RemoveSingle(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}
	// Takes the same path as Remove(), so the remaining elements keep their order.
	int32 RemoveSwap(const T& Item) { return Remove(Item); }
	int32 RemoveSingleSwap(const T& Item) { return RemoveSingle(Item); }
	template <typename Pred>
	int32 RemoveAll(Pred P)
	{
		const size_t Before = Data.size();
		// remove_if() packs the kept elements at the front in their order and erase() drops the
		// tail. Removing even numbers from 1, 2, 3, 4 leaves 1, 3 and returns 2.
		Data.erase(std::remove_if(Data.begin(), Data.end(), P), Data.end());
		return int32(Before - Data.size());
	}
	template <typename Pred>
	int32 RemoveAllSwap(Pred P) { return RemoveAll(P); }
	// Empties the array; Slack is the capacity to keep.
	void Empty(int32 Slack = 0)
	{
		Data.clear();
		if (Slack <= 0)
		{
			Data.shrink_to_fit();
		}
		else
		{
			Data.reserve(size_t(Slack));
		}
	}
	// Empties the array and keeps its capacity.
	void Reset(int32 NewSize = 0)
	{
		Data.clear();
		if (NewSize > 0)
		{
			// NewSize is a capacity: Num() stays 0 and the elements still have to be added.
			Data.reserve(size_t(NewSize));
		}
	}

	// Sizing
	void Reserve(int32 Count) { if (Count > 0) Data.reserve(size_t(Count)); }
	// A negative NewNum empties the array. When growing, the added elements are value-initialised.
	void SetNum(int32 NewNum, bool bAllowShrinking = true) { Data.resize(size_t(std::max(NewNum, 0))); }
	void SetNumZeroed(int32 NewNum, bool bAllowShrinking = true) { Data.resize(size_t(std::max(NewNum, 0)), T{}); }
	void SetNumUninitialized(int32 NewNum, bool bAllowShrinking = true) { SetNum(NewNum); }
	void Init(const T& Value, int32 Count) { Data.assign(size_t(std::max(Count, 0)), Value); }
	void Shrink() { Data.shrink_to_fit(); }

	// Searching
	int32 Find(const T& Item) const
	{
		for (size_t i = 0; i < Data.size(); ++i)
		{
			if (Data[i] == Item)
			{
				return int32(i);
			}
		}
		return INDEX_NONE;
	}
	// OutIndex is written on a miss too, where it becomes INDEX_NONE.
	bool Find(const T& Item, int32& OutIndex) const
	{
		OutIndex = Find(Item);
		return OutIndex != INDEX_NONE;
	}
	int32 FindLast(const T& Item) const
	{
		// The decrement sits inside the condition because the index is unsigned. Size 3 visits 2,
		// 1, 0, and an empty array ends at once.
		for (size_t i = Data.size(); i-- > 0;)
		{
			if (Data[i] == Item)
			{
				return int32(i);
			}
		}
		return INDEX_NONE;
	}
	// Key can be of another type than T, as long as an element can be compared with it using ==.
	// This allows a lookup by name or id without building a whole element.
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		for (size_t i = 0; i < Data.size(); ++i)
		{
			if (Data[i] == Key)
			{
				return int32(i);
			}
		}
		return INDEX_NONE;
	}
	template <typename Pred>
	int32 IndexOfByPredicate(Pred P) const
	{
		for (size_t i = 0; i < Data.size(); ++i)
		{
			if (P(Data[i]))
			{
				return int32(i);
			}
		}
		return INDEX_NONE;
	}
	// Returns a pointer into the array's storage, or null on a miss. Do not keep it across calls
	// that add or remove elements.
	template <typename KeyType>
	T* FindByKey(const KeyType& Key)
	{
		const int32 Index = IndexOfByKey(Key);
		return Index == INDEX_NONE ? nullptr : &Data[size_t(Index)];
	}
	template <typename KeyType>
	const T* FindByKey(const KeyType& Key) const
	{
		const int32 Index = IndexOfByKey(Key);
		return Index == INDEX_NONE ? nullptr : &Data[size_t(Index)];
	}
	template <typename Pred>
	T* FindByPredicate(Pred P)
	{
		const int32 Index = IndexOfByPredicate(P);
		return Index == INDEX_NONE ? nullptr : &Data[size_t(Index)];
	}
	template <typename Pred>
	const T* FindByPredicate(Pred P) const
	{
		const int32 Index = IndexOfByPredicate(P);
		return Index == INDEX_NONE ? nullptr : &Data[size_t(Index)];
	}
	template <typename KeyType>
	bool Contains(const KeyType& Key) const { return IndexOfByKey(Key) != INDEX_NONE; }
	template <typename Pred>
	bool ContainsByPredicate(Pred P) const { return IndexOfByPredicate(P) != INDEX_NONE; }
	// Returns copies in their original order; this array is left as it is.
	template <typename Pred>
	TArray FilterByPredicate(Pred P) const
	{
		TArray Result;
		for (const T& Item : Data)
		{
			if (P(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}

	// Ordering
	void Sort() { Sort(AwArray::FLess()); }
	// The predicate must be callable as const and be a strict ordering: P(A, A) has to be false,
	// so "<" works and "<=" breaks std::sort.
	template <typename Pred>
	void Sort(const Pred& P) { std::sort(Data.begin(), Data.end(), AwArray::TDereferencingPredicate<T, Pred>{P}); }
	void StableSort() { StableSort(AwArray::FLess()); }
	template <typename Pred>
	void StableSort(const Pred& P) { std::stable_sort(Data.begin(), Data.end(), AwArray::TDereferencingPredicate<T, Pred>{P}); }
	void Swap(int32 A, int32 B)
	{
		check(IsValidIndex(A) && IsValidIndex(B));
		std::swap(Data[size_t(A)], Data[size_t(B)]);
	}
	void SwapMemory(int32 A, int32 B) { Swap(A, B); }

	// The constraint takes the operator away when T has no ==, while the rest of the class stays
	// usable for such types.
	bool operator==(const TArray& Other) const
		requires std::equality_comparable<T>
	{
		return Data == Other.Data;
	}
	bool operator!=(const TArray& Other) const
		requires std::equality_comparable<T>
	{
		return !(Data == Other.Data);
	}

	// These make range-based for work. Adding elements inside such a loop can invalidate its
	// iterators.
	iterator begin() { return Data.begin(); }
	iterator end() { return Data.end(); }
	const_iterator begin() const { return Data.begin(); }
	const_iterator end() const { return Data.end(); }

private:
	Storage Data;
};

// Note: TArray<bool> is not supported (std::vector<bool> has no bool&); use TArray<uint8>.
