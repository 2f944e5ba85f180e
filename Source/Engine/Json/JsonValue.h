// JSON values: the engine's DOM node types.
//
// A value converts to the other kinds the way the engine does: a number reads as its text
// ("12", "1.5"), a boolean as 1/0 or "true"/"false", a numeric string as its number. A value
// read as a kind it cannot give yields 0, "" , false, an empty array or an empty object (and a
// message on the LogJson category); nothing here ever fails hard.
#pragma once

#include <concepts>
#include <string_view>

#include "Engine/Core/CoreMinimal.h"

class FJsonObject;

enum class EJson
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object
};

DECLARE_LOG_CATEGORY_EXTERN(LogJson, Log, All);

class FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	// The kind of this value.
	EJson Type = EJson::None;

	// Conversions that always give a value (0, "", false, empty) when the kind does not fit.
	double AsNumber() const;
	FString AsString() const;
	bool AsBool() const;
	const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	// A value that is not an object gives a new empty object, never null.
	TSharedPtr<FJsonObject> AsObject() const;

	virtual bool TryGetNumber(double& OutNumber) const { return false; }
	virtual bool TryGetString(FString& OutString) const { return false; }
	virtual bool TryGetBool(bool& OutBool) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const { return false; }

	// Integer and float reads take the number truncated toward zero and clamped to the target
	// range (NaN reads as 0).
	bool TryGetNumber(float& OutNumber) const;
	bool TryGetNumber(int8& OutNumber) const;
	bool TryGetNumber(int16& OutNumber) const;
	bool TryGetNumber(int32& OutNumber) const;
	virtual bool TryGetNumber(int64& OutNumber) const;
	bool TryGetNumber(uint8& OutNumber) const;
	bool TryGetNumber(uint16& OutNumber) const;
	bool TryGetNumber(uint32& OutNumber) const;
	virtual bool TryGetNumber(uint64& OutNumber) const;

	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	// Deep comparison; object fields are compared by name regardless of order.
	static bool CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs);

	// The kind's name as the engine prints it in messages ("String", "Number" ...).
	static const TCHAR* GetTypeName(EJson InType);

protected:
	void ErrorMessage(const TCHAR* WantedType) const;
};

class FJsonValueString final : public FJsonValue
{
public:
	explicit FJsonValueString(const FString& InString) : Value(InString) { Type = EJson::String; }
	explicit FJsonValueString(FString&& InString) : Value(MoveTemp(InString)) { Type = EJson::String; }
	// Straight from text (a literal goes through FString).
	template <typename T>
		requires std::same_as<T, std::string_view>
	explicit FJsonValueString(T InString) : Value(InString) { Type = EJson::String; }

	bool TryGetString(FString& OutString) const override { OutString = Value; return true; }
	// Only a numeric text ("12", "-3.5") gives a number.
	bool TryGetNumber(double& OutNumber) const override;
	// "true", "yes", "on" (any case) or a non-zero integer text.
	bool TryGetBool(bool& OutBool) const override;
	using FJsonValue::TryGetNumber;

	const FString& GetValue() const { return Value; }

private:
	FString Value;
};

class FJsonValueNumber final : public FJsonValue
{
public:
	explicit FJsonValueNumber(double InNumber) : Value(InNumber) { Type = EJson::Number; }

	bool TryGetNumber(double& OutNumber) const override { OutNumber = Value; return true; }
	bool TryGetBool(bool& OutBool) const override { OutBool = (Value != 0.0); return true; }
	// The number's text without trailing zeros ("12", "1.5").
	bool TryGetString(FString& OutString) const override;
	using FJsonValue::TryGetNumber;

	double GetValue() const { return Value; }

private:
	double Value;
};

// A number kept as its exact decimal text: whole numbers beyond the range a double holds exactly
// (above 2^53), as the reader gives them and as 64-bit fields are written. Reads as a double
// like any number; the integer and text reads give the exact digits.
class FJsonValueNumberString final : public FJsonValue
{
public:
	explicit FJsonValueNumberString(const FString& InText) : Value(InText) { Type = EJson::Number; }

	bool TryGetNumber(double& OutNumber) const override { OutNumber = FCString::Atod(*Value); return true; }
	bool TryGetNumber(int64& OutNumber) const override;
	bool TryGetNumber(uint64& OutNumber) const override;
	bool TryGetBool(bool& OutBool) const override { OutBool = FCString::Atod(*Value) != 0.0; return true; }
	bool TryGetString(FString& OutString) const override { OutString = Value; return true; }
	using FJsonValue::TryGetNumber;

	// The number's text, written as it stands.
	const FString& GetText() const { return Value; }

private:
	FString Value;
};

class FJsonValueBoolean final : public FJsonValue
{
public:
	explicit FJsonValueBoolean(bool InBool) : Value(InBool) { Type = EJson::Boolean; }

	bool TryGetNumber(double& OutNumber) const override { OutNumber = Value ? 1.0 : 0.0; return true; }
	bool TryGetBool(bool& OutBool) const override { OutBool = Value; return true; }
	bool TryGetString(FString& OutString) const override { OutString = Value ? TEXT("true") : TEXT("false"); return true; }
	using FJsonValue::TryGetNumber;

	bool GetValue() const { return Value; }

private:
	bool Value;
};

class FJsonValueArray final : public FJsonValue
{
public:
	explicit FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray) : Value(InArray) { Type = EJson::Array; }
	explicit FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& InArray) : Value(MoveTemp(InArray)) { Type = EJson::Array; }

	bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override { OutArray = &Value; return true; }

	TArray<TSharedPtr<FJsonValue>>& GetMutableValue() { return Value; }

private:
	TArray<TSharedPtr<FJsonValue>> Value;
};

class FJsonValueObject final : public FJsonValue
{
public:
	explicit FJsonValueObject(const TSharedPtr<FJsonObject>& InObject) : Value(InObject) { Type = EJson::Object; }
	explicit FJsonValueObject(TSharedPtr<FJsonObject>&& InObject) : Value(MoveTemp(InObject)) { Type = EJson::Object; }

	bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override;

private:
	TSharedPtr<FJsonObject> Value;
};

class FJsonValueNull final : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }
};
