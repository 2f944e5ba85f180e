// GetTypeHash: the hash every TMap and TSet key uses. Types provide their own overload
// (found by argument-dependent lookup) next to their operator==.
#pragma once

#include <type_traits>

#include "Engine/Core/CoreTypes.h"

// Mixes both values with a fixed third word in rounds of wrapping subtraction and shifted xor. The
// arguments play different roles, so swapping them generally changes the result.
inline uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9u;
	A += B;
	A -= B; A -= C; A ^= (C >> 13);
	B -= C; B -= A; B ^= (A << 8);
	C -= A; C -= B; C ^= (B >> 13);
	A -= B; A -= C; A ^= (C >> 12);
	B -= C; B -= A; B ^= (A << 16);
	C -= A; C -= B; C ^= (B >> 5);
	A -= B; A -= C; A ^= (C >> 3);
	B -= C; B -= A; B ^= (A << 10);
	C -= A; C -= B; C ^= (B >> 15);
	return C;
}

// Going through uint8 avoids sign extension: -1 hashes to 255.
inline uint32 GetTypeHash(int8 V) { return uint32(uint8(V)); }
inline uint32 GetTypeHash(uint8 V) { return V; }
inline uint32 GetTypeHash(int16 V) { return uint32(uint16(V)); }
inline uint32 GetTypeHash(uint16 V) { return V; }
inline uint32 GetTypeHash(int32 V) { return uint32(V); }
inline uint32 GetTypeHash(uint32 V) { return V; }
// Folds the high half in so that it counts too: 0x100000002 gives 2 + 1 * 23 = 25.
inline uint32 GetTypeHash(int64 V) { return uint32(uint64(V)) + (uint32(uint64(V) >> 32) * 23u); }
inline uint32 GetTypeHash(uint64 V) { return uint32(V) + (uint32(V >> 32) * 23u); }
inline uint32 GetTypeHash(bool V) { return V ? 1u : 0u; }
inline uint32 GetTypeHash(char V) { return uint32(uint8(V)); }
uint32 GetTypeHash(float V);
uint32 GetTypeHash(double V);

template <typename E>
	requires std::is_enum_v<E>
inline uint32 GetTypeHash(E V)
{
	return GetTypeHash(static_cast<std::underlying_type_t<E>>(V));
}

template <typename T>
inline uint32 GetTypeHash(T* Ptr)
{
	// Addresses within the same 16 bytes hash alike: 0x1000 and 0x1008 both give 0x100. The
	// address is hashed, not what it points to, even for a C string.
	const uint64 Bits = uint64(reinterpret_cast<uintptr_t>(Ptr)) >> 4;
	return GetTypeHash(Bits);
}

struct FAwHasher
{
	template <typename T>
	size_t operator()(const T& V) const { return size_t(GetTypeHash(V)); }
};
