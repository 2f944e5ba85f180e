#include "Engine/UMG/RichTextBlock.h"

namespace
{
	bool IsNameChar(char C)
	{
		return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '-' || C == '.';
	}

	void SkipSpaces(const std::string& S, size_t& At)
	{
		while (At < S.size() && (S[At] == ' ' || S[At] == '\t' || S[At] == '\n' || S[At] == '\r'))
		{
			++At;
		}
	}

	// The markup's escapes of its own characters: &lt; &gt; &quot; &amp; stand for < > " &.
	std::string DecodeEscapes(const std::string& S)
	{
		if (S.find('&') == std::string::npos)
		{
			return S;
		}
		static const struct
		{
			const char* Escape;
			char Shown;
		} Escapes[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}};
		std::string Out;
		Out.reserve(S.size());
		for (size_t At = 0; At < S.size();)
		{
			bool bDecoded = false;
			if (S[At] == '&')
			{
				for (const auto& E : Escapes)
				{
					if (S.compare(At, std::char_traits<char>::length(E.Escape), E.Escape) == 0)
					{
						Out += E.Shown;
						At += std::char_traits<char>::length(E.Escape);
						bDecoded = true;
						break;
					}
				}
			}
			if (!bDecoded)
			{
				Out += S[At++];
			}
		}
		return Out;
	}

	// A run starting at the '<' at At; on success At is past it.
	bool ParseRun(const std::string& S, size_t& At, FTextRunParseResults& Out)
	{
		size_t P = At + 1;
		const size_t NameStart = P;
		while (P < S.size() && IsNameChar(S[P]))
		{
			++P;
		}
		if (P == NameStart)
		{
			return false;
		}
		Out.Name = FString(S.substr(NameStart, P - NameStart));
		for (;;)
		{
			SkipSpaces(S, P);
			if (P >= S.size())
			{
				return false;
			}
			if (S[P] == '/' && P + 1 < S.size() && S[P + 1] == '>')
			{
				At = P + 2;
				return true;
			}
			if (S[P] == '>')
			{
				const size_t Close = S.find("</>", P + 1);
				if (Close == std::string::npos)
				{
					return false;
				}
				Out.Content = FString(DecodeEscapes(S.substr(P + 1, Close - P - 1)));
				At = Close + 3;
				return true;
			}
			const size_t KeyStart = P;
			while (P < S.size() && IsNameChar(S[P]))
			{
				++P;
			}
			if (P == KeyStart || P + 1 >= S.size() || S[P] != '=' || S[P + 1] != '"')
			{
				return false;
			}
			const FString Key(S.substr(KeyStart, P - KeyStart));
			const size_t ValueStart = P + 2;
			const size_t ValueEnd = S.find('"', ValueStart);
			if (ValueEnd == std::string::npos)
			{
				return false;
			}
			Out.MetaData.Add(Key, FString(S.substr(ValueStart, ValueEnd - ValueStart)));
			P = ValueEnd + 1;
		}
	}
}

TArray<FTextRunParseResults> URichTextBlock::ParseMarkup(const FString& Markup)
{
	TArray<FTextRunParseResults> Out;
	const std::string& All = Markup.GetStd();
	const std::string S = All.substr(0, std::min<size_t>(All.size(), size_t(MaxMarkupLength)));
	std::string Plain;
	auto FlushPlain = [&]() {
		if (!Plain.empty())
		{
			FTextRunParseResults PlainRun;
			PlainRun.Content = FString(DecodeEscapes(Plain));
			Out.Add(MoveTemp(PlainRun));
			Plain.clear();
		}
	};
	size_t At = 0;
	while (At < S.size())
	{
		if (S[At] == '<')
		{
			FTextRunParseResults Run;
			size_t Next = At;
			if (ParseRun(S, Next, Run))
			{
				FlushPlain();
				Out.Add(MoveTemp(Run));
				At = Next;
				continue;
			}
		}
		Plain += S[At];
		++At;
	}
	Plain += All.substr(S.size());
	FlushPlain();
	return Out;
}

void URichTextBlock::SetText(const FText& InText)
{
	Text = InText;
	bDirty = true;
}

void URichTextBlock::SetDecorators(const TArray<UClass*>& InDecoratorClasses)
{
	DecoratorClasses = InDecoratorClasses;
	bDirty = true;
}

void URichTextBlock::Rebuild()
{
	bDirty = false;
	++DecoratorBuilds;
	// The last build's decorator objects go (their text decorators hold them weakly).
	for (URichTextBlockDecorator* Old : DecoratorObjects)
	{
		if (Old)
		{
			Old->MarkAsGarbage();
		}
	}
	DecoratorObjects.Reset();
	Decorators.Reset();
	for (UClass* Class : DecoratorClasses)
	{
		if (!Class || !Class->IsChildOf(URichTextBlockDecorator::StaticClass()) || Class->IsAbstract())
		{
			continue;
		}
		URichTextBlockDecorator* Object = NewObject<URichTextBlockDecorator>(this, Class);
		DecoratorObjects.Add(Object);
		if (TSharedPtr<ITextDecorator> Decorator = Object->CreateDecorator(this))
		{
			Decorators.Add(Decorator);
		}
	}
	Runs.Reset();
	const FString Markup = Text.ToString();
	for (FTextRunParseResults& Parse : ParseMarkup(Markup))
	{
		FRichTextRun Run;
		Run.Shown = Parse.Content;
		if (!Parse.Name.IsEmpty())
		{
			for (const TSharedPtr<ITextDecorator>& Decorator : Decorators)
			{
				if (Decorator->Supports(Parse, Markup))
				{
					Run.bDecorated = true;
					Run.Shown = Decorator->CreateRun(Parse);
					break;
				}
			}
		}
		Run.Parse = MoveTemp(Parse);
		Runs.Add(MoveTemp(Run));
	}
}

const TArray<FRichTextRun>& URichTextBlock::GetRuns()
{
	if (bDirty)
	{
		Rebuild();
	}
	return Runs;
}

FString URichTextBlock::GetShownText()
{
	FString Out;
	for (const FRichTextRun& Run : GetRuns())
	{
		Out += Run.Shown;
	}
	return Out;
}

FString URichTextBlock::DescribeForDump() const
{
	return FString::Printf(TEXT("\"%s\""), *Text.ToString());
}

TSharedPtr<ITextDecorator> URichTextBlockImageDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FRichInlineImage>(InOwner, this);
}

const FSlateBrush* URichTextBlockImageDecorator::FindImageBrush(FName TagOrId, bool bWarnIfMissing)
{
	const UDataTable* Set = ImageSet.Get();
	const FRichImageRow* Row = Set ? Set->FindRow<FRichImageRow>(TagOrId, TEXT("RichTextBlockImageDecorator::FindImageBrush"), bWarnIfMissing) : nullptr;
	return Row ? &Row->Brush : nullptr;
}

bool FRichInlineImage::Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const
{
	URichTextBlockImageDecorator* Images = Decorator.Get();
	const FString* Id = RunParseResult.MetaData.Find(TEXT("id"));
	return Images && RunParseResult.Name == TEXT("img") && Id && Images->FindImageBrush(FName(**Id), false) != nullptr;
}

FString FRichInlineImage::CreateRun(const FTextRunParseResults& RunParseResult) const
{
	URichTextBlockImageDecorator* Images = Decorator.Get();
	const FString* Id = RunParseResult.MetaData.Find(TEXT("id"));
	const FSlateBrush* Brush = Images && Id ? Images->FindImageBrush(FName(**Id), true) : nullptr;
	if (!Brush)
	{
		return FString();
	}
	return FString::Printf(TEXT("[img %s %gx%g]"), **Id, Brush->ImageSize.X, Brush->ImageSize.Y);
}
