/*
 * A key and value held side by side, with equality, hashing and the standard tuple hooks, so that
 * a pair can itself be a hashed key or be unpacked by name.
 */
#pragma once

#include <concepts>
#include <utility>

#include "Engine/Core/Hash.h"

template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;

	TPair() = default;
	template <typename K, typename V>
	TPair(K&& InKey, V&& InValue) : Key(std::forward<K>(InKey)), Value(std::forward<V>(InValue)) {}

	// The constraint drops only this operator when a member type has no equality; such pairs can
	// still be stored.
	bool operator==(const TPair& Other) const
		requires std::equality_comparable<KeyType> && std::equality_comparable<ValueType>
	{
		return Key == Other.Key && Value == Other.Value;
	}
	bool operator!=(const TPair& Other) const
		requires std::equality_comparable<KeyType> && std::equality_comparable<ValueType>
	{
		return !(*this == Other);
	}

	// Structured bindings: auto& [K, V] = Pair;
	template <size_t I>
	auto& get() &
	{
		if constexpr (I == 0) return Key; else return Value;
	}
	template <size_t I>
	const auto& get() const&
	{
		if constexpr (I == 0) return Key; else return Value;
	}
};

// Decaying makes the pair own its members: an int lvalue gives an int, not a reference, and a
// string literal gives a const char pointer.
template <typename K, typename V>
TPair<std::decay_t<K>, std::decay_t<V>> MakeTuple(K&& InKey, V&& InValue)
{
	return TPair<std::decay_t<K>, std::decay_t<V>>(std::forward<K>(InKey), std::forward<V>(InValue));
}

template <typename K, typename V>
inline uint32 GetTypeHash(const TPair<K, V>& P)
{
	return HashCombine(GetTypeHash(P.Key), GetTypeHash(P.Value));
}

namespace std
{
	// The language needs tuple_size and tuple_element beside get before it unpacks through them.
	template <typename K, typename V>
	struct tuple_size<TPair<K, V>> : std::integral_constant<size_t, 2> {};
	template <typename K, typename V>
	struct tuple_element<0, TPair<K, V>> { using type = K; };
	template <typename K, typename V>
	struct tuple_element<1, TPair<K, V>> { using type = V; };
}
