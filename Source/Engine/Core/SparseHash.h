// The storage behind TMap and TSet: elements in a sparse array (iterated in slot order) plus an
// open-addressing index of slot numbers.
//
// Order rules, as in the engine: a new element takes the most recently freed slot, else goes to the
// end; replacing the value of an existing key keeps its slot; iteration walks the slots in order.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "Engine/Core/Assert.h"
#include "Engine/Core/CoreTypes.h"
#include "Engine/Core/Hash.h"

namespace AwContainers
{
	template <typename ElementType, typename KeyFuncs>
	class TSparseHash
	{
	public:

		TSparseHash() = default;
		TSparseHash(const TSparseHash&) = default;
		TSparseHash(TSparseHash&& Other) noexcept
			: Slots(std::move(Other.Slots)), FreeList(std::move(Other.FreeList)), Buckets(std::move(Other.Buckets)),
			  Count(Other.Count), Tombstones(Other.Tombstones)
		{
			Other.Count = 0;
			Other.Tombstones = 0;
		}
		TSparseHash& operator=(const TSparseHash&) = default;
		TSparseHash& operator=(TSparseHash&& Other) noexcept
		{
			if (this != &Other)
			{
				Slots = std::move(Other.Slots);
				FreeList = std::move(Other.FreeList);
				Buckets = std::move(Other.Buckets);
				Count = Other.Count;
				Tombstones = Other.Tombstones;
				Other.Count = 0;
				Other.Tombstones = 0;
			}
			return *this;
		}

		int32 Num() const { return Count; }
		int32 SlotCount() const { return int32(Slots.size()); }
		bool IsSlotUsed(int32 Slot) const { return Slots[size_t(Slot)].has_value(); }
		ElementType& SlotAt(int32 Slot) { return *Slots[size_t(Slot)]; }
		const ElementType& SlotAt(int32 Slot) const { return *Slots[size_t(Slot)]; }

		template <typename K>
		int32 FindSlot(const K& Key) const
		{
			return FindSlotHashedBy(GetTypeHash(Key), [&Key](const auto& Existing) { return Existing == Key; });
		}

		// The slot of the key with the given hash for which Matches(key) holds (find-then-insert
		// hashes the key once).
		template <typename MatchType>
		int32 FindSlotHashedBy(uint32 Hash, const MatchType& Matches) const
		{
			if (Count == 0)
			{
				return INDEX_NONE;
			}
			const size_t Mask = Buckets.size() - 1;
			size_t B = HomeBucket(Hash, Mask);
			while (true)
			{
				const int32 S = Buckets[B];
				if (S == EmptyBucket)
				{
					return INDEX_NONE;
				}
				if (S >= 0 && Matches(KeyFuncs::GetKey(*Slots[size_t(S)])))
				{
					return S;
				}
				B = (B + 1) & Mask;
			}
		}

		// Adds an element whose key is not present yet; returns its slot.
		template <typename... Args>
		int32 EmplaceNew(Args&&... InArgs)
		{
			const int32 Slot = EmplaceElement(std::forward<Args>(InArgs)...);
			InsertIndex(Slot, GetTypeHash(KeyFuncs::GetKey(*Slots[size_t(Slot)])));
			return Slot;
		}

		// The same with the hash of the new element's key already known.
		template <typename... Args>
		int32 EmplaceNewHashed(uint32 Hash, Args&&... InArgs)
		{
			const int32 Slot = EmplaceElement(std::forward<Args>(InArgs)...);
			InsertIndex(Slot, Hash);
			return Slot;
		}


		void RemoveSlot(int32 Slot)
		{
			check(Slot >= 0 && Slot < SlotCount() && IsSlotUsed(Slot));
			const size_t Mask = Buckets.size() - 1;
			size_t B = HomeBucket(GetTypeHash(KeyFuncs::GetKey(*Slots[size_t(Slot)])), Mask);
			while (Buckets[B] != Slot)
			{
				B = (B + 1) & Mask;
			}
			Buckets[B] = Tombstone;
			++Tombstones;
			Slots[size_t(Slot)].reset();
			FreeList.push_back(Slot);
			--Count;
			if (Count == 0)
			{
				// Nothing left: the next element starts again at the first slot.
				Slots.clear();
				FreeList.clear();
				std::fill(Buckets.begin(), Buckets.end(), EmptyBucket);
				Tombstones = 0;
			}
		}

		void Empty(int32 Slack)
		{
			Slots.clear();
			FreeList.clear();
			Buckets.clear();
			Count = 0;
			Tombstones = 0;
			if (Slack > 0)
			{
				Reserve(Slack);
			}
			else
			{
				Slots.shrink_to_fit();
				Buckets.shrink_to_fit();
			}
		}

		void Reset()
		{
			Slots.clear();
			FreeList.clear();
			std::fill(Buckets.begin(), Buckets.end(), EmptyBucket);
			Count = 0;
			Tombstones = 0;
		}

		void Reserve(int32 Number)
		{
			if (Number <= 0)
			{
				return;
			}
			Slots.reserve(size_t(Number));
			size_t Want = 8;
			while (Want < size_t(Number) * 2)
			{
				Want <<= 1;
			}
			if (Want > Buckets.size())
			{
				Rehash(Want);
			}
		}

		// Removes the holes left by removals: elements keep their relative order.
		void Compact()
		{
			if (FreeList.empty())
			{
				return;
			}
			std::vector<std::optional<ElementType>> Packed;
			Packed.reserve(size_t(Count));
			for (auto& S : Slots)
			{
				if (S.has_value())
				{
					Packed.emplace_back(std::move(S));
				}
			}
			Slots = std::move(Packed);
			FreeList.clear();
			Rehash(Buckets.size());
		}

		// Reorders the elements (after compaction) with a strict weak ordering on elements.
		template <typename Pred>
		void SortElements(const Pred& P, bool bStable)
		{
			Compact();
			auto Less = [&P](const std::optional<ElementType>& A, const std::optional<ElementType>& B) { return P(*A, *B); };
			if (bStable)
			{
				std::stable_sort(Slots.begin(), Slots.end(), Less);
			}
			else
			{
				std::sort(Slots.begin(), Slots.end(), Less);
			}
			Rehash(Buckets.size());
		}

	private:
		// The first bucket a hash probes. Hashes are spread first (Fibonacci hashing), so that keys
		// with a common step (ids by the hundred, by the thousand) do not pile up in one run.
		static size_t HomeBucket(uint32 Hash, size_t Mask)
		{
			return size_t((uint64(Hash) * 0x9E3779B97F4A7C15ull) >> 32) & Mask;
		}

		static constexpr int32 EmptyBucket = -1;
		static constexpr int32 Tombstone = -2;

		// Stores an element in a free slot (growing the index first); the caller indexes it.
		template <typename... Args>
		int32 EmplaceElement(Args&&... InArgs)
		{
			GrowIfNeeded(Count + 1);
			int32 Slot;
			if (!FreeList.empty())
			{
				Slot = FreeList.back();
				FreeList.pop_back();
				Slots[size_t(Slot)].emplace(std::forward<Args>(InArgs)...);
			}
			else
			{
				Slot = int32(Slots.size());
				Slots.emplace_back(std::in_place, std::forward<Args>(InArgs)...);
			}
			++Count;
			return Slot;
		}

		void InsertIndex(int32 Slot, uint32 Hash)
		{
			const size_t Mask = Buckets.size() - 1;
			size_t B = HomeBucket(Hash, Mask);
			while (Buckets[B] >= 0)
			{
				B = (B + 1) & Mask;
			}
			if (Buckets[B] == Tombstone)
			{
				--Tombstones;
			}
			Buckets[B] = Slot;
		}

		// Keeps the load (elements plus tombstones) under one half for the given element count.
		void GrowIfNeeded(int32 NewCount)
		{
			const size_t Used = size_t(NewCount) + size_t(Tombstones);
			if (Buckets.empty() || Used * 2 > Buckets.size())
			{
				size_t Want = Buckets.empty() ? 8 : Buckets.size();
				while (size_t(NewCount) * 2 >= Want)
				{
					Want <<= 1;
				}
				Rehash(Want);
			}
		}

		void Rehash(size_t NewSize)
		{
			if (NewSize < 8)
			{
				NewSize = 8;
			}
			Buckets.assign(NewSize, EmptyBucket);
			Tombstones = 0;
			const size_t Mask = NewSize - 1;
			for (size_t i = 0; i < Slots.size(); ++i)
			{
				if (!Slots[i].has_value())
				{
					continue;
				}
				size_t B = HomeBucket(GetTypeHash(KeyFuncs::GetKey(*Slots[i])), Mask);
				while (Buckets[B] != EmptyBucket)
				{
					B = (B + 1) & Mask;
				}
				Buckets[B] = int32(i);
			}
		}

		std::vector<std::optional<ElementType>> Slots;
		std::vector<int32> FreeList;
		std::vector<int32> Buckets;
		int32 Count = 0;
		int32 Tombstones = 0;
	};

	// Iterates the used slots of a sparse hash in slot order.
	template <typename HashType, typename ElementType>
	class TSparseIterator
	{
	public:
		TSparseIterator(HashType& InHash, int32 InSlot) : Hash(&InHash), Slot(InSlot) { Skip(); }
		ElementType& operator*() const { return Hash->SlotAt(Slot); }
		ElementType* operator->() const { return &Hash->SlotAt(Slot); }
		TSparseIterator& operator++() { ++Slot; Skip(); return *this; }
		bool operator==(const TSparseIterator& Other) const { return Slot == Other.Slot; }
		bool operator!=(const TSparseIterator& Other) const { return Slot != Other.Slot; }
		int32 GetSlot() const { return Slot; }

	private:
		void Skip()
		{
			while (Slot < Hash->SlotCount() && !Hash->IsSlotUsed(Slot))
			{
				++Slot;
			}
		}
		HashType* Hash;
		int32 Slot;
	};
}
