// The lexical rules every text of the skill script shares (action scripts, effect texts and the
// description parser texts): splits drop empty pieces and trim nothing, and a name matches an
// enumerator ignoring case, bare or qualified; a name with a blank at either end, or one that
// matches nothing, is None (0). For the script's own .cpp files.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

namespace AwSkillScriptLexer
{
	inline TArray<FString> Split(const FString& Text, const char* Delim)
	{
		TArray<FString> Pieces;
		Text.ParseIntoArray(Pieces, Delim, true);
		return Pieces;
	}

	template <typename E>
	E LookUp(const FString& Name)
	{
		const int32 Len = Name.Len();
		if (Len == 0 || FChar::IsWhitespace(Name[0]) || FChar::IsWhitespace(Name[Len - 1]))
		{
			return E(0);
		}
		E Value = E(0);
		return StringToEnum(Name, Value) ? Value : E(0);
	}
}
