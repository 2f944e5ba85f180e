// TMap: the engine's hash map. Iteration follows insertion order with the engine's slot rules:
// replacing an existing key keeps its place; a removed element's slot is reused by the next add.
#pragma once

#include <concepts>
#include <initializer_list>
#include <type_traits>

#include "Engine/Core/Array.h"
#include "Engine/Core/Pair.h"
#include "Engine/Core/SparseHash.h"

// Each lookup reduces to a slot index in Storage, with INDEX_NONE standing for a missing key. The
// methods here decide only whether a found slot is returned, overwritten or removed, and what a
// missing key yields.
template <typename KeyType, typename ValueType>
class TMap
{
public:
	using ElementType = TPair<KeyType, ValueType>;

private:
	// Tells the storage which part of a pair is its key, so the value takes no part in lookups and
	// may be changed in place.
	struct FFuncs
	{
		static const KeyType& GetKey(const ElementType& P) { return P.Key; }
	};
	using FStorage = AwContainers::TSparseHash<ElementType, FFuncs>;

public:
	using iterator = AwContainers::TSparseIterator<FStorage, ElementType>;
	using const_iterator = AwContainers::TSparseIterator<const FStorage, const ElementType>;

	TMap() = default;
	TMap(std::initializer_list<ElementType> Init)
	{
		// The elements of an initializer list are const, so keys and values are copied. A repeated
		// key keeps its first place but takes the last value: {A,1}, {B,2}, {A,3} iterates as A=3,
		// B=2.
		for (const ElementType& P : Init)
		{
			Add(P.Key, P.Value);
		}
	}

	int32 Num() const { return Storage.Num(); }
	bool IsEmpty() const { return Storage.Num() == 0; }
	void Empty(int32 Slack = 0) { Storage.Empty(Slack); }
	void Reset() { Storage.Reset(); }
	void Reserve(int32 Number) { Storage.Reserve(Number); }
	void Compact() { Storage.Compact(); }
	void Shrink() {}

	// Adds or replaces; a replaced key keeps its place.
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, std::move(Value)); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(std::move(Key), std::move(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(std::move(Key), Value); }
	// A key already present has its value reset to a default one. Use FindOrAdd to keep the value
	// that is there.
	ValueType& Add(const KeyType& Key) { return Emplace(Key, ValueType()); }
	template <typename K, typename V>
	ValueType& Emplace(K&& Key, V&& Value)
	{
		// The key is hashed once for the search and the insertion (a key of another type is made
		// into the map's key type first, so that both use the same hash).
		if constexpr (std::is_same_v<std::decay_t<K>, KeyType>)
		{
			// The hash is taken while Key is still intact, since an rvalue key may be moved from
			// when the new element is built.
			const uint32 Hash = GetTypeHash(Key);
			// Holds Key by reference, which works because the search runs before the key is
			// forwarded into a slot.
			const auto Matches = [&Key](const KeyType& Existing) { return Existing == Key; };
			return EmplaceByStandIn(Hash, std::forward<K>(Key), Matches, ValueType(std::forward<V>(Value)));
		}
		else
		{
			// Recurses only once: the converted key is a KeyType, so the second call takes the
			// branch above.
			return Emplace(KeyType(std::forward<K>(Key)), std::forward<V>(Value));
		}
	}
	template <typename K>
	ValueType& Emplace(K&& Key) { return Emplace(std::forward<K>(Key), ValueType()); }

	// Adds or replaces through a stand-in for the key (text for a string key, say), so that a new
	// key is made once, right in its slot, and a present one not at all. Hash must be the hash of
	// the key made from the stand-in, and Matches(Key) must hold just for the key it would make.
	template <typename K, typename MatchType, typename V>
	ValueType& EmplaceByStandIn(uint32 Hash, K&& StandIn, const MatchType& Matches, V&& Value)
	{
		const int32 Slot = Storage.FindSlotHashedBy(Hash, Matches);
		if (Slot != INDEX_NONE)
		{
			ValueType& Existing = Storage.SlotAt(Slot).Value;
			Existing = ValueType(std::forward<V>(Value));
			return Existing;
		}
		return Storage.SlotAt(Storage.EmplaceNewHashed(Hash, std::forward<K>(StandIn), std::forward<V>(Value))).Value;
	}

	// Unlike Add, leaves a present value untouched. A default value is built only when the key is
	// missing.
	ValueType& FindOrAdd(const KeyType& Key)
	{
		const int32 Slot = Storage.FindSlot(Key);
		if (Slot != INDEX_NONE)
		{
			return Storage.SlotAt(Slot).Value;
		}
		return Storage.SlotAt(Storage.EmplaceNew(Key, ValueType())).Value;
	}
	ValueType& FindOrAdd(const KeyType& Key, const ValueType& Default)
	{
		const int32 Slot = Storage.FindSlot(Key);
		if (Slot != INDEX_NONE)
		{
			return Storage.SlotAt(Slot).Value;
		}
		return Storage.SlotAt(Storage.EmplaceNew(Key, Default)).Value;
	}

	ValueType* Find(const KeyType& Key)
	{
		const int32 Slot = Storage.FindSlot(Key);
		return Slot == INDEX_NONE ? nullptr : &Storage.SlotAt(Slot).Value;
	}
	const ValueType* Find(const KeyType& Key) const
	{
		const int32 Slot = Storage.FindSlot(Key);
		return Slot == INDEX_NONE ? nullptr : &Storage.SlotAt(Slot).Value;
	}
	// Returns a copy, so a missing key cannot be told from one that holds a default value. Use
	// Find or Contains where that matters.
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* V = Find(Key);
		return V ? *V : ValueType();
	}
	ValueType& FindChecked(const KeyType& Key)
	{
		ValueType* V = Find(Key);
		check(V != nullptr);
		return *V;
	}
	const ValueType& FindChecked(const KeyType& Key) const
	{
		const ValueType* V = Find(Key);
		check(V != nullptr);
		return *V;
	}
	// A missing key fails the check in FindChecked. Unlike std::map, indexing does not add an
	// element.
	ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
	const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }
	bool Contains(const KeyType& Key) const { return Storage.FindSlot(Key) != INDEX_NONE; }
	// A linear scan over the values, as only keys are hashed. When several elements hold an equal
	// value, the key of the first in iteration order is returned.
	const KeyType* FindKey(const ValueType& Value) const
		requires std::equality_comparable<ValueType>
	{
		for (const ElementType& P : *this)
		{
			if (P.Value == Value)
			{
				return &P.Key;
			}
		}
		return nullptr;
	}

	// The count removed, which is 0 or 1 because a key occupies at most one slot.
	int32 Remove(const KeyType& Key)
	{
		const int32 Slot = Storage.FindSlot(Key);
		if (Slot == INDEX_NONE)
		{
			return 0;
		}
		Storage.RemoveSlot(Slot);
		return 1;
	}
	bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutValue)
	{
		const int32 Slot = Storage.FindSlot(Key);
		if (Slot == INDEX_NONE)
		{
			return false;
		}
		// The value has to be moved out before RemoveSlot, which ends the element it lives in. For
		// a missing key OutValue is left as the caller had it.
		OutValue = std::move(Storage.SlotAt(Slot).Value);
		Storage.RemoveSlot(Slot);
		return true;
	}
	ValueType FindAndRemoveChecked(const KeyType& Key)
	{
		ValueType Out;
		const bool bFound = RemoveAndCopyValue(Key, Out);
		check(bFound);
		return Out;
	}

	// Replaces the previous contents of OutKeys. Keys come out in iteration order, the same order
	// GenerateValueArray uses, so index i matches in both arrays while the map is unchanged
	// between the two calls.
	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& P : *this)
		{
			OutKeys.Add(P.Key);
		}
		return OutKeys.Num();
	}
	void GenerateKeyArray(TArray<KeyType>& OutKeys) const { GetKeys(OutKeys); }
	void GenerateValueArray(TArray<ValueType>& OutValues) const
	{
		OutValues.Reset();
		for (const ElementType& P : *this)
		{
			OutValues.Add(P.Value);
		}
	}
	TArray<KeyType> GetKeyArray() const
	{
		TArray<KeyType> Out;
		GetKeys(Out);
		return Out;
	}

	// The predicate sees only the two keys. The last argument of SortElements asks for a stable
	// sort, which keeps elements that compare equal in their earlier order.
	template <typename Pred>
	void KeySort(const Pred& P)
	{
		Storage.SortElements([&P](const ElementType& A, const ElementType& B) { return P(A.Key, B.Key); }, false);
	}
	template <typename Pred>
	void KeyStableSort(const Pred& P)
	{
		Storage.SortElements([&P](const ElementType& A, const ElementType& B) { return P(A.Key, B.Key); }, true);
	}
	template <typename Pred>
	void ValueSort(const Pred& P)
	{
		Storage.SortElements([&P](const ElementType& A, const ElementType& B) { return P(A.Value, B.Value); }, false);
	}
	template <typename Pred>
	void ValueStableSort(const Pred& P)
	{
		Storage.SortElements([&P](const ElementType& A, const ElementType& B) { return P(A.Value, B.Value); }, true);
	}

	// On a shared key the value from Other wins, while the element keeps its place in this map.
	void Append(const TMap& Other)
	{
		for (const ElementType& P : Other)
		{
			Add(P.Key, P.Value);
		}
	}
	template <typename Pred>
	TMap FilterByPredicate(Pred P) const
	{
		TMap Out;
		for (const ElementType& E : *this)
		{
			if (P(E))
			{
				Out.Add(E.Key, E.Value);
			}
		}
		return Out;
	}

	bool OrderIndependentCompareEqual(const TMap& Other) const
		requires std::equality_comparable<ValueType>
	{
		if (Num() != Other.Num())
		{
			return false;
		}
		for (const ElementType& P : *this)
		{
			// With equal counts and unique keys, finding each pair of this map in Other is enough;
			// no second pass the other way is needed. Slot order plays no part.
			const ValueType* V = Other.Find(P.Key);
			if (!V || !(*V == P.Value))
			{
				return false;
			}
		}
		return true;
	}
	bool operator==(const TMap& Other) const
		requires std::equality_comparable<ValueType>
	{
		return OrderIndependentCompareEqual(Other);
	}
	bool operator!=(const TMap& Other) const
		requires std::equality_comparable<ValueType>
	{
		return !OrderIndependentCompareEqual(Other);
	}

	iterator begin() { return iterator(Storage, 0); }
	// The end is the slot count, not Num(), because removed elements leave free slots behind. With
	// slots 0 to 2 and slot 1 removed, Num() is 2 but the last element still sits in slot 2.
	iterator end() { return iterator(Storage, Storage.SlotCount()); }
	const_iterator begin() const { return const_iterator(Storage, 0); }
	const_iterator end() const { return const_iterator(Storage, Storage.SlotCount()); }

	// Iterator with removal of the current element, as the engine's CreateIterator.
	template <bool bConst>
	class TBaseIterator
	{
		using MapType = std::conditional_t<bConst, const TMap, TMap>;
		using PairType = std::conditional_t<bConst, const ElementType, ElementType>;

	public:
		// Skips at once, so that an iterator over a map whose first slots are free starts on a
		// real element, or tests false if there is none.
		explicit TBaseIterator(MapType& InMap) : Map(&InMap), Slot(0) { Skip(); }
		explicit operator bool() const { return Slot < Map->Storage.SlotCount(); }
		TBaseIterator& operator++() { ++Slot; Skip(); return *this; }
		PairType& operator*() const { return Map->Storage.SlotAt(Slot); }
		PairType* operator->() const { return &Map->Storage.SlotAt(Slot); }
		const KeyType& Key() const { return Map->Storage.SlotAt(Slot).Key; }
		auto& Value() const { return Map->Storage.SlotAt(Slot).Value; }
		// Leaves Slot where it is, now on a free slot. Advance with ++ before reading Key or Value
		// again; the following element is not passed over by this.
		void RemoveCurrent()
			requires(!bConst)
		{
			Map->Storage.RemoveSlot(Slot);
		}

	private:
		void Skip()
		{
			// The bound is tested first, so IsSlotUsed is never asked about a slot past the end.
			while (Slot < Map->Storage.SlotCount() && !Map->Storage.IsSlotUsed(Slot))
			{
				++Slot;
			}
		}
		// Not owned: the map must outlive the iterator.
		MapType* Map;
		int32 Slot;
	};
	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;
	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

private:
	FStorage Storage;
};
