// FKey: a key or mouse button by name, spelled as in the input settings ("LeftMouseButton",
// "PageUp"). Names ignore case, as every FName. EKeys names the buttons the game asks about.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FKey
{
	FKey() = default;
	explicit FKey(FName InKeyName) : KeyName(InKeyName) {}

	FName GetFName() const { return KeyName; }
	bool IsValid() const { return !KeyName.IsNone(); }
	bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
	bool operator!=(const FKey& Other) const { return !(*this == Other); }

	FName KeyName;
};

inline uint32 GetTypeHash(const FKey& Key)
{
	return GetTypeHash(Key.KeyName);
}

namespace EKeys
{
	inline const FKey LeftMouseButton{FName("LeftMouseButton")};
	inline const FKey RightMouseButton{FName("RightMouseButton")};
	inline const FKey MiddleMouseButton{FName("MiddleMouseButton")};
}
