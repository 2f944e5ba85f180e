// The creation ids of the characters that are out of their pools: the last id handed out
// (Global_UID_) and the ids in use (Creative_UID_List), statics of the character class. A character
// takes a new id when it leaves its pool and gives it back when it returns to it; the game instance
// empties the list, keeping its capacity, whenever a map has finished loading.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FQVCharacterUID
{
	static int32 Global_UID_;
	static TArray<int32> Creative_UID_List;

	// The next id after Global_UID_ (wrapping from 2147483647 to 1) that is not in use; it becomes
	// Global_UID_ and is appended to the list.
	static int32 NewUID();
	// Every occurrence of the id leaves the list; the others keep their order.
	static void ReleaseUID(int32 UID);
};
