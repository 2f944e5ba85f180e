// Smart pointers, function objects and small helpers under the engine's names.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Engine/Core/Assert.h"

// Maps the engine's pointer, function and move vocabulary onto the standard library, so ownership
// and lifetime follow the std types exactly. TOptional wraps std::optional and routes its
// dereferencing operators through the checked GetValue.
template <typename T>
using TSharedPtr = std::shared_ptr<T>;
// A shared reference is a shared pointer that callers keep non-null.
template <typename T>
using TSharedRef = std::shared_ptr<T>;
template <typename T>
using TWeakPtr = std::weak_ptr<T>;
template <typename T, typename D = std::default_delete<T>>
using TUniquePtr = std::unique_ptr<T, D>;
template <typename T>
using TFunction = std::function<T>;

template <typename T, typename... Args>
inline TSharedPtr<T> MakeShared(Args&&... InArgs)
{
	return std::make_shared<T>(std::forward<Args>(InArgs)...);
}

template <typename T, typename... Args>
inline TUniquePtr<T> MakeUnique(Args&&... InArgs)
{
	return std::make_unique<T>(std::forward<Args>(InArgs)...);
}

// T deduces to a reference for lvalues; without remove_reference_t the cast would collapse back to
// an lvalue and nothing would be moved.
template <typename T>
inline constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj) noexcept
{
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

// T can't be deduced from this parameter, so callers must name it: Forward<int&> yields int&,
// Forward<int> yields int&&.
template <typename T>
inline constexpr T&& Forward(std::remove_reference_t<T>& Obj) noexcept
{
	return static_cast<T&&>(Obj);
}

template <typename T>
inline void Swap(T& A, T& B)
{
	std::swap(A, B);
}

// An optional value with the engine's interface.
template <typename T>
class TOptional
{
public:
	TOptional() = default;
	TOptional(const T& InValue) : Value(InValue) {}
	TOptional(T&& InValue) : Value(std::move(InValue)) {}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return Value.has_value(); }
	const T& GetValue() const { check(Value.has_value()); return *Value; }
	T& GetValue() { check(Value.has_value()); return *Value; }
	// Returns a copy, so the result does not depend on the lifetime of Default.
	T Get(const T& Default) const { return Value.has_value() ? *Value : Default; }
	// Points into this object; valid until Reset, Emplace or destruction.
	const T* GetPtrOrNull() const { return Value.has_value() ? &*Value : nullptr; }
	T* GetPtrOrNull() { return Value.has_value() ? &*Value : nullptr; }
	void Reset() { Value.reset(); }
	// Destroys any held value before constructing the new one, so the arguments must not refer to
	// the old value.
	template <typename... Args>
	T& Emplace(Args&&... InArgs) { return Value.emplace(std::forward<Args>(InArgs)...); }
	const T& operator*() const { return GetValue(); }
	T& operator*() { return GetValue(); }
	const T* operator->() const { return &GetValue(); }
	T* operator->() { return &GetValue(); }
	// Two unset optionals are equal; a set one never equals an unset one.
	bool operator==(const TOptional& Other) const { return Value == Other.Value; }

private:
	std::optional<T> Value;
};
