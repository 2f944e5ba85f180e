/*
 * Reads the grade and ranking colour assets from JSON and answers colour and image lookups from
 * the resulting maps. Both ReadAssetJson methods set up an FAssetReader, which first checks the
 * member names, then reads the default colours and then the maps. Problems are collected as texts
 * and never stop the reading, so one bad entry costs only itself. Lookups return copies and fall
 * back to the asset's default, or to white when there is no asset.
 */
#include "Ashenwarden/UI/ColorAssets.h"

#include <charconv>
#include <cmath>
#include <string>

#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	const FLinearColor White(1.f, 1.f, 1.f, 1.f);

	// Reads one colour; false (with the reason) when the value is not an object of finite numbers
	// R, G, B and optionally A.
	bool ReadColor(const TSharedPtr<FJsonValue>& Value, FLinearColor& Out, FString& OutWhy)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		// TryGetObject yields a pointer to the shared pointer held inside the value, so the value,
		// that pointer and the object it holds are each tested.
		if (!Value || !Value->TryGetObject(Object) || !Object || !*Object)
		{
			OutWhy = TEXT("expected a colour object {\"R\", \"G\", \"B\", \"A\"}");
			return false;
		}
		// Built in a local so that Out stays untouched on failure. Alpha starts at 1, which is
		// what a colour without "A" keeps.
		FLinearColor Color(0.f, 0.f, 0.f, 1.f);
		struct
		{
			const TCHAR* Name;
			float* Channel;
			bool bRequired;
		} Channels[] = {{TEXT("R"), &Color.R, true}, {TEXT("G"), &Color.G, true}, {TEXT("B"), &Color.B, true}, {TEXT("A"), &Color.A, false}};
		for (const auto& Channel : Channels)
		{
			const TSharedPtr<FJsonValue> Field = (*Object)->TryGetField(Channel.Name);
			if (!Field)
			{
				if (Channel.bRequired)
				{
					OutWhy = FString::Printf(TEXT("the colour has no %s"), Channel.Name);
					return false;
				}
				continue;
			}
			double Number = 0.0;
			// The type test refuses a number written as text, such as "0.5", which TryGetNumber
			// may convert. Finiteness is tested again after narrowing because 1e300 is finite as a
			// double but not as a float.
			if (!Field->TryGetNumber(Number) || Field->Type != EJson::Number || !std::isfinite(Number) ||
				!std::isfinite(float(Number)))
			{
				OutWhy = FString::Printf(TEXT("%s is not a finite number"), Channel.Name);
				return false;
			}
			*Channel.Channel = float(Number);
		}
		// An extra member fails the whole colour: with "Alpha" written for "A", the colour is
		// refused instead of quietly becoming opaque.
		for (const auto& Member : (*Object)->Values)
		{
			if (Member.Key != TEXT("R") && Member.Key != TEXT("G") && Member.Key != TEXT("B") && Member.Key != TEXT("A"))
			{
				OutWhy = FString::Printf(TEXT("the colour has an unknown member \"%s\""), *Member.Key);
				return false;
			}
		}
		Out = Color;
		return true;
	}

	// A grade number: decimal digits with an optional minus, within int32.
	bool ParseGrade(const FString& Text, int32& Out)
	{
		const std::string S(*Text);
		if (S.empty())
		{
			return false;
		}
		int32 Value = 0;
		const auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), Value, 10);
		// from_chars stops at the first character it can't use, so the end is compared too: "3a"
		// parses 3 but stops early and fails. "3000000000" fails as out of range for int32, and an
		// empty text has already been refused above.
		if (Error != std::errc() || End != S.data() + S.size())
		{
			return false;
		}
		Out = Value;
		return true;
	}

	// A podium place by enumerator name (ignoring case) or by its number.
	bool ParseRanking(const FString& Text, ERankingBase& Out)
	{
		int32 Number = 0;
		// The number form is tried first, and a text that is a number never reaches the name
		// lookup: "-1" fails here for good, while "E1st" is no number and goes on to StringToEnum.
		if (ParseGrade(Text, Number))
		{
			if (Number < 0 || !StaticEnum<ERankingBase>()->IsValidEnumValue(Number))
			{
				return false;
			}
			Out = ERankingBase(Number);
			return true;
		}
		return StringToEnum(Text, Out);
	}

	// Holds references to the caller's JSON and problem list, so it must not outlive the
	// ReadAssetJson call that creates it.
	struct FAssetReader
	{
		const FJsonObject& Json;
		TArray<FString>& Problems;

		void Report(const FString& Field, const FString& Why) { Problems.Add(FString::Printf(TEXT("field %s: %s"), *Field, *Why)); }

		// Unknown members are reported and ignored.
		void CheckMembers(std::initializer_list<const TCHAR*> Known)
		{
			for (const auto& Member : Json.Values)
			{
				// "Class" is accepted for both assets because it names the asset's class and is
				// not one of its fields.
				bool bKnown = Member.Key == TEXT("Class");
				for (const TCHAR* Name : Known)
				{
					bKnown = bKnown || Member.Key == Name;
				}
				if (!bKnown)
				{
					Report(Member.Key, TEXT("no such field; ignored"));
				}
			}
		}

		void ReadDefault(const TCHAR* Field, FLinearColor& Out)
		{
			const TSharedPtr<FJsonValue> Value = Json.TryGetField(Field);
			if (!Value)
			{
				// An absent field is no problem and leaves Out as it was, which for a new asset is
				// the white of the member's initialiser.
				return;
			}
			FLinearColor Color;
			FString Why;
			if (!ReadColor(Value, Color, Why))
			{
				Report(Field, Why + TEXT("; it stays white"));
				// Set explicitly because Out could still hold a colour from an earlier read, and
				// the report promises white.
				Out = White;
				return;
			}
			Out = Color;
		}

		// The map member as an object; null (reported unless absent) otherwise.
		const FJsonObject* MapObject(const TCHAR* Field)
		{
			const TSharedPtr<FJsonValue> Value = Json.TryGetField(Field);
			if (!Value)
			{
				return nullptr;
			}
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (!Value->TryGetObject(Object) || !Object || !*Object)
			{
				Report(Field, TEXT("expected an object keyed by grade or place; the field stays empty"));
				return nullptr;
			}
			// The raw pointer stays valid because the JSON tree still owns the object after the
			// local Value is gone; the caller must not keep it longer than the tree.
			return Object->get();
		}

		// Walks a map field: each entry's key through ParseKey, its value through ReadValue (which
		// answers false with the reason); a bad key, a repeated key or a bad value is reported and
		// left out.
		template <typename TKey, typename TValue, typename FParseKey, typename FReadValue>
		void ReadMap(const TCHAR* Field, TMap<TKey, TValue>& Out, FParseKey ParseKey, const TCHAR* KeyKind, FReadValue ReadValue)
		{
			// Emptied before the field is looked up, so an absent or malformed field also leaves
			// an empty map and not the entries of an earlier read.
			Out.Empty();
			const FJsonObject* Object = MapObject(Field);
			if (!Object)
			{
				return;
			}
			for (const auto& Entry : Object->Values)
			{
				const FString EntryField = FString::Printf(TEXT("%s[\"%s\"]"), Field, *Entry.Key);
				TKey Key{};
				if (!ParseKey(Entry.Key, Key))
				{
					Report(EntryField, FString::Printf(TEXT("the key is not %s; the entry is left out"), KeyKind));
					continue;
				}
				// Different texts can mean the same key: "3" and "03" both parse to 3. Only
				// entries that were stored count, so if the value of "3" was bad and left out, a
				// later "03" is still accepted.
				if (Out.Contains(Key))
				{
					Report(EntryField, TEXT("a second entry for the same key; the first is kept"));
					continue;
				}
				TValue Value;
				FString Why;
				if (!ReadValue(Entry.Value, Value, Why))
				{
					Report(EntryField, Why + TEXT("; the entry is left out"));
					continue;
				}
				Out.Add(Key, Value);
			}
		}

		template <typename TKey, typename FParseKey>
		void ReadColorMap(const TCHAR* Field, TMap<TKey, FLinearColor>& Out, FParseKey ParseKey, const TCHAR* KeyKind)
		{
			ReadMap(Field, Out, ParseKey, KeyKind, [](const auto& Value, FLinearColor& Color, FString& Why) { return ReadColor(Value, Color, Why); });
		}

		// A null entry is an empty reference.
		template <typename TKey, typename FParseKey>
		void ReadImageMap(const TCHAR* Field, TMap<TKey, TSoftObjectPtr<UObject>>& Out, FParseKey ParseKey, const TCHAR* KeyKind)
		{
			ReadMap(Field, Out, ParseKey, KeyKind,
				[](const auto& Value, TSoftObjectPtr<UObject>& Image, FString& Why)
				{
					FString Path;
					// Null is a valid value here: the key is stored with an empty reference and
					// nothing is reported, unlike a wrong type, which drops the entry.
					if (Value && Value->Type == EJson::Null)
					{
						Image = TSoftObjectPtr<UObject>();
						return true;
					}
					// The explicit type test keeps a number or a boolean from being converted to
					// text and taken for a path.
					if (!Value || Value->Type != EJson::String || !Value->TryGetString(Path))
					{
						Why = TEXT("expected an object path text");
						return false;
					}
					// Only the path is stored. Nothing is loaded, so a path that leads to no asset
					// is not reported at this point.
					Image = TSoftObjectPtr<UObject>(Path);
					return true;
				});
		}
	};
}

// ---- Grade colours ------------------------------------------------------------------------------

FLinearColor UGradeColorAsset::GetTextColor(int32 Grade) const
{
	const FLinearColor* Found = TextColor_.Find(Grade);
	return Found ? *Found : DefaultTextColor_;
}

FLinearColor UGradeColorAsset::TextColorOf(const UObject* Asset, int32 Grade)
{
	const UGradeColorAsset* Grades = Cast<UGradeColorAsset>(Asset);
	// There are two different fallbacks: a grade without an entry gives the asset's own
	// DefaultTextColor_, but without an asset there is no such default to read, so fixed white is
	// used.
	return Grades ? Grades->GetTextColor(Grade) : White;
}

void UGradeColorAsset::ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems)
{
	FAssetReader Reader{Json, OutProblems};
	// This list must name every field read below. A field that is read but not listed would take
	// effect and still be reported as ignored.
	Reader.CheckMembers({TEXT("DefaultImgaeColor_"), TEXT("DefaultTextColor_"), TEXT("ImageColor_"), TEXT("TextColor_"), TEXT("GradeTexture_")});
	Reader.ReadDefault(TEXT("DefaultImgaeColor_"), DefaultImgaeColor_);
	Reader.ReadDefault(TEXT("DefaultTextColor_"), DefaultTextColor_);
	Reader.ReadColorMap(TEXT("ImageColor_"), ImageColor_, &ParseGrade, TEXT("a grade number"));
	Reader.ReadColorMap(TEXT("TextColor_"), TextColor_, &ParseGrade, TEXT("a grade number"));
	Reader.ReadImageMap(TEXT("GradeTexture_"), GradeTexture_, &ParseGrade, TEXT("a grade number"));
}

// ---- Ranking colours ----------------------------------------------------------------------------

FLinearColor URankingColorAsset::GetTextColor(ERankingBase Ranking) const
{
	const FLinearColor* Found = TextColor_.Find(Ranking);
	return Found ? *Found : DefaultTextColor_;
}

FLinearColor URankingColorAsset::GetImageColor(ERankingBase Ranking) const
{
	const FLinearColor* Found = ImageColor_.Find(Ranking);
	return Found ? *Found : DefaultImgaeColor_;
}

TSoftObjectPtr<UObject> URankingColorAsset::GetRankingImageAsset(ERankingBase Ranking) const
{
	const TSoftObjectPtr<UObject>* Found = RankingTexture_.Find(Ranking);
	// Images have no default member as the colours do, so a place without an entry gives an empty
	// reference, the same result as an entry stored as null.
	return Found ? *Found : TSoftObjectPtr<UObject>();
}

FLinearColor URankingColorAsset::TextColorOf(const UObject* Asset, ERankingBase Ranking)
{
	const URankingColorAsset* Ranks = Cast<URankingColorAsset>(Asset);
	return Ranks ? Ranks->GetTextColor(Ranking) : White;
}

FLinearColor URankingColorAsset::ImageColorOf(const UObject* Asset, ERankingBase Ranking)
{
	const URankingColorAsset* Ranks = Cast<URankingColorAsset>(Asset);
	return Ranks ? Ranks->GetImageColor(Ranking) : White;
}

TSoftObjectPtr<UObject> URankingColorAsset::ImageAssetOf(const UObject* Asset, ERankingBase Ranking)
{
	const URankingColorAsset* Ranks = Cast<URankingColorAsset>(Asset);
	return Ranks ? Ranks->GetRankingImageAsset(Ranking) : TSoftObjectPtr<UObject>();
}

void URankingColorAsset::ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems)
{
	FAssetReader Reader{Json, OutProblems};
	// Follows the same steps as the grade asset and needs the same agreement between this list and
	// the reads below. The maps differ in using ParseRanking, so a place may be given by name or
	// number, and two spellings of one place count as a repeated key.
	Reader.CheckMembers({TEXT("DefaultImgaeColor_"), TEXT("DefaultTextColor_"), TEXT("ImageColor_"), TEXT("TextColor_"), TEXT("RankingTexture_")});
	Reader.ReadDefault(TEXT("DefaultImgaeColor_"), DefaultImgaeColor_);
	Reader.ReadDefault(TEXT("DefaultTextColor_"), DefaultTextColor_);
	Reader.ReadColorMap(TEXT("ImageColor_"), ImageColor_, &ParseRanking, TEXT("a place (None, E1st, E2nd, E3rd)"));
	Reader.ReadColorMap(TEXT("TextColor_"), TextColor_, &ParseRanking, TEXT("a place (None, E1st, E2nd, E3rd)"));
	Reader.ReadImageMap(TEXT("RankingTexture_"), RankingTexture_, &ParseRanking, TEXT("a place (None, E1st, E2nd, E3rd)"));
}
